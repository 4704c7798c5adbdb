#pragma once

// What a picture of a window shows where one of its widgets lies: for the tests that save
// pictures, so that they check what they draw.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace testsupport {

// Where the rectangle of the widget (in its own coordinates) lies in a picture grabbed of the
// window, in the picture's pixels.
inline QRect PlaceIn(const QPixmap& picture, const QWidget& window, const QWidget& widget, const QRect& rect)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect place(widget.mapTo(&window, rect.topLeft()), rect.size());
    return QRect(qRound(place.x() * ratio), qRound(place.y() * ratio), qRound(place.width() * ratio),
                 qRound(place.height() * ratio));
}

inline QRect PlaceIn(const QPixmap& picture, const QWidget& window, const QWidget& widget)
{
    return PlaceIn(picture, window, widget, widget.rect());
}

// The pixels of the region that have the colour.
inline int PixelsOf(const QPixmap& picture, const QRect& region, const QColor& colour)
{
    const QImage image = picture.toImage();
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
    return count;
}

// The pixels of the region whose colour the test holds: for text drawn in a colour, whose edges
// the font's smoothing mixes with the ground.
template <class Test>
int PixelsWhere(const QPixmap& picture, const QRect& region, const Test& test)
{
    const QImage image = picture.toImage();
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.valid(x, y) && test(image.pixelColor(x, y)))
                ++count;
    return count;
}

// The dark pixels of the region: those of text or lines drawn on a light ground.
inline int DarkPixels(const QPixmap& picture, const QRect& region)
{
    const QImage image = picture.toImage();
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y).lightness() < 128)
                ++count;
    return count;
}

// The picture's size in the window's coordinates.
inline QSize LogicalSize(const QPixmap& picture)
{
    return picture.deviceIndependentSize().toSize();
}

} // namespace testsupport
