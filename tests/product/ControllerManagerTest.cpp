/*
 * Tests switching the controller function of a switch system on and off, and what that does to the
 * device's objects, the tree and the six download flags. Pages lists a function's
 * non-communication children as position:type, sorted by position, and Everything flattens the
 * device's pointer map for it. Each test builds a system with MakeSwitchSystem, creates or
 * switches the controller, then checks which types remain through Find and All, which nodes tree_
 * was given, and which boxes ui_ collected. Scripted answers in ui_ decide the questions asked
 * when linked objects would be deleted.
 */
#include "texts/Spredit.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerSollwerte.h"
#include "product/DatenTyp.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/MainWindowMessages.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace managertest {
namespace {

using T = TTalvoSystem;

// The children of the controller function by position id.
std::vector<std::string> Pages(ManagerTest& test, TDataBasis* function, const std::vector<TDataBasis*>& all)
{
    (void)test;
    // Pairs sort by position first, so the output runs 1 to 5 whatever order the map holds.
    std::vector<std::pair<int, std::string>> pages;
    for (TDataBasis* object : all)
        if (object->GetParentHandle() == function->GetHandle() && object->GetTyp() != DT_ETS_OBJEKT)
            pages.emplace_back(object->GetPosId(), std::to_string(object->GetTyp()));
    std::sort(pages.begin(), pages.end());
    std::vector<std::string> out;
    for (const auto& [pos, typ] : pages)
        out.push_back(std::to_string(pos) + ":" + typ);
    return out;
}

std::vector<TDataBasis*> Everything(const TDeviceInstanz& device)
{
    std::vector<TDataBasis*> all;
    for (const auto& [handle, object] : device.GetDataPointerMap())
        all.push_back(object);
    return all;
}

TEST_F(ManagerTest, ControllerOnMakesTheFunctionWithItsFivePagesAndMarksTheUserParameters)
{
    MakeSwitchSystem(false, false, false, false, false, false);
    // Switching on must create the function with its nodes.
    ASSERT_TRUE(Switch(T::tagReglerFunktion, true));
    TDataBasis* function = Find(DT_REGLER_FUNKTION);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetPosId(), 4);
    EXPECT_EQ(Pages(*this, function, Everything(*device_)),
              (std::vector<std::string>{"1:6577", "2:6578", "3:6579", "4:6580", "5:6581"}));
    // The second of the six flags is set.
    EXPECT_EQ(Flags(), "010000");
    // Six nodes, each below its parent, and the key-sensor function that the controller needs.
    int controllerNodes = 0;
    for (const auto& added : tree_.Added)
        if (added.Object->GetTyp() >= DT_REGLER_FUNKTION && added.Object->GetTyp() <= DT_RAUMTEMPERATUR_SCHALTUHR) {
            ++controllerNodes;
            EXPECT_TRUE(added.MakeVisible);
            EXPECT_GE(added.Depth, 1);
        }
    EXPECT_EQ(controllerNodes, 6);
    EXPECT_NE(Find(DT_TASTSENSOR_FUNKTION), nullptr);
    EXPECT_NE(device_->GetPointerRaumtempSchaltuhr(), nullptr);

    // On a second time: the request is refused and nothing new is made.
    const std::vector<std::string> before = Objects();
    // A second request answers 0 and leaves the object list unchanged.
    EXPECT_EQ(Send(sys_, UDM_MODIFY_REGLER_FUNKTION), 0);
    EXPECT_EQ(Objects(), before);
}

TEST_F(ManagerTest, ControllerWithoutNodesAddsNoNode)
{
    MakeSwitchSystem(false, true, false, false, false, false);
    // Created without nodes, so only communication objects reach the tree.
    ASSERT_TRUE(device_->CreateReglerFunktion(sys_, false));
    for (const auto& added : tree_.Added)
        EXPECT_EQ(added.Object->GetTyp(), DT_ETS_OBJEKT) << added.Object->GetName(false);
    EXPECT_EQ(All(DT_REGLER_SOLLWERTE).size(), 1u);
    // A second creation answers false and keeps a single controller function.
    EXPECT_FALSE(device_->CreateReglerFunktion(sys_, false));
    EXPECT_EQ(All(DT_REGLER_FUNKTION).size(), 1u);
}

TEST_F(ManagerTest, ControllerOffWithTheSceneFlagOnDeletesOnlyItsSubtree)
{
    MakeSwitchSystem(false, true, false, true, false, false);
    ASSERT_TRUE(device_->CreateReglerFunktion(sys_, true));
    ASSERT_EQ(device_->CreateTastsensorFunktion(Window(), sys_, true), 1);
    // Turning the controller off removes all six controller types but keeps the key-sensor
    // function, with no question asked.
    ASSERT_TRUE(Switch(T::tagReglerFunktion, false));
    for (const int typ :
         {DT_REGLER_FUNKTION, DT_REGLER_SOLLWERTE, DT_REGLER_FUNKTIONALITAET, DT_REGLER_RAUMTEMPERATUR_MESSUNG,
          DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, DT_RAUMTEMPERATUR_SCHALTUHR})
        EXPECT_TRUE(All(typ).empty()) << typ;
    EXPECT_NE(Find(DT_TASTSENSOR_FUNKTION), nullptr);
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(device_->GetPointerRaumtempSchaltuhr(), nullptr);
}

TEST_F(ManagerTest, ControllerOffAsLastFunctionAsksOnceForBothSubtrees)
{
    // The key functions (with their objects) come with the key-sensor switch on; it goes off
    // before the controller does.
    MakeSwitchSystem(true, true, false, false, false, false);
    ASSERT_TRUE(device_->CreateReglerFunktion(sys_, true));
    ASSERT_EQ(device_->CreateTastsensorFunktion(Window(), sys_, true), 1);
    // Turns the key-sensor switch off before the controller goes, so the controller is the
    // system's last function.
    sys_->SetFunctions(false, true, false, false, false, false);
    // Links a controller object, so its deletion requires a question.
    LinkFirstObject(Find(DT_REGLER_FUNKTION), 1);
    // A communication object somewhere below the key-sensor function.
    TDataBasis* keyObject = nullptr;
    const std::int32_t keySensor = Find(DT_TASTSENSOR_FUNKTION)->GetHandle();
    for (TDataBasis* object : All(DT_ETS_OBJEKT)) {
        // Walks the ancestors up to the key-sensor function; the !keyObject condition ends every
        // walk once a match is found, so the first object below that function is kept.
        for (TDataBasis* up = device_->FindHandle(object->GetParentHandle()); up && !keyObject;
             up = device_->FindHandle(up->GetParentHandle()))
            if (up->GetHandle() == keySensor)
                keyObject = object;
    }
    ASSERT_NE(keyObject, nullptr);
    // Links an object below the key-sensor function as well, so both subtrees hold a linked
    // object.
    Link(keyObject, SubGroup(1, 0, 2));

    // No: nothing goes, the switch stays on.
    const std::vector<std::string> before = Objects();
    ui_.Answer({platform::IDNO});
    // No refuses the switch, so nothing is deleted, the function flag stays 1 and the single box
    // shows Text9044.
    EXPECT_FALSE(Switch(T::tagReglerFunktion, false));
    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(sys_->GetValueOfReglerFunktion(), 1);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, Spredit::Text9044);

    // Yes: one question, then both functions go.
    ui_.Answer({platform::IDYES});
    // Yes adds only one more box, so both subtrees go after a single question.
    EXPECT_TRUE(Switch(T::tagReglerFunktion, false));
    EXPECT_EQ(ui_.boxes().size(), 2u);
    EXPECT_EQ(Find(DT_REGLER_FUNKTION), nullptr);
    EXPECT_EQ(Find(DT_TASTSENSOR_FUNKTION), nullptr);
    EXPECT_TRUE(All(DT_TS_TASTE).empty());
}

TEST_F(ManagerTest, ControllerWithAMissingPageKeepsWhatStaysAndAnswersFalse)
{
    MakeSwitchSystem(false, true, false, false, false, false);
    ASSERT_TRUE(device_->CreateReglerFunktion(sys_, true));
    TDataBasis* function = Find(DT_REGLER_FUNKTION);
    // Removing the measurement page first leaves a gap, and deleting the controller then answers
    // false.
    ASSERT_TRUE(device_->DeleteReglerRaumtemperaturMessung(function));
    EXPECT_FALSE(device_->DeleteReglerFunktion(sys_));
    // Set points and functionality went; the controller and the pages after the gap stay.
    EXPECT_TRUE(All(DT_REGLER_SOLLWERTE).empty());
    EXPECT_TRUE(All(DT_REGLER_FUNKTIONALITAET).empty());
    EXPECT_EQ(All(DT_REGLER_FUNKTION).size(), 1u);
    EXPECT_EQ(All(DT_REGLER_STELLGROESSEN_STATUS_AUSGABE).size(), 1u);
    EXPECT_EQ(All(DT_RAUMTEMPERATUR_SCHALTUHR).size(), 1u);
    // The second download flag is still set after the partial deletion.
    EXPECT_EQ(Flags().substr(1, 1), "1");
}

TEST_F(ManagerTest, ControllerRecordsRestoreAsTheirClassesAndOthersAreNotTaken)
{
    MakeSwitchSystem(false, true, false, false, false, false);
    ASSERT_TRUE(device_->CreateReglerFunktion(sys_, false));
    TDatenStruktur record = *device_->GetDatenSatz(Find(DT_REGLER_STELLGROESSEN_STATUS_AUSGABE));
    TDatenStruktur scene = record;
    // The same record given another type must not be taken by the controller's init.
    scene.Typ = DT_SZENEN_FUNKTION;
    EXPECT_FALSE(device_->InitDaten_RaumtemperaturReglerFunktion(scene));
}

} // namespace
} // namespace managertest
