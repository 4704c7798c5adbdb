/*
 * Tests the quick help: finding a numbered section in plain lines and in rich text, choosing the
 * format by file extension, and loading one section into a QTextDocument. Also tests the help pane
 * of a configuration window, which shows the section of the grid row being entered. A section
 * starts at a line #id plus its number and ends at the next line that starts with #id. The pane
 * fixture writes a small RTF help file, builds the device, then opens a window on node 6 and moves
 * between rows with SetActiveCell and event delivery.
 */
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "platform/FileIo.h"
#include "tests/views/FormVerwFixture.h"
#include "views/DrawGridSEView.h"
#include "views/FDockMeld.h"
#include "views/QuickHelpSections.h"

#include <QMainWindow>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <filesystem>

namespace viewstest {
namespace {

// File names are appended directly, so this folder from QUICKHELP_FIXTURES must end with a
// separator.
const std::string Fixtures = QUICKHELP_FIXTURES;

// Input lines, the number looked for, and the lines expected between its marker and the next #id
// line.
struct PlainCase {
    const char* name;
    std::vector<std::string> lines;
    int helpNumber;
    std::vector<std::string> section;
};

class PlainSection : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainSection, IsFoundByItsMarkerLine)
{
    EXPECT_EQ(views::FindPlainSection(GetParam().lines, GetParam().helpNumber), GetParam().section);
}

// The match ignores letter case but not blanks, and the number must match whole (#id100 is not
// #id10). The first marker wins, a non-number #id line still ends a section, the last section runs
// to the end, and a missing number gives nothing.
INSTANTIATE_TEST_SUITE_P(Lines, PlainSection,
                         ::testing::Values(PlainCase{"Marker", {"x", "#id10", "a", "b", "#id11", "c"}, 10, {"a", "b"}},
                                           PlainCase{"LastSection", {"#id10", "a", "b", "#id11", "c"}, 11, {"c"}},
                                           PlainCase{"CapitalsMatch", {"#ID10", "a", "#Id11"}, 10, {"a"}},
                                           PlainCase{"TrailingBlankDoesNot", {"#id10 ", "a"}, 10, {}},
                                           PlainCase{"LeadingBlankDoesNot", {" #id10", "a"}, 10, {}},
                                           PlainCase{"LongerNumberDoesNot", {"#id100", "a"}, 10, {}},
                                           PlainCase{"FirstMarkerCounts", {"#id10", "a", "#id10", "b"}, 10, {"a"}},
                                           PlainCase{"AnyIdLineEnds", {"#id10", "a", "#idx", "b"}, 10, {"a"}},
                                           PlainCase{"Missing", {"#id10", "a"}, 7, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a lower-case rtf or txt ending counts; RTF and hlp give None.
TEST(QuickHelpFormat, IsTheExactExtension)
{
    EXPECT_EQ(views::QuickHelpFormatOf("a/Vantu_Deu.rtf"), views::TQuickHelpFormat::RichText);
    EXPECT_EQ(views::QuickHelpFormatOf("a/help.txt"), views::TQuickHelpFormat::PlainText);
    EXPECT_EQ(views::QuickHelpFormatOf("a/help.RTF"), views::TQuickHelpFormat::None);
    EXPECT_EQ(views::QuickHelpFormatOf("a/help.hlp"), views::TQuickHelpFormat::None);
}

// Paragraphs are split by U+2029, the separator Qt text documents use. A section runs from after
// its marker's separator to the next marker, so it keeps its trailing separator. #id1 must not
// match #id12, and a missing number gives an empty range at the text's end.
TEST(RichSection, TheMarkerOfOneNeverFindsTheMarkerOfTwelve)
{
    const QString text = QStringLiteral("#id12\u2029zwoelf\u2029#id1\u2029eins\u2029#id13");
    const views::TSectionRange one = views::FindRichSection(text, 1);
    EXPECT_EQ(text.mid(one.start, one.end - one.start), QStringLiteral("eins\u2029"));
    const views::TSectionRange twelve = views::FindRichSection(text, 12);
    EXPECT_EQ(text.mid(twelve.start, twelve.end - twelve.start), QStringLiteral("zwoelf\u2029"));
    const views::TSectionRange missing = views::FindRichSection(text, 2);
    EXPECT_EQ(missing.start, text.size());
    EXPECT_EQ(missing.end, text.size());
}

// Each load is expected to succeed even when the section is missing; that case then shows as empty
// or index-only text.
QString Load(const std::string& file, int helpNumber, bool index, QTextDocument& document)
{
    EXPECT_TRUE(views::LoadQuickHelpSection(Fixtures + file, helpNumber, index, document));
    return document.toPlainText();
}

// Plain sections join their lines with newlines. A missing number leaves an empty document, and
// each load replaces the previous text.
TEST(QuickHelpFile, PlainSectionsAreTheirLines)
{
    QTextDocument document;
    EXPECT_EQ(Load("sections.txt", 10, true, document), QStringLiteral("Zeile eins\nZeile zwei"));
    EXPECT_EQ(Load("sections.txt", 11, true, document), QStringLiteral("Elf"));
    EXPECT_EQ(Load("sections.txt", 7, true, document), QString());
}

// charFormat reports the character before the cursor, so position 1 tests the first character
// (bold) and 7 a character of the second word (normal).
TEST(QuickHelpFile, RichSectionsKeepTheirFormatting)
{
    QTextDocument document;
    EXPECT_EQ(Load("sections.rtf", 12, false, document), QString::fromUtf8("Zw\xC3\xB6lf fett\n"));
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(7);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(Load("sections.rtf", 1, false, document), QStringLiteral("Eins\n"));
}

// With the index flag, an Index: #id line with the number comes first even when the section is
// missing. Without the flag, a missing section leaves nothing.
TEST(QuickHelpFile, TheIndexLineComesFirstEvenWithoutASection)
{
    QTextDocument document;
    EXPECT_EQ(Load("sections.rtf", 950, true, document), QString::fromUtf8("Index: #id950\nNeun\nf\xC3\xBCnfzig\n"));
    EXPECT_EQ(Load("sections.rtf", 7, true, document), QStringLiteral("Index: #id7\n"));
    EXPECT_EQ(Load("sections.rtf", 7, false, document), QString());
}

// An unknown extension makes the load return false and leaves the earlier text in the document.
TEST(QuickHelpFile, AnotherFormatLeavesTheDocument)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("vorher"));
    EXPECT_FALSE(views::LoadQuickHelpSection(Fixtures + "sections.hlp", 1, false, document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("vorher"));
}

// The pane of a configuration window on the device of test objects, the help file in place.
class QuickHelpPane : public ConfigWindowTest {
protected:
    // The help folder is created before the file is written, and the help exists before
    // BuildDevice runs.
    QuickHelpPane()
    {
        std::filesystem::create_directories(std::filesystem::path(dm_->QuickHelpFileName).parent_path());
        WriteHelp("#id10\\par Zehn\\par #id11\\par Elf\\par");
        BuildDevice();
    }

    // Wraps the body in an {\rtf1 ...} group and replaces the file in one step. Each \par ends a
    // paragraph, so every #id marker stands on its own line.
    void WriteHelp(const std::string& sections)
    {
        platform::WriteFileAtomically(dm_->QuickHelpFileName, "{\\rtf1 " + sections + "}");
    }

    // Creates the help pane and selects node 6, whose rows 0 and 1 carry help number 10 and row 2
    // number 11, as the tests below expect. Deliver runs the queued events so the selection takes
    // effect.
    TFormVerw& OpenWithGrid()
    {
        TFormVerw& window = NewWindow();
        ShowMain();
        Fill(window);
        window.CreateMeldeFenster();
        window.SelectNode(map_.at(6));
        Deliver();
        return window;
    }

    // Activates the row's value column and delivers events so the pane has reacted before the test
    // reads it.
    static void Enter(TFormVerw& window, int row)
    {
        window.GridView->SetActiveCell(1, row);
        Deliver();
    }

    static QString Shown(const TFormVerw& window) { return window.RichEditMeld->toPlainText(); }
};

// Entering row 2 must load section 11, remember 11 as the last number and show it read-only in a
// pane titled Parameter Hilfe.
TEST_F(QuickHelpPane, ShowsTheSectionOfTheEnteredRowReadOnly)
{
    TFormVerw& window = OpenWithGrid();
    ASSERT_TRUE(window.HasMeldeFenster());
    EXPECT_EQ(window.DockMeld->windowTitle(), QStringLiteral("Parameter Hilfe"));
    Enter(window, 2);
    EXPECT_EQ(Shown(window), QStringLiteral("Elf\n"));
    EXPECT_EQ(window.LastHelpNumber(), 11);
    EXPECT_TRUE(window.RichEditMeld->isReadOnly());
    EXPECT_TRUE(window.RichEditMeld->isVisible());
}

// The pane reloads only when the number changes: row 1 shares number 10, so the rewritten file is
// not read. Selecting node 2 clears the pane and resets the last number to 0, so coming back shows
// the new text.
TEST_F(QuickHelpPane, ReloadsForAnotherNumberOrAfterAChildListOnly)
{
    TFormVerw& window = OpenWithGrid();
    Enter(window, 0);
    EXPECT_EQ(Shown(window), QStringLiteral("Zehn\n"));
    WriteHelp("#id10\\par Neu\\par");
    Enter(window, 1); // the same help number
    EXPECT_EQ(Shown(window), QStringLiteral("Zehn\n"));

    window.SelectNode(map_.at(2));
    Deliver();
    EXPECT_EQ(Shown(window), QString());
    EXPECT_EQ(window.LastHelpNumber(), 0);
    window.SelectNode(map_.at(6));
    Deliver();
    Enter(window, 1);
    EXPECT_EQ(Shown(window), QStringLiteral("Neu\n"));
}

// Closing keeps the height set by resizeDocks and resets the last number. Ctrl+F1 from the tree
// brings the pane back, docked at the bottom with that height.
TEST_F(QuickHelpPane, ClosedItOpensAgainWithCtrlF1AtItsFormerHeight)
{
    TFormVerw& window = OpenWithGrid();
    window.PanelInfoSeite->resizeDocks({window.DockMeld}, {150}, Qt::Vertical);
    Deliver();
    const int height = window.DockMeld->height();
    window.DockMeld->close();
    Deliver();
    EXPECT_FALSE(window.HasMeldeFenster());
    EXPECT_EQ(window.LastHelpNumber(), 0);

    window.Tree->setFocus();
    QTest::keyClick(window.Tree, Qt::Key_F1, Qt::ControlModifier);
    Deliver();
    ASSERT_TRUE(window.HasMeldeFenster());
    EXPECT_FALSE(window.DockMeld->isFloating());
    EXPECT_EQ(window.PanelInfoSeite->dockWidgetArea(window.DockMeld), Qt::BottomDockWidgetArea);
    EXPECT_EQ(window.DockMeld->height(), height);
}

// Docked, the pane takes height from the central widget. Floating turns it into a window, gives
// the grid the full height, and still follows the entered cell.
TEST_F(QuickHelpPane, FloatingLeavesTheRightPaneToTheGridAndFollowsTheCells)
{
    TFormVerw& window = OpenWithGrid();
    QWidget* pane = window.PanelInfoSeite->centralWidget();
    EXPECT_LT(pane->height(), window.PanelInfoSeite->height());
    window.DockMeld->setFloating(true);
    Deliver();
    EXPECT_EQ(pane->height(), window.PanelInfoSeite->height());
    EXPECT_TRUE(window.DockMeld->isWindow());
    Enter(window, 2);
    EXPECT_EQ(Shown(window), QStringLiteral("Elf\n"));

    window.DockMeld->setFloating(false);
    Deliver();
    EXPECT_LT(pane->height(), window.PanelInfoSeite->height());
}

// SetRegData writes the option as true while the pane is open and false once it is closed. A new
// window that reads true opens with the pane.
TEST_F(QuickHelpPane, ShowQuickHelpIsStoredAsOneOnlyWhileThePaneIsOpen)
{
    const TMyRegistry settings;
    const auto stored = [&] {
        bool on = false;
        settings.ReadIniBool(dm_->IniFileName, SECTION_OPTIONS, KEY_SHOWQUICKHELP, false, on);
        return on;
    };
    TFormVerw& window = OpenWithGrid();
    window.SetRegData();
    EXPECT_TRUE(stored());
    window.DockMeld->close();
    Deliver();
    window.SetRegData();
    EXPECT_FALSE(stored());

    settings.WriteIniBool(dm_->IniFileName, SECTION_OPTIONS, KEY_SHOWQUICKHELP, true);
    EXPECT_TRUE(NewWindow().HasMeldeFenster());
}

// ShowOnlineHilfe on an unreadable file still shows the pane read-only, then raises exactly one
// box captioned Fehler.
TEST_F(QuickHelpPane, AFailedLoadShowsThePaneReadOnlyAndThenTheBox)
{
    TFormVerw& window = OpenWithGrid();
    std::filesystem::remove(dm_->QuickHelpFileName);
    std::filesystem::create_symlink("/proc/self/mem", dm_->QuickHelpFileName); // a file that cannot be read
    window.ShowOnlineHilfe(10);
    EXPECT_TRUE(window.RichEditMeld->isReadOnly());
    EXPECT_TRUE(window.RichEditMeld->isVisible());
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes().front().caption, "Fehler");
}

} // namespace
} // namespace viewstest
