// The open of a damaged block on the real X server: the box it shows is above the load window
// and takes the person's one click; what the project holds afterwards is what the answer chose.

#include "tests/x11/EditorOnX.h"
#include "tests/x11/EditorScreen.h"
#include "tests/x11/Waiting.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include "product/DatenTyp.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "tests/support/DamagedBlocks.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using xtest::WaitUntil;

// The editor's start and a damaged open's questions on a loaded machine.
constexpr int BoxMs = 90000;
constexpr int EndMs = 90000;
// The boxes of a damaged open, by their captions.
constexpr char BoxTitles[] = "^(Fehler|Wiederherstellen)$";

std::string BrokenNext(const std::string& block)
{
    for (const testsupport::Damage& damage : testsupport::DamagedBlocks())
        if (std::string(damage.Name) == "ChainToMissingRecord")
            return damage.Make(block);
    return block;
}

// The functions' communication objects gone from the block (those of the device record stay),
// while the project still holds them.
std::string FunctionWithoutObjects(const std::string& block)
{
    std::set<std::int32_t> device;
    testsupport::EditRecords(block, [&device](const TDatenStruktur& record) {
        if (record.Typ == DT_TALVO_SYSTEM)
            device.insert(record.Handle);
        return record.ToString();
    });
    return testsupport::EditRecords(block, [&device](const TDatenStruktur& record) {
        return record.Typ == DT_ETS_OBJEKT && !device.contains(record.Parent) ? std::string() : record.ToString();
    });
}

std::string DeviceRecordAlone(const std::string& block)
{
    return testsupport::EditRecords(
        block, [](const TDatenStruktur& record) { return record.Typ == DT_TALVO_SYSTEM ? record.ToString() : ""; });
}

std::string EmptyDb(const std::string& block)
{
    return testsupport::EditRecords(block, [](const TDatenStruktur&) { return std::string(); });
}

// What the project holds after the answer.
enum class TStored { Unchanged, MadeAnew };

struct DamagedOpen {
    const char* Name;
    std::function<std::string(const std::string&)> Damage;
    std::size_t Button; // the button clicked, from the left: Ja or OK, then Nein
    bool Opens;         // the editor's main window comes after the answer; else the edit ends
    TStored Stored;
};

void PrintTo(const DamagedOpen& open, std::ostream* out)
{
    *out << open.Name;
}

class DamagedOpenOnX : public ::testing::TestWithParam<DamagedOpen> {
protected:
    // The demo project once the person opened device 1 and went back to the host: the device
    // made, its block stored and its objects in the project. Each row damages a copy of it.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<testsupport::TempDir>();
        xtest::TXServer server;
        ASSERT_EQ(server.Failure(), "");
        const xtest::TXPerson person(server);
        xtest::TEditorOnX editor(server, {});
        ASSERT_EQ(editor.Failure(), "");
        xtest::TEditorScreen(person, editor).DeviceMenu("z");
        ASSERT_TRUE(editor.AwaitEnd(EndMs));
        ASSERT_FALSE(editor.StoredBlock().empty()) << "the first edit stored no block";
        std::filesystem::copy_file(editor.ProjectFile(), Project());
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static std::filesystem::path Project() { return folder_->path() / "made.ets"; }

    void SetUp() override
    {
        if (!std::filesystem::exists(Project()))
            GTEST_SKIP() << "the demo device was not made";
    }

    void Picture(const std::string& step) const
    {
        std::filesystem::create_directories(X11_SCREENSHOT_DIR);
        person_.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/DamagedOpenOnX-" + GetParam().Name + "-" + step
                           + ".png");
    }

    static inline std::unique_ptr<testsupport::TempDir> folder_;
    xtest::TXServer server_;
    xtest::TXPerson person_{server_};
};

TEST_P(DamagedOpenOnX, OneClickAnswersTheBox)
{
    ASSERT_EQ(server_.Failure(), "");
    xtest::TEditorOnX::TOptions options;
    options.Project = Project();
    options.Damage = GetParam().Damage;
    xtest::TEditorOnX editor(server_, options);
    ASSERT_EQ(editor.Failure(), "");
    const std::string damaged = editor.StartBlock();

    std::optional<std::string> box;
    const bool up = WaitUntil(BoxMs, [&] {
        box = person_.ShownWindow(BoxTitles);
        return box && person_.ActiveWindow() == *box;
    });
    Picture("box");
    ASSERT_TRUE(up) << "no box of the damaged open was shown and active within " << BoxMs / 1000 << " s";
    const std::vector<QPoint> labels = xtest::ButtonLabels(person_.Screen(), person_.Inside(*box));
    ASSERT_GT(labels.size(), GetParam().Button) << "the box's buttons were not found";
    person_.Click(labels[GetParam().Button]);
    ASSERT_TRUE(WaitUntil(BoxMs, [&] { return person_.ShownWindow(BoxTitles) != box; }))
        << "the box was still shown after the click";
    Picture("answered");

    if (GetParam().Opens) {
        ASSERT_TRUE(editor.AwaitMainWindow(BoxMs)) << "the editor's main window did not come after the answer";
        if (GetParam().Stored == TStored::Unchanged) {
            EXPECT_EQ(editor.StoredBlock(), damaged) << "the open wrote the block";
            return;
        }
        xtest::TEditorScreen(person_, editor).DeviceMenu("z");
    }
    ASSERT_TRUE(editor.AwaitEnd(EndMs));
    const std::string stored = editor.StoredBlock();
    if (GetParam().Stored == TStored::Unchanged) {
        EXPECT_EQ(stored, damaged) << "the block changed although the person kept it";
    } else {
        EXPECT_NE(stored, damaged) << "the device was not made anew";
        EXPECT_TRUE(xtest::RecordField(stored, 1, 2).has_value()) << "the new block has no device record";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedOpenOnX,
    ::testing::Values(DamagedOpen{"BrokenNext", BrokenNext, 0, true, TStored::Unchanged},
                      DamagedOpen{"FunctionWithoutObjects", FunctionWithoutObjects, 1, false, TStored::Unchanged},
                      DamagedOpen{"DeviceRecordAlone", DeviceRecordAlone, 0, true, TStored::MadeAnew},
                      DamagedOpen{"EmptyDb", EmptyDb, 1, false, TStored::Unchanged}),
    [](const auto& info) { return std::string(info.param.Name); });

// A session begun from a damaged block keeps the person's work: the box answered with one click, a
// value typed and taken with Enter, the host killed. The next open's question brings the value
// back.
class DamagedSessionOnX : public DamagedOpenOnX {};

TEST_P(DamagedSessionOnX, TheNextOpenBringsBackWhatWasTypedBeforeTheHostWasKilled)
{
    constexpr int SetPoints = 37;
    constexpr std::size_t Field = 19;
    ASSERT_EQ(server_.Failure(), "");
    xtest::TEditorOnX::TOptions options;
    options.Project = Project();
    options.Damage = GetParam().Damage;
    xtest::TEditorOnX editor(server_, options);
    ASSERT_EQ(editor.Failure(), "");
    std::optional<std::string> box;
    ASSERT_TRUE(WaitUntil(BoxMs,
                          [&] {
                              box = person_.ShownWindow(BoxTitles);
                              return box && person_.ActiveWindow() == *box;
                          }))
        << "no box of the damaged open was shown and active within " << BoxMs / 1000 << " s";
    const std::vector<QPoint> labels = xtest::ButtonLabels(person_.Screen(), person_.Inside(*box));
    ASSERT_FALSE(labels.empty()) << "the box's button was not found";
    person_.Click(labels.front());
    ASSERT_TRUE(editor.AwaitMainWindow(BoxMs)) << "the editor's main window did not come after the answer";

    xtest::TEditorScreen screen(person_, editor);
    ASSERT_TRUE(screen.FindTreeNode()) << "the tree marked no selected node";
    ASSERT_TRUE(screen.ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_TRUE(screen.ClickRow(12)) << "the click did not open the set point's row";
    person_.Keys("ctrl+a");
    person_.Type("-5");
    person_.Keys("Return");
    Picture("typed");
    editor.KillHost();
    ASSERT_TRUE(WaitUntil(EndMs, [&] { return xtest::RecordField(editor.Backup(), SetPoints, Field) == "-5"; }))
        << "the backup did not come to hold the typed value within " << EndMs / 1000 << " s";
    ASSERT_TRUE(WaitUntil(EndMs, [&] { return !person_.ShownWindow("^Talvo Tastsensor"); }))
        << "the editor did not end without its host within " << EndMs / 1000 << " s";

    editor.StartAgain();
    std::optional<std::string> question;
    ASSERT_TRUE(WaitUntil(BoxMs,
                          [&] {
                              question = person_.ShownWindow("^Best.+tigen$");
                              return question && person_.ActiveWindow() == *question;
                          }))
        << "the next open asked nothing within " << BoxMs / 1000 << " s";
    Picture("question");
    const std::vector<QPoint> answers = xtest::ButtonLabels(person_.Screen(), person_.Inside(*question));
    ASSERT_EQ(answers.size(), 2u) << "the question's Ja and Nein were not found";
    person_.Click(answers.front());
    ASSERT_TRUE(editor.AwaitMainWindow(BoxMs)) << "the editor's main window did not come after Ja";
    Picture("back");
    xtest::TEditorScreen(person_, editor).DeviceMenu("z");
    ASSERT_TRUE(editor.AwaitEnd(EndMs));
    EXPECT_EQ(xtest::RecordField(editor.StoredBlock(), SetPoints, Field), "-5") << "the typed value did not come back";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSessionOnX,
                         ::testing::Values(DamagedOpen{"BrokenNext", BrokenNext, 0, true, TStored::Unchanged}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
