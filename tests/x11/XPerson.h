#pragma once

#include "tests/x11/XServer.h"

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>
#include <string>

namespace xtest {

// A person at the X server's keyboard and mouse: real key and pointer events through the X test
// extension (xdotool), and what the screen shows.
class TXPerson {
public:
    explicit TXPerson(const TXServer& server) : server_(server) {}

    // Keys as xdotool names them, pressed one after the other: "Tab", "ctrl+a", "KP_Subtract".
    void Keys(const std::string& keys) const;
    // The characters typed as the keyboard's layout types them.
    void Type(const std::string& utf8) const;
    // A click with the left button at the screen's point; twice: a double click.
    void Click(const QPoint& at, int times = 1) const;
    // A click with the right button.
    void RightClick(const QPoint& at) const;
    // The window's inside resized as dragging its frame's corner does.
    void Resize(const std::string& window, const QSize& size) const;

    // The id of the shown window whose title matches the pattern; none when there is none.
    std::optional<std::string> ShownWindow(const std::string& titlePattern) const;
    // The window that has the keyboard, as the window manager says; empty when none.
    std::string ActiveWindow() const;
    // The shown window whose title matches the pattern once it is the active one; none when no
    // such window was shown and active within the time.
    std::optional<std::string> AwaitActive(const std::string& titlePattern, int timeoutMs) const;
    // The window's inside on the screen, and its frame's widths left, right, top and bottom.
    QRect Inside(const std::string& window) const;
    QMargins Frame(const std::string& window) const;
    // The whole screen as the person sees it.
    QImage Screen() const;
    // The screen saved as a PNG file, for a person to look at.
    void SaveScreen(const std::string& file) const;

private:
    std::string Run(const QString& program, const QStringList& args) const;
    // The pointer moved there, and the move arrived.
    void MoveTo(const QPoint& at) const;

    const TXServer& server_;
};

// The rectangles of pixels of the colour on the picture that are at least the size given, each
// the bounding box of one run of rows in which the colour spans the same columns; from the top.
// The rectangles the colour (or one close to it) fills on the picture, text and icons drawn on it
// included, at least the size given; from the top, then from the left.
std::vector<QRect> ColourBlocks(const QImage& picture, QRgb colour, const QSize& atLeast);

// The middles of the button labels in a box's bottom row (the window's inside on the picture),
// from the left: runs of dark text pixels apart by more than a glyph's gap.
std::vector<QPoint> ButtonLabels(const QImage& picture, const QRect& inside);

} // namespace xtest
