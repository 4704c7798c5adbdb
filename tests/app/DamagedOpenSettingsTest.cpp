// Damaged settings of functions, and blocks no sound copy can stand in for: the device made anew
// only when the person says so, the damaged block kept beside.
#include "tests/app/DamagedOpenFixture.h"

namespace {

using namespace damagedopen;

// A function whose settings records are damaged keeps its settings: a chain whose Next names a
// record the block does not hold is read on by the function's records that nothing names, one
// that runs into a line set aside is written back as it was read. The settings are made other
// than the defaults first; the function is edited through its grid and the device stored.
enum class ChainDamage { NextToNowhere, FirstRecordSetAside };

struct SettingsCase {
    std::string Name;
    std::int32_t Owner;                                      // the function's record
    std::vector<std::pair<std::size_t, std::string>> Values; // column, value of its first chained record
    std::vector<int> Rows;                                   // the grid rows the edit tries, in order
    ChainDamage Damage;
    bool WithBackup;
    // The owner's column that names its first record: Next, or Param4 for a key's function.
    std::size_t Link = NextColumn;
    // What the names of the function's objects in the project begin with; empty: the edit may
    // change them.
    std::string Objects;
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The Params of the records chained from the owner's record (its first by the link column, the
// others by Next), in chain order. asRead: a line that is no whole record counts with what it
// still reads as, so that a chain that starts at a line set aside is compared too.
std::vector<std::vector<std::int32_t>> ChainParams(const std::string& block, std::int32_t owner,
                                                   std::size_t link = NextColumn, bool asRead = false)
{
    std::map<std::int32_t, TDatenStruktur> records;
    for (const std::string& line : RecordLines(block)) {
        TDatenStruktur record;
        try {
            if (!record.FillAndCheck(line).empty() && !asRead)
                continue;
        } catch (const E_DatenStruktur&) {
            continue;
        }
        records.emplace(record.Handle, record);
    }
    std::vector<std::vector<std::int32_t>> chain;
    std::set<std::int32_t> seen;
    const auto linked = [link, owner](const TDatenStruktur& record) {
        return record.Handle == owner && link != NextColumn ? record.ParamAt(static_cast<int>(link - NextColumn))
                                                            : record.Next;
    };
    for (auto at = records.find(owner);
         at != records.end() && linked(at->second) > 0 && seen.insert(at->first).second;) {
        at = records.find(linked(at->second));
        if (at == records.end())
            break;
        std::vector<std::int32_t> params;
        for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
            params.push_back(at->second.ParamAt(n));
        chain.push_back(params);
    }
    return chain;
}

class DamagedSettings : public DamagedOpenBase, public ::testing::WithParamInterface<SettingsCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
        const SettingsCase& c = GetParam();
        first_ = FirstChained(golden_.Block, c.Owner, c.Link);
        ASSERT_GT(first_, 0);
        Sound = EditLine(golden_.Block, first_, [&c](std::string line) {
            for (const auto& [column, value] : c.Values)
                line = WithField(line, column, value);
            return line;
        });
        Damaged = c.Damage == ChainDamage::NextToNowhere
                      ? EditLine(Sound, c.Owner, [](const std::string& l) { return WithField(l, 5, "4321"); })
                      : EditLine(Sound, first_,
                                 [](std::string l) { return ReplaceFirst(std::move(l), ",false,", ",tree,"); });
    }

    static std::int32_t FirstChained(const std::string& block, std::int32_t owner, std::size_t link)
    {
        for (const std::string& line : RecordLines(block))
            if (RecordLineHandle(line) == owner)
                return std::stoi(SplitCommaText(line).at(link));
        return 0;
    }

    // Changes the first of the rows the function's grid has: another choice, or one step more.
    void EditFunction()
    {
        TDataBasis* function = Main->AktDevInst->FindHandle(GetParam().Owner);
        ASSERT_NE(function, nullptr) << "the function was not read";
        TDrawGridSE grid;
        function->BuildInfoWindow(&grid, nullptr, false, -1, -1);
        for (const int tag : GetParam().Rows) {
            const int row = grid.FindRow(tag);
            if (row < 0)
                continue;
            const TCell cell = *grid.GetCell(1, row);
            grid.SetActiveCell(1, row);
            if (cell.Kind == TCell::ckComboBox) {
                const auto other = std::find_if(cell.Choices.begin(), cell.Choices.end(),
                                                [&cell](const TComboWert& w) { return w.Value != cell.Value; });
                ASSERT_NE(other, cell.Choices.end());
                grid.ChooseItem(static_cast<int>(other - cell.Choices.begin()));
            } else {
                grid.SpinTo(cell.Value + 1);
                grid.LeaveCell();
            }
            return;
        }
        FAIL() << "none of the rows to edit";
    }

    // The project's links and the lines of the function's objects.
    static std::string ObjectsAndLinks(const std::string& dump)
    {
        const std::string& objects = GetParam().Objects;
        std::istringstream lines(dump.substr(dump.find("Objects:\n")));
        std::string kept;
        bool links = false;
        for (std::string line; std::getline(lines, line);) {
            links = links || line == "Links:";
            if (links || (!objects.empty() && line.find(" " + objects) != std::string::npos))
                kept += line + "\n";
        }
        return kept;
    }

    std::string Sound;
    std::int32_t first_ = 0;
};

TEST_P(DamagedSettings, AnEditOfTheFunctionKeepsItsSettings)
{
    const SettingsCase& c = GetParam();
    Store(Damaged);
    const std::string backup = BackupFile();
    if (c.WithBackup)
        WriteFile(backup, Sound);
    else
        fs::remove(backup);
    Ui.Answer({platform::IDNO}); // the backup offered is declined
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << Ui.boxes().back().text;

    // A chain read whole by the records nothing named loses nothing: its box says what was
    // mended, and no copy is offered as if something were lost.
    const bool joined = c.Damage == ChainDamage::NextToNowhere;
    EXPECT_EQ(BoxesWith(from, BackupOffer), c.WithBackup && !joined ? 1u : 0u);
    const std::string functionName = "(Handle " + std::to_string(c.Owner) + ")";
    EXPECT_EQ(BoxesWith(from, functionName), 1u) << "the box does not name the function";
    if (joined) {
        EXPECT_EQ(BoxesWith(from, "Es fehlt nichts: Das Programm hat sie wieder geordnet"), 1u);
        EXPECT_EQ(BoxesWith(from, "verloren"), 0u);
    }
    EXPECT_EQ(Project(), Before);
    ASSERT_NO_FATAL_FAILURE(EditFunction());
    Dm->ABeenden->trigger();
    const std::string stored = Stored();
    const auto chain = ChainParams(stored, c.Owner, c.Link);
    const auto sound = ChainParams(Sound, c.Owner, c.Link);
    if (c.Damage == ChainDamage::NextToNowhere) {
        // Read whole by the records nothing named, and written as a sound chain again.
        ASSERT_EQ(chain.size(), sound.size());
        for (const auto& [column, value] : c.Values)
            EXPECT_EQ(std::to_string(chain.front().at(column - 6)), value) << "column " << column;
        EXPECT_EQ(chain.back(), sound.back());
    } else {
        // The owner and its chain as they were read, the line set aside as it was.
        for (const std::string& line : DamagedLines())
            EXPECT_NE(stored.find(line), std::string::npos) << "the damaged line was dropped";
        const auto held = ChainParams(Damaged, c.Owner, c.Link, true);
        ASSERT_FALSE(held.empty()) << "the chain starts nowhere";
        EXPECT_EQ(ChainParams(stored, c.Owner, c.Link, true), held);
        const auto ownerLine = [&c](const std::string& block) {
            for (const std::string& line : RecordLines(block))
                if (RecordLineHandle(line) == c.Owner)
                    return line;
            return std::string();
        };
        EXPECT_EQ(ownerLine(stored), ownerLine(Damaged)) << "the function's own record changed";
    }
    if (!c.Objects.empty()) {
        EXPECT_NE(Before.find(" " + c.Objects), std::string::npos) << "the project has no objects " << c.Objects;
    }
    EXPECT_EQ(ObjectsAndLinks(Project()), ObjectsAndLinks(Before));
    if (c.WithBackup && !joined) {
        EXPECT_EQ(platform::ReadWholeFile(EarlierBackupName(backup)), Sound) << "the last good backup went";
    }
}

std::vector<SettingsCase> SettingsCases()
{
    // Heating band 77 and reset time 200; Monday 07:30 comfort and Mon-Fri 22:00 night.
    const std::vector<std::pair<std::size_t, std::string>> controller{{7, "77"}, {8, "200"}};
    const std::vector<std::pair<std::size_t, std::string>> times{{6, "16844574"}, {7, "134419968"}};
    std::vector<SettingsCase> cases;
    for (const bool backup : {false, true}) {
        for (const ChainDamage damage : {ChainDamage::NextToNowhere, ChainDamage::FirstRecordSetAside}) {
            const std::string suffix = std::string(damage == ChainDamage::NextToNowhere ? "NextToNowhere" : "SetAside")
                                       + (backup ? "WithBackup" : "WithoutBackup");
            cases.push_back({"Controller" + suffix,
                             50,
                             controller,
                             {TReglerFunktion::tagObereHysteresegrenzeHeizen, TReglerFunktion::tagArtHeizung,
                              TReglerFunktion::tagBetriebsmodusUmschaltung},
                             damage,
                             backup,
                             NextColumn,
                             {}});
            cases.push_back({"TimeSwitch" + suffix,
                             70,
                             times,
                             {TRaumtemperaturSchaltuhr::tagRaumtempSchaltuhrAktiv},
                             damage,
                             backup,
                             NextColumn,
                             {}});
        }
        // A key chains nothing: its function's record (values 77 on press, 200 on release) is
        // set aside.
        cases.push_back({std::string("KeySetAside") + (backup ? "WithBackup" : "WithoutBackup"),
                         10,
                         {{7, "77"}, {8, "200"}},
                         {TTsTaste::tagStatusLed},
                         ChainDamage::FirstRecordSetAside,
                         backup,
                         Param4Column,
                         "Taste 1 ["});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Functions, DamagedSettings, ::testing::ValuesIn(SettingsCases()),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.Name; });

// A block no sound copy can stand in for locks no device out: the open asks whether the device is
// made anew with its defaults, the damaged block saved first beside the backups. "Nein" leaves
// project and block as they were; "Ja" gives a device that opens, with the project's links where
// the new device has the same objects.
struct LockOut {
    std::string Name;
    std::function<std::string(const std::string& block, std::int32_t linked)> Make;
    std::string Named;
    // The boxes the open tells (each answered OK) before it asks.
    int ToldFirst = 0;
};

void PrintTo(const LockOut& l, std::ostream* os)
{
    *os << l.Name;
}

std::vector<LockOut> LockOuts()
{
    return {
        {"KeyFunctionWithoutItsObjects",
         [](const std::string& b, std::int32_t) {
             const std::int32_t key = FirstKey(b);
             return OnlyRecords(
                 b, [key](const TDatenStruktur& r) { return !(r.Parent == key && r.Typ == DT_ETS_OBJEKT); });
         },
         "Funktion ohne ihre Kommunikationsobjekte"},
        {"DeviceRecordAlone", [](const std::string& b, std::int32_t) { return DeviceRecordAlone(b); },
         "Nur der Ger\xE4tedatensatz"},
        {"DeviceRecordAloneAndDamaged",
         [](const std::string& b, std::int32_t) {
             return EditLine(DeviceRecordAlone(b), 1,
                             [](std::string l) { return ReplaceFirst(std::move(l), ",false,", ",falsd,"); });
         },
         "kein Wahrheitswert"},
        {"EmptyRecordSection", [](const std::string& b, std::int32_t) { return WithRecordSection(b, ""); },
         "keinen Datensatz"},
        {"HandleZeroOnTheDeviceRecord",
         [](const std::string& b, std::int32_t) {
             return EditLine(b, 1, [](const std::string& l) { return WithHandle(l, "0"); });
         },
         "Handle 0"},
        {"CutInsideTheRecords", [](const std::string& b, std::int32_t) { return b.substr(0, b.find("</DB>") - 300); },
         "<DB> ohne </DB>"},
        // The first record of a handle is its record: one of another Typ before the device record
        // leaves the device without its own.
        {"DeviceHandleTakenBeforeTheDeviceRecord",
         [](const std::string& b, std::int32_t) {
             return EditLine(b, 1, [&b](const std::string& l) { return SettingsRecordAsDevice(b) + "\r\n" + l; });
         },
         "Zwei Datens\xE4tze tragen dieselbe Nummer: "},
        // A copy of an object's record, last in the block, under the handle of the display's
        // record: the first record of a handle is its record, and the copy no data object.
        {"ObjectRecordTwiceUnderTheHandleOfAFunction",
         [](const std::string& b, std::int32_t linked) {
             const std::vector<std::string> lines = RecordLines(b);
             std::string copy;
             for (const std::string& line : lines)
                 if (RecordLineHandle(line) == linked)
                     copy = WithHandle(line, std::to_string(FirstHandleOf(b, DT_TALVO_DISPLAY)));
             return EditLine(b, RecordLineHandle(lines.back()),
                             [&copy](const std::string& l) { return l + "\r\n" + copy; });
         },
         "Zwei Datens\xE4tze f\xFCr ein Kommunikationsobjekt", 1},
        {"DeviceRecordDamagedAndItsHandleTaken",
         [](const std::string& b, std::int32_t) {
             return EditLine(b, 1, [&b](std::string l) {
                 return SettingsRecordAsDevice(b) + "\r\n" + ReplaceFirst(std::move(l), ",false,", ",falsd,");
             });
         },
         "kein Wahrheitswert"},
        // Blocks without a version section that reads. An empty block (no byte) is a device never
        // edited, made new without a question; an empty file behind the host's information is not.
        {"EmptyFileBehindItsInformation",
         [](const std::string& b, std::int32_t) { return b.substr(0, b.find("</BlobInfo>\r\n") + 13); },
         Spredit::Text9129},
        {"AllNul", [](const std::string& b, std::int32_t) { return std::string(b.size(), '\0'); }, Spredit::Text9129},
        {"Utf16", [](const std::string& b, std::int32_t) { return Utf16(b); }, Spredit::Text9129},
    };
}

class LockedOut : public DamagedOpenBase, public ::testing::WithParamInterface<LockOut> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
        Damaged = GetParam().Make(golden_.Block, golden_.Handle);
        ASSERT_NE(Damaged, golden_.Block);
        Store(Damaged);
        fs::remove(BackupFile());
        fs::remove(EarlierBackupName(BackupFile()));
    }

    // The files beside the backup that hold a damaged block.
    std::vector<std::string> KeptDamagedFiles() const
    {
        std::vector<std::string> files;
        const fs::path folder = fs::path(BackupFile()).parent_path();
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(folder, none))
            if (entry.path().filename().string().find(".beschaedigt-") != std::string::npos)
                files.push_back(entry.path().string());
        return files;
    }
};

TEST_P(LockedOut, NeinLeavesProjectAndBlockAsTheyWere)
{
    for (int i = 0; i < GetParam().ToldFirst; ++i)
        Ui.Answer({platform::IDOK});
    Ui.Answer({platform::IDNO});
    const std::size_t from = Ui.boxes().size();
    const int markWrites = Link->Writes(TCoCall::SetParameter);

    EXPECT_EQ(EditThroughTheHost(), 0);
    // The open writes the device's id once; nothing marks the unchanged device changed.
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), markWrites + 1);

    EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), 1u) << (Ui.boxes().size() > from ? Ui.boxes().back().text : "");
    EXPECT_GE(BoxesWith(from, GetParam().Named), 1u);
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(Stored(), Damaged);
    EXPECT_TRUE(KeptDamagedFiles().empty());
}

TEST_P(LockedOut, JaMakesTheDeviceAnewAndKeepsTheDamagedBlockAsAFile)
{
    for (int i = 0; i < GetParam().ToldFirst; ++i)
        Ui.Answer({platform::IDOK});
    Ui.Answer({platform::IDYES});
    const std::size_t from = Ui.boxes().size();
    const int markWrites = Link->Writes(TCoCall::SetParameter);

    ASSERT_EQ(EditThroughTheHost(), 1) << Ui.boxes().back().text;
    // The open writes the device's id once; the host sees the device changed with its new block:
    // "DeviceId" to 1 and back.
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), markWrites + 3);

    ASSERT_EQ(BoxesWith(from, NewDeviceQuestion), 1u);
    const std::vector<std::string> kept = KeptDamagedFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(platform::ReadWholeFile(kept.front()), Damaged);
    EXPECT_EQ(BoxesWith(from, kept.front()), 1u) << Ui.boxes()[from].text;
    // The new device has the objects the project holds: they and their links stay.
    EXPECT_EQ(Project(), Before);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Link->ReturnsToEts().back(), 1);
    EXPECT_EQ(Link->Writes(TCoCall::SetParameter), markWrites + 3) << "an end without a change marked again";
    EXPECT_EQ(Project(), Before);
    EXPECT_GT(RecordLines(Stored()).size(), 1u);

    // The device made anew opens as any other.
    const std::size_t again = Ui.boxes().size();
    ASSERT_EQ(EditThroughTheHost(), 1);
    EXPECT_EQ(BoxesWith(again, NewDeviceQuestion), 0u);
    EXPECT_EQ(Project(), Before);
}

INSTANTIATE_TEST_SUITE_P(Blocks, LockedOut, ::testing::ValuesIn(LockOuts()),
                         [](const ::testing::TestParamInfo<LockOut>& info) { return info.param.Name; });

// The damaged block cannot be kept as a file (a file stands where its folder would be): the box
// calls it a write failure, and nothing is made anew.
using ConfinedKeptBlock = DamagedOpenBase;

TEST_F(ConfinedKeptBlock, AKeptBlockNotWrittenIsAWriteFailure)
{
    ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
    Damaged = LockOuts().front().Make(golden_.Block, golden_.Handle);
    Store(Damaged);
    const fs::path folder = fs::path(BackupFile()).parent_path();
    fs::remove_all(folder);
    WriteFile(folder.string(), "no folder");
    Ui.Answer({platform::IDYES});
    const std::size_t from = Ui.boxes().size();

    EXPECT_EQ(EditThroughTheHost(), 0);

    ASSERT_EQ(BoxesWith(from, NewDeviceQuestion), 1u);
    EXPECT_EQ(BoxesWith(from, Spredit::Text9130), 1u) << Ui.boxes().back().text;
    EXPECT_EQ(BoxesWith(from, Spredit::Text9125), 0u) << "a write failure called a read failure";
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(Stored(), Damaged);
}

// A device never edited has an empty block, no objects in the project and no backup: it is made
// new as ever, without the question.
using NeverEdited = DamagedOpenBase;

TEST_F(NeverEdited, AnEmptyBlockIsANewDeviceMadeWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
    Store("");
    {
        host::TProjectDatabase project(ProjectPath);
        host::TSqlStatement objects(project.Sql(), "DELETE FROM device_object WHERE device_id = ?1");
        objects.Bind(1, Edited).Run();
    }
    Before = Project();
    fs::remove(BackupFile());
    fs::remove(EarlierBackupName(BackupFile()));
    Ui.Answer({platform::IDNO});
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << Ui.boxes().back().text;

    EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), 0u);
    EXPECT_GT(RecordLines(Stored()).size(), 1u);
    ASSERT_NE(Main->AktDevInst, nullptr);
    EXPECT_DEVICE_INVARIANTS(*Main->AktDevInst);
}

// A device made anew with its defaults never takes the place of the backup: the end of the edit
// keeps the backup it replaces beside it, as the copy kept there.
TEST_F(NeverEdited, MadeAnewTheBackupItReplacesIsKeptBeside)
{
    ASSERT_NO_FATAL_FAILURE(Prepare({"Sound", [](const std::string& b, std::int32_t) { return b; }, true, ""}));
    Damaged = LockOuts().front().Make(golden_.Block, golden_.Handle);
    Store(Damaged);
    const std::string backup = BackupFile();
    const std::string cut = golden_.Block.substr(0, golden_.Block.find("</DB>") - 300);
    WriteFile(backup, cut);
    fs::remove(EarlierBackupName(backup));
    Ui.Answer({platform::IDYES});
    const std::size_t from = Ui.boxes().size();

    ASSERT_EQ(EditThroughTheHost(), 1) << Ui.boxes().back().text;
    ASSERT_EQ(BoxesWith(from, NewDeviceQuestion), 1u);
    Dm->ABeenden->trigger();

    EXPECT_EQ(platform::ReadWholeFile(EarlierBackupName(backup)), cut);
    EXPECT_NE(platform::ReadWholeFile(backup), cut);
}

// A key function that lost its objects, with a sound backup: the backup is offered, and the
// project is never realigned to the block.
TEST_F(ContradictingRecords, AKeyFunctionWithoutItsObjectsOffersTheBackupAndNeverRealigns)
{
    Damaged = LockOuts().front().Make(golden_.Block, golden_.Handle);
    ASSERT_NE(Damaged, golden_.Block);
    Store(Damaged);
    WriteFile(BackupFile(), golden_.Block);
    Ui.Answer({platform::IDNO});
    const std::size_t from = Ui.boxes().size();

    EXPECT_EQ(EditThroughTheHost(), 0);

    EXPECT_EQ(BoxesWith(from, BackupOffer), 1u);
    EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), 0u);
    EXPECT_EQ(BoxesWith(from, "Datenbank wurde korrigiert"), 0u);
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(Stored(), Damaged);

    Ui.Answer({platform::IDYES});
    ASSERT_EQ(EditThroughTheHost(), 1);
    EXPECT_EQ(Project(), Before);
}

} // namespace
