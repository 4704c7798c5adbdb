#pragma once

namespace host {

// Whether a display the editor could show its windows on answers now: not with
// QT_QPA_PLATFORM=offscreen, and DISPLAY (X) or WAYLAND_DISPLAY naming a local server whose socket
// takes a connection. A display on another machine counts as reachable: it is not probed.
bool DisplayReachable();

} // namespace host
