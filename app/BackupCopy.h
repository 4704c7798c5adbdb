#pragma once

#include <cstdint>
#include <functional>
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

// Called before a backup of newSize bytes replaces the file: a backup there of which the new
// one would hold less than half (or nothing) is kept beside it as "<id>.earlier.bus", unless
// the one kept there already is no smaller. The last good backup is never replaced by less.
void KeepLargerBackupAside(const std::string& name, std::uintmax_t newSize);

// Called before the copy of a session begun from a damaged block (write stamp sessionStamp)
// replaces the backup: a backup there of another session that the judge calls sound is kept
// beside it as "<id>.earlier.bus", so that both stay offerable. The session's own copy and a
// damaged one are replaced.
void KeepSoundBackupAside(const std::string& name, std::uint64_t sessionStamp,
                          const std::function<bool(std::string_view)>& sound);
