#include "platform/CaptionWidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace platform {
namespace {

// Room of a window manager's icon and buttons beside a caption.
constexpr int CaptionRoom = 120;

} // namespace

int CaptionWidth(const QWidget& window)
{
    QFont caption = window.font();
    caption.setBold(true);
    return QFontMetrics(caption).horizontalAdvance(window.windowTitle()) + CaptionRoom;
}

} // namespace platform
