#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// Replaces the device's data block only when the block stored now (empty when there is none)
// passes the check: read and replaced under one write lock, so no other writer comes between.
// Changed when the check refused it. Throws E_Sql.
TBlobStore WriteDeviceBlobIf(TSqlDatabase& db, std::int32_t deviceId, std::string_view bytes,
                             const std::function<bool(std::string_view stored)>& storedStill);

} // namespace host
