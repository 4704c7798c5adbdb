#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The host's own files (its ini file, the parts of an export it writes beside the editor's file)
// under the file system's names as they are: a folder whose name Windows-1252 cannot hold is as
// good as any. Written whole or not at all (a temporary file synced and renamed over the file);
// false, with the reason in why, when the file could not be written.
bool WriteHostFile(const std::filesystem::path& file, std::string_view text, std::string& why);

} // namespace host
