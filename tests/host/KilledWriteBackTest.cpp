// A write-back killed at any point of its I/O leaves every file as it was or as it was meant to
// be. A child process writes the data block into the project, the backup copy and an ini file,
// each from its old content A to its new content B; the test kills it at the n-th write, sync,
// truncate or rename it starts (tests/support/KillAtWrites.h), for n = 1, 2, ... until a run ends
// unkilled. After each kill the program's own readers must find A or B byte for byte. The kills
// are spread over Spread runs of the test (n = 1, 4, 7, ...; n = 2, 5, ...; ...), each of which
// checks that its kills met the points of the unkilled run's order.
#include "projectdb/DemoProject.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/MemoryStream.h"
#include "tests/host/HostFixture.h"
#include "tests/support/KillAtWrites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

#if defined(__x86_64__)

const std::string BlockA = "<BlobInfo>\r\nA\r\n</BlobInfo>\r\n" + std::string(3000, 'a');
const std::string BlockB = "<BlobInfo>\r\nB\r\n</BlobInfo>\r\n" + std::string(70000, 'b');
const std::string BackupA = "backup A\r\n";
const std::string BackupB = "backup B\r\n" + std::string(5000, 'B');
const std::string IniA = "[Debug]\r\nLogStart=0\r\nOther=kept\r\n";

// The write-backs of the program, as its own writers do them.
void WriteBack(const std::string& project, const std::string& backup, const std::string& ini)
{
    TEts2Cdi_Extended1 link(project);
    if (!link.BlobWrite(BlockB.data(), static_cast<std::int32_t>(BlockB.size()), WohnenDevice))
        ::_exit(3);
    platform::TMemoryStream(BackupB).SaveToFile(backup);
    if (!platform::WritePrivateProfileString("Debug", "LogStart", "1", ini))
        ::_exit(4);
}

std::string Read(const std::string& path)
{
    std::error_code error;
    return platform::ReadWholeFile(path, error).value_or("<unreadable>");
}

void ResetTo(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The number of runs of the test the kill points are spread over.
constexpr int Spread = 3;

class KilledWriteBack : public ::testing::TestWithParam<int> {};

TEST_P(KilledWriteBack, EveryKillLeavesTheOldOrTheNewContentAndASoundProject)
{
    const int first = 1 + GetParam();
    testsupport::TempDir dir;
    const std::string templatePath = dir.file("template.ets");
    host::TProjectDatabase::CreateFile(
        templatePath, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, dir.path().string() + "/"); });
    {
        host::TProjectDatabase db(templatePath);
        ASSERT_TRUE(host::WriteDeviceBlob(db.Sql(), WohnenDevice, BlockA));
    } // the last connection folds the WAL into the file
    const std::string projectA = platform::ReadWholeFile(templatePath);
    const std::string backup = dir.file("2.bus");
    const std::string ini = dir.file("panelconf.ini");
    ResetTo(ini, IniA);
    const std::string iniB = "[Debug]\r\nLogStart=1\r\nOther=kept\r\n";

    std::map<std::string, int> covered;
    std::map<int, std::string> killedAt;
    std::vector<const char*> unkilledPoints;
    int leftovers = 0;
    bool finished = false;
    for (int killAt = first; killAt < 500 && !finished; killAt += Spread) {
        SCOPED_TRACE("killed at point " + std::to_string(killAt));
        // A fresh project for each run; the backup copy and the ini file stay where they are, with
        // whatever temporary file the last kill left beside them.
        const std::string project = dir.file("run" + std::to_string(killAt) + ".ets");
        ResetTo(project, projectA);
        ResetTo(backup, BackupA);
        ResetTo(ini, IniA);

        const testsupport::TKilledRun run =
            testsupport::RunKilledAt(killAt, {}, [&] { WriteBack(project, backup, ini); });
        if (!run.Killed) {
            ASSERT_NE(testsupport::NoKillFilter, run.ExitCode) << "the child could not set its seccomp filter";
            ASSERT_EQ(0, run.ExitCode) << "the write-back failed";
            finished = true;
            unkilledPoints = run.Points;
        } else {
            ++covered[run.Point];
            killedAt[killAt] = run.Point;
            EXPECT_EQ(static_cast<std::size_t>(killAt), run.Points.size());
        }

        TEts2Cdi_Extended1 link(project);
        const char* data = nullptr;
        std::int32_t size = 0;
        ASSERT_TRUE(link.BlobRead(data, size, WohnenDevice));
        const std::string block(data, static_cast<std::size_t>(size));
        EXPECT_TRUE(block == BlockA || block == BlockB) << block.substr(0, 40);
        {
            host::TProjectDatabase db(project);
            host::TSqlStatement check(db.Sql(), "PRAGMA integrity_check");
            ASSERT_TRUE(check.Step());
            EXPECT_EQ("ok", check.Text(0));
        }
        const std::string backupNow = Read(backup);
        EXPECT_TRUE(backupNow == BackupA || backupNow == BackupB) << backupNow.substr(0, 20);
        const std::string iniNow = Read(ini);
        EXPECT_TRUE(iniNow == IniA || iniNow == iniB) << iniNow;
        EXPECT_EQ(iniNow == iniB ? "1" : "0", platform::GetPrivateProfileString("Debug", "LogStart", "", 8, ini));
        leftovers += fs::exists(platform::TemporaryFileOf(backup)) || fs::exists(platform::TemporaryFileOf(ini));

        if (finished) {
            EXPECT_EQ(BlockB, block);
            EXPECT_EQ(BackupB, backupNow);
            EXPECT_EQ(iniB, iniNow);
            // The last kills left temporary files; the finished writes took them over.
            EXPECT_FALSE(fs::exists(platform::TemporaryFileOf(backup)));
            EXPECT_FALSE(fs::exists(platform::TemporaryFileOf(ini)));
        }
    }
    EXPECT_TRUE(finished) << "the write-back never ended unkilled";
    EXPECT_GT(leftovers, 0) << "no kill left a temporary file behind";
    // The unkilled run started the same points in the same order, so the runs of the test together
    // killed at each of them: every one of this run's numbers up to its last point was killed.
    const int total = static_cast<int>(unkilledPoints.size());
    EXPECT_GE(total, Spread);
    for (int killAt = first; killAt <= total; killAt += Spread) {
        ASSERT_TRUE(killedAt.contains(killAt)) << "no kill at point " << killAt << " of " << total;
        EXPECT_EQ(unkilledPoints[static_cast<std::size_t>(killAt - 1)], killedAt[killAt]) << "point " << killAt;
    }
    for (const char* point : {"write", "fsync", "ftruncate", "rename"})
        EXPECT_TRUE(std::ranges::any_of(unkilledPoints, [&](const char* met) {
            return std::string_view(met) == point;
        })) << point;

    std::cout << "points covered:";
    int kills = 0;
    for (const auto& [point, count] : covered) {
        std::cout << " " << point << " " << count;
        kills += count;
    }
    std::cout << " (" << kills << " of the " << total << " points killed, then one run unkilled)\n";
}

INSTANTIATE_TEST_SUITE_P(Spread, KilledWriteBack, ::testing::Range(0, Spread));

#else

TEST(KilledWriteBack, EveryKillLeavesTheOldOrTheNewContentAndASoundProject)
{
    GTEST_SKIP() << "the kill points are read from x86-64 registers; this machine is another";
}

#endif

} // namespace
} // namespace hosttest
