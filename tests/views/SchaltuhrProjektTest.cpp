/*
 * Drives both time-switch dialogs on a device built from the libraries' real objects and checks
 * what ends up in the data block. The test adds a system and three time-switch functions, edits
 * them by clicking buttons, writes each object back into its record, builds the blob, parses it
 * back into a record table and reads the switching times from the records chained behind each
 * function. Objects are written after their dialog closes and before MakeBlob, so the block is
 * built from the edited records.
 */
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "outside/clockfunc/ClockfuncFactory.h"
#include "outside/datacore/EibHandle.h"
#include "outside/sysfunc/SysfuncFactory.h"
#include "platform/MemoryStream.h"
#include "views/DlgRaumtempSchaltuhrDaten.h"
#include "views/DlgSchaltuhrDaten.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/ScriptedUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <memory>
#include <vector>

namespace schaltzeit {
namespace {

using TRecordTable = TDeviceInstanz::TRecordTable;

// Clicks the named button at its centre; a failed assertion returns only from this helper, so a
// missing name fails the test while the caller keeps running.
void Klick(QWidget& dialog, const char* name)
{
    auto* knopf = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(knopf, nullptr) << name;
    QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
}

// The records chained behind the stored record of the object type (with Param3 = number for a
// time switch), as the data block holds them.
std::vector<TDatenStruktur> Kette(const TRecordTable& tabelle, int typ, int nummer)
{
    // If several records match, the last one visited becomes the head; with nummer 0 any record of
    // the type matches, as for the single room-temperature switch.
    const TDatenStruktur* kopf = nullptr;
    for (const auto& [key, record] : tabelle.GetRecords())
        if (record.Typ == typ && (nummer == 0 || record.Param3 == nummer))
            kopf = &record;
    std::vector<TDatenStruktur> kette;
    // Follows the Next handles from the head, matching each handle only within the head's System;
    // the chain ends at a Next of 0 or at a handle with no record, and the head itself is not in
    // the result.
    for (std::int32_t next = kopf ? kopf->Next : 0; next != 0;) {
        const TDatenStruktur* glied = nullptr;
        for (const auto& [key, record] : tabelle.GetRecords())
            if (record.Handle == next && record.System == kopf->System)
                glied = &record;
        if (!glied)
            break;
        kette.push_back(*glied);
        next = glied->Next;
    }
    return kette;
}

// Slot 1 of a time switch's chain: day, format, hour, minute and value.
std::array<int, 5> ErsterSlot(const std::vector<TDatenStruktur>& kette)
{
    // No chain gives all five values as 0.
    if (kette.empty())
        return {};
    // Param1 packs one byte each, highest first: 0x01000700 (16779008) gives day 1, format 0, hour
    // 7, minute 0, while a Param1 of -1 gives 255 in each of the four.
    const std::int32_t packed = kette.front().Param1;
    return {(packed >> 24) & 0xFF, (packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF, kette.front().Param2};
}

TEST(SchaltuhrenImProjekt, OkAndWriteStoreTheNewSwitchingTimesInTheDataBlock)
{
    testsupport::DeviceProject project;
    testsupport::ScriptedUi ui;
    auto device = project.MakeDevice();
    // The device gets an empty handle table before any object is added.
    device->NewHandleTable(std::list<int>{});
    const platform::HWND window = project.Window();
    // Hands each object to the device with release(), so the unique_ptr no longer deletes it, then
    // writes it into its own record and returns the plain pointer for later use.
    const auto add = [&device](auto owned) {
        auto* raw = owned.get();
        EXPECT_TRUE(device->SetPointer2List(owned.release()));
        raw->Write(*device->GetDatenSatz(raw));
        return raw;
    };
    auto* system = add(TSysfuncFactory::Default().CreateTalvoSystem(
        window, 0, 0, device->GetDeviceName(), testsupport::DeviceProject::DeviceId, -1, 0, false));
    // The system is set as the device before its handle is taken as the parent of the three
    // functions.
    device->SetDevice(system);
    const std::int32_t parent = system->GetHandle();
    TSchaltuhr* schaltuhr1 = add(TClockfuncFactory::Default().CreateSchaltuhr(window, 0, parent, "Schaltuhr 1", 1, 0));
    TSchaltuhr* schaltuhr2 = add(TClockfuncFactory::Default().CreateSchaltuhr(window, 0, parent, "Schaltuhr 2", 2, 0));
    auto* raumtemp = add(std::make_unique<TRaumtemperaturSchaltuhr>(window, 0, parent, "Raumtemperatur-Schaltuhr", 0));
    // Flags 4 and 5 start false here; after MakeBlob the test expects them true, with the other
    // four unchanged.
    device->SetSystemFlags(true, false, true, false, false, false);

    {
        TDlgSchaltuhrDaten dialog(
            nullptr, nullptr, device.get(), {{1, schaltuhr1}, {2, schaltuhr2}},
            {{1, schaltuhr1->GetPointerMapSchaltDaten()}, {2, schaltuhr2->GetPointerMapSchaltDaten()}}, false);
        dialog.show();
        // Monday is checked before Add so the added time lands on Monday; the overwrite box is
        // ticked before OK closes the dialog.
        Klick(dialog, "ChkBoxMontag");
        Klick(dialog, "BtnAdd");
        Klick(dialog, "ChkBoxSchaltzeitenUeberschreiben");
        Klick(dialog, "BtnOk");
        // 1 is QDialog::Accepted, so OK closed the dialog rather than being refused.
        ASSERT_EQ(dialog.result(), 1);
    }
    // Writes the switching times the dialog changed back into each switch's record, since the blob
    // is built from the records.
    for (TSchaltuhr* schaltuhr : {schaltuhr1, schaltuhr2})
        schaltuhr->Write(*device->GetDatenSatz(schaltuhr));
    {
        TDlgRaumtempSchaltuhrDaten dialog(nullptr, nullptr, device.get(), raumtemp->GetPointerMapSchaltDaten(), false);
        dialog.show();
        Klick(dialog, "RdGrpTage3"); // "Wochen&ende"
        // Emits the combo's activated signal for index 2 directly instead of clicking an entry.
        dialog.findChild<QComboBox*>(QStringLiteral("CbxBetriebsmodus"))->activated(2);
        Klick(dialog, "BtnAdd");
        Klick(dialog, "BtnOk");
        ASSERT_EQ(dialog.result(), 1);
    }
    raumtemp->Write(*device->GetDatenSatz(raumtemp));
    device->CharSetStream.Write(testsupport::DeviceProject::CharSet());
    device->DeviceTextStream.Write(testsupport::DeviceProject::DeviceText());
    // The model holds the time switches without their communication objects: the block the
    // dialogs' records make is read as written, not stored (the store refuses such a model).
    device->BlockStore().MakeBlob();
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text;

    // Copies the built blob into a stream and parses its "DB" part back into records.
    platform::TMemoryStream block{std::string(device->BlobStream.Bytes())};
    platform::TMemoryStream db;
    ASSERT_TRUE(device->ParseData(&block, &db, "DB"));
    const TRecordTable tabelle(&db);

    // Time switch 1: Monday 07:00, switching 0; time switch 2 untouched.
    EXPECT_EQ(ErsterSlot(Kette(tabelle, TSchaltuhr::Typ, 1)), (std::array<int, 5>{1, 0, 7, 0, 0}));
    // The raw Param1 is compared here, since ErsterSlot would turn -1 into four 255s.
    EXPECT_EQ(Kette(tabelle, TSchaltuhr::Typ, 2).front().Param1, -1);
    // The room-temperature time switch: Saturday and Sunday 07:00, night mode.
    const std::vector<TDatenStruktur> kette = Kette(tabelle, TRaumtemperaturSchaltuhr::Typ, 0);
    // Stops the test here so front() below never runs on an empty chain.
    ASSERT_FALSE(kette.empty());
    const tagSchaltDaten slot1 = TRaumtemperaturSchaltuhr::IntToSchaltDaten(kette.front().Param1);
    EXPECT_EQ(slot1, (tagSchaltDaten{7, 0, 9, 0, 3}));
    // Slot 2 in Param2 must unpack to a value-initialized tagSchaltDaten.
    EXPECT_EQ(TRaumtemperaturSchaltuhr::IntToSchaltDaten(kette.front().Param2), tagSchaltDaten{}); // slot 2 free

    // The owned download flags are written, the others kept.
    std::array<bool, 6> flags{};
    device->GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    EXPECT_EQ(flags, (std::array<bool, 6>{true, false, true, false, true, true}));
}

} // namespace
} // namespace schaltzeit
