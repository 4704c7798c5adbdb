/*
 * Exercises the process-wide trace log. InitLogFkt opens a file with a level threshold, a bit mask
 * and an optional time stamp. The LOG_FKT_START macros and LogFktStart each append one line per
 * entry, and CloseLogFkt ends the log. The fixture gives each test its own file in a temporary
 * folder and closes the log on teardown, so no test inherits an open log from another.
 */
#include "platform/TraceLog.h"

#include "platform/FileIo.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class TraceLog : public ::testing::Test {
protected:
    ~TraceLog() override { platform::CloseLogFkt(); }
    std::string Log() const { return platform::ReadWholeFile(file); }

    testsupport::TempDir dir;
    // Declared after dir because its initializer asks dir for the path, and members are built in
    // declaration order.
    std::string file = dir.file("trace.log");
};

TEST_F(TraceLog, ClosedLogWritesNothing)
{
    EXPECT_FALSE(platform::TTraceLog::IsOn());
    LOG_FKT_START("TDM::DataModuleCreate");
    platform::InitLogFkt(nullptr, 1024, -1, false, file);
    platform::CloseLogFkt();
    LOG_FKT_START("TDM::DataModuleDestroy");
    EXPECT_EQ(Log(), "");
}

TEST_F(TraceLog, EntryCarriesNameLevelFileAndLineOfTheCallSite)
{
    platform::InitLogFkt(nullptr, 1024, -1, false, file);
    ASSERT_TRUE(platform::TTraceLog::IsOn());
    // The macro on the next line records its own line, so the expected line is taken one ahead;
    // the second macro then sits at line + 1.
    const int line = __LINE__ + 1;
    LOG_FKT_START("TDM::DataModuleCreate");
    LOG_FKT_START_TEXT("TFormMain::SaveToFile", 1536, "!!Ende!!");

    const std::string log = Log();
    // An entry is the level, the name and [file:line]; text given to LOG_FKT_START_TEXT follows
    // after one more space.
    EXPECT_THAT(log, HasSubstr("1024 TDM::DataModuleCreate [" __FILE__ ":" + std::to_string(line) + "]\n"));
    EXPECT_THAT(log,
                HasSubstr("1536 TFormMain::SaveToFile [" __FILE__ ":" + std::to_string(line + 1) + "] !!Ende!!\n"));
}

TEST_F(TraceLog, PriorityAndMaskChooseTheEntries)
{
    // Threshold 1024 and mask 0x0F: level 256 falls below and is dropped, 0x10 & 0x0F is 0 so
    // Masked is dropped, and 0x01 & 0x0F is 1 so Matched is written; the -1 used elsewhere has
    // every bit set and lets any mask through.
    platform::InitLogFkt(nullptr, 1024, 0x0F, false, file);
    LOG_FKT_START_LEVEL("TFormMain::WndProc", 256);
    LOG_FKT_START_LEVEL("TDM::StartTimerAutoSave", 1024);
    platform::LogFktStart("Masked", 1024, 0x10, "f.cpp", "1", "");
    platform::LogFktStart("Matched", 1024, 0x01, "f.cpp", "2", "");

    const std::string log = Log();
    EXPECT_THAT(log, Not(HasSubstr("WndProc")));
    EXPECT_THAT(log, HasSubstr("TDM::StartTimerAutoSave"));
    EXPECT_THAT(log, Not(HasSubstr("Masked")));
    EXPECT_THAT(log, HasSubstr("Matched"));
}

TEST_F(TraceLog, TimeStampsWhenAskedAndAppendsAcrossOpenings)
{
    platform::InitLogFkt(nullptr, 1024, -1, true, file);
    LOG_FKT_START("First");
    // Opening the same file again without time stamps appends to it: the regex needs the stamped
    // First line followed by an unstamped Second line.
    platform::InitLogFkt(nullptr, 1024, -1, false, file);
    LOG_FKT_START("Second");

    const std::string log = Log();
    EXPECT_THAT(log,
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]{3} 1024 First .*\n"
                                        "1024 Second .*\n"));
}

TEST_F(TraceLog, WithoutAFileNameTheLogGoesToTheProgramFolder)
{
    ::setenv("PANELCONF_HOME", dir.path().c_str(), 1);
    platform::InitLogFkt(nullptr, 1024, -1, false, "");
    LOG_FKT_START("TDM::DataModuleCreate");
    platform::CloseLogFkt();
    ::unsetenv("PANELCONF_HOME");
    EXPECT_THAT(platform::ReadWholeFile(dir.file("panelconf.log")), HasSubstr("TDM::DataModuleCreate"));
}

TEST_F(TraceLog, LogThatCannotBeOpenedStaysOff)
{
    platform::InitLogFkt(nullptr, 1024, -1, false, dir.file("missing/trace.log"));
    EXPECT_FALSE(platform::TTraceLog::IsOn());
}

} // namespace
