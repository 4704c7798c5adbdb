// Ctrl+A in the text, number and time fields of the program's dialogs, with real keys: it selects
// the field's whole text, the next key replaces it, and no command of the main window runs.

#include "tests/focus/FocusTour.h"

#include "app/DlgJumpToObj.h"
#include "dialogs/DlgMyInputQuery.h"
#include "dialogs/options/DlgOptionen.h"
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "platform/UiService.h"
#include "views/TreeView.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <string>
#include <vector>

namespace {

using tour::TTour;
using tour::TTourStart;
using tour::TTourUi;

// Caption of the tree entry that TimeSwitchOn selects; the two cases that use it start on device
// 3.
const char* const SystemDevice3 = "Talvo IR-Tastsensor 5fach mit RTR + Display + Uhr";
// Caption of the tree entry selected by the link cases and by OpenGroupAddressSelection.
const char* const TimeObject = "Uhrzeit [Empfangen]";

// One field of one dialog: how the dialog is reached, how the field is found in it (null: not
// this window) and what typing after Ctrl+A gives.
struct TFieldCase {
    // Becomes the test's name suffix through CaseName and is printed by PrintTo, so each case
    // needs its own Name made only of letters, digits and underscores, as gtest requires.
    const char* Name;
    // Copied into the tour's start by StartOf; it picks the demo device the program opens.
    std::int32_t Device;
    std::vector<TTourStart::TSetting> Settings;
    // Runs the command that shows the dialog (the windows on the way are answered by Lead).
    std::function<void(TTour&)> Show;
    // Called on every modal window; a non-null result marks the window as the case's dialog, and
    // null hands the window to Lead.
    std::function<QWidget*(QWidget& shown)> Field;
    QString Typed;
    // The text after the keys, which can differ from Typed: a time field given "0815" shows
    // "08:15".
    QString Expected;
    // A window on the way to the dialog: what the person does in it; its answer.
    std::function<int(QWidget& shown)> Lead = [](QWidget& shown) {
        // A message box offering Yes gets IDYES so the command can go on; every other window on
        // the way is closed with Escape.
        if (auto* box = qobject_cast<QMessageBox*>(&shown); box && box->standardButtons().testFlag(QMessageBox::Yes))
            return static_cast<int>(platform::IDYES);
        return TTourUi::Escape;
    };
};

// gtest prints the parameter with this in failure output, so only the case's Name appears.
void PrintTo(const TFieldCase& field, std::ostream* out)
{
    *out << field.Name;
}

// Gives instance names such as
// EveryDialog/CtrlAInDialogFields.SelectsTheWholeTextAndTheNextKeysReplaceIt/TimeSwitchTime.
std::string CaseName(const ::testing::TestParamInfo<TFieldCase>& info)
{
    return info.param.Name;
}

// Turns a pointer to a dialog's member into a Field finder; dynamic_cast rejects windows of any
// other class, which then go to Lead.
template <class Dialog, class Field>
std::function<QWidget*(QWidget&)> Member(Field* Dialog::*field)
{
    return [field](QWidget& shown) -> QWidget* {
        auto* dialog = dynamic_cast<Dialog*>(&shown);
        return dialog ? static_cast<QWidget*>(dialog->*field) : nullptr;
    };
}

// Finds the field by object names: the shown window's own name must match, and findChild then
// looks for the field among its descendants, giving null if there is none.
std::function<QWidget*(QWidget&)> Named(const char* dialog, const char* field)
{
    return [dialog, field](QWidget& shown) -> QWidget* {
        return shown.objectName() == QLatin1String(dialog) ? shown.findChild<QWidget*>(QLatin1String(field)) : nullptr;
    };
}

// Chooses the value of a grid row as a person does: a click on it, the value's first letters typed
// into its list, Enter.
void ChooseInRow(TTour& tour, const std::string& caption, const QString& value)
{
    TDrawGridSEView& view = *tour.Window().GridView;
    // Clicks column 1 of every row whose caption equals the given one exactly; that click opens
    // the row's editor.
    for (int row = 0; row < view.Grid().GetRowCount(); ++row)
        if (const TCell* cell = view.Grid().GetCell(0, row); cell && cell->Text == caption) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(1, row).center());
            TTour::Pump();
        }
    QWidget* editor = view.EditorWidget();
    // Being an ASSERT, this only leaves ChooseInRow; the caller goes on after a failure.
    ASSERT_NE(editor, nullptr) << "no editor on " << caption;
    // The keys go to the focus widget, as the keyboard sends them, not straight to the editor.
    QTest::keyClicks(QApplication::focusWidget(), value);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TTour::Pump();
}

void TimeSwitchOn(TTour& tour)
{
    tour.Select(SystemDevice3);
    // Sets the row "Schaltuhr 1" to "Ja" before the editors' command runs.
    ChooseInRow(tour, "Schaltuhr 1", QStringLiteral("Ja"));
    tour.Trigger("ASchaltuhrEditoren"); // what opening the menu does
}

void RoomTimeSwitchOn(TTour& tour)
{
    tour.Select("Raumtemperatur-Schaltuhr");
    // Sets the value through the tour rather than by clicks and keys, as ChooseInRow would.
    tour.SetCell("Raumtemperatur-Schaltuhr=Ein");
    tour.Trigger("ASchaltuhrEditoren");
}

// The selection of the time object's group addresses: its grid row's ellipsis.
void OpenGroupAddressSelection(TTour& tour)
{
    tour.Select(TimeObject);
    TDrawGridSE& grid = tour.Window().GridView->Grid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* cell = grid.GetCell(0, row); cell && cell->Text == "Gruppenadressen") {
            // The grid gets the focus first, then the value cell of the "Gruppenadressen" row
            // becomes active, so ClickEllipsis acts on that row.
            tour.Window().GridView->setFocus();
            grid.SetActiveCell(1, row);
        }
    TTour::Pump();
    // Opens the selection dialog; the OnModal handler set up by the test runs while it is shown.
    grid.ClickEllipsis();
    TTour::Pump();
}

// The wizard's grid: the first row whose value opens a number editor, clicked.
QWidget* WizardNumberCell(QWidget& shown)
{
    // Windows other than the wizard are left to Lead.
    if (dynamic_cast<TDlgGlobalParameter*>(&shown) == nullptr)
        return nullptr;
    auto* view = shown.findChild<TDrawGridSEView*>();
    if (view == nullptr)
        return nullptr;
    // Clicks each row's value in turn until one opens a spin box editor; the clicks change the
    // wizard's state, and null comes back when no row has a number editor.
    for (int row = 0; row < view->Grid().GetRowCount(); ++row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CellRect(1, row).center());
        TTour::Pump();
        // The editor that was opened is the field; Reach then sees the focus already in it and
        // clicks nothing more.
        if (qobject_cast<QAbstractSpinBox*>(view->EditorWidget()) != nullptr)
            return view->EditorWidget();
    }
    return nullptr;
}

const std::vector<TFieldCase>& Cases()
{
    // Built once; ValuesIn copies the cases when the suite is instantiated.
    static const std::vector<TFieldCase> cases = {
        {"TimeSwitchTime",
         3,
         {},
         [](TTour& tour) {
             TimeSwitchOn(tour);
             tour.Trigger("ASchaltuhrEditor");
         },
         Named("DlgSchaltuhrDaten", "EdtUhrzeit"),
         QStringLiteral("0815"),
         QStringLiteral("08:15")},
        {"TimeSwitchValue",
         3,
         {},
         [](TTour& tour) {
             TimeSwitchOn(tour);
             tour.Trigger("ASchaltuhrEditor");
         },
         Named("DlgSchaltuhrDaten", "EdtWert"),
         QStringLiteral("1"),
         QStringLiteral("1")},
        {"RoomTimeSwitchTime",
         1,
         {},
         [](TTour& tour) {
             RoomTimeSwitchOn(tour);
             tour.Trigger("ARaumtempSchaltuhrEditor");
         },
         Named("DlgRaumtempSchaltuhrDaten", "EdtUhrzeit"),
         QStringLiteral("2130"),
         QStringLiteral("21:30")},
        {"OptionsRepeat",
         1,
         {},
         [](TTour& tour) { tour.Trigger("AOption"); },
         Member(&TDlgOptionen::EditRepeat),
         QStringLiteral("3"),
         QStringLiteral("3")},
        {"OptionsCellRow",
         1,
         {},
         [](TTour& tour) { tour.Trigger("AOption"); },
         Member(&TDlgOptionen::EditAutoCellRow),
         QStringLiteral("2"),
         QStringLiteral("2")},
        {"OptionsAutoSaveMinutes",
         1,
         {},
         [](TTour& tour) { tour.Trigger("AOption"); },
         Member(&TDlgOptionen::UpDownAutoSave),
         QStringLiteral("7"),
         QStringLiteral("7")},
        {"LinkAddress",
         1,
         {},
         [](TTour& tour) {
             tour.Select(TimeObject);
             tour.Trigger("ALinkObjToGrpAddr");
         },
         Member(&TDlgLinkToGrpAddr::EditGrpAddr),
         QStringLiteral("4/1/7"),
         QStringLiteral("4/1/7")},
        {"LinkName",
         1,
         {},
         [](TTour& tour) {
             tour.Select(TimeObject);
             tour.Trigger("ALinkObjToGrpAddr");
         },
         Member(&TDlgLinkToGrpAddr::EditGrpAddrName),
         QStringLiteral("Flur"),
         QStringLiteral("Flur")},
        {"SelectionAddress",
         1,
         {},
         OpenGroupAddressSelection,
         Member(&TDlgSelGrpAddr::edtGrpAddr),
         QStringLiteral("1/0/2"),
         QStringLiteral("1/0/2")},
        {"InputQuery",
         1,
         {},
         OpenGroupAddressSelection,
         Member(&TDlgMyInputQuery::EditText),
         QStringLiteral("Bad"),
         QStringLiteral("Bad"),
         [](QWidget& shown) {
             // This case's own Lead: the selection dialog gets the address 3/7/99 and a click on
             // btnSearchAdd before it is closed, so that the input query can come up on the way.
             if (auto* selection = dynamic_cast<TDlgSelGrpAddr*>(&shown)) {
                 selection->edtGrpAddr->setText(QStringLiteral("3/7/99"));
                 selection->btnSearchAdd->click();
                 return TTourUi::Escape;
             }
             // Unlike the default Lead, this one answers every message box with IDYES, whatever
             // its buttons.
             if (qobject_cast<QMessageBox*>(&shown) != nullptr)
                 return static_cast<int>(platform::IDYES);
             return TTourUi::Escape;
         }},
        {"JumpToObject",
         1,
         {},
         [](TTour& tour) { tour.Trigger("ASearchCommObject"); },
         Member(&TDlgJumpToObj::EditObjNr),
         QStringLiteral("57"),
         QStringLiteral("57")},
        {"WizardNumber",
         1,
         {{"Options", "EnableGlobalParameter", "1"}},
         [](TTour& tour) {
             // Reaching the wizard also needs the setting EnableGlobalParameter=1 in "Options",
             // which this case passes in its start.
             tour.Select("Sollwerte");
             tour.Trigger("AGlobalParameter");
         },
         WizardNumberCell,
         QStringLiteral("21"),
         QStringLiteral("21")},
    };
    return cases;
}

// Only the device and the settings differ between cases; the rest of the start keeps its defaults.
TTourStart StartOf(const TFieldCase& field)
{
    TTourStart start;
    start.Device = field.Device;
    start.Settings = field.Settings;
    return start;
}

// What a field shows: a line edit's text, a number field's text without prefix and suffix.
QLineEdit* TextOf(QWidget* field)
{
    // A line edit is its own text; for any other field, such as a spin box, the first QLineEdit
    // among its descendants is used, and null when there is none or no field.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line;
    return field ? field->findChild<QLineEdit*>() : nullptr;
}

class CtrlAInDialogFields : public ::testing::TestWithParam<TFieldCase> {
protected:
    // GetParam already works in the constructor, so each case's program starts on its own device
    // with its own settings.
    CtrlAInDialogFields() : program_(StartOf(GetParam())) {}

    // Puts the focus into the field as a person does: its page's tab, then a click on it.
    static QWidget* Reach(QWidget& dialog, QWidget* field)
    {
        // Only the first QTabWidget in the dialog is looked at; the tab of the page that holds the
        // field is clicked so the field becomes visible before it is clicked.
        if (auto* pages = dialog.findChild<QTabWidget*>())
            for (int page = 0; page < pages->count(); ++page)
                if (pages->widget(page)->isAncestorOf(field)) {
                    QTabBar* bar = pages->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
                    TTour::Pump();
                }
        // When the field already holds the focus, for example the editor that WizardNumberCell
        // opened, a further click is not needed.
        if (QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()))
            return QApplication::focusWidget(); // an editor the click opened
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        TTour::Pump();
        return QApplication::focusWidget();
    }

    // In the field: its text made non-empty, Ctrl+A, then the case's keys.
    void TypeIntoField(QWidget& dialog, QWidget* field)
    {
        // The modal may not be active yet when the handler runs; without activation the keys would
        // go elsewhere.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << "the dialog did not become active";
        ASSERT_TRUE(field->isEnabled()) << "the field is disabled";
        QWidget* focus = Reach(dialog, field);
        ASSERT_TRUE(focus == field || field->isAncestorOf(focus)) << "the click did not put the focus into the field";
        QLineEdit* text = TextOf(field);
        ASSERT_NE(text, nullptr);
        // Ctrl+A on an empty field would select "" and prove nothing, so "12" is typed first.
        if (text->text().isEmpty())
            program_.Type(QStringLiteral("12"));
        const QString whole = text->text();
        ASSERT_FALSE(whole.isEmpty());
        // A Ctrl+A that reaches the main window's command would expand tree nodes, so the count is
        // taken before the key and compared after it.
        const int expanded = ExpandedNodes();
        program_.Key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(text->selectedText(), whole) << "Ctrl+A selects the whole text";
        EXPECT_EQ(ExpandedNodes(), expanded) << "Ctrl+A ran the command that expands the tree";
        program_.Type(GetParam().Typed);
        EXPECT_EQ(text->text(), GetParam().Expected) << "the keys replace the selected text";
        // Set only when the steps above did not stop at an ASSERT; the test checks it once Show
        // has returned.
        reached_ = true;
    }

    int ExpandedNodes()
    {
        int expanded = 0;
        // Counts every expanded item of the main window's tree, at any depth.
        for (QTreeWidgetItemIterator node(program_.Window().Tree); *node; ++node)
            expanded += (*node)->isExpanded() ? 1 : 0;
        return expanded;
    }

    focustest::TFocusTour program_;
    bool reached_ = false;
};

TEST_P(CtrlAInDialogFields, SelectsTheWholeTextAndTheNextKeysReplaceIt)
{
    const TFieldCase& field = GetParam();
    TTour& tour = program_.tour;
    // Every modal window the command shows passes through here: the case's dialog gets the keys
    // and is then closed with Escape, and any other window is answered by Lead.
    tour.Ui().OnModal([this, &field](QWidget& shown) {
        QWidget* target = field.Field(shown);
        if (target == nullptr)
            return field.Lead(shown);
        TypeIntoField(shown, target);
        return TTourUi::Escape;
    });
    field.Show(tour);
    TTour::Pump();
    // Fails when no window ever gave a field, or when an ASSERT in TypeIntoField stopped it.
    EXPECT_TRUE(reached_) << "the field was not reached";
}

// One test for each case, named by CaseName.
INSTANTIATE_TEST_SUITE_P(EveryDialog, CtrlAInDialogFields, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
