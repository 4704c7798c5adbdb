/*
 * Rules for placing windows, all on QRect, whose right and bottom edges are inclusive; that is why
 * widths are subtracted from right + 1.
 */
#include "app/WindowLayout.h"

#include <algorithm>

QRect FirstMainWindowPlace(const QRect& available)
{
    // Integer division: an available area of 1919 × 1080 gives 1535 × 864.
    const QSize size(available.width() * 4 / 5, available.height() * 4 / 5);
    QRect place(QPoint(), size);
    place.moveCenter(available.center());
    return place;
}

bool UsablePlace(const QRect& place, const QList<QRect>& areas, const QSize& minimum)
{
    if (place.width() < minimum.width() || place.height() < minimum.height())
        return false;
    const qint64 whole = qint64(place.width()) * place.height();
    for (const QRect& area : areas) {
        // Only areas whose vertical span contains the top edge are tried, so a title bar above
        // every area rejects the place even when most of the window would show.
        if (place.top() < area.top() || place.top() > area.bottom())
            continue;
        const QRect shown = place.intersected(area);
        // The products are 64-bit, and 4 · shown ≥ 3 · whole is the three-quarter test done
        // without division.
        if (qint64(shown.width()) * shown.height() * 4 >= whole * 3)
            return true;
    }
    return false;
}

bool LayoutFits(const QList<QRect>& windows, const QRect& area)
{
    QRect used;
    for (const QRect& window : windows) {
        if (!area.contains(window))
            return false;
        // used becomes the rect bounding all the windows, and the free margins are measured from
        // it to the area's right and bottom edges.
        used |= window;
    }
    return used.isEmpty()
           || (area.right() - used.right() <= area.width() / 10 && area.bottom() - used.bottom() <= area.height() / 10);
}

QRect PreviewPlace(const QRect& area, const QSize& size)
{
    // A preview wider than the area starts at the area's left edge and overhangs on the right.
    return QRect(QPoint(std::max(area.left(), area.right() + 1 - size.width()), area.top()), size);
}

QRect CentredOver(const QSize& size, const QRect& over, const QRect& screen)
{
    QRect place(QPoint(), size);
    place.moveCenter(over.center());
    place.moveLeft(std::max(screen.left(), std::min(place.left(), screen.right() + 1 - size.width())));
    place.moveTop(std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - size.height())));
    return place;
}
