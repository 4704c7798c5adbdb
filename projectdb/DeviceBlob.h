#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

class TSqlDatabase;

// A device's data block, as bytes. Empty when the device has none yet; nullopt when the
// project has no such device. Throws E_Sql.
std::optional<std::string> ReadDeviceBlob(TSqlDatabase& db, std::int32_t deviceId);

// Replaces the device's data block; false when the project has no such device. Throws E_Sql.
bool WriteDeviceBlob(TSqlDatabase& db, std::int32_t deviceId, std::string_view bytes);

enum class TBlobStore { Stored, NoDevice, Changed };

// What the check of a conditional write sees of the block stored now: its first bytes, or the
// whole block (empty when there is none).
struct TStoredHead {
    std::string_view Bytes;
    bool Whole = false;
};
// Whether the block stored now still lets the write go ahead; nothing when its first bytes do not
// tell: the check is then asked again with the whole block.
using TStoredCheck = std::function<std::optional<bool>(const TStoredHead& stored)>;

// The check that the block stored now is these bytes; they must outlive the check.
TStoredCheck StoredIs(std::string_view bytes);

// Replaces the device's data block with the parts, one after the other, only when the block
// stored now passes the check (none: always): read and replaced under one write lock, so no other
// writer comes between. Changed when the check refused it. Throws E_Sql; within a transaction of the
// caller's, the caller then takes its transaction back (the write is a step of it, no savepoint).
TBlobStore WriteDeviceBlobIf(TSqlDatabase& db, std::int32_t deviceId, std::span<const std::string_view> parts,
                             const TStoredCheck& storedStill);

} // namespace host
