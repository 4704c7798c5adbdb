/*
 * Builds a switch system with every function off and runs one fixed order of switches. It adds the
 * IR remote, then expects the object check to report success with a single box. It writes the
 * block, records each data object's identity by handle, and opens a new model from the project.
 * The identities must come back unchanged, with no new box and every expected type present.
 */
#include "product/DatenTyp.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace managertest {
namespace {

using T = TTalvoSystem;

// Every function switched on and off as a user does, then the device checked against the project,
// written and reopened. The controller and the extension unit hold the same objects: the one is
// switched on and off before the other, which the device keeps.
class RoundTrip : public ManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundTrip, AfterARunOfSwitchesTheDeviceAgreesWithTheProjectAndReopensAlike)
{
    const int kept = GetParam();
    // The controller and the extension unit are opposites: keeping the controller tag makes the
    // extension unit the one switched on and off first, and the reverse.
    const int first = kept == T::tagReglerFunktion ? T::tagReglernebenstellenFunktion : T::tagReglerFunktion;
    MakeSwitchSystem(false, false, false, false, false, false);
    ASSERT_TRUE(Switch(first, true));
    ASSERT_TRUE(Switch(first, false));
    for (const int tag : {kept, static_cast<int>(T::tagSzenenFunktion), static_cast<int>(T::tagSchaltuhr1),
                          static_cast<int>(T::tagSchaltuhr2)})
        ASSERT_TRUE(Switch(tag, true)) << tag;
    // Only time switch 1 goes off again; time switch 2 stays on, so DT_SCHALTUHR must still exist
    // after the reopen.
    ASSERT_TRUE(Switch(T::tagSchaltuhr1, false));
    // The kept function ends switched on, after an off in between.
    ASSERT_TRUE(Switch(kept, false));
    ASSERT_TRUE(Switch(kept, true));
    ASSERT_TRUE(device_->CreateIrFernbedienung(Window(), sys_, true));
    // No switch or the remote's creation may raise a box, so the one box counted next is the
    // check's own.
    ASSERT_TRUE(ui_.boxes().empty());

    EXPECT_TRUE(device_->EtsObjektCheck());
    ASSERT_EQ(ui_.boxes().size(), 1u);
    // rfind at position 0 returning 0 means the box text begins with the check's success message.
    EXPECT_EQ(ui_.boxes()[0].text.rfind("Datenbank \xDC"
                                        "berpr\xFC"
                                        "fung erfogreich beendet.",
                                        0),
              0u)
        << ui_.boxes()[0].text;

    ASSERT_TRUE(device_->WriteBlob());
    using TIdentity = std::tuple<int, std::string, std::int32_t, int>;
    std::map<std::int32_t, TIdentity> before;
    // Keyed by handle, so the reopened model must give each object the same handle as well as the
    // same type, name, parent and position.
    for (const auto& [handle, object] : device_->GetDataPointerMap())
        before[handle] = {object->GetTyp(), object->GetName(false), object->GetParentHandle(), object->GetPosId()};
    // Counted after the write, so the reopen must add no box at all.
    const std::size_t boxes = ui_.boxes().size();

    NewDevice();
    sys_ = nullptr;
    ASSERT_TRUE(device_->GetDataFromServer(Window(), false));
    std::map<std::int32_t, TIdentity> after;
    for (const auto& [handle, object] : device_->GetDataPointerMap())
        after[handle] = {object->GetTyp(), object->GetName(false), object->GetParentHandle(), object->GetPosId()};
    EXPECT_EQ(after, before);
    EXPECT_EQ(ui_.boxes().size(), boxes) << ui_.boxes().back().text;
    // Keeping the controller expects DT_RAUMTEMPERATUR_SCHALTUHR; keeping the extension unit
    // expects DT_REGLERNEBENSTELLEN_FUNKTION.
    const int keptTyp = kept == T::tagReglerFunktion ? DT_RAUMTEMPERATUR_SCHALTUHR : DT_REGLERNEBENSTELLEN_FUNKTION;
    for (const int typ : {DT_SZENE, DT_SCHALTUHR, DT_IR_FERNBEDIENUNG, keptTyp})
        EXPECT_FALSE(All(typ).empty()) << typ;
}

INSTANTIATE_TEST_SUITE_P(Kept, RoundTrip,
                         ::testing::Values(static_cast<int>(T::tagReglerFunktion),
                                           static_cast<int>(T::tagReglernebenstellenFunktion)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == T::tagReglerFunktion ? "Controller" : "ExtensionUnit";
                         });

} // namespace
} // namespace managertest
