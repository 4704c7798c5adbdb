// A function whose settings are held as read after damage changes on no road a person takes:
// the switching-time dialogs show its times and refuse a change, a paste onto it and the system
// object's switch that would remove it are refused, each with a box that names it; model, block
// and project stay as they were.

#include "tests/held/HeldRoads.h"
#include "tests/tour/PersonRoads.h"

#include "texts/Sprclimalib.h"
#include "texts/Sprlkextmodults.h"
#include "texts/Sprsysfunc.h"
#include "app/FormMain.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/datacore/DataBasis.h"
#include "outside/tablebox/DrawGridSE.h"
#include "platform/Cp1252.h"
#include "platform/SystemColors.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

using heldtest::NextColumn;
using heldtest::OwnLine;
using heldtest::Param4Column;
using heldtest::THeldRoad;
using heldtest::TState;
using heldtest::WithField;
using tour::TTour;

// 18:45 every day: day × 2^24 + format (or mode) × 2^16 + hour × 2^8 + minute.
constexpr int Daily1845 = 10 * (1 << 24) + 18 * 256 + 45;
constexpr int Comfort = 1;

bool AnyNames(const std::vector<std::string>& boxes, const std::string& function)
{
    return std::any_of(boxes.begin(), boxes.end(),
                       [&function](const std::string& text) { return heldtest::NamesRefusal(text, function); });
}

// The system object's switch of a function in its grid.
void SwitchOn(THeldRoad& road, const std::string& caption)
{
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.tour.Main().AktDevInst->GetDevice()));
    ASSERT_NO_FATAL_FAILURE(road.Choose(caption, QStringLiteral("Ja")));
}

// ---- The switching-time dialogs ----

struct TDialogCase {
    const char* Name;
    int Typ;
    const char* Action;
    int Packed; // the switching time 18:45 daily as stored
    std::function<void(THeldRoad&)> SwitchOn;
    // Held by the function's Next to the chain's later record, past the one of 18:45; else by a
    // Bool of that one that reads as none.
    bool NextToLater = false;
};

// The function's own record (of that type) names the record its first chained record names.
void NextToTheChainsLaterRecord(std::vector<std::string>& lines, int typ)
{
    std::string* owner = nullptr;
    for (std::string& line : lines)
        if (const auto record = heldtest::RecordOfLine(line); record && record->Typ == typ) {
            owner = &line;
            break;
        }
    ASSERT_NE(owner, nullptr);
    const std::int32_t first = heldtest::RecordOfLine(*owner)->Next;
    for (const std::string& line : lines)
        if (const auto record = heldtest::RecordOfLine(line); record && record->Handle == first) {
            ASSERT_GT(record->Next, 0) << "the chain has one record";
            *owner = WithField(*owner, NextColumn, std::to_string(record->Next));
            return;
        }
    FAIL() << "no record " << first;
}

void PrintTo(const TDialogCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HeldDialogs : public ::testing::TestWithParam<TDialogCase> {
protected:
    THeldRoad road;
};

// The texts of the list's rows.
std::string ListText(QDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("LvSchaltzeiten"));
    if (!list || !list->model())
        return {};
    std::string text;
    const QAbstractItemModel& model = *list->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            text += model.data(model.index(row, column)).toString().toStdString() + " ";
        text += "\n";
    }
    return text;
}

TEST_P(HeldDialogs, ShowTheHeldTimesAndRefuseEveryChange)
{
    const TDialogCase& c = GetParam();
    if (c.NextToLater)
        road.alsoStored = [&c](std::vector<std::string>& lines) { NextToTheChainsLaterRecord(lines, c.Typ); };
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        c.Typ, NextColumn, [&] { c.SwitchOn(road); },
        [&c](std::string& line) { line = WithField(line, 6, std::to_string(c.Packed)); },
        c.NextToLater ? std::function<void(std::string&)>([](std::string&) {}) : nullptr));
    const std::string function = road.Owner()->GetName(false);
    const TState before = road.State();
    tour::LogMarkAndBlock(road.tour.Project());

    std::string shown;
    std::string title;
    bool addEnabled = true;
    bool hintCovered = true;
    road.OnDialog([&](QWidget& window) {
        auto* dialog = dynamic_cast<QDialog*>(&window);
        if (!dialog)
            return static_cast<int>(tour::TTourUi::Escape);
        shown = ListText(*dialog);
        title = dialog->windowTitle().toStdString();
        auto* add = dialog->findChild<QPushButton*>(QStringLiteral("BtnAdd"));
        addEnabled = add && add->isEnabled();
        // The hint is read whole, beside the list's buttons.
        auto* hint = dialog->findChild<QLabel*>(QStringLiteral("LblFreieSpeicherplaetze"));
        hintCovered = !hint || (add && hint->geometry().intersects(add->geometry()));
        // A new time typed and taken with Enter.
        tour::TypeSwitchingTime(*dialog, QStringLiteral("0600"));
        // The held time double-clicked, to edit it.
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("LvSchaltzeiten"));
        if (list && list->model() && list->model()->rowCount() > 0) {
            const QRect first = list->visualRect(list->model()->index(0, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
            TTour::Pump();
        }
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BtnOk")))
            QTest::mouseClick(ok, Qt::LeftButton);
        TTour::Pump();
        return dialog->result();
    });
    ASSERT_TRUE(road.tour.Trigger("ASchaltuhrEditoren")); // what opening the menu does
    ASSERT_TRUE(road.tour.Trigger(c.Action)) << "the dialog's command is not there";

    EXPECT_NE(shown.find("18:45"), std::string::npos) << "the held time is not shown:\n" << shown;
    EXPECT_NE(title.find("nur lesbar"), std::string::npos) << "the dialog does not say it is read-only: " << title;
    EXPECT_FALSE(addEnabled) << "the dialog offers to add a time";
    EXPECT_FALSE(hintCovered) << "the read-only hint lies under the list's buttons";
    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_GE(boxes.size(), 2u) << "the changes were not refused with a box each";
    EXPECT_TRUE(AnyNames(boxes, function)) << "no box says that " << function << " is held and why";
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
    EXPECT_EQ(tour::SeenMarkAndBlock(road.tour.Project()), "block") << "the refused change marked the device changed";
}

INSTANTIATE_TEST_SUITE_P(
    TimeSwitches, HeldDialogs,
    ::testing::Values(TDialogCase{"TimeSwitch", DT_SCHALTUHR, "ASchaltuhrEditor", Daily1845,
                                  [](THeldRoad& road) { SwitchOn(road, Sprsysfunc::Text11088); }},
                      TDialogCase{"RoomTemperatureTimeSwitch", DT_RAUMTEMPERATUR_SCHALTUHR, "ARaumtempSchaltuhrEditor",
                                  Daily1845 + Comfort*(1 << 16),
                                  [](THeldRoad& road) {
                                      ASSERT_TRUE(road.tour.Select("Raumtemperatur-Schaltuhr"));
                                      ASSERT_TRUE(road.tour.SetCell("Raumtemperatur-Schaltuhr=Ein"));
                                  }},
                      TDialogCase{"TimeSwitchNextToTheChainsLaterRecord", DT_SCHALTUHR, "ASchaltuhrEditor", Daily1845,
                                  [](THeldRoad& road) { SwitchOn(road, Sprsysfunc::Text11088); }, true}),
    [](const ::testing::TestParamInfo<TDialogCase>& info) { return info.param.Name; });

// ---- The system object's switches ----

struct TSwitchCase {
    const char* Name;
    int Typ;
    std::size_t Link;
    const std::string* Row; // the system object's row that would remove the function
    std::function<void(THeldRoad&)> SwitchOn;
};

void PrintTo(const TSwitchCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HeldSwitches : public ::testing::TestWithParam<TSwitchCase> {
protected:
    THeldRoad road;
};

TEST_P(HeldSwitches, TheSwitchIsReadOnlyAndSaysWhy)
{
    const TSwitchCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(road.Hold(c.Typ, c.Link, [&] {
        if (c.SwitchOn)
            c.SwitchOn(road);
    }));
    const std::string function = road.Owner()->GetName(false);
    const TState before = road.State();

    ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.tour.Main().AktDevInst->GetDevice()));
    TDrawGridSEView& grid = road.person.Grid();
    const int row = road.person.Row(*c.Row);
    ASSERT_GE(row, 0);
    const TCell* value = grid.Grid().GetCell(1, row);
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(value->IsEditable()) << "the switch of the held function can be changed";
    EXPECT_TRUE(heldtest::NamesRefusal(grid.RefusalOf(row), function))
        << "the row does not say why: " << grid.RefusalOf(row);

    // Drawn as a value that cannot be changed.
    const QRect cell = grid.CellRect(1, row);
    const QImage picture = grid.viewport()->grab().toImage();
    const QColor readOnly =
        platform::ToQColor(static_cast<std::int32_t>(grid.Grid().CellReadOnlyColor), grid.palette());
    EXPECT_EQ(picture.pixelColor(cell.right() - 2, cell.center().y()).rgb(), readOnly.rgb())
        << "the switch is not drawn read-only";

    // A click on the row and Enter, as a person sets about changing it, twice; then Down, which
    // walks to the next row without a box: walking is no change.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, row).center());
    TTour::Pump();
    EXPECT_EQ(grid.EditorWidget(), nullptr) << "the switch opened an editor";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Down}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        TTour::Pump();
        const std::vector<std::string> boxes = road.TakeBoxes();
        if (key == Qt::Key_Down) {
            EXPECT_EQ(boxes, std::vector<std::string>()) << "Down on the held switch's row brought a box";
            int column = -1;
            int active = -1;
            grid.Grid().GetActiveCell(column, active);
            EXPECT_EQ(active, row + 1) << "Down did not walk to the next row";
            continue;
        }
        EXPECT_EQ(boxes.size(), 1u) << "key " << key;
        EXPECT_TRUE(AnyNames(boxes, function))
            << "no box says that " << function << " is held and why (key " << key << ")";
        int column = -1;
        int active = -1;
        grid.Grid().GetActiveCell(column, active);
        EXPECT_EQ(active, row) << "the key left the held switch's row (key " << key << ")";
        EXPECT_EQ(grid.EditorWidget(), nullptr) << "an editor opened (key " << key << ")";
    }
    // Back on the row, a double click on the value, as a person sets about changing it with the
    // mouse.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, row).center());
    TTour::Pump();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, row).center());
    TTour::Pump();
    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_EQ(boxes.size(), 1u) << "double click";
    EXPECT_TRUE(AnyNames(boxes, function)) << "no box says that " << function << " is held and why (double click)";
    int column = -1;
    int active = -1;
    grid.Grid().GetActiveCell(column, active);
    EXPECT_EQ(active, row) << "the double click left the held switch's row";

    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

INSTANTIATE_TEST_SUITE_P(
    Functions, HeldSwitches,
    ::testing::Values(
        TSwitchCase{"TimeSwitch", DT_SCHALTUHR, NextColumn, &Sprsysfunc::Text11088,
                    [](THeldRoad& road) { SwitchOn(road, Sprsysfunc::Text11088); }},
        TSwitchCase{"Controller", DT_REGLER_FUNKTION, NextColumn, &Sprsysfunc::Text11029, {}},
        TSwitchCase{"ControllerOwnLine", DT_REGLER_FUNKTION, OwnLine, &Sprsysfunc::Text11029, {}},
        TSwitchCase{"RoomTemperatureTimeSwitch", DT_RAUMTEMPERATUR_SCHALTUHR, NextColumn, &Sprsysfunc::Text11029, {}},
        TSwitchCase{"Key", DT_TS_TASTE, Param4Column, &Sprsysfunc::Text11028, {}}),
    [](const ::testing::TestParamInfo<TSwitchCase>& info) { return info.param.Name; });

// The controller's object of a number the extension unit asks for too, linked to a group address
// through the link dialog: the controller holds that number's objects.
void LinkTheSharedObject(THeldRoad& road)
{
    road.OnDialog([](QWidget& shown) {
        auto* dialog = dynamic_cast<TDlgLinkToGrpAddr*>(&shown);
        EXPECT_NE(dialog, nullptr) << "not the link dialog";
        if (dialog == nullptr)
            return static_cast<int>(tour::TTourUi::Escape);
        QTest::keyClick(dialog->EditGrpAddr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->EditGrpAddr, QStringLiteral("1/0/7"));
        QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Tab);
        QTest::keyClicks(dialog->EditGrpAddrName, QStringLiteral("Istwert"));
        QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_Return);
        return dialog->result();
    });
    ASSERT_TRUE(road.tour.Select("Isttemperatur [Senden]"));
    ASSERT_TRUE(road.tour.Trigger("ALinkObjToGrpAddr"));
    TTour::Pump();
    road.OnDialog({});
}

// The extension unit asks for object numbers the held controller holds, and the controller cannot
// be switched off: the box says what is held and how to get it back, and asks for nothing that is
// refused.
TEST(HeldHolder, SwitchingTheExtensionOnSaysWhatIsHeldAndHowToGetItBack)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_REGLER_FUNKTION, NextColumn, [&road] { LinkTheSharedObject(road); }));
    const std::string function = road.Owner()->GetName(false);
    const TState before = road.State();

    ASSERT_NO_FATAL_FAILURE(SwitchOn(road, Sprsysfunc::Text11030));

    const std::vector<std::string> boxes = road.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& box = boxes.front();
    EXPECT_NE(box.find("Die gespeicherten Einstellungen von \"" + function
                       + "\" sind besch\xE4"
                         "digt"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("kann deshalb nicht ausgeschaltet werden"), std::string::npos) << box;
    // The menu paths as the menus show them.
    EXPECT_NE(box.find("\"Ger\xE4t > Sicherung wiederherstellen\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"Projektierung > Einstellungen zur\xFC"
                       "cksetzen\" neu anlegen"),
              std::string::npos)
        << box;
    EXPECT_EQ(box.find("Schalten Sie zuerst"), std::string::npos) << "the box asks for what is refused: " << box;
    EXPECT_EQ(road.tour.Main().AktDevInst->GetPointerFromDatenTyp(road.tour.Main().AktDevInst->GetDevice(),
                                                                  DT_REGLERNEBENSTELLEN_FUNKTION),
              nullptr);
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

// ---- A function whose own line is set aside ----

class HeldOwnLine : public ::testing::TestWithParam<int> {
protected:
    THeldRoad road;
};

// The held function is in the tree, says why, and refuses a change of its values.
void ExpectSeenAndReadOnly(THeldRoad& road)
{
    TDataBasis* function = road.Owner();
    const std::string name = function->GetName(false);
    TTreeNode* node = road.person.Window().GetNodeFromData(function);
    ASSERT_NE(node, nullptr) << "the function left the tree";
    EXPECT_TRUE(heldtest::NamesRefusal(platform::FromQString(node->toolTip(0)), name))
        << "the node does not say that it is held: " << node->toolTip(0).toStdString();
    const TState before = road.State();

    ASSERT_NO_FATAL_FAILURE(road.ClickNode(function));
    const int row = road.person.Row(road.person.Grid().Grid().GetCell(0, 0)->Text);
    ASSERT_GE(row, 0);
    QTest::mouseClick(road.person.Grid().viewport(), Qt::LeftButton, {}, road.person.Grid().CellRect(1, row).center());
    TTour::Pump();
    EXPECT_EQ(road.person.Grid().EditorWidget(), nullptr) << "a value of the held function opened an editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TTour::Pump();
    EXPECT_TRUE(AnyNames(road.TakeBoxes(), name)) << "no box says that " << name << " is held and why";
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

TEST_P(HeldOwnLine, StaysInTheTreeMarkedAndReadOnly)
{
    ASSERT_NO_FATAL_FAILURE(road.Hold(GetParam(), OwnLine));
    ExpectSeenAndReadOnly(road);
}

INSTANTIATE_TEST_SUITE_P(Functions, HeldOwnLine,
                         ::testing::Values(DT_RAUMTEMPERATUR_SCHALTUHR, DT_REGLER_SOLLWERTE, DT_TS_TASTE),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == DT_TS_TASTE           ? std::string("Key")
                                    : info.param == DT_REGLER_SOLLWERTE ? std::string("SetPoints")
                                                                        : std::string("RoomTemperatureTimeSwitch");
                         });

// A held function's rows are walked with Tab and Down on the focused grid without a box; only a
// change is refused, with the reason.
TEST(HeldWalk, TabAndDownWalkTheRowsAndOnlyAChangeIsRefused)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_REGLER_SOLLWERTE, OwnLine));
    const std::string name = road.Owner()->GetName(false);
    tour::LogMarkAndBlock(road.tour.Project());
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.Owner()));
    auto& view = road.person.Grid();
    const int first = road.person.Row(view.Grid().GetCell(0, 0)->Text);
    ASSERT_GE(first, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(1, first).center());
    TTour::Pump();
    road.TakeBoxes();
    const auto activeRow = [&view] {
        int column = -1;
        int row = -1;
        view.Grid().GetActiveCell(column, row);
        return row;
    };
    const int start = activeRow();
    ASSERT_GE(start, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TTour::Pump();
    const int tabbed = activeRow();
    EXPECT_GT(tabbed, start) << "Tab stayed on the row";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    TTour::Pump();
    EXPECT_EQ(activeRow(), tabbed + 1) << "Down did not walk to the next row";
    EXPECT_EQ(road.TakeBoxes(), std::vector<std::string>()) << "walking brought a box";
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&view)) << "the grid lost the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TTour::Pump();
    EXPECT_TRUE(AnyNames(road.TakeBoxes(), name)) << "the change was not refused with the reason";

    // A double click on the first row's value, which X sends alone as the second of two quick
    // clicks: the box names that row's function and the person stays in that row.
    const QPoint value = view.CellRect(1, start).center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, value, view.viewport()->mapToGlobal(value), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &doubleClick);
    TTour::Pump();
    EXPECT_TRUE(AnyNames(road.TakeBoxes(), name)) << "the double click was not refused with the reason";
    EXPECT_EQ(activeRow(), start) << "the refused double click left the person in another row";
    // Walked and refused, nothing is kept: the end marks nothing changed.
    ASSERT_TRUE(road.tour.Trigger("ABeenden"));
    EXPECT_EQ(tour::SeenMarkAndBlock(road.tour.Project()), "block");
}

// ---- A function whose own line holds a number beyond its field ----

class HeldOwnWideNumber : public ::testing::TestWithParam<int> {
protected:
    THeldRoad road;
};

TEST_P(HeldOwnWideNumber, StaysInTheTreeMarkedAndReadOnly)
{
    // The last number field, beyond 32 bits: the line is set aside, its place still readable.
    constexpr std::size_t LastParamColumn = 24;
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        GetParam(), OwnLine, {}, {}, [](std::string& line) { line = WithField(line, LastParamColumn, "2147483648"); }));
    ExpectSeenAndReadOnly(road);
}

INSTANTIATE_TEST_SUITE_P(Functions, HeldOwnWideNumber,
                         ::testing::Values(DT_TS_TASTE, DT_TALVO_DISPLAY, DT_RAUMTEMPERATUR_SCHALTUHR,
                                           DT_REGLER_SOLLWERTE, DT_REGLER_FUNKTION),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case DT_TS_TASTE:
                                 return std::string("Key");
                             case DT_TALVO_DISPLAY:
                                 return std::string("Display");
                             case DT_RAUMTEMPERATUR_SCHALTUHR:
                                 return std::string("RoomTemperatureTimeSwitch");
                             case DT_REGLER_SOLLWERTE:
                                 return std::string("SetPoints");
                             default:
                                 return std::string("Controller");
                             }
                         });

// ---- Paste ----

// A field of the first key's own line damaged: the key's number, a number beyond its field, a
// yes/no that is neither, a Next that names nothing. None: the record its function names.
struct TPasteDamage {
    const char* Name;
    std::size_t Link;
    std::size_t Column;
    const char* Value;
};

void PrintTo(const TPasteDamage& d, std::ostream* os)
{
    *os << d.Name;
}

class HeldPaste : public ::testing::TestWithParam<TPasteDamage> {
protected:
    THeldRoad road;
};

// Another key than the first: the device's second.
TDataBasis* SecondKey(THeldRoad& road)
{
    bool first = true;
    for (const auto& [handle, object] : road.tour.Main().AktDevInst->GetDataPointerMap())
        if (object && object->GetTyp() == DT_TS_TASTE && !std::exchange(first, false))
            return object;
    return nullptr;
}

TEST_P(HeldPaste, OntoAHeldKeyIsRefused)
{
    const TPasteDamage& d = GetParam();
    std::function<void(std::string&)> damage;
    if (d.Value)
        damage = [&d](std::string& line) { line = WithField(line, d.Column, d.Value); };
    // The second key dims; the first one's settings are held.
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        DT_TS_TASTE, d.Link,
        [this] {
            ASSERT_NO_FATAL_FAILURE(road.ClickNode(SecondKey(road)));
            road.answerYes = true;
            ASSERT_NO_FATAL_FAILURE(road.Choose(Sprlkextmodults::Text12002, QStringLiteral("Dimmen")));
            road.answerYes = false;
        },
        {}, damage));
    const std::string function = road.Owner()->GetName(false);
    TDataBasis* source = SecondKey(road);
    ASSERT_NE(source, nullptr) << "the device has no second key";
    ASSERT_NE(source, road.Owner());
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(source));
    road.person.Key(Qt::Key_C, Qt::ControlModifier);
    const TState before = road.State();

    ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.Owner()));
    road.person.Key(Qt::Key_V, Qt::ControlModifier);
    const std::vector<std::string> boxes = road.TakeBoxes();
    // The refusal is the only box, also for a key whose number cannot be read.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(AnyNames(boxes, function))
        << "no box says that " << function << " is held and why: " << (boxes.empty() ? "" : boxes.front());
    heldtest::ExpectState(road.State(), before);
    EXPECT_EQ(heldtest::NumbersOwnedTwice(road), "");
    road.ExpectBlockAsRead();
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldPaste,
                         ::testing::Values(TPasteDamage{"FunctionRecordBool", Param4Column, 0, nullptr},
                                           TPasteDamage{"OwnNext", OwnLine, NextColumn, "999999"},
                                           TPasteDamage{"OwnParam1", OwnLine, 6, "2147483648"},
                                           TPasteDamage{"OwnParam2", OwnLine, 7, "2147483648"},
                                           TPasteDamage{"OwnParam5", OwnLine, 10, "2147483648"},
                                           TPasteDamage{"OwnBool1", OwnLine, 25, "tree"}),
                         [](const ::testing::TestParamInfo<TPasteDamage>& info) { return info.param.Name; });

// ---- A controller page kept as its damaged line ----

// The controller page's own line kept as read (its parent unreadable), the controller selected
// with full access, where its operating type is a row.
void SelectControllerBesideKeptPage(THeldRoad& road)
{
    road.holds = false;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, OwnLine, {}, {},
                                      [](std::string& line) { line = WithField(line, 3, "x"); }));
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    TDataBasis* kept = model.GetFirstFromDatenTyp(model.GetDevice(), DT_KEPT_LINE);
    ASSERT_NE(kept, nullptr) << "the page's line is not kept";
    ASSERT_NE(road.person.Window().GetNodeFromData(kept), nullptr) << "the tree does not show the kept page";
    TDataBasis* controller = model.GetFirstFromDatenTyp(model.GetDevice(), DT_REGLER_FUNKTION);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(road.tour.Trigger("AVollzugriff"));
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(controller));
}

// A controller page whose own line cannot be placed (its parent unreadable) stands in the tree as
// that line, kept as read. A change of the controller that would adapt the page is refused with a
// box that says what the tree shows, and the grid shows the value that stays.
TEST(KeptPage, TheRefusalSaysWhatTheTreeShows)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(SelectControllerBesideKeptPage(road));
    const std::string shown = road.person.Grid().Grid().GetCell(1, road.person.Row(Sprclimalib::Text14040))->Text;
    road.TakeBoxes();
    road.answerYes = true;

    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprclimalib::Text14040, QStringLiteral("K")));

    road.answerYes = false;
    const std::vector<std::string> boxes = road.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the change was not refused with one box";
    EXPECT_EQ(boxes.front().find("nicht angezeigt"), std::string::npos) << boxes.front();
    EXPECT_NE(boxes.front().find("steht im Baum als besch\xE4"
                                 "digte Zeile"),
              std::string::npos)
        << boxes.front();
    EXPECT_EQ(road.person.Grid().Grid().GetCell(1, road.person.Row(Sprclimalib::Text14040))->Text, shown)
        << "the grid shows a value the controller does not have";
}

// The refused change of the operating type changes nothing: not the set points, which the
// controller has the device adapt before the kept page refuses the change, nor the block stored.
TEST(KeptPage, TheRefusedChangeLeavesEveryRecordAsItWas)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(SelectControllerBesideKeptPage(road));
    road.TakeBoxes();
    const TState before = road.State();
    road.answerYes = true;

    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprclimalib::Text14040, QStringLiteral("K")));

    road.answerYes = false;
    EXPECT_EQ(road.TakeBoxes().size(), 1u) << "the change was not refused with one box";
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

// Every change of the controller that would bring a kept page in line is refused with one box,
// shown before the road writes (a box under the project's write lock fails the test), and every
// record, the project and the block stay as they were: the number of circuits with each page it
// adapts kept, the operating type with the set points or the output page kept, the common
// actuating object with the output page kept.
struct TKeptPageChange {
    const char* Name;
    int Page;                   // the type of the controller page kept as its damaged line
    const std::string* Caption; // the controller's row
    int Value;                  // of the choice taken in its editor
    int Operating = -1;         // the operating type chosen before the damage; -1: as made
};

void PrintTo(const TKeptPageChange& c, std::ostream* os)
{
    *os << c.Name;
}

const std::string* const Circuits = &Sprclimalib::Text14039;
const std::string* const OperatingType = &Sprclimalib::Text14040;
const std::string* const CommonObject = &Sprclimalib::Text14131;

// The choice of that value in the row's editor, as a person takes it with the keys: the first
// item, down to the value's, Return.
void ChooseValue(THeldRoad& road, const std::string& caption, int value)
{
    const TCell* cell = road.person.Grid().Grid().GetCell(1, road.person.Row(caption));
    ASSERT_NE(cell, nullptr);
    const auto item = std::find_if(cell->Choices.begin(), cell->Choices.end(),
                                   [value](const TComboWert& choice) { return choice.Value == value; });
    ASSERT_NE(item, cell->Choices.end()) << caption << " offers no value " << value;
    const auto steps = item - cell->Choices.begin();
    QWidget* editor = road.person.Open(caption);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Home);
    for (auto step = steps; step > 0; --step)
        QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    TTour::Pump();
}

class KeptPageChange : public ::testing::TestWithParam<TKeptPageChange> {
protected:
    THeldRoad road;
};

TEST_P(KeptPageChange, IsRefusedWithOneBoxAndEveryRecordAsItWas)
{
    const TKeptPageChange& c = GetParam();
    // The controller selected with full access (a command that toggles), where its operating
    // type is a row.
    const auto selectController = [this] {
        TDeviceInstanzTalvo& device = *road.tour.Main().AktDevInst;
        TDataBasis* controller = device.GetFirstFromDatenTyp(device.GetDevice(), DT_REGLER_FUNKTION);
        ASSERT_NE(controller, nullptr);
        ASSERT_NO_FATAL_FAILURE(road.ClickNode(controller));
        TDrawGridSE& grid = road.person.Grid().Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row)
            if (grid.GetCell(0, row) && grid.GetCell(0, row)->Text == *OperatingType)
                return;
        ASSERT_TRUE(road.tour.Trigger("AVollzugriff"));
        ASSERT_NO_FATAL_FAILURE(road.ClickNode(controller));
    };
    road.holds = false;
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        c.Page, OwnLine,
        [&] {
            if (c.Operating < 0)
                return;
            ASSERT_NO_FATAL_FAILURE(selectController());
            road.answerYes = true;
            ASSERT_NO_FATAL_FAILURE(ChooseValue(road, *OperatingType, c.Operating));
            road.answerYes = false;
        },
        {}, [](std::string& line) { line = WithField(line, 3, "x"); }));
    // The edit opened anew on the damaged block: its model.
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    ASSERT_NE(model.GetFirstFromDatenTyp(model.GetDevice(), DT_KEPT_LINE), nullptr) << "the page's line is not kept";
    ASSERT_NO_FATAL_FAILURE(selectController());
    if (c.Operating >= 0) {
        ASSERT_EQ(road.person.Grid().Grid().GetCell(1, road.person.Row(*OperatingType))->Value, c.Operating)
            << "the operating type was not chosen before the damage";
    }
    const int row = road.person.Row(*c.Caption);
    ASSERT_GE(row, 0) << "the controller shows no row " << *c.Caption;
    const std::string shown = road.person.Grid().Grid().GetCell(1, row)->Text;
    road.TakeBoxes();
    const TState before = road.State();
    road.answerYes = true;

    ASSERT_NO_FATAL_FAILURE(ChooseValue(road, *c.Caption, c.Value));

    road.answerYes = false;
    const std::vector<std::string> boxes = road.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the change was not refused with one box";
    EXPECT_NE(boxes.front().find("steht im Baum als besch\xE4"
                                 "digte Zeile"),
              std::string::npos)
        << boxes.front();
    EXPECT_EQ(road.person.Grid().Grid().GetCell(1, road.person.Row(*c.Caption))->Text, shown)
        << "the grid shows a value the controller does not have";
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

INSTANTIATE_TEST_SUITE_P(
    Controller, KeptPageChange,
    ::testing::Values(
        TKeptPageChange{"TwoCircuitsOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, Circuits, 1},
        TKeptPageChange{"TwoCircuitsSetPointsKept", DT_REGLER_SOLLWERTE, Circuits, 1},
        TKeptPageChange{"TwoCircuitsMeasurementKept", DT_REGLER_RAUMTEMPERATUR_MESSUNG, Circuits, 1},
        TKeptPageChange{"CoolingSetPointsKept", DT_REGLER_SOLLWERTE, OperatingType, 1},
        TKeptPageChange{"HeatingAndCoolingSetPointsKept", DT_REGLER_SOLLWERTE, OperatingType, 2},
        TKeptPageChange{"BaseAndAdditionalHeatingSetPointsKept", DT_REGLER_SOLLWERTE, OperatingType, 3},
        TKeptPageChange{"BaseAndAdditionalCoolingSetPointsKept", DT_REGLER_SOLLWERTE, OperatingType, 4},
        TKeptPageChange{"BaseAndAdditionalBothSetPointsKept", DT_REGLER_SOLLWERTE, OperatingType, 5},
        TKeptPageChange{"CoolingOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, OperatingType, 1},
        TKeptPageChange{"HeatingAndCoolingOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, OperatingType, 2},
        TKeptPageChange{"BaseAndAdditionalHeatingOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, OperatingType, 3},
        TKeptPageChange{"BaseAndAdditionalCoolingOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, OperatingType, 4},
        TKeptPageChange{"BaseAndAdditionalBothOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, OperatingType, 5},
        TKeptPageChange{"CommonObjectOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, CommonObject, 1, 2},
        TKeptPageChange{"CommonObjectOfBothStagesOutputKept", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, CommonObject, 1,
                        5}),
    [](const ::testing::TestParamInfo<TKeptPageChange>& info) { return std::string(info.param.Name); });

// ---- A function kept only as its damaged line ----

// The scenes whose own line cannot be placed (its type, parent or system unreadable) stand in the
// tree as that line, kept as read. Their switch on the system object shows what is so, read-only
// with the reason; a try to switch them off is refused with a box that names them, and nothing
// changes.
struct TKeptDamage {
    const char* Name;
    std::size_t Column;
};

void PrintTo(const TKeptDamage& damage, std::ostream* os)
{
    *os << damage.Name;
}

class KeptFunctionSwitch : public ::testing::TestWithParam<TKeptDamage> {
protected:
    THeldRoad road;
};

TEST_P(KeptFunctionSwitch, ShowsWhatIsSoAndATryIsRefusedWithABox)
{
    road.holds = false;
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        DT_SZENEN_FUNKTION, OwnLine,
        [this] {
            ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.tour.Main().AktDevInst->GetDevice()));
            ASSERT_NO_FATAL_FAILURE(road.Choose("Szenen-Funktion", QStringLiteral("J")));
        },
        {}, [](std::string& line) { line = WithField(line, GetParam().Column, "x"); }));
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    ASSERT_EQ(model.GetFirstFromDatenTyp(model.GetDevice(), DT_SZENEN_FUNKTION), nullptr);
    TDataBasis* kept = model.GetFirstFromDatenTyp(model.GetDevice(), DT_KEPT_LINE);
    ASSERT_NE(kept, nullptr) << "the scenes' line is not kept";
    const std::string name = kept->GetName(false);
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(model.GetDevice()));
    const int row = road.person.Row("Szenen-Funktion");
    ASSERT_GE(row, 0);
    EXPECT_EQ(road.person.Grid().Grid().GetCell(1, row)->Text, "Ja");
    EXPECT_TRUE(heldtest::NamesRefusal(road.person.Grid().RefusalOf(row), name))
        << "the row does not say why it is read-only: " << road.person.Grid().RefusalOf(row);
    road.TakeBoxes();
    const TState before = road.State();

    QTest::mouseClick(road.person.Grid().viewport(), Qt::LeftButton, {}, road.person.Grid().CellRect(1, row).center());
    TTour::Pump();
    EXPECT_EQ(road.person.Grid().EditorWidget(), nullptr) << "the switch opened an editor";
    // "N" for Nein, as a person types it on the focused row.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_N);
    TTour::Pump();

    EXPECT_TRUE(AnyNames(road.TakeBoxes(), name)) << "no box says that " << name << " is held and why";
    EXPECT_EQ(road.person.Grid().Grid().GetCell(1, road.person.Row("Szenen-Funktion"))->Text, "Ja");
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeptFunctionSwitch,
                         ::testing::Values(TKeptDamage{"OwnTyp", 2}, TKeptDamage{"OwnParent", 3},
                                           TKeptDamage{"OwnSystem", 4}),
                         [](const ::testing::TestParamInfo<TKeptDamage>& info) { return info.param.Name; });

} // namespace
