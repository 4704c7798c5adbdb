// Every function kind against every damage of its records, on every road that reads the block.
#include "tests/app/DamagedOpenFixture.h"

namespace {

using namespace damagedopen;

// Every function kind the device has against every damage of its records that can hit it, with
// and without a backup: the open refuses what no edit can have written (the backup taken instead,
// or the device left as it was), and opens the rest with its damage kept or, where exactly one
// way fits, repaired. Whatever it does, the project stays as it was, and the model and the block
// the next end writes agree with the project and with the block read.
enum class RecordDamage {
    AllObjectsRemoved,
    OneObjectRemoved,
    BrokenNext,
    FirstChainedSetAside,
    OwnRecordSetAside,
    DuplicateHandle,
    NumberBeyondItsField,
    ChainLoop,
    NextToItsOwnRecord,
    NextToTheChainsLaterRecord,
    NextToAnotherFunctionsRecord,
    ChainedRecordRemoved,
    TwoCandidateUnnamedChains,
    OwnRecordRemoved,
    OwnRecordOfAnotherKind,
    OwnRecordCopied,
    EmptyBlock,
    OwnTypUnreadable,
    OwnHandleUnreadable,
    OwnParentUnreadable,
    OwnSystemUnreadable,
    ObjectsMissingBesideUnreadableLine,
    // An object's line whose number cannot be read; beside it, another object of the function gone.
    OneObjectNumberUnreadable,
    TwoObjectsMissingBesideOneUnreadableLine
};

struct FunctionKind {
    const char* Name;
    int Typ;                    // 0: the device as a whole
    int Nth;                    // the record of that type, from 0
    bool ExtensionUnit = false; // of the device with the extension unit in place of the controller
    bool Objects = false;       // communication objects below its record
    int Chained = 0;            // the records of its settings chain
    // The display orders of its objects that hang below the device record, not below its own.
    std::vector<int> DeviceObjects = {};
};

struct FunctionDamageCase {
    FunctionKind Kind;
    RecordDamage Damage;
    bool WithBackup;
};

std::string DamageName(RecordDamage damage)
{
    switch (damage) {
    case RecordDamage::AllObjectsRemoved:
        return "AllObjectsRemoved";
    case RecordDamage::OneObjectRemoved:
        return "OneObjectRemoved";
    case RecordDamage::BrokenNext:
        return "BrokenNext";
    case RecordDamage::FirstChainedSetAside:
        return "FirstChainedSetAside";
    case RecordDamage::OwnRecordSetAside:
        return "OwnRecordSetAside";
    case RecordDamage::DuplicateHandle:
        return "DuplicateHandle";
    case RecordDamage::NumberBeyondItsField:
        return "NumberBeyondItsField";
    case RecordDamage::ChainLoop:
        return "ChainLoop";
    case RecordDamage::NextToItsOwnRecord:
        return "NextToItsOwnRecord";
    case RecordDamage::NextToTheChainsLaterRecord:
        return "NextToTheChainsLaterRecord";
    case RecordDamage::NextToAnotherFunctionsRecord:
        return "NextToAnotherFunctionsRecord";
    case RecordDamage::ChainedRecordRemoved:
        return "ChainedRecordRemoved";
    case RecordDamage::TwoCandidateUnnamedChains:
        return "TwoCandidateUnnamedChains";
    case RecordDamage::OwnRecordRemoved:
        return "OwnRecordRemoved";
    case RecordDamage::OwnRecordOfAnotherKind:
        return "OwnRecordOfAnotherKind";
    case RecordDamage::OwnRecordCopied:
        return "OwnRecordCopied";
    case RecordDamage::EmptyBlock:
        return "EmptyBlock";
    case RecordDamage::OwnTypUnreadable:
        return "OwnTypUnreadable";
    case RecordDamage::OwnHandleUnreadable:
        return "OwnHandleUnreadable";
    case RecordDamage::OwnParentUnreadable:
        return "OwnParentUnreadable";
    case RecordDamage::OwnSystemUnreadable:
        return "OwnSystemUnreadable";
    case RecordDamage::ObjectsMissingBesideUnreadableLine:
        return "ObjectsMissingBesideUnreadableLine";
    case RecordDamage::OneObjectNumberUnreadable:
        return "OneObjectNumberUnreadable";
    case RecordDamage::TwoObjectsMissingBesideOneUnreadableLine:
        return "TwoObjectsMissingBesideOneUnreadableLine";
    }
    return "?";
}

std::string CaseName(const FunctionDamageCase& c)
{
    return std::string(c.Kind.Name) + "_" + DamageName(c.Damage) + (c.WithBackup ? "_WithBackup" : "_WithoutBackup");
}

void PrintTo(const FunctionDamageCase& c, std::ostream* os)
{
    *os << CaseName(c);
}

// Display orders of the objects below the device record: the time and date, the display's.
constexpr int Uhrzeit = 3300;
constexpr int Datum = 3305;
constexpr int Anzeige = 4100;

const std::vector<FunctionKind>& FunctionKinds()
{
    static const std::vector<FunctionKind> kinds = {
        {"Key", DT_TS_TASTE, 0, false, true},
        {"KeyStatus", DT_TS_TASTE_STATUS, 0, false, true},
        {"Rocker", DT_TS_WIPPE, 0, false, true},
        {"RockerStatus", DT_TS_WIPPE_STATUS, 0, false, true},
        {"Scenes", DT_SZENEN_FUNKTION, 0, false, true},
        {"Scene", DT_SZENE, 0},
        {"TimeSwitch1", DT_SCHALTUHR, 0, false, true, 2},
        {"TimeSwitch2", DT_SCHALTUHR, 1, false, true, 2},
        {"IrRemote", DT_IR_FERNBEDIENUNG, 0},
        {"Controller", DT_REGLER_FUNKTION, 0, false, true, 3},
        {"SetPoints", DT_REGLER_SOLLWERTE, 0, false, true, 1},
        {"Functionality", DT_REGLER_FUNKTIONALITAET, 0},
        {"Measurement", DT_REGLER_RAUMTEMPERATUR_MESSUNG, 0},
        {"Output", DT_REGLER_STELLGROESSEN_STATUS_AUSGABE, 0},
        {"ExtensionUnit", DT_REGLERNEBENSTELLEN_FUNKTION, 0, true, true},
        {"ExtensionUnitMeasurement", DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG, 0, true},
        {"Display", DT_TALVO_DISPLAY, 0, false, true, 0, {Anzeige}},
        {"DateTime", DT_TALVO_DATUM_UHRZEIT_SENDEN, 0, false, true, 0, {Uhrzeit, Datum}},
        {"RoomTemperatureTimeSwitch", DT_RAUMTEMPERATUR_SCHALTUHR, 0, false, false, 2},
    };
    return kinds;
}

// The damages that can hit the kind: every kind has its own record; objects and a settings chain
// only some.
std::vector<RecordDamage> DamagesOf(const FunctionKind& kind)
{
    std::vector<RecordDamage> damages{RecordDamage::OwnRecordSetAside,    RecordDamage::DuplicateHandle,
                                      RecordDamage::NumberBeyondItsField, RecordDamage::OwnTypUnreadable,
                                      RecordDamage::OwnHandleUnreadable,  RecordDamage::OwnParentUnreadable,
                                      RecordDamage::OwnSystemUnreadable};
    if (kind.Objects)
        damages.insert(damages.end(), {RecordDamage::AllObjectsRemoved, RecordDamage::OneObjectRemoved,
                                       RecordDamage::ObjectsMissingBesideUnreadableLine});
    // Its objects left behind by a function whose record went or became another kind's, or asked
    // for by a copy of the function too.
    if (kind.Objects && kind.DeviceObjects.empty() && kind.Chained == 0)
        damages.insert(damages.end(), {RecordDamage::OwnRecordRemoved, RecordDamage::OwnRecordOfAnotherKind,
                                       RecordDamage::OwnRecordCopied});
    if (kind.Chained > 0)
        damages.insert(damages.end(),
                       {RecordDamage::BrokenNext, RecordDamage::FirstChainedSetAside, RecordDamage::ChainLoop,
                        RecordDamage::NextToItsOwnRecord, RecordDamage::NextToAnotherFunctionsRecord,
                        RecordDamage::ChainedRecordRemoved, RecordDamage::TwoCandidateUnnamedChains});
    if (kind.Chained > 1)
        damages.push_back(RecordDamage::NextToTheChainsLaterRecord);
    return damages;
}

std::vector<FunctionDamageCase> FunctionDamageCases()
{
    std::vector<FunctionDamageCase> cases;
    for (const bool backup : {false, true}) {
        for (const FunctionKind& kind : FunctionKinds())
            for (const RecordDamage damage : DamagesOf(kind))
                cases.push_back({kind, damage, backup});
        cases.push_back({{"Device", 0, 0}, RecordDamage::EmptyBlock, backup});
    }
    return cases;
}

// The damages of a settings chain that no edit writes: the function is held, or its backup taken.
bool HeldChainDamage(RecordDamage damage)
{
    switch (damage) {
    case RecordDamage::FirstChainedSetAside:
    case RecordDamage::ChainLoop:
    case RecordDamage::NextToItsOwnRecord:
    case RecordDamage::NextToTheChainsLaterRecord:
    case RecordDamage::NextToAnotherFunctionsRecord:
    case RecordDamage::ChainedRecordRemoved:
    case RecordDamage::TwoCandidateUnnamedChains:
        return true;
    default:
        return false;
    }
}

// The damages of a function's own record that leave its place unreadable: its type, handle,
// parent or system.
bool PlaceUnreadable(RecordDamage damage)
{
    switch (damage) {
    case RecordDamage::OwnTypUnreadable:
    case RecordDamage::OwnHandleUnreadable:
    case RecordDamage::OwnParentUnreadable:
    case RecordDamage::OwnSystemUnreadable:
        return true;
    default:
        return false;
    }
}

// What the function's open box says of it and its objects lost beside a line that cannot be read.
constexpr char WithoutItsObjects[] = "Funktion ohne ihre Kommunikationsobjekte";

// Whether the object has a node in the function tree as the configuration window builds it.
bool InTree(const TDeviceInstanz& model, const TDataBasis* object)
{
    TTreeView view;
    TCtrlTree tree(&view);
    tree.InitTree(model.GetDataPointerMap());
    return object && tree.GetNodeFromData(object) != nullptr;
}

// The data object that stands for the record of that handle and name as read: the one of its
// handle, or the only line kept in its stead whose own handle could not be read.
const TDataBasis* StandingFor(const TDeviceInstanz& model, std::int32_t handle, const std::string& name)
{
    if (const TDataBasis* own = model.FindHandle(handle))
        return own;
    const TDataBasis* found = nullptr;
    for (const auto& [h, object] : model.GetDataPointerMap())
        if (object && object->GetTyp() == DT_KEPT_LINE && object->GetName(false).rfind(name, 0) == 0)
            found = found ? nullptr : object;
    return found;
}

// Whether the text calls something complete.
bool CallsComplete(const std::string& text)
{
    const std::string word = "vollst\xE4ndig";
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::string before = text.substr(at >= 6 ? at - 6 : 0, at >= 6 ? 6 : at);
        if (before != "nicht " && before.substr(before.size() >= 2 ? before.size() - 2 : 0) != "un")
            return true;
    }
    return false;
}

// The handle of the kind's record in the block; 0 without one.
std::int32_t KindHandle(const std::string& block, const FunctionKind& kind)
{
    int seen = 0;
    for (const TDatenStruktur& record : Records(block))
        if (record.Typ == kind.Typ && seen++ == kind.Nth)
            return record.Handle;
    return 0;
}

// The handles of the kind's communication objects, in the order of their handles. They lie below
// its record, or below the device record by their display orders.
std::vector<std::int32_t> KindObjects(const std::vector<TDatenStruktur>& records, const FunctionKind& kind,
                                      std::int32_t handle)
{
    const auto own = [&kind](const TDatenStruktur& r) {
        return kind.DeviceObjects.empty() || (r.Parent == 1 && std::ranges::count(kind.DeviceObjects, r.Param16) > 0);
    };
    std::vector<std::int32_t> objects;
    for (const std::int32_t below : Descendants(records, kind.DeviceObjects.empty() ? handle : 1)) {
        const auto record = std::find_if(records.begin(), records.end(),
                                         [below](const TDatenStruktur& r) { return r.Handle == below; });
        if (record->Typ == DT_ETS_OBJEKT && own(*record))
            objects.push_back(below);
    }
    return objects;
}

// The block without the records of those handles and the records below them.
std::string RecordsRemoved(const std::string& block, const std::vector<std::int32_t>& handles)
{
    const std::vector<TDatenStruktur> records = Records(block);
    std::set<std::int32_t> gone(handles.begin(), handles.end());
    for (const std::int32_t handle : handles)
        gone.merge(Descendants(records, handle));
    return OnlyRecords(block, [&gone](const TDatenStruktur& r) { return !gone.contains(r.Handle); });
}

// The block with the kind's communication objects (and their chains) gone: all, or the first.
std::string ObjectsRemoved(const std::string& block, const FunctionKind& kind, std::int32_t handle, bool all)
{
    std::vector<std::int32_t> objects = KindObjects(Records(block), kind, handle);
    EXPECT_FALSE(objects.empty()) << kind.Name << " has no objects";
    if (!all && !objects.empty())
        objects.resize(1);
    return RecordsRemoved(block, objects);
}

// The handles of the record's settings chain, in the order of its Next.
std::vector<std::int32_t> ChainOf(const std::vector<TDatenStruktur>& records, std::int32_t handle)
{
    std::vector<std::int32_t> chain;
    const auto at = [&records](std::int32_t h) {
        return std::find_if(records.begin(), records.end(), [h](const TDatenStruktur& r) { return r.Handle == h; });
    };
    for (auto record = at(handle); record != records.end() && record->Next > 0 && chain.size() < 10;) {
        chain.push_back(record->Next);
        record = at(record->Next);
    }
    return chain;
}

// The first record of another function's settings chain.
std::int32_t OtherChainRecord(const std::vector<TDatenStruktur>& records, std::int32_t handle)
{
    for (const TDatenStruktur& record : records)
        if (record.Typ == DT_ADDITIONAL_RECORD && record.Parent != handle && record.Parent > 0)
            return record.Handle;
    ADD_FAILURE() << "no other function has a settings chain";
    return 0;
}

// The damaged block of the case.
std::string DamagedBy(const std::string& block, const FunctionKind& kind, std::int32_t handle, RecordDamage damage)
{
    const std::vector<TDatenStruktur> records = Records(block);
    const std::vector<std::int32_t> chain = ChainOf(records, handle);
    if (kind.Chained > 0) {
        EXPECT_EQ(chain.size(), static_cast<std::size_t>(kind.Chained)) << kind.Name;
        if (chain.size() != static_cast<std::size_t>(kind.Chained))
            return block;
    }
    const auto setAside = [](std::string line) -> std::string {
        return line.find(",false,") == std::string::npos ? line : ReplaceFirst(std::move(line), ",false,", ",tree,");
    };
    const auto next = [](std::int32_t to) {
        return [to](const std::string& l) { return WithField(l, NextColumn, std::to_string(to)); };
    };
    switch (damage) {
    case RecordDamage::AllObjectsRemoved:
    case RecordDamage::OneObjectRemoved:
        return ObjectsRemoved(block, kind, handle, damage == RecordDamage::AllObjectsRemoved);
    case RecordDamage::BrokenNext:
        return EditLine(block, handle, next(4321));
    case RecordDamage::FirstChainedSetAside:
        return EditLine(block, chain.front(), setAside);
    case RecordDamage::OwnRecordSetAside:
        return EditLine(block, handle, setAside);
    case RecordDamage::DuplicateHandle:
        return EditLine(block, handle, [](const std::string& l) { return l + "\r\n" + l; });
    case RecordDamage::NumberBeyondItsField:
        return EditLine(block, handle, [](const std::string& l) { return WithField(l, NextColumn + 1, "2147483648"); });
    case RecordDamage::ChainLoop:
        return EditLine(block, chain.back(), next(chain.front()));
    case RecordDamage::NextToItsOwnRecord:
        return EditLine(block, chain.back(), next(handle));
    case RecordDamage::NextToTheChainsLaterRecord:
        return EditLine(block, handle, next(chain[1]));
    case RecordDamage::NextToAnotherFunctionsRecord:
        return EditLine(block, chain.back(), next(OtherChainRecord(records, handle)));
    case RecordDamage::ChainedRecordRemoved:
        return OnlyRecords(block, [&chain](const TDatenStruktur& r) { return r.Handle != chain.front(); });
    case RecordDamage::TwoCandidateUnnamedChains: {
        // The chain broken at its first Next, and a second record of the function that nothing names.
        const std::string broken = EditLine(block, handle, next(4321));
        return EditLine(broken, chain.back(), [](const std::string& l) {
            return l + "\r\n" + WithField(WithHandle(l, "4000"), NextColumn, "0");
        });
    }
    case RecordDamage::OwnRecordRemoved:
        return OnlyRecords(block, [handle](const TDatenStruktur& r) { return r.Handle != handle; });
    case RecordDamage::OwnRecordOfAnotherKind:
        return EditLine(block, handle, [](const std::string& l) {
            return WithField(l, TypColumn, std::to_string(DT_TS_SPERRVERHALTEN));
        });
    case RecordDamage::OwnRecordCopied:
        return EditLine(block, handle, [](const std::string& l) { return l + "\r\n" + WithHandle(l, "4000"); });
    case RecordDamage::EmptyBlock:
        return std::string();
    case RecordDamage::OwnTypUnreadable:
        return EditLine(block, handle, [](const std::string& l) { return WithField(l, TypColumn, "32768"); });
    case RecordDamage::OwnHandleUnreadable:
        return EditLine(block, handle, [](const std::string& l) { return WithHandle(l, "4294967297"); });
    case RecordDamage::OwnParentUnreadable:
        return EditLine(block, handle, [](const std::string& l) { return WithField(l, TypColumn + 1, "1x"); });
    case RecordDamage::OwnSystemUnreadable:
        return EditLine(block, handle, [](const std::string& l) { return WithField(l, TypColumn + 2, "-0"); });
    case RecordDamage::ObjectsMissingBesideUnreadableLine: {
        // The remote control's line, of no function with objects, with a type that cannot be read.
        const std::string without = ObjectsRemoved(block, kind, handle, true);
        const auto remote = std::find_if(records.begin(), records.end(),
                                         [](const TDatenStruktur& r) { return r.Typ == DT_IR_FERNBEDIENUNG; });
        EXPECT_NE(remote, records.end()) << "the device has no remote control";
        return remote == records.end() ? without : EditLine(without, remote->Handle, [](const std::string& l) {
            return WithField(l, TypColumn, "32768");
        });
    }
    case RecordDamage::OneObjectNumberUnreadable:
    case RecordDamage::TwoObjectsMissingBesideOneUnreadableLine: {
        // The first object's number cannot be read (Param4); the second object gone beside it.
        // (A key's or rocker's objects come before its status object's, which lies below it too.)
        const std::vector<std::int32_t> objects = KindObjects(records, kind, handle);
        const std::size_t touched = damage == RecordDamage::OneObjectNumberUnreadable ? 1 : 2;
        EXPECT_GE(objects.size(), touched) << kind.Name << " has too few objects";
        if (objects.size() < touched)
            return block;
        const std::string without = touched == 1 ? block : RecordsRemoved(block, {objects[1]});
        return EditLine(without, objects[0], [](const std::string& l) { return WithField(l, NextColumn + 4, "1x"); });
    }
    }
    return block;
}

class FunctionDamage : public DamagedOpenBase, public ::testing::WithParamInterface<FunctionDamageCase> {
protected:
    void SetUp() override
    {
        if (golden_.Project.empty()) {
            ASSERT_NO_FATAL_FAILURE(MakeGolden());
        }
        const bool extension = GetParam().Kind.ExtensionUnit;
        if (Rich().Project.empty()) {
            ASSERT_NO_FATAL_FAILURE(MakeRich(extension));
        }
        RestoreProject(Rich().Project);
        StartEditor();
        Before = Project();
    }

    // The golden device with the scenes and both time switches on, a rocker and a key's status
    // object, stored by an edit; with the extension unit, the controller switched off for it.
    void MakeRich(bool extension)
    {
        RestoreProject(golden_.Project);
        StartEditor();
        ASSERT_NO_FATAL_FAILURE(OpenSound());
        for (const int tag :
             {TTalvoSystem::tagSzenenFunktion, TTalvoSystem::tagSchaltuhr1, TTalvoSystem::tagSchaltuhr2})
            ASSERT_NO_FATAL_FAILURE(Switch(tag, 1));
        // The first key pair a rocker, the first key left with its status LED on an object.
        TDeviceInstanz& model = *Main->AktDevInst;
        TDataBasis* operation = model.GetPointerFromDatenTyp(model.GetDevice(), TTsBetaetigung::Typ);
        ASSERT_NE(operation, nullptr);
        ASSERT_NO_FATAL_FAILURE(ChooseRow(*operation, TTsBetaetigung::tagTastenpaar, T_DB_EnumTsBetaetigung::tpWippe));
        TDataBasis* key = model.GetPointerFromDatenTyp(model.GetDevice(), DT_TS_TASTE);
        ASSERT_NE(key, nullptr);
        ASSERT_NO_FATAL_FAILURE(ChooseRow(*key, TTsTaste::tagStatusLed, TTsTaste::StatusLedUeberObjekt));
        if (extension) {
            ASSERT_NO_FATAL_FAILURE(Switch(TTalvoSystem::tagReglerFunktion, 0));
            ASSERT_NO_FATAL_FAILURE(Switch(TTalvoSystem::tagReglernebenstellenFunktion, 1));
        }
        Dm->ABeenden->trigger();
        ASSERT_EQ(Link->ReturnsToEts().back(), 1);
        // The project file is whole once the editor has closed it.
        Main.reset();
        Link = nullptr;
        Dm.reset();
        Golden rich;
        rich.Block = Stored();
        rich.Project = platform::ReadWholeFile(ProjectPath);
        Rich() = rich;
    }

    static Golden& Rich() { return GetParam().Kind.ExtensionUnit ? richExtension_ : rich_; }

    void Switch(int tag, int value) { ChooseSystemSwitch(*Main->AktDevInst, tag, value); }

    static inline Golden rich_;
    static inline Golden richExtension_;

    // The case's damaged block.
    std::string DamagedBlock() const
    {
        const FunctionDamageCase& c = GetParam();
        const std::int32_t handle = c.Kind.Typ == 0 ? 1 : KindHandle(Rich().Block, c.Kind);
        EXPECT_GT(handle, 0) << "the device has no " << c.Kind.Name;
        return DamagedBy(Rich().Block, c.Kind, handle, c.Damage);
    }

    // The case's damaged block stored, with the sound block as the backup or without any, and
    // the device edited through the host: the first box of the edit, its answer, its boxes.
    void EditDamaged(bool withBackup, std::size_t& from, std::int32_t& result, std::string& boxes)
    {
        Damaged = DamagedBlock();
        ASSERT_NE(Damaged, Rich().Block);
        Store(Damaged);
        const std::string backup = BackupFile();
        fs::remove(EarlierBackupName(backup));
        if (withBackup)
            WriteFile(backup, Rich().Block);
        else
            fs::remove(backup);
        from = Ui.boxes().size();
        result = EditThroughTheHost();
        for (std::size_t i = from; i < Ui.boxes().size(); ++i)
            boxes += "\n[" + Ui.boxes()[i].text + "]";
    }

    // The model, the project and the block as they were before the road that refused the copy.
    void ExpectUnchanged(const std::vector<std::string>& records, const std::string& road)
    {
        EXPECT_EQ(Project(), Before) << road;
        EXPECT_EQ(Stored(), Rich().Block) << road;
        EXPECT_EQ(ModelRecords(), records) << road;
        EXPECT_DEVICE_INVARIANTS(*Main->AktDevInst, Rich().Block);
    }
};

TEST_P(FunctionDamage, RefusedOrOpenedTheProjectStaysAndModelAndBlockAgreeWithIt)
{
    const FunctionDamageCase& c = GetParam();
    const std::int32_t handle = c.Kind.Typ == 0 ? 1 : KindHandle(Rich().Block, c.Kind);
    // The backup offered is taken; the question whether the device is made anew is declined.
    std::size_t from = 0;
    std::int32_t result = 0;
    std::string boxes;
    ASSERT_NO_FATAL_FAILURE(EditDamaged(c.WithBackup, from, result, boxes));
    EXPECT_EQ(Project(), Before) << "boxes:" << boxes;
    const bool refused = c.Damage == RecordDamage::AllObjectsRemoved || c.Damage == RecordDamage::OneObjectRemoved
                         || c.Damage == RecordDamage::ObjectsMissingBesideUnreadableLine
                         || c.Damage == RecordDamage::OwnRecordRemoved
                         || c.Damage == RecordDamage::OwnRecordOfAnotherKind
                         || c.Damage == RecordDamage::OwnRecordCopied || c.Damage == RecordDamage::EmptyBlock;
    const bool chain = HeldChainDamage(c.Damage) || c.Damage == RecordDamage::BrokenNext;
    const bool fromBackup = BoxesWith(from, BackupOffer) > 0;
    if (refused || chain) {
        // A chain the open joins loses nothing: no copy is offered for it.
        EXPECT_EQ(BoxesWith(from, BackupOffer), c.WithBackup && c.Damage != RecordDamage::BrokenNext ? 1u : 0u)
            << "boxes:" << boxes;
        EXPECT_EQ(result, refused && !c.WithBackup ? 0 : 1) << "boxes:" << boxes;
    }
    if (refused) {
        EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), c.WithBackup ? 0u : 1u);
    }
    // The line that cannot be read stands for one thing at most: the function that lost its
    // objects beside it is named, in the question that offers the backup too.
    if (c.Damage == RecordDamage::ObjectsMissingBesideUnreadableLine) {
        EXPECT_GE(BoxesWith(from, WithoutItsObjects), 1u) << "boxes:" << boxes;
        if (c.WithBackup) {
            EXPECT_EQ(BoxesWithBoth(from, WithoutItsObjects, BackupOffer), 1u) << "boxes:" << boxes;
        }
    }
    // A function whose own record cannot be read whole opens, or its backup is taken.
    if (PlaceUnreadable(c.Damage) || c.Damage == RecordDamage::OwnRecordSetAside) {
        EXPECT_EQ(BoxesWith(from, BackupOffer), c.WithBackup ? 1u : 0u) << "boxes:" << boxes;
        EXPECT_EQ(result, 1) << "boxes:" << boxes;
    }
    // No box calls settings complete that lost a record: "vollst\xE4ndig" only as "nicht vollst\xE4ndig"
    // or "unvollst\xE4ndig".
    EXPECT_FALSE(CallsComplete(boxes)) << "boxes:" << boxes;
    if (result != 1) {
        EXPECT_EQ(Stored(), Damaged);
        return;
    }
    const std::string& read = fromBackup ? Rich().Block : Damaged;
    ASSERT_NE(Main->AktDevInst, nullptr);
    TDeviceInstanz& model = *Main->AktDevInst;
    // The function stays in the tree, held: one of a type that cannot be read as a line kept so.
    if ((PlaceUnreadable(c.Damage) || c.Damage == RecordDamage::OwnRecordSetAside) && !fromBackup) {
        const std::vector<TDatenStruktur> sound = Records(Rich().Block);
        const auto record =
            std::find_if(sound.begin(), sound.end(), [handle](const TDatenStruktur& r) { return r.Handle == handle; });
        ASSERT_NE(record, sound.end());
        const TDataBasis* function = StandingFor(model, handle, record->Name);
        ASSERT_NE(function, nullptr) << "the function vanished; boxes:" << boxes;
        EXPECT_TRUE(model.DeviceData().HeldSettings().HoldsOwner(function->GetHandle())) << "boxes:" << boxes;
        EXPECT_EQ(model.HeldFunctions().HeldFunctionOf(function, false), function);
        // Where it is shown at all: some pages are seen in their function's grid only.
        EXPECT_EQ(InTree(model, function), function->IsVisible()) << function->GetName(true);
        // Its kind where its place reads, or where the records below it name the handle it lost.
        const bool below =
            std::any_of(sound.begin(), sound.end(), [handle](const TDatenStruktur& r) { return r.Parent == handle; });
        const bool ownKind =
            c.Damage == RecordDamage::OwnRecordSetAside || (c.Damage == RecordDamage::OwnHandleUnreadable && below);
        EXPECT_EQ(function->GetTyp(), ownKind ? record->Typ : DT_KEPT_LINE) << function->GetName(true);
        if (function->GetTyp() == DT_KEPT_LINE) {
            EXPECT_TRUE(InTree(model, function)) << function->GetName(true);
        }
    }
    if (chain && !fromBackup) {
        // Held where no way fits, joined where exactly one does; the box names the function.
        const bool held = c.Damage != RecordDamage::BrokenNext;
        EXPECT_EQ(model.DeviceData().HeldSettings().HoldsOwner(handle), held) << "boxes:" << boxes;
        const TDataBasis* function = model.FindHandle(handle);
        ASSERT_NE(function, nullptr);
        EXPECT_GE(BoxesWith(from, "\x84" + function->GetName(false) + "\x93"), 1u) << "boxes:" << boxes;
        // Said plainly: damaged, everything kept as read, the function not to be changed (a line
        // set aside is told with the lines that could not be read).
        if (held && c.Damage != RecordDamage::FirstChainedSetAside) {
            EXPECT_GE(BoxesWithBoth(from,
                                    "\x93 sind besch\xE4"
                                    "digt. Nichts davon geht verloren",
                                    "Ge\xE4ndert werden kann die Funktion deshalb nicht"),
                      1u)
                << "boxes:" << boxes;
        }
    }
    EXPECT_DEVICE_INVARIANTS(*Main->AktDevInst, read);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Project(), Before);
    EXPECT_DEVICE_INVARIANTS(ProjectPath, Edited, read);
    // Nothing was edited: the end writes the records as read, a chain joined as it was before.
    const bool joined = c.Damage == RecordDamage::BrokenNext && !fromBackup;
    EXPECT_EQ(Sorted(RecordLines(Stored())), Sorted(RecordLines(joined ? Rich().Block : read)));
}

// The same rows on every other road that reads a copy of the device. Without a backup the damaged
// copy is the file of the restore, of the import command and of the host's ImportDevice, and the
// source of the host's copy: each refuses it with the reason and changes nothing. With one, the
// damaged copy is the backup and a sound one lies beside it: the open offers the sound one, never
// the damaged one.
TEST_P(FunctionDamage, EveryRoadThatReadsTheCopyRefusesItOrOffersASoundOne)
{
    const FunctionDamageCase& c = GetParam();
    Damaged = DamagedBlock();
    ASSERT_NE(Damaged, Rich().Block);
    const std::string backup = BackupFile();
    const std::string earlier = EarlierBackupName(backup);
    fs::remove(earlier);
    if (c.WithBackup) {
        Store(Damaged);
        WriteFile(backup, Damaged);
        WriteFile(earlier, Rich().Block);
        Ui.Answer({platform::IDYES});
        const std::size_t from = Ui.boxes().size();

        ASSERT_EQ(EditThroughTheHost(), 1) << (Ui.boxes().size() > from ? Ui.boxes().back().text : "");

        EXPECT_EQ(BoxesWith(from, backup + "\n" + BackupOffer), 0u) << "the damaged backup was offered";
        // A stored block whose chain the open joins is opened: no copy is offered for it.
        EXPECT_EQ(BoxesWith(from, earlier + "\n" + BackupOffer), c.Damage == RecordDamage::BrokenNext ? 0u : 1u);
        EXPECT_EQ(Project(), Before);
        EXPECT_DEVICE_INVARIANTS(*Main->AktDevInst, Rich().Block);
        Dm->ABeenden->trigger();
        EXPECT_EQ(Project(), Before);
        EXPECT_EQ(Sorted(RecordLines(Stored())), Sorted(RecordLines(Rich().Block)));
        return;
    }
    ASSERT_NO_FATAL_FAILURE(OpenSound());
    const std::vector<std::string> records = ModelRecords();

    // The restore of the backup.
    WriteFile(backup, Damaged);
    Ui.Answer({platform::IDYES});
    std::size_t from = Ui.boxes().size();
    Dm->ARestoreSaveCopy->trigger();
    ExpectRefusal(from, backup);
    ExpectUnchanged(records, "restore");

    // The import command.
    const std::string file = Folder + "Daten.bu18";
    WriteFile(file, Damaged);
    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(file);
    Ui.OnModal([](QDialog& dialog) { return dynamic_cast<TFDlgImport*>(&dialog) ? 1 : 2; });
    from = Ui.boxes().size();
    Dm->AImport->trigger();
    ExpectRefusal(from, file);
    ExpectUnchanged(records, "import command");

    // The host's ImportDevice, into a device added as the edited one is.
    const std::string hostsFile = HostsImportFile(Damaged);
    const std::int32_t imported = AddedDevice(true);
    ASSERT_GT(imported, 0);
    const std::string importedBefore = Project(imported);
    from = Ui.boxes().size();
    EXPECT_EQ(ImportThroughTheHost(imported), 0);
    ExpectRefusal(from, hostsFile);
    EXPECT_EQ(Project(imported), importedBefore);
    EXPECT_EQ(Stored(imported), "");
    EXPECT_EQ(Project(), Before);

    // The host's copy of the device whose block is the damaged one.
    Store(Damaged);
    const std::int32_t copied = AddedDevice(true);
    ASSERT_GT(copied, 0);
    const std::string copiedBefore = Project(copied);
    from = Ui.boxes().size();
    bool returnNow = false;
    std::int32_t result = -1;
    Main->OnCdiCopyDevice(returnNow, result, copied, Edited, false);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(BoxesWith(from, "Fehler beim Lesen des Datenblocks des Ger\xE4ts:\n"), 1u);
    EXPECT_EQ(Project(copied), copiedBefore);
    EXPECT_EQ(Stored(copied), "");
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(Stored(), Damaged);
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionDamage, ::testing::ValuesIn(FunctionDamageCases()),
                         [](const ::testing::TestParamInfo<FunctionDamageCase>& info) { return CaseName(info.param); });

// A line that cannot be read stands for one missing thing at most. An object's line whose number
// cannot be read is set aside and taken as the object it was: the device opens and the end writes
// the line back as read. With a second object of the function gone beside it, the one line cannot
// be both: the open refuses the block, names the function without its objects and changes nothing.
class UnreadableObjectLine : public FunctionDamage {};

std::vector<FunctionDamageCase> UnreadableObjectLineCases()
{
    std::vector<FunctionDamageCase> cases;
    for (const FunctionKind& kind : FunctionKinds())
        for (const std::string_view name : {"Key", "Rocker", "Controller"})
            if (kind.Name == name)
                for (const RecordDamage damage :
                     {RecordDamage::OneObjectNumberUnreadable, RecordDamage::TwoObjectsMissingBesideOneUnreadableLine})
                    cases.push_back({kind, damage, false});
    return cases;
}

TEST_P(UnreadableObjectLine, StandsForOneMissingObjectAtMost)
{
    const FunctionDamageCase& c = GetParam();
    std::size_t from = 0;
    std::int32_t result = 0;
    std::string boxes;
    ASSERT_NO_FATAL_FAILURE(EditDamaged(false, from, result, boxes));
    EXPECT_EQ(Project(), Before) << "boxes:" << boxes;
    if (c.Damage == RecordDamage::TwoObjectsMissingBesideOneUnreadableLine) {
        EXPECT_EQ(result, 0) << "boxes:" << boxes;
        EXPECT_GE(BoxesWith(from, WithoutItsObjects), 1u) << "boxes:" << boxes;
        EXPECT_EQ(BoxesWith(from, NewDeviceQuestion), 1u) << "boxes:" << boxes;
        EXPECT_EQ(Stored(), Damaged);
        return;
    }
    ASSERT_EQ(result, 1) << "boxes:" << boxes;
    EXPECT_EQ(BoxesWith(from, WithoutItsObjects), 0u) << "boxes:" << boxes;
    ASSERT_NE(Main->AktDevInst, nullptr);
    Dm->ABeenden->trigger();
    EXPECT_EQ(Project(), Before);
    EXPECT_EQ(Sorted(RecordLines(Stored())), Sorted(RecordLines(Damaged)));
}

INSTANTIATE_TEST_SUITE_P(Functions, UnreadableObjectLine, ::testing::ValuesIn(UnreadableObjectLineCases()),
                         [](const ::testing::TestParamInfo<FunctionDamageCase>& info) { return CaseName(info.param); });

} // namespace
