/*
 * Checks, for each kind of object in the StandIns table, that writing an object to a record and
 * rebuilding it from that record gives back the same object. Each entry pairs a Make, which builds
 * the object below the fixture's system object with some settings off their defaults, with a
 * Restore, which builds a shell from the record's identity fields as the device does before
 * InitFromDB fills in the rest. The round-trip test compares identity, the values the grid shows
 * and a second write of the restored object against the first. A second test pins the record
 * fields the device reads for scenes, time switches, the system object and keys.
 */
#include "outside/addrlink/AddrlinkFactory.h"
#include "outside/clockfunc/ClockfuncFactory.h"
#include "outside/keyplan/KeyplanFactory.h"
#include "outside/remotefunc/RemotefuncFactory.h"
#include "outside/scenefunc/ScenefuncFactory.h"
#include "outside/sysfunc/SysfuncFactory.h"
#include "tests/product/support/StandInFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace producttest {
namespace {

using TMake = std::function<std::unique_ptr<TDataBasis>(platform::HWND window, TTalvoSystem& system)>;
// Restores the object of a record as the device does: the record's System, Parent, Name and
// Handle, and the extra integer the device passes.
using TRestore = std::function<std::unique_ptr<TDataBasis>(platform::HWND window, const TDatenStruktur& record)>;

// One parameter of the round-trip test; Name also becomes the suffix of the generated test name.
struct StandIn {
    const char* Name;
    TMake Make;
    TRestore Restore;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const StandIn& standIn, std::ostream* out)
{
    *out << standIn.Name;
}

// Both factories are reached through Default() and held by reference, so every lambda in the table
// uses the same instances.
const TSysfuncFactory& Sys = TSysfuncFactory::Default();
const TKeyplanFactory& Key = TKeyplanFactory::Default();
// Passed alike to Make and Restore, so the restored object is built for the same key count as the
// original.
constexpr int Keys = 10; // the key count of the fixture's system object

// Order here is only the order of the generated tests; each entry stands on its own.
const StandIn StandIns[] = {
    {"TTalvoSystem",
     [](platform::HWND w, TTalvoSystem&) {
         // Restore passes 0 and 0 where this passes 815 and -1, so any of these values the record
         // holds must come back through InitFromDB for the snapshot to match.
         auto object = Sys.CreateTalvoSystem(w, 0, 0, "Talvo", 815, -1, 0, false);
         // Key count, layout, physical address and flags are set away from their construction
         // values so the round trip has to carry them.
         object->SetAnzahlTasten(6);
         object->SetTastenAnordnung(1);
         object->SetPhysAdr("01.01.005");
         object->SetSystemFlags(false, true, false, true, true, false);
         return std::unique_ptr<TDataBasis>(std::move(object));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         // Only the record's identity fields are used; everything else is left to InitFromDB.
         return std::unique_ptr<TDataBasis>(
             Sys.CreateTalvoSystem(w, r.System, r.Parent, r.Name, 0, 0, r.Handle, false));
     }},
    {"TTalvoDisplay",
     [](platform::HWND w, TTalvoSystem& s) {
         // Parented on the system object's handle, so the ParentHandle comparison checks a real
         // link.
         return std::unique_ptr<TDataBasis>(Sys.CreateTalvoDisplay(w, s.GetSystem(), s.GetHandle(), "Anzeige", 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Sys.CreateTalvoDisplay(w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TTalvoDatumUhrzeitSenden",
     [](platform::HWND w, TTalvoSystem& s) {
         return std::unique_ptr<TDataBasis>(
             Sys.CreateTalvoDatumUhrzeitSenden(w, s.GetSystem(), s.GetHandle(), "Datum/Uhrzeit", 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Sys.CreateTalvoDatumUhrzeitSenden(w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TTastsensorFunktion",
     [](platform::HWND w, TTalvoSystem& s) {
         return std::unique_ptr<TDataBasis>(
             Key.CreateTastsensorFunktion(w, s.GetSystem(), s.GetHandle(), "Tastsensor-Funktion", 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTastsensorFunktion(w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TTsSperrverhalten",
     [](platform::HWND w, TTalvoSystem& s) {
         // Fixed parent 50 rather than the system's handle; Restore takes it back from r.Parent.
         return std::unique_ptr<TDataBasis>(Key.CreateTsSperrverhalten(w, s.GetSystem(), 50, "Sperren", Keys, 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsSperrverhalten(w, r.System, r.Parent, r.Name, Keys, r.Handle));
     }},
    {"TTsBetaetigung",
     [](platform::HWND w, TTalvoSystem& s) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsBetaetigung(w, s.GetSystem(), 50, "Bedienung", Keys, 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsBetaetigung(w, r.System, r.Parent, r.Name, Keys, r.Handle));
     }},
    {"TTsTaste",
     [](platform::HWND w, TTalvoSystem& s) {
         // The key number 3 is given here but Restore passes 0, so the restored number must come
         // from the record.
         auto key = Key.CreateTsTaste(w, s.GetSystem(), 51, "Taste 3", 3, 0);
         // A nonzero PosId keeps the test from replacing it with 5.
         key->SetPosId(3);
         return std::unique_ptr<TDataBasis>(std::move(key));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsTaste(w, r.System, r.Parent, r.Name, 0, r.Handle));
     }},
    {"TTsWippe",
     [](platform::HWND w, TTalvoSystem& s) {
         auto rocker = Key.CreateTsWippe(w, s.GetSystem(), 51, "Wippe 2", 2, 0);
         rocker->SetPosId(3);
         return std::unique_ptr<TDataBasis>(std::move(rocker));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsWippe(w, r.System, r.Parent, r.Name, 0, r.Handle));
     }},
    {"TTsTasteStatus",
     [](platform::HWND w, TTalvoSystem& s) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsTasteStatus(w, s.GetSystem(), 52, "Status Taste", 3, 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsTasteStatus(w, r.System, r.Parent, r.Name, 0, r.Handle));
     }},
    {"TTsWippeStatus",
     [](platform::HWND w, TTalvoSystem& s) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsWippeStatus(w, s.GetSystem(), 53, "Status Wippe", 2, 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateTsWippeStatus(w, r.System, r.Parent, r.Name, 0, r.Handle));
     }},
    {"TTastenFunktionDimmen",
     [](platform::HWND w, TTalvoSystem& s) {
         // The type code selects the class; Restore passes r.Typ, so the written type must lead
         // CreateFunktion back to the same class.
         return std::unique_ptr<TDataBasis>(Key.CreateFunktion(6559, w, s.GetSystem(), 52, "Dimmen", 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateFunktion(r.Typ, w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TWippenFunktionJalousie",
     [](platform::HWND w, TTalvoSystem& s) {
         return std::unique_ptr<TDataBasis>(Key.CreateFunktion(6572, w, s.GetSystem(), 53, "Jalousie", 0));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(Key.CreateFunktion(r.Typ, w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TSzenenFunktion",
     [](platform::HWND w, TTalvoSystem& s) {
         auto function =
             TScenefuncFactory::Default().CreateSzenenFunktion(w, s.GetSystem(), s.GetHandle(), "Szenen-Funktion", 0);
         // Fills the values before the test moves each grid row off its default.
         function->SetDefaultValues();
         return std::unique_ptr<TDataBasis>(std::move(function));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(
             TScenefuncFactory::Default().CreateSzenenFunktion(w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TSzene",
     [](platform::HWND w, TTalvoSystem& s) {
         auto scene = TScenefuncFactory::Default().CreateSzene(w, s.GetSystem(), 54, "Szene 3", 0);
         scene->SetPosId(3);
         // The scene label is set apart from the object name, so both must survive the record.
         scene->SetBezeichnungSzene("Szene 3");
         scene->SetDefaultValues();
         return std::unique_ptr<TDataBasis>(std::move(scene));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(
             TScenefuncFactory::Default().CreateSzene(w, r.System, r.Parent, r.Name, r.Handle));
     }},
    {"TSchaltuhr",
     [](platform::HWND w, TTalvoSystem& s) {
         auto timeSwitch =
             TClockfuncFactory::Default().CreateSchaltuhr(w, s.GetSystem(), s.GetHandle(), "Schaltuhr 2", 2, 0);
         // The map is filled in place through the pointer; keys 1, 8 and 14 each get a different
         // day rule and function kind.
         TMapSchaltuhrDaten& times = *timeSwitch->GetPointerMapSchaltDaten();
         times[1] = {6, 30, T_DB_EnumSchaltuhr::wtWerktage, T_DB_EnumSchaltuhr::dfWert, 200};
         times[8] = {22, 15, T_DB_EnumSchaltuhr::wtTaeglich, T_DB_EnumSchaltuhr::dfSchalten, 1};
         times[14] = {23, 59, T_DB_EnumSchaltuhr::wtSonntag, T_DB_EnumSchaltuhr::dfSzenenabruf, 8};
         return std::unique_ptr<TDataBasis>(std::move(timeSwitch));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(
             TClockfuncFactory::Default().CreateSchaltuhr(w, r.System, r.Parent, r.Name, 0, r.Handle));
     }},
    {"TIrFernbedienung",
     [](platform::HWND w, TTalvoSystem& s) {
         auto remote = TRemotefuncFactory::Default().CreateIrFernbedienung(w, s.GetSystem(), s.GetHandle(),
                                                                           "IR-Fernbedienung", Keys, 0);
         // Gives the remote its filled values before the grid changes them.
         remote->SetDefaultValues();
         return std::unique_ptr<TDataBasis>(std::move(remote));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(
             TRemotefuncFactory::Default().CreateIrFernbedienung(w, r.System, r.Parent, r.Name, Keys, r.Handle));
     }},
    {"TEtsObjekt",
     [](platform::HWND w, TTalvoSystem& s) {
         // Restore passes -1 and 0 for these numbers, so the values given here only reappear if
         // the record carries them.
         auto object = TAddrlinkFactory::Default().CreateEtsObjekt(w, s.GetSystem(), s.GetHandle(), "Uhrzeit", 301, 302,
                                                                   57, 303, 3300, 1, 0, 10, 2, 1, 0);
         object->SetObjektWert(1234);
         object->SetEnableCellFlagStatus(true);
         // Two links that differ in their flag, so the written data must keep both the links and
         // their flags.
         object->AddSubGroupLink(71, 0x0801, true);
         object->AddSubGroupLink(72, 0x0802, false);
         object->SetObjektFlags(true, false, true, false, true, false, false);
         return std::unique_ptr<TDataBasis>(std::move(object));
     },
     [](platform::HWND w, const TDatenStruktur& r) {
         return std::unique_ptr<TDataBasis>(TAddrlinkFactory::Default().CreateEtsObjekt(
             w, r.System, r.Parent, r.Name, -1, -1, -1, -1, -1, -1, 0, 0, 1, 0, r.Handle));
     }},
};

// Combines the fixture's window and system object with the StandIn parameter.
class RoundTrip : public StandInFixture, public ::testing::WithParamInterface<StandIn> {};

TEST_P(RoundTrip, AnObjectSurvivesWriteThenInitFromDB)
{
    // The object is handed to Register, which returns the pointer the test works with from here
    // on.
    TDataBasis* original = Register(GetParam().Make(Window(), *system));
    // A zero PosId is replaced with 5, so the PosId check compares a value that was really
    // written.
    original->SetPosId(original->GetPosId() == 0 ? 5 : original->GetPosId());
    const auto defaults = Snapshot(*original);
    // ChangeEveryRow returns how many rows it could change; an object with none can't differ from
    // its defaults.
    const int changeable = ChangeEveryRow(*original); // every value the grid shows moves off its default
    const auto changed = Snapshot(*original);
    if (changeable > 0) {
        EXPECT_NE(changed, defaults) << "the grid changed nothing";
    }
    // The first write is the record the device would store and read back.
    const TDatenStruktur written = WriteRecord(*original);
    // The records chained after the main one are captured now, for the comparison after the second
    // write.
    const auto writtenChain = Chain(written);

    // Same two steps as the device: construct from the identity fields, then InitFromDB reads the
    // rest of the record.
    std::unique_ptr<TDataBasis> restored = GetParam().Restore(Window(), written);
    restored->InitFromDB(written);

    EXPECT_EQ(restored->GetTyp(), original->GetTyp());
    EXPECT_EQ(restored->GetHandle(), original->GetHandle());
    EXPECT_EQ(restored->GetParentHandle(), original->GetParentHandle());
    EXPECT_EQ(restored->GetSystem(), original->GetSystem());
    // Passing false to GetName is kept the same on both sides, so the two calls compare like for
    // like.
    EXPECT_EQ(restored->GetName(false), original->GetName(false));
    EXPECT_EQ(restored->GetPosId(), original->GetPosId());
    // Compared against the changed snapshot, not the defaults, so a value InitFromDB drops shows
    // up as a default.
    EXPECT_EQ(Snapshot(*restored), changed) << "the restored object shows the values of the original";

    // Written again, the restored object gives the same record and the same additional records.
    TDatenStruktur again;
    restored->Write(again);
    const auto againChain = Chain(again);
    // The second write links its own chain, so Next is copied across to keep the link alone from
    // failing the ToString comparison.
    again.Next = written.Next;
    EXPECT_EQ(again.ToString(), written.ToString());
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter chain.
    ASSERT_EQ(againChain.size(), writtenChain.size());
    for (std::size_t i = 0; i < writtenChain.size(); ++i) {
        // Params are numbered from 1 to ParamCount.
        for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
            EXPECT_EQ(againChain[i]->ParamAt(n), writtenChain[i]->ParamAt(n))
                << "chained record " << i << " Param" << n;
    }
}

// Each generated test is named after its StandIn's Name.
INSTANTIATE_TEST_SUITE_P(StandIns, RoundTrip, ::testing::ValuesIn(StandIns),
                         [](const ::testing::TestParamInfo<StandIn>& info) { return std::string(info.param.Name); });

TEST_F(StandInFixture, TheFieldsTheDeviceReadsAreWhereItReadsThem)
{
    // The scene number is given only through SetPosId.
    auto scene = TScenefuncFactory::Default().CreateSzene(Window(), 0, 54, "Szene 3", 0);
    scene->SetPosId(3);
    // The scene's PosId is expected in Param1 of its record.
    EXPECT_EQ(WriteRecord(*Register(std::move(scene))).Param1, 3) << "scene number";

    auto timeSwitch = TClockfuncFactory::Default().CreateSchaltuhr(Window(), 0, 1, "Schaltuhr 2", 2, 0);
    TSchaltuhr* restoredSwitch = nullptr;
    {
        const TDatenStruktur record = WriteRecord(*Register(std::move(timeSwitch)));
        // The time-switch number 2 given at construction is expected in Param3.
        EXPECT_EQ(record.Param3, 2) << "time-switch number";
        // Built with number 0, so GetSchaltuhrNummer can only return 2 if InitFromDB reads Param3.
        auto restored = TClockfuncFactory::Default().CreateSchaltuhr(Window(), 0, 1, record.Name, 0, record.Handle);
        restored->InitFromDB(record);
        EXPECT_EQ(restored->GetSchaltuhrNummer(), 2);
        restoredSwitch = restored.get();
        // The restored switch holds 14 entries even though none were set on the original.
        EXPECT_EQ(restoredSwitch->GetPointerMapSchaltDaten()->size(), 14u);
    }

    // Param4 of the fixture's system object record is expected to hold 4711.
    EXPECT_EQ(WriteRecord(*system).Param4, 4711) << "host device id";

    auto key = TKeyplanFactory::Default().CreateTsTaste(Window(), 0, 51, "Taste 4", 4, 0);
    const TDatenStruktur keyRecord = WriteRecord(*Register(std::move(key)));
    // Built with number 0; the number 4 must come from the record.
    auto restoredKey = TKeyplanFactory::Default().CreateTsTaste(Window(), 0, 51, "Taste 4", 0, keyRecord.Handle);
    restoredKey->InitFromDB(keyRecord);
    EXPECT_EQ(restoredKey->GetTastenNummer(), 4) << "the number comes from the record";
    // For key 4 the restored display order is expected to be 400.
    EXPECT_EQ(restoredKey->GetDisplayOrder(), 400);
}

} // namespace
} // namespace producttest
