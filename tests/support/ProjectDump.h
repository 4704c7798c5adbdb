#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// The device in the project as a person reads it: parameters, objects, flags and links, without
// the line that gives its block's size (the block is compared on its own).
std::string DeviceInProject(const std::string& projectPath, std::int32_t device);

} // namespace testsupport
