/*
 * Checks the program's layering from several sides. Parameterized tests run the include and link
 * checks over every floor folder of the real source tree, found through PANELCONF_SOURCE_DIR.
 * Further cases feed the checks small texts to pin down what counts as pointing up. Two tests hold
 * ARCHITECTURE.md's table of floors and its list of other folders against the check's table and
 * the folders on disk. The link check first gathers a floor for every target in all floors' CMake
 * files, then judges each folder's links against that map.
 */
#include "IncludeFloors.h"
#include "LinkFloors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>

namespace {

using layering::UpwardIncludes;

// Reads in binary mode so the checks see the bytes unchanged.
std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names each instance after its folder; the folder names are plain lowercase words, which are
// valid test names.
std::string Name(const testing::TestParamInfo<std::string_view>& param)
{
    return std::string(param.param);
}

// Every folder of the program: none of its files includes a file of a higher floor.
class FloorTest : public testing::TestWithParam<std::string_view> {};

// The paths from SourceFiles are relative to the tree, so FloorOf sees the folder first. The
// assertion keeps a wrong tree or a renamed folder from passing with nothing checked.
TEST_P(FloorTest, NoFileIncludesAHigherFloor)
{
    const std::filesystem::path tree = PANELCONF_SOURCE_DIR;
    const std::string folder(GetParam());
    const std::vector<std::string> files = layering::SourceFiles(tree, folder);
    ASSERT_FALSE(files.empty()) << "no source files below " << (tree / folder);
    // Collects every fault, as "file:line includes path", so one run reports all of them.
    std::vector<std::string> faults;
    for (const std::string& file : files) {
        for (const auto& upward : UpwardIncludes(file, ReadText(tree / file)))
            faults.push_back(upward.File + ":" + std::to_string(upward.Line) + " includes " + upward.Included);
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Folders, FloorTest, testing::ValuesIn(layering::Folders()), Name);

// The checker on every folder: a new file there that includes any higher folder fails, one that
// includes its own folder or the one below passes.
class FolderCheckTest : public testing::TestWithParam<std::string_view> {};

// The place of the folder in the table decides which includes must pass (its own folder and the
// one just below) and which must each be reported once (every folder above).
TEST_P(FolderCheckTest, AnIncludeOfAHigherFolderFails)
{
    const auto folders = layering::Folders();
    const std::string folder(GetParam());
    const auto place =
        static_cast<std::size_t>(std::find(folders.begin(), folders.end(), GetParam()) - folders.begin());
    // The "sub/" level checks that only the first folder of the path sets the floor.
    const std::string file = folder + "/sub/NewFile.cpp";
    EXPECT_THAT(UpwardIncludes(file, "#include \"" + folder + "/Own.h\"\n"), testing::IsEmpty());
    // The bottom floor, platform, has no folder below it.
    if (place > 0) {
        const std::string below(folders[place - 1]);
        EXPECT_THAT(UpwardIncludes(file, "#include \"" + below + "/Below.h\"\n"), testing::IsEmpty()) << below;
    }
    for (std::size_t above = place + 1; above < folders.size(); ++above) {
        const std::string included = std::string(folders[above]) + "/Above.h";
        const auto upward = UpwardIncludes(file, "#pragma once\n#include \"" + included + "\"\n");
        ASSERT_EQ(upward.size(), 1u) << file << " includes " << included;
        EXPECT_EQ(upward[0].Line, 2);
        EXPECT_EQ(upward[0].Included, included);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderCheckTest, testing::ValuesIn(layering::Folders()), Name);

// The floor of every target the program's CMake files make.
std::map<std::string, int> ProgramTargets(const std::filesystem::path& tree)
{
    std::map<std::string, int> floors;
    for (const std::string_view folder : layering::Folders())
        for (const std::string& file : layering::CMakeFiles(tree, std::string(folder)))
            floors.merge(layering::TargetsOf(file, ReadText(tree / file)));
    return floors;
}

// Every folder of the program: none of its targets links a target of a higher floor.
class LinkFloorTest : public testing::TestWithParam<std::string_view> {};

TEST_P(LinkFloorTest, NoTargetLinksAHigherFloor)
{
    const std::filesystem::path tree = PANELCONF_SOURCE_DIR;
    const std::map<std::string, int> floors = ProgramTargets(tree);
    // Guards against a map built from nothing, which would let every link pass.
    ASSERT_TRUE(floors.contains("platform") && floors.contains("datamodule")) << floors.size() << " targets";
    std::vector<std::string> faults;
    for (const std::string& file : layering::CMakeFiles(tree, std::string(GetParam()))) {
        for (const auto& upward : layering::UpwardLinks(file, ReadText(tree / file), floors))
            faults.push_back(upward.File + ":" + std::to_string(upward.Line) + " " + upward.Target + " links "
                             + upward.Linked);
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Folders, LinkFloorTest, testing::ValuesIn(layering::Folders()), Name);

// The check of the links itself, on a CMake file of floor 3 (records/) whose targets link those of
// floors 0 (platform), 3 (records, own_other) and 6 (devicemodel).
struct LinkCase {
    const char* Name;
    const char* Text;
    // Each expected entry is "line target linked", e.g. "2 records devicemodel".
    std::vector<std::string> Upward; // "line target linked"
};

// Lets gtest print a failing case by its name.
void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LinkCheckTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkCheckTest, FindsTheLinksThatPointUp)
{
    // The file is records/CMakeLists.txt, on floor 3, so only a link to devicemodel (floor 6)
    // points up.
    const std::map<std::string, int> floors{{"platform", 0}, {"records", 3}, {"own_other", 3}, {"devicemodel", 6}};
    std::vector<std::string> found;
    for (const auto& upward : layering::UpwardLinks("records/CMakeLists.txt", GetParam().Text, floors))
        found.push_back(std::to_string(upward.Line) + " " + upward.Target + " " + upward.Linked);
    EXPECT_THAT(found, testing::ElementsAreArray(GetParam().Upward));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LinkCheckTest,
    testing::Values(LinkCase{"Down", "target_link_libraries(records PUBLIC platform Qt6::Core)\n", {}},
                    LinkCase{"SameFloor", "target_link_libraries(records PRIVATE own_other)\n", {}},
                    LinkCase{"Up",
                             "add_library(records STATIC a.cpp)\ntarget_link_libraries(records PUBLIC devicemodel)\n",
                             {"2 records devicemodel"}},
                    LinkCase{"UpOverLines",
                             "target_link_libraries(records\n  PUBLIC platform\n  PRIVATE devicemodel Qt6::Core)\n",
                             {"1 records devicemodel"}},
                    LinkCase{"UpInAGeneratorExpression",
                             "target_link_libraries(records PRIVATE $<LINK_ONLY:devicemodel>)\n",
                             {"1 records devicemodel"}},
                    LinkCase{"UpFromAnUnknownTargetOfTheFile",
                             "target_link_libraries(helper PRIVATE devicemodel)\n",
                             {"1 helper devicemodel"}},
                    LinkCase{
                        "CaseOfTheCommand", "TARGET_LINK_LIBRARIES(records devicemodel)\n", {"1 records devicemodel"}},
                    LinkCase{"InAComment",
                             "# target_link_libraries(records PUBLIC devicemodel)\n"
                             "target_link_libraries(records PUBLIC platform) # not devicemodel\n",
                             {}},
                    LinkCase{"AVariable", "target_link_libraries(records PUBLIC ${devicemodel_libs})\n", {}},
                    LinkCase{"AnotherCommand", "add_dependencies(records devicemodel)\n", {}}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.Name); });

// The backticked folder names ("`views/`") of a line of ARCHITECTURE.md, in order.
std::vector<std::string> FoldersNamed(const std::string& line)
{
    // Only lowercase letters before the slash are taken, so "`views/`" yields "views".
    static const std::regex folder(R"re(`([a-z]+)/`)re");
    std::vector<std::string> names;
    for (std::sregex_iterator it(line.begin(), line.end(), folder), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

// ARCHITECTURE.md's table of floors: the folder of each row, from the ground up.
std::vector<std::string> ArchitectureFloors(const std::string& text)
{
    // A row must start with "|", a number and "|"; the header and separator rows have no number
    // there and are skipped. The capture is the second cell.
    static const std::regex row(R"re(^\| *[0-9]+ *\| *([^|]*)\|)re");
    std::vector<std::string> folders;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, row)) {
            const std::vector<std::string> named = FoldersNamed(match[1]);
            // A row naming no folder or several folders becomes a "(row: ...)" entry, which fails
            // the comparison and shows the row.
            folders.push_back(named.size() == 1 ? named.front() : "(row: " + line + ")");
        }
    }
    return folders;
}

// ARCHITECTURE.md's folders outside the floors: those its paragraph "Outside the floors:" names.
std::vector<std::string> ArchitectureOthers(const std::string& text)
{
    // The paragraph starts at the line beginning "Outside the floors:", takes each following
    // non-empty line and ends at the first empty line. Without such a line the result is empty.
    std::istringstream lines(text);
    std::string line;
    std::string paragraph;
    while (std::getline(lines, line)) {
        if (line.starts_with("Outside the floors:"))
            paragraph = line;
        else if (!paragraph.empty() && !line.empty())
            paragraph += " " + line;
        else if (!paragraph.empty())
            break;
    }
    return FoldersNamed(paragraph);
}

// ElementsAreArray also checks the order, so the document's rows must go from the ground up as in
// the table.
TEST(ArchitectureTest, TheTableOfFloorsIsTheTableOfTheCheck)
{
    const std::string text = ReadText(std::filesystem::path(PANELCONF_SOURCE_DIR) / "ARCHITECTURE.md");
    const auto folders = layering::Folders();
    EXPECT_THAT(ArchitectureFloors(text), testing::ElementsAreArray(folders.begin(), folders.end()));
}

// Every folder of the tree that the build adds (one with a CMakeLists.txt) is a floor or named
// outside the floors, and every floor is a folder on disk.
TEST(ArchitectureTest, TheFloorsAreTheFoldersOnDisk)
{
    const std::filesystem::path tree = PANELCONF_SOURCE_DIR;
    const std::string text = ReadText(tree / "ARCHITECTURE.md");
    std::vector<std::string> named = ArchitectureFloors(text);
    const std::vector<std::string> others = ArchitectureOthers(text);
    ASSERT_FALSE(others.empty()) << "ARCHITECTURE.md names no folders outside the floors";
    named.insert(named.end(), others.begin(), others.end());
    std::vector<std::string> onDisk;
    // Only top-level folders that have a CMakeLists.txt count as added by the build.
    for (const auto& entry : std::filesystem::directory_iterator(tree)) {
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "CMakeLists.txt"))
            onDisk.push_back(entry.path().filename().string());
    }
    // A named folder that exists without a CMakeLists.txt counts as on disk too, so only a named
    // folder missing from disk, or a built folder named nowhere, fails. A folder that has a
    // CMakeLists.txt is already listed and is not added twice.
    for (const std::string& folder : named) {
        if (std::filesystem::is_directory(tree / folder) && !std::filesystem::exists(tree / folder / "CMakeLists.txt"))
            onDisk.push_back(folder);
    }
    EXPECT_THAT(onDisk, testing::UnorderedElementsAreArray(named));
}

// The check itself: which includes it finds, on one line of a file.
struct IncludeCase {
    const char* File;
    const char* Line;
    bool Upward;
};

void PrintTo(const IncludeCase& c, std::ostream* out)
{
    *out << c.File << ": " << c.Line;
}

class IncludeCheckTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeCheckTest, FindsTheIncludesThatPointUp)
{
    const IncludeCase& c = GetParam();
    const std::string text = std::string("#pragma once\n\n") + c.Line + "\n";
    const auto upward = UpwardIncludes(c.File, text);
    if (!c.Upward) {
        EXPECT_THAT(upward, testing::IsEmpty()) << c.File << ": " << c.Line;
        return;
    }
    ASSERT_EQ(upward.size(), 1u) << c.File << ": " << c.Line;
    EXPECT_EQ(upward[0].File, c.File);
    EXPECT_EQ(upward[0].Line, 3);
}

// Leading spaces and "#  include" are still found. Angle-bracket includes, commented-out includes
// and files on no floor (tests/...) never count, and same-floor or lower includes pass.
INSTANTIATE_TEST_SUITE_P(
    Lines, IncludeCheckTest,
    testing::Values(IncludeCase{"views/FormVerw.cpp", R"(#include "app/DataModule.h")", true},
                    IncludeCase{"dialogs/options/DlgOptionen.cpp", R"(  #  include "app/FormMain.h")", true},
                    IncludeCase{"texts/Spredit.cpp", R"(#include "settings/MyRegistry.h")", true},
                    IncludeCase{"outside/datacore/DataBasis.h", R"(#include "device/DeviceInstanz.h")", true},
                    IncludeCase{"climalib/Climalib.h", R"(#include "product/DatenTyp.h")", true},
                    IncludeCase{"outside/hostlink/Ets2Cdi.cpp", R"(#include "host/EditorSession.h")", true},
                    IncludeCase{"app/FormMain.cpp", R"(#include "views/FormVerw.h")", false},
                    IncludeCase{"views/FormVerw.cpp", R"(#include "views/FormVerwRules.h")", false},
                    IncludeCase{"outside/datacore/DataBasis.h", R"(#include "records/DatenStruktur.h")", false},
                    IncludeCase{"outside/hostlink/Ets2Cdi.cpp", R"(#include "projectdb/ProjectDatabase.h")", false},
                    IncludeCase{"product/Schaltuhr.cpp", R"(#include "climalib/ReglerFunktion.h")", false},
                    IncludeCase{"report/ReportContent.cpp", R"(#include "views/TreeView.h")", false},
                    IncludeCase{"views/FormVerw.cpp", R"(#include <QWidget>)", false},
                    IncludeCase{"views/FormVerw.cpp", R"(// #include "app/DataModule.h")", false},
                    IncludeCase{"tests/views/FormVerwFixture.h", R"(#include "app/DataModule.h")", false}));

} // namespace
