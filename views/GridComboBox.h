#pragma once

#include <QComboBox>

// The combo box of a grid cell. While its list is closed, the keys that step through its items
// (Up, Down, Page Up, Page Down, Home, End and the first letters of an item) only show another
// choice; nothing is chosen until the cell is left or an item is picked from the open list.
class TGridComboBox final : public QComboBox {
    Q_OBJECT

public:
    explicit TGridComboBox(QWidget* parent = nullptr);

    // True when the key steps through the items of the closed list.
    static bool IsBrowsingKey(const QKeyEvent& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
