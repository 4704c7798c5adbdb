#pragma once

#include <string>

// The box of a change refused because it needed a handle of the device's data and none is left.
std::string NoFreeHandleText();
// The box of an open refused for want of handles; false.
bool RefuseOpenForHandles();
