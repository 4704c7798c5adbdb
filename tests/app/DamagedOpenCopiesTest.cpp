// Copies that are not the device's own: another device's block, a cut one, a foreign file.
#include "tests/app/DamagedOpenFixture.h"

namespace {

using namespace damagedopen;

// A settings record copied under the device record's handle, behind the device record, is kept as
// read as any second record of a handle is, whatever its Typ: the device opens from its own record
// and the end of the edit writes the block, with that line and the line set aside of a function
// whose own record has a damaged yes/no field, each as it was read.
class DeviceHandleTwice : public DamagedOpenBase {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
        const std::string stray = SettingsRecordAsDevice(golden_.Block);
        ASSERT_FALSE(stray.empty());
        std::int32_t functionality = 0;
        for (const TDatenStruktur& record : Records(golden_.Block))
            if (record.Typ == DT_REGLER_FUNKTIONALITAET)
                functionality = record.Handle;
        ASSERT_GT(functionality, 0) << "the device has no controller";
        Damaged = EditLine(golden_.Block, 1, [&stray](const std::string& l) { return l + "\r\n" + stray; });
        Damaged = EditLine(Damaged, functionality,
                           [](std::string l) { return ReplaceFirst(std::move(l), ",false,", ",fa2se,"); });
        Store(Damaged);
        fs::remove(BackupFile());
        fs::remove(EarlierBackupName(BackupFile()));
    }
};

TEST_F(DeviceHandleTwice, OpensFromTheDeviceRecordAndTheEndWritesTheOtherLinesAsRead)
{
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << (Ui.boxes().size() > from ? Ui.boxes().back().text : "");

    EXPECT_EQ(BoxesWithBoth(from, "Zwei Datens\xE4tze tragen dieselbe Nummer: ", "\x93 (Handle 1).\n"), 1u);
    EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), 0u);
    EXPECT_EQ(Project(), Before);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->ReturnsToEts().back(), 1);
    EXPECT_EQ(Project(), Before);
    const std::string stored = Stored();
    EXPECT_EQ(ReadWriteStamp(stored), ReadWriteStamp(Damaged) + 1) << "the end wrote no block";
    for (const std::string& line : DamagedLines())
        EXPECT_NE(stored.find(line + "\r\n"), std::string::npos) << "not written as read: " << line;
    const std::vector<TDatenStruktur> records = Records(stored);
    const auto device =
        std::find_if(records.begin(), records.end(), [](const TDatenStruktur& r) { return r.Handle == 1; });
    ASSERT_NE(device, records.end());
    EXPECT_EQ(device->Typ, DT_TALVO_SYSTEM) << "the first record of handle 1 is not the device's";
    EXPECT_DEVICE_INVARIANTS(ProjectPath, Edited, Damaged);
}

// --- Copies that are not the device's: cut after a section, or another device's ---

constexpr std::int32_t OtherDevice = 4;
constexpr char OtherDeviceNamed[] = "(DeviceId=4), nicht der dieses Ger\xE4ts (3)";
constexpr char AlignmentRemovesLinks[] = "Die Anpassung entfernt diese Verkn\xFCpfungen";

// The block cut right after the end tag of that section, as a file copied or mailed in part;
// with the line break after the tag when asked.
std::string CutAfter(const std::string& block, const std::string& section, bool lineBreak)
{
    const std::string tag = "\r\n</" + section + ">";
    const auto at = block.find(tag);
    EXPECT_NE(at, std::string::npos) << tag;
    return block.substr(0, at + tag.size() + (lineBreak ? 2 : 0));
}

// The golden block as the other device stores it: its id in the Version section and in the
// device record, and without the link of the golden object, which only this device has.
std::string OtherDevicesBlock(const std::string& block, std::int32_t linked)
{
    std::string other = ReplaceFirst(block, "DeviceId=" + std::to_string(Edited) + "\r\n",
                                     "DeviceId=" + std::to_string(OtherDevice) + "\r\n");
    other = EditLine(other, 1, [](const std::string& l) { return WithField(l, 9, std::to_string(OtherDevice)); });
    return EditLine(other, linked, [](const std::string& l) { return WithField(WithField(l, 19, "0"), 20, "0"); });
}

// The device a block names in its Version section and in its device record.
std::pair<std::string, std::int32_t> NamedDevice(const std::string& block)
{
    std::int32_t record = 0;
    for (const TDatenStruktur& r : Records(block))
        if (r.Handle == 1)
            record = r.Param4;
    return {KeyValue(SectionContent(block, "Version"), "DeviceId"), record};
}

// A block cut: one line names every section it lacks once, its tag in brackets, and what the device
// opened from it uses instead.
constexpr char StandIn[] = "Wird das Ger\xE4t aus diesem Datenblock ge\xF6"
                           "ffnet, verwendet es stattdessen ";
const std::string CutAfterRecords =
    "Der Datenblock ist unvollst\xE4ndig: Die Bereiche der \xFC"
    "bersetzten Ger\xE4tedaten, des Zeichensatzes und der Ger\xE4tetexte fehlen (<CompData>, <CharSet>, "
    "<DeviceText>). "
    + std::string(StandIn) + "den Zeichensatz und die Ger\xE4tetexte des Programms.";
const std::string WithoutDeviceText = "Der Datenblock ist unvollst\xE4ndig: Der Bereich der Ger\xE4tetexte fehlt "
                                      "(<DeviceText>). "
                                      + std::string(StandIn) + "die Ger\xE4tetexte des Programms.";

struct NotItsCopy {
    const char* Name;
    std::function<std::string(const std::string& block, std::int32_t handle)> Make;
    // What every refusal names.
    std::string Named;
    // Another device's block, else a cut one.
    bool Other = false;
};

void PrintTo(const NotItsCopy& c, std::ostream* os)
{
    *os << c.Name;
}

std::vector<NotItsCopy> NotItsCopies()
{
    const auto cut = [](const char* section, bool lineBreak) {
        return [section, lineBreak](const std::string& b, std::int32_t) { return CutAfter(b, section, lineBreak); };
    };
    return {
        {"CutAfterDb", cut("DB", false), CutAfterRecords},
        {"CutAfterDbLine", cut("DB", true), CutAfterRecords},
        {"CutAfterCompData", cut("CompData", false),
         "Der Datenblock ist unvollst\xE4ndig: Die Bereiche des Zeichensatzes und der Ger\xE4tetexte fehlen "
         "(<CharSet>, <DeviceText>). "
             + std::string(StandIn) + "den Zeichensatz und die Ger\xE4tetexte des Programms."},
        {"CutAfterCharSet", cut("CharSet", false), WithoutDeviceText},
        {"CutAfterCharSetLine", cut("CharSet", true), WithoutDeviceText},
        {"OtherDevicesBlock", OtherDevicesBlock, OtherDeviceNamed, true},
    };
}

// Every road that reads a copy of the device, with a copy cut after a section's end tag or one
// of another device: the open offers the device's sound copy first and never such a copy; the
// restore, the import of a backup and the host's copy refuse it; the host's import refuses a cut
// one and takes another device's, the export of another project's device, under the new id.
class NotTheDevicesCopy : public DamagedOpenBase, public ::testing::WithParamInterface<NotItsCopy> {
protected:
    void SetUp() override
    {
        const NotItsCopy& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(Prepare({c.Name, c.Make, true, c.Named}));
        ASSERT_NE(Damaged, golden_.Block);
        ASSERT_EQ(NamedDevice(golden_.Block), std::make_pair(std::to_string(Edited), Edited));
        Backup = BackupFile();
        fs::remove(Backup);
        fs::remove(EarlierBackupName(Backup));
    }

    // The block stored at the end of the edit: the golden one's records, sections and device.
    void ExpectGoldenStoredAtTheEnd()
    {
        Dm->ABeenden->trigger();
        const std::string stored = Stored();
        EXPECT_EQ(Sorted(RecordLines(stored)), Sorted(RecordLines(golden_.Block)));
        for (const char* section : {"CharSet", "DeviceText"})
            EXPECT_EQ(SectionContent(stored, section), SectionContent(golden_.Block, section)) << section;
        EXPECT_EQ(NamedDevice(stored), std::make_pair(std::to_string(Edited), Edited));
    }

    // The text of the last box; empty without one.
    std::string LastBox() const { return Ui.boxes().empty() ? std::string() : Ui.boxes().back().text; }

    std::string Backup;
};

TEST_P(NotTheDevicesCopy, TheOpenOffersTheSoundBackupFirst)
{
    Store(Damaged);
    WriteFile(Backup, golden_.Block);
    Ui.Answer({platform::IDYES});
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << LastBox();

    EXPECT_EQ(BoxesWith(from, BackupOffer), 1u);
    EXPECT_EQ(BoxesWith(from, GetParam().Named), 1u) << LastBox();
    EXPECT_EQ(BoxesWith(from, AlignmentRemovesLinks), 0u);
    EXPECT_EQ(Project(), Before);
    ExpectGoldenStoredAtTheEnd();
    EXPECT_EQ(Project(), Before);
}

// Declined, the sound backup stays: a cut block opens with its damage named, and the end keeps
// the sound backup beside the session's; another device's block is never opened as this
// device's: project and block stay as they were.
TEST_P(NotTheDevicesCopy, DeclinedTheSoundBackupStays)
{
    const NotItsCopy& c = GetParam();
    Store(Damaged);
    WriteFile(Backup, golden_.Block);
    Ui.Answer({platform::IDNO});
    const std::size_t from = Ui.boxes().size();

    const std::int32_t result = EditThroughTheHost();

    EXPECT_EQ(BoxesWith(from, BackupOffer), 1u);
    EXPECT_GE(BoxesWith(from, c.Named), 1u);
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(platform::ReadWholeFile(Backup), golden_.Block);
    EXPECT_EQ(BoxesWith(from, AlignmentRemovesLinks), 0u);
    if (c.Other) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Stored(), Damaged);
        return;
    }
    ASSERT_EQ(result, 1);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(platform::ReadWholeFile(EarlierBackupName(Backup)), golden_.Block) << "the sound backup went";
}

// Without a copy of its own, a cut block opens with its damage named; another device's is never
// opened as this device's: the person is asked whether the device is made anew, the block kept as
// a file. Either way the device is this device's, under its id, from then on.
TEST_P(NotTheDevicesCopy, WithoutACopyTheBlockOpensNamedOrTheDeviceIsMadeAnew)
{
    const NotItsCopy& c = GetParam();
    Store(Damaged);
    Ui.Answer({platform::IDYES});
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << LastBox();

    EXPECT_EQ(BoxesWith(from, BackupOffer), 0u);
    EXPECT_EQ(BoxesWith(from, c.Named), 1u);
    EXPECT_EQ(BoxesWith(from, AlignmentRemovesLinks), 0u);
    EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), c.Other ? 1u : 0u);
    EXPECT_EQ(Project(), Before);
    Dm->ABeenden->trigger();
    const std::string stored = Stored();
    EXPECT_EQ(NamedDevice(stored), std::make_pair(std::to_string(Edited), Edited));
    if (!c.Other) {
        EXPECT_EQ(RecordLines(stored).size(), RecordLines(Damaged).size());
    }
    // Opened again, the device's own block asks nothing.
    const std::size_t again = Ui.boxes().size();
    EXPECT_EQ(EditThroughTheHost(), 1);
    EXPECT_EQ(BoxesWith(again, c.Named), 0u);
}

// Each box of the open names what the block lacks once, in one line, each section's tag once: the
// question whether the sound backup is taken instead, and, declined, the box of the block opened.
TEST_P(NotTheDevicesCopy, EveryBoxNamesWhatTheBlockLacksOnce)
{
    const NotItsCopy& c = GetParam();
    Store(Damaged);
    WriteFile(Backup, golden_.Block);
    Ui.Answer({platform::IDNO});
    const std::size_t from = Ui.boxes().size();

    EditThroughTheHost();

    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++n;
        return n;
    };
    ASSERT_EQ(BoxesWith(from, c.Named), 2u) << LastBox();
    for (std::size_t i = from; i < Ui.boxes().size(); ++i) {
        const std::string& text = Ui.boxes()[i].text;
        if (text.find(c.Named) == std::string::npos)
            continue;
        EXPECT_EQ(count(text, c.Named), 1u) << text;
        for (const char* tag : {"<CompData>", "<CharSet>", "<DeviceText>", "DeviceId="})
            EXPECT_LE(count(text, tag), 1u) << text;
        EXPECT_EQ(TagOutsideBrackets(text), "") << text;
    }
}

TEST_P(NotTheDevicesCopy, TheChoiceOfTheNewestSoundCopyPassesIt)
{
    Store(Damaged);
    WriteFile(Backup, Damaged);
    WriteFile(EarlierBackupName(Backup), golden_.Block);
    Ui.Answer({platform::IDYES});
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << LastBox();

    EXPECT_EQ(BoxesWith(from, Backup + "\n" + BackupOffer), 0u) << "the backup that is no copy was offered";
    EXPECT_EQ(BoxesWith(from, EarlierBackupName(Backup) + "\n" + BackupOffer), 1u);
    EXPECT_EQ(Project(), Before);
    ExpectGoldenStoredAtTheEnd();
}

TEST_P(NotTheDevicesCopy, TheRestoreRefusesIt)
{
    const std::size_t from = ExpectCopyRefused(ImportRoad::Restore, Backup, Damaged);
    EXPECT_EQ(BoxesWith(from, GetParam().Named), 1u);
}

TEST_P(NotTheDevicesCopy, TheImportOfABackupRefusesIt)
{
    const std::size_t from = ExpectCopyRefused(ImportRoad::Command, EarlierBackupName(Backup), Damaged);
    EXPECT_EQ(BoxesWith(from, GetParam().Named), 1u);
}

TEST_P(NotTheDevicesCopy, TheHostsImportRefusesACutOneAndTakesAnotherDevicesUnderItsId)
{
    const NotItsCopy& c = GetParam();
    const std::string file = HostsImportFile(Damaged);
    const std::int32_t device = AddedDevice(true);
    ASSERT_GT(device, 0);
    const std::string imported = Project(device);
    const std::size_t from = Ui.boxes().size();

    const std::int32_t result = ImportThroughTheHost(device);

    EXPECT_EQ(Project(), Before);
    if (c.Other) {
        ASSERT_EQ(result, 1) << LastBox();
        EXPECT_EQ(NamedDevice(Stored(device)), std::make_pair(std::to_string(device), device));
        EXPECT_FALSE(fs::exists(file));
        return;
    }
    EXPECT_EQ(result, 0);
    ExpectRefusal(from, file);
    EXPECT_GE(BoxesWith(from, c.Named), 1u);
    EXPECT_EQ(Project(device), imported);
    EXPECT_EQ(Stored(device), "");
    EXPECT_TRUE(fs::exists(file));
}

// The source's block must be the source's: a cut one, or one that names another device, is no copy
// of it.
TEST_P(NotTheDevicesCopy, TheHostsCopyRefusesIt)
{
    const NotItsCopy& c = GetParam();
    Store(Damaged);
    const std::int32_t copied = AddedDevice(true);
    ASSERT_GT(copied, 0);
    const std::string copiedBefore = Project(copied);
    const std::size_t from = Ui.boxes().size();
    bool returnNow = false;
    std::int32_t result = -1;

    Main->OnCdiCopyDevice(returnNow, result, copied, Edited, false);

    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(Stored(), Damaged);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(BoxesWithBoth(from, "Fehler beim Lesen des Datenblocks des Ger\xE4ts:\n", c.Named), 1u);
    EXPECT_EQ(Project(copied), copiedBefore);
    EXPECT_EQ(Stored(copied), "");
}

INSTANTIATE_TEST_SUITE_P(Copies, NotTheDevicesCopy, ::testing::ValuesIn(NotItsCopies()),
                         [](const ::testing::TestParamInfo<NotItsCopy>& info) { return std::string(info.param.Name); });

// --- Copies that are not this device's, on every road that reads one ---

// A block that is not this device's: another product type's, another device's, one of this
// version cut (without its DeviceId line, or right after its last section), a newer version's, or
// one whose version does not read.
enum class Foreign {
    OtherProduct,
    OtherDevice,
    CutWithoutDeviceId,
    CutAfterDeviceText,
    NewerVersion,
    UnreadableVersion
};

// The roads that read a copy: the open with this device's sound backup (offered and taken, or
// declined) or without any copy (every question answered Ja), the restore, the import of the
// backup kept beside, the host's import and the host's copy.
enum class ReadingRoad {
    OpenTakingTheBackup,
    OpenDecliningTheBackup,
    OpenWithoutACopy,
    Restore,
    Import,
    HostsImport,
    HostsCopy
};

std::string ForeignBlock(Foreign kind, const std::string& block, std::int32_t linked)
{
    switch (kind) {
    case Foreign::OtherProduct:
        return ReplaceFirst(block, "Typ:SORV/Vantu_117\r\n", "Typ:SORV/Vantu_52\r\n");
    case Foreign::OtherDevice:
        return OtherDevicesBlock(block, linked);
    case Foreign::CutWithoutDeviceId:
        return CutAfter(ReplaceFirst(block, "DeviceId=" + std::to_string(Edited) + "\r\n", ""), "DB", true);
    case Foreign::CutAfterDeviceText:
        return CutAfter(block, "DeviceText", false);
    case Foreign::NewerVersion:
        return ReplaceFirst(block, "SX Version:0.05 ", "SX Version:0.06 ");
    case Foreign::UnreadableVersion:
        return ReplaceFirst(block, "SX Version:0.05 ", "SX Version:x.05 ");
    }
    return block;
}

// What every box that refuses the block names.
std::string ForeignNamed(Foreign kind)
{
    switch (kind) {
    case Foreign::OtherProduct:
        return "Der Datenblock geh\xF6rt zu einem Ger\xE4t eines anderen Typs (SORV/Vantu_52), nicht zu diesem "
               "Ger\xE4t "
               "(SORV/Vantu_117).";
    case Foreign::OtherDevice:
        return OtherDeviceNamed;
    case Foreign::CutWithoutDeviceId:
        return CutAfterRecords;
    case Foreign::CutAfterDeviceText:
        return "Der Datenblock ist unvollst\xE4ndig: Er bricht nach seiner letzten Zeile ab, was danach stand, fehlt "
               "(letzte Zeile: \x84</DeviceText>\x93).";
    case Foreign::NewerVersion:
        return "Falsche Versionsnummer: 0.6";
    case Foreign::UnreadableVersion:
        return "Unbekannte Version (SX Version:x.05 Typ:SORV/Vantu_117). Dieses Programm kann die Einstellungen "
               "dieses Datenblocks nicht lesen.";
    }
    return {};
}

const char* Name(Foreign kind)
{
    static constexpr const char* Names[] = {"OtherProduct",       "OtherDevice",  "CutWithoutDeviceId",
                                            "CutAfterDeviceText", "NewerVersion", "UnreadableVersion"};
    return Names[static_cast<int>(kind)];
}

const char* Name(ReadingRoad road)
{
    static constexpr const char* Names[] = {"OpenTakingTheBackup",
                                            "OpenDecliningTheBackup",
                                            "OpenWithoutACopy",
                                            "Restore",
                                            "Import",
                                            "HostsImport",
                                            "HostsCopy"};
    return Names[static_cast<int>(road)];
}

// Each road with each such block keeps the invariants: the person is never left with a refusal
// alone (the open offers the sound copy, else opens the cut block with its damage named or asks
// whether the device is made anew); the sound copy is never replaced by the block; the stored
// block is never written over unasked; a newer version's block is refused as before, by every
// road, and never made anew; a version this program cannot read is, like another product's block,
// refused by every road that reads a copy into the device, and at the open gives way to the sound
// copy or, on the person's Ja, to the device made anew, the block kept as a file and the question
// saying what is lost.
class ForeignCopy : public DamagedOpenBase, public ::testing::WithParamInterface<std::tuple<Foreign, ReadingRoad>> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
        Damaged = ForeignBlock(Kind(), golden_.Block, golden_.Handle);
        ASSERT_NE(Damaged, golden_.Block);
        Backup = BackupFile();
        fs::remove(Backup);
        fs::remove(EarlierBackupName(Backup));
    }
    Foreign Kind() const { return std::get<0>(GetParam()); }
    bool Newer() const { return Kind() == Foreign::NewerVersion; }
    // Cut: the block opens with its damage named where no copy stands in.
    bool Cut() const { return Kind() == Foreign::CutWithoutDeviceId || Kind() == Foreign::CutAfterDeviceText; }

    void Open(ReadingRoad road)
    {
        Store(Damaged);
        if (road != ReadingRoad::OpenWithoutACopy)
            WriteFile(Backup, golden_.Block);
        if (road != ReadingRoad::OpenDecliningTheBackup)
            Ui.Answer({platform::IDYES});
        else
            Ui.Answer({platform::IDNO});
        const std::size_t from = Ui.boxes().size();

        const std::int32_t result = EditThroughTheHost();

        const std::string last = Ui.boxes().empty() ? std::string() : Ui.boxes().back().text;
        EXPECT_EQ(Project(), Before);
        EXPECT_GE(BoxesWith(from, ForeignNamed(Kind())), 1u) << last;
        if (road != ReadingRoad::OpenWithoutACopy) {
            EXPECT_EQ(platform::ReadWholeFile(Backup), golden_.Block) << "the sound backup went";
        }
        if (Newer()) {
            // A newer program's data: refused as ever, never offered to be replaced.
            EXPECT_EQ(result, 0);
            EXPECT_EQ(BoxesWith(from, BackupOffer), 0u);
            EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), 0u);
            EXPECT_EQ(Stored(), Damaged);
            return;
        }
        EXPECT_EQ(BoxesWith(from, BackupOffer), road == ReadingRoad::OpenWithoutACopy ? 0u : 1u);
        switch (road) {
        case ReadingRoad::OpenTakingTheBackup:
            ASSERT_EQ(result, 1) << last;
            Dm->ABeenden->trigger();
            EXPECT_EQ(Sorted(RecordLines(Stored())), Sorted(RecordLines(golden_.Block)));
            break;
        case ReadingRoad::OpenDecliningTheBackup:
            // Declined, a cut block opens with its damage named; the end keeps the sound backup
            // beside the session's. A block not of this device stays refused, the person's choice.
            EXPECT_EQ(result, Cut() ? 1 : 0) << last;
            EXPECT_EQ(Stored(), Damaged);
            if (result == 1) {
                Dm->ABeenden->trigger();
                EXPECT_EQ(platform::ReadWholeFile(EarlierBackupName(Backup)), golden_.Block) << "the sound backup went";
            }
            break;
        default:
            // No lock-out: a cut block opens with its damage named, another one's is made anew on
            // the person's Ja, the block kept as a file.
            ASSERT_EQ(result, 1) << last;
            EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), Cut() ? 0u : 1u);
            // The question says what making anew loses.
            EXPECT_EQ(BoxesWith(from, SettingsLost), Cut() ? 0u : 1u);
            if (Cut()) {
                EXPECT_EQ(Stored(), Damaged) << "the open wrote over the block";
            }
            Dm->ABeenden->trigger();
            EXPECT_EQ(Project(), Before);
            EXPECT_EQ(NamedDevice(Stored()), std::make_pair(std::to_string(Edited), Edited));
            break;
        }
    }

    // The restore of the backup and the import of the copy kept beside it: refused, with the
    // device, its block and the project as they were.
    void ReadIntoTheOpenDevice(ImportRoad road, const std::string& file)
    {
        if (Newer()) {
            ASSERT_NO_FATAL_FAILURE(OpenSound());
            WriteFile(file, Damaged);
            const std::vector<std::string> records = ModelRecords();
            const std::size_t from = Ui.boxes().size();
            ReadCopy(road, file);
            EXPECT_GE(BoxesWith(from, ForeignNamed(Kind())), 1u);
            EXPECT_EQ(BoxesWith(from, Spredit::Text9149), 0u) << "told as imported";
            EXPECT_EQ(Project(), Before);
            EXPECT_EQ(Stored(), golden_.Block);
            EXPECT_EQ(ModelRecords(), records);
            return;
        }
        const std::size_t from = ExpectCopyRefused(road, file, Damaged);
        EXPECT_EQ(BoxesWith(from, ForeignNamed(Kind())), 1u);
        EXPECT_EQ(BoxesWith(from, Spredit::Text9149), 0u) << "told as imported";
        if (road == ImportRoad::Restore) {
            // No question that names links as going, and no success after the refusal.
            EXPECT_EQ(BoxesWith(from, Spredit::Text9041), 0u) << "the copy refused was offered";
            EXPECT_EQ(BoxesWith(from, Spredit::Text9033), 0u);
        }
    }

    // The host's import of the export under the device's old id: another project's device's is
    // taken under the new id; every other block is refused, the file kept for another try.
    void HostsImport()
    {
        const std::string file = HostsImportFile(Damaged);
        const std::int32_t device = AddedDevice(true);
        ASSERT_GT(device, 0);
        const std::string imported = Project(device);
        const std::size_t from = Ui.boxes().size();

        const std::int32_t result = ImportThroughTheHost(device);

        EXPECT_EQ(Project(), Before);
        if (Kind() == Foreign::OtherDevice) {
            ASSERT_EQ(result, 1);
            EXPECT_EQ(NamedDevice(Stored(device)), std::make_pair(std::to_string(device), device));
            return;
        }
        EXPECT_EQ(result, 0);
        EXPECT_GE(BoxesWith(from, ForeignNamed(Kind())), 1u);
        EXPECT_EQ(Project(device), imported);
        EXPECT_EQ(Stored(device), "");
        EXPECT_TRUE(fs::exists(file));
    }

    // The host's copy of the device whose block it is: refused, nothing written.
    void HostsCopy()
    {
        Store(Damaged);
        const std::int32_t copied = AddedDevice(true);
        ASSERT_GT(copied, 0);
        const std::string copiedBefore = Project(copied);
        const std::size_t from = Ui.boxes().size();
        bool returnNow = false;
        std::int32_t result = -1;

        Main->OnCdiCopyDevice(returnNow, result, copied, Edited, false);

        EXPECT_EQ(result, 0);
        EXPECT_GE(BoxesWith(from, ForeignNamed(Kind())), 1u);
        EXPECT_EQ(BoxesWith(from, Spredit::Text9100), 1u);
        EXPECT_EQ(Project(copied), copiedBefore);
        EXPECT_EQ(Stored(copied), "");
        EXPECT_EQ(Project(), Before);
        EXPECT_EQ(Stored(), Damaged);
    }

    std::string Backup;
};

TEST_P(ForeignCopy, KeepsTheInvariants)
{
    switch (const ReadingRoad road = std::get<1>(GetParam())) {
    case ReadingRoad::Restore:
        ReadIntoTheOpenDevice(ImportRoad::Restore, Backup);
        break;
    case ReadingRoad::Import:
        ReadIntoTheOpenDevice(ImportRoad::Command, EarlierBackupName(Backup));
        break;
    case ReadingRoad::HostsImport:
        HostsImport();
        break;
    case ReadingRoad::HostsCopy:
        HostsCopy();
        break;
    default:
        Open(road);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Confined, ForeignCopy,
    ::testing::Combine(::testing::Values(Foreign::OtherProduct, Foreign::OtherDevice, Foreign::CutWithoutDeviceId,
                                         Foreign::CutAfterDeviceText, Foreign::NewerVersion,
                                         Foreign::UnreadableVersion),
                       ::testing::Values(ReadingRoad::OpenTakingTheBackup, ReadingRoad::OpenDecliningTheBackup,
                                         ReadingRoad::OpenWithoutACopy, ReadingRoad::Restore, ReadingRoad::Import,
                                         ReadingRoad::HostsImport, ReadingRoad::HostsCopy)),
    [](const auto& info) { return std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param)); });

// --- Another device's records under this device's id ---

// Another device's block whose sections name this device (its records name the other device's
// objects): the open ties each object to the one this device has in the project. None was made
// anew, and no box says one was: the project stays as it was.
class AnotherDevicesRecords : public DamagedOpenBase {};

TEST_F(AnotherDevicesRecords, NoBoxSaysAnObjectWasMadeAnew)
{
    ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
    const std::int32_t other = AddedDevice(true);
    ASSERT_GT(other, 0);
    // Its id says it was edited, its block is empty: it is made anew on Ja, and stored.
    Ui.Answer({platform::IDYES});
    ASSERT_TRUE(Main->OpenSorvVisible(other));
    Dm->ABeenden->trigger();
    std::string block = ReplaceFirst(Stored(other), "DeviceId=" + std::to_string(other) + "\r\n",
                                     "DeviceId=" + std::to_string(Edited) + "\r\n");
    block = EditLine(block, 1, [](const std::string& l) { return WithField(l, 9, std::to_string(Edited)); });
    ASSERT_EQ(NamedDevice(block), std::make_pair(std::to_string(Edited), Edited));
    Store(block);
    Before = Project();
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << (Ui.boxes().empty() ? "" : Ui.boxes().back().text);

    EXPECT_EQ(BoxesWith(from, "wieder angelegt"), 0u) << Ui.boxes().back().text;
    EXPECT_EQ(Project(), Before);
}

} // namespace
