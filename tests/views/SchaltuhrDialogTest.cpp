/*
 * Drives the real TDlgSchaltuhrDaten and TDlgRaumtempSchaltuhrDaten widgets with simulated mouse
 * and keyboard input, then checks what they show and what they write back. The fixture builds two
 * time switches and hands the dialog pointers to their schedule maps. Tests therefore fill Map1
 * before Oeffne and read it after the dialog is gone. Helpers find child widgets by object name,
 * read one list column as strings, click buttons and save a captioned screenshot. Each test holds
 * a ScriptedUi, and the message boxes the dialog raised are read back from it.
 */
#include "views/DlgRaumtempSchaltuhrDaten.h"
#include "views/DlgSchaltuhrDaten.h"
#include "platform/Cp1252.h"
#include "tests/support/ScriptedUi.h"
#include "tests/views/SchaltuhrTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace schaltzeit {
namespace {

using namespace T_DB_EnumSchaltuhr;

// Searches every descendant, not only direct children. A missing name records a non-fatal failure
// that names the widget and returns whatever findChild gave.
template <class T>
T* Kind(QWidget& dialog, const char* name)
{
    T* kind = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(kind, nullptr) << name;
    return kind;
}

// Every expectation in this file is a std::string literal, so each widget text passes through
// FromQString before it is compared.
std::string Text(const QString& text)
{
    return platform::FromQString(text);
}

std::string Label(QWidget& dialog)
{
    return Text(Kind<QLabel>(dialog, "LblFreieSpeicherplaetze")->text());
}

// Returns the display text of column spalte for each row, in the row order of the model the tree
// view holds. Column 0 holds the slot number, 1 the time and 2 the days.
std::vector<std::string> Spalte(QWidget& dialog, int spalte)
{
    const QAbstractItemModel* modell = Kind<QTreeView>(dialog, "LvSchaltzeiten")->model();
    std::vector<std::string> texte;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
        texte.push_back(Text(modell->index(zeile, spalte).data().toString()));
    return texte;
}

void Klick(QWidget& dialog, const char* name)
{
    QAbstractButton* knopf = Kind<QAbstractButton>(dialog, name);
    // A radio item answers on its circle and text only.
    const bool radio = qobject_cast<QRadioButton*>(knopf) != nullptr;
    // Non-radio buttons take the click at their centre. A radio button takes it 8 pixels from its
    // left edge, halfway down.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, radio ? QPoint(8, knopf->height() / 2) : knopf->rect().center());
}

void Speichere(QWidget& dialog, const char* name)
{
    // The folder comes from a macro defined outside this file. mkpath also succeeds when the
    // folder already exists.
    const QString ordner = QStringLiteral(VIEWS_SCHALTUHR_SCREENSHOT_DIR);
    QDir().mkpath(ordner);
    // The client area under a plain caption bar, so that the picture shows the window caption.
    const QPixmap inhalt = dialog.grab();
    // A strip 22 pixels high is painted in the highlight colour above the grabbed client area. The
    // title is drawn in it with 6 pixels of margin on each side, so a 518-pixel-wide dialog gets a
    // 506-pixel text box starting at x 6.
    constexpr int titel = 22;
    QPixmap bild(inhalt.width(), inhalt.height() + titel);
    bild.fill(dialog.palette().color(QPalette::Highlight));
    QPainter maler(&bild);
    maler.setPen(dialog.palette().color(QPalette::HighlightedText));
    maler.setFont(dialog.font());
    maler.drawText(QRect(6, 0, inhalt.width() - 12, titel), Qt::AlignVCenter | Qt::AlignLeft, dialog.windowTitle());
    maler.drawPixmap(0, titel, inhalt);
    maler.end();
    // The .png suffix selects the format. A failed save is only a non-fatal expectation, so the
    // test goes on.
    EXPECT_TRUE(bild.save(ordner + QLatin1Char('/') + QLatin1String(name)));
}

// Switch 1 recalls scenes with byte values and switch 2 sends percentages. Both are built before
// each test body, so a test can fill their maps before opening the dialog.
class SchaltuhrDialog : public ::testing::Test {
protected:
    SchaltuhrDialog()
    {
        Schaltuhr1 = MachSchaltuhr(1, dfSzenenabruf, wtyByte);
        Schaltuhr2 = MachSchaltuhr(2, dfWert, wtyProzent);
    }

    // The dialog gets raw pointers to the switches and their maps, so the fixture's unique_ptrs
    // must outlive it. Waiting for activation matters because the focus, Tab and mnemonic checks
    // need an active window. If activation fails, only an expectation fails and the test carries
    // on.
    std::unique_ptr<TDlgSchaltuhrDaten> Oeffne()
    {
        auto dialog = std::make_unique<TDlgSchaltuhrDaten>(
            nullptr, nullptr, nullptr, std::map<int, TSchaltuhr*>{{1, Schaltuhr1.get()}, {2, Schaltuhr2.get()}},
            std::map<int, std::map<int, tagSchaltuhrDaten>*>{{1, Schaltuhr1->GetPointerMapSchaltDaten()},
                                                             {2, Schaltuhr2->GetPointerMapSchaltDaten()}},
            false);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    // Returns the map that Ok writes. Reading it with operator[] inserts a default entry for any
    // absent slot, which is what the comparisons with tagSchaltuhrDaten{} rely on.
    TMapSchaltuhrDaten& Map1() { return *Schaltuhr1->GetPointerMapSchaltDaten(); }

    // Declared first, so it is destroyed after both switches.
    testsupport::ScriptedUi Ui;
    std::unique_ptr<TSchaltuhr> Schaltuhr1;
    std::unique_ptr<TSchaltuhr> Schaltuhr2;
};

TEST_F(SchaltuhrDialog, OpensWithThePartsTextsAndSize)
{
    auto dialog = Oeffne();
    EXPECT_EQ(dialog->size(), QSize(518, 455));
    EXPECT_EQ(Text(dialog->windowTitle()), "Schaltuhr-Schaltzeiten");
    EXPECT_EQ(Text(Kind<QLineEdit>(*dialog, "EdtUhrzeit")->text()), "07:00");
    EXPECT_EQ(Text(Kind<QGroupBox>(*dialog, "GrpBoxWert")->title()), "Szene [1..8]");
    EXPECT_EQ(Text(Kind<QLineEdit>(*dialog, "EdtWert")->text()), "1");
    // The first number is the free slots and the second is the slots the ticked days need. With an
    // empty map and no day ticked this gives 14/0, and Add stays disabled.
    EXPECT_EQ(Label(*dialog), "Freie Speicherpl\xe4tze: 14/0");
    EXPECT_FALSE(Kind<QPushButton>(*dialog, "BtnAdd")->isEnabled());
    EXPECT_FALSE(Kind<QPushButton>(*dialog, "BtnHelp")->isEnabled());
    EXPECT_EQ(Kind<QComboBox>(*dialog, "CbxSchaltuhr")->count(), 2);
}

TEST_F(SchaltuhrDialog, TickedDaysAreAddedAsCompressedRows)
{
    auto dialog = Oeffne();
    for (const char* tag : {"ChkBoxMontag", "ChkBoxDienstag", "ChkBoxSamstag", "ChkBoxSonntag"})
        Klick(*dialog, tag);
    // Four ticked days need three slots, because Saturday and Sunday compress into one weekend
    // row. After adding, 14 - 3 = 11 slots are free.
    EXPECT_EQ(Label(*dialog), "Freie Speicherpl\xe4tze: 14/3");
    Klick(*dialog, "BtnAdd");
    EXPECT_EQ(Spalte(*dialog, 2), (std::vector<std::string>{"Mo ", "Di ", "Sa So "}));
    EXPECT_EQ(Label(*dialog), "Freie Speicherpl\xe4tze: 11/3");
    // The daily group item ticks every day box and locks it, so Wednesday ends up both checked and
    // disabled.
    Klick(*dialog, "RdGrpTage1"); // "&Täglich"
    EXPECT_FALSE(Kind<QCheckBox>(*dialog, "ChkBoxMittwoch")->isEnabled());
    EXPECT_TRUE(Kind<QCheckBox>(*dialog, "ChkBoxMittwoch")->isChecked());
}

TEST_F(SchaltuhrDialog, AnInvalidTimeIsReportedWhenTheFieldIsLeft)
{
    auto dialog = Oeffne();
    auto* zeit = Kind<QLineEdit>(*dialog, "EdtUhrzeit");
    zeit->setFocus();
    zeit->setCursorPosition(0);
    // Typing over "07:00" from the front replaces the digits and steps over the separator, which
    // gives 99:99.
    QTest::keyClicks(zeit, "9999");
    EXPECT_EQ(Text(zeit->text()), "99:99");
    QTest::keyClick(zeit, Qt::Key_Tab);
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "99:99 ist keine g\xfcltige Zeitangabe!");
    EXPECT_EQ(Ui.boxes()[0].caption, "Fehler");
    // Leaving the field with an invalid time raises exactly one error box and resets the field to
    // 00:00.
    EXPECT_EQ(Text(zeit->text()), "00:00");
}

TEST_F(SchaltuhrDialog, KeysAndArrowsStepTheTime)
{
    auto dialog = Oeffne();
    auto* zeit = Kind<QLineEdit>(*dialog, "EdtUhrzeit");
    zeit->setFocus();
    zeit->setCursorPosition(5);
    // With the caret at the end, Down steps the minutes. 00 wraps to 59 and the hour stays 07.
    QTest::keyClick(zeit, Qt::Key_Down);
    EXPECT_EQ(Text(zeit->text()), "07:59");
    QTest::keyClick(zeit, Qt::Key_Delete);
    QTest::keyClick(zeit, Qt::Key_End);
    EXPECT_EQ(Text(zeit->text()), "07:59");
    // Typed digits count for the arrows.
    zeit->setCursorPosition(0);
    QTest::keyClicks(zeit, "09");
    Klick(*dialog, "UpDownZeitHoch");
    // The hour 09 typed just before goes up to 10, and the hour digits are left selected.
    EXPECT_EQ(Text(zeit->text()), "10:59");
    EXPECT_EQ(zeit->selectedText(), QStringLiteral("10"));
}

TEST_F(SchaltuhrDialog, TheValueIsClampedWhenLeft)
{
    auto dialog = Oeffne();
    auto* wert = Kind<QLineEdit>(*dialog, "EdtWert");
    wert->setFocus();
    wert->selectAll();
    // The x is dropped while typing, giving 12. Leaving the field clamps 12 to the scene maximum
    // 8.
    QTest::keyClicks(wert, "1x2");
    EXPECT_EQ(Text(wert->text()), "12");
    Kind<QLineEdit>(*dialog, "EdtUhrzeit")->setFocus();
    EXPECT_EQ(Text(wert->text()), "8");
}

TEST_F(SchaltuhrDialog, OkWritesTheMapsCancelLeavesThem)
{
    Map1()[1] = Zeit(9, 0, 1, dfSzenenabruf, 3);
    Map1()[2] = Zeit(8, 0, 2, dfSzenenabruf, 4);
    {
        auto dialog = Oeffne();
        Klick(*dialog, "ChkBoxFreitag");
        Klick(*dialog, "BtnAdd");
        Klick(*dialog, "BtnCancel");
        // The dialog's result is read as returned: 2 after BtnCancel and 1 after BtnOk below.
        EXPECT_EQ(dialog->result(), 2);
    }
    EXPECT_EQ(Map1()[1], Zeit(9, 0, 1, dfSzenenabruf, 3));
    // The row added before Cancel never reached slot 3, which still holds only the entry
    // operator[] inserted.
    EXPECT_EQ(Map1()[3], tagSchaltuhrDaten{});

    auto dialog = Oeffne();
    Klick(*dialog, "ChkBoxFreitag");
    Klick(*dialog, "BtnAdd");
    Klick(*dialog, "BtnOk");
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(Map1()[1], Zeit(8, 0, 2, dfSzenenabruf, 4)); // opened sorted by time
    EXPECT_EQ(Map1()[2], Zeit(9, 0, 1, dfSzenenabruf, 3));
    // The new Friday row takes the default time 07:00 and the scene minimum 1, and lands after the
    // two existing rows.
    EXPECT_EQ(Map1()[3], Zeit(7, 0, 5, dfSzenenabruf, 1));
}

TEST_F(SchaltuhrDialog, ScreenshotsOfBrowseAndEditMode)
{
    Map1()[1] = Zeit(6, 30, 8, dfSzenenabruf, 2);
    Map1()[2] = Zeit(22, 0, 10, dfSzenenabruf, 8);
    Map1()[3] = Zeit(8, 15, 9, dfSzenenabruf, 3);
    Map1()[4] = Zeit(12, 0, 3, dfSzenenabruf, 5);
    auto dialog = Oeffne();
    QHeaderView* kopf = Kind<QTreeView>(*dialog, "LvSchaltzeiten")->header();
    // The first header click on the time column sorts descending and the second sorts ascending
    // again. The column stays marked with an asterisk.
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(1) + 10, 5));
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(1) + 10, 5));
    EXPECT_EQ(Text(kopf->model()->headerData(1, Qt::Horizontal).toString()), "Zeit *");
    EXPECT_EQ(Spalte(*dialog, 1), (std::vector<std::string>{"06:30", "08:15", "12:00", "22:00"}));
    Speichere(*dialog, "schaltuhr_browse.png");

    auto* liste = Kind<QTreeView>(*dialog, "LvSchaltzeiten");
    // In ascending time order, row 1 is the 08:15 row. Its day code 9 is the Saturday-and-Sunday
    // code, so edit mode selects the weekend group item checked below.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(1, 2)).center());
    Klick(*dialog, "BtnEdit");
    EXPECT_EQ(Text(dialog->windowTitle()), "Schaltuhr-Schaltzeiten [Bearbeiten-Modus]");
    // The system's words; the Alt letter moved off the B and E that the day groups hold.
    EXPECT_EQ(Text(Kind<QPushButton>(*dialog, "BtnEdit")->text()), "\xdc"
                                                                   "be&rnehmen");
    EXPECT_FALSE(Kind<QPushButton>(*dialog, "BtnAdd")->isVisible());
    EXPECT_TRUE(Kind<QRadioButton>(*dialog, "RdGrpTage3")->isChecked()); // "Wochen&ende"
    Speichere(*dialog, "schaltuhr_edit.png");
}

TEST_F(SchaltuhrDialog, DeletingSelectsTheNextRowAndADoubleClickEdits)
{
    for (int slot = 1; slot <= 3; ++slot)
        Map1()[slot] = Zeit(slot, 0, slot, dfSzenenabruf, slot);
    auto dialog = Oeffne();
    auto* liste = Kind<QTreeView>(*dialog, "LvSchaltzeiten");
    const auto zelle = [liste](int zeile) { return liste->visualRect(liste->model()->index(zeile, 2)).center(); };
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle(1));
    EXPECT_TRUE(Kind<QPushButton>(*dialog, "BtnEdit")->isEnabled());
    Klick(*dialog, "BtnDelete");
    // Deleting the middle row leaves 01:00 and 03:00. The selection stays at place 1, which now
    // holds 03:00.
    EXPECT_EQ(Spalte(*dialog, 1), (std::vector<std::string>{"01:00", "03:00"}));
    const QModelIndexList gewaehlt = liste->selectionModel()->selectedRows();
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.front().row(), 1);

    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle(0));
    // A double-click on a row starts edit mode like BtnEdit. It loads the row's time and day, here
    // day code 1, which ticks Monday. It also locks the list and the switch combo.
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zelle(0));
    EXPECT_EQ(Text(dialog->windowTitle()), "Schaltuhr-Schaltzeiten [Bearbeiten-Modus]");
    EXPECT_EQ(Text(Kind<QLineEdit>(*dialog, "EdtUhrzeit")->text()), "01:00");
    EXPECT_TRUE(Kind<QCheckBox>(*dialog, "ChkBoxMontag")->isChecked());
    EXPECT_FALSE(liste->isEnabled());
    EXPECT_FALSE(Kind<QComboBox>(*dialog, "CbxSchaltuhr")->isEnabled());
}

TEST(RaumtempDialog, ScreenshotWithAProtectionRow)
{
    testsupport::ScriptedUi ui;
    TMapSchaltDaten map;
    // All 28 slots start as default entries. These do not count as rows, so the four filled slots
    // leave 28 - 4 = 24 free.
    for (int slot = 1; slot <= 28; ++slot)
        map[slot] = tagSchaltDaten{};
    map[1] = {6, 0, 8, 0, 1};
    map[2] = {22, 0, 8, 0, 3};
    map[3] = {8, 0, 9, 0, 2};
    map[4] = {0, 30, 10, 0, 4};
    TDlgRaumtempSchaltuhrDaten dialog(nullptr, nullptr, nullptr, &map, false);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(572, 389));
    EXPECT_EQ(Text(dialog.windowTitle()), "Raumtemperatur-Schaltuhr-Schaltzeiten");
    EXPECT_EQ(Spalte(dialog, 3),
              (std::vector<std::string>{"Frost-/Hitzeschutz", "Komfort-Betrieb", "Standby-Betrieb", "Nacht-Betrieb"}));
    EXPECT_EQ(Kind<QComboBox>(dialog, "CbxBetriebsmodus")->count(), 3);
    EXPECT_EQ(Label(dialog), "Freie Speicherpl\xe4tze: 24/0");
    Speichere(dialog, "raumtemp_browse.png");
}

} // namespace
} // namespace schaltzeit
