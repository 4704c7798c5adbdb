// An edit whose data could not be stored is never reported to the host as kept, and what the user
// did is still in the backup copy for the next opening.
#include "tests/app/EditedDeviceFixture.h"

#include "texts/Spredit.h"
#include "device/BackupFolderName.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "platform/FileIo.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/KillAtWrites.h"
#include "tests/support/SmallDisk.h"

#include <QAction>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using frametest::EditedId;
using frametest::EditedName;

class EditDurabilityFixture : public frametest::EditedDeviceFixture {
protected:
    // The editor ends without a word: nothing more is stored, the list stays as it is.
    void Crash()
    {
        Main.reset();
        Link = nullptr;
    }
};

// The ways a write of the block into the project fails; each arms itself and gives back what
// must live until the edit has ended.
struct FailedStore {
    const char* name;
    std::function<std::shared_ptr<void>(EditDurabilityFixture&, TEts2CdiFaults&, const std::string& project)> arm;
};

class FailedStoreTest : public EditDurabilityFixture, public ::testing::WithParamInterface<FailedStore> {};

TEST_P(FailedStoreTest, IsReturnedAsNotKeptAndTheBackupHoldsTheEdit)
{
    Open();
    const std::string before = StoredBlock();
    Change();
    std::shared_ptr<void> held = GetParam().arm(*this, *Link, ProjectPath);
    Dm->ABeenden->trigger();

    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{0});
    // The window goes once the end has answered.
    Pump();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_NE(BackupBytes().find("DeviceName=" + EditedName), std::string::npos);
    EXPECT_EQ(StoredBlock(), before);

    // The next edit of the device offers what the user did.
    held.reset();
    Link->Heal();
    EXPECT_FALSE(Offered());
    Ui.Answer({platform::IDNO});
    Open();
    EXPECT_TRUE(Offered());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedStoreTest,
    ::testing::Values(FailedStore{"WriteFailed",
                                  [](EditDurabilityFixture&, TEts2CdiFaults& link, const std::string&) {
                                      link.FailBlobWrite();
                                      return std::shared_ptr<void>();
                                  }},
                      // Another process holds the project's write lock for longer than the link waits.
                      FailedStore{"ProjectLocked",
                                  [](EditDurabilityFixture&, TEts2CdiFaults&, const std::string& project) {
                                      auto other = std::make_shared<host::TProjectDatabase>(project);
                                      other->Sql().Execute("BEGIN IMMEDIATE");
                                      other->Sql().Execute("UPDATE project SET name = name");
                                      return std::shared_ptr<void>(other, other.get());
                                  }}),
    [](const ::testing::TestParamInfo<FailedStore>& info) { return std::string(info.param.name); });

using testsupport::SmallDisk;

using FullDiskTest = EditDurabilityFixture;

// The project lies on a disk that is full by the end of the edit; the program's own folder does not.
TEST_F(FullDiskTest, IsReturnedAsNotKeptAndTheBackupHoldsTheEdit)
{
    const SmallDisk disk(Folder + "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of its own can be mounted here (needs root); the injected write "
                        "failure of FailedStoreTest takes the same road";
    const std::string project = Folder + "disk/demo.ets";
    std::filesystem::copy_file(ProjectPath, project);
    ProjectPath = project;
    Open();
    const std::string before = StoredBlock();
    Change();
    disk.Fill();
    Dm->ABeenden->trigger();

    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{0});
    EXPECT_NE(BackupBytes().find("DeviceName=" + EditedName), std::string::npos);
    Main.reset();
    EXPECT_EQ(StoredBlock(), before);
}

using StoredEditTest = EditDurabilityFixture;
using RestoreOfferTest = EditDurabilityFixture;

// Cut off after the block was stored and before the backup was: the backup holds less.
TEST_F(RestoreOfferTest, ABackupOlderThanTheStoredBlockIsNotOffered)
{
    Open();
    Change("Flur alt");
    ASSERT_TRUE(Main->SaveToFile("0"));
    Change("Flur neu");
    ASSERT_TRUE(Main->AktDevInst->WriteBlob());
    Crash();

    Ui.Answer({platform::IDYES});
    Open();
    EXPECT_FALSE(Offered());
    EXPECT_NE(StoredBlock().find("DeviceName=Flur neu"), std::string::npos);
}

TEST_F(RestoreOfferTest, ABackupNewerThanTheStoredBlockIsOffered)
{
    Open();
    Change();
    ASSERT_TRUE(Main->SaveToFile("0"));
    Crash();

    Ui.Answer({platform::IDNO});
    Open();
    EXPECT_TRUE(Offered());
}

// Nothing changed since the last store: the backup written with it holds nothing more.
TEST_F(RestoreOfferTest, ABackupWrittenWithTheStoredBlockIsNotOffered)
{
    Open();
    Change();
    Dm->ABeenden->trigger();
    ASSERT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    Open();
    Crash();

    Open();
    EXPECT_FALSE(Offered());
}

// Killed once the end has answered, before the program was idle again: whatever the settings
// file then holds, the next open offers nothing and finds the edit stored.
TEST_F(RestoreOfferTest, AnEndKilledRightAfterItsAnswerOffersNothing)
{
    Open();
    Change();
    Dm->ABeenden->trigger();
    ASSERT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    const std::string left = platform::ReadWholeFile(SettingsFile());
    Crash();
    // What the dead editor would have written later never comes.
    ASSERT_TRUE(Dm->EndDeferredSettingsDocument());
    platform::WriteFileAtomically(SettingsFile(), left);

    Ui.Answer({platform::IDYES});
    Open();
    EXPECT_FALSE(Offered());
    EXPECT_NE(StoredBlock().find("DeviceName=" + EditedName), std::string::npos);
}

TEST_F(StoredEditTest, IsReturnedAsKept)
{
    Open();
    Change();
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    EXPECT_NE(StoredBlock().find("DeviceName=" + EditedName), std::string::npos);
}

// The handles of the records in a block's record section, sorted.
std::vector<std::string> RecordHandles(const std::string& block)
{
    std::vector<std::string> handles;
    const std::size_t end = block.find("</DB>");
    std::size_t line = block.find("<DB>\r\n");
    if (line == std::string::npos || end == std::string::npos)
        return handles;
    for (line += 6; line < end;) {
        handles.push_back(block.substr(line, block.find(',', line) - line));
        const std::size_t next = block.find("\r\n", line);
        line = next == std::string::npos ? end : next + 2;
    }
    std::sort(handles.begin(), handles.end());
    return handles;
}

// Once the open stands with its preview, the block it read is given back; the end writes every
// record again.
TEST_F(StoredEditTest, TheBlockReadIsGivenBackOnceTheOpenStands)
{
    Open();
    const std::vector<std::string> read = RecordHandles(Main->AktDevInst->BlobStream.Bytes());
    ASSERT_FALSE(read.empty());
    Main->TimerOpenPreviewTimer();
    EXPECT_EQ(Main->AktDevInst->BlobStream.Size(), 0u);

    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    EXPECT_EQ(RecordHandles(StoredBlock()), read);
}

// A save made before the open stands (a host event's) keeps the block it wrote for its store.
TEST_F(StoredEditTest, ABlockWrittenBeforeTheOpenStandsIsKept)
{
    Open();
    Change();
    Main->AktDevInst->BlockStore().MakeBlob();
    const std::string written = Main->AktDevInst->BlobStream.Bytes();
    Main->TimerOpenPreviewTimer();
    EXPECT_EQ(Main->AktDevInst->BlobStream.Bytes(), written);
}

// A session begun from a damaged block: the person declines the sound backup offered in its place,
// types a value, and the editor dies at one of the session's writes. The next open offers the
// session's work, and the sound backup stays beside it.
enum class SessionWrite { AutoSave, SaveCommand, TwoAutoSaves, EndBeforeTheBlock };

class DamagedSessionTest : public EditDurabilityFixture, public ::testing::WithParamInterface<SessionWrite> {
protected:
    void Write(SessionWrite write)
    {
        switch (write) {
        case SessionWrite::AutoSave:
            Main->AutoSaveInBackground();
            break;
        case SessionWrite::SaveCommand:
            Dm->AAutoSave->trigger();
            break;
        case SessionWrite::TwoAutoSaves:
            Main->AutoSaveInBackground();
            Main->AutoSaveInBackground();
            break;
        case SessionWrite::EndBeforeTheBlock:
            // The end wrote the backup and died before the block was stored.
            Link->FailBlobWrite();
            Dm->ABeenden->trigger();
            Link->Heal();
            break;
        }
    }
};

TEST_P(DamagedSessionTest, TheNextOpenOffersTheSessionsWork)
{
    Open();
    Change("Gesichert");
    Dm->ABeenden->trigger();
    ASSERT_EQ(Link->ReturnsToEts().back(), 1);
    const std::string sound = BackupBytes();
    ASSERT_NE(sound.find("DeviceName=Gesichert"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(StoreBlock(WithLineSetAside(StoredBlock())));

    // The sound backup offered in the damaged block's place is declined.
    Ui.Answer({platform::IDNO});
    Open();
    ASSERT_FALSE(Main->AktDevInst->BlockRead().Whole);
    Change("Sitzung");
    Write(GetParam());
    Crash();

    EXPECT_NE(BackupBytes().find("DeviceName=Sitzung"), std::string::npos);
    EXPECT_EQ(platform::ReadWholeFile(EarlierBackupName(Backup)), sound);
    Ui.Answer({platform::IDYES});
    Open();
    EXPECT_TRUE(Offered());
    EXPECT_EQ(Main->AktDevInst->GetDevice()->GetName(false), "Sitzung");
}

std::string WriteName(const ::testing::TestParamInfo<SessionWrite>& info)
{
    switch (info.param) {
    case SessionWrite::AutoSave:
        return "AutoSave";
    case SessionWrite::SaveCommand:
        return "SaveCommand";
    case SessionWrite::TwoAutoSaves:
        return "TwoAutoSaves";
    case SessionWrite::EndBeforeTheBlock:
        return "EndBeforeTheBlock";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Writes, DamagedSessionTest,
                         ::testing::Values(SessionWrite::AutoSave, SessionWrite::SaveCommand,
                                           SessionWrite::TwoAutoSaves, SessionWrite::EndBeforeTheBlock),
                         WriteName);

// The end of an edit killed at any point of its I/O (tests/support/KillAtWrites.h): the device's
// changed mark (its "DeviceId" parameter set to 1, then to the id again, which the project's own
// trigger logs) and its block reach the project together or not at all.
class KilledEndTest : public EditDurabilityFixture {
protected:
    // The project logs every write of the device's "DeviceId" parameter from now on.
    void LogMarks() const
    {
        host::TProjectDatabase project(ProjectPath);
        project.Sql().Execute("CREATE TABLE IF NOT EXISTS seen_marks (value INTEGER)");
        project.Sql().Execute("CREATE TRIGGER IF NOT EXISTS seen_mark AFTER UPDATE OF value ON device_parameter "
                              "WHEN NEW.device_id = "
                              + std::to_string(EditedId)
                              + " AND (SELECT name FROM parameter WHERE id = NEW.parameter_id) = 'DeviceId' "
                                "BEGIN INSERT INTO seen_marks VALUES (NEW.value); END");
    }
    // The device's "DeviceId" writes logged and whether the stored block holds the edit.
    std::string MarkAndBlock() const
    {
        host::TProjectDatabase project(ProjectPath);
        host::TSqlStatement marks(project.Sql(), "SELECT value FROM seen_marks");
        std::string written;
        while (marks.Step())
            written += " " + marks.Text(0);
        const bool edited = host::ReadDeviceBlob(project.Sql(), EditedId).value_or("").find("DeviceName=" + EditedName)
                            != std::string::npos;
        return "DeviceId written:" + (written.empty() ? std::string(" never") : written)
               + (edited ? ", the edit stored" : ", the block before the edit");
    }
};

TEST_F(KilledEndTest, TheChangedMarkAndTheBlockGoTogether)
{
#if !defined(__x86_64__)
    GTEST_SKIP() << "the kill points are read from x86-64 registers; this machine is another";
#endif
    Open();
    Crash();
    Dm.reset();
    LogMarks();
    const std::string start = platform::ReadWholeFile(ProjectPath);
    const std::string before = MarkAndBlock();
    const std::string after = "DeviceId written: 1 " + std::to_string(EditedId) + ", the edit stored";
    ASSERT_EQ(before, "DeviceId written: never, the block before the edit");

    std::vector<std::string> states;
    bool finished = false;
    for (int killAt = 1; killAt < 400 && !finished; ++killAt) {
        SCOPED_TRACE("killed at point " + std::to_string(killAt));
        for (const char* side : {"-wal", "-shm"})
            std::filesystem::remove(ProjectPath + side);
        platform::WriteFileAtomically(ProjectPath, start);
        const testsupport::TKilledRun run = testsupport::RunKilledAt(
            killAt,
            [this] {
                Open();
                // The open writes the device's id once: only the end's writes count.
                host::TProjectDatabase(ProjectPath).Sql().Execute("DELETE FROM seen_marks");
                Change();
                // As a data object tells of the person's change.
                platform::SendMessage(Main->GetHandle(), WM_USER_SETMODIFIED, 0, 0);
            },
            [this] {
                Dm->ABeenden->trigger();
                ::_exit(Link->ReturnsToEts() == std::vector<int>{1} ? 0 : 3);
            });
        if (!run.Killed) {
            ASSERT_NE(testsupport::NoKillFilter, run.ExitCode) << "the child could not set its seccomp filter";
            ASSERT_EQ(0, run.ExitCode) << "the end did not keep the edit";
            finished = true;
        }
        states.push_back(MarkAndBlock());
    }
    ASSERT_TRUE(finished) << "the end never ran unkilled";
    EXPECT_EQ(states.back(), after);
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_TRUE(states[i] == before || states[i] == after) << "killed at point " << i + 1 << ": " << states[i];
}

} // namespace
