// What an edit costs the disk: the settings file read once by an open and once by an end, before
// the host hears the end's return only the syncs that make the block and the backup last, and the
// end's settings written whole and synced before their rename once it has answered.
#include "tests/tour/Tour.h"

#include "app/DataModule.h"
#include "app/FormMain.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "settings/SettingKeys.h"
#include "tests/support/FileCalls.h"
#include "tests/support/TempDir.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Device = 1;

// Pumps the program's events until the condition holds; false after a minute.
bool PumpUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        tour::TTour::Pump();
        QThread::msleep(5);
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Listed(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += "\n  " + path;
    return text;
}

class EditFileCalls : public ::testing::Test {
protected:
    EditFileCalls()
    {
        tour::TTourStart start;
        start.Device = 0;
        start.OnReturnToEts = [this] {
            if (calls_)
                AtReturn = calls_->Syncs();
        };
        Tour.emplace(start, std::string());
    }

    // The host's edit event, until the open stands with its windows and preview.
    void Open()
    {
        Tour->Raise("EditParameters", {Device});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tour->Main())) << "the main window is not shown";
        ASSERT_TRUE(PumpUntil([this] { return Tour->Main().PreviewManager != nullptr; }))
            << "waited a minute for the preview the open shows";
        tour::TTour::Pump();
    }
    // The person's end of the edit, until the program is idle again.
    void End()
    {
        AtReturn.reset();
        ASSERT_TRUE(Tour->Trigger("ABeenden"));
        ASSERT_TRUE(PumpUntil([this] { return !Tour->Main().isVisible(); }))
            << "waited a minute for the main window to hide";
        // The fold of the project's log runs on a thread of its own once the editor is idle: the
        // next step meets the log folded back, not a fold that still runs beside it.
        ASSERT_TRUE(PumpUntil([this] { return !Tour->Main().GetEts2Cdi()->LogHoldsWrites(); }))
            << "waited a minute for the fold of the project's log after the end";
    }
    void Watch() { calls_.emplace(Tour->Dm().IniFileName); }

    std::optional<tour::TTour> Tour;
    std::optional<testsupport::TFileCalls> calls_;
    // The syncs made before the return, as the host link was asked to return.
    std::optional<std::vector<std::string>> AtReturn;
};

TEST_F(EditFileCalls, AnOpenAndAnEndReadTheSettingsFileOnceEach)
{
    // The first open of the program and a later one.
    for (int edit = 1; edit <= 2; ++edit) {
        Watch();
        Open();
        EXPECT_LE(calls_->Opens(), 1) << "the settings file was read " << calls_->Opens() << " times by open " << edit;
        calls_->Clear();
        End();
        EXPECT_LE(calls_->Opens(), 1) << "the settings file was read " << calls_->Opens() << " times by end " << edit;
        calls_.reset();
    }
}

// The program's first end (its link's first commit) and a later one.
class EditFileCallsAtEnd : public EditFileCalls, public ::testing::WithParamInterface<int> {};

TEST_P(EditFileCallsAtEnd, BeforeTheReturnOnlyTheBlockAndTheBackupAreSynced)
{
    for (int edit = 0; edit < GetParam(); ++edit) {
        Open();
        End();
    }
    Open();
    const std::string backup = Tour->Main().AktDevInst->AutoSaveFile;
    const std::string project = Tour->Project();
    Watch();
    End();
    ASSERT_TRUE(AtReturn.has_value()) << "the end did not return to the host";
    const std::vector<std::string> before = *AtReturn;
    const auto inProject = [&](const std::vector<std::string>& syncs) {
        return std::count_if(syncs.begin(), syncs.end(),
                             [&](const std::string& path) { return path.rfind(project, 0) == 0; });
    };
    // The floor: one commit of the block into the project in the state the end found it in (its
    // log folded back after the edit before, if any), and the backup's one sync, no folder (the
    // first commit of a link syncs the log's folder unless the link did that before).
    calls_->Clear();
    {
        host::TProjectDatabase database(project);
        const std::string block = host::ReadDeviceBlob(database.Sql(), Device).value_or("");
        ASSERT_FALSE(block.empty());
        calls_->Clear();
        ASSERT_TRUE(host::WriteDeviceBlob(database.Sql(), Device, block + " "));
    }
    const auto commit = inProject(calls_->Syncs());
    const auto projects = inProject(before);
    const auto backups = std::count_if(before.begin(), before.end(), [&](const std::string& path) {
        return path == backup || path == platform::TemporaryFileOf(backup);
    });
    EXPECT_EQ(backups, 1) << "synced before the return:" << Listed(before);
    EXPECT_EQ(static_cast<std::size_t>(projects + backups), before.size())
        << "more than the block and the backup synced before the return:" << Listed(before);
    EXPECT_GE(projects, 1) << "the block's commit was not synced before the return:" << Listed(before);
    EXPECT_LE(projects, commit) << "more than one commit's syncs before the return:" << Listed(before);
    EXPECT_FALSE(
        std::any_of(before.begin(), before.end(), [&](const std::string& path) { return EndsWith(path, ".ini"); }))
        << "the settings file synced before the return:" << Listed(before);
}

INSTANTIATE_TEST_SUITE_P(Ends, EditFileCallsAtEnd, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "First" : "Later"; });

TEST_F(EditFileCalls, TheEndSyncsTheSettingsFileBeforeItsRenameOnceItHasAnswered)
{
    Open();
    End();
    Open();
    const std::string settings = Tour->Dm().IniFileName;
    const auto marks = [&settings] {
        return platform::TIniFileEdit(settings).Value(SECTION_OPTIONS, KEY_NOTCLOSED).value_or("");
    };
    ASSERT_FALSE(marks().empty()) << "the open set no recovery mark";
    Watch();
    AtReturn.reset();
    // The command's answer goes out once it returns; the settings follow once the editor is idle.
    Tour->Dm().ABeenden->trigger();
    EXPECT_FALSE(marks().empty()) << "the end's answer waited for the settings file";
    ASSERT_TRUE(PumpUntil([this] { return !Tour->Main().isVisible(); }))
        << "waited a minute for the main window to hide";
    tour::TTour::Pump();
    EXPECT_TRUE(marks().empty()) << "the end did not take its recovery mark back: " << marks();
    EXPECT_FALSE(std::filesystem::exists(platform::TemporaryFileOf(settings)))
        << "the settings file's write was left unfinished";
    ASSERT_TRUE(AtReturn.has_value()) << "the end did not return to the host";
    const auto settingsFile = [&settings](const std::string& path) {
        return path == settings || path == platform::TemporaryFileOf(settings);
    };
    EXPECT_FALSE(std::any_of(AtReturn->begin(), AtReturn->end(), settingsFile))
        << "the settings file synced before the return:" << Listed(*AtReturn);
    // Synced under its temporary name: before the rename put it in place.
    const std::vector<std::string> syncs = calls_->Syncs();
    EXPECT_EQ(std::count(syncs.begin(), syncs.end(), platform::TemporaryFileOf(settings)), 1)
        << "the settings file was not synced once before its rename:" << Listed(syncs);
    EXPECT_EQ(std::count(syncs.begin(), syncs.end(), settings), 0)
        << "the settings file was synced after its rename:" << Listed(syncs);
}

// The first commit of a connection syncs the log's folder as well, unless the connection did
// that before (as the editor's host link does when it is made).
TEST(ProjectLogFolder, IsSyncedByTheFirstCommitOnlyWhenNotBefore)
{
    const testsupport::TempDir dir;
    const std::string project = dir.path().string() + "/log.ets";
    host::TProjectDatabase::CreateFile(project, [](host::TSqlDatabase&) {});
    const std::string folder = dir.path().string();
    int table = 0;
    for (const bool before : {false, true}) {
        host::TProjectDatabase database(project);
        if (before) {
            ASSERT_TRUE(database.SyncLogFolder()) << "the connection has no log open";
        }
        const testsupport::TFileCalls calls(project);
        database.Sql().Execute("CREATE TABLE written" + std::to_string(++table) + " (x)");
        const std::vector<std::string> syncs = calls.Syncs();
        const bool folderSynced = std::any_of(syncs.begin(), syncs.end(), [&folder](const std::string& path) {
            return path == folder || path == folder + "/";
        });
        EXPECT_EQ(folderSynced, !before) << (before ? "synced before: " : "not synced before: ") << Listed(syncs);
    }
}

} // namespace
