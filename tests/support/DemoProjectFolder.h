#pragma once

#include "tests/support/TempDir.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace testsupport {

// The demo project of the stand-in host (devices 1 to 3 in area 1, line 1, no data blocks) in a
// temporary folder of its own, with the folder's path ending in "/".
class DemoProjectFolder {
public:
    DemoProjectFolder();
    // The demo project made before in that folder (its path ending in "/"), by another process;
    // the folder stays when this goes.
    explicit DemoProjectFolder(std::string folder);

    // The block stored for a device (empty: none); read through a connection of its own.
    std::string StoredBlock(std::int32_t deviceId) const;
    // Stores the bytes as the device's block; false when that failed.
    bool StoreBlock(std::int32_t deviceId, std::string_view bytes) const;
    // Writes a file below the folder and answers its path.
    std::string WriteFile(const std::string& name, std::string_view bytes) const;

protected:
    std::optional<TempDir> dir_;
    std::string folder_;
    std::string projectPath_;
};

// Windows-1252 bytes of a UTF-8 literal.
std::string Cp(std::string_view utf8);

// One S-record of type 1 with its count and checksum.
std::string S1(std::uint16_t address, std::span<const std::uint8_t> data);

} // namespace testsupport
