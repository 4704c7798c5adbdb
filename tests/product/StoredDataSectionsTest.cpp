/*
 * Tests how a device model writes its stored data block and reads it back, against a golden block
 * kept in the fixtures folder. The DataBlock fixture fills one device with fixed marks, records
 * filed out of order, both streams, two configuration windows, a fixed clock and German formats,
 * so that CopyStrukturDatenToDB produces the golden text byte for byte. The writer tests vary the
 * global-parameter mark, the optional record table and the data source. The reader tests feed
 * blocks into CopyDBDatenToStruktur and check handles, marks, streams, window nodes and message
 * boxes. RefusedBlock checks that a refused read leaves the earlier records in place.
 */
#include "texts/Spredit.h"
#include "product/DatenTyp.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "tests/product/StoredDataFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace storeddatatest {
namespace {

// The empty global-parameter section exactly as written; tests find it in the golden text and cut
// it out.
const std::string GlobalParamSection = "<GlobalParam>\r\n\r\n</GlobalParam>\r\n";

std::string Golden()
{
    // The golden block is read afresh on each call from the fixtures folder named by the
    // PANELCONF_FIXTURES macro.
    return platform::ReadWholeFile(std::string(PANELCONF_FIXTURES) + "storeddata/WrittenBlock.txt");
}

// Makes the working folder a temporary one for its lifetime.
class ScopedCurrentPath {
public:
    // The previous folder is saved before switching, and the destructor switches back, so later
    // tests run in the folder they started in.
    explicit ScopedCurrentPath(const std::filesystem::path& path) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~ScopedCurrentPath() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// A device of the demo project with the content of the golden block: a system object, the
// records filed out of order, streams, two configuration windows, a fixed clock and German
// formats.
class DataBlock : public StoredDataTest {
protected:
    DataBlock() : device(MakeDevice(DeviceFlur))
    {
        // German formats shape the block's text; the destructor restores the system locale so
        // other tests see their usual one.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        window_.Windows = {&first, &second};
        // The created version and date are fixed, so the golden text does not depend on the
        // running program.
        device->BlockRead().Marks.SwCreatedVersion = "1.1.0.3";
        device->BlockRead().Marks.SwCreatedDate = "02.01.23 09:15";
        device->BlockRead().Marks.fGlobalParamSection = true;

        // As with Register in the round-trip test, the device takes the object through
        // SetPointer2List, and the fixture never deletes it.
        auto* system = new TTalvoSystem(window_.GetHandle(), 0, 0, "Talvo Tastsensor", 4711, 0, 1, false);
        EXPECT_TRUE(device->SetPointer2List(system));
        device->SetDevice(system);

        TDatenStruktur objekt = Record(6, DT_ETS_OBJEKT, 5, "Objekt, 1");
        objekt.Param4 = 57;
        objekt.Param16 = 3300;
        objekt.Param17 = 1;
        TDatenStruktur talvo = Record(1, DT_TALVO_SYSTEM, 0, "Talvo Tastsensor");
        talvo.Param4 = 4711;
        TDatenStruktur display = Record(2, DT_TALVO_DISPLAY, 1, Cp("Anzeige Küche"));
        display.Param3 = 42;
        // Records are filed in the order 6, 3, 1, 2, neither by handle nor by Typ, so the golden
        // block shows the writer's own order. Each record lands in the slot that GetDatenSatz
        // gives for its system, parent and handle.
        for (const TDatenStruktur& record :
             {objekt, Record(3, DT_TALVO_DATUM_UHRZEIT_SENDEN, 1, "Datum/Uhrzeit"), talvo, display})
            *device->GetDatenSatz(record.System, record.Parent, record.Handle) = record;

        device->CharSetStream.Write(ValidCharSet());
        device->DeviceTextStream.Write(ValidDeviceText());
    }
    ~DataBlock() override { QLocale::setDefault(QLocale::system()); }

    std::string Write(TDeviceInstanz& model)
    {
        platform::TMemoryStream target(std::string(4000, 'x')); // an old block, longer than the new one
        // No record table is passed, so only the stream is written. The comparisons with the
        // golden text show that the old 4000 bytes are cut to the length of the new block.
        model.CopyStrukturDatenToDB(nullptr, &target);
        return target.Bytes();
    }

    // The scoped clock fixes the current time for the fixture's lifetime, so time stamps in the
    // block stay the same from run to run.
    platform::TScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    // Window 0 gives two expanded nodes and window 1 gives none; the reader later hands them back
    // through SetListExpandedTreeNodes.
    NodesWindow first{0, {"2", "1"}};
    NodesWindow second{1, {}};
    std::unique_ptr<AlignedDevice> device;
};

// --- Writer ---

TEST_F(DataBlock, WritesTheGoldenBlock)
{
    EXPECT_EQ(Write(*device), Golden());
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(DataBlock, WritesTheGlobalParameterMarkOnlyWhenSet)
{
    device->BlockRead().Marks.fGlobalParamSection = false;
    std::string expected = Golden();
    // erase with one argument removes everything from the section to the end, so the block without
    // the mark must end exactly where that section would begin.
    expected.erase(expected.find(GlobalParamSection));
    EXPECT_EQ(Write(*device), expected);
}

TEST_F(DataBlock, WithATableAndNoTargetOnlyFillsTheTable)
{
    // The table starts with a record of handle 99 that must not survive: the table is refilled,
    // not appended to.
    TDeviceInstanz::TRecordTable table("", 0);
    table.Add(Record(99, 1, 0, "alt"));

    device->CopyStrukturDatenToDB(&table, nullptr);

    std::vector<std::pair<std::int32_t, std::int32_t>> keysAndHandles;
    for (const auto& [key, record] : table.GetRecords())
        keysAndHandles.emplace_back(key, record.Handle);
    // Keys count from 0, and the handles come in the writer's order 1, 3, 2, 6, which is neither
    // the filing order nor the handle order.
    EXPECT_EQ(keysAndHandles, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {1, 3}, {2, 2}, {3, 6}}));
}

TEST_F(DataBlock, WithATableAndATargetWritesTheGoldenBlockAndFillsTheTable)
{
    TDeviceInstanz::TRecordTable table("", 0);
    platform::TMemoryStream target(std::string(4000, 'x'));

    device->CopyStrukturDatenToDB(&table, &target);

    EXPECT_EQ(target.Bytes(), Golden());
    // The position ends at the size, so none of the old 4000 bytes remains after the written
    // block.
    EXPECT_EQ(target.Position(), target.Size());
    EXPECT_EQ(table.Count(), 4u);
}

TEST_F(DataBlock, WithoutDeviceDataObjectNothingIsWritten)
{
    auto empty = MakeDevice(DeviceFlur);
    platform::TMemoryStream target(std::string("alt"));
    // A device without its own data object leaves the target exactly as it was.
    empty->CopyStrukturDatenToDB(nullptr, &target);
    EXPECT_EQ(target.Bytes(), "alt");
}

TEST_F(DataBlock, OtherDataSources)
{
    // The file source writes into the working folder, so for this test that folder is the
    // temporary one.
    const ScopedCurrentPath inTemp(folder_);
    device->BlockStore().DataSrc = 7;
    // An unknown source value shows a message and leaves the target untouched.
    EXPECT_EQ(Write(*device), std::string(4000, 'x'));
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, Cp("Unbekannte Speicherfläche"));
    EXPECT_EQ(ui_.boxes()[0].caption, "Speichern");

    // The file source writes the records and their version lines as text under the device's file
    // name, nothing else.
    device->BlockStore().DataSrc = TDeviceBlockStore::dsFile;
    EXPECT_EQ(Write(*device), std::string(4000, 'x'));
    ASSERT_EQ(ui_.boxes().size(), 2u);
    EXPECT_EQ(ui_.boxes()[1].text, Cp("DataSrc = dsFile wird z.Zt micht unterstützt --> testen"));
    EXPECT_EQ(ui_.boxes()[1].caption, "TDeviceInstanzTalvo::CopyStrukturDatenToDB");
    const std::string golden = Golden();
    // The file named 0 in the working folder holds the golden text up to, but not including, the
    // CompData section.
    EXPECT_EQ(platform::ReadWholeFile(folder_ + "0"), golden.substr(0, golden.find("<CompData>")));
}

// --- Reader ---

TEST_F(DataBlock, ReadsTheGoldenBlockBackAndWritesItAgain)
{
    auto reader = MakeDevice(DeviceFlur);
    reader->BlobStream.Write(Golden());
    // The marks are cleared first, so the assertions below prove that the read sets them from the
    // block.
    reader->BlockRead().Marks.SwCreatedVersion = reader->BlockRead().Marks.SwCreatedDate = "";
    reader->BlockRead().Marks.fGlobalParamSection = false;
    dataModule_.CharSetFile = folder_ + "missing.ezs"; // the block's own sections are used
    dataModule_.DeviceTextFile = folder_ + "missing.dlg";
    // This old content must be gone after the read; the expected value is empty.
    reader->CompDataStream.Write(std::string("alt"));
    std::list<int> handles;

    ASSERT_TRUE(reader->CopyDBDatenToStruktur(handles));

    // Handles come in ascending Typ of their records, not in handle order: 1, 6, 2, 3.
    EXPECT_EQ(handles, (std::list<int>{1, 6, 2, 3})) << "ascending Typ";
    EXPECT_EQ(reader->HandleMap.size(), 4u);
    EXPECT_EQ(reader->CompDataStream.Bytes(), "");
    EXPECT_EQ(reader->CharSetStream.Bytes(), ValidCharSet());
    EXPECT_EQ(reader->DeviceTextStream.Bytes(), ValidDeviceText());
    EXPECT_EQ(reader->CharTable.count(0x41), 1u);
    EXPECT_EQ(reader->BlockRead().Marks.DeviceTextLcid, 0x0407);
    EXPECT_EQ(reader->BlockRead().Marks.SwCreatedVersion, "1.1.0.3");
    EXPECT_EQ(reader->BlockRead().Marks.SwCreatedDate, "02.01.23 09:15");
    EXPECT_TRUE(reader->BlockRead().Marks.fGlobalParamSection);
    EXPECT_FALSE(reader->BlockRead().Marks.fDatenKonvertiert);
    // Window 0 gets its two nodes back. Window 1's section has no lines, so
    // SetListExpandedTreeNodes is never called for it.
    EXPECT_EQ(first.Restored, (std::vector<std::vector<std::string>>{{"2", "1"}}));
    EXPECT_TRUE(second.Restored.empty()) << "a section without lines changes nothing";
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_TRUE(ui_.detailBoxes().empty());

    // The objects of the records, and the block written from them is the one read, but for the
    // records of one parent, which are filed anew in ascending Typ.
    reader->InitDataMainStruktur();
    ASSERT_NE(reader->GetPointerFromSystem(), nullptr);
    std::string expected = Golden();
    // The expected block moves the display line (handle 2) in front of the date/time line (handle
    // 3), because both have parent 1 and the rewrite files them in ascending Typ. The display line
    // is erased before the insert; this keeps the date/time offset valid because the display line
    // comes after it in the golden text.
    const auto dateTime = expected.find("3,Datum/Uhrzeit,");
    const auto display = expected.find("2,\"Anzeige");
    const auto displayEnd = expected.find("\r\n", display) + 2;
    const std::string displayLine = expected.substr(display, displayEnd - display);
    expected.erase(display, displayLine.size());
    expected.insert(dateTime, displayLine);
    EXPECT_EQ(Write(*reader), expected);
}

TEST_F(DataBlock, ReadsAMinimalBlock)
{
    device->BlockRead().Marks.fGlobalParamSection = true;
    // A block with only a version and two records: no marks and no stream sections.
    device->BlobStream.Write("<Version>\r\nVersion=" + std::string(VersionFlur) + "\r\n</Version>\r\n<DB>\r\n"
                             + Record(4, DT_TALVO_DISPLAY, 1, "Anzeige").ToString() + "\r\n"
                             + Record(1, DT_TALVO_SYSTEM, 0, "Talvo").ToString() + "\r\n</DB>\r\n");
    // The streams are emptied, so their later content can only come from the default files set up
    // by the fixture.
    device->CharSetStream.Clear();
    device->DeviceTextStream.Clear();
    device->CompDataStream.Write(std::string("alt"));
    std::list<int> handles;

    ASSERT_TRUE(device->CopyDBDatenToStruktur(handles));

    EXPECT_EQ(handles, (std::list<int>{1, 4}));
    EXPECT_EQ(device->GetDevice(), nullptr) << "the objects of the records before are gone";
    EXPECT_EQ(device->GetDataPointerMap().size(), 0u);
    // Missing marks read as the text unknown, and the global-parameter flag set before the read is
    // reset.
    EXPECT_EQ(device->BlockRead().Marks.SwCreatedVersion, "unknown");
    EXPECT_EQ(device->BlockRead().Marks.SwCreatedDate, "unknown");
    EXPECT_FALSE(device->BlockRead().Marks.fGlobalParamSection);
    EXPECT_EQ(device->CompDataStream.Bytes(), "");
    EXPECT_EQ(device->CharSetStream.Bytes(), ValidCharSet()) << "from the default file";
    EXPECT_EQ(device->DeviceTextStream.Bytes(), ValidDeviceText()) << "from the default file";
    EXPECT_TRUE(first.Restored.empty());
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(DataBlock, ReadsAnEmptyBlockAsANewDevice)
{
    std::list<int> handles;
    // The blob stream was never filled; an empty block counts as a new device, and the read
    // succeeds with nothing read.
    ASSERT_TRUE(device->CopyDBDatenToStruktur(handles));
    EXPECT_TRUE(handles.empty());
    EXPECT_TRUE(device->HandleMap.empty());
    EXPECT_TRUE(device->SystemMaps.Empty());
    EXPECT_FALSE(device->BlockRead().Marks.fGlobalParamSection);
    EXPECT_EQ(device->DeviceTextStream.Bytes(), ValidDeviceText());
    EXPECT_TRUE(ui_.boxes().empty());
}

class RefusedBlock : public DataBlock {
protected:
    // The records before the read stay when it fails.
    void ExpectUntouched(const std::list<int>& handles)
    {
        EXPECT_TRUE(handles.empty());
        // The fixture's system object (handle 1) is still the device, and the record table of
        // System 0 still holds its four records.
        EXPECT_EQ(device->GetDevice()->GetHandle(), 1);
        EXPECT_NE(device->SystemMaps.FindTable(0), nullptr);
        EXPECT_EQ(device->SystemMaps.FindTable(0)->size(), 4u);
    }
};

TEST_F(RefusedBlock, AnEmptyVersionWithTheVersionChecksMessage)
{
    // An empty Version value is refused, yet the created version 9 has already been taken into the
    // marks.
    device->BlobStream.Write("<Version>\r\nVersion=\r\nSW-Created-Version=9\r\n</Version>\r\n<DB>\r\n</DB>\r\n");
    std::list<int> handles;
    EXPECT_FALSE(device->CopyDBDatenToStruktur(handles));
    ASSERT_EQ(ui_.boxes().size(), 1u);
    // rfind at position 0 checks only that the text begins with Text9129; more may follow.
    EXPECT_EQ(ui_.boxes()[0].text.rfind(Spredit::Text9129, 0), 0u) << ui_.boxes()[0].text;
    EXPECT_EQ(device->BlockRead().Marks.SwCreatedVersion, "9");
    ExpectUntouched(handles);
}

TEST_F(RefusedBlock, AnotherDeviceTypeAfterTheVersionMessages)
{
    // This type number belongs to the other demo device, while this device expects VersionFlur.
    const std::string other = "SX Version:0.05 Typ:SORV/Vantu_52";
    device->BlobStream.Write("<Version>\r\nVersion=" + other + "\r\n</Version>\r\n<DB>\r\n</DB>\r\n");
    std::list<int> handles;

    EXPECT_FALSE(device->CopyDBDatenToStruktur(handles));

    ASSERT_EQ(ui_.boxes().size(), 2u);
    EXPECT_EQ(ui_.boxes()[0].text, std::string("Unbekannter Versionstyp.\nErwartete Version:\n") + VersionFlur);
    EXPECT_EQ(ui_.boxes()[1].text,
              Cp("Versionskonflikt!\nDie installierte Software kann die Daten nicht lesen.\nBitte installieren Sie die "
                 "benötigte Version.\n\nErwartet: ")
                  + VersionFlur + "\nVorhanden: " + other + "\n\nBitte installieren Sie eine neue Software.");
    EXPECT_EQ(ui_.boxes()[1].caption, "Fehler");
    EXPECT_EQ(ui_.boxes()[1].style, 16u);
    ExpectUntouched(handles);
}

TEST_F(RefusedBlock, ADamagedRecordLine)
{
    device->BlobStream.Write("<Version>\r\nVersion=" + std::string(VersionFlur) + "\r\n</Version>\r\n<DB>\r\n"
                             + Record(4, DT_TALVO_DISPLAY, 1, "Anzeige").ToString() + "\r\n7,Kaputt,6551\r\n</DB>\r\n");
    std::list<int> handles;

    EXPECT_FALSE(device->CopyDBDatenToStruktur(handles));

    // The damaged line is set aside and named; without the device's own record nothing opens.
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text,
              Cp("Fehler beim Lesen des Datenblocks des Geräts:\nUnter den Datensätzen fehlt der Datensatz des "
                 "Geräts selbst (<DB>, Typ 111).\nHandle 7: zu "
                 "wenige Felder für einen Datensatz\n    7,Kaputt,6551"));
    EXPECT_EQ(ui_.boxes()[0].caption, "Fehler");
    EXPECT_EQ(ui_.boxes()[0].style, 0u);
    ExpectUntouched(handles);
}

TEST_F(RefusedBlock, DeviceTextsThatCannotBeHad)
{
    // The block has no device text section and the default file is missing, so the device text
    // cannot be loaded and the loader reports this in a detail box.
    dataModule_.DeviceTextFile = folder_ + "missing.dlg";
    const std::string version = "<Version>\r\nVersion=" + std::string(VersionFlur) + "\r\n</Version>\r\n";
    device->BlobStream.Write(version + "<DB>\r\n" + Record(1, DT_TALVO_SYSTEM, 0, "System").ToString()
                             + "\r\n</DB>\r\n");
    std::list<int> handles;
    EXPECT_FALSE(device->CopyDBDatenToStruktur(handles));
    EXPECT_EQ(ui_.detailBoxes().size(), 1u) << "the loader's own message";
    ExpectUntouched(handles);
}

TEST_F(RefusedBlock, AnUnknownDataSource)
{
    // 2 is not a data source the reader knows, so the read fails with an initialization message
    // even though the block is the golden one.
    device->BlockStore().DataSrc = 2;
    device->BlobStream.Write(Golden());
    std::list<int> handles;
    EXPECT_FALSE(device->CopyDBDatenToStruktur(handles));
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Unbekannte Datenquelle");
    EXPECT_EQ(ui_.boxes()[0].caption, "Initialisierungsfehler");
    ExpectUntouched(handles);
}

TEST_F(DataBlock, TheFileSourceReadsNoRecords)
{
    const ScopedCurrentPath inTemp(folder_);
    device->BlockStore().DataSrc = TDeviceBlockStore::dsFile;
    device->BlobStream.Write(Golden());
    std::list<int> handles;

    // The file source counts as a success that reads nothing: no handles, empty system maps, one
    // message, and a backup file 0.bak in the working folder.
    EXPECT_TRUE(device->CopyDBDatenToStruktur(handles));

    EXPECT_TRUE(handles.empty());
    EXPECT_TRUE(device->SystemMaps.Empty());
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Import type dsFile is not implemented");
    EXPECT_EQ(ui_.boxes()[0].caption, "TDeviceInstanz::CopyDBDatenToStruktur");
    EXPECT_TRUE(std::filesystem::exists(folder_ + "0.bak"));
}

TEST_F(DataBlock, ReadsPredecessorDataConverted)
{
    TDatenStruktur objekt = Record(2, DT_ETS_OBJEKT, 1, "Uhrzeit");
    objekt.Param16 = 3400;
    objekt.Param17 = 1;
    objekt.Param4 = 68;
    // Version 0.01 with a lowercase type name is read as predecessor data and converted.
    device->BlobStream.Write("<Version>\r\nVersion=SX Version:0.01 Typ:sorv/Talvo_18\r\n</Version>\r\n<DB>\r\n"
                             + Record(1, DT_TALVO_SYSTEM, 0, "Talvo").ToString() + "\r\n" + objekt.ToString()
                             + "\r\n</DB>\r\n");
    std::list<int> handles;

    ASSERT_TRUE(device->CopyDBDatenToStruktur(handles));

    EXPECT_TRUE(device->BlockRead().Marks.fDatenKonvertiert);
    const TDatenStruktur* converted = device->FindRecord(0, 2);
    ASSERT_NE(converted, nullptr);
    // Here conversion turns object number 68 into 73 and display order 3400 into 4100.
    EXPECT_EQ(converted->Param4, 73);
    EXPECT_EQ(converted->Param16, 4100);
}

} // namespace
} // namespace storeddatatest
