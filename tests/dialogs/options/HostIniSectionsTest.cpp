/*
 * Tests of the host ini parsing: ParseSectionLines turns section lines into a number-to-text or
 * number-to-number map, and ReadHostIniSection reads a named section of the Ets20.ini beside the
 * project through a TEts2CdiFaults link. The line tests fix which lines count and that the first
 * entry for a number wins. The fixture tests cover a readable section, missing, empty and overlong
 * sections, and a null link or failing host information.
 */
#include "dialogs/options/HostIniSections.h"

#include "projectdb/DemoProject.h"
#include "projectdb/ProjectDatabase.h"
#include "outside/hostlink/Ets2CdiFaults.h"
#include "platform/IniFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(HostIniLinesTest, FirstLineOfANumberWinsAndTheValueEndsAtABlank)
{
    // The earlier 99 is gone afterwards, so the map is replaced, not merged. Of two 2613 lines the
    // first is kept; blanks before a value are skipped, the value ends at the next blank, and a
    // key may be negative or start with a blank.
    TIntTextMap map{{99, "old"}};
    ParseSectionLines({"2613=a.dat", "2613=b.dat", "7=  c.dat trailing words", " -4=neg.dat"}, map);
    EXPECT_EQ(map, (TIntTextMap{{-4, "neg.dat"}, {7, "c.dat"}, {2613, "a.dat"}}));
}

TEST(HostIniLinesTest, LinesThatDoNotParseWholeAreSkipped)
{
    TIntTextMap texts;
    // Rejected: a non-numeric or empty key, a line without '=', an empty or blank value, a key
    // with trailing letters, and a 260-character value; a 259-character value is kept.
    ParseSectionLines({"x=a.dat", "12", "5=", "6=   ", "=b.dat", "3a=c.dat", "8=" + std::string(260, 'v'),
                       "9=" + std::string(259, 'w')},
                      texts);
    EXPECT_EQ(texts, (TIntTextMap{{9, std::string(259, 'w')}}));

    TIntIntMap numbers;
    // Number values must parse whole too: 1251x and an empty value are rejected, blanks around
    // 1252 are allowed, and the first 1031 wins.
    ParseSectionLines({"1031=1252", "1049=1251x", "1036=", "x=1252", "1033= 1252 ", "1031=1250"}, numbers);
    EXPECT_EQ(numbers, (TIntIntMap{{1031, 1252}, {1033, 1252}}));
}

class HostIniSectionsTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so Dir exists before Folder takes its path,
    // and Project and Ini are built from Folder. The link opens the project only after the
    // database file was created.
    HostIniSectionsTest() : Folder(Dir.path().string() + "/"), Project(Folder + "demo.ets"), Ini(Folder + "Ets20.ini")
    {
        host::TProjectDatabase::CreateFile(Project, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, Folder); });
        Link = std::make_unique<TEts2CdiFaults>(Project);
    }

    void WriteIni(const std::string& text) const { std::ofstream(Ini) << text; }

    testsupport::TempDir Dir;
    std::string Folder;
    std::string Project;
    std::string Ini;
    std::unique_ptr<TEts2CdiFaults> Link;
};

TEST_F(HostIniSectionsTest, ReadsTheSectionOfTheHostsIni)
{
    WriteIni("[UserFirmware]\n2613=Firmware\\user_a35.dat\n[LocaleId_2_CodePageId]\n1031=1252\n");
    TIntTextMap firmware;
    TIntIntMap codePages;
    ASSERT_TRUE(ReadHostIniSection(Link.get(), SECTION_USERFIRMWARE, firmware));
    ASSERT_TRUE(ReadHostIniSection(Link.get(), SECTION_LOCALEID_2_CODEPAGEID, codePages));
    EXPECT_EQ(firmware, (TIntTextMap{{2613, "Firmware\\user_a35.dat"}}));
    EXPECT_EQ(codePages, (TIntIntMap{{1031, 1252}}));
}

TEST_F(HostIniSectionsTest, MissingEmptyOrTooLongSectionLeavesTheMap)
{
    // Two thousand lines make DeviceText too long to be read, CharacterSet is present but empty,
    // and UserFirmware is absent. Each case returns false with the map untouched.
    std::string longSection = "[DeviceText]\n";
    for (int i = 0; i < 2000; ++i)
        longSection += std::to_string(i) + "=device_text_file_" + std::to_string(i) + ".dlg\n";
    WriteIni("[CharacterSet]\n" + longSection);
    const TIntTextMap before{{1, "kept"}};
    for (const char* section : {SECTION_USERFIRMWARE, SECTION_CHARACTERSET, SECTION_DEVICETEXT}) {
        TIntTextMap map = before;
        EXPECT_FALSE(ReadHostIniSection(Link.get(), section, map)) << section;
        EXPECT_EQ(map, before) << section;
    }
}

TEST_F(HostIniSectionsTest, NoHostInformationOrNoLinkGivesFalse)
{
    WriteIni("[UserFirmware]\n1=a.dat\n");
    TIntTextMap map;
    EXPECT_FALSE(ReadHostIniSection(nullptr, SECTION_USERFIRMWARE, map));
    // A link whose host information fails gives false, as a null link does.
    Link->FailEtsInfo();
    EXPECT_FALSE(ReadHostIniSection(Link.get(), SECTION_USERFIRMWARE, map));
    EXPECT_TRUE(map.empty());
}

} // namespace
