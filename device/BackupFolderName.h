#pragma once

#include <cstdint>
#include <string>

// The folder below the backup folder that holds the backups and export files of one project's
// devices, from the project's identity: its id and the project file. The file's name and the id
// make it readable; a hash of the file's whole path keeps apart projects of one name in
// different folders. Only letters, digits, '-', '_' and '.' appear, never a leading '.', and the
// name stays short enough for any file system.
std::string BackupFolderName(std::int32_t projectId, const std::string& projectFile);
// The same for the project file's name on disk (the file system's bytes).
std::string BackupFolderNameOnDisk(std::int32_t projectId, const std::string& projectFileOnDisk);
// The folder of a project that has an identity of its own (the host's): named by the identity
// (its lower-case letters and digits, at most 32) in place of the id, which a project made anew at
// the same path shares. The project file's name on disk.
std::string BackupFolderNameByIdentity(const std::string& identity, const std::string& projectFileOnDisk);

// The name a backup copy is kept under beside the device's backup when a smaller one replaced
// it: "<id>.earlier.bus" for "<id>.bus".
std::string EarlierBackupName(const std::string& backupFile);

// The name of a file kept beside the device's backup: "<id>.<tag>.bus" for "<id>.bus".
std::string BesideBackupName(const std::string& backupFile, const std::string& tag);

// " mmmm d, yyyy , hh:mm" of the file's last change, with the month's full name in the
// program's language.
std::string LastChangeText(const std::string& path);
