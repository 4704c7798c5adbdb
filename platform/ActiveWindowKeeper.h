#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// The window a dialog opened over that window belongs to: for a popup (a combo box's list, which
// closes at the next click and goes with its combo box) the window it drops down from.
QWidget* DialogOwnerFor(QWidget* window);

// Held while a dialog or box runs: remembers the window that is active when it opens and the
// control that has the focus there, and makes them active and focused again when it closes.
// With no window active at the open (a box after another one closed), the program's main
// window (its first shown QMainWindow) is made active.
class TActiveWindowKeeper final {
public:
    TActiveWindowKeeper();
    ~TActiveWindowKeeper();
    TActiveWindowKeeper(const TActiveWindowKeeper&) = delete;
    TActiveWindowKeeper& operator=(const TActiveWindowKeeper&) = delete;

    // The window a dialog opened now belongs to; null when there is none.
    QWidget* Owner() const { return window_.data(); }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace platform
