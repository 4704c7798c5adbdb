#include "views/GridComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QSignalBlocker>

TGridComboBox::TGridComboBox(QWidget* parent) : QComboBox(parent) {}

bool TGridComboBox::IsBrowsingKey(const QKeyEvent& key)
{
    // Alt with Up or Down opens the list; Ctrl and Meta keys are commands.
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    // A letter or digit looks for the item that starts with it; a space opens the list.
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

void TGridComboBox::keyPressEvent(QKeyEvent* event)
{
    if (view()->isVisible() || !IsBrowsingKey(*event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // The box would report the shown item as activated: that is the pick of the open list only.
    const QSignalBlocker browsing(this);
    QComboBox::keyPressEvent(event);
}
