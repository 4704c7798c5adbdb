#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// A command of a CMake file: its name in lower case, its arguments split at blanks (comments and
// quotes taken out) and the line it starts on.
struct TCMakeCommand {
    std::string Name;
    std::vector<std::string> Arguments;
    int Line = 0;
};

std::vector<TCMakeCommand> CMakeCommands(std::string_view text);

// The targets the CMake file (a path relative to the source tree) makes with add_library and
// add_executable, each on the floor of its file; names made of variables are left out.
std::map<std::string, int> TargetsOf(const std::string& file, std::string_view text);

// A target_link_libraries that links a target of a higher floor than the linking target's.
struct TUpwardLink {
    std::string File;
    int Line = 0;
    std::string Target;
    std::string Linked;
};

// The links of the CMake file that point up, with the floors of the targets as given (a target
// that is not among them, Qt's or the system's, lies on no floor); a target that is not among
// them links from the floor of its file.
std::vector<TUpwardLink> UpwardLinks(const std::string& file, std::string_view text,
                                     const std::map<std::string, int>& floors);

// The CMake files below the folder of the source tree, as paths relative to the tree, sorted.
std::vector<std::string> CMakeFiles(const std::filesystem::path& tree, const std::string& folder);

} // namespace layering
