// Functions whose settings are held after a damaged open, on the real X server. A time switch:
// its switching-time dialog, opened through the menu, shows the stored time read-only; the
// person's changes (a double click on the time, a new time taken with Enter) are refused with a
// box each, and the project holds what it held before. A held key or rocker: key pair 1 switched
// to the other kind is refused and taken back with a box, and the keyboard stays in the person's
// row. Held set points: their grid is walked with Tab and Down without a box, and a change is
// refused in the person's row.

#include "tests/x11/EditorOnX.h"
#include "tests/x11/EditorScreen.h"
#include "tests/x11/HeldBlocks.h"
#include "tests/x11/Waiting.h"
#include "tests/x11/XFixture.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include "product/DatenTyp.h"
#include "tests/support/BlockLines.h"
#include "tests/support/TempDir.h"

#include <QColor>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using xtest::WaitUntil;

// The editor's start, a damaged open's box and the end of the edit on a loaded machine.
constexpr int HeldWaitMs = 90000;
constexpr int HeldSetUpMs = 120000;
constexpr char HeldBoxTitle[] = "^Fehler$";
constexpr char HeldDialogTitle[] = "^Schaltuhr-Schaltzeiten \\[nur lesbar\\]$";
// The stored switching time 18:45 every day: day × 2^24 + hour × 2^8 + minute.
constexpr int HeldDaily1845 = (10 << 24) + (18 << 8) + 45;
// The dialog's list: white, larger than a check box.
constexpr QSize HeldFieldSize(30, 10);
// A glyph's gap within a word, narrower than the gap between two columns of the list.
constexpr int HeldWordGap = 4;
constexpr int HeldRowHeight = 16;

// A word of text on a light ground: where it lies, and its dark pixels ('#', '.' else, a line per
// row).
struct THeldWord {
    QRect Place;
    std::string Pixels;
};

// The words of the region from the left: runs of dark columns apart by more than a glyph's gap.
// A column whose dark pixels reach further than maxHeight (a frame's line) belongs to none.
std::vector<THeldWord> HeldWords(const QImage& picture, const QRect& region, int maxHeight)
{
    const auto dark = [&picture](int x, int y) { return QColor(picture.pixel(x, y)).lightness() < 128; };
    const QRect area = region.intersected(picture.rect());
    std::vector<THeldWord> words;
    QRect word;
    const auto close = [&] {
        if (word.isNull())
            return;
        THeldWord found{word, {}};
        for (int y = word.top(); y <= word.bottom(); ++y) {
            for (int x = word.left(); x <= word.right(); ++x)
                found.Pixels += dark(x, y) ? '#' : '.';
            found.Pixels += '\n';
        }
        words.push_back(found);
        word = QRect();
    };
    for (int x = area.left(); x <= area.right(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (dark(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        if (top < 0 || bottom - top + 1 > maxHeight) {
            if (!word.isNull() && x - word.right() > HeldWordGap)
                close();
            continue;
        }
        const QRect column(x, top, 1, bottom - top + 1);
        word = word.isNull() ? column : word.united(column);
    }
    close();
    return words;
}

// The dialog's list: the largest white field of its inside; an empty one when none is seen.
QRect HeldList(const QImage& screen, const QRect& inside)
{
    QRect list;
    for (const QRect& block : xtest::ColourBlocks(screen, qRgb(0xFF, 0xFF, 0xFF), HeldFieldSize))
        if (inside.contains(block) && block.width() * block.height() > list.width() * list.height())
            list = block;
    return list;
}

// Time switch 1's first switching times record.
std::string HoldTimeSwitch(const std::string& block)
{
    return xtest::HoldFirst(block, DT_SCHALTUHR, [](const TDatenStruktur& record) { return record.Next; });
}

// The record the first key names as its function's.
std::string HoldFirstKey(const std::string& block)
{
    return xtest::HoldFirst(block, DT_TS_TASTE, [](const TDatenStruktur& record) { return record.Param4; });
}

// The first rocker's own record.
std::string HoldFirstRocker(const std::string& block)
{
    return xtest::HoldFirst(block, DT_TS_WIPPE, [](const TDatenStruktur& record) { return record.Handle; });
}

// The controller's set points' own record.
std::string HoldSetPoints(const std::string& block)
{
    return xtest::HoldFirst(block, DT_REGLER_SOLLWERTE, [](const TDatenStruktur& record) { return record.Handle; });
}

// A test on its own X server with the editor opened on a block whose settings are held, and the
// box that says so answered.
class HeldOnX : public ::testing::Test {
protected:
    static void TearDownTestSuite() { folder_.reset(); }

    // The demo project after the session of the stand-in host (tests/x11/<session>.session), played
    // with the editor off screen; made once for all tests of the program.
    static std::filesystem::path MadeProject(const std::string& session)
    {
        if (!folder_)
            folder_ = std::make_unique<testsupport::TempDir>();
        const std::filesystem::path project = folder_->path() / (session + ".ets");
        if (std::filesystem::exists(project))
            return project;
        const std::filesystem::path home = folder_->path() / "home";
        const std::filesystem::path runtime = folder_->path() / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const auto run = [](const QString& program, const QStringList& args, const QProcessEnvironment& environment) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(program, args);
            const bool ended = process.waitForFinished(HeldSetUpMs);
            EXPECT_TRUE(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
                << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString()
                << " failed: " << process.readAll().toStdString();
            if (!ended)
                xtest::EndProcess(process);
        };
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(home.string()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder_->path().string()));
        const QString file = QString::fromStdString(project.string());
        if (!std::filesystem::exists(home))
            run(QStringLiteral(PANELCONF_SOURCE_DIR "/scripts/lay-out-home"),
                {QStringLiteral(PANELCONF_BUILD_DIR), QString::fromStdString(home.string())}, environment);
        run(QStringLiteral(ETSHOST_PATH), {QStringLiteral("init"), QStringLiteral("--db"), file}, environment);
        run(QStringLiteral(ETSHOST_PATH),
            {QStringLiteral("run"), QStringLiteral("--db"), file, QStringLiteral("--editor"),
             QStringLiteral(EDITOR_PATH), QStringLiteral("--script"),
             QString::fromStdString(std::string(PANELCONF_SOURCE_DIR "/tests/x11/") + session + ".session")},
            environment);
        return project;
    }

    // The lines of the held time switch: its own, its switching times' (the damaged one among
    // them, which reads as no record).
    static std::vector<std::string> TimeSwitchLines(const std::string& block)
    {
        std::int32_t owner = 0;
        std::vector<std::string> found;
        for (const std::string& line : testsupport::BlockLines(block)) {
            const auto record = testsupport::RecordOfLine(line);
            if (record && record->Typ == DT_SCHALTUHR)
                owner = record->Handle;
            if ((record && record->Typ == DT_SCHALTUHR) || line.find(",tree,") != std::string::npos)
                found.push_back(line);
        }
        for (const std::string& line : testsupport::BlockLines(block))
            if (const auto record = testsupport::RecordOfLine(line);
                record && record->Typ == DT_ADDITIONAL_RECORD && owner > 0 && record->Parent == owner)
                found.push_back(line);
        return found;
    }

    static std::string StoredOf(const std::filesystem::path& project)
    {
        const std::string file = folder_->file("read.block");
        QProcess process;
        process.start(QStringLiteral(ETSHOST_PATH),
                      {QStringLiteral("blob"), QStringLiteral("--db"), QString::fromStdString(project.string()),
                       QStringLiteral("--device"), QStringLiteral("1"), QStringLiteral("--get"),
                       QString::fromStdString(file)});
        if (!process.waitForFinished(HeldSetUpMs) || process.exitCode() != 0)
            return {};
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Picture(const std::string& step) const { xtest::TestPicture(person_, step); }

    // The box that says why, shown above the rest and active; none, with the failure added, when
    // it did not come.
    std::optional<std::string> AwaitBox(const std::string& after)
    {
        const std::optional<std::string> box = person_.AwaitActive(HeldBoxTitle, HeldWaitMs);
        Picture(after + "-box");
        if (!box)
            ADD_FAILURE() << "no box was shown and active after " << after << " within " << HeldWaitMs / 1000 << " s";
        return box;
    }
    void AwaitBoxGone(const std::optional<std::string>& box, const std::string& after, const std::string& answer)
    {
        EXPECT_TRUE(WaitUntil(HeldWaitMs, [&] { return person_.ShownWindow(HeldBoxTitle) != box; }))
            << "the box after " << after << " was still shown after " << answer;
    }
    // The box that says why, answered with one click on its OK.
    void AnswerBox(const std::string& after)
    {
        const std::optional<std::string> box = AwaitBox(after);
        ASSERT_TRUE(box);
        const std::vector<QPoint> labels = xtest::ButtonLabels(person_.Screen(), person_.Inside(*box));
        ASSERT_FALSE(labels.empty()) << "the box's OK was not found";
        person_.Click(labels.front());
        AwaitBoxGone(box, after, "the click on OK");
    }
    // The box that says why, answered with Return alone.
    void AnswerBoxWithReturn(const std::string& after)
    {
        const std::optional<std::string> box = AwaitBox(after);
        ASSERT_TRUE(box);
        person_.Keys("Return");
        AwaitBoxGone(box, after, "Return");
    }

    // The editor on the block of the project that damage makes, past the open's box that says
    // which settings it holds; dump: the project without its block, as it stood before.
    void OpenHeld(const std::filesystem::path& made, const std::function<std::string(const std::string&)>& damage,
                  std::unique_ptr<xtest::TEditorOnX>& editor, std::string& dump)
    {
        ASSERT_EQ(server_.Failure(), "");
        ASSERT_TRUE(server_.KeyboardLayout("de"));
        xtest::TEditorOnX::TOptions options;
        options.Project = made;
        options.Damage = damage;
        editor = std::make_unique<xtest::TEditorOnX>(server_, options);
        ASSERT_EQ(editor->Failure(), "");
        const std::string held = editor->StartBlock();
        ASSERT_NE(held.find(",tree,"), std::string::npos) << "the block was not damaged";
        dump = editor->DeviceWithoutBlock();
        ASSERT_NO_FATAL_FAILURE(AnswerBox("open"));
        ASSERT_TRUE(editor->AwaitMainWindow(HeldWaitMs)) << "the editor's main window did not come after the box";
    }

    static inline std::unique_ptr<testsupport::TempDir> folder_;
    xtest::TXServer server_;
    xtest::TXPerson person_{server_};
};

class HeldTimeSwitchOnX : public HeldOnX {
protected:
    // The demo project with time switch 1 on and its one switching time.
    void SetUp() override
    {
        project_ = MadeProject("held-time-switch");
        const std::string block = std::filesystem::exists(project_) ? StoredOf(project_) : std::string();
        if (block.find(std::to_string(HeldDaily1845)) == std::string::npos)
            GTEST_SKIP() << "the session stored no switching time 18:45";
    }

    std::filesystem::path project_;
};

TEST_F(HeldTimeSwitchOnX, TheDialogShowsTheHeldTimeAndRefusesChanges)
{
    std::unique_ptr<xtest::TEditorOnX> editor;
    std::string project;
    ASSERT_NO_FATAL_FAILURE(OpenHeld(project_, HoldTimeSwitch, editor, project));
    const std::string& held = editor->StartBlock();

    // "Schaltuhr-Editoren", then "Schaltuhren...".
    person_.Keys("alt+s");
    person_.Keys("s");
    std::optional<std::string> dialog;
    const bool shown = WaitUntil(HeldWaitMs, [&] {
        dialog = person_.ShownWindow(HeldDialogTitle);
        return dialog && person_.ActiveWindow() == *dialog;
    });
    Picture("dialog");
    ASSERT_TRUE(shown) << "the read-only switching-time dialog was not shown and active";

    // The list's first row, below its header, shows the held time.
    const QRect inside = person_.Inside(*dialog);
    QRect list;
    QRect firstRow;
    std::vector<THeldWord> listedWords;
    const bool listShown = WaitUntil(HeldWaitMs, [&] {
        const QImage screen = person_.Screen();
        list = HeldList(screen, inside);
        firstRow = QRect(list.left(), list.top(), list.width(), HeldRowHeight);
        listedWords = list.isEmpty() ? std::vector<THeldWord>() : HeldWords(screen, firstRow, HeldRowHeight);
        return !listedWords.empty();
    });
    ASSERT_FALSE(list.isEmpty()) << "the dialog's list was not found";
    ASSERT_TRUE(listShown) << "the list shows no switching time";
    const THeldWord listed = listedWords.front();

    // 18:45 typed into the time field, which has the keyboard when the dialog opens, over its
    // digits; Tab leaves the field, which shows it so: left of the list, beside its first row.
    person_.Keys("Home");
    person_.Type("1845");
    person_.Keys("Tab");
    const QRect left(inside.left(), list.top() - 4, list.left() - inside.left(), 2 * HeldRowHeight);
    std::optional<THeldWord> typed;
    const bool same = WaitUntil(HeldWaitMs, [&] {
        for (const THeldWord& word : HeldWords(person_.Screen(), left, listed.Place.height() + 2))
            if (word.Pixels == listed.Pixels)
                typed = word;
        return typed.has_value();
    });
    Picture("typed");
    ASSERT_TRUE(same) << "the list's first time is not the 18:45 typed into the time field; listed:\n" << listed.Pixels;
    const QPoint timeField = typed->Place.center();

    // A double click on the held time, to edit it.
    const QPoint row = firstRow.topLeft() + QPoint(20, HeldRowHeight / 2);
    person_.Click(row);
    person_.Click(row, 2);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("double-click"));
    // A new time taken with Enter.
    person_.Click(timeField);
    person_.Keys("ctrl+a");
    person_.Type("0600");
    person_.Keys("Return");
    ASSERT_NO_FATAL_FAILURE(AnswerBox("enter"));
    ASSERT_EQ(person_.ShownWindow(HeldDialogTitle), dialog) << "the dialog went with a refusal";

    // Ok closes the dialog; nothing is written.
    person_.Keys("alt+o");
    ASSERT_TRUE(WaitUntil(HeldWaitMs, [&] { return !person_.ShownWindow(HeldDialogTitle); }))
        << "the dialog did not close with Ok";
    Picture("closed");
    EXPECT_EQ(editor->StoredBlock(), held) << "the block changed while the dialog was open";
    EXPECT_EQ(editor->DeviceWithoutBlock(), project) << "the project changed while the dialog was open";

    // Back to the host: the held lines go back as they were read.
    person_.Keys("alt+g");
    person_.Keys("z");
    ASSERT_TRUE(editor->AwaitEnd(HeldWaitMs));
    const std::string stored = editor->StoredBlock();
    const std::vector<std::string> lines = TimeSwitchLines(held);
    EXPECT_GE(lines.size(), 3u) << "the time switch's lines were not found";
    for (const std::string& line : lines)
        EXPECT_NE(stored.find(line), std::string::npos) << "not stored as it was read: " << line;
    EXPECT_EQ(stored.find(std::to_string((10 << 24) + (6 << 8))), std::string::npos) << "the time 06:00 was stored";
    EXPECT_EQ(editor->DeviceWithoutBlock(), project) << "the project's objects or links changed";
}

// The switch of key pair 1 between two keys and a rocker, whose road would remove the held one.
struct THeldPairSwitch {
    const char* Name;
    const char* Session; // that makes the project
    std::string (*Hold)(const std::string&);
    int Typ; // of the held records, kept
};

void PrintTo(const THeldPairSwitch& pair, std::ostream* out)
{
    *out << pair.Name;
}

class HeldKeyPairOnX : public HeldOnX, public ::testing::WithParamInterface<THeldPairSwitch> {};

TEST_P(HeldKeyPairOnX, ARefusedRoadLeavesThePersonInTheirRow)
{
    const THeldPairSwitch& pair = GetParam();
    std::unique_ptr<xtest::TEditorOnX> editor;
    std::string project;
    ASSERT_NO_FATAL_FAILURE(OpenHeld(MadeProject(pair.Session), pair.Hold, editor, project));
    const std::string& held = editor->StartBlock();

    // "Tastenpaar 1" of "Bedienung" is shown read-only: a click marks it, Enter to change it gets
    // the box that says why, answered with Return.
    xtest::TEditorScreen screen(person_, *editor);
    ASSERT_TRUE(screen.FindTreeNode()) << "the tree marks no node";
    ASSERT_TRUE(screen.ChooseNode("Bedienung")) << "the grid of \"Bedienung\" marks no row";
    ASSERT_TRUE(screen.ClickRow(0)) << "the click did not mark \"Tastenpaar 1\"";
    person_.Keys("Return");
    ASSERT_NO_FATAL_FAILURE(AnswerBoxWithReturn("switch"));
    const bool kept =
        WaitUntil(HeldWaitMs, [&] { return person_.ActiveWindow() == editor->MainWindow() && screen.RowMarked(0); });
    Picture("refused");
    EXPECT_TRUE(kept) << "the main window is not active with the person's row marked after the refused road";
    EXPECT_EQ(editor->DeviceWithoutBlock(), project) << "the refused road changed the project's objects or links";

    // The keyboard is in the grid, on that row: Down goes on to the next row, with no box.
    person_.Keys("Down");
    EXPECT_TRUE(WaitUntil(HeldWaitMs, [&] { return screen.RowMarked(1); }))
        << "Down did not move on to the next row; the grid marks row " << screen.MarkedRow().value_or(-1);
    Picture("down");
    EXPECT_FALSE(person_.ShownWindow(HeldBoxTitle)) << "Down after the refusal brought a box";

    // Back on the row as the person goes back to the host: nothing was changed, nothing is asked.
    ASSERT_TRUE(screen.ClickRow(0)) << "the click did not mark \"Tastenpaar 1\" again";
    screen.DeviceMenu("z");
    ASSERT_TRUE(editor->AwaitEnd(HeldWaitMs));
    // The held records are all there, as they were read.
    const std::string stored = editor->StoredBlock();
    for (const std::string& line : testsupport::BlockLines(held))
        if (const auto record = testsupport::RecordOfLine(line); record && record->Typ == pair.Typ) {
            EXPECT_NE(stored.find(line), std::string::npos) << "a key or rocker is gone: " << line;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldKeyPairOnX,
    ::testing::Values(THeldPairSwitch{"KeyPairMadeARocker", "held-time-switch", HoldFirstKey, DT_TS_TASTE},
                      THeldPairSwitch{"RockerMadeTwoKeys", "held-rocker", HoldFirstRocker, DT_TS_WIPPE}),
    [](const auto& info) { return std::string(info.param.Name); });

// A held function's grid walked with Tab and Down, as a person reads it: no box. A change (Enter,
// a digit typed) is refused with a box, answered with Return; the person is in their row again,
// and Down goes on from there.
class HeldGridOnX : public HeldOnX {};

TEST_F(HeldGridOnX, TabAndDownWalkAndAChangeIsRefusedInThePersonsRow)
{
    std::unique_ptr<xtest::TEditorOnX> editor;
    std::string project;
    ASSERT_NO_FATAL_FAILURE(OpenHeld(MadeProject("held-time-switch"), HoldSetPoints, editor, project));
    const std::string& held = editor->StartBlock();

    // The set points' first row clicked (the row's reason shows as a tip, no box), then Tab and
    // Down.
    xtest::TEditorScreen screen(person_, *editor);
    ASSERT_TRUE(screen.FindTreeNode()) << "the tree marks no node";
    ASSERT_TRUE(screen.ChooseNode("Sollw")) << "the grid of the set points marks no row";
    ASSERT_TRUE(screen.ClickRow(0)) << "the click did not mark the set points' first row";
    person_.Keys("Tab");
    std::optional<int> tabbed;
    EXPECT_TRUE(WaitUntil(HeldWaitMs, [&] {
        tabbed = screen.MarkedRow();
        return tabbed && *tabbed > 0;
    })) << "Tab did not walk on from the first row";
    ASSERT_TRUE(tabbed);
    person_.Keys("Down");
    const int row = *tabbed + 1;
    EXPECT_TRUE(WaitUntil(HeldWaitMs, [&] { return screen.RowMarked(row); }))
        << "Down did not walk on from row " << *tabbed << "; the grid marks row " << screen.MarkedRow().value_or(-1);
    Picture("walked");
    EXPECT_FALSE(person_.ShownWindow(HeldBoxTitle)) << "walking brought a box";
    EXPECT_EQ(person_.ActiveWindow(), editor->MainWindow()) << "walking left the main window";

    // Each change is refused with a box; after Return the person is in their row.
    for (const char* key : {"Return", "5"}) {
        person_.Keys(key);
        ASSERT_NO_FATAL_FAILURE(AnswerBoxWithReturn(std::string("key-") + key));
        EXPECT_TRUE(WaitUntil(HeldWaitMs,
                              [&] { return person_.ActiveWindow() == editor->MainWindow() && screen.RowMarked(row); }))
            << "after the box of " << key << " the main window is not active with row " << row << " marked; it marks "
            << screen.MarkedRow().value_or(-1);
    }
    person_.Keys("Down");
    EXPECT_TRUE(WaitUntil(HeldWaitMs, [&] { return screen.RowMarked(row + 1); }))
        << "Down did not walk on after the refusals; the grid marks row " << screen.MarkedRow().value_or(-1);
    Picture("after");
    EXPECT_FALSE(person_.ShownWindow(HeldBoxTitle)) << "Down after the refusals brought a box";
    EXPECT_EQ(editor->StoredBlock(), held) << "the refused changes wrote the block";
    EXPECT_EQ(editor->DeviceWithoutBlock(), project) << "the refused changes changed the project";
}

} // namespace
