#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Moves the backup copy that the earlier layout kept for a device (named by the device id alone)
// to the device's place in its project's folder. A backup already there is newer and stays; the
// earlier one then goes beside it as "<id>.earlier.bus", or, when that name is taken too, stays
// where it is. Nothing is deleted; a move that fails leaves the file where it was.
void TakeOverLegacyBackup(const std::string& legacyFile, const std::string& file);

// Whether the backup copy holds more than the stored block whose write stamp is given: the file
// can be read and its stamp is newer.
bool BackupNewerThanStored(const std::string& file, std::uint64_t storedStamp);

// What the judge said of a copy with these bytes: true sound, false damaged; none when it did
// not judge them.
using TCopyJudged = std::function<std::optional<bool>(std::string_view copy)>;

// Called before a backup of newSize bytes replaces the file: a backup there of which the new
// one would hold less than half (or nothing) is kept beside it as "<id>.earlier.bus", unless
// the one kept there already is no smaller, or the judge called the one kept there sound and not
// the backup. The last good backup is never replaced by less, nor a sound one by a damaged one.
void KeepLargerBackupAside(const std::string& name, std::uintmax_t newSize, const TCopyJudged& judged = {});

// Called before the copy of a session begun from a damaged block (write stamp sessionStamp)
// replaces the backup: a backup there of another session that the judge called sound is kept
// beside it as "<id>.earlier.bus", so that both stay offerable. The session's own copy and one
// the judge did not call sound are replaced; the copy kept beside it stays then.
void KeepSoundBackupAside(const std::string& name, std::uint64_t sessionStamp, const TCopyJudged& judged);
