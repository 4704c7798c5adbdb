/*
 * Implements the include check of the layering tests. A fixed table orders the program's top
 * folders from the ground up, and FloorOf maps a path to the index of its first folder in that
 * table. UpwardIncludes scans a file's text line by line for quoted includes whose floor lies
 * above the file's. SourceFiles lists the files to scan as slash-separated paths relative to the
 * tree, the same form FloorOf reads.
 */
#include "IncludeFloors.h"

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace layering {

namespace {

// The floors from the ground up, one folder each.
constexpr std::array<std::string_view, 14> FloorTable{
    "platform",  "texts",  "settings",
    "records",   // the record type and table, read by outside/ and climalib/
    "projectdb", // the stand-in host's project database, opened by the host link and the device link
    "outside",   "device", "climalib", "product", "views",
    "report", // the device report draws the views' tree
    "dialogs",   "host",   "app",
};

// ".in" files are scanned too, alongside headers and sources.
bool IsSourceFile(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".in";
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const std::string_view> Folders()
{
    return FloorTable;
}

// Only the text before the first slash counts: "views/FormVerw.cpp" gives "views", index 9. A path
// without a slash, or whose first folder is not in the table (such as "tests/..."), is on no
// floor.
std::optional<int> FloorOf(std::string_view path)
{
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view folder = path.substr(0, slash);
    const auto found = std::find(FloorTable.begin(), FloorTable.end(), folder);
    if (found == FloorTable.end())
        return std::nullopt;
    return static_cast<int>(found - FloorTable.begin());
}

std::vector<TUpwardInclude> UpwardIncludes(const std::string& file, std::string_view text)
{
    // Matches only quoted includes, with any whitespace before and after the "#". Angle-bracket
    // includes do not match, and neither does a line beginning with "//", because only whitespace
    // may come before the "#".
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<TUpwardInclude> upward;
    const std::optional<int> own = FloorOf(file);
    // A file on no floor may include anything, so nothing is reported for it.
    if (!own)
        return upward;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, includeLine))
            continue;
        const std::string included = match[1];
        const std::optional<int> floor = FloorOf(included);
        // Includes on no floor, the same floor or a lower one pass. For example,
        // "outside/hostlink/Ets2Cdi.cpp" (floor 5) including "host/EditorSession.h" (floor 12) is
        // reported, while including "projectdb/..." (floor 4) is not.
        if (floor && *floor > *own)
            upward.push_back({file, number, included});
    }
    return upward;
}

std::vector<std::string> SourceFiles(const std::filesystem::path& tree, const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree / folder)) {
        if (entry.is_regular_file() && IsSourceFile(entry.path()))
            files.push_back(entry.path().lexically_relative(tree).generic_string());
    }
    // Sorting makes the order independent of how the filesystem iterates.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace layering
