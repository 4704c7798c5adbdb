// A time switch whose settings are held after a damaged open, on the real X server: its
// switching-time dialog, opened through the menu, shows the stored time read-only; the person's
// changes (a double click on the time, a new time taken with Enter) are refused with a box each,
// and the project holds what it held before. A key whose settings are held: the key pair made a
// rocker is refused and taken back with a box, and the grid still marks the person's row.

#include "tests/x11/EditorOnX.h"
#include "tests/x11/EditorScreen.h"
#include "tests/x11/Waiting.h"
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

class HeldTimeSwitchOnX : public ::testing::Test {
protected:
    // The demo project with time switch 1 on and its one switching time, made by a session of
    // the stand-in host with the editor off screen.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<testsupport::TempDir>();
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
        const QString project = QString::fromStdString(Project().string());
        run(QStringLiteral(PANELCONF_SOURCE_DIR "/scripts/lay-out-home"),
            {QStringLiteral(PANELCONF_BUILD_DIR), QString::fromStdString(home.string())}, environment);
        run(QStringLiteral(ETSHOST_PATH), {QStringLiteral("init"), QStringLiteral("--db"), project}, environment);
        run(QStringLiteral(ETSHOST_PATH),
            {QStringLiteral("run"), QStringLiteral("--db"), project, QStringLiteral("--editor"),
             QStringLiteral(EDITOR_PATH), QStringLiteral("--script"),
             QStringLiteral(PANELCONF_SOURCE_DIR "/tests/x11/held-time-switch.session")},
            environment);
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static std::filesystem::path Project() { return folder_->path() / "timeswitch.ets"; }

    // The record that the first function of the type names (link) with a yes/no field that reads
    // as none: the open holds the function's settings as read.
    static std::string HoldFirst(const std::string& block, int typ,
                                 const std::function<std::int32_t(const TDatenStruktur&)>& link)
    {
        std::vector<std::string> lines = testsupport::BlockLines(block);
        std::int32_t first = 0;
        for (const std::string& line : lines)
            if (const auto record = testsupport::RecordOfLine(line); record && record->Typ == typ) {
                first = link(*record);
                break;
            }
        for (std::string& line : lines)
            if (const auto record = testsupport::RecordOfLine(line); record && first > 0 && record->Handle == first)
                if (const std::size_t at = line.find(",false,"); at != std::string::npos)
                    line.replace(at, 7, ",tree,");
        return testsupport::JoinedBlock(lines);
    }
    // Time switch 1's first switching times record.
    static std::string HoldTimeSwitch(const std::string& block)
    {
        return HoldFirst(block, DT_SCHALTUHR, [](const TDatenStruktur& record) { return record.Next; });
    }
    // The record the first key names as its function's.
    static std::string HoldFirstKey(const std::string& block)
    {
        return HoldFirst(block, DT_TS_TASTE, [](const TDatenStruktur& record) { return record.Param4; });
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

    void SetUp() override
    {
        const std::string block = std::filesystem::exists(Project()) ? StoredOf(Project()) : std::string();
        if (block.find(std::to_string(HeldDaily1845)) == std::string::npos)
            GTEST_SKIP() << "the session stored no switching time 18:45";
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

    void Picture(const std::string& step) const
    {
        std::filesystem::create_directories(X11_SCREENSHOT_DIR);
        person_.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/HeldTimeSwitchOnX-" + step + ".png");
    }

    // The box that says why, shown above the rest and active; one click on its OK.
    void AnswerBox(const std::string& after)
    {
        std::optional<std::string> box;
        const bool up = WaitUntil(HeldWaitMs, [&] {
            box = person_.ShownWindow(HeldBoxTitle);
            return box && person_.ActiveWindow() == *box;
        });
        Picture(after + "-box");
        ASSERT_TRUE(up) << "no box was shown and active after " << after << " within " << HeldWaitMs / 1000 << " s";
        const std::vector<QPoint> labels = xtest::ButtonLabels(person_.Screen(), person_.Inside(*box));
        ASSERT_FALSE(labels.empty()) << "the box's OK was not found";
        person_.Click(labels.front());
        ASSERT_TRUE(WaitUntil(HeldWaitMs, [&] { return person_.ShownWindow(HeldBoxTitle) != box; }))
            << "the box after " << after << " was still shown after the click on OK";
    }

    // The editor on the block that damage makes, past the open's box that says which settings it
    // holds; project: the project without its block, as it stood before.
    void OpenHeld(const std::function<std::string(const std::string&)>& damage,
                  std::unique_ptr<xtest::TEditorOnX>& editor, std::string& project)
    {
        ASSERT_EQ(server_.Failure(), "");
        ASSERT_TRUE(server_.KeyboardLayout("de"));
        xtest::TEditorOnX::TOptions options;
        options.Project = Project();
        options.Damage = damage;
        editor = std::make_unique<xtest::TEditorOnX>(server_, options);
        ASSERT_EQ(editor->Failure(), "");
        const std::string held = editor->StartBlock();
        ASSERT_NE(held.find(",tree,"), std::string::npos) << "the block was not damaged";
        project = WithoutBlock(editor->Dump());
        ASSERT_NO_FATAL_FAILURE(AnswerBox("open"));
        ASSERT_TRUE(editor->AwaitMainWindow(HeldWaitMs)) << "the editor's main window did not come after the box";
    }

    // The project without the block: the device's parameters, objects and links.
    static std::string WithoutBlock(const std::string& dump)
    {
        std::istringstream lines(dump);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Data block:", 0) != 0)
                kept += line + "\n";
        return kept;
    }

    static inline std::unique_ptr<testsupport::TempDir> folder_;
    xtest::TXServer server_;
    xtest::TXPerson person_{server_};
};

TEST_F(HeldTimeSwitchOnX, TheDialogShowsTheHeldTimeAndRefusesChanges)
{
    std::unique_ptr<xtest::TEditorOnX> editor;
    std::string project;
    ASSERT_NO_FATAL_FAILURE(OpenHeld(HoldTimeSwitch, editor, project));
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
    EXPECT_EQ(WithoutBlock(editor->Dump()), project) << "the project changed while the dialog was open";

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
    EXPECT_EQ(WithoutBlock(editor->Dump()), project) << "the project's objects or links changed";
}

TEST_F(HeldTimeSwitchOnX, ARefusedRoadLeavesThePersonInTheirRow)
{
    std::unique_ptr<xtest::TEditorOnX> editor;
    std::string project;
    ASSERT_NO_FATAL_FAILURE(OpenHeld(HoldFirstKey, editor, project));
    const std::string& held = editor->StartBlock();

    // "Tastenpaar 1" of "Bedienung" opened, "Wippe" chosen with Down and taken with Enter: the
    // road would remove the held key.
    xtest::TEditorScreen screen(person_, *editor);
    ASSERT_TRUE(screen.FindTreeNode()) << "the tree marks no node";
    ASSERT_TRUE(screen.ChooseNode("Bedienung")) << "the grid of \"Bedienung\" marks no row";
    ASSERT_TRUE(screen.ClickRow(0)) << "the click did not open \"Tastenpaar 1\"";
    person_.Keys("Down");
    person_.Keys("Return");
    ASSERT_NO_FATAL_FAILURE(AnswerBox("key-pair"));
    const bool kept = WaitUntil(HeldWaitMs, [&] { return screen.RowMarked(0); });
    Picture("key-pair-refused");
    EXPECT_TRUE(kept) << "the grid marks no row after the refused road";
    EXPECT_EQ(WithoutBlock(editor->Dump()), project) << "the refused road changed the project's objects or links";

    // Back to the host: the keys are all there, as they were read.
    xtest::TEditorScreen(person_, *editor).DeviceMenu("z");
    ASSERT_TRUE(editor->AwaitEnd(HeldWaitMs));
    const std::string stored = editor->StoredBlock();
    for (const std::string& line : testsupport::BlockLines(held))
        if (const auto record = testsupport::RecordOfLine(line); record && record->Typ == DT_TS_TASTE) {
            EXPECT_NE(stored.find(line), std::string::npos) << "a key is gone: " << line;
        }
}

} // namespace
