/*
 * Computes rectangles for tiling or cascading a number of windows in an area, and the largest
 * strip of an area that stays clear of a given rect. Only geometry is returned; setting it on
 * windows is left to the callers. Split divides one dimension into near-equal spans, and TileRects
 * uses it twice: once for the lines and once for the windows within each line.
 */
#include "app/WindowTiler.h"

#include <algorithm>
#include <cmath>

namespace {

// Splits length into parts as equal as possible; the parts' starts and sizes.
std::vector<std::pair<int, int>> Split(int start, int length, int parts)
{
    std::vector<std::pair<int, int>> spans;
    for (int i = 0; i < parts; ++i) {
        // Starts come from the running total so the rounding spreads over the parts: a length of
        // 10 in 3 parts gives sizes 3, 3 and 4, which cover the length exactly.
        const int from = start + length * i / parts;
        const int to = start + length * (i + 1) / parts;
        spans.emplace_back(from, to - from);
    }
    return spans;
}

} // namespace

std::vector<QRect> TileRects(const QRect& area, int count, bool vertical)
{
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Lines across the tiling direction: one up to three windows, then a square-ish grid.
    const int lines = count <= 3 ? 1 : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // perLine is the number of windows per full line, and lineCount is the number of lines
    // actually needed for it: 10 windows give perLine 3 and lineCount 4.
    const int perLine = (count + lines - 1) / lines;
    const int lineCount = (count + perLine - 1) / perLine;
    const auto lineSpans =
        vertical ? Split(area.top(), area.height(), lineCount) : Split(area.left(), area.width(), lineCount);
    int placed = 0;
    for (int line = 0; line < lineCount; ++line) {
        // The last line takes whatever is left, possibly fewer: 5 windows make lines of 2, 2 and
        // 1.
        const int inLine = line == lineCount - 1 ? count - placed : perLine;
        const auto spans =
            vertical ? Split(area.left(), area.width(), inLine) : Split(area.top(), area.height(), inLine);
        for (const auto& [from, size] : spans) {
            // When vertical, the lines are rows stacked top to bottom and the windows share a
            // row's width; otherwise the lines are columns and the windows share a column's
            // height.
            if (vertical)
                rects.emplace_back(from, lineSpans[line].first, size, lineSpans[line].second);
            else
                rects.emplace_back(lineSpans[line].first, from, lineSpans[line].second, size);
        }
        placed += inLine;
    }
    return rects;
}

std::vector<QRect> CascadeRects(const QRect& area, int count, int step)
{
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Each window shrinks by one step per additional window, but never below two thirds of the
    // area.
    const int width = std::max(area.width() - step * (count - 1), area.width() * 2 / 3);
    const int height = std::max(area.height() - step * (count - 1), area.height() * 2 / 3);
    // Where the steps would leave the area they start again at its top left.
    const int fit = std::max(
        1, std::min((area.width() - width) / std::max(step, 1), (area.height() - height) / std::max(step, 1)) + 1);
    for (int i = 0; i < count; ++i) {
        const int offset = step * (i % fit);
        rects.emplace_back(area.left() + offset, area.top() + offset, width, height);
    }
    return rects;
}

QRect AreaBeside(const QRect& area, const QRect& keepClear)
{
    // A rect that does not overlap the area leaves the whole area free.
    if (!area.intersects(keepClear))
        return area;
    // The strips left of, right of, above and below keepClear, each spanning the area; a strip
    // where keepClear reaches the area's edge is invalid and is skipped.
    const QRect parts[] = {
        QRect(QPoint(area.left(), area.top()), QPoint(keepClear.left() - 1, area.bottom())),
        QRect(QPoint(keepClear.right() + 1, area.top()), QPoint(area.right(), area.bottom())),
        QRect(QPoint(area.left(), area.top()), QPoint(area.right(), keepClear.top() - 1)),
        QRect(QPoint(area.left(), keepClear.bottom() + 1), QPoint(area.right(), area.bottom())),
    };
    QRect best;
    for (const QRect& part : parts) {
        const QRect inside = part.intersected(area);
        // Compared by area as an int product; among equal sizes the first wins, in the order left,
        // right, above, below.
        if (inside.isValid() && inside.width() * inside.height() > best.width() * best.height())
            best = inside;
    }
    // When keepClear covers the whole area no strip is valid, and the whole area is returned.
    return best.isValid() ? best : area;
}
