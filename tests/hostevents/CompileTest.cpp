/*
 * Tests the main window's Compiler step against a spy image compiler. The tests check which
 * character-set bytes and record count reach the spy, how a missing device, an unconvertible
 * character set, a false answer or a thrown exception become a false result with or without a
 * message box, and that the debug switch writes no file for the spy. The Compile fixture puts the
 * spy into Imagebuild before Start. CompileImage keeps the library's own compiler and checks the
 * image text it leaves in the target and in the debug file.
 */
#include "settings/SettingKeys.h"
#include "outside/devicelink/TalvoZielsystem.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "tests/hostevents/DownloadDoubles.h"
#include "tests/hostevents/HostEventFixture.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace hosttest {
namespace {

// The demo device's character set: its version line and one character, 'A' (address 0x208).
const std::string VersionLine = "SX Version: 1. 0 Typ:SORV/CharSet Device:Vantu CPID: 1252 CBU:0";
// The explicit length of 12 is needed because the data starts with NUL bytes, where the
// char-pointer constructor alone would stop.
const std::string CharacterA = std::string("\x00\x00\x02\x08\x0E\x11\x11\x11\x1F\x11\x11\x00", 12);

// Copies the device's structure data into a fresh record table and counts its rows, giving the
// record count the compiler is expected to report.
std::size_t RecordCount(TDeviceInstanzTalvo& device)
{
    TDeviceInstanz::TRecordTable table("", 0);
    device.CopyStrukturDatenToDB(&table, nullptr);
    return table.Count();
}

class Compile : public HostEventFixture {
protected:
    Compile()
    {
        // The spy is set before Start, so it is in place for every Compiler call the test makes.
        Imagebuild = &Spy;
        Start();
    }
    // Target has neither a link nor parameters; the tests on this fixture look only at what the
    // spy received.
    bool Run() { return Main->Compiler(&Target); }
    // Turns on the debug switch and names the output file, both in the debug section of the
    // program's ini file.
    void Debug(const std::string& file) const
    {
        platform::WritePrivateProfileString(SECTION_DEBUG, std::string(KEY_WRITENEWCOMPDATA), "1", Dm->IniFileName);
        platform::WritePrivateProfileString(SECTION_DEBUG, std::string(KEY_NEWCOMPDATA), file, Dm->IniFileName);
    }

    SpyCompiler Spy;
    TTalvoZielsystem Target{nullptr, nullptr};
};

TEST_F(Compile, WithoutADeviceIsFalseAndCallsNothing)
{
    // Without SetDevice there is no current device, so Compiler gives up before the spy and shows
    // no box.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Spy.Calls, 0);
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(Compile, PutsTheVersionLineAndANulInFrontOfTheCharacterBytes)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Spy.Calls, 1);
    // The first line of the character-set stream becomes the version text, followed by one NUL
    // byte and then the 12 converted bytes.
    EXPECT_EQ(Spy.CharacterData, VersionLine + std::string(1, '\0') + CharacterA);
    EXPECT_EQ(Spy.Records, RecordCount(*Main->AktDevInst));
}

TEST_F(Compile, AnEmptyFirstLineGivesTheBytesAloneAndStillCompiles)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    // The stream begins with an empty line, so neither version text nor the NUL separator comes
    // before the bytes.
    Main->AktDevInst->CharSetStream.Clear();
    Main->AktDevInst->CharSetStream.Write("\r\nS10B02080E1111111F11110068\r\nS9030000FC\r\n");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Spy.Calls, 1);
    EXPECT_EQ(Spy.CharacterData, CharacterA);
}

TEST_F(Compile, ACharacterSetThatCannotBeConvertedIsFalseWithoutABox)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    Main->AktDevInst->CharSetStream.Clear();
    // This record differs from the good one only in its last character; the conversion refuses it,
    // so the spy is never called and no box appears.
    Main->AktDevInst->CharSetStream.Write(VersionLine + "\r\nS10B02080E1111111F11110069\r\n");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Spy.Calls, 0);
    EXPECT_TRUE(Ui.boxes().empty());
}

TEST_F(Compile, TheAnswerOfTheImageCompilerIsTheResult)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    // The spy's answer is passed on unchanged, even though the compile itself ran once.
    Spy.Answer = false;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Spy.Calls, 1);
}

TEST_F(Compile, TheDebugSwitchWritesNoFileThatIsNotThere)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    const std::string file = Folder + "NewCompData.txt";
    Debug(file);
    EXPECT_TRUE(Run());
    // With the switch on and the spy compiling, nothing is written at the named path.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// One thrown kind: its name for the test name, the action the spy runs instead of compiling, and
// the box text expected.
struct ThrowCase {
    const char* Name;
    std::function<void()> Fail;
    std::string Text;
};

// Prints only the name, because gtest cannot print the std::function member.
void PrintTo(const ThrowCase& kind, std::ostream* out)
{
    *out << kind.Name;
}

class CompileThrows : public Compile, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(CompileThrows, ShowsTheBoxAndIsFalse)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    Spy.Fail = GetParam().Fail;
    EXPECT_FALSE(Run());
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, GetParam().Text);
    // Both kinds share the caption "Compiler" and style 0; only the text differs.
    EXPECT_EQ(Ui.boxes()[0].caption, "Compiler");
    EXPECT_EQ(Ui.boxes()[0].style, 0u);
}

// A std::runtime_error shows a fixed prefix, CR LF and its what() text, while any other thrown
// type, such as the int here, shows a fixed text with no detail.
INSTANTIATE_TEST_SUITE_P(Kinds, CompileThrows,
                         ::testing::Values(ThrowCase{"Platform", [] { throw std::runtime_error("bus gone"); },
                                                     "Exception from Server:\r\nbus gone"},
                                           ThrowCase{"Other", [] { throw 7; }, "Unknown Exception from Server"}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.Name); });

// The library's own compiler on the demo device.
class CompileImage : public HostEventFixture {
protected:
    CompileImage() { Start(); }
};

TEST_F(CompileImage, TheImageNamesItsInputsAndGoesToTargetAndDebugFile)
{
    ASSERT_TRUE(Main->SetDevice(1, false));
    const std::string file = Folder + "debug.txt";
    // The file is given old content first, so the final comparison shows it was overwritten and
    // not left in place.
    platform::WriteFileAtomically(file, "old");
    platform::WritePrivateProfileString(SECTION_DEBUG, std::string(KEY_WRITENEWCOMPDATA), "1", Dm->IniFileName);
    platform::WritePrivateProfileString(SECTION_DEBUG, std::string(KEY_NEWCOMPDATA), file, Dm->IniFileName);
    TTalvoZielsystem target(Link, Main->AktDevInst->GetEtsDeviceParam());
    ASSERT_TRUE(Main->Compiler(&target));
    // The head runs from the fixed image marker through the record count, which comes from the
    // same table copy, zero associations and the version line, and stops just inside the records
    // header.
    const std::string head =
        "TALVO-IMAGE\r\nDeviceId=1\r\nType=18\r\nRecords=" + std::to_string(RecordCount(*Main->AktDevInst))
        + "\r\nAssociations=0\r\nCharSet=" + VersionLine + "\r\n[Records ";
    EXPECT_EQ(target.GetImage().substr(0, head.size()), head);
    // The character data section gives its byte count, then the raw bytes, then the next section
    // starts.
    EXPECT_NE(target.GetImage().find("[CharacterData 12]\r\n" + CharacterA + "\r\n[DeviceText "), std::string::npos);
    // The debug file holds exactly the image sent to the target, with the old content gone.
    EXPECT_EQ(platform::ReadWholeFile(file), target.GetImage());
}

} // namespace
} // namespace hosttest
