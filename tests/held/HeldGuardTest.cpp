// A function whose settings are held is refused by the model's change path itself, on whatever
// road a person takes, even one that forgot to ask: here the grid's read-only marks of the held
// rows are taken away first, as a view that forgot them would leave them, and roads that never
// asked (the key-pair switch, the extension unit's switch) are taken as they are. Each road ends
// with a box that names the function; model, block and project stay as they were, and the grid
// keeps the person's row.

#include "tests/held/HeldRoads.h"

#include "texts/Sprlkextmodults.h"
#include "texts/Sprsysfunc.h"
#include "app/FormMain.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/DataBasis.h"
#include "outside/tablebox/DrawGridSE.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using heldtest::NextColumn;
using heldtest::OwnLine;
using heldtest::Param4Column;
using heldtest::THeldRoad;
using heldtest::TState;
using tour::TTour;

// The grid as a view that never asked would show it: the held rows' values editable again and
// no reason kept for them.
void ForgetEarlyRefusals(THeldRoad& road)
{
    TDrawGridSEView& view = road.person.Grid();
    TDrawGridSE& grid = view.Grid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (!view.RefusalOf(row).empty())
            for (int column = 1; column < grid.GetColCount(); ++column)
                if (TCell* cell = grid.GetCell(column, row))
                    cell->ReadOnly = false;
    view.SetRefusals({});
}

// In place of a caption: the first value that can be changed; in place of a choice: the value
// that Down, or Up at the last one, shows.
const std::string FirstValue;
const std::string Down;

// The row of the value the person changes: the one whose caption starts so, or the first that
// can be changed.
int RowOf(THeldRoad& road, const std::string& caption)
{
    if (caption != FirstValue)
        return road.person.Row(caption);
    TDrawGridSE& grid = road.person.Grid().Grid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* value = grid.GetCell(1, row); value && value->IsEditable())
            return row;
    ADD_FAILURE() << "the grid has no value that can be changed";
    return -1;
}

// The key that shows another value in the cell's editor: Down, or Up at the last one.
Qt::Key OtherValueKey(const TCell& value)
{
    if (value.Kind == TCell::ckComboBox && !value.Choices.empty())
        return static_cast<int>(value.Value) == value.Choices.back().Value ? Qt::Key_Up : Qt::Key_Down;
    return value.Value <= value.MinValue ? Qt::Key_Up : Qt::Key_Down;
}

struct TGuardCase {
    const char* Name;
    int Typ;          // the held function's
    std::size_t Link; // the column of its line that names the damaged record
    // Runs on the open device before the block is damaged: switches the function on.
    std::function<void(THeldRoad&)> Prepare;
    // The node whose grid the person changes.
    std::function<TDataBasis*(THeldRoad&)> Node;
    std::string Caption; // the row changed; FirstValue: the first that can be changed
    std::string Choice;  // typed into the row's editor; Down: another value by Down or Up
};

void PrintTo(const TGuardCase& c, std::ostream* os)
{
    *os << c.Name;
}

TDataBasis* HeldNode(THeldRoad& road)
{
    return road.Owner();
}

TDataBasis* DeviceNode(THeldRoad& road)
{
    return road.tour.Main().AktDevInst->GetDevice();
}

TDataBasis* KeyOperationNode(THeldRoad& road)
{
    TDeviceInstanzTalvo* device = road.tour.Main().AktDevInst;
    return device->GetFirstFromDatenTyp(device->GetDevice(), DT_TS_BETAETIGUNG);
}

void SwitchTimeSwitchOn(THeldRoad& road)
{
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(DeviceNode(road)));
    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprsysfunc::Text11088, QStringLiteral("Ja")));
}

void SwitchRoomTemperatureTimeSwitchOn(THeldRoad& road)
{
    ASSERT_TRUE(road.tour.Select("Raumtemperatur-Schaltuhr"));
    ASSERT_TRUE(road.tour.SetCell("Raumtemperatur-Schaltuhr=Ein"));
}

// The controller gives way to the extension unit.
void SwitchExtensionUnitOn(THeldRoad& road)
{
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(DeviceNode(road)));
    road.answerYes = true;
    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprsysfunc::Text11029, QStringLiteral("Nein")));
    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprsysfunc::Text11030, QStringLiteral("Ja")));
    road.answerYes = false;
}

std::string FirstPair()
{
    char caption[64];
    std::snprintf(caption, sizeof caption, Sprlkextmodults::Text12195.c_str(), 1);
    return caption;
}

class HeldGuard : public ::testing::TestWithParam<TGuardCase> {
protected:
    THeldRoad road;
};

TEST_P(HeldGuard, RefusesTheRoadThatForgotToAsk)
{
    const TGuardCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(road.Hold(c.Typ, c.Link, [&] {
        if (c.Prepare)
            c.Prepare(road);
    }));
    const std::string function = road.Owner()->GetName(false);
    TDataBasis* node = c.Node(road);
    ASSERT_NE(node, nullptr);
    const std::int32_t nodeHandle = node->GetHandle();
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(node));
    const TState before = road.State();

    ForgetEarlyRefusals(road);
    const int row = RowOf(road, c.Caption);
    ASSERT_GE(row, 0);
    QWidget* editor = road.person.Open(road.person.Grid().Grid().GetCell(0, row)->Text);
    ASSERT_NE(editor, nullptr);
    road.answerYes = true; // a question on the way is answered as the person who wants the change
    if (c.Choice == Down)
        QTest::keyClick(editor, OtherValueKey(*road.person.Grid().Grid().GetCell(1, row)));
    else
        QTest::keyClicks(editor, QString::fromStdString(c.Choice));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !road.boxes.empty(); }))
        << "the road ended without a box; row " << road.person.Grid().Grid().GetCell(0, row)->Text;
    TTour::Pump();
    road.answerYes = false;

    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [&](const std::string& text) { return heldtest::NamesRefusal(text, function); }))
        << "no box says that " << function << " is held and why; the last: " << boxes.back();
    heldtest::ExpectState(road.State(), before);

    // The person is where they were: the same node, the same row, and Down goes on from there.
    TDataBasis* selected =
        road.person.Window().Tree->Selected() ? road.person.Window().Tree->Selected()->Data() : nullptr;
    EXPECT_TRUE(selected && selected->GetHandle() == nodeHandle) << "the tree left the node of the refused road";
    int column = -1;
    int active = -1;
    road.person.Grid().Grid().GetActiveCell(column, active);
    EXPECT_EQ(active, row) << "the grid left the row of the refused road";
    // Down goes on to the next row; on a row still refused it is a change and gets the box.
    if (row + 1 < road.person.Grid().Grid().GetRowCount() && road.person.Grid().RefusalOf(row).empty()) {
        road.person.Grid().setFocus();
        road.person.Key(Qt::Key_Down);
        road.person.Grid().Grid().GetActiveCell(column, active);
        EXPECT_GT(active, row) << "Down does not move on from the row of the refused road";
    }
    road.ExpectBlockAsRead();
}

INSTANTIATE_TEST_SUITE_P(
    Functions, HeldGuard,
    ::testing::Values(
        // The held function's own values.
        TGuardCase{"KeyValue", DT_TS_TASTE, Param4Column, nullptr, HeldNode, Sprlkextmodults::Text12002, Down},
        TGuardCase{"TimeSwitchValue", DT_SCHALTUHR, NextColumn, SwitchTimeSwitchOn, HeldNode, FirstValue, Down},
        TGuardCase{"RoomTemperatureTimeSwitchValue", DT_RAUMTEMPERATUR_SCHALTUHR, NextColumn,
                   SwitchRoomTemperatureTimeSwitchOn, HeldNode, FirstValue, Down},
        TGuardCase{"ControllerValue", DT_REGLER_FUNKTION, NextColumn, nullptr, HeldNode, FirstValue, Down},
        TGuardCase{"ControllerOwnLineValue", DT_REGLER_FUNKTION, OwnLine, nullptr, HeldNode, FirstValue, Down},
        TGuardCase{"SetPointsValue", DT_REGLER_SOLLWERTE, OwnLine, nullptr, HeldNode, FirstValue, Down},
        TGuardCase{"ExtensionUnitValue", DT_REGLERNEBENSTELLEN_FUNKTION, OwnLine, SwitchExtensionUnitOn, HeldNode,
                   FirstValue, Down},
        // The system object's switches that would remove it.
        TGuardCase{"TimeSwitchSwitchedOff", DT_SCHALTUHR, NextColumn, SwitchTimeSwitchOn, DeviceNode,
                   Sprsysfunc::Text11088, "Nein"},
        TGuardCase{"ControllerSwitchedOff", DT_REGLER_FUNKTION, NextColumn, nullptr, DeviceNode, Sprsysfunc::Text11029,
                   "Nein"},
        TGuardCase{"RoomTemperatureTimeSwitchWithItsController", DT_RAUMTEMPERATUR_SCHALTUHR, NextColumn,
                   SwitchRoomTemperatureTimeSwitchOn, DeviceNode, Sprsysfunc::Text11029, "Nein"},
        TGuardCase{"ExtensionUnitSwitchedOff", DT_REGLERNEBENSTELLEN_FUNKTION, OwnLine, SwitchExtensionUnitOn,
                   DeviceNode, Sprsysfunc::Text11030, "Nein"},
        // A road that never asked: the key pair made a rocker.
        TGuardCase{"KeyPairMadeARocker", DT_TS_TASTE, Param4Column, nullptr, KeyOperationNode, FirstPair(),
                   Sprlkextmodults::Text12202}),
    [](const ::testing::TestParamInfo<TGuardCase>& info) { return info.param.Name; });

// A reset replaces the held settings as a whole: it is no change of the held key, and allowed.
TEST(HeldReset, ReplacesTheHeldSettingsWhole)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_TS_TASTE, Param4Column));
    const std::string function = road.Owner()->GetName(false);
    road.answerYes = true;
    ASSERT_TRUE(road.tour.Trigger("ADefault"));
    TTour::Pump();
    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(),
                             [&](const std::string& text) { return heldtest::NamesRefusal(text, function); }))
        << "the reset was refused as a change of " << function;
    TDeviceInstanzTalvo* device = road.tour.Main().AktDevInst;
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->HeldSettings.Empty()) << "the reset device still holds settings";
    ASSERT_TRUE(road.tour.Trigger("ABeenden"));
    EXPECT_EQ(road.Stored().find(road.damaged), std::string::npos) << "the reset device kept the damaged line";
}

} // namespace
