#pragma once

#include "platform/WindowMessages.h"

#include <optional>

class TDeviceInstanz;

namespace testsupport {

// What the main window's message hub answers to a data object's request of the device model: its
// record, handle-table and object requests answered from the device, its device and data-transport
// requests passed to it with the hub as their window. None for any other message.
std::optional<platform::LRESULT> AnswerDeviceRequest(TDeviceInstanz& device, platform::HWND hub, platform::UINT message,
                                                     platform::WPARAM wParam, platform::LPARAM lParam);

} // namespace testsupport
