#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// The folders of the program from the ground up, one floor each: a folder may include its own
// floor and those below.
std::span<const std::string_view> Folders();

// The floor of a path relative to the source tree ("views/FormVerw.cpp"): the place of its first
// folder in Folders(); none for a path on no floor (a header of Qt, of the test support or of the
// same folder named without its folder).
std::optional<int> FloorOf(std::string_view path);

// An include of a higher floor than its file's.
struct TUpwardInclude {
    std::string File;
    int Line = 0;
    std::string Included;
};

// The includes of the text (the file's content) that point up: "#include "x/y.h"" lines whose
// path lies on a higher floor than the file.
std::vector<TUpwardInclude> UpwardIncludes(const std::string& file, std::string_view text);

// The sources and headers below the folder of the source tree, as paths relative to the tree,
// sorted.
std::vector<std::string> SourceFiles(const std::filesystem::path& tree, const std::string& folder);

} // namespace layering
