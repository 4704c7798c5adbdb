#include "IncludeFloors.h"

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace layering {

namespace {

// The floors from the ground up. A folder may include its own floor and those below.
enum Floor : int {
    Platform,
    Texts,
    Settings,
    Records,       // the record types and table of device/, read by outside/ and climalib/
    Outside,
    Device,
    Climalib,
    Product,
    Views,
    Report,        // report: the device report draws the views' tree
    Dialogs,
    Host,
    App,
};

struct TFloorPrefix {
    std::string_view Prefix;
    Floor Level;
};

constexpr std::array FloorTable{
    TFloorPrefix{"platform/", Platform},
    TFloorPrefix{"texts/", Texts},
    TFloorPrefix{"settings/", Settings},
    TFloorPrefix{"records/CommaText.", Records},
    TFloorPrefix{"records/DatenManager.", Records},
    TFloorPrefix{"records/DatenStruktur.", Records},
    // The stand-in host's project database, which the host link and the device link open.
    TFloorPrefix{"projectdb/DemoProject.", Records},
    TFloorPrefix{"projectdb/DeviceBlob.", Records},
    TFloorPrefix{"projectdb/DeviceDump.", Records},
    TFloorPrefix{"projectdb/DeviceParameters.", Records},
    TFloorPrefix{"projectdb/GroupAddresses.", Records},
    TFloorPrefix{"projectdb/ObjectLinks.", Records},
    TFloorPrefix{"projectdb/ProductTemplate.", Records},
    TFloorPrefix{"projectdb/ProjectDatabase.", Records},
    TFloorPrefix{"projectdb/ProjectSchema.", Records},
    TFloorPrefix{"projectdb/SimulatedBus.", Records},
    TFloorPrefix{"host/Sql", Records},
    TFloorPrefix{"outside/", Outside},
    TFloorPrefix{"device/", Device},
    TFloorPrefix{"climalib/", Climalib},
    TFloorPrefix{"product/", Product},
    TFloorPrefix{"views/", Views},
    TFloorPrefix{"report/", Report},
    TFloorPrefix{"dialogs/", Dialogs},
    TFloorPrefix{"host/", Host},
    TFloorPrefix{"app/", App},
};

bool IsSourceFile(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".in";
}

} // namespace

std::optional<int> FloorOf(std::string_view path)
{
    std::optional<int> floor;
    std::size_t matched = 0;
    for (const TFloorPrefix& entry : FloorTable) {
        if (path.starts_with(entry.Prefix) && entry.Prefix.size() > matched) {
            floor = entry.Level;
            matched = entry.Prefix.size();
        }
    }
    return floor;
}

std::vector<TUpwardInclude> UpwardIncludes(const std::string& file, std::string_view text)
{
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<TUpwardInclude> upward;
    const std::optional<int> own = FloorOf(file);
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
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace layering
