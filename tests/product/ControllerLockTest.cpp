/*
 * Exercises the controller's lockable-operation parameter on a device with a switch system, a
 * key-sensor function and a controller function. SetUp moves both set-point change options to the
 * display keys, so object 3030 is off while lock object 3130 is on, and sets the system's level
 * after lock to locked. Each test snapshots records, objects, the two object parameters and the
 * count of active project objects through Now(). It then chooses the always-locked value and
 * either scripts a No answer and expects an identical snapshot, or lets the change through and
 * checks the adapted values.
 */
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerSollwerte.h"
#include "product/DatenTyp.h"
#include "outside/addrlink/EtsObjekt.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace managertest {
namespace {

using namespace T_DB_EnumReglerFunktion;

// "Bedienung Regler sperrbar" set to "Immer gesperrt" adapts the system object's level access
// and the set points before the push-button functions are asked; a refusal further on puts
// both back, records and communication objects included.
class ControllerLock : public ManagerTest {
protected:
    void SetUp() override
    {
        MakeSwitchSystem(true, true, false, false, false, false);
        // The key-sensor function must answer 1 and the controller must be created, both with
        // their nodes, before the set points and controller can be found.
        ASSERT_EQ(device_->CreateTastsensorFunktion(Window(), sys_, true), 1);
        ASSERT_TRUE(device_->CreateReglerFunktion(sys_, true));
        regler_ = dynamic_cast<TReglerFunktion*>(Find(DT_REGLER_FUNKTION));
        sollwerte_ = dynamic_cast<TReglerSollwerte*>(Find(DT_REGLER_SOLLWERTE));
        ASSERT_TRUE(regler_ && sollwerte_);
        // The base set point may be changed on the display keys only: no object 3030.
        sollwerte_->AenderungBasisSollwert = T_DB_EnumReglerSollwerte::UeberAnzeigetasten;
        sollwerte_->AenderungSollwerteKuehlen = T_DB_EnumReglerSollwerte::UeberAnzeigetasten;
        // Applies the display-key choice to the base set-point object while 3030 is still off.
        // WriteData then stores the set points, so the snapshot in every test starts from the
        // written values.
        ASSERT_TRUE(sollwerte_->ModifyBasisSollwertObjekt(false, false));
        device_->WriteData(sollwerte_);
        // The controller's operation can be locked through object 3130, linked in the project.
        Choose(*regler_, TReglerFunktion::tagReglerBedienungSperrbar, rbsUeberObjekt);
        ASSERT_EQ(regler_->GetValueOfReglerBedienungSperrbar(), rbsUeberObjekt);
        // Preconditions that the accepted test sees swapped: 3130 active and 3030 inactive.
        ASSERT_EQ(ParameterValue(3130), 1);
        // Level access takes this value once the lock is accepted; the last test expects
        // zbGesperrt on both the object and its record.
        sys_->LevelAfterLock = T_DB_EnumTalvoSystem::zbGesperrt;
        ASSERT_EQ(ParameterValue(3030), 0);
    }

    // The defaulted equality compares every member, so a difference in any record, object or count
    // fails EXPECT_EQ(Now(), before).
    struct State {
        std::vector<std::string> Records;
        std::vector<std::string> Objects;
        std::int64_t Object3030;
        std::int64_t Object3130;
        std::int64_t ActiveObjects;
        bool operator==(const State&) const = default;
    };
    State Now()
    {
        return {Records(), Objects(), ParameterValue(3030), ParameterValue(3130),
                Query("SELECT COUNT(*) FROM device_object WHERE active = 1 AND device_id = "
                      + std::to_string(keysensortest::KuecheDevice))};
    }

    TReglerFunktion* regler_ = nullptr;
    TReglerSollwerte* sollwerte_ = nullptr;
};

TEST_F(ControllerLock, RefusedPushButtonQuestionChangesNothing)
{
    keyplan_.Checks[1] = {true, true}; // key 1 needs another function: the user is asked
    const State before = Now();
    // The scripted No is consumed by the push-button question that key 1's check raises.
    ui_.Answer({platform::IDNO});
    Choose(*regler_, TReglerFunktion::tagReglerBedienungSperrbar, rbsImmerGesperrt);
    // The parameter, the level access and both set-point options must all be back to what SetUp
    // left.
    EXPECT_EQ(regler_->GetValueOfReglerBedienungSperrbar(), rbsUeberObjekt);
    EXPECT_EQ(sys_->GetValueOfZugriffAufBedienebenen(), T_DB_EnumTalvoSystem::zbFreigegeben);
    EXPECT_EQ(sollwerte_->AenderungBasisSollwert, T_DB_EnumReglerSollwerte::UeberAnzeigetasten);
    EXPECT_EQ(sollwerte_->AenderungSollwerteKuehlen, T_DB_EnumReglerSollwerte::UeberAnzeigetasten);
    EXPECT_EQ(Now(), before);
}

TEST_F(ControllerLock, LockObjectThatMayNotGoChangesNothing)
{
    // Links a first controller object; the loop below then also links object 3130, and the comma
    // operator sets linked in the same statement.
    LinkFirstObject(regler_, 3);
    std::int64_t linked = 0;
    for (TEtsObjekt* object : EtsObjects(regler_))
        if (object->GetDisplayOrder() == 3130)
            Link(object, SubGroup(1, 0, 4)), linked = 1;
    // Exactly one object with display order 3130 must have been found.
    ASSERT_EQ(linked, 1);
    const State before = Now();
    ui_.Answer({platform::IDNO}); // the linked lock object may not go
    Choose(*regler_, TReglerFunktion::tagReglerBedienungSperrbar, rbsImmerGesperrt);
    EXPECT_EQ(regler_->GetValueOfReglerBedienungSperrbar(), rbsUeberObjekt);
    EXPECT_EQ(Now(), before);
}

TEST_F(ControllerLock, AcceptedLockAdaptsLevelAccessAndSetPoints)
{
    // No answer is scripted and no key check is set, so the change goes through.
    Choose(*regler_, TReglerFunktion::tagReglerBedienungSperrbar, rbsImmerGesperrt);
    EXPECT_EQ(regler_->GetValueOfReglerBedienungSperrbar(), rbsImmerGesperrt);
    EXPECT_EQ(sys_->GetValueOfZugriffAufBedienebenen(), T_DB_EnumTalvoSystem::zbGesperrt);
    // Basis set point switches to its object and the cooling set points are deactivated, which
    // turns 3030 on and 3130 off.
    EXPECT_EQ(sollwerte_->AenderungBasisSollwert, T_DB_EnumReglerSollwerte::UeberObjekt);
    EXPECT_EQ(sollwerte_->AenderungSollwerteKuehlen, T_DB_EnumReglerSollwerte::Deaktiviert);
    EXPECT_EQ(ParameterValue(3030), 1);
    EXPECT_EQ(ParameterValue(3130), 0);
    // Param11 of the system's record carries the locked level too, so the change reached the
    // record and not only the object.
    EXPECT_EQ(device_->GetDatenSatz(sys_)->Param11, T_DB_EnumTalvoSystem::zbGesperrt);
}

} // namespace
} // namespace managertest
