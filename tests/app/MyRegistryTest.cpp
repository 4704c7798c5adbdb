// The settings store on ini files and on the registry file of the program's folder.
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "platform/FileIo.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// A settings file in a fresh folder that is also the program's folder; the store is made there.
class SettingsStore : public ::testing::Test {
protected:
    // Replaces the whole settings file; the texts use CRLF line ends like the store's own writes,
    // so FileText can be compared exactly.
    void WriteFile(const std::string& text) const { platform::WriteFileAtomically(File, text); }
    std::string FileText() const { return platform::ReadWholeFile(File); }
    void WriteRegistry(const std::string& text) const { platform::WriteFileAtomically(Dir.file("registry.ini"), text); }

    testsupport::TempDir Dir;
    // Home is declared between Dir and Store, so Dir's path exists when Home takes it, and Home is
    // built before Store and destroyed after it.
    testsupport::ScopedVariable Home{"PANELCONF_HOME", Dir.path().string()};
    // Only a path; no test here creates the file except by writing to it.
    std::string File = Dir.file("panelconf.ini");
    TMyRegistry Store;
};

// One ReadIniInteger case: the text written for MainTop and the number the read must give.
struct IntegerCase {
    const char* stored; // nullptr: the key is missing
    std::int32_t expected;
};

// Lets a failing parameterised case print its stored text, or (missing), instead of the struct's
// raw bytes.
void PrintTo(const IntegerCase& value, std::ostream* out)
{
    *out << (value.stored ? value.stored : "(missing)");
}

TEST_F(SettingsStore, ReadIniStringOfAMissingKeyGivesTheDefault)
{
    // out starts non-empty, so the test shows that a false read still overwrites it with the
    // default.
    std::string out = "old";
    // The result tracks whether out ends non-empty: a missing key with an empty default gives
    // false, and with Common gives true.
    EXPECT_FALSE(Store.ReadIniString(File, "Options", "FileCharSet", "", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Store.ReadIniString(File, "Options", "FileCharSet", "Common", out));
    EXPECT_EQ(out, "Common");
    // Reading a missing file does not create it.
    EXPECT_FALSE(std::filesystem::exists(File));
}

TEST_F(SettingsStore, ReadIniStringTakesTheValueAsItStands)
{
    // Section and key names match without regard to case, and the comma stays part of the value.
    WriteFile("[options]\r\nnotclosed=12,34\r\nEmpty=\r\n");
    std::string out;
    EXPECT_TRUE(Store.ReadIniString(File, "Options", "NotClosed", "x", out));
    EXPECT_EQ(out, "12,34");
    // A present empty value gives an empty string and false, not the default x.
    EXPECT_FALSE(Store.ReadIniString(File, "Options", "Empty", "x", out));
    EXPECT_EQ(out, "");
}

TEST_F(SettingsStore, ReadIniStringCutsLongValuesTo1023Characters)
{
    // All 1500 characters are written; the read gives back only the first 1023.
    const std::string value(1500, 'v');
    ASSERT_TRUE(Store.WriteIniString(File, "Options", "Long", value));
    std::string out;
    EXPECT_TRUE(Store.ReadIniString(File, "Options", "Long", "", out));
    EXPECT_EQ(out, value.substr(0, 1023));
}

// The store fixture with an IntegerCase parameter, so each case gets a fresh folder.
class ReadIniIntegerTest : public SettingsStore, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(ReadIniIntegerTest, ReadsTheLeadingSignedNumber)
{
    // The section already exists with another key, so the missing case checks a key absent from an
    // existing section.
    WriteFile("[Window]\r\nOther=5\r\n");
    if (GetParam().stored) {
        ASSERT_TRUE(Store.WriteIniString(File, "Window", "MainTop", GetParam().stored));
    }
    // 12345 is neither an expected value nor the default, so it shows that the read wrote out.
    std::int32_t out = 12345;
    EXPECT_TRUE(Store.ReadIniInteger(File, "Window", "MainTop", 77, out));
    EXPECT_EQ(out, GetParam().expected);
}

// The read takes the leading signed digits: abc gives 0 rather than the default, 12abc gives 12,
// +8 gives 8, and only a missing key gives the default 77.
INSTANTIATE_TEST_SUITE_P(Values, ReadIniIntegerTest,
                         ::testing::Values(IntegerCase{"-1", -1}, IntegerCase{"abc", 0}, IntegerCase{nullptr, 77},
                                           IntegerCase{"12abc", 12}, IntegerCase{"-2147483632", -2147483632},
                                           IntegerCase{"+8", 8}));

TEST_F(SettingsStore, IntegersAreWrittenAsSignedDecimal)
{
    // 0x80000010 as int32 is 2147483664 − 4294967296 = −2147483632; it is written as signed
    // decimal and read back to the same bits.
    EXPECT_TRUE(Store.WriteIniInteger(File, "Options", "ColorGridCommmon", static_cast<std::int32_t>(0x80000010)));
    std::string out;
    Store.ReadIniString(File, "Options", "ColorGridCommmon", "", out);
    EXPECT_EQ(out, "-2147483632");
    std::int32_t value = 0;
    Store.ReadIniInteger(File, "Options", "ColorGridCommmon", 0, value);
    EXPECT_EQ(value, static_cast<std::int32_t>(0x80000010));
}

TEST_F(SettingsStore, BooleansAreWrittenAsOneAndZeroAndReadAsNumbers)
{
    // Writes put 1 or 0 in the file, checked in the raw text.
    EXPECT_TRUE(Store.WriteIniBool(File, "Debug", "LogStart", true));
    EXPECT_NE(FileText().find("LogStart=1"), std::string::npos) << FileText();
    EXPECT_TRUE(Store.WriteIniBool(File, "Debug", "LogTime", false));
    EXPECT_NE(FileText().find("LogTime=0"), std::string::npos) << FileText();

    bool out = false;
    EXPECT_TRUE(Store.ReadIniBool(File, "Debug", "LogStart", false, out));
    EXPECT_TRUE(out);
    EXPECT_TRUE(Store.ReadIniBool(File, "Debug", "LogTime", true, out));
    EXPECT_FALSE(out);

    // Reads go through the number: 2 is nonzero and reads true, while yes has no digits, reads as
    // 0 and so gives false even with a default of true.
    Store.WriteIniString(File, "Debug", "LogStart", "2");
    Store.ReadIniBool(File, "Debug", "LogStart", false, out);
    EXPECT_TRUE(out);
    Store.WriteIniString(File, "Debug", "LogStart", "yes");
    Store.ReadIniBool(File, "Debug", "LogStart", true, out);
    EXPECT_FALSE(out);

    // A missing key returns true and gives the default either way.
    EXPECT_TRUE(Store.ReadIniBool(File, "Debug", "Missing", true, out));
    EXPECT_TRUE(out);
    EXPECT_TRUE(Store.ReadIniBool(File, "Debug", "Missing", false, out));
    EXPECT_FALSE(out);
}

TEST_F(SettingsStore, IniValueExistsTellsAPresentKeyEvenWithAnEmptyValue)
{
    // NoSysFile has an empty value but still exists, names match without regard to case, and a key
    // in another section does not count.
    WriteFile("[Options]\r\nNoSysFile=\r\nAskOverwrite=0\r\n");
    EXPECT_TRUE(Store.IniValueExists(File, "Options", "NoSysFile"));
    EXPECT_TRUE(Store.IniValueExists(File, "options", "askoverwrite"));
    EXPECT_FALSE(Store.IniValueExists(File, "Options", "ShowDlgAbfrName"));
    EXPECT_FALSE(Store.IniValueExists(File, "Window", "NoSysFile"));
}

TEST_F(SettingsStore, ReadIniSectionIsTrueOnlyForASectionWithEntries)
{
    // A section header with no keys, a missing section and a missing file all read false.
    WriteFile("[Empty]\r\n\r\n[Tools]\r\nToolName0=Editor\r\n");
    EXPECT_TRUE(Store.ReadIniSection(File, "Tools"));
    EXPECT_FALSE(Store.ReadIniSection(File, "Empty"));
    EXPECT_FALSE(Store.ReadIniSection(File, "Missing"));
    EXPECT_FALSE(Store.ReadIniSection(Dir.file("nofile.ini"), "Tools"));
}

// Nothing is cached: a change by another writer is seen by the next read of the same store.
TEST_F(SettingsStore, EveryReadSeesTheFileAsItIsNow)
{
    // The first read finds no file and gives the default 640; after WriteFile the same store reads
    // 800.
    std::int32_t value = 0;
    Store.ReadIniInteger(File, "Window", "MainWidth", 640, value);
    EXPECT_EQ(value, 640);
    WriteFile("[Window]\r\nMainWidth=800\r\n");
    Store.ReadIniInteger(File, "Window", "MainWidth", 640, value);
    EXPECT_EQ(value, 800);
}

TEST_F(SettingsStore, WritesCreateFileAndSectionAndKeepOtherLines)
{
    // The new key's section goes after the existing ones, MainTop changes in place, and the
    // comment line before the first section is kept.
    WriteFile("; comment\r\n[Window]\r\nMainTop=1\r\n");
    EXPECT_TRUE(Store.WriteIniString(File, "Tools", "ToolName0", "Editor"));
    EXPECT_TRUE(Store.WriteIniInteger(File, "Window", "MainTop", 5));
    EXPECT_EQ(FileText(), "; comment\r\n[Window]\r\nMainTop=5\r\n[Tools]\r\nToolName0=Editor\r\n");

    // A write to a file that does not yet exist creates it with its section.
    const std::string fresh = Dir.file("fresh.ini");
    EXPECT_TRUE(Store.WriteIniBool(fresh, "Reconstruction", "SaveRecoDataInFile", true));
    std::string out;
    EXPECT_TRUE(Store.ReadIniString(fresh, "Reconstruction", "SaveRecoDataInFile", "", out));
    EXPECT_EQ(out, "1");
}

TEST_F(SettingsStore, AWriteTheFileRefusesAnswersFalse)
{
    // A file in a folder that does not exist and a value holding a line break are both refused
    // with false.
    EXPECT_FALSE(Store.WriteIniString(Dir.file("no/such/folder/x.ini"), "Options", "AutoSave", "1"));
    EXPECT_FALSE(Store.WriteIniString(File, "Options", "AutoSave", "two\r\nlines"));
}

TEST_F(SettingsStore, MakingAndDroppingAStoreLeavesTheFilesAlone)
{
    {
        // A store made and dropped in an inner scope writes nothing, so the folder stays empty.
        TMyRegistry other;
    }
    EXPECT_TRUE(std::filesystem::is_empty(Dir.path()));
}

TEST_F(SettingsStore, ReadRegBoolReadsTheValueOfTheRegistryFile)
{
    // The registry file holds one section per root and key path; HKEY_LOCAL_MACHINE and
    // HKEY_CURRENT_USER each read their own value.
    WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\Kestrow Elektronik GmbH]\r\nPrintFileEnabled=1\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Kestrow Elektronik GmbH]\r\nPrintFileEnabled=0\r\n");
    bool out = false;
    EXPECT_TRUE(Store.ReadRegBool(HKEY_LOCAL_MACHINE, std::string(REG_KEY_PATH), false, out,
                                  std::string(REG_VALUE_PRINTFILEENABLED)));
    EXPECT_TRUE(out);
    // Key path and value name match without regard to case.
    EXPECT_TRUE(
        Store.ReadRegBool(HKEY_CURRENT_USER, "software\\kestrow elektronik gmbh", true, out, "printfileenabled"));
    EXPECT_FALSE(out);
}

TEST_F(SettingsStore, ReadRegBoolGivesTheDefaultWhenTheKeyDoesNotOpen)
{
    bool out = false;
    // With no registry file, or with one lacking the key, the read returns true with the default.
    EXPECT_TRUE(
        Store.ReadRegBool(HKEY_LOCAL_MACHINE, "Software\\Kestrow Elektronik GmbH\\", true, out, "PrintFileEnabled"));
    EXPECT_TRUE(out);
    WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\Other]\r\nPrintFileEnabled=0\r\n");
    EXPECT_TRUE(
        Store.ReadRegBool(HKEY_LOCAL_MACHINE, "Software\\Kestrow Elektronik GmbH\\", true, out, "PrintFileEnabled"));
    EXPECT_TRUE(out);
    // These registry reads leave no settings file behind.
    EXPECT_FALSE(std::filesystem::exists(File));
}

// A value that cannot be read raises an exception of the registry, which the store reports.
TEST_F(SettingsStore, ReadRegBoolReportsAValueThatCannotBeRead)
{
    // The key opens but holds no PrintFileEnabled, and Text holds a non-number.
    WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\Kestrow Elektronik GmbH]\r\nOther=1\r\nText=on\r\n");
    bool out = false;
    // A missing value returns false but still sets out to the default true.
    EXPECT_FALSE(
        Store.ReadRegBool(HKEY_LOCAL_MACHINE, "Software\\Kestrow Elektronik GmbH\\", true, out, "PrintFileEnabled"));
    EXPECT_TRUE(out);
    // on is not read as a number, so the read returns false with out at the default false.
    EXPECT_FALSE(Store.ReadRegBool(HKEY_LOCAL_MACHINE, "Software\\Kestrow Elektronik GmbH\\", false, out, "Text"));
    EXPECT_FALSE(out);
    // The store stays usable afterwards.
    EXPECT_TRUE(Store.ReadRegBool(HKEY_LOCAL_MACHINE, "Software\\Kestrow Elektronik GmbH\\", false, out, "Other"));
    EXPECT_TRUE(out);
}

TEST(SettingKeys, SectionsAreTheWordsAndKeysKeepTheirSpelling)
{
    // Constants are compared as exact text, so any change of spelling, including ColorGridCommmon,
    // would no longer match keys already held in files.
    EXPECT_EQ(SECTION_PREFIX, "");
    EXPECT_EQ(SECTION_WINDOW, "Window");
    EXPECT_EQ(SECTION_INITIALISIERUNG, "Initialisierung");
    EXPECT_EQ(KEY_COLORGRIDCOMMMON, "ColorGridCommmon");
    EXPECT_EQ(KEY_TABELAUTOCELLACTIVATEROWNUMBER, "TabelAutoCellActivateRowNumber");
    // IndexedKey appends the decimal index to the name; SuffixedKey puts an underscore between
    // name and suffix.
    EXPECT_EQ(IndexedKey(KEY_TOOLNAME, 0), "ToolName0");
    EXPECT_EQ(IndexedKey(KEY_SPRACHEXT, 12), "SprachExt12");
    EXPECT_EQ(SuffixedKey(KEY_INITFILECREATEUSER, "244"), "InitFileCreateUser_244");
}

// Made on an edit of the settings file, the store reads and writes the edit's copy, which the
// edit saves once; another file is read and written at once, as always.
TEST_F(SettingsStore, AStoreOnAnEditKeepsItsFileForTheSaveAndWritesOthersAtOnce)
{
    WriteFile("[Tools]\r\nToolName0= \r\n[Window]\r\nMainTop=10\r\n");
    const std::string other = Dir.file("serial.ini");
    platform::TIniFileEdit edit(File);
    // The store is built on the edit, so writes to File go into the edit's copy until Save.
    const TMyRegistry store(edit);
    ASSERT_TRUE(store.WriteIniInteger(File, SECTION_WINDOW, "MainTop", 20));
    ASSERT_TRUE(store.WriteIniBool(File, SECTION_OPTIONS, "ToolAccess", true));
    // serial.ini is not the edited file, so this write goes to disk at once.
    ASSERT_TRUE(store.WriteIniInteger(other, "Serial", "Port", 3));
    std::int32_t top = 0;
    bool access = false;
    std::string tool;
    // Reads through the store see the edit's unsaved values: MainTop 20 and ToolAccess true.
    store.ReadIniInteger(File, SECTION_WINDOW, "MainTop", 0, top);
    store.ReadIniBool(File, SECTION_OPTIONS, "ToolAccess", false, access);
    EXPECT_EQ(top, 20);
    EXPECT_TRUE(access);
    EXPECT_TRUE(store.IniValueExists(File, SECTION_OPTIONS, "ToolAccess"));
    // The Tools section counts as present because it holds ToolName0, even though that value is
    // blank.
    EXPECT_TRUE(store.ReadIniSection(File, "Tools"));
    EXPECT_FALSE(store.ReadIniString(File, "Tools", "ToolName0", "x", tool)) << "a blank value reads empty";
    EXPECT_EQ(FileText(), "[Tools]\r\nToolName0= \r\n[Window]\r\nMainTop=10\r\n") << "written before the save";
    EXPECT_EQ(platform::ReadWholeFile(other), "[Serial]\r\nPort=3\r\n");

    // Save writes all the edits at once: MainTop changes in place, the new Options section follows
    // the existing ones, and the blank ToolName0 stays as it was.
    ASSERT_TRUE(edit.Save());
    EXPECT_EQ(FileText(), "[Tools]\r\nToolName0= \r\n[Window]\r\nMainTop=20\r\n[Options]\r\nToolAccess=1\r\n");
}

} // namespace
