/*
 * Checks what a TDM sets up when it is built with no owner: its option values and flags, the
 * global DM pointer and TDataModuleServices::Current, the paths it derives from PANELCONF_HOME,
 * the data folders it creates below that folder, the auto-save timer and its log entries, and the
 * version string. The fixture makes a temporary folder and points PANELCONF_HOME at it for each
 * test, so every TDM built inside a test reads and creates only there. Most tests build the module
 * and inspect its public fields. The timer tests set the options first and then call
 * StartTimerAutoSave, because the interval is taken at each start.
 */
#include "app/DataModule.h"
#include "settings/ProgramPath.h"
#include "settings/Version.h"
#include "platform/TraceLog.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using testing::MatchesRegex;

namespace {

// The folders the constructor is expected to create below Vantu. Help is not listed, and one test
// checks that it is not created.
const char* const SixFolders[] = {"AboutImage",     "PreviewImages", "CharacterSet",
                                  "DeviceLanguage", "CompilerFile",  "BlobFile"};

// Reads the /proc/self/exe link, so it works only where procfs exists. The running test binary's
// file name is what TDM joins to the program folder for LongExeName and IniFileName.
std::string ExeFileName()
{
    return fs::read_symlink("/proc/self/exe").filename().string();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line runs. A path that cannot be opened writes nothing and reports nothing.
    std::ofstream(path) << text;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataModuleTest : public testing::Test {
protected:
    std::string Home() const { return Dir.path().string() + "/"; }

    testsupport::TempDir Dir;
    // Declared after Dir, so the folder exists before PANELCONF_HOME is pointed at it. On teardown
    // the variable is restored before the folder goes.
    testsupport::ScopedVariable HomeSetting{"PANELCONF_HOME", Dir.path().string()};
};

TEST_F(DataModuleTest, OptionValuesAndFlagsHaveTheirCreationValues)
{
    TDM dm(nullptr);

    // The common and read-only grid colours share one value, and the title and cell colours share
    // another.
    EXPECT_EQ(dm.GridColorCommon, static_cast<TColor>(0x8000000F));
    EXPECT_EQ(dm.GridColorTitle, 0x00FFFFFF);
    EXPECT_EQ(dm.GridColorCell, 0x00FFFFFF);
    EXPECT_EQ(dm.GridColorCellReadOnly, static_cast<TColor>(0x8000000F));
    EXPECT_EQ(dm.GridLineWidth, 1);
    EXPECT_TRUE(dm.fGridAutoSize);
    EXPECT_EQ(dm.GridColDefWidth, 0);
    EXPECT_TRUE(dm.fTableAutoCellActivate);
    EXPECT_EQ(dm.TableAutoCellActivateRow, 0);
    // Until the main window has read the settings: auto-save off, 0 minutes, 2 version digits.
    EXPECT_FALSE(dm.fAutoSave);
    EXPECT_EQ(dm.AutoSaveMinutes, 0);
    EXPECT_EQ(dm.VersionDigits, 2);
    EXPECT_FALSE(dm.HighAccess());
    EXPECT_FALSE(dm.fEnableGlobalParameter);
    EXPECT_FALSE(dm.fShowGlobalParameterTag);
    EXPECT_FALSE(dm.fEnableRebuild);
    EXPECT_FALSE(dm.fSaveRecoDataInFile);
    EXPECT_FALSE(dm.fMenuRebuildDeviceImage);
    EXPECT_EQ(dm.LogPriority, 0);
    EXPECT_EQ(dm.LogMask, 0);
    EXPECT_FALSE(dm.fLogStart);
    EXPECT_FALSE(dm.fLogTime);
    EXPECT_EQ(dm.GrpAdrLevels, 3);

    EXPECT_FALSE(dm.fRs232Enabled);
    EXPECT_FALSE(dm.fRs232ContinueMode);
    EXPECT_TRUE(dm.fRs232AskForConnection);
    EXPECT_FALSE(dm.fRs232Sound);
    EXPECT_EQ(dm.Rs232ComPort, 0);
    EXPECT_EQ(dm.Rs232Baud, 19200u);
    EXPECT_EQ(dm.Rs232LineSetting, 3);
    EXPECT_EQ(dm.Rs232DownloadMode, 2);
    EXPECT_EQ(dm.Rs232Key, 123);

    EXPECT_EQ(dm.MainWindowHandle, platform::HWND{0});
    EXPECT_FALSE(dm.fDataModified);
    EXPECT_FALSE(dm.fLanguageChanged);
    EXPECT_EQ(dm.PreviewZOrder, -2);
    EXPECT_FALSE(dm.fBlobExtern);
    EXPECT_FALSE(dm.fSaveCompilerFile);

    EXPECT_EQ(dm.CharSetFileName, "");
    EXPECT_EQ(dm.DeviceTextFileName, "");
    EXPECT_EQ(dm.EtsIniFileName, "");
    EXPECT_EQ(dm.InfoExModules, "");

    // The auto-save timer is made disabled with ten minutes.
    EXPECT_EQ(dm.GetTimerAutoSave().Interval(), 600000);
    // Enabled and Running are separate: a timer can be enabled yet not counting, as the
    // zero-minute auto-save case shows.
    EXPECT_FALSE(dm.GetTimerAutoSave().Enabled());
    EXPECT_FALSE(dm.GetTimerAutoSave().Running());
}

TEST_F(DataModuleTest, DmAndTheDeviceModelsDataModuleAreThisWhileItLives)
{
    {
        TDM dm(nullptr);
        // While the module lives, both globals point at it. Once it is destroyed both are null
        // again, so later code sees null rather than a dangling pointer.
        EXPECT_EQ(DM, &dm);
        EXPECT_EQ(TDataModuleServices::Current(), &dm);
    }
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(TDataModuleServices::Current(), nullptr);
}

TEST_F(DataModuleTest, PathsLieBelowTheProgramFolder)
{
    const TDM dm(nullptr);
    const std::string home = Home();
    const std::string data = home + "Vantu/";

    EXPECT_EQ(dm.LongExeName, home + ExeFileName());
    std::string longExeName;
    dm.GetLongExeName(longExeName);
    EXPECT_EQ(longExeName, dm.LongExeName);
    EXPECT_EQ(dm.IniFileName, home + ExeFileName() + ".ini");
    EXPECT_EQ(dm.Rs232IniFileName, home + "serialsetup.ini");
    EXPECT_EQ(dm.Rs232DllFileName, home + "seriallink.dll");
    EXPECT_EQ(dm.HelpFileName, data + "Help/Vantu_Deu.hlp");
    EXPECT_EQ(dm.QuickHelpFileName, data + "Help/Vantu_Deu.rtf");
    EXPECT_EQ(dm.AboutImageDir, data + "AboutImage/");
    EXPECT_EQ(dm.PreviewImagesDir, data + "PreviewImages/");
    EXPECT_EQ(dm.CharacterSetDir, data + "CharacterSet/");
    EXPECT_EQ(dm.DeviceLanguageDir, data + "DeviceLanguage/");
    EXPECT_EQ(dm.CompilerFileDir, data + "CompilerFile/");
    EXPECT_EQ(dm.BlobFileDir, data + "BlobFile/");
}

// How PANELCONF_HOME is written must not change the paths; a dot in a folder name is no
// extension of the program file.
class ProgramFolderSpellingTest : public testing::TestWithParam<const char*> {};

TEST_P(ProgramFolderSpellingTest, GivesOneSlashAndTheSettingsFileBesideTheProgram)
{
    testsupport::TempDir dir;
    const fs::path folder = dir.path() / "my.home";
    fs::create_directory(folder);
    // For example, with "/." the variable reads ".../my.home/.", and LongExeName must still be
    // ".../my.home/" plus the executable's name.
    const testsupport::ScopedVariable home("PANELCONF_HOME", folder.string() + GetParam());

    const TDM dm(nullptr);

    EXPECT_EQ(dm.LongExeName, folder.string() + "/" + ExeFileName());
    EXPECT_EQ(dm.IniFileName, folder.string() + "/" + ExeFileName() + ".ini");
    EXPECT_EQ(dm.BlobFileDir, folder.string() + "/Vantu/BlobFile/");
}

INSTANTIATE_TEST_SUITE_P(Spellings, ProgramFolderSpellingTest, testing::Values("", "/", "/.", "//"));

TEST(ProgramModulePathTest, IsTheExecutableWithoutProgramHome)
{
    // With the variable unset, the path is that of the running executable itself.
    const testsupport::ScopedVariable home("PANELCONF_HOME", std::nullopt);
    EXPECT_EQ(ProgramModulePath(), fs::read_symlink("/proc/self/exe").string());
}

TEST_F(DataModuleTest, MakesTheSixDataFoldersButNotTheHelpFolder)
{
    const TDM dm(nullptr);

    for (const char* folder : SixFolders)
        EXPECT_TRUE(fs::is_directory(Dir.path() / "Vantu" / folder)) << folder;
    EXPECT_FALSE(fs::exists(Dir.path() / "Vantu" / "Help"));
}

TEST_F(DataModuleTest, LeavesAnExistingDataFolderAsItIs)
{
    // A folder that is already there with a file in it must be neither emptied nor recreated.
    fs::create_directories(Dir.path() / "Vantu" / "BlobFile");
    WriteFile(Dir.path() / "Vantu" / "BlobFile" / "Vantu7.blob", "kept");

    const TDM dm(nullptr);

    EXPECT_EQ(ReadFile(Dir.path() / "Vantu" / "BlobFile" / "Vantu7.blob"), "kept");
    for (const char* folder : SixFolders)
        EXPECT_TRUE(fs::is_directory(Dir.path() / "Vantu" / folder)) << folder;
}

TEST_F(DataModuleTest, AFolderThatCannotBeMadeIsLeftMissingAndTheOthersAreMade)
{
    fs::create_directories(Dir.path() / "Vantu");
    // A regular file with the folder's name blocks that one directory. The path is still set, and
    // the five other folders are still made.
    WriteFile(Dir.path() / "Vantu" / "CharacterSet", "a file in the way");

    const TDM dm(nullptr);

    EXPECT_EQ(dm.CharacterSetDir, Home() + "Vantu/CharacterSet/");
    EXPECT_TRUE(fs::is_regular_file(Dir.path() / "Vantu" / "CharacterSet"));
    for (const char* folder : {"AboutImage", "PreviewImages", "DeviceLanguage", "CompilerFile", "BlobFile"})
        EXPECT_TRUE(fs::is_directory(Dir.path() / "Vantu" / folder)) << folder;
}

TEST_F(DataModuleTest, ADataFolderThatCannotBeMadeStopsNothing)
{
    // A file named Vantu blocks all six folders. Construction must still finish, set every path
    // and register DM.
    WriteFile(Dir.path() / "Vantu", "a file in the way");

    const TDM dm(nullptr);

    EXPECT_EQ(dm.BlobFileDir, Home() + "Vantu/BlobFile/");
    EXPECT_TRUE(fs::is_regular_file(Dir.path() / "Vantu"));
    EXPECT_EQ(DM, &dm);
}

// One row of the timer table: the options set before the start, the argument given to
// StartTimerAutoSave, and the interval in milliseconds, enabled state and running state expected
// after it.
struct AutoSaveCase {
    const char* name;
    bool autoSave;
    std::int32_t minutes;
    bool start;
    std::int32_t interval;
    bool enabled;
    bool running;
    // Zero leaves the minutes in charge. A positive count replaces them (2 gives 2000 ms), and a
    // negative one is ignored (-2 with 1 minute gives 60000).
    std::int32_t seconds = 0; // [Debug] AutoSaveSekunden
};

void PrintTo(const AutoSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

// Derived from DataModuleTest so that each row gets its own temporary PANELCONF_HOME.
class AutoSaveTimerTest : public DataModuleTest, public testing::WithParamInterface<AutoSaveCase> {};

TEST_P(AutoSaveTimerTest, IntervalAndStateFollowTheOptions)
{
    const AutoSaveCase& c = GetParam();
    TDM dm(nullptr);
    dm.fAutoSave = c.autoSave;
    dm.AutoSaveMinutes = c.minutes;
    dm.AutoSaveSeconds = c.seconds;

    dm.StartTimerAutoSave(c.start);

    EXPECT_EQ(dm.GetTimerAutoSave().Interval(), c.interval);
    EXPECT_EQ(dm.GetTimerAutoSave().Enabled(), c.enabled);
    EXPECT_EQ(dm.GetTimerAutoSave().Running(), c.running);
}

// 40000 minutes are 2,400,000,000 ms, more than the 2,147,483,647 an int32 holds, so the interval
// is capped at this value.
constexpr std::int32_t Longest = std::numeric_limits<std::int32_t>::max();

// For example, 10 minutes give 10 × 60000 = 600000 ms. 0 or -5 minutes give 0 and a timer that is
// enabled but never runs. Auto-save off still computes the interval but leaves the timer disabled,
// and a false start stops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSaveTimerTest,
    testing::Values(AutoSaveCase{"TenMinutes", true, 10, true, 600000, true, true},
                    AutoSaveCase{"OneMinute", true, 1, true, 60000, true, true},
                    AutoSaveCase{"ZeroMinutesNeverFires", true, 0, true, 0, true, false},
                    AutoSaveCase{"AutoSaveOff", false, 10, true, 600000, false, false},
                    AutoSaveCase{"Stopped", true, 10, false, 600000, false, false},
                    AutoSaveCase{"NegativeMinutesNeverFire", true, -5, true, 0, true, false},
                    AutoSaveCase{"TooManyMinutesAreCut", true, 40000, true, Longest, true, true},
                    AutoSaveCase{"SecondsInPlaceOfMinutes", true, 10, true, 2000, true, true, 2},
                    AutoSaveCase{"NegativeSecondsKeepTheMinutes", true, 1, true, 60000, true, true, -2},
                    AutoSaveCase{"SecondsWithAutoSaveOff", false, 10, true, 3000, false, false, 3}),
    [](const testing::TestParamInfo<AutoSaveCase>& info) { return std::string(info.param.name); });

TEST_F(DataModuleTest, AutoSaveTimerTakesTheOptionsAnewOnEveryStartAndStopsOnFalse)
{
    TDM dm(nullptr);
    dm.fAutoSave = true;
    dm.AutoSaveMinutes = 10;
    dm.StartTimerAutoSave(true);

    // The second start must read the new minutes: 2 × 60000 = 120000.
    dm.AutoSaveMinutes = 2;
    dm.StartTimerAutoSave(true);
    EXPECT_EQ(dm.GetTimerAutoSave().Interval(), 120000);
    EXPECT_TRUE(dm.GetTimerAutoSave().Running());

    dm.StartTimerAutoSave(false);
    EXPECT_FALSE(dm.GetTimerAutoSave().Running());
}

TEST_F(DataModuleTest, AutoSaveTickAsksForTheSaveAndKeepsTheTimerRunning)
{
    TDM dm(nullptr);
    dm.fAutoSave = true;
    dm.AutoSaveMinutes = 10;
    dm.StartTimerAutoSave(true);
    int saves = 0;
    // The lambda counts each emission of AutoSaveDue. Connected within the same thread, it runs
    // during the call that emits.
    QObject::connect(&dm, &TDM::AutoSaveDue, [&saves] { ++saves; });

    // The tick handler is called directly, so the test need not wait ten minutes. Each call must
    // emit once and leave the timer running.
    dm.TimerAutoSaveTimer();
    dm.TimerAutoSaveTimer();

    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(dm.GetTimerAutoSave().Running());
}

// Closes the trace log however the test ends.
struct ScopedTraceLog {
    explicit ScopedTraceLog(const std::string& file) { platform::InitLogFkt(nullptr, 0, -1, false, file); }
    ~ScopedTraceLog() { platform::CloseLogFkt(); }
    ScopedTraceLog(const ScopedTraceLog&) = delete;
    ScopedTraceLog& operator=(const ScopedTraceLog&) = delete;
};

// Keeps the lines of one function's entries, recognised by the name followed by a space and an
// opening bracket. For "TDM::TimerAutoSaveTimer", a line must contain " TDM::TimerAutoSaveTimer
// [".
std::vector<std::string> LogLinesOf(const std::string& text, const std::string& name)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(" " + name + " [") != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST_F(DataModuleTest, TimerOperationsLogTheirStartAndTheirEnd)
{
    TDM dm(nullptr);
    const std::string logFile = Dir.file("trace.log");
    {
        const ScopedTraceLog log(logFile);
        dm.StartTimerAutoSave(true);
        dm.TimerAutoSaveTimer();
    }

    const std::string log = ReadFile(logFile);
    for (const char* name : {"TDM::StartTimerAutoSave", "TDM::TimerAutoSaveTimer"}) {
        const auto lines = LogLinesOf(log, name);
        // Each operation must log exactly one entry as it begins and one, marked !!Ende!!, as it
        // ends. The whole log is printed when the count differs.
        ASSERT_EQ(lines.size(), 2u) << log;
        EXPECT_THAT(lines[0], MatchesRegex("1024 .*\\]"));
        EXPECT_THAT(lines[1], MatchesRegex("1024 .*\\] !!Ende!!"));
    }
}

TEST_F(DataModuleTest, SwVersionIsTheBuildsFileVersion)
{
    const TDM dm(nullptr);
    // Preset so the test shows that the call replaces the string rather than leaving or extending
    // it.
    std::string version = "old";

    dm.GetSwVersion(version);

    EXPECT_EQ(version, PROGRAM_FILE_VERSION);
    EXPECT_THAT(version, MatchesRegex("[0-9]+(\\.[0-9]+){1,3}"));
}

} // namespace
