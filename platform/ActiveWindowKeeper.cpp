#include "platform/ActiveWindowKeeper.h"

#include <QApplication>
#include <QMainWindow>

namespace platform {
namespace {

QWidget* ShownMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible())
            return window;
    return nullptr;
}

// The window the user works in: a dialog that runs modally (it may not be active yet), else the
// active window, else the main window.
QWidget* WorkingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = DialogOwnerFor(QApplication::activeWindow()))
        return active;
    return ShownMainWindow();
}

} // namespace

QWidget* DialogOwnerFor(QWidget* window)
{
    while (window != nullptr && window->windowType() == Qt::Popup && window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    return window;
}

TActiveWindowKeeper::TActiveWindowKeeper() : window_(WorkingWindow())
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != window_)
        focus = window_ ? window_->focusWidget() : nullptr;
    focus_ = focus;
}

TActiveWindowKeeper::~TActiveWindowKeeper()
{
    QWidget* window = window_ && window_->isVisible() ? window_.data() : ShownMainWindow();
    const QWidget* modal = QApplication::activeModalWidget();
    if (window == nullptr || (modal != nullptr && modal != window))
        return; // another dialog still runs: it keeps the activation
    if (focus_ && focus_->window() == window && focus_->isVisible() && focus_->isEnabled())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}

} // namespace platform
