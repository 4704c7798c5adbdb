#include "app/AutomationInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>

// The window-system entries that Qt's own test library drives input through.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers modifiers, int timestamp);

namespace {

constexpr int ClickSpacing = 10000; // milliseconds, far beyond any double-click interval
// milliseconds: a window system under load can take many seconds to map a window
constexpr int ActivationWait = 60000;

struct TNamedKey {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
};

// Names the key-sequence syntax has no word for, or reads otherwise.
const std::map<std::string, TNamedKey>& NamedKeys()
{
    static const std::map<std::string, TNamedKey> keys{
        {"Enter", {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}},
        {"Return", {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}},
        {"Escape", {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")}},
        {"Tab", {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")}},
        {"Backtab", {Qt::Key_Backtab, Qt::ShiftModifier, QString()}},
        {"Minus", {Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-")}},
        {"Plus", {Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+")}},
        {"KeypadMinus", {Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-")}},
        {"KeypadPlus", {Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")}},
    };
    return keys;
}

// How a refusal names the widget: its text, else its object name, else its class.
std::string Named(const QWidget& widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    else if (widget.isWindow())
        text = widget.windowTitle();
    if (text.isEmpty())
        text = widget.objectName();
    if (text.isEmpty())
        text = QString::fromLatin1(widget.metaObject()->className());
    return "\"" + text.remove(QLatin1Char('&')).toStdString() + "\"";
}

// True when the window is the dialog or one of its own windows.
bool Within(const QWidget& window, const QWidget& dialog)
{
    for (const QWidget* at = &window; at != nullptr; at = at->parentWidget())
        if (at == &dialog)
            return true;
    return false;
}

} // namespace

QWindow* TAutomationInput::KeyWindow() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->window()->windowHandle();
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    return main_.window()->windowHandle();
}

void TAutomationInput::Press(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindow* window = KeyWindow();
    if (window == nullptr)
        return;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
    // The press may have opened or closed a window; the release goes where the keys go now.
    if (QWindow* now = KeyWindow())
        qt_handleKeyEvent(now, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

std::string TAutomationInput::Type(const QString& text)
{
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        const Qt::KeyboardModifiers modifiers = c.isLetter() && c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        Press(upper.unicode(), modifiers, QString(c));
    }
    return {};
}

std::string TAutomationInput::Key(const std::string& name)
{
    if (const auto named = NamedKeys().find(name); named != NamedKeys().end()) {
        Press(named->second.Key, named->second.Modifiers, named->second.Text);
        return {};
    }
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return "no key " + name;
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString keyText;
    if (key < Qt::Key_Escape && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        keyText = modifiers & Qt::ShiftModifier ? QString(QChar(key)) : QString(QChar(key)).toLower();
    Press(key, modifiers, keyText);
    return {};
}

std::string TAutomationInput::Unreachable(const QWidget& widget, const QPoint& at)
{
    const std::string name = Named(widget);
    if (!widget.isVisible())
        return name + " is hidden";
    if (!widget.isEnabled())
        return name + " is disabled";
    const QWidget* top = widget.window();
    if (const QWidget* popup = QApplication::activePopupWidget(); popup != nullptr && popup != top)
        return name + " lies behind the open menu";
    if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !Within(*top, *modal))
        return name + " lies behind the dialog \"" + modal->windowTitle().toStdString() + "\"";
    const QWidget* hit = top->childAt(widget.mapTo(top, at));
    if (hit == nullptr)
        hit = top;
    if (hit != &widget && !widget.isAncestorOf(hit))
        return name + " is covered by " + Named(*hit);
    return {};
}

std::string TAutomationInput::Click(QWidget& widget)
{
    return Click(widget, widget.rect());
}

std::string TAutomationInput::Click(QWidget& widget, const QRect& target, Qt::MouseButton button)
{
    if (!widget.isVisible() || !widget.isEnabled())
        return Unreachable(widget, target.center());
    QWidget* top = widget.window();
    // Where a person can click it: the part of the target the window shows. A window just shown
    // may not be on the screen yet (the window system maps it, its layout places the widget): a
    // person waits until it is.
    const auto shownPart = [&widget, &target, top] {
        const QWindow* window = top->windowHandle();
        return window != nullptr && window->isExposed() ? target & widget.visibleRegion().boundingRect() : QRect();
    };
    QRect shown = shownPart();
    for (const QDeadlineTimer deadline(ActivationWait); shown.isEmpty() && !deadline.hasExpired(); shown = shownPart())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QWindow* window = top->windowHandle();
    if (window == nullptr || shown.isEmpty())
        return Named(widget) + " is not on the screen within " + std::to_string(ActivationWait / 1000) + " s";
    const QPoint at = shown.center();
    if (std::string refused = Unreachable(widget, at); !refused.empty())
        return refused;
    // A click on a window that is not the active one makes it active, as a window manager does,
    // before the click arrives; the window system tells of the activation after the call. A menu
    // takes clicks without becoming active.
    if (!top->isActiveWindow() && top->windowType() != Qt::Popup) {
        top->activateWindow();
        // A window shown again can still be the window system's focus window, which then tells
        // of no change, while Qt's widgets lost their active window when it was hidden.
        if (QGuiApplication::focusWindow() == window)
            QApplication::setActiveWindow(top);
        const QDeadlineTimer deadline(ActivationWait);
        while (!top->isActiveWindow() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!top->isActiveWindow())
            return "the window \"" + top->windowTitle().toStdString() + "\" did not become active within "
                   + std::to_string(ActivationWait / 1000) + " s";
    }
    const QPointF local = widget.mapTo(top, at);
    const QPointF global = widget.mapToGlobal(at);
    clickTime_ += ClickSpacing;
    const QPointer<QWindow> alive(window);
    qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress, Qt::NoModifier, clickTime_);
    // The press may have closed the window (a menu's item, a dialog's button on press).
    if (alive && alive->isVisible())
        qt_handleMouseEvent(alive, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, Qt::NoModifier,
                            clickTime_ + 1);
    return {};
}
