#include "app/AutomationControls.h"

#include "app/AutomationInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace AutomationControls {
namespace {

constexpr int ButtonWait = 60000; // milliseconds, for a loaded machine
const std::string NoButton = "the dialog ";

std::optional<std::string> ClickOnce(TAutomationInput& input, QWidget& mainWindow, const QString& caption,
                                     bool onlyToCheck);

std::string Quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// The item of the open menu.
std::string ClickMenuItem(TAutomationInput& input, QMenu& menu, const QString& caption, bool onlyToCheck)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || Plain(action->text()) != caption)
            continue;
        if (!action->isVisible())
            return "the menu item " + Quoted(caption) + " is hidden";
        if (!action->isEnabled())
            return "the menu item " + Quoted(caption) + " is disabled";
        if (onlyToCheck && action->isCheckable() && action->isChecked())
            return input.Key("Escape");
        return input.Click(menu, menu.actionGeometry(action));
    }
    return "the open menu has no item " + Quoted(caption);
}

// The captions of the window's shown buttons, for a message.
std::string Buttons(const QWidget& window)
{
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            captions << Quoted(Plain(button->text())).c_str();
    return captions.isEmpty() ? "none" : captions.join(QStringLiteral(" | ")).toStdString();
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

// Where a click hits the button: a check box or radio button only on its mark and text.
QRect ClickArea(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (qobject_cast<const QRadioButton*>(&button) != nullptr)
        return button.style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, &button);
    if (qobject_cast<const QCheckBox*>(&button) != nullptr)
        return button.style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, &button);
    return button.rect();
}

// The field a label of the window names (its buddy), or the one field of a group box with that
// title, as a person clicks into the field beside the label or in the box; the caption may leave
// out the label's colon.
QWidget* FieldOf(const QWidget& window, const QString& caption)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = Plain(label->text());
        if (label->buddy() != nullptr && label->isVisible() && (text == caption || text == caption + QLatin1Char(':')))
            return label->buddy();
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        if (!box->isVisible() || Plain(box->title()) != caption)
            continue;
        const auto lines = box->findChildren<QLineEdit*>();
        const auto spins = box->findChildren<QAbstractSpinBox*>();
        if (lines.size() + spins.size() == 1)
            return lines.isEmpty() ? static_cast<QWidget*>(spins.front()) : lines.front();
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

std::optional<std::string> Click(TAutomationInput& input, QWidget& mainWindow, const QString& caption, bool onlyToCheck)
{
    // A person waits for the button while the dialog before it (a progress) is still open.
    const QDeadlineTimer deadline(ButtonWait);
    for (;;) {
        std::optional<std::string> clicked = ClickOnce(input, mainWindow, caption, onlyToCheck);
        if (!clicked || clicked->rfind(NoButton, 0) != 0 || deadline.hasExpired())
            return clicked;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

namespace {

std::optional<std::string> ClickOnce(TAutomationInput& input, QWidget& mainWindow, const QString& caption,
                                     bool onlyToCheck)
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return ClickMenuItem(input, *menu, caption, onlyToCheck);
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr && QApplication::activeWindow() != mainWindow.window())
        window = QApplication::activeWindow();
    if (window != nullptr) {
        if (QAbstractButton* button = ButtonOf(*window, caption)) {
            if (onlyToCheck && button->isCheckable() && button->isChecked() && button->isVisible())
                return std::string();
            return input.Click(*button, ClickArea(*button));
        }
        if (QWidget* field = FieldOf(*window, caption))
            return input.Click(*field);
        // Nothing outside an open dialog takes a person's click.
        if (window->isModal())
            return NoButton + Quoted(window->windowTitle()) + " has no button " + Quoted(caption) + " among "
                   + Buttons(*window);
    }
    // A button of the focused field of the main window (the "…" of a grid cell's editor).
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && focused->window() == mainWindow.window())
        for (QAbstractButton* button : focused->findChildren<QAbstractButton*>())
            if (button->isVisible() && Plain(button->text()) == caption)
                return input.Click(*button, ClickArea(*button));
    return ClickMenuTitle(input, mainWindow, caption);
}

} // namespace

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
