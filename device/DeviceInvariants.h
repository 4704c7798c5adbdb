#pragma once

#include "projectdb/SqlDatabase.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a device's block and project state of themselves after any road, whatever the road was:
// - the block's communication-object records are the project's active objects of the device, by
//   number (a line set aside that may be an object's stands for it);
// - no object number has two records in the block, and the project has no number twice;
// - every object record lies below a record of the block (its function's);
// - given the block the road started from (readBlock), every chain that could be walked in it
//   still can: each Next names a further record of its owner;
// - given the block the road started from (readBlock), its lines set aside come back byte for
//   byte, and so do the records of every owner whose settings chain runs into one (held as read).
// Empty when all hold; else one line for each that fails, naming it. The model adds what its data
// objects state of themselves (ModelInvariantFailures).
std::string DeviceInvariantFailures(host::TSqlDatabase& project, std::int32_t deviceId, std::string_view block,
                                    std::string_view readBlock = {});

// The same for the block the project stores for the device.
std::string DeviceInvariantFailures(host::TSqlDatabase& project, std::int32_t deviceId);
std::string DeviceInvariantFailures(const std::string& projectPath, std::int32_t deviceId,
                                    std::string_view readBlock = {});
