#pragma once

#include "projectdb/SqlDatabase.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDeviceInstanzTalvo;

namespace testsupport {

// What a device's data states of itself after any road, whatever the road was:
// - the block's communication-object records are the project's active objects of the device, by
//   number (a line set aside that may be an object's stands for it);
// - no object number has two records in the block, and the project has no number twice;
// - every object record lies below a record of the block (its function's);
// - given the block the road started from (readBlock), its lines set aside come back byte for
//   byte, and so do the records of every owner whose settings chain runs into one (held as read).
// Empty when all hold; else one line for each that fails, naming it.
std::string DeviceInvariantFailures(host::TSqlDatabase& project, std::int32_t deviceId, std::string_view block,
                                    std::string_view readBlock = {});

// The same for the block the project stores for the device.
std::string DeviceInvariantFailures(host::TSqlDatabase& project, std::int32_t deviceId);
std::string DeviceInvariantFailures(const std::string& projectPath, std::int32_t deviceId,
                                    std::string_view readBlock = {});

// The same for the block the model writes now, and every function of the model has the
// communication objects its settings make (asked of the functions themselves).
std::string DeviceInvariantFailures(TDeviceInstanzTalvo& model, std::string_view readBlock = {});

} // namespace testsupport

// In a GoogleTest body: fails (going on) with the text of every invariant that does not hold.
#define EXPECT_DEVICE_INVARIANTS(...) EXPECT_EQ(::testsupport::DeviceInvariantFailures(__VA_ARGS__), "")
