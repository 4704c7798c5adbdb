/*
 * Works out how many printer dots a screen picture needs to print at its screen size, shrunk to
 * fit the page where the page is smaller.
 */
#include "views/PreviewPrintSize.h"

#include <algorithm>

namespace {

constexpr double ScreenDpi = 96.0;

} // namespace

QSize PreviewPrintSize(const QSize& picture, int printerDpi, const QSize& page)
{
    // The printer resolution is at least 1. For example, 800x600 at 600 dpi scales by 6.25 to
    // 5000x3750; on a 4800x6600 page the width overflows, so it shrinks to 4800x3600.
    QSize size = (QSizeF(picture) * (std::max(printerDpi, 1) / ScreenDpi)).toSize();
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page, Qt::KeepAspectRatio);
    return size;
}
