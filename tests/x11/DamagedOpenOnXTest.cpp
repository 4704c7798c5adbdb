// The open of a damaged block on the real X server: the box it shows is above the load window
// and takes the person's one click; what the project holds afterwards is what the answer chose.

#include "tests/x11/EditorOnX.h"
#include "tests/x11/EditorScreen.h"
#include "tests/x11/HeldBlocks.h"
#include "tests/x11/Waiting.h"
#include "tests/x11/XFixture.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include "product/DatenTyp.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "tests/support/DamagedBlocks.h"
#include "tests/support/TempDir.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The demo project once the person opened device 1 and went back to the host: the device made,
// its block stored and its objects in the project. Each test damages a copy of it.
class MadeDeviceOnX : public ::testing::Test {
protected:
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

    static inline std::unique_ptr<testsupport::TempDir> folder_;
    xtest::TXServer server_;
    xtest::TXPerson person_{server_};
};

class DamagedOpenOnX : public MadeDeviceOnX, public ::testing::WithParamInterface<DamagedOpen> {
protected:
    void Picture(const std::string& step) const
    {
        std::filesystem::create_directories(X11_SCREENSHOT_DIR);
        person_.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/DamagedOpenOnX-" + GetParam().Name + "-" + step
                           + ".png");
    }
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

// Damages of one block that each tell at the open, one box after the other: the first records
// of a function's data each twice under its number (a box each), and the first key's settings
// held (a box). Each box is the active window when it comes and takes Return alone; after the
// last the main window is active and its tree and grid answer the person.
std::function<std::string(const std::string&)> BoxesInARow(int boxes)
{
    return [boxes](const std::string& block) {
        int twins = 0;
        const std::string twice = testsupport::EditRecords(block, [&twins, boxes](const TDatenStruktur& record) {
            if (twins == boxes - 1 || record.Typ == DT_TALVO_SYSTEM || record.Typ == DT_ADDITIONAL_RECORD
                || record.Typ == DT_ETS_OBJEKT || record.Typ == DT_TS_TASTE)
                return record.ToString();
            ++twins;
            TDatenStruktur twin = record;
            twin.Name = "Zwilling " + std::to_string(twins);
            return record.ToString() + "\r\n" + twin.ToString();
        });
        return xtest::HoldFirst(twice, DT_TS_TASTE, [](const TDatenStruktur& record) { return record.Param4; });
    };
}

class BoxesInARowOnX : public MadeDeviceOnX, public ::testing::WithParamInterface<int> {};

TEST_P(BoxesInARowOnX, EachIsActiveAndTakesReturnThenTheMainWindowIsUsable)
{
    ASSERT_EQ(server_.Failure(), "");
    xtest::TEditorOnX::TOptions options;
    options.Project = Project();
    options.Damage = BoxesInARow(GetParam());
    xtest::TEditorOnX editor(server_, options);
    ASSERT_EQ(editor.Failure(), "");

    std::optional<std::string> last;
    for (int box = 1; box <= GetParam(); ++box) {
        std::optional<std::string> shown;
        const bool up = WaitUntil(BoxMs, [&] {
            shown = person_.ShownWindow(BoxTitles);
            return shown && shown != last && person_.ActiveWindow() == *shown;
        });
        xtest::TestPicture(person_, "box-" + std::to_string(box));
        ASSERT_TRUE(up) << "box " << box << " of " << GetParam() << " was not shown and active within " << BoxMs / 1000
                        << " s";
        person_.Keys("Return");
        ASSERT_TRUE(WaitUntil(BoxMs, [&] { return person_.ShownWindow(BoxTitles) != shown; }))
            << "box " << box << " was still shown after Return";
        last = shown;
    }
    ASSERT_TRUE(editor.AwaitMainWindow(BoxMs)) << "the main window was not active after the last box";
    xtest::TestPicture(person_, "opened");
    EXPECT_FALSE(person_.ShownWindow(BoxTitles)) << "a box more than " << GetParam() << " came";
    xtest::TEditorScreen screen(person_, editor);
    ASSERT_TRUE(screen.FindTreeNode()) << "the tree marks no node";
    EXPECT_TRUE(screen.ChooseNode("Sollw")) << "the set points chosen in the tree marked no grid row";
    EXPECT_EQ(editor.StoredBlock(), editor.StartBlock()) << "the open wrote the block";
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxesInARowOnX, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Boxes"; });

// A sound backup of the device, older than its stored block, which is damaged: the open asks
// whether the backup is taken instead. Its words, as the editor reports the box it shows to the
// host of a session, name the backup's date, the date the block was stored and that what was
// stored since is lost; Escape (Nein) leaves the block and the project as they were.
class BackupQuestionOnX : public xtest::XFixture {
protected:
    void SetUp() override
    {
        std::ofstream(script_.file("edit.session")) << "event EditParameters device=1 -> result=1 returnNow=0\n"
                                                       "expect return kept=1\n"
                                                       "event Stop\n";
        xtest::TEditorOnX::TOptions options;
        options.AutoSaveSeconds = BackupSeconds;
        options.Script = script_.file("edit.session");
        Start(options);
    }

    // A set point typed into its row and taken with Enter.
    void TypeSetPoint(int row, const std::string& value)
    {
        ASSERT_TRUE(screen_->ClickRow(row)) << "the click did not open row " << row;
        person_.Keys("ctrl+a");
        person_.Type(value);
        person_.Keys("Return");
    }

    testsupport::TempDir script_;
};

TEST_F(BackupQuestionOnX, NamesBothDatesAndWhatIsLostAndEscapeChangesNothing)
{
    constexpr int SetPoints = 37;
    ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_NO_FATAL_FAILURE(TypeSetPoint(12, "-5"));
    ASSERT_TRUE(WaitUntil(BackupMs, [&] { return xtest::RecordField(editor_->Backup(), SetPoints, 19) == "-5"; }))
        << "the backup did not come to hold the typed value within " << BackupMs / 1000 << " s";
    const std::filesystem::path backupPath = editor_->BackupPath();
    const std::string backup = editor_->Backup();
    // Stored after the backup: the backup misses it.
    ASSERT_NO_FATAL_FAILURE(TypeSetPoint(13, "-3"));
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    ASSERT_EQ(xtest::RecordField(editor_->StoredBlock(), SetPoints, 20), "-3") << "the second value was not stored";
    // The backup as it was before the second value.
    std::ofstream(backupPath, std::ios::binary | std::ios::trunc) << backup;
    const QDateTime backupTime = QFileInfo(QString::fromStdString(backupPath.string())).lastModified();
    const std::string device = editor_->DeviceWithoutBlock();

    editor_->StartAgain(BrokenNext);
    const std::string damaged = editor_->StartBlock();
    const std::optional<std::string> question = person_.AwaitActive("^Wiederherstellen$", BoxMs);
    Picture("question");
    ASSERT_TRUE(question) << "the open did not ask whether the backup is taken within " << BoxMs / 1000 << " s";

    // Nein; the boxes that tell of the damage then, each answered with Return.
    person_.Keys("Escape");
    ASSERT_TRUE(WaitUntil(BoxMs, [&] { return person_.ShownWindow("^Wiederherstellen$") != question; }))
        << "the question was still shown after Escape";
    const auto active = [this](const char* title) {
        const std::optional<std::string> window = person_.ShownWindow(title);
        return window && person_.ActiveWindow() == *window ? window : std::nullopt;
    };
    for (int box = 0; box < 3; ++box) {
        std::optional<std::string> told;
        ASSERT_TRUE(WaitUntil(BoxMs, [&] {
            told = active("^Fehler$");
            return told || active("^Talvo Tastsensor");
        })) << "neither a box nor the main window was active after Nein";
        if (!told)
            break;
        Picture("told-" + std::to_string(box));
        person_.Keys("Return");
        ASSERT_TRUE(WaitUntil(BoxMs, [&] { return person_.ShownWindow("^Fehler$") != told; }))
            << "the box after the question was still shown after Return";
    }
    ASSERT_TRUE(editor_->AwaitMainWindow(BoxMs)) << "the main window did not come after Nein";
    Picture("declined");
    EXPECT_EQ(editor_->StoredBlock(), damaged) << "Nein changed the stored block";
    EXPECT_EQ(editor_->DeviceWithoutBlock(), device) << "Nein changed the project";

    // The question's words, as the host heard them once the edit ended.
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    const QString words = QString::fromStdString(editor_->Output());
    const std::string said = words.toStdString();
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(words.contains(QStringLiteral("Letzte Datensicherung:"))
                && words.contains(german.monthName(backupTime.date().month()) + QLatin1Char(' ')
                                  + backupTime.toString(QStringLiteral("d, yyyy")))
                && words.contains(backupTime.toString(QStringLiteral("hh:mm"))))
        << "the question does not name the backup's date " << backupTime.toString().toStdString() << ":\n"
        << said;
    const std::size_t create = damaged.find("Create=");
    ASSERT_NE(create, std::string::npos) << "the stored block names no date";
    const std::string stored = damaged.substr(create + 7, damaged.find('\r', create) - create - 7);
    EXPECT_TRUE(words.contains(QStringLiteral("Datenblock im Projekt gespeichert: ") + QString::fromLatin1(stored)))
        << "the question does not name the date the block was stored, " << stored << ":\n"
        << said;
    EXPECT_TRUE(words.contains(QStringLiteral("was seitdem gespeichert wurde, geht mit ihr verloren")))
        << "the question does not say that what was stored since is lost:\n"
        << said;
}

} // namespace
