#include "settings/ProgramPath.h"

#include "platform/FileName.h"

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The executable does not move while it runs: its path is read once.
const fs::path& ExecutablePath()
{
    static const fs::path exe = [] {
        std::error_code error;
        fs::path path = fs::read_symlink("/proc/self/exe", error);
        return error ? fs::path() : path;
    }();
    return exe;
}

} // namespace

std::string ProgramModulePath()
{
    const fs::path& exe = ExecutablePath();
    if (exe.empty())
        return {};
    std::error_code error;
    const char* home = std::getenv("PANELCONF_HOME");
    fs::path path = exe;
    if (home != nullptr && *home != '\0') {
        fs::path folder = fs::absolute(home, error);
        if (error)
            folder = home;
        path = folder.lexically_normal() / exe.filename();
    }
    // The file system's name comes into the program's text; one it cannot hold is no path.
    return platform::ProgramName(path.string()).value_or(std::string());
}

std::optional<std::string> UnusableProgramFolder()
{
    const char* home = std::getenv("PANELCONF_HOME");
    if (home != nullptr && *home != '\0' && !platform::ProgramName(std::string_view(home)))
        return platform::UnusableNameText(QFile::decodeName(home));
    return std::nullopt;
}
