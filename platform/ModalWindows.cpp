#include "platform/ModalWindows.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

namespace platform {

bool CancelModalWindows()
{
    bool open = false;
    // A menu that stays open after it was told to close would keep this loop going: bounded.
    constexpr int MaxPopups = 16;
    for (int i = 0; i < MaxPopups && QApplication::activePopupWidget() != nullptr; ++i) {
        QApplication::activePopupWidget()->close();
        open = true;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal())
            continue;
        open = true;
        if (auto* box = qobject_cast<QMessageBox*>(window))
            box->done(QMessageBox::Cancel);
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }
    return open;
}

} // namespace platform
