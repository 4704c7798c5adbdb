#pragma once

#include <QRect>
#include <QString>
#include <Qt>

#include <string>

class QWidget;
class QWindow;

// Keys and clicks of the automation, delivered as the window system delivers a person's: each
// takes Qt's whole road, the shortcuts first, then the focused widget (or the open popup).
// Everything has run when a call returns.
class TAutomationInput {
public:
    explicit TAutomationInput(QWidget& mainWindow) : main_(mainWindow) {}

    // Types each character of the text into the focused widget.
    std::string Type(const QString& text);
    // One key by its name: Enter, Escape, Tab, Backtab, F1 … F12, Up, Down, Home, End, Minus,
    // Plus, KeypadMinus, KeypadPlus, or a combination such as Ctrl+A; what went wrong (empty:
    // done).
    std::string Key(const std::string& name);
    // A click of the button (the left one unless named) on the part of the target (in the widget's coordinates) that
    // the window shows; what a person could not click is refused: a hidden or disabled widget, one
    // behind an open dialog or menu, one covered by another widget (empty: done).
    std::string Click(QWidget& widget, const QRect& target, Qt::MouseButton button = Qt::LeftButton);
    // A click in the middle of the widget.
    std::string Click(QWidget& widget);

    // Why a person could not click the widget at the point (in its coordinates); empty when they
    // could.
    static std::string Unreachable(const QWidget& widget, const QPoint& at);

private:
    QWindow* KeyWindow() const;
    void Press(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    QWidget& main_;
    // Clicks far apart in time, so that two of them never make a double click.
    int clickTime_ = 0;
};
