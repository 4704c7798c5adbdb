/*
 * Moves backup files aside instead of deleting them: each function resolves a name to a
 * file-system path, reads or sizes the file there, and renames it to the name EarlierBackupName
 * gives when its test passes. Filesystem errors go into a std::error_code rather than being
 * thrown, so a failed step leaves the file where it was. The optional judge decides whether bytes
 * are sound; without one, no copy counts as sound.
 */
#include "app/BackupCopy.h"

#include "device/BackupFolderName.h"
#include "device/WriteStamp.h"
#include "platform/FileIo.h"
#include "platform/FileName.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path EarlierName(const std::string& file)
{
    return fs::path(EarlierBackupName(file));
}

bool JudgedSound(const TCopyJudged& judged, std::string_view copy)
{
    // An empty judge, or one that gives no verdict, counts as not calling the copy sound.
    return judged && judged(copy).value_or(false);
}

// Whether the copy kept beside the backup may give way to the backup: none is kept there, or the
// judge did not call it sound, or it called the backup sound too.
bool KeptCopyMayGo(const fs::path& earlier, const std::string& backup, const TCopyJudged& judged)
{
    std::error_code error;
    // Without a judge nothing can be called sound, so the kept copy may always give way; the same
    // holds when nothing is kept.
    if (!judged || !fs::exists(fs::symlink_status(earlier, error)))
        return true;
    const std::optional<std::string> kept = platform::ReadWholeFile(earlier.string(), error);
    if (!kept || !JudgedSound(judged, *kept))
        return true;
    const std::optional<std::string> bytes = platform::ReadWholeFile(backup, error);
    return bytes && JudgedSound(judged, *bytes);
}

} // namespace

void TakeOverLegacyBackup(const std::string& legacyName, const std::string& name)
{
    std::error_code error;
    const std::string legacyFile = platform::FileSystemName(legacyName).value_or(std::string());
    const std::string file = platform::FileSystemName(name).value_or(std::string());
    // An unresolvable name, or a legacy path that is missing or is not a regular file (a symlink
    // counts as not one), ends the move.
    if (legacyFile.empty() || file.empty() || !fs::is_regular_file(fs::symlink_status(legacyFile, error)))
        return;
    fs::path target(file);
    fs::create_directories(target.parent_path(), error);
    if (fs::exists(fs::symlink_status(target, error)))
        target = EarlierName(file);
    // Both names are taken, so the legacy file stays where it is.
    if (fs::exists(fs::symlink_status(target, error)))
        return;
    fs::rename(legacyFile, target, error);
}

void KeepLargerBackupAside(const std::string& name, std::uintmax_t newSize, const TCopyJudged& judged)
{
    std::error_code error;
    const std::string file = platform::FileSystemName(name).value_or(std::string());
    if (file.empty())
        return;
    const std::uintmax_t size = fs::file_size(file, error);
    // The new backup must hold less than half: for size 1000 the limit is 1000 - 500 = 500, so
    // newSize 499 goes on and 500 returns; newSize 0 always goes on.
    if (error || size == 0 || (newSize > 0 && newSize >= size - size / 2))
        return;
    const fs::path earlier = EarlierName(file);
    const std::uintmax_t earlierSize = fs::file_size(earlier, error);
    // A kept copy at least as large stays and the backup is replaced.
    if (!error && earlierSize >= size)
        return;
    if (!KeptCopyMayGo(earlier, file, judged))
        return;
    fs::rename(file, earlier, error);
}

bool BackupNewerThanStored(const std::string& file, std::uint64_t storedStamp)
{
    std::error_code error;
    if (file.empty() || !platform::IsFile(file))
        return false;
    const std::optional<std::string> bytes = platform::ReadWholeFile(file, error);
    // An unreadable file counts as not newer.
    return bytes && BackupIsNewer(ReadWriteStamp(*bytes), storedStamp);
}

void KeepSoundBackupAside(const std::string& name, std::uint64_t sessionStamp, const TCopyJudged& judged)
{
    std::error_code error;
    const std::string file = platform::FileSystemName(name).value_or(std::string());
    if (file.empty() || !platform::IsFile(file))
        return;
    const std::optional<std::string> bytes = platform::ReadWholeFile(file, error);
    // The session's own copy, or one not judged sound, is left for the new copy to replace.
    if (!bytes || ReadWriteStamp(*bytes) == sessionStamp || !JudgedSound(judged, *bytes))
        return;
    fs::rename(file, EarlierName(file), error);
}
