/*
 * Mounts a 16 MB tmpfs on a folder when the process may mount one, can remount it read-only, and
 * fills it up to the last byte.
 */
#include "tests/support/SmallDisk.h"

#include <cstdio>
#include <filesystem>

#include <sys/mount.h>

namespace testsupport {

SmallDisk::SmallDisk(const std::string& folder) : folder_(folder)
{
    std::filesystem::create_directories(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16m") == 0;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallDisk::MakeReadOnly() const
{
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16m") == 0;
}

void SmallDisk::Fill() const
{
    std::FILE* filler = std::fopen((folder_ + "/filler").c_str(), "wb");
    if (filler == nullptr)
        return;
    const std::string chunk(64 * 1024, 'f');
    // Each 64 KiB chunk is flushed, so a full disk shows at once as a failed write or flush; the
    // loop below then takes what is left with 512-byte writes, then 256, and so on down to single
    // bytes.
    while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size() && std::fflush(filler) == 0) {
    }
    for (std::size_t n = 512; n > 0; n /= 2)
        while (std::fwrite(chunk.data(), 1, n, filler) == n && std::fflush(filler) == 0) {
        }
    std::fclose(filler);
}

} // namespace testsupport
