// A function whose settings are held is refused by the model's change path itself, on whatever
// road a person takes, even one that forgot to ask: here the grid's read-only marks of the held
// rows are taken away first, as a view that forgot them would leave them, and roads that never
// asked (the key-pair switch both ways, the controller's and extension unit's switches) are taken
// as they are. Each road ends with a box that names the function; model, block and project stay
// as they were, no object number has two owners, and the grid keeps the person's row. The table
// of fields holds the function by each field of its own record and of its first chained record.

#include "tests/held/HeldRoads.h"

#include "texts/Sprlkextmodults.h"
#include "texts/Sprsysfunc.h"
#include "app/FormMain.h"
#include "product/DatenTyp.h"
#include "device/UserRoad.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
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
#include <memory>
#include <set>
#include <string>
#include <vector>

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

std::string PairCaption(int pair)
{
    char caption[64];
    std::snprintf(caption, sizeof caption, Sprlkextmodults::Text12195.c_str(), pair);
    return caption;
}

std::string FirstPair()
{
    return PairCaption(1);
}

void SwitchControllerOff(THeldRoad& road)
{
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(DeviceNode(road)));
    road.answerYes = true;
    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprsysfunc::Text11029, QStringLiteral("Nein")));
    road.answerYes = false;
}

TDataBasis* FirstKey(THeldRoad& road)
{
    TDeviceInstanzTalvo* device = road.tour.Main().AktDevInst;
    return device->GetFirstFromDatenTyp(device->GetDevice(), DT_TS_TASTE);
}

void GiveTheFirstKeyAFunction(THeldRoad& road)
{
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(FirstKey(road)));
    road.answerYes = true;
    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprlkextmodults::Text12002, QStringLiteral("Dimmen")));
    road.answerYes = false;
}

void MakeTheFirstPairARocker(THeldRoad& road)
{
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(KeyOperationNode(road)));
    road.answerYes = true;
    ASSERT_NO_FATAL_FAILURE(road.Choose(FirstPair(), QString::fromStdString(Sprlkextmodults::Text12202)));
    road.answerYes = false;
}

class HeldGuard : public ::testing::TestWithParam<TGuardCase> {
protected:
    THeldRoad road;
};

// The person's road of the case on the function held by damage (the case's own when none is
// given): refused with a box that names the function, model and project as they were, the person
// where they were, and the held lines stored as they were read.
// In the table of fields (strict false) another refusal that names the function does as well
// (its objects' numbers held by it), and the person's place is not looked at.
void ExpectRefused(THeldRoad& road, const TGuardCase& c, std::size_t link,
                   const std::function<void(std::string&)>& damage = {}, bool strict = true)
{
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        c.Typ, link,
        [&] {
            if (c.Prepare)
                c.Prepare(road);
        },
        {}, damage));
    const std::string function = road.Owner()->GetName(false);
    TDataBasis* node = c.Node(road);
    ASSERT_NE(node, nullptr);
    const std::int32_t nodeHandle = node->GetHandle();
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(node));
    const TState before = road.State();
    EXPECT_EQ(heldtest::NumbersOwnedTwice(road), "") << "before the road";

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
    // A road that finds nothing it can do without a box (a key whose number cannot be read has no
    // objects to go) changes nothing either.
    const bool boxed = QTest::qWaitFor([&road] { return !road.boxes.empty(); });
    TTour::Pump();
    road.answerYes = false;

    const std::vector<std::string> boxes = road.TakeBoxes();
    if (boxed) {
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const std::string& text) {
                                    return heldtest::NamesRefusal(text, function)
                                           || (!strict && text.find(function) != std::string::npos);
                                }))
            << "no box says that " << function << " is held and why; the last: " << boxes.back();
    }
    heldtest::ExpectState(road.State(), before);
    EXPECT_EQ(heldtest::NumbersOwnedTwice(road), "") << "after the road";
    if (!strict) {
        road.ExpectBlockAsRead();
        return;
    }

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

TEST_P(HeldGuard, RefusesTheRoadThatForgotToAsk)
{
    ExpectRefused(road, GetParam(), GetParam().Link);
}

// The roads, by the kind of function they change, remove or crowd.
const TGuardCase KeyValue{"KeyValue", DT_TS_TASTE, Param4Column, nullptr, HeldNode, Sprlkextmodults::Text12002, Down};
const TGuardCase TimeSwitchValue{"TimeSwitchValue", DT_SCHALTUHR, NextColumn, SwitchTimeSwitchOn,
                                 HeldNode,          FirstValue,   Down};
const TGuardCase RoomTemperatureTimeSwitchValue{"RoomTemperatureTimeSwitchValue",
                                                DT_RAUMTEMPERATUR_SCHALTUHR,
                                                NextColumn,
                                                SwitchRoomTemperatureTimeSwitchOn,
                                                HeldNode,
                                                FirstValue,
                                                Down};
const TGuardCase ControllerValue{"ControllerValue", DT_REGLER_FUNKTION, NextColumn, nullptr,
                                 HeldNode,          FirstValue,         Down};
const TGuardCase ControllerOwnLineValue{
    "ControllerOwnLineValue", DT_REGLER_FUNKTION, OwnLine, nullptr, HeldNode, FirstValue, Down};
const TGuardCase SetPointsValue{"SetPointsValue", DT_REGLER_SOLLWERTE, OwnLine, nullptr, HeldNode, FirstValue, Down};
const TGuardCase ExtensionUnitValue{
    "ExtensionUnitValue", DT_REGLERNEBENSTELLEN_FUNKTION, OwnLine, SwitchExtensionUnitOn, HeldNode, FirstValue, Down};
const TGuardCase TimeSwitchSwitchedOff{
    "TimeSwitchSwitchedOff", DT_SCHALTUHR, NextColumn, SwitchTimeSwitchOn, DeviceNode, Sprsysfunc::Text11088, "Nein"};
const TGuardCase ControllerSwitchedOff{
    "ControllerSwitchedOff", DT_REGLER_FUNKTION, NextColumn, nullptr, DeviceNode, Sprsysfunc::Text11029, "Nein"};
const TGuardCase RoomTemperatureTimeSwitchWithItsController{"RoomTemperatureTimeSwitchWithItsController",
                                                            DT_RAUMTEMPERATUR_SCHALTUHR,
                                                            NextColumn,
                                                            SwitchRoomTemperatureTimeSwitchOn,
                                                            DeviceNode,
                                                            Sprsysfunc::Text11029,
                                                            "Nein"};
const TGuardCase ExtensionUnitSwitchedOff{"ExtensionUnitSwitchedOff",
                                          DT_REGLERNEBENSTELLEN_FUNKTION,
                                          OwnLine,
                                          SwitchExtensionUnitOn,
                                          DeviceNode,
                                          Sprsysfunc::Text11030,
                                          "Nein"};
// The controller gives way to the extension unit.
const TGuardCase ControllerGivesWay{"ControllerGivesWay", DT_REGLER_FUNKTION,    NextColumn, nullptr,
                                    DeviceNode,           Sprsysfunc::Text11030, "Ja"};
// Without the controller nothing else needs the push-button sensor: switched off, it goes.
const TGuardCase KeySwitchedOff{"KeySwitchedOff", DT_TS_TASTE,           Param4Column, SwitchControllerOff,
                                DeviceNode,       Sprsysfunc::Text11028, "Nein"};
// Roads that never asked: the key pair made a rocker, on a fresh device and on one whose first key
// has a function; the rocker made two keys again.
const TGuardCase KeyPairMadeARocker{
    "KeyPairMadeARocker",      DT_TS_TASTE, Param4Column, nullptr, KeyOperationNode, FirstPair(),
    Sprlkextmodults::Text12202};
const TGuardCase KeyPairMadeARockerBesideAFunction{"KeyPairMadeARockerBesideAFunction",
                                                   DT_TS_TASTE,
                                                   Param4Column,
                                                   GiveTheFirstKeyAFunction,
                                                   KeyOperationNode,
                                                   FirstPair(),
                                                   Sprlkextmodults::Text12202};
const TGuardCase RockerMadeTwoKeys{"RockerMadeTwoKeys",       DT_TS_WIPPE,      OwnLine,
                                   MakeTheFirstPairARocker,   KeyOperationNode, FirstPair(),
                                   Sprlkextmodults::Text12201};

INSTANTIATE_TEST_SUITE_P(Functions, HeldGuard,
                         ::testing::Values(KeyValue, TimeSwitchValue, RoomTemperatureTimeSwitchValue, ControllerValue,
                                           ControllerOwnLineValue, SetPointsValue, ExtensionUnitValue,
                                           TimeSwitchSwitchedOff, ControllerSwitchedOff,
                                           RoomTemperatureTimeSwitchWithItsController, ExtensionUnitSwitchedOff,
                                           KeyPairMadeARocker, RockerMadeTwoKeys),
                         [](const ::testing::TestParamInfo<TGuardCase>& info) { return info.param.Name; });

// ---- Every field of a held function's records ----

// One field of the record a function is held by, damaged so that the function is held: its own
// record or its first chained record (the one its Next names). A field that cannot be read at all
// is left to the open; here a number beyond its field, a yes/no that is neither, and readable
// values that name what is not there.
struct TFieldDamage {
    std::string Name;
    std::size_t Link;   // OwnLine or NextColumn
    std::size_t Column; // of the field in the line
    std::string Value;
};

void PrintTo(const TFieldDamage& d, std::ostream* os)
{
    *os << d.Name;
}

constexpr std::size_t HandleColumn = 0;
constexpr std::size_t TypColumn = 2;
constexpr std::size_t ParentColumn = 3;
constexpr std::size_t SystemColumn = 4;
constexpr std::size_t FirstParamColumn = 6;
constexpr int Params = 19;
constexpr std::size_t FirstBoolColumn = FirstParamColumn + Params;
constexpr int Bools = 10;
const std::string BeyondItsField = "2147483648";
const std::string NamesNothing = "999999";

// Without the damages named: those after which the road does what the table cannot tell (see the
// instances).
std::vector<TFieldDamage> FieldDamages(std::size_t link, const std::set<std::string>& without = {})
{
    const std::string record = link == OwnLine ? "Own" : "Chained";
    std::vector<TFieldDamage> damages;
    if (link != OwnLine) {
        damages.push_back({record + "Handle", link, HandleColumn, BeyondItsField});
        damages.push_back({record + "Typ", link, TypColumn, "-1"});
        damages.push_back({record + "Parent", link, ParentColumn, NamesNothing});
        damages.push_back({record + "System", link, SystemColumn, NamesNothing});
    }
    damages.push_back({record + "Next", link, NextColumn, BeyondItsField});
    for (int param = 1; param <= Params; ++param)
        damages.push_back(
            {record + "Param" + std::to_string(param), link, FirstParamColumn + param - 1, BeyondItsField});
    for (int flag = 1; flag <= Bools; ++flag)
        damages.push_back({record + "Bool" + std::to_string(flag), link, FirstBoolColumn + flag - 1, "tree"});
    std::erase_if(damages, [&without](const TFieldDamage& damage) { return without.contains(damage.Name); });
    return damages;
}

std::vector<TFieldDamage> OwnAndChained(const std::set<std::string>& without = {})
{
    std::vector<TFieldDamage> damages = FieldDamages(OwnLine, without);
    const std::vector<TFieldDamage> chained = FieldDamages(NextColumn, without);
    damages.insert(damages.end(), chained.begin(), chained.end());
    return damages;
}

class HeldFields : public ::testing::TestWithParam<std::tuple<TGuardCase, TFieldDamage>> {
protected:
    THeldRoad road;
};

TEST_P(HeldFields, NothingHeldChangesOrIsCrowded)
{
    const TGuardCase& c = std::get<0>(GetParam());
    const TFieldDamage& damage = std::get<1>(GetParam());
    ExpectRefused(
        road, c, damage.Link,
        [&damage](std::string& line) { line = heldtest::WithField(line, damage.Column, damage.Value); }, false);
}

std::string FieldCaseName(const ::testing::TestParamInfo<std::tuple<TGuardCase, TFieldDamage>>& info)
{
    return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
}

// The guard judges a road by the function it touches, not by the field that holds it: every field
// meets the road that reaches furthest (the key pair made a rocker beside the held key: a new owner
// of its numbers; the controller's grid for its chained record), and every road meets a number, a
// yes/no and the chain's link of the record it holds.
const std::set<std::string> RepresentativeNames = {"OwnParam2",     "OwnBool1",      "OwnNext",
                                                   "ChainedParam1", "ChainedHandle", "ChainedNext"};

std::vector<TFieldDamage> Representative(std::vector<TFieldDamage> damages)
{
    std::erase_if(damages, [](const TFieldDamage& damage) { return !RepresentativeNames.contains(damage.Name); });
    return damages;
}

// Either key of a pair held: the pair's switch to a rocker is refused, whichever field of the key's
// own line is damaged.
struct TPairKey {
    const char* Name;
    std::size_t Nth; // of the keys
    int Pair;
};

// The key's own line: its number beyond its field (no pair can be told from it), a flag
// unreadable.
std::vector<TFieldDamage> PairKeyDamages()
{
    return {{"OwnParam2", OwnLine, FirstParamColumn + 1, BeyondItsField},
            {"OwnBool1", OwnLine, FirstBoolColumn, "tree"}};
}

class HeldPairKey : public ::testing::TestWithParam<std::tuple<TPairKey, TFieldDamage>> {
protected:
    THeldRoad road;
};

TEST_P(HeldPairKey, ThePairsSwitchIsRefused)
{
    const TPairKey& key = std::get<0>(GetParam());
    const TFieldDamage& damage = std::get<1>(GetParam());
    road.heldNth = key.Nth;
    const TGuardCase pairMadeARocker{
        "PairMadeARocker",         DT_TS_TASTE, OwnLine, nullptr, KeyOperationNode, PairCaption(key.Pair),
        Sprlkextmodults::Text12202};
    ExpectRefused(
        road, pairMadeARocker, damage.Link,
        [&damage](std::string& line) { line = heldtest::WithField(line, damage.Column, damage.Value); }, false);
}

// The person's grid shows the pair's switch read-only, and says why, before anything is tried.
TEST_P(HeldPairKey, ThePairsRowIsReadOnly)
{
    const TPairKey& key = std::get<0>(GetParam());
    const TFieldDamage& damage = std::get<1>(GetParam());
    road.heldNth = key.Nth;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_TS_TASTE, OwnLine, {}, {}, [&damage](std::string& line) {
        line = heldtest::WithField(line, damage.Column, damage.Value);
    }));
    const std::string function = road.Owner()->GetName(false);
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(KeyOperationNode(road)));
    const int row = RowOf(road, PairCaption(key.Pair));
    ASSERT_GE(row, 0);
    EXPECT_TRUE(heldtest::NamesRefusal(road.person.Grid().RefusalOf(row), function))
        << "the pair's row does not say that " << function << " is held: " << road.person.Grid().RefusalOf(row);
}

// A key whose own line cannot be read as a key (its type, parent or system) is a line set aside,
// and the pair lacks it: the pair's switch is refused with a box, so that no rocker is made beside
// the line and nothing of it is lost.
class PairKeyLineSetAside : public ::testing::TestWithParam<std::tuple<TPairKey, TFieldDamage>> {
protected:
    THeldRoad road;
};

TEST_P(PairKeyLineSetAside, ThePairsSwitchIsRefused)
{
    const TPairKey& key = std::get<0>(GetParam());
    const TFieldDamage& damage = std::get<1>(GetParam());
    road.heldNth = key.Nth;
    road.holds = false;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_TS_TASTE, OwnLine, {}, {}, [&damage](std::string& line) {
        line = heldtest::WithField(line, damage.Column, damage.Value);
    }));
    ASSERT_FALSE(road.tour.Main().AktDevInst->DeviceData().SetAsideLines().empty())
        << "the key's line is not set aside";
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(KeyOperationNode(road)));
    const TState before = road.State();
    road.TakeBoxes();
    road.answerYes = true;
    ASSERT_NO_FATAL_FAILURE(road.Choose(PairCaption(key.Pair), QString::fromStdString(Sprlkextmodults::Text12202)));
    road.answerYes = false;
    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&key](const std::string& text) {
        return text.find("Tastenpaar " + std::to_string(key.Pair)) != std::string::npos;
    })) << "no box says why the pair is not switched";
    heldtest::ExpectState(road.State(), before);
    EXPECT_EQ(heldtest::NumbersOwnedTwice(road), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, PairKeyLineSetAside,
                         ::testing::Combine(::testing::Values(TPairKey{"SecondKey", 1, 1}, TPairKey{"FourthKey", 3, 2}),
                                            ::testing::Values(TFieldDamage{"OwnTyp", OwnLine, 2, "x"},
                                                              TFieldDamage{"OwnParent", OwnLine, 3, "x"},
                                                              TFieldDamage{"OwnSystem", OwnLine, 4, "x"})),
                         [](const ::testing::TestParamInfo<std::tuple<TPairKey, TFieldDamage>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

// The function a held key carries (its child, "Schalten") is read-only with the key, and says why.
TEST(HeldKeysFunction, IsReadOnlyWithTheKey)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_TS_TASTE, OwnLine, {}, {}, [](std::string& line) {
        line = heldtest::WithField(line, FirstParamColumn + 1, BeyondItsField);
    }));
    const std::string function = road.Owner()->GetName(false);
    TDataBasis* child = nullptr;
    for (const auto& [handle, object] : road.tour.Main().AktDevInst->GetDataPointerMap())
        if (object && object->GetTyp() == DT_TASTEN_FUNKTION_SCHALTEN && object->GetParentHandle() == road.owner)
            child = object;
    ASSERT_NE(child, nullptr) << "the held key carries no function";
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(child));
    TDrawGridSE& grid = road.person.Grid().Grid();
    int values = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* value = grid.GetCell(1, row);
            value && value->Kind != TCell::ckText && value->Kind != TCell::ckGroupTitle) {
            ++values;
            EXPECT_TRUE(heldtest::NamesRefusal(road.person.Grid().RefusalOf(row), function))
                << "the key's function can be changed in row " << grid.GetCell(0, row)->Text;
        }
    EXPECT_GT(values, 0) << "the key's function shows no value";
}

// A key whose number reads but is none the device has: the key is held as read, and the device
// opens with every other function as it was.
class HeldUnknownKeyNumber : public ::testing::TestWithParam<const char*> {
protected:
    THeldRoad road;
};

TEST_P(HeldUnknownKeyNumber, HoldsTheKeyNotTheDevice)
{
    const std::string number = GetParam();
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_TS_TASTE, OwnLine, {}, {}, [&number](std::string& line) {
        line = heldtest::WithField(line, FirstParamColumn + 1, number);
    }));
    // Another function is changed as ever.
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.tour.Object("Taste 3")));
    road.answerYes = true;
    ASSERT_NO_FATAL_FAILURE(road.Choose(Sprlkextmodults::Text12002, QStringLiteral("Dimmen")));
    road.answerYes = false;
    for (const std::string& box : road.TakeBoxes())
        EXPECT_EQ(box.find("kann nicht ge\xE4ndert werden"), std::string::npos) << box;
    EXPECT_NE(road.tour.Object("Dimmen"), nullptr) << "the other key's function was not changed";
    road.ExpectBlockAsRead();
}

INSTANTIATE_TEST_SUITE_P(Numbers, HeldUnknownKeyNumber, ::testing::Values("256", "99999"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Number") + info.param;
                         });

INSTANTIATE_TEST_SUITE_P(Keys, HeldPairKey,
                         ::testing::Combine(::testing::Values(TPairKey{"FirstKey", 0, 1}, TPairKey{"SecondKey", 1, 1},
                                                              TPairKey{"FourthKey", 3, 2}),
                                            ::testing::ValuesIn(PairKeyDamages())),
                         [](const ::testing::TestParamInfo<std::tuple<TPairKey, TFieldDamage>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

INSTANTIATE_TEST_SUITE_P(EveryOwnField, HeldFields,
                         ::testing::Combine(::testing::Values(KeyPairMadeARockerBesideAFunction),
                                            ::testing::ValuesIn(FieldDamages(OwnLine))),
                         FieldCaseName);
INSTANTIATE_TEST_SUITE_P(EveryChainedField, HeldFields,
                         ::testing::Combine(::testing::Values(ControllerValue),
                                            ::testing::ValuesIn(FieldDamages(NextColumn))),
                         FieldCaseName);
INSTANTIATE_TEST_SUITE_P(Keys, HeldFields,
                         ::testing::Combine(::testing::Values(KeyValue, KeyPairMadeARocker),
                                            ::testing::ValuesIn(Representative(FieldDamages(OwnLine)))),
                         FieldCaseName);
// A key whose number cannot be read (Param2) leaves the push-button sensor's switch half done
// without a box: not the held key's change, and not told here.
INSTANTIATE_TEST_SUITE_P(KeysSwitchedOff, HeldFields,
                         ::testing::Combine(::testing::Values(KeySwitchedOff),
                                            ::testing::ValuesIn(Representative(FieldDamages(OwnLine, {"OwnParam2"})))),
                         FieldCaseName);
INSTANTIATE_TEST_SUITE_P(Rockers, HeldFields,
                         ::testing::Combine(::testing::Values(RockerMadeTwoKeys),
                                            ::testing::ValuesIn(Representative(FieldDamages(OwnLine)))),
                         FieldCaseName);
INSTANTIATE_TEST_SUITE_P(Controllers, HeldFields,
                         ::testing::Combine(::testing::Values(ControllerSwitchedOff, ControllerGivesWay),
                                            ::testing::ValuesIn(Representative(OwnAndChained()))),
                         FieldCaseName);
INSTANTIATE_TEST_SUITE_P(TimeSwitches, HeldFields,
                         ::testing::Combine(::testing::Values(TimeSwitchValue, TimeSwitchSwitchedOff,
                                                              RoomTemperatureTimeSwitchValue,
                                                              RoomTemperatureTimeSwitchWithItsController),
                                            // The time switch's own Param3 beyond its field: the
                                            // device does not open for the person (the open's refusal).
                                            ::testing::ValuesIn(Representative(OwnAndChained({"OwnParam3"})))),
                         FieldCaseName);
INSTANTIATE_TEST_SUITE_P(SetPointsAndExtensionUnits, HeldFields,
                         ::testing::Combine(::testing::Values(SetPointsValue, ExtensionUnitValue,
                                                              ExtensionUnitSwitchedOff),
                                            ::testing::ValuesIn(Representative(FieldDamages(OwnLine)))),
                         FieldCaseName);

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
    EXPECT_TRUE(device->DeviceData().HeldSettings().Empty()) << "the reset device still holds settings";
    ASSERT_TRUE(road.tour.Trigger("ABeenden"));
    EXPECT_EQ(road.Stored().find(road.damaged), std::string::npos) << "the reset device kept the damaged line";
}

// A step of a road (a road within another) that removes the held time switch without asking:
// refused, and the road it is a step of with it, told once; the model as it was before both.
TEST(HeldStep, FailsTheRoadItIsAStepOfAndIsToldOnce)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_SCHALTUHR, NextColumn, [&road] { SwitchTimeSwitchOn(road); }));
    const std::string function = road.Owner()->GetName(false);
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    const TState before = road.State();

    bool stepCommitted = true;
    bool roadCommitted = true;
    {
        const std::unique_ptr<TUserRoad> outer = model.Product().BeginUserRoad();
        {
            const std::unique_ptr<TUserRoad> step = model.Product().BeginUserRoad();
            ASSERT_TRUE(model.DeleteInstanz(road.Owner(), false));
            stepCommitted = step->Commit();
        }
        roadCommitted = outer->Commit();
    }
    TTour::Pump();

    EXPECT_FALSE(stepCommitted);
    EXPECT_FALSE(roadCommitted) << "the road went on after its step was refused";
    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_EQ(boxes.size(), 1u) << "the refusal was not told once";
    EXPECT_TRUE(!boxes.empty() && heldtest::NamesRefusal(boxes.front(), function))
        << (boxes.empty() ? std::string() : boxes.front());
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

// A road that forgot to ask files a record below the held time switch, or below one of its
// objects, that none of its records names and that makes no object (as a data object asking for
// a record it lacks files one): the road's end sees the function as it was, only the write path
// sees the filing as it is made. The road is refused with the box that names the function, the
// record is not kept, and the block is stored as read.
enum class FiledBelow { Function, ItsObject };

class HeldFiling : public ::testing::TestWithParam<FiledBelow> {
protected:
    THeldRoad road;
};

TEST_P(HeldFiling, ARecordFiledBelowTheHeldFunctionRefusesTheRoad)
{
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_SCHALTUHR, NextColumn, [this] { SwitchTimeSwitchOn(road); }));
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    const TDataBasis* owner = road.Owner();
    const std::string function = owner->GetName(false);
    const TDataBasis* parent = owner;
    if (GetParam() == FiledBelow::ItsObject) {
        parent = nullptr;
        for (const auto& [handle, object] : model.GetDataPointerMap())
            if (object && handle != owner->GetHandle() && object->GetParentHandle() == owner->GetHandle())
                parent = object;
        ASSERT_NE(parent, nullptr) << "the time switch has no object below it";
    }
    const std::int32_t system = parent->GetSystem();
    const std::int32_t parentHandle = parent->GetHandle();
    std::int32_t handle = 0xF000;
    while (model.FindDatenSatz(system, handle))
        ++handle;
    const TState before = road.State();

    bool committed = true;
    {
        const std::unique_ptr<TUserRoad> step = model.Product().BeginUserRoad();
        ASSERT_NE(model.GetDatenSatz(system, parentHandle, handle), nullptr);
        committed = step->Commit();
    }
    TTour::Pump();

    EXPECT_FALSE(committed) << "the road that filed a record below the held function was kept";
    EXPECT_EQ(model.FindDatenSatz(system, handle), nullptr) << "the model kept the record filed below it";
    const std::vector<std::string> boxes = road.TakeBoxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [&](const std::string& text) { return heldtest::NamesRefusal(text, function); }))
        << "no box names " << function;
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
    EXPECT_EQ(road.Stored().find("\n" + std::to_string(handle) + ","), std::string::npos)
        << "the block holds the record filed below the held function";
}

INSTANTIATE_TEST_SUITE_P(Writes, HeldFiling, ::testing::Values(FiledBelow::Function, FiledBelow::ItsObject),
                         [](const ::testing::TestParamInfo<FiledBelow>& info) {
                             return info.param == FiledBelow::Function ? "BelowTheFunction" : "BelowItsObject";
                         });

// A road that forgot to ask changes the held time switch in place: a field of its own record,
// through each way the data hands a record out to change (the record, the table of its parent's
// children, the record found where it would be made), or the function's name, which no write of
// the data passes. The road is refused with the box that names the function and the model is as
// it was; a record changed and put back before the road ends is no change, and the road is kept.
enum class InPlace { Record, Table, FoundOrMade, Name, PutBack };

class HeldInPlace : public ::testing::TestWithParam<InPlace> {
protected:
    THeldRoad road;
};

TEST_P(HeldInPlace, TheRoadsEndSeesWhatTheDataHandedOut)
{
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_SCHALTUHR, NextColumn, [this] { SwitchTimeSwitchOn(road); }));
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    TDataBasis* const owner = road.Owner();
    const std::string function = owner->GetName(false);
    TDataBasis* const parent = model.FindHandle(owner->GetParentHandle());
    ASSERT_NE(parent, nullptr) << "the time switch stands below no object";
    const TState before = road.State();
    const InPlace way = GetParam();

    bool committed = false;
    {
        const std::unique_ptr<TUserRoad> step = model.Product().BeginUserRoad();
        TDatenStruktur* record = nullptr;
        switch (way) {
        case InPlace::Record:
        case InPlace::PutBack:
            record = static_cast<TDeviceInstanz&>(model).FindDatenSatz(owner->GetSystem(), owner->GetHandle());
            break;
        case InPlace::Table: {
            TDeviceInstanz::TIteratorPair children;
            model.GetChildIteratorPair(parent, children);
            for (auto it = children.first; it != children.second; ++it)
                if (it->second.Handle == owner->GetHandle())
                    record = &it->second;
            break;
        }
        case InPlace::FoundOrMade:
            record = model.GetDatenSatz(owner);
            break;
        case InPlace::Name:
            owner->SetName(function + " 2");
            break;
        }
        if (way != InPlace::Name) {
            ASSERT_NE(record, nullptr) << "the time switch's record was not handed out";
            ASSERT_EQ(record->Handle, owner->GetHandle());
            record->Param1 += 1;
            if (way == InPlace::PutBack)
                record->Param1 -= 1;
        }
        committed = step->Commit();
    }
    TTour::Pump();

    const std::vector<std::string> boxes = road.TakeBoxes();
    if (way == InPlace::PutBack) {
        EXPECT_TRUE(committed) << "a road that left the held function as it was was refused";
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
        EXPECT_FALSE(committed) << "the road that changed the held function in place was kept";
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const std::string& text) { return heldtest::NamesRefusal(text, function); }))
            << "no box names " << function;
    }
    heldtest::ExpectState(road.State(), before);
    road.ExpectBlockAsRead();
}

std::string InPlaceName(const ::testing::TestParamInfo<InPlace>& info)
{
    static constexpr const char* Names[] = {"Record", "Table", "FoundOrMade", "Name", "PutBack"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Writes, HeldInPlace,
                         ::testing::Values(InPlace::Record, InPlace::Table, InPlace::FoundOrMade, InPlace::Name,
                                           InPlace::PutBack),
                         InPlaceName);

// A road of the person's begun within a road that is not one (a host event's, the end's) and
// refused for the held time switch it removed fails that road too: the outer road's writes after
// it do not reach the project, and its commit says so. The outer road puts the model back as the
// step found it once its work is done: the time switch, its records and objects as before, the
// block stored as read.
TEST(HeldStepOfAPlainRoad, FailsTheRoadItIsAStepOf)
{
    THeldRoad road;
    ASSERT_NO_FATAL_FAILURE(road.Hold(DT_SCHALTUHR, NextColumn, [&road] { SwitchTimeSwitchOn(road); }));
    TDeviceInstanzTalvo& model = *road.tour.Main().AktDevInst;
    TEts2Cdi* const link = road.tour.Main().Ets2Cdi.get();
    const TEtsDeviceParam parameters(link, heldtest::EditedDevice);
    const TState whole = road.State();
    const std::string& before = whole.Project;

    bool stepCommitted = true;
    bool roadCommitted = true;
    {
        THostRoad outer = BeginRoad(link);
        {
            const std::unique_ptr<TUserRoad> step = model.Product().BeginUserRoad();
            ASSERT_TRUE(model.DeleteInstanz(road.Owner(), false));
            stepCommitted = step->Commit();
        }
        // The outer road goes on as if its step had done its part.
        static_cast<void>(parameters.SetDeviceParamData(TEtsDeviceParam::DeviceIdName, 7));
        roadCommitted = outer.Commit();
    }
    TTour::Pump();

    EXPECT_FALSE(stepCommitted);
    EXPECT_FALSE(roadCommitted) << "the road went on after its step was refused";
    EXPECT_EQ(road.State().Project, before);
    EXPECT_NE(road.Owner(), nullptr) << "the model kept the removal the project took back";
    heldtest::ExpectState(road.State(), whole);
    road.ExpectBlockAsRead();
}

} // namespace
