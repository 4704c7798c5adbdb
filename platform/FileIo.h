#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Paths here are the program's names (Windows-1252 text); each meets the file system through
// FileSystemName (platform/FileName.h). A name the locale cannot hold is no file.

// The whole file as bytes; throws std::system_error when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// The same without throwing: none, with the reason in error, when the file cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::error_code& error);

// What of a write lasts. A killed process leaves the old file or the whole new one in every case
// (Replaced: nothing waits for the disk, so a crash of the machine may lose the write). A crash of
// the machine leaves the old file or the whole new one (Whole: the new file synced before its
// rename), and the new one once the write returned (Lasting: the folder synced after the rename).
enum class TDurability { Replaced, Whole, Lasting };

// Writes the bytes to a temporary file beside the target (TemporaryFileOf), syncs it (unless
// Replaced) and renames it over the target, so that the target is either the old file or the whole
// new one, also when the process is killed at any point; with Lasting, the folder is synced after
// the rename. A temporary file a killed write left behind is never read and is replaced by the
// next write of the same file. The target keeps its permissions (0644 for
// a new file). Only a regular file is replaced: a symbolic link is written through to the regular
// file it leads to; a device, FIFO, socket or folder at the path (or at the link's end) is refused.
// Throws std::system_error.
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         TDurability durability = TDurability::Lasting);
// Syncs the folder that holds the path, so that a rename into it lasts a crash of the machine;
// what a Whole write left to be made lasting. Throws std::system_error.
void SyncFolderOf(const std::string& path);
// The temporary file WriteFileAtomically uses for the path.
std::string TemporaryFileOf(const std::string& path);

// A regular file (or a link to one) is at the path.
bool IsFile(const std::string& path);
// A folder (or a link to one) is at the path.
bool IsFolder(const std::string& path);
// Anything is at the path.
bool PathExists(const std::string& path);
// Makes the folder with every missing parent; true when it is a folder afterwards, else the
// system's reason in error.
bool MakeFolders(const std::string& path);
bool MakeFolders(const std::string& path, std::error_code& error);
// Removes the file; true when it was removed.
bool RemoveFile(const std::string& path);

} // namespace platform
