// The time field as a person types into it: every command that adds or changes a row takes
// the time the field shows at that moment.
#include "views/DlgRaumtempSchaltuhrDaten.h"
#include "views/DlgSchaltuhrDaten.h"
#include "platform/Cp1252.h"
#include "tests/support/ScriptedUi.h"
#include "tests/views/SchaltuhrTestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace schaltzeit {
namespace {

using namespace T_DB_EnumSchaltuhr;

// Each file keeps its own copy of this lookup in its anonymous namespace. Like the other copy, it
// only records a failure when the name is missing.
template <class T>
T* Kind(QWidget& dialog, const char* name)
{
    T* kind = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(kind, nullptr) << name;
    return kind;
}

// Collects column 1, the time text, for every row in model order.
std::vector<std::string> Zeiten(QWidget& dialog)
{
    const QAbstractItemModel* modell = Kind<QTreeView>(dialog, "LvSchaltzeiten")->model();
    std::vector<std::string> texte;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
        texte.push_back(platform::FromQString(modell->index(zeile, 1).data().toString()));
    return texte;
}

// How the caret gets into the field before typing: a click that puts it at a place (0 before
// the hour, 5 at the end), or Tab.
enum class TWeg {
    // The six click places must stay first and in order, because Betrete turns them into caret
    // positions 0 to 5 by subtracting KlickAufStelle0.
    KlickAufStelle0,
    KlickAufStelle1,
    KlickAufStelle2,
    KlickAufStelle3,
    KlickAufStelle4,
    KlickAufStelle5,
    Tab
};
// The command that takes the input.
enum class TBefehl { AltH, KlickHinzufuegen, Enter };

// A parameter row for the typing test. name becomes the test name suffix through the generator
// lambda below, so each name must be unique and made of letters and digits only.
struct TFall {
    const char* name;
    TWeg weg;
    const char* getippt;
    TBefehl befehl;
    const char* zeile; // the time of the row added
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const TFall& fall, std::ostream* out)
{
    *out << fall.name;
}

// Opens the dialog with one scene-recall switch and ticks Monday so that Add is enabled. It then
// keeps a pointer to the time field. Activation is waited for because the Tab and Alt key cases
// need keyboard focus.
class SchaltuhrFeld : public ::testing::Test {
protected:
    SchaltuhrFeld()
    {
        Schaltuhr1 = MachSchaltuhr(1, dfSzenenabruf, wtyByte);
        Dialog = std::make_unique<TDlgSchaltuhrDaten>(
            nullptr, nullptr, nullptr, std::map<int, TSchaltuhr*>{{1, Schaltuhr1.get()}},
            std::map<int, std::map<int, tagSchaltuhrDaten>*>{{1, Schaltuhr1->GetPointerMapSchaltDaten()}}, false);
        Dialog->show();
        Dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Dialog.get())) << "the editor did not become active";
        Klick("ChkBoxMontag");
        Feld = Kind<QLineEdit>(*Dialog, "EdtUhrzeit");
    }

    // Always clicks the centre. Every caller in this file passes a check box or a push button,
    // never a radio button.
    void Klick(const char* name) const
    {
        auto* knopf = Kind<QAbstractButton>(*Dialog, name);
        QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
    }

    // A click into the field that puts the caret before the character at that place.
    void KlickInsFeld(int stelle) const
    {
        // Scans the field pixel by pixel along its middle line and clicks the first x that
        // cursorPositionAt maps to the wanted place. For "07:00", place 0 is before the hour, 2 is
        // before the separator and 5 is at the end.
        for (int x = 0; x < Feld->width(); ++x) {
            const QPoint punkt(x, Feld->height() / 2);
            if (Feld->cursorPositionAt(punkt) == stelle) {
                QTest::mouseClick(Feld, Qt::LeftButton, {}, punkt);
                ASSERT_TRUE(Feld->hasFocus());
                // Checked after the click, because the field's own mouse and focus handling
                // decides where the caret really ends. An ASSERT here leaves only this helper, so
                // the calling test continues.
                ASSERT_EQ(Feld->cursorPosition(), stelle) << "the click put the caret elsewhere";
                return;
            }
        }
        FAIL() << "no place of the field gives caret " << stelle;
    }

    void Betrete(TWeg weg) const
    {
        switch (weg) {
        case TWeg::KlickAufStelle0:
        case TWeg::KlickAufStelle1:
        case TWeg::KlickAufStelle2:
        case TWeg::KlickAufStelle3:
        case TWeg::KlickAufStelle4:
        case TWeg::KlickAufStelle5:
            // KlickAufStelle3 minus KlickAufStelle0 gives 3, the caret place to click.
            KlickInsFeld(static_cast<int>(weg) - static_cast<int>(TWeg::KlickAufStelle0));
            break;
        case TWeg::Tab:
            // Tab from the day box just clicked, round the dialog to the field.
            for (int schritt = 0; schritt < 40 && !Feld->hasFocus(); ++schritt)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(Feld->hasFocus()) << "Tab did not reach the field";
            break;
        }
    }

    // Alt+H as typed: the mnemonic clicks the button a moment later, the field keeping the focus.
    void AltH() const
    {
        // The row count is taken before the key, so the wait can tell a new row from the old ones.
        // The wait also ends on an error box, which lets the invalid-time test return early
        // instead of running the full 5000 ms.
        const std::size_t vorher = Zeiten(*Dialog).size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Zeiten(*Dialog).size() > vorher || !Ui.boxes().empty(); }, 5000))
            << "Alt+H added no row";
    }

    testsupport::ScriptedUi Ui;
    std::unique_ptr<TSchaltuhr> Schaltuhr1;
    std::unique_ptr<TDlgSchaltuhrDaten> Dialog;
    // Stays null until the constructor has opened the dialog.
    QLineEdit* Feld = nullptr;
};

class SchaltuhrEingabe : public SchaltuhrFeld, public ::testing::WithParamInterface<TFall> {};

TEST_P(SchaltuhrEingabe, TheRowTakesTheTimeTheFieldShows)
{
    Betrete(GetParam().weg);
    QTest::keyClicks(Feld, GetParam().getippt);
    // The field is checked right after typing, so a failure here belongs to the typing and not to
    // the command.
    EXPECT_EQ(platform::FromQString(Feld->text()), GetParam().zeile);
    switch (GetParam().befehl) {
    case TBefehl::AltH:
        AltH();
        break;
    case TBefehl::KlickHinzufuegen:
        Klick("BtnAdd");
        break;
    case TBefehl::Enter:
        // Enter adds the row as "Hinzufügen" does.
        QTest::keyClick(Feld, Qt::Key_Return);
        // The field is checked again after Return, because Enter must add the row without changing
        // the time shown.
        EXPECT_EQ(platform::FromQString(Feld->text()), GetParam().zeile);
        break;
    }
    EXPECT_TRUE(Ui.boxes().empty());
    // The row holds the typed time and the list has exactly one row, since the map started empty.
    EXPECT_EQ(Zeiten(*Dialog), std::vector<std::string>{GetParam().zeile});
}

INSTANTIATE_TEST_SUITE_P(
    Wege, SchaltuhrEingabe,
    ::testing::Values(
        TFall{"FourDigitsAfterAClickThenAltH", TWeg::KlickAufStelle1, "0930", TBefehl::AltH, "09:30"},
        TFall{"TimeWithSeparatorAfterAClick", TWeg::KlickAufStelle1, "06:30", TBefehl::AltH, "06:30"},
        TFall{"ClickInTheMinutesTypesMinutes", TWeg::KlickAufStelle4, "45", TBefehl::AltH, "07:45"},
        TFall{"FourDigitsThenTheButton", TWeg::KlickAufStelle1, "2215", TBefehl::KlickHinzufuegen, "22:15"},
        TFall{"TabThenEnter", TWeg::Tab, "1545", TBefehl::Enter, "15:45"},
        // Four digits are the whole time wherever the click put the caret.
        TFall{"FourDigitsAfterAClickBeforeTheHour", TWeg::KlickAufStelle0, "0630", TBefehl::AltH, "06:30"},
        TFall{"FourDigitsAfterAClickBeforeTheSeparator", TWeg::KlickAufStelle2, "0630", TBefehl::AltH, "06:30"},
        TFall{"FourDigitsAfterAClickAfterTheSeparator", TWeg::KlickAufStelle3, "0630", TBefehl::AltH, "06:30"},
        TFall{"FourDigitsAfterAClickInTheMinutes", TWeg::KlickAufStelle4, "0930", TBefehl::AltH, "09:30"},
        TFall{"FourDigitsAfterAClickAtTheEnd", TWeg::KlickAufStelle5, "0630", TBefehl::AltH, "06:30"},
        TFall{"TimeWithSeparatorAfterAClickInTheMinutes", TWeg::KlickAufStelle3, "06:30", TBefehl::AltH, "06:30"},
        TFall{"TimeWithSeparatorAfterAClickAtTheEnd", TWeg::KlickAufStelle5, "06:30", TBefehl::AltH, "06:30"},
        TFall{"FourDigitsInTheMinutesThenEnter", TWeg::KlickAufStelle4, "0630", TBefehl::Enter, "06:30"},
        TFall{"FourDigitsInTheMinutesThenTheButton", TWeg::KlickAufStelle3, "2215", TBefehl::KlickHinzufuegen,
              "22:15"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchaltuhrFeld, NoTimeInTheFieldIsReportedAndAddsNothing)
{
    // "9999" typed from the front shows 99:99. Alt+H then raises one error box and adds no row,
    // and the AltH helper returns as soon as the box appears.
    KlickInsFeld(0);
    QTest::keyClicks(Feld, "9999");
    AltH();
    ASSERT_EQ(Ui.boxes().size(), 1u);
    EXPECT_EQ(Ui.boxes()[0].text, "99:99 ist keine g\xfcltige Zeitangabe!");
    EXPECT_TRUE(Zeiten(*Dialog).empty());
}

TEST_F(SchaltuhrFeld, TakingAnEditedRowTakesTheTimeTyped)
{
    Klick("BtnAdd");
    ASSERT_EQ(Zeiten(*Dialog), std::vector<std::string>{"07:00"});
    auto* liste = Kind<QTreeView>(*Dialog, "LvSchaltzeiten");
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 2)).center());
    // Selecting row 0 and clicking BtnEdit loads the 07:00 row into the field.
    Klick("BtnEdit"); // "B&earbeiten"
    KlickInsFeld(1);
    QTest::keyClicks(Feld, "1215");
    // The same button now applies the edit. The row must take 12:15, the time typed, and not the
    // time loaded.
    Klick("BtnEdit"); // "Übe&rnehmen"
    EXPECT_EQ(Zeiten(*Dialog), std::vector<std::string>{"12:15"});
}

// The Alt letter of each caption, and its words without the '&'.
std::map<QChar, QString> AltBuchstaben(QWidget& dialog)
{
    // Only QAbstractButton descendants are read, so labels with a buddy are not checked. emplace
    // keeps the first caption, so a letter found twice is reported with both captions.
    std::map<QChar, QString> buchstaben;
    for (QAbstractButton* knopf : dialog.findChildren<QAbstractButton*>()) {
        const QKeySequence taste = QKeySequence::mnemonic(knopf->text());
        if (taste.isEmpty())
            continue;
        // For letters, the key code equals the Unicode value of the upper-case letter. Alt+H
        // therefore maps to 'H' whatever case the caption uses.
        const QChar buchstabe(static_cast<char16_t>(taste[0].key()));
        const auto [platz, neu] = buchstaben.emplace(buchstabe, knopf->text());
        EXPECT_TRUE(neu) << "Alt+" << QString(buchstabe).toStdString() << " names " << platz->second.toStdString()
                         << " and " << knopf->text().toStdString();
    }
    return buchstaben;
}

TEST_F(SchaltuhrFeld, EveryAltLetterNamesOneControlInBothModes)
{
    // A row is added first so that the list has something to select for edit mode.
    Klick("BtnAdd");
    const std::map<QChar, QString> blaettern = AltBuchstaben(*Dialog);
    EXPECT_EQ(blaettern.at(u'H'), "&Hinzuf\u00fcgen") << "Alt+H adds a row";
    EXPECT_EQ(blaettern.at(u'B'), "&Benutzerdefiniert");
    EXPECT_EQ(blaettern.at(u'E'), "Wochen&ende");
    EXPECT_EQ(blaettern.at(u'C'), "Abbre&chen");
    EXPECT_EQ(Kind<QPushButton>(*Dialog, "BtnEdit")->text(), "Be&arbeiten");

    auto* liste = Kind<QTreeView>(*Dialog, "LvSchaltzeiten");
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 2)).center());
    // Alt+A is sent to the list, which holds the focus after the click. The qWaitFor below lets
    // the mnemonic's click arrive.
    QTest::keyClick(liste, Qt::Key_A, Qt::AltModifier); // "Be&arbeiten"
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Kind<QPushButton>(*Dialog, "BtnEdit")->text() == "Übe&rnehmen"; }, 5000))
        << "Alt+A did not start editing the row";
    const std::map<QChar, QString> bearbeiten = AltBuchstaben(*Dialog);
    EXPECT_EQ(bearbeiten.at(u'B'), "&Benutzerdefiniert");
    EXPECT_EQ(bearbeiten.at(u'C'), "Abbre&chen") << "the dialog's Cancel keeps its letter";
    // In edit mode the delete button cancels the edit. Its letter differs from C, which the
    // dialog's own Cancel keeps.
    EXPECT_EQ(Kind<QPushButton>(*Dialog, "BtnDelete")->text(), "Abbreche&n");

    KlickInsFeld(1);
    QTest::keyClicks(Feld, "1215");
    // Alt+R is pressed while the field holds the focus, and the row must still take 12:15.
    QTest::keyClick(Feld, Qt::Key_R, Qt::AltModifier); // "Übe&rnehmen"
    EXPECT_TRUE(QTest::qWaitFor([this] { return Zeiten(*Dialog) == std::vector<std::string>{"12:15"}; }, 5000))
        << "Alt+R did not take the edited row with the time typed";
    EXPECT_EQ(Kind<QPushButton>(*Dialog, "BtnEdit")->text(), "Be&arbeiten");
}

TEST(RaumtempEingabe, EveryAltLetterNamesOneControl)
{
    TMapSchaltDaten map;
    TDlgRaumtempSchaltuhrDaten dialog(nullptr, nullptr, nullptr, &map, false);
    dialog.show();
    const std::map<QChar, QString> buchstaben = AltBuchstaben(dialog);
    EXPECT_EQ(buchstaben.at(u'H'), "&Hinzuf\u00fcgen");
    EXPECT_EQ(buchstaben.at(u'E'), "Wochen&ende");
}

TEST_F(SchaltuhrFeld, ColumnsShowTheirTextsAndTheListGrowsWithTheDialog)
{
    for (const char* tag : {"ChkBoxMittwoch", "ChkBoxFreitag", "ChkBoxSonntag"})
        Klick(tag);
    Klick("BtnAdd");
    auto* liste = Kind<QTreeView>(*Dialog, "LvSchaltzeiten");
    const QFontMetrics metrics(liste->font());
    // Column 0 is not checked. Each other column must be at least as wide as its header hint and
    // as the text advance of every cell in it.
    for (int spalte = 1; spalte < liste->model()->columnCount(); ++spalte) {
        EXPECT_GE(liste->columnWidth(spalte), liste->header()->sectionSizeHint(spalte)) << "caption of " << spalte;
        for (int zeile = 0; zeile < liste->model()->rowCount(); ++zeile) {
            const QString text = liste->model()->index(zeile, spalte).data().toString();
            EXPECT_GE(liste->columnWidth(spalte), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
    const QSize vorher = Dialog->size();
    const QRect listeVorher = liste->geometry();
    const QRect okVorher = Kind<QPushButton>(*Dialog, "BtnOk")->geometry();
    Dialog->resize(vorher + QSize(120, 80));
    // The resize is waited for because a window manager may apply it later or refuse it.
    EXPECT_TRUE(QTest::qWaitFor([this, vorher] { return Dialog->size() == vorher + QSize(120, 80); }, 5000))
        << "the editor cannot be made larger";
    // The list takes all of the extra 120 by 80 pixels, and Ok moves by exactly that amount. The
    // list therefore stretches while Ok stays anchored to the lower right corner.
    EXPECT_EQ(liste->geometry().size(), listeVorher.size() + QSize(120, 80));
    EXPECT_EQ(Kind<QPushButton>(*Dialog, "BtnOk")->geometry(), okVorher.translated(120, 80));
}

TEST(RaumtempEingabe, AltHTakesTheTimeTyped)
{
    testsupport::ScriptedUi ui;
    TMapSchaltDaten map;
    TDlgRaumtempSchaltuhrDaten dialog(nullptr, nullptr, nullptr, &map, false);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << "the editor did not become active";
    auto* montag = Kind<QCheckBox>(dialog, "ChkBoxMontag");
    QTest::mouseClick(montag, Qt::LeftButton, {}, montag->rect().center());
    auto* feld = Kind<QLineEdit>(dialog, "EdtUhrzeit");
    feld->setFocus(Qt::MouseFocusReason);
    // Place 2 is just before the separator. Four digits typed there still give the whole time,
    // 06:30.
    feld->setCursorPosition(2);
    QTest::keyClicks(feld, "0630");
    QTest::keyClick(feld, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return Zeiten(dialog).size() == 1; }, 5000)) << "Alt+H added no row";
    EXPECT_EQ(Zeiten(dialog), std::vector<std::string>{"06:30"});
}

} // namespace
} // namespace schaltzeit
