/*
 * Supplies version blocks: the running program's is built from compiled-in texts, any other file's
 * is encoded from its sidecar ini, and the caller's buffer gets as much as fits.
 */
#include "settings/FileVersionInfo.h"

#include "settings/ProgramPath.h"
#include "settings/Version.h"
#include "platform/FileIo.h"
#include "platform/FileName.h"
#include "platform/VersionResource.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// German, Windows-1252: the language of the program's texts.
constexpr char ProgramTranslation[] = "040704E4";

bool IsRunningProgram(const std::string& file)
{
    // equivalent with an error code returns false rather than throwing, so a name without a
    // file-system form falls through to the path comparison.
    std::error_code error;
    if (fs::equivalent(platform::FileSystemName(file).value_or(std::string()), "/proc/self/exe", error))
        return true;
    // ProgramModulePath may point into the PANELCONF_HOME folder rather than at the executable, so
    // the program is also recognised under that path.
    const std::string program = ProgramModulePath();
    return !program.empty() && fs::path(file).lexically_normal() == fs::path(program).lexically_normal();
}

std::optional<std::string> VersionBlockOf(const std::string& file)
{
    if (file.empty())
        return std::nullopt;
    if (IsRunningProgram(file))
        return ProgramVersionBlock();
    std::error_code error;
    const auto sidecar = platform::ReadWholeFile(file + ".versioninfo", error);
    // A missing or unparsable sidecar means the file has no version block.
    if (!sidecar)
        return std::nullopt;
    const auto resource = platform::ParseVersionIni(*sidecar);
    if (!resource)
        return std::nullopt;
    return platform::EncodeVersionResource(*resource);
}

} // namespace

std::string ProgramVersionBlock()
{
    const std::string table = std::string("\\StringFileInfo\\") + ProgramTranslation + "\\";
    const std::string name = fs::path(ProgramModulePath()).filename().string();
    platform::TVersionResource resource;
    // This translation matches ProgramTranslation, so a reader that takes the block's first
    // translation finds the string table above.
    resource.Translations.emplace_back(0x0407, 0x04E4);
    resource.Strings = {{table + "FileDescription", "panelconf"}, {table + "FileVersion", PROGRAM_FILE_VERSION},
                        {table + "InternalName", "panelconf"},    {table + "OriginalFilename", name},
                        {table + "ProductName", "panelconf"},     {table + "ProductVersion", PROGRAM_FILE_VERSION}};
    return platform::EncodeVersionResource(resource);
}

bool GetFileVersionInfo(const std::string& file, std::size_t size, char* data)
{
    const auto block = VersionBlockOf(file);
    if (!block || data == nullptr)
        return false;
    // Bytes of data past the block are left untouched.
    std::copy_n(block->data(), std::min(size, block->size()), data);
    return true;
}
