/*
 * Tests the profile-file functions that read and write entries by case-insensitive section and
 * key, and TIniFileEdit, which gathers several writes and saves them in one replacement of the
 * file. The fixture stores raw bytes with WriteFileAtomically and reads them back with
 * ReadWholeFile, so each test states the exact bytes it starts from and expects. Every read
 * reopens the file, fallbacks apply only to missing entries, and results are cut to a buffer size.
 * Writes keep untouched lines and line endings, and a write that would break the file is refused
 * without changing it.
 */
#include "platform/IniFile.h"

#include "platform/FileIo.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileSection;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IniFile : public ::testing::Test {
protected:
    // Replaces the whole file, as another program would, so reads cannot rely on a cached copy.
    void Store(const std::string& bytes) { platform::WriteFileAtomically(path, bytes); }
    std::string Content() const { return platform::ReadWholeFile(path); }
    // size counts the terminating NUL, so at most size - 1 characters come back; 1024 is the
    // default.
    std::string Read(std::string_view section, std::string_view key, std::string_view fallback = "",
                     std::uint32_t size = 1024) const
    {
        return GetPrivateProfileString(section, key, fallback, size, path);
    }

    testsupport::TempDir dir;
    // dir is declared before path, so it exists when path is built from it; the file itself exists
    // only once Store or a write creates it.
    std::string path = dir.file("panelconf.ini");
};

TEST_F(IniFile, ValueIsReturnedAsStoredCommasIncluded)
{
    // Everything after the first '=' comes back unchanged: commas, quotes and a ';' inside a value
    // are no comment.
    Store("[Options]\r\nNotClosed=12,34\r\nToolParam0=-a \"x, y\" ; z\r\n");
    EXPECT_EQ(Read("Options", "NotClosed"), "12,34");
    EXPECT_EQ(Read("Options", "ToolParam0"), "-a \"x, y\" ; z");
}

TEST_F(IniFile, SectionAndKeyMatchWithoutRegardToCase)
{
    // The literal is split after \xFC because the following 'b' and 'e' are hex digits and would
    // extend the escape; the PRIORITY line also shows that blanks around key and value are
    // dropped.
    Store("[debug]\nlogstart=1\n  PRIORITY =  512 \n[\xC4nderung]\n\xFC"
          "ber=ja\n");
    EXPECT_EQ(Read("Debug", "LogStart"), "1");
    EXPECT_EQ(Read("DEBUG", "Priority"), "512");
    EXPECT_EQ(GetPrivateProfileInt("Debug", "LOGSTART", 0, path), 1);
    // Section and key given in another case than stored still match with single-byte letters.
    EXPECT_EQ(Read("\xE4nderung", "\xDC"
                                  "BER"),
              "ja"); // Windows-1252 letters fold as well
}

TEST_F(IniFile, EveryReadSeesWhatAnotherWriterPutInTheFile)
{
    // The second Store changes the file between reads; a cached copy would still give 10.
    Store("[Window]\nMainTop=10\n");
    EXPECT_EQ(Read("Window", "MainTop"), "10");
    Store("[Window]\nMainTop=20\nMainLeft=3\n");
    EXPECT_EQ(Read("Window", "MainTop"), "20");
    EXPECT_EQ(GetPrivateProfileInt("Window", "MainLeft", -1, path), 3);
}

TEST_F(IniFile, MissingEntriesGiveTheDefaultAnEmptyValueDoesNot)
{
    EXPECT_EQ(Read("Options", "AutoSave", "Common"), "Common"); // no file at all
    // Here the fallback comes back for a missing section, a commented-out key, a line without '='
    // and a line before any section; Empty= is an entry whose value is empty.
    Store("; comment\nOrphan=1\n[Options]\nEmpty=\n;AutoSave=1\nNoEquals\n");
    EXPECT_EQ(Read("Options", "AutoSave", "Common"), "Common");
    EXPECT_EQ(Read("Other", "Empty", "x"), "x");
    EXPECT_EQ(Read("Options", "Empty", "x"), "");
    EXPECT_EQ(Read("Options", "NoEquals", "x"), "x");
    EXPECT_EQ(Read("", "Orphan", "x"), "x"); // lines before the first section belong to none
    // The fallback comes back exactly as given, whatever its text.
    EXPECT_EQ(Read("Options", "Sentinel", "##kein Eintrag gefunden##"), "##kein Eintrag gefunden##");
}

TEST_F(IniFile, LongValuesAreCutToTheBufferSizeLessOne)
{
    // 1500 characters exceed the default 1024-byte buffer, so 1023 come back.
    const std::string longValue(1500, 'v');
    Store("[Tools]\nToolName0=" + longValue + "\nShort=abc\n");
    EXPECT_EQ(Read("Tools", "ToolName0"), std::string(1023, 'v'));
    EXPECT_EQ(Read("Tools", "Short", "", 4), "abc");
    // Size 3 leaves room for two characters, so abc becomes ab; sizes 1 and 0 leave none.
    EXPECT_EQ(Read("Tools", "Short", "", 3), "ab");
    EXPECT_EQ(Read("Tools", "Short", "", 1), "");
    EXPECT_EQ(Read("Tools", "Short", "", 0), "");
    // The fallback is cut the same way: default with size 4 gives def.
    EXPECT_EQ(Read("Tools", "Missing", "default", 4), "def");
}

// One parameter row for IniInt: the line stored under [S] and the value GetPrivateProfileInt must
// answer for key K with default 77.
struct IntCase {
    const char* line; // the entry of section [S], or nullptr for none
    std::int32_t expected;
};

// GoogleTest calls this PrintTo to name a row in failure messages instead of dumping its bytes.
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << (c.line == nullptr ? "(no entry)" : c.line);
}

class IniInt : public IniFile, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IniInt, ReadsTheLeadingNumber)
{
    const IntCase& c = GetParam();
    // A nullptr line stores the section with no entry at all.
    Store(c.line == nullptr ? "[S]\n" : std::string("[S]\n") + c.line + "\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 77, path), c.expected);
}

// A leading sign and digits are read and the rest ignored (12abc gives 12), no digits give 0,
// blanks are trimmed, 4294967295 comes back as -1 in 32 bits, and only an empty value or a missing
// key gives the default 77.
INSTANTIATE_TEST_SUITE_P(Values, IniInt,
                         ::testing::Values(IntCase{"K=-1", -1}, IntCase{"K=1024", 1024}, IntCase{"K=+5", 5},
                                           IntCase{"K=12abc", 12}, IntCase{"K=abc", 0}, IntCase{"K=-", 0},
                                           IntCase{"K= 2 ", 2}, IntCase{"K=-2147483632", -2147483632},
                                           IntCase{"K=4294967295", -1}, IntCase{"K=", 77}, IntCase{nullptr, 77}));

TEST_F(IniFile, SectionEntriesInFileOrder)
{
    // Comment and blank lines are left out, blanks around '=' are trimmed (" 1 = a.dat x" gives
    // "1=a.dat x"), a repeated key stays in file order, and a line without '=' is listed as it
    // stands.
    Store("[UserFirmware]\n; listed firmware\n2=b.dat\n 1 = a.dat x\n\n2=c.dat\nloose\n[CharacterSet]\n1252=w.chr\n");
    std::vector<std::string> entries;
    // "2=b.dat", "1=a.dat x", "2=c.dat", "loose": 8 + 10 + 8 + 6 bytes with their NULs.
    EXPECT_EQ(GetPrivateProfileSection("userfirmware", entries, 32767, path), 32u);
    EXPECT_THAT(entries, ElementsAre("2=b.dat", "1=a.dat x", "2=c.dat", "loose"));
}

TEST_F(IniFile, SectionThatDoesNotFitAnswersSizeLessTwo)
{
    Store("[S]\nab=1\ncd=2\n"); // needs 5 + 5 + 1 bytes
    std::vector<std::string> entries;
    // With 11 bytes the list fits, and the count leaves out the closing NUL: 5 + 5 = 10.
    EXPECT_EQ(GetPrivateProfileSection("S", entries, 11, path), 10u);
    EXPECT_THAT(entries, ElementsAre("ab=1", "cd=2"));
    // With 10 bytes the list does not fit: the answer is 10 - 2 = 8, and only ab=1 is kept.
    EXPECT_EQ(GetPrivateProfileSection("S", entries, 10, path), 8u);
    EXPECT_THAT(entries, ElementsAre("ab=1"));
}

TEST_F(IniFile, EmptyOrMissingSectionAnswersZero)
{
    // The stale entry shows that the list is cleared, not appended to, when nothing is found.
    std::vector<std::string> entries{"stale"};
    EXPECT_EQ(GetPrivateProfileSection("Tools", entries, 32000, path), 0u);
    EXPECT_THAT(entries, IsEmpty());
    Store("[Tools]\n; nothing yet\n\n[Other]\nx=1\n");
    // A section holding only a comment and a blank line answers zero, as does an absent section.
    EXPECT_EQ(GetPrivateProfileSection("Tools", entries, 32000, path), 0u);
    EXPECT_EQ(GetPrivateProfileSection("Missing", entries, 32000, path), 0u);
}

TEST_F(IniFile, WritingKeepsEveryOtherLineAsItWas)
{
    // CRLF endings, the lower-case stored key and the blank line between sections must all survive
    // the writes below.
    Store("; settings\r\n[Window]\r\nMainTop=10\r\n\r\n[Options]\r\nnotclosed=12,34\r\nAutoSave=1\r\n");

    // The stored key matches case-insensitively and keeps its spelling notclosed; only its value
    // changes.
    ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "NotClosed", "5,6", path));
    // A new key goes after the last entry of its section, before the blank line that ends it.
    ASSERT_TRUE(WritePrivateProfileString("Window", "MainLeft", "-2147483632", path));
    // A missing section is added at the end of the file with the file's CRLF endings.
    ASSERT_TRUE(WritePrivateProfileString("Debug", "LogStart", "0", path));

    EXPECT_EQ(Content(), "; settings\r\n[Window]\r\nMainTop=10\r\nMainLeft=-2147483632\r\n\r\n"
                         "[Options]\r\nnotclosed=5,6\r\nAutoSave=1\r\n[Debug]\r\nLogStart=0\r\n");
    EXPECT_EQ(Read("Options", "NotClosed"), "5,6");
}

TEST_F(IniFile, WritingCreatesTheFileAndCompletesALastLine)
{
    // A missing file is created with CRLF endings, and the value is written as given, its single
    // blank included.
    ASSERT_TRUE(WritePrivateProfileString("Tools", "ToolName0", " ", path));
    EXPECT_EQ(Content(), "[Tools]\r\nToolName0= \r\n");
    EXPECT_EQ(Read("Tools", "ToolName0", "x"), ""); // blanks around a value do not count

    // The last line has no line ending: a write first completes it with this file's '\n' ending.
    Store("[A]\nx=1");
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", path));
    EXPECT_EQ(Content(), "[A]\nx=1\ny=2\n");
    ASSERT_TRUE(WritePrivateProfileString("B", "z", "3", path));
    EXPECT_EQ(Content(), "[A]\nx=1\ny=2\n[B]\nz=3\n");
}

TEST_F(IniFile, WriteThatWouldBreakTheFileIsRefused)
{
    // Each refusal below covers a line break in a value or key, a ']' in a section, an '=' in a
    // key, a blank key or an empty section; the file must keep its bytes.
    Store("[Options]\nAutoSave=1\n");
    EXPECT_FALSE(WritePrivateProfileString("Options", "AutoSave", "1\n[Debug]\nLogStart=1", path));
    EXPECT_FALSE(WritePrivateProfileString("Options", "Auto\rSave", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("Opt]ions", "AutoSave", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("Options", "A=B", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("Options", " ", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("", "AutoSave", "1", path));
    EXPECT_EQ(Content(), "[Options]\nAutoSave=1\n");
}

TEST_F(IniFile, WriteIntoAFolderThatDoesNotExistFails)
{
    // The missing folder is not created, and the write answers false.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", dir.file("missing/panelconf.ini")));
}

// Entries written through one edit make the file that the same writes one by one make, in one
// replacement of the file; reads of the edit see its writes, the file sees them once saved.
TEST_F(IniFile, AnEditWritesItsEntriesAsSingleWritesWouldInOneWrite)
{
    // Both runs start from the same content, so their results can be compared byte for byte.
    const std::string before = "; settings\r\n[Window]\r\nMainTop=10\r\n\r\n[Options]\r\nnotclosed=12,34\r\n";
    Store(before);
    // The edit reads the file now; SetValue changes only its copy until Save.
    platform::TIniFileEdit edit(path);
    ASSERT_TRUE(edit.SetValue("OPTIONS", "NotClosed", "5,6"));
    ASSERT_TRUE(edit.SetValue("Window", "MainLeft", "-2"));
    ASSERT_TRUE(edit.SetValue("Debug", "LogStart", "0"));
    // MainTop keeps its place when set after MainLeft was added, so the section lists MainTop
    // first.
    ASSERT_TRUE(edit.SetValue("Window", "MainTop", "11"));
    // Reads through the edit see its unsaved values, names matched case-insensitively.
    EXPECT_EQ(edit.Value("Options", "notclosed"), "5,6");
    EXPECT_THAT(edit.SectionEntries("Window"), ElementsAre("MainTop=11", "MainLeft=-2"));
    EXPECT_EQ(Content(), before) << "written before the save";
    ASSERT_TRUE(edit.Save());
    const std::string together = Content();

    // The second run makes the same four writes one at a time on a fresh copy.
    Store(before);
    ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "NotClosed", "5,6", path));
    ASSERT_TRUE(WritePrivateProfileString("Window", "MainLeft", "-2", path));
    ASSERT_TRUE(WritePrivateProfileString("Debug", "LogStart", "0", path));
    ASSERT_TRUE(WritePrivateProfileString("Window", "MainTop", "11", path));
    EXPECT_EQ(together, Content());
}

// Another program that wrote the file between an edit's read and its save keeps its entries; the
// edit's own go on them.
TEST_F(IniFile, AnEditSavedAfterAnotherProgramsWriteKeepsTheOtherEntries)
{
    Store("[Options]\r\nNotClosed=1\r\n[Window]\r\nMainTop=10\r\n");
    platform::TIniFileEdit edit(path);
    // This change is held in the edit while the other writer changes the file below.
    ASSERT_TRUE(edit.SetValue("Window", "MainTop", "20"));
    // The other program: its own mark added to the list, a key of its own.
    ASSERT_TRUE(WritePrivateProfileString("Options", "NotClosed", "1,2", path));
    ASSERT_TRUE(WritePrivateProfileString("Window", "VerwTop", "5", path));
    // Save puts the edit's own changes on the file as it then stands, so NotClosed=1,2 and
    // VerwTop=5 stay.
    ASSERT_TRUE(edit.Save());
    EXPECT_EQ(Content(), "[Options]\r\nNotClosed=1,2\r\n[Window]\r\nMainTop=20\r\nVerwTop=5\r\n");
    EXPECT_EQ(edit.Value("Options", "NotClosed"), "1,2") << "the edit reads the file it saved";
    // Saved once, the edit writes on what it saved.
    ASSERT_TRUE(WritePrivateProfileString("Window", "VerwLeft", "7", path));
    // The second Save must again keep VerwLeft, written to the file after the first save.
    ASSERT_TRUE(edit.SetValue("Window", "MainTop", "30"));
    ASSERT_TRUE(edit.Save());
    EXPECT_EQ(Read("Window", "VerwLeft"), "7");
    EXPECT_EQ(Read("Window", "MainTop"), "30");
}

TEST_F(IniFile, AnEditRefusesWhatAWriteRefusesAndKeepsAnUnreadableFile)
{
    Store("[Options]\nAutoSave=1\n");
    {
        platform::TIniFileEdit edit(path);
        // Nothing refused here is queued, so Save below leaves the file as it was and still
        // answers true.
        EXPECT_FALSE(edit.SetValue("Options", "AutoSave", "1\n[Debug]\nLogStart=1"));
        EXPECT_FALSE(edit.SetValue("Options", "A=B", "1"));
        EXPECT_FALSE(edit.SetValue("", "AutoSave", "1"));
        EXPECT_TRUE(edit.Save());
    }
    EXPECT_EQ(Content(), "[Options]\nAutoSave=1\n");
    // A folder at the path is no file that could be read: nothing replaces it.
    platform::TIniFileEdit folder(dir.file(""));
    // SetValue fails because the path cannot be read as a file, and the folder is still there
    // afterwards.
    EXPECT_FALSE(folder.SetValue("Options", "AutoSave", "0"));
    EXPECT_TRUE(platform::IsFolder(dir.file("")));
}

} // namespace
