#pragma once

namespace platform {

// Closes every shown modal box and dialog as cancelled (a box answers Cancel, a dialog is
// rejected as Escape rejects it) and every open popup menu. Their loops end once control returns
// to them; the code that showed them goes on with that answer. True when one was open.
bool CancelModalWindows();

} // namespace platform
