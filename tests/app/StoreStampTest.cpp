// One device, one editor's data: an editor never stores over a block it did not read, and an edit
// that could be written nowhere is not closed.
#include "tests/app/EditedDeviceFixture.h"

#include "texts/Spredit.h"
#include "app/DeviceModelFactory.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "tests/support/DeviceProject.h"

#include <QAction>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

using frametest::EditedId;
using frametest::EditedName;
const std::string OtherName = "Flur rechts";

const std::string ChangedSinceOpened =
    "Ein anderes Programm hat das Ger\xE4t ge\xE4ndert, seit es hier ge\xF6"
    "ffnet wurde.\n"
    "Die Daten wurden nicht in die ETS-Datenbank geschrieben, damit dessen \xC4nderungen erhalten bleiben.";
const std::string WrittenNowhere =
    "Die Daten konnten weder in die ETS-Datenbank noch in die automatische Sicherung geschrieben werden.\n"
    "Das Ger\xE4t bleibt ge\xF6"
    "ffnet, damit nichts verloren geht: Schaffen Sie Speicherplatz und beenden Sie "
    "erneut, oder exportieren Sie die Daten.\n\n"
    "Ja: weiter bearbeiten; das Ger\xE4t bleibt mit Ihren Daten ge\xF6"
    "ffnet.\n"
    "Nein: beenden, ohne zu speichern. Dabei gehen alle \xC4nderungen dieser Sitzung verloren.\n";

class OneEditorFixture : public frametest::EditedDeviceFixture {
protected:
    // A second editor of the same device: it reads the stored block, changes the name and stores
    // its block, all while this one edits.
    void SecondEditorStores(const std::string& name)
    {
        DAL_DEVICE record = Main->AktDevInst->EtsDevice;
        std::unique_ptr<TDeviceInstanzTalvo> second = TDeviceModelFactory().Create(Main.get(), &record, nullptr);
        ASSERT_TRUE(second->GetDataFromServer(Main->GetHandle(), false));
        second->GetDevice()->SetName(name);
        ASSERT_TRUE(second->WriteBlob());
    }
    // Whether a box or the progress dialog's own steps came while the dialog was open.
    bool BoxUnderProgress() const
    {
        using Kind = testsupport::ScriptedUi::CallKind;
        bool open = false;
        for (const auto& call : Ui.calls()) {
            if (call.kind == Kind::ProgressStart)
                open = true;
            if (call.kind == Kind::ProgressStop)
                open = false;
            if (open && (call.kind == Kind::MessageBox || call.kind == Kind::DetailBox))
                return true;
        }
        return false;
    }
};

using StoreStampTest = OneEditorFixture;

TEST_F(StoreStampTest, ASaveOverABlockAnotherEditorStoredSinceTheOpenIsRefused)
{
    Open();
    Change();
    SecondEditorStores(OtherName);
    Dm->ABeenden->trigger();

    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{0});
    EXPECT_TRUE(BoxShown(ChangedSinceOpened));
    EXPECT_NE(StoredBlock().find("DeviceName=" + OtherName), std::string::npos) << "the other editor's save stays";
    EXPECT_NE(BackupBytes().find("DeviceName=" + EditedName), std::string::npos) << "the backup holds this edit";
    // The window goes once the end has answered.
    Pump();
    EXPECT_FALSE(Main->isVisible());

    // The next edit of the device offers what this editor's user did.
    Ui.Answer({platform::IDNO});
    Open();
    EXPECT_TRUE(Offered());
    EXPECT_NE(StoredBlock().find("DeviceName=" + OtherName), std::string::npos);
}

TEST_F(StoreStampTest, ASaveOverTheBlockItReadIsStoredAndTheNextOneToo)
{
    Open();
    Change("Flur alt");
    ASSERT_TRUE(Main->AktDevInst->WriteBlob());
    Change();
    Dm->ABeenden->trigger();

    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    EXPECT_FALSE(BoxShown(ChangedSinceOpened));
    EXPECT_NE(StoredBlock().find("DeviceName=" + EditedName), std::string::npos);
}

// A save on the way (the serial download's, a host event's) refused by the stamp does not make the
// next one pass.
TEST_F(StoreStampTest, ARefusedSaveLeavesTheNextOneRefusedToo)
{
    Open();
    SecondEditorStores(OtherName);
    Change();
    EXPECT_FALSE(Main->AktDevInst->WriteBlob());
    Dm->ABeenden->trigger();

    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{0});
    EXPECT_NE(StoredBlock().find("DeviceName=" + OtherName), std::string::npos);
}

using FailedEndOfEditTest = OneEditorFixture;

TEST_F(FailedEndOfEditTest, NoBoxLiesUnderTheProgressDialog)
{
    Open();
    Change();
    Link->FailBlobWrite();
    Dm->ABeenden->trigger();

    EXPECT_TRUE(BoxShown(Spredit::Text9096));
    EXPECT_FALSE(BoxUnderProgress());
    EXPECT_FALSE(Ui.progressOpen());
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{0});
}

TEST_F(FailedEndOfEditTest, WrittenNowhereTheDeviceStaysOpenUntilASaveSucceeds)
{
    Open();
    Change();
    TDeviceInstanz* const edited = Main->AktDevInst;
    // Neither the project nor the backup's folder takes a byte.
    Link->FailBlobWrite();
    const fs::path folder = fs::path(Backup).parent_path();
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "no folder";
    ASSERT_TRUE(fs::is_regular_file(folder));
    Dm->ABeenden->trigger();

    EXPECT_TRUE(Link->ReturnsToEts().empty()) << "the host is not told the edit ended";
    EXPECT_TRUE(Main->isVisible());
    EXPECT_EQ(Main->AktDevInst, edited);
    EXPECT_EQ(Main->AktDevInst->GetDevice()->GetName(false), EditedName);
    ASSERT_FALSE(Ui.boxes().empty());
    EXPECT_EQ(Ui.boxes().back().text, WrittenNowhere);
    EXPECT_FALSE(BoxUnderProgress());
    EXPECT_FALSE(Ui.progressOpen());

    // Space freed: the user ends the edit again, and it is stored.
    fs::remove(folder);
    Link->Heal();
    Link->AnswerReturnToEts(true);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{1});
    Pump();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_NE(StoredBlock().find("DeviceName=" + EditedName), std::string::npos);
}

// Written nowhere (neither the project nor the backup's folder takes a byte): the box names the
// way out as well. The person leaves without the data: the host hears at once that nothing was
// kept, the windows go, and neither the block nor the backup changed.
using FullDiskEnd = OneEditorFixture;

TEST_F(FullDiskEnd, LeavingWithoutTheDataAnswersTheHostAtOnce)
{
    Open();
    Change();
    const std::string stored = StoredBlock();
    Link->FailBlobWrite();
    const fs::path folder = fs::path(Backup).parent_path();
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "no folder";
    // The backup's box and the block's come first.
    Ui.Answer({platform::IDOK, platform::IDOK, platform::IDNO});
    Link->AnswerReturnToEts(true);
    Dm->ABeenden->trigger();

    ASSERT_EQ(Ui.boxes().size(), 3u);
    EXPECT_EQ(Ui.boxes().back().text, WrittenNowhere);
    EXPECT_EQ(Ui.boxes().back().style & 0x0F, static_cast<unsigned>(platform::MB_YESNO));
    EXPECT_EQ(Link->ReturnsToEts(), std::vector<int>{0});
    EXPECT_FALSE(BoxUnderProgress());
    Pump();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(StoredBlock(), stored);
    EXPECT_TRUE(fs::is_regular_file(folder)) << "the backup's folder changed";
}

} // namespace
