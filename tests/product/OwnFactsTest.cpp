// What each function kind states of its objects, against what its creation makes in the project,
// and the check before the controller or the extension unit is switched on, which makes nothing.
#include "texts/Sprclimalib.h"
#include "texts/Spredit.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "climalib/ReglerRaumtemperaturMessung.h"
#include "climalib/ReglerSollwerte.h"
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "climalib/ReglernebenstellenFunktion.h"
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "product/DatenTyp.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/keyplan/StatusObjekt.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/keyplan/TsTaste.h"
#include "outside/scenefunc/SzenenFunktion.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace managertest {
namespace {

using T = TTalvoSystem;

// "display order:value:position base" of each request that makes objects.
std::set<std::string> Stated(const TDataBasis& object)
{
    // Because the result is a set, two requests with the same three numbers count once and their
    // order plays no part, so only which triples are stated matters.
    std::set<std::string> stated;
    for (const TDataBasis::TObjectRequest& request : object.GetOwnFacts().Objects)
        stated.insert(std::to_string(request.DisplayOrder) + ":" + std::to_string(request.Value) + ":"
                      + std::to_string(request.PositionBase));
    return stated;
}

// The same of the communication objects below the object, as the project gave them.
std::set<std::string> Made(const std::vector<TEtsObjekt*>& objects)
{
    // The third field is GetPosId() minus GetObjectNumber(), which matches the PositionBase of
    // Stated. For example, pos id 120 with object number 20 gives 100, so "3300:1:100" would match
    // a request with DisplayOrder 3300, Value 1 and PositionBase 100.
    std::set<std::string> made;
    for (const TEtsObjekt* object : objects)
        made.insert(std::to_string(object->GetDisplayOrder()) + ":" + std::to_string(object->GetParameterValue()) + ":"
                    + std::to_string(object->GetPosId() - object->GetObjectNumber()));
    return made;
}

// Its objects go and its creation makes them anew from its values.
template <class TKind>
void Remake(TDataBasis& object)
{
    // A reference dynamic_cast throws std::bad_cast instead of yielding null when the object is
    // not a TKind. The ASSERTs return only from Remake, so the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE to stop the test. Deleting comes first so that creation starts from
    // no objects and works from the values changed earlier.
    auto& kind = dynamic_cast<TKind&>(object);
    ASSERT_TRUE(kind.DeleteObjects());
    ASSERT_TRUE(kind.CreateObjects());
}

// One parameter of the OwnFacts suite: the switch to turn on, the type to find, an optional
// preparing step, the grid changes and an optional remake.
struct TFactsCase {
    const char* Name;
    int Switched; // the system object's switch that makes the kind's function
    // This is the data type handed to Find to reach the kind's object after switching.
    int Typ;
    // The way to the kind's object beside the switch.
    enum class TWay : std::uint8_t { Switch, FirstPairARocker, FirstKeysStatusOnAnObject } Way;
    // Values other than its defaults, chosen in its grid one after the other: tag and value.
    std::vector<std::pair<int, int>> Changes;
    // Its objects made anew by its creation; none for a kind whose objects go with it.
    std::function<void(TDataBasis&)> MakeAnew;
};

// gtest finds this PrintTo by argument-dependent lookup and prints the case by its name instead of
// its raw bytes.
void PrintTo(const TFactsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class OwnFacts : public ManagerTest, public ::testing::WithParamInterface<TFactsCase> {
protected:
    // The object is looked up anew on each call, since a remake may replace the objects below it.
    // A missing object fails with the label of the current state.
    void ExpectStatedIsMade(const std::string& when)
    {
        TDataBasis* object = Find(GetParam().Typ);
        ASSERT_NE(object, nullptr) << when;
        // This guards against a case whose every state states nothing: two empty sets compare
        // equal, so without this flag such a case would pass without testing anything.
        compared_ = compared_ || !Stated(*object).empty();
        EXPECT_EQ(Stated(*object), Made(EtsObjects(object))) << when;
    }

    bool compared_ = false;
};

TEST_P(OwnFacts, TheStatementIsWhatItsCreationMakesInTheProject)
{
    const TFactsCase& c = GetParam();
    MakeSwitchSystem(false, false, false, false, false, false);
    // The case's switch must succeed before the kind's object can be found. Several cases share
    // one switch and differ only in the type they find.
    ASSERT_TRUE(Switch(c.Switched, true));
    if (c.Way == TFactsCase::TWay::FirstPairARocker) {
        // For the Rocker case, the key pair is set to tpWippe on the operation object before the
        // first comparison.
        TDataBasis* operation = Find(TTsBetaetigung::Typ);
        ASSERT_NE(operation, nullptr);
        ASSERT_NO_FATAL_FAILURE(Choose(*operation, TTsBetaetigung::tagTastenpaar, T_DB_EnumTsBetaetigung::tpWippe));
    }
    if (c.Way == TFactsCase::TWay::FirstKeysStatusOnAnObject) {
        // For the KeyStatus case, the key's tagStatusLed is set to StatusLedUeberObjekt before the
        // first comparison.
        TDataBasis* key = Find(DT_TS_TASTE);
        ASSERT_NE(key, nullptr);
        ASSERT_NO_FATAL_FAILURE(Choose(*key, TTsTaste::tagStatusLed, TTsTaste::StatusLedUeberObjekt));
    }
    // The statement is compared with the made objects up to three times: at the defaults, after
    // the grid changes and, where the case has one, after a remake.
    ASSERT_NO_FATAL_FAILURE(ExpectStatedIsMade("with its default values"));
    // The changes are applied in the listed order. RoomTemperatureTimeSwitch lists two changes, so
    // its later change sees the first one already chosen.
    for (const auto& [tag, value] : c.Changes)
        ASSERT_NO_FATAL_FAILURE(Choose(*Find(c.Typ), tag, value));
    ASSERT_NO_FATAL_FAILURE(ExpectStatedIsMade("after the changes of its grid"));
    // An empty std::function is false, so Key and Rocker skip the remake.
    if (c.MakeAnew) {
        ASSERT_NO_FATAL_FAILURE(c.MakeAnew(*Find(c.Typ)));
        ASSERT_NO_FATAL_FAILURE(ExpectStatedIsMade("made anew with the changed values"));
    }
    EXPECT_TRUE(compared_) << "no state of the case has objects to compare";
}

using W = TFactsCase::TWay;

// Six cases share tagReglerFunktion and two share tagReglernebenstellenFunktion, so switching the
// controller or the extension unit on must make each of their kinds. The name generator turns each
// case into a test name such as
// EveryKind/OwnFacts.TheStatementIsWhatItsCreationMakesInTheProject/Key.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, OwnFacts,
    ::testing::Values(
        TFactsCase{"Key",
                   T::tagTastsensorFunktion,
                   DT_TS_TASTE,
                   W::Switch,
                   {{TTsTaste::tagStatusLed, TTsTaste::StatusLedUeberObjekt}},
                   {}},
        TFactsCase{"Rocker", T::tagTastsensorFunktion, DT_TS_WIPPE, W::FirstPairARocker, {}, {}},
        TFactsCase{"KeyStatus",
                   T::tagTastsensorFunktion,
                   DT_TS_TASTE_STATUS,
                   W::FirstKeysStatusOnAnObject,
                   {{TStatusObjekt::tagStatusLesen, 1}},
                   Remake<TStatusObjekt>},
        TFactsCase{"Scenes",
                   T::tagSzenenFunktion,
                   DT_SZENEN_FUNKTION,
                   W::Switch,
                   {{TSzenenFunktion::tagSzeneSpeichern, 0}},
                   Remake<TSzenenFunktion>},
        TFactsCase{
            "TimeSwitch", T::tagSchaltuhr1, DT_SCHALTUHR, W::Switch, {{TSchaltuhr::tagSperren, 1}}, Remake<TSchaltuhr>},
        TFactsCase{"Controller",
                   T::tagReglerFunktion,
                   DT_REGLER_FUNKTION,
                   W::Switch,
                   {{TReglerFunktion::tagReglerAbschalten, T_DB_EnumReglerFunktion::raUeberObjekt}},
                   Remake<TReglerFunktion>},
        TFactsCase{"SetPoints",
                   T::tagReglerFunktion,
                   DT_REGLER_SOLLWERTE,
                   W::Switch,
                   {{TReglerSollwerte::tagAenderungBasisSollwert, T_DB_EnumReglerSollwerte::UeberObjekt}},
                   Remake<TReglerSollwerte>},
        TFactsCase{"Functionality",
                   T::tagReglerFunktion,
                   DT_REGLER_FUNKTIONALITAET,
                   W::Switch,
                   {{TReglerFunktionalitaet::tagAnwesenheitsErfassung, T_DB_EnumReglerFunktionalitaet::UeberObjekt}},
                   Remake<TReglerFunktionalitaet>},
        TFactsCase{"Measurement",
                   T::tagReglerFunktion,
                   DT_REGLER_RAUMTEMPERATUR_MESSUNG,
                   W::Switch,
                   {{TReglerRaumtemperaturMessung::tagTemperaturalarmUeberObjekt, 1}},
                   Remake<TReglerRaumtemperaturMessung>},
        TFactsCase{"Outputs",
                   T::tagReglerFunktion,
                   DT_REGLER_STELLGROESSEN_STATUS_AUSGABE,
                   W::Switch,
                   {{TReglerStellgroessenStatusAusgabe::tagMeldungHeizen, 1}},
                   Remake<TReglerStellgroessenStatusAusgabe>},
        TFactsCase{"RoomTemperatureTimeSwitch",
                   T::tagReglerFunktion,
                   DT_RAUMTEMPERATUR_SCHALTUHR,
                   W::Switch,
                   {{TRaumtemperaturSchaltuhr::tagRaumtempSchaltuhrAktiv, 1},
                    {TRaumtemperaturSchaltuhr::tagSperrenUeberObjekt, 1}},
                   Remake<TRaumtemperaturSchaltuhr>},
        TFactsCase{"ExtensionUnit",
                   T::tagReglernebenstellenFunktion,
                   DT_REGLERNEBENSTELLEN_FUNKTION,
                   W::Switch,
                   {{TReglernebenstellenFunktion::tagLuefterstufenAnzeige, 1}},
                   Remake<TReglernebenstellenFunktion>},
        TFactsCase{"ExtensionUnitMeasurement",
                   T::tagReglernebenstellenFunktion,
                   DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG,
                   W::Switch,
                   {{TReglernebenstellenRaumtemperaturMessung::tagTemperaturalarmUeberObjekt, 1}},
                   Remake<TReglernebenstellenRaumtemperaturMessung>}),
    [](const ::testing::TestParamInfo<TFactsCase>& info) { return std::string(info.param.Name); });

// Stated points to a function that yields what the kind states without a made function. OtherTag
// and OtherName belong to the other function, the one that holds some of this function's numbers.
struct TNewCase {
    const char* Name;
    int Tag;
    int Typ;
    TDeviceInstanzTalvo::TNewFunction (*Stated)();
    int OtherTag; // the function that holds some of its numbers
    const std::string* OtherName;
};

void PrintTo(const TNewCase& c, std::ostream* os)
{
    *os << c.Name;
}

class NewFunction : public ManagerTest, public ::testing::WithParamInterface<TNewCase> {
protected:
    // The communication objects below the function and below its pages.
    std::vector<TEtsObjekt*> ObjectsOfFunction(const TDataBasis& function) const
    {
        // The search goes only one level deep: it takes the objects directly below the function,
        // plus those below each data pointer whose parent is the function.
        std::vector<TEtsObjekt*> objects = EtsObjects(&function);
        for (const auto& [handle, object] : device_->GetDataPointerMap())
            if (object->GetParentHandle() == function.GetHandle())
                for (TEtsObjekt* made : EtsObjects(object))
                    objects.push_back(made);
        return objects;
    }

    // Which of the first handles are taken.
    std::vector<bool> HandlesInUse() const
    {
        std::vector<bool> inUse;
        // It snapshots handles 1 to 500 as 500 flags. Comparing two snapshots shows whether any of
        // them was taken or freed; handles above 500 are not watched.
        for (std::int32_t handle = 1; handle <= 500; ++handle)
            inUse.push_back(device_->EibHandle->IsInUse(handle));
        return inUse;
    }
};

// What the kind states of a new function is what switching it on makes.
TEST_P(NewFunction, MakesTheObjectsItsKindStates)
{
    const TNewCase& c = GetParam();
    MakeSwitchSystem(false, false, false, false, false, false);
    // The statement is read before the switch, so the expectation does not depend on the function
    // that the switch makes.
    const TDeviceInstanzTalvo::TNewFunction stated = c.Stated();
    ASSERT_TRUE(Switch(c.Tag, true));
    TDataBasis* function = Find(c.Typ);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(stated.Name, function->GetName(false));
    std::set<std::string> expected;
    // Only requests with a nonzero Value are expected to become objects.
    for (const TDataBasis::TObjectRequest& request : stated.Objects)
        if (request.Value != 0)
            expected.insert(std::to_string(request.DisplayOrder) + ":" + std::to_string(request.Value) + ":"
                            + std::to_string(request.PositionBase));
    EXPECT_EQ(expected, Made(ObjectsOfFunction(*function)));
}

// Beside a function that holds some of its numbers the switch is refused with the box that names
// both; the check makes, removes and writes nothing and takes no handle.
TEST_P(NewFunction, BesideAFunctionHoldingItsNumbersIsRefusedAndChangesNothing)
{
    const TNewCase& c = GetParam();
    MakeSwitchSystem(false, false, false, false, false, false);
    // The holding function is switched on first, so the numbers this case needs are already in
    // use.
    ASSERT_TRUE(Switch(c.OtherTag, true));
    // The objects, records, first handles, each stated parameter value and the number of boxes are
    // snapshotted, so any change made by the refused switch shows up below.
    const std::vector<std::string> objects = Objects();
    const std::vector<std::string> records = Records();
    const std::vector<bool> handles = HandlesInUse();
    std::vector<std::int64_t> parameters;
    for (const TDataBasis::TObjectRequest& request : c.Stated().Objects)
        parameters.push_back(ParameterValue(request.DisplayOrder));
    const std::size_t boxes = ui_.boxes().size();

    EXPECT_FALSE(Switch(c.Tag, true));

    // Exactly one new box must appear, and the substring checks require the stated name and the
    // holder's name in it.
    ASSERT_EQ(ui_.boxes().size(), boxes + 1);
    const std::string& text = ui_.boxes().back().text;
    EXPECT_NE(text.find("Die Funktion \"" + c.Stated().Name + "\" kann nicht eingeschaltet werden"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"" + *c.OtherName + "\" verwendet bereits"), std::string::npos) << text;
    EXPECT_EQ(ui_.boxes().back().caption, Spredit::Text9017);
    // No function of the case's type may exist after the refusal.
    EXPECT_EQ(Find(c.Typ), nullptr);
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(HandlesInUse(), handles);
    std::vector<std::int64_t> after;
    // Parameters are read in the same stated order as the snapshot, so the vectors compare
    // position by position.
    for (const TDataBasis::TObjectRequest& request : c.Stated().Objects)
        after.push_back(ParameterValue(request.DisplayOrder));
    EXPECT_EQ(after, parameters);
}

// The two cases name each other as the holder, so each side is checked against the other.
INSTANTIATE_TEST_SUITE_P(ControllerAndExtensionUnit, NewFunction,
                         ::testing::Values(TNewCase{"Controller", T::tagReglerFunktion, DT_REGLER_FUNKTION,
                                                    &TDeviceInstanzTalvo::NewReglerFunktion,
                                                    T::tagReglernebenstellenFunktion, &Sprclimalib::Text14217},
                                           TNewCase{"ExtensionUnit", T::tagReglernebenstellenFunktion,
                                                    DT_REGLERNEBENSTELLEN_FUNKTION,
                                                    &TDeviceInstanzTalvo::NewReglernebenstellenFunktion,
                                                    T::tagReglerFunktion, &Sprclimalib::Text14206}),
                         [](const ::testing::TestParamInfo<TNewCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace managertest
