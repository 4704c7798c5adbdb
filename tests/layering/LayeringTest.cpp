#include "IncludeFloors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace {

using layering::UpwardIncludes;

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every folder of the program: none of its files includes a file of a higher floor.
class FloorTest : public testing::TestWithParam<const char*> {};

TEST_P(FloorTest, NoFileIncludesAHigherFloor)
{
    const std::filesystem::path tree = PANELCONF_SOURCE_DIR;
    const std::vector<std::string> files = layering::SourceFiles(tree, GetParam());
    ASSERT_FALSE(files.empty()) << "no source files below " << (tree / GetParam());
    std::vector<std::string> faults;
    for (const std::string& file : files) {
        for (const auto& upward : UpwardIncludes(file, ReadText(tree / file)))
            faults.push_back(upward.File + ":" + std::to_string(upward.Line) + " includes " + upward.Included);
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Folders, FloorTest,
                         testing::Values("platform", "texts", "settings", "outside", "device", "climalib", "views",
                                         "dialogs", "host", "app"));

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
