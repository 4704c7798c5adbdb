#pragma once

class QWidget;

namespace platform {

// The width a window needs to show its whole title in the caption bar: the title, bold as window
// managers draw it, with room for their icon and buttons.
int CaptionWidth(const QWidget& window);

} // namespace platform
