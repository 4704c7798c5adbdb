/*
 * Tests the time switch editing cores without dialogs. It covers the room temperature core working
 * on a map of 28 switch slots, and which download flags of a system device each editor core writes
 * on OK. Edits go through the calls that the dialog's buttons make: time keys, day boxes, mode
 * index, Add, Edit, Delete and OK. The list is read back column by column through Spaltentext. In
 * these tests the map is written on BtnOkClick, while deleting and then dropping the core leaves
 * it untouched. One table of flag cases runs against both the room temperature core and the plain
 * time switch core.
 */
#include "outside/sysfunc/TalvoSystem.h"
#include "views/RaumtempSchaltuhrKern.h"
#include "views/SchaltuhrKern.h"
#include "tests/product/support/ProductDoubles.h"
#include "tests/support/ScriptedUi.h"
#include "tests/views/SchaltuhrTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace schaltzeit {
namespace {

using namespace T_DB_EnumRaumtemperaturSchaltuhr;

// Fields go in the struct's order, hour, minute, day, reserve, mode, so the mode is passed before
// the optional reserve but stored after it.
tagSchaltDaten Schaltzeit(int stunde, int minute, int tag, int modus, int reserve = 0)
{
    return {static_cast<std::int16_t>(stunde), static_cast<std::int16_t>(minute), static_cast<std::int16_t>(tag),
            static_cast<std::int16_t>(reserve), static_cast<std::int16_t>(modus)};
}

class RaumtempSchaltzeiten : public ::testing::Test {
protected:
    // Slots 1 to 28 exist as empty records before a core is opened, so every slot a test leaves
    // alone reads as empty.
    RaumtempSchaltzeiten()
    {
        for (int slot = 1; slot <= 28; ++slot)
            Map[slot] = tagSchaltDaten{};
    }
    // No device is passed; a null map is also accepted and gives an empty list.
    std::unique_ptr<TRaumtempSchaltuhrKern> Oeffne(TMapSchaltDaten* map)
    {
        return std::make_unique<TRaumtempSchaltuhrKern>(nullptr, map, TZeitEingabe());
    }
    // Texts of one column for all rows in list order: column 0 holds the slot number, 1 the time
    // and 3 the mode.
    std::vector<std::string> Spalte(const TSchaltzeitenKern& kern, int spalte) const
    {
        std::vector<std::string> texte;
        for (const TSchaltzeitZeile& zeile : kern.Zeilen())
            texte.push_back(kern.Spaltentext(zeile, spalte));
        return texte;
    }

    testsupport::ScriptedUi Ui;
    TMapSchaltDaten Map;
};

// Only slot 5 is set, so the list has one row: numbered 5, with Frost-/Hitzeschutz in the mode
// column. Empty slots give no rows.
TEST_F(RaumtempSchaltzeiten, AStoredProtectionModeIsListed)
{
    Map[5] = Schaltzeit(22, 0, 10, bmFrostHitzeschutz);
    auto kern = Oeffne(&Map);
    EXPECT_EQ(kern->Ueberschrift(3), "Betriebsmodus");
    EXPECT_EQ(Spalte(*kern, 3), std::vector<std::string>{"Frost-/Hitzeschutz"});
    EXPECT_EQ(Spalte(*kern, 0), std::vector<std::string>{"5"});
}

// Day box 1 is ticked and mode index 2 chosen before Add. The new 06:00 row goes straight in ahead
// of the stored 07:00 row, and index 2 shows as Nacht-Betrieb.
TEST_F(RaumtempSchaltzeiten, NewRowsTakeTheirSortedPlaceAtOnce)
{
    Map[1] = Schaltzeit(7, 0, 1, bmKomfort);
    auto kern = Oeffne(&Map);
    kern->ZeitTaste(TZeitTaste::Runter); // 06:00
    kern->ChkBoxClick(1, true);
    kern->SetModusIndex(2);
    kern->BtnAddClick();
    EXPECT_EQ(Spalte(*kern, 1), (std::vector<std::string>{"06:00", "07:00"}));
    EXPECT_EQ(Spalte(*kern, 3), (std::vector<std::string>{"Nacht-Betrieb", "Komfort-Betrieb"}));
}

// Clicking the mode column sorts the list by it and marks the header with an asterisk. OK then
// fills slots from 1 upward in that order (Komfort, Nacht, Standby), sets each reserve field to 0
// and empties the slots after the last row.
TEST_F(RaumtempSchaltzeiten, OkStoresTheSlotsInTheListsOrderWithoutTheReserveBits)
{
    Map[1] = Schaltzeit(6, 0, 1, bmNacht, 0x5A5A);
    Map[2] = Schaltzeit(7, 0, 1, bmKomfort, 0x1111);
    Map[3] = Schaltzeit(8, 0, 1, bmStandby);
    auto kern = Oeffne(&Map);
    kern->LvSchaltzeitenColumnClick(3);
    EXPECT_EQ(kern->Ueberschrift(3), "Betriebsmodus *");
    kern->BtnOkClick();
    EXPECT_EQ(Map.size(), 28u);
    EXPECT_EQ(Map[1], Schaltzeit(7, 0, 1, bmKomfort));
    EXPECT_EQ(Map[2], Schaltzeit(6, 0, 1, bmNacht));
    EXPECT_EQ(Map[3], Schaltzeit(8, 0, 1, bmStandby));
    EXPECT_EQ(Map[4], tagSchaltDaten{});
}

// BtnEditClick toggles: the first call loads the selected row into the inputs, the second applies
// them. A protection row offers four modes with index 3 on it. Changing only the time keeps its
// mode, and the offer drops back to three. Choosing index 1 instead stores Standby.
TEST_F(RaumtempSchaltzeiten, EditingAProtectionRowKeepsItsModeUnlessAnotherIsChosen)
{
    Map[1] = Schaltzeit(22, 0, 10, bmFrostHitzeschutz);
    Map[2] = Schaltzeit(23, 0, 10, bmFrostHitzeschutz);
    auto kern = Oeffne(&Map);
    kern->SetAuswahl({0});
    kern->BtnEditClick();
    EXPECT_EQ(kern->Modi(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(kern->ModusIndex(), 3);
    kern->ZeitTaste(TZeitTaste::Hoch);
    kern->BtnEditClick();
    EXPECT_EQ(kern->Modi(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kern->Zeilen()[0].Wert, bmFrostHitzeschutz);
    EXPECT_EQ(Spalte(*kern, 1)[0], "23:00");

    kern->SetAuswahl({1});
    kern->BtnEditClick();
    kern->SetModusIndex(1);
    kern->BtnEditClick();
    EXPECT_EQ(kern->Zeilen()[1].Wert, bmStandby);
}

// Modes 0 and 9 are not listed modes. Editing the first row starts on index 0, so applying stores
// Komfort, while the unedited second row is written back as it was.
TEST_F(RaumtempSchaltzeiten, AnUndefinedModeStartsOnComfortAndIsNeverStoredByApplying)
{
    Map[1] = Schaltzeit(6, 0, 2, 0);
    Map[2] = Schaltzeit(7, 0, 2, 9);
    auto kern = Oeffne(&Map);
    kern->SetAuswahl({0});
    kern->BtnEditClick();
    EXPECT_EQ(kern->ModusIndex(), 0);
    kern->BtnEditClick();
    kern->BtnOkClick();
    EXPECT_EQ(Map[1], Schaltzeit(6, 0, 2, bmKomfort));
    EXPECT_EQ(Map[2], Schaltzeit(7, 0, 2, 9)); // not edited: kept
}

// With a null map the list starts empty and Add still adds a row, but OK has no map to write.
TEST_F(RaumtempSchaltzeiten, WithoutAMapTheListIsEmptyAndOkWritesNothing)
{
    auto kern = Oeffne(nullptr);
    EXPECT_TRUE(kern->Zeilen().empty());
    kern->ChkBoxClick(0, true);
    kern->BtnAddClick();
    kern->BtnOkClick();
    EXPECT_EQ(kern->Zeilen().size(), 1u);
}

// The deletion is discarded with the core, because OK is never clicked.
TEST_F(RaumtempSchaltzeiten, CancelLeavesTheMap)
{
    Map[1] = Schaltzeit(6, 0, 2, bmNacht);
    const TMapSchaltDaten vorher = Map;
    {
        auto kern = Oeffne(&Map);
        kern->SetAuswahl({0});
        kern->BtnDeleteClick();
    }
    EXPECT_EQ(Map, vorher);
}

// The six download flags and which of them each editor owns.
using TFlags = std::array<bool, 6>;

// One case: which core is built, the six flags before, whether the overwrite box must start
// ticked, the value set in the box, and the six flags expected after OK.
struct FlagFall {
    const char* Name;
    bool Raumtemp;
    TFlags Vorher;
    bool BoxAngehakt;
    bool Box;
    TFlags Nachher;
};

// Prints only the name, so gtest names the failing case instead of dumping its fields.
void PrintTo(const FlagFall& fall, std::ostream* out)
{
    *out << fall.Name;
}

class DownloadFlags : public ::testing::TestWithParam<FlagFall> {
protected:
    // The device's list takes ownership on release; the raw pointer kept beforehand makes the same
    // object the device's current system.
    DownloadFlags()
    {
        auto owned = std::make_unique<TTalvoSystem>(0, 0, 0, "System", 7, -1, 1, false);
        TTalvoSystem* system = owned.get();
        EXPECT_TRUE(Device.SetPointer2List(owned.release()));
        Device.SetDevice(system);
    }

    testsupport::ScriptedUi Ui;
    producttest::TestDevice Device{nullptr, nullptr, nullptr};
};

// In the table, the time switch core owns flags five and six: it starts ticked if either is set
// and writes the box to both. The room temperature core owns flag four alone. Every other flag
// comes back unchanged.
TEST_P(DownloadFlags, OnlyTheEditorsOwnAreWritten)
{
    const FlagFall& fall = GetParam();
    Device.SetSystemFlags(fall.Vorher[0], fall.Vorher[1], fall.Vorher[2], fall.Vorher[3], fall.Vorher[4],
                          fall.Vorher[5]);
    // Both cores are held through the TSchaltzeitenKern base, so the same checks run on either.
    std::unique_ptr<TSchaltzeitenKern> kern;
    TMapSchaltDaten map;
    auto schaltuhr = MachSchaltuhr(1, 0, 2);
    if (fall.Raumtemp)
        kern = std::make_unique<TRaumtempSchaltuhrKern>(&Device, &map, TZeitEingabe());
    else
        kern = std::make_unique<TSchaltuhrKern>(&Device, TSchaltuhrKern::TSchaltuhren{{1, schaltuhr.get()}},
                                                TSchaltuhrKern::TMaps{{1, schaltuhr->GetPointerMapSchaltDaten()}},
                                                TZeitEingabe());
    EXPECT_EQ(kern->Ueberschreiben(), fall.BoxAngehakt);
    kern->SetUeberschreiben(fall.Box);
    kern->BtnOkClick();
    TFlags nachher{};
    Device.GetSystemFlags(nachher[0], nachher[1], nachher[2], nachher[3], nachher[4], nachher[5]);
    EXPECT_EQ(nachher, fall.Nachher);
}

// Flag arrays list the flags in the order SetSystemFlags and GetSystemFlags take them.
INSTANTIATE_TEST_SUITE_P(Tabelle, DownloadFlags,
                         ::testing::Values(FlagFall{"SchaltuhrEinsGesetzt",
                                                    false,
                                                    {true, false, true, false, true, false},
                                                    true,
                                                    true,
                                                    {true, false, true, false, true, true}},
                                           FlagFall{"SchaltuhrZweiGesetztAusgeschaltet",
                                                    false,
                                                    {false, true, false, true, false, true},
                                                    true,
                                                    false,
                                                    {false, true, false, true, false, false}},
                                           FlagFall{"SchaltuhrNichtGesetzt",
                                                    false,
                                                    {true, true, true, true, false, false},
                                                    false,
                                                    true,
                                                    {true, true, true, true, true, true}},
                                           FlagFall{"RaumtempGesetztAusgeschaltet",
                                                    true,
                                                    {false, false, false, true, true, true},
                                                    true,
                                                    false,
                                                    {false, false, false, false, true, true}},
                                           FlagFall{"RaumtempNichtGesetzt",
                                                    true,
                                                    {true, true, true, false, false, false},
                                                    false,
                                                    true,
                                                    {true, true, true, true, false, false}}));

// Without a device the box starts unticked and stays unwritten even when ticked. OK still fills
// the empty map to all 28 slots.
TEST(DownloadFlagsOhneProduktgeraet, StayUntickedAndUnwritten)
{
    TMapSchaltDaten map;
    TRaumtempSchaltuhrKern kern(nullptr, &map, TZeitEingabe());
    EXPECT_FALSE(kern.Ueberschreiben());
    kern.SetUeberschreiben(true);
    kern.BtnOkClick(); // no device: nothing to write, nothing fails
    EXPECT_EQ(map.size(), 28u);
}

} // namespace
} // namespace schaltzeit
