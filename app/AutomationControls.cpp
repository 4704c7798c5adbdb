#include "app/AutomationControls.h"

#include "app/AutomationInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace AutomationControls {
namespace {

std::string Quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// The item of the open menu.
std::string ClickMenuItem(TAutomationInput& input, QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || Plain(action->text()) != caption)
            continue;
        if (!action->isVisible())
            return "the menu item " + Quoted(caption) + " is hidden";
        if (!action->isEnabled())
            return "the menu item " + Quoted(caption) + " is disabled";
        return input.Click(menu, menu.actionGeometry(action));
    }
    return "the open menu has no item " + Quoted(caption);
}

// The shown button of the window with that caption; a hidden one when only such is there.
QAbstractButton* ButtonOf(const QWidget& window, const QString& caption)
{
    QAbstractButton* hidden = nullptr;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || Plain(button->text()) != caption)
            continue;
        if (button->isVisible())
            return button;
        hidden = button;
    }
    return hidden;
}

// The field a label of the window names (its buddy), as a person clicks into the field beside
// the label; the caption may leave out the label's colon.
QWidget* FieldOf(const QWidget& window, const QString& caption)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = Plain(label->text());
        if (label->buddy() != nullptr && label->isVisible() && (text == caption || text == caption + QLatin1Char(':')))
            return label->buddy();
    }
    return nullptr;
}

// The menu of the main window's menu bar.
std::optional<std::string> ClickMenuTitle(TAutomationInput& input, QWidget& mainWindow, const QString& caption)
{
    auto* main = qobject_cast<QMainWindow*>(&mainWindow);
    QMenuBar* bar = main != nullptr ? main->menuBar() : nullptr;
    if (bar == nullptr)
        return std::nullopt;
    for (QAction* action : bar->actions()) {
        if (action->menu() == nullptr || Plain(action->text()) != caption)
            continue;
        if (!action->isVisible())
            return "the menu " + Quoted(caption) + " is hidden";
        if (!action->isEnabled())
            return "the menu " + Quoted(caption) + " is disabled";
        return input.Click(*bar, bar->actionGeometry(action));
    }
    return std::nullopt;
}

} // namespace

QString Plain(const QString& caption)
{
    QString plain = caption.section(QLatin1Char('\t'), 0, 0);
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain;
}

std::optional<std::string> Click(TAutomationInput& input, QWidget& mainWindow, const QString& caption)
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return ClickMenuItem(input, *menu, caption);
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr && QApplication::activeWindow() != mainWindow.window())
        window = QApplication::activeWindow();
    if (window != nullptr) {
        if (QAbstractButton* button = ButtonOf(*window, caption))
            return input.Click(*button);
        if (QWidget* field = FieldOf(*window, caption))
            return input.Click(*field);
        // Nothing outside an open dialog takes a person's click.
        if (window->isModal())
            return "the dialog " + Quoted(window->windowTitle()) + " has no button " + Quoted(caption);
    }
    return ClickMenuTitle(input, mainWindow, caption);
}

std::string Await(const QString& title, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active->isVisible() && Plain(active->windowTitle()) == title)
            return {};
        if (deadline.hasExpired())
            return "waited " + std::to_string(timeoutMs / 1000) + " s for the window " + Quoted(title)
                   + "; the active one is " + (active != nullptr ? Quoted(active->windowTitle()) : "none");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace AutomationControls
