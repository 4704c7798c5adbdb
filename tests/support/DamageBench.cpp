#include "tests/support/DamageBench.h"

#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/UserRoad.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/E_Basis.h"
#include "outside/hostlink/HostRoad.h"
#include "outside/keyplan/FunktionsContainer.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "outside/tablebox/DrawGridSE.h"
#include "platform/FileIo.h"
#include "product/DatenTyp.h"
#include "device/DeviceInvariants.h"
#include "product/ModelInvariants.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/ProjectDump.h"
#include "projectdb/SqlStatement.h"
#include "device/ProductRules.h"
#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "records/CommaText.h"
#include "records/DatenManager.h"
#include "tests/support/BlockLines.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace testsupport {

namespace {

// The tables a road may change; their copies as made are kept beside them.
constexpr const char* Tables[] = {"sub_group", "device_parameter", "device_object", "sub_to_object", "device_blob"};
// 18:45 every day, as a time switch stores a switching time.
constexpr int Daily1845 = 10 * (1 << 24) + 18 * 256 + 45;
// The handle of the device's own record.
constexpr std::int64_t DeviceRecordHandle = 1;
constexpr char LostPart[] = "fehlt im Datenblock und ist verloren";
constexpr char RemovedObjects[] = "Diese Kommunikationsobjekte hat das Ger\xE4t nicht mehr";

// The failures of the device's invariants without those of its agreement with the project and its
// functions' objects, which the open of a block not read whole leaves as they were.
std::string WithoutObjectAgreement(const std::string& failures)
{
    std::istringstream lines(failures);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("Projekt") == std::string::npos && line.find("verlangt") == std::string::npos
            && line.find("fehlt im Block") == std::string::npos)
            kept += line + "\n";
    return kept;
}

std::string RecordSection(std::string_view block)
{
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    return db ? std::string(block.substr(db->ContentBegin, db->ContentSize())) : std::string();
}

std::vector<std::string> RecordSectionLines(std::string_view block)
{
    std::vector<std::string> lines;
    for (const std::string& line : BlockLines(RecordSection(block)))
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
    return lines;
}

std::optional<std::int64_t> Number(const std::string& field)
{
    if (field.empty() || field.size() > 12)
        return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(field.c_str(), &end, 10);
    return end && *end == '\0' ? std::optional<std::int64_t>(value) : std::nullopt;
}

// The grid of the object, its row of that tag (0: the first value that can be changed) set to the
// choice chosen, as the configuration window takes a person's choice: one road of the person's.
// False when there was no such row or choice.
bool Choose(TDeviceInstanz& device, TDataBasis& object, int tag, const std::function<int(const TCell&)>& choice)
{
    TDrawGridSE grid;
    object.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    int row = -1;
    if (tag > 0) {
        row = grid.FindRow(tag);
    } else {
        for (int r = 0; r < grid.GetRowCount() && row < 0; ++r)
            if (const TCell* cell = grid.GetCell(1, r);
                cell && cell->IsEditable() && cell->Kind == TCell::ckComboBox && cell->Choices.size() > 1)
                row = r;
    }
    const TCell* cell = row >= 0 ? grid.GetCell(1, row) : nullptr;
    if (!cell || cell->Choices.empty())
        return false;
    const int index = choice(*cell);
    if (index < 0 || index >= static_cast<int>(cell->Choices.size()))
        return false;
    ChooseInGrid(device, grid, row, index);
    return true;
}

// The choice after the cell's value.
int NextChoice(const TCell& cell)
{
    const auto at = std::find_if(cell.Choices.begin(), cell.Choices.end(),
                                 [&cell](const TComboWert& c) { return c.Value == static_cast<int>(cell.Value); });
    const auto index = at == cell.Choices.end() ? 0 : at - cell.Choices.begin() + 1;
    return static_cast<int>(index % static_cast<std::ptrdiff_t>(cell.Choices.size()));
}

std::function<int(const TCell&)> ValueChoice(int value)
{
    return [value](const TCell& cell) {
        const auto at = std::find_if(cell.Choices.begin(), cell.Choices.end(),
                                     [value](const TComboWert& c) { return c.Value == value; });
        return at == cell.Choices.end() ? -1 : static_cast<int>(at - cell.Choices.begin());
    };
}

std::vector<TDataBasis*> ObjectsOf(const TDeviceInstanz& device, int typ)
{
    std::vector<TDataBasis*> objects;
    for (const auto& [handle, object] : device.GetDataPointerMap())
        if (object && object->GetTyp() == typ)
            objects.push_back(object);
    return objects;
}

// The function below the device object that the object belongs to (itself when it is one).
TDataBasis* TopFunction(TDeviceInstanz& device, TDataBasis* object)
{
    TDataBasis* system = device.GetDevice();
    for (int depth = 0; object && system && depth < 16; ++depth) {
        if (object->GetParentHandle() == system->GetHandle() || object == system)
            return object;
        object = device.FindHandle(object->GetParentHandle());
    }
    return nullptr;
}

// The rows of the object's grid, and how many of them can be changed.
std::pair<int, int> GridRows(TDataBasis& object)
{
    TDrawGridSE grid;
    object.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    int editable = 0;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        if (const TCell* cell = grid.GetCell(1, r); cell && cell->IsEditable())
            ++editable;
    return {grid.GetRowCount(), editable};
}

int SwitchTagOf(int typ)
{
    switch (typ) {
    case DT_TASTSENSOR_FUNKTION:
        return TTalvoSystem::tagTastsensorFunktion;
    case DT_REGLER_FUNKTION:
        return TTalvoSystem::tagReglerFunktion;
    case DT_REGLERNEBENSTELLEN_FUNKTION:
        return TTalvoSystem::tagReglernebenstellenFunktion;
    case DT_SCHALTUHR:
        return TTalvoSystem::tagSchaltuhr1;
    default:
        return TTalvoSystem::tagSzenenFunktion;
    }
}

// Writes the file, its folder made first.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform::WriteFileAtomically(path, bytes);
}

} // namespace

int AnsweringUi::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    Boxes.push_back(caption + ": " + text);
    const unsigned buttons = style & 0x0F;
    if (buttons == platform::MB_YESNO || buttons == platform::MB_YESNOCANCEL) {
        ++Questions;
        return Yes ? platform::IDYES : platform::IDNO;
    }
    return platform::IDOK;
}

int AnsweringUi::ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                                      const std::string&, std::int32_t, const std::string&, unsigned)
{
    Boxes.push_back(caption + ": " + text + " / " + detail);
    return platform::IDOK;
}

// One road's run: what it found, and the checks every road shares.
class TDamageBench::TRoadRun {
public:
    TRoadRun(TDamageBench& bench, const std::string& block) : bench_(bench), block_(block)
    {
        bench_.ui_.Boxes.clear();
        bench_.ui_.Questions = 0;
    }

    void Fail(const std::string& what) { failures_ += what + "\n"; }
    void Expect(bool holds, const std::string& what)
    {
        if (!holds)
            Fail(what);
    }
    std::string LastBox() const { return bench_.ui_.Boxes.empty() ? std::string("none") : bench_.ui_.Boxes.back(); }
    const std::string& Failures() const { return failures_; }
    // The road's steps; what they throw fails the run.
    void Guarded(const std::function<void()>& steps)
    {
        try {
            steps();
        } catch (const std::exception& e) {
            Fail(std::string("the road threw: ") + e.what());
        }
    }
    // The end of the edit: the block written unless the judge refuses it; a copy the end would
    // keep as the backup is sound. Whether the block was stored.
    bool EndEdit(ProjectDevice& device)
    {
        const std::string stored = bench_.Stored(Device);
        device.BlockStore().MakeBlob();
        const std::string made = device.BlobStream.Bytes();
        const std::string refusal = device.DataJudge().OwnWriteRefusal(made);
        if (refusal.empty() && device.BlockRead().Whole)
            Expect(device.CopyJudge().CopySound(made), "the end's copy, which would replace the backup, is not sound");
        const TDeviceBlockStore::TStoreAnswer answer = device.BlockStore().StoreBlob();
        if (!refusal.empty()) {
            Expect(answer.Result != TDeviceBlockStore::TStoreResult::Stored, "a block the judge refuses was stored");
            Expect(bench_.Stored(Device) == stored, "the refused end changed the stored block");
        }
        return answer.Result == TDeviceBlockStore::TStoreResult::Stored;
    }
    // The invariants of the device after its edit ended: the model's, then the stored block's.
    void AfterEnd(ProjectDevice& device, std::int32_t id, const std::string& read)
    {
        std::string failures = ModelInvariantFailures(device, read);
        const bool whole = device.BlockRead().Whole;
        const bool stored = EndEdit(device);
        const std::string written = bench_.Stored(id);
        if (const char* dump = std::getenv("PANELCONF_DAMAGE_DUMP"))
            platform::WriteFileAtomically(dump, written);
        failures += DeviceInvariantFailures(bench_.project_.ProjectPath(), id, stored ? std::string_view(read) : "");
        if (!whole)
            failures = WithoutObjectAgreement(failures);
        if (!failures.empty())
            Fail(failures);
        if (stored && !read.empty())
            ExpectHeldKept(device, written);
        ExpectBoxesTrue(block_, written);
    }

    // No box says a part of the block is lost while the block read holds every record a Next
    // names; none names an object removed that the block written still holds.
    void ExpectBoxesTrue(const std::string& read, const std::string& written)
    {
        std::set<std::int32_t> handles;
        std::vector<std::int32_t> nexts;
        for (const std::string& line : RecordSectionLines(read))
            if (const auto record = RecordOfLine(line)) {
                handles.insert(record->Handle);
                if (record->Next > 0)
                    nexts.push_back(record->Next);
            }
        const bool partMissing =
            std::any_of(nexts.begin(), nexts.end(), [&handles](std::int32_t next) { return !handles.contains(next); });
        std::set<std::string> objects;
        for (const std::string& line : RecordSectionLines(written))
            if (const auto record = RecordOfLine(line); record && record->Typ == DT_ETS_OBJEKT)
                objects.insert(record->Name);
        for (const std::string& box : bench_.ui_.Boxes) {
            if (box.find(LostPart) != std::string::npos && !partMissing)
                Fail("a box names a part lost that the block holds: " + box);
            if (const std::size_t at = box.find(RemovedObjects); at != std::string::npos) {
                std::istringstream named(box.substr(at));
                std::string line;
                std::getline(named, line);
                while (std::getline(named, line) && !line.empty())
                    if (objects.contains(line))
                        Fail("a box names the object \"" + line + "\" removed that the block still holds");
            }
        }
    }

    // Damage that one function can hold: the open holds that function (where the case knows it
    // must) and no other, and every other function is editable: not held, its settings shown, a
    // setting open to a change where the sound device had one.
    void ExpectOneFunctionHeld(TDeviceInstanzTalvo& device, bool opened, const TDamageTouch& touch)
    {
        const std::map<std::int32_t, TSoundRecord>& sound = bench_.soundRecords_;
        const auto named = [&](std::int32_t handle) {
            const auto record = sound.find(handle);
            return "\"" + (record == sound.end() ? std::string() : record->second.Name) + "\" (Handle "
                   + std::to_string(handle) + ")";
        };
        const std::string touched = named(touch.Function);
        if (touch.Held && !opened)
            Fail("the damage of " + touched + ", one it can hold, refused the device: " + LastBox());
        if (touch.Held && opened && device.BlockRead().MadeAnew)
            Fail("the damage of " + touched + ", one it can hold, made the device anew: " + LastBox());
        if (touch.Function <= 0 || !opened || device.BlockRead().MadeAnew)
            return;
        // The function a record belongs to; a handle the sound block has not, the damage made.
        const auto functionOf = [&](std::int32_t handle) {
            const auto record = sound.find(handle);
            if (record == sound.end())
                return touch.Function;
            const bool belongs = record->second.Typ == 0 || record->second.Typ == DT_ETS_OBJEKT;
            return belongs ? record->second.Parent : handle;
        };
        // Whether the record is the touched function's or one below it.
        const auto within = [&](std::int32_t handle) {
            for (std::size_t depth = 0; handle > 0 && depth <= sound.size(); ++depth) {
                if (handle == touch.Function)
                    return true;
                const auto record = sound.find(handle);
                handle = record == sound.end() ? 0 : record->second.Parent;
            }
            return false;
        };
        std::set<std::int32_t> held;
        for (const std::int32_t owner : device.DeviceData().HeldSettings().Owners())
            held.insert(functionOf(owner));
        // A line set aside that the sound block has not is the damaged one.
        const std::vector<std::string> soundLines = RecordSectionLines(bench_.sound_);
        for (const std::string& line : device.DeviceData().SetAsideLines()) {
            const bool soundLine = std::find(soundLines.begin(), soundLines.end(), line) != soundLines.end();
            held.insert(soundLine ? functionOf(SetAsideLineHandle(line)) : touch.Function);
        }
        for (const std::int32_t function : held)
            if (!within(function))
                Fail("the damage of " + touched + " holds another function too: " + named(function));
        if (touch.Held && !held.contains(touch.Function))
            Fail("the damage of " + touched + ", a value its kind does not know, opened with it not held");
        for (const auto& [handle, record] : sound) {
            if (record.Rows == 0 || within(handle))
                continue;
            TDataBasis* object = device.FindHandle(handle);
            if (!object) {
                Fail("beside the damage of " + touched + ", " + named(handle) + " is not shown");
                continue;
            }
            if (device.HeldFunctions().HeldFunctionOf(object, false))
                Fail("beside the damage of " + touched + ", " + named(handle) + " is held");
            const auto [rows, editable] = GridRows(*object);
            if (rows == 0)
                Fail("beside the damage of " + touched + ", " + named(handle) + " shows no settings");
            else if (editable == 0 && record.Editable > 0)
                Fail("beside the damage of " + touched + ", no setting of " + named(handle) + " can be changed");
        }
    }

    // The switch of a key pair whose key or rocker (as the sound block numbers it) is held with
    // its data object is read-only, as the grid shows it: it would remove that key's settings or make a rocker
    // beside them.
    void ExpectPairHeldReadOnly(TDeviceInstanzTalvo& device, TDataBasis& operation, int pair)
    {
        const THeldSettings& held = device.DeviceData().HeldSettings();
        for (const auto& [handle, record] : bench_.soundRecords_) {
            // A key kept only as its damaged line is no key's data object: its pair's change is
            // refused when it is made.
            const TDataBasis* key = device.FindHandle(handle);
            if (record.Pair != pair || !held.HoldsOwner(handle) || !key || key->GetTyp() != record.Typ)
                continue;
            if (!device.Product().HeldFunctionOfRow(&operation, TTsBetaetigung::tagTastenpaar + pair - 1))
                Fail("the switch of key pair " + std::to_string(pair) + " is open to a change though \"" + record.Name
                     + "\" (Handle " + std::to_string(handle) + ") is held");
        }
    }

    // The lines of the block read that the open set aside or holds, as the block written has
    // them: each back byte for byte, and no new record takes a number one of them names.
    void ExpectHeldKept(TDeviceInstanzTalvo& device, const std::string& written)
    {
        const std::vector<std::string> read = RecordSectionLines(block_);
        const std::vector<std::string> now = RecordSectionLines(written);
        std::set<std::string> held(device.DeviceData().SetAsideLines().begin(),
                                   device.DeviceData().SetAsideLines().end());
        for (const std::string& line : read)
            if (const auto record = RecordOfLine(line);
                record
                && (device.DeviceData().HeldSettings().HoldsOwner(record->Handle)
                    || (record->Typ == 0 && device.DeviceData().HeldSettings().HoldsOwner(record->Parent))))
                held.insert(line);
        // A held line that looks like a tag is written inside the record section as read.
        const std::vector<std::string> all = BlockLines(written);
        for (const std::string& line : held)
            Expect(std::find(all.begin(), all.end(), line) != all.end(),
                   "a held line was not written back as read: " + line);
        // What the held lines name, and what the other lines read have as their own. A record of
        // a held line's own handle and type stands in for it (the line is written as read).
        std::set<std::int64_t> namedHandles;
        std::set<std::int64_t> namedNumbers;
        std::set<std::pair<std::int64_t, std::string>> standIns;
        for (const std::string& line : held) {
            // A record commented out names what it names without its "#": a record of its handle
            // and type made anew stands in for it.
            const std::vector<std::string> fields =
                SplitCommaText(IsCommentedRecord(line) ? std::string_view(line).substr(1) : std::string_view(line));
            if (fields.size() > 2)
                if (const auto n = Number(fields[0]))
                    standIns.emplace(*n, fields[2]);
            // The device's record made anew from its defaults stands in for a line of the
            // device's handle whatever type the line reads as: the open keeps the line beside it.
            if (!fields.empty() && Number(fields[0]) == std::optional<std::int64_t>(DeviceRecordHandle))
                standIns.emplace(DeviceRecordHandle, std::to_string(TTalvoSystem::Typ));
            for (const std::size_t field : {0u, 3u, 5u})
                if (field < fields.size())
                    if (const auto n = Number(fields[field]); n && *n > 0)
                        namedHandles.insert(*n);
            if (fields.size() > 9 && fields[2] == std::to_string(DT_ETS_OBJEKT))
                if (const auto n = Number(fields[9]))
                    namedNumbers.insert(*n);
        }
        std::set<std::int64_t> ownHandles;
        std::set<std::int64_t> ownNumbers;
        for (const std::string& line : read)
            if (const auto record = RecordOfLine(line); record && !held.contains(line)) {
                ownHandles.insert(record->Handle);
                if (record->Typ == DT_ETS_OBJEKT)
                    ownNumbers.insert(record->Param4);
            }
        for (const std::string& line : now) {
            // A line read, or held and written back, is no new record.
            if (held.contains(line) || std::find(read.begin(), read.end(), line) != read.end())
                continue;
            const auto record = RecordOfLine(line);
            if (!record)
                continue;
            if (namedHandles.contains(record->Handle) && !ownHandles.contains(record->Handle)
                && !standIns.contains({record->Handle, std::to_string(record->Typ)}))
                Fail("a new record took the handle " + std::to_string(record->Handle) + " a held line names: " + line);
            if (record->Typ == DT_ETS_OBJEKT && namedNumbers.contains(record->Param4)
                && !ownNumbers.contains(record->Param4))
                Fail("a new object took the number " + std::to_string(record->Param4) + " a held line names: " + line);
        }
    }

private:
    TDamageBench& bench_;
    const std::string& block_;
    std::string failures_;
};

TDamageBench::TDamageBench()
{
    const platform::TScopedUiService answering(ui_);
    AddProductTemplate(project_.ProjectPath());
    Configure();
    host::TProjectDatabase db(project_.ProjectPath());
    for (const char* table : Tables)
        db.Sql().Execute("CREATE TABLE dz_" + std::string(table) + " AS SELECT * FROM " + table);
    sound_ = Stored(Device);
    NoteSoundFunctions();
}

void TDamageBench::NoteSoundFunctions()
{
    ResetProject(sound_);
    auto device = project_.MakeDevice(Device);
    device->Aligns = true;
    if (!device->GetDataFromServer(project_.Window(), false)) {
        madeFailure_ += "the sound block did not open\n";
        return;
    }
    for (const std::string& line : RecordSectionLines(sound_))
        if (const auto record = RecordOfLine(line)) {
            TSoundRecord& sound = soundRecords_[record->Handle];
            sound.Typ = record->Typ;
            sound.Parent = record->Parent;
            sound.Name = record->Name;
            TDataBasis* object = device->FindHandle(record->Handle);
            if (record->Typ == DT_TS_TASTE)
                sound.Pair = (record->Param2 + 1) / 2;
            else if (record->Typ == DT_TS_WIPPE)
                sound.Pair = record->Param2;
            if (object && record->Typ != DT_ETS_OBJEKT && record->Typ != 0)
                std::tie(sound.Rows, sound.Editable) = GridRows(*object);
        }
}

void TDamageBench::Configure()
{
    const auto open = [this] {
        auto device = project_.MakeDevice(Device);
        device->Aligns = true;
        if (!device->GetDataFromServer(project_.Window(), false))
            madeFailure_ += "the device did not open: " + (ui_.Boxes.empty() ? "" : ui_.Boxes.back()) + "\n";
        return device;
    };
    const auto end = [this](ProjectDevice& device) {
        device.BlockStore().MakeBlob();
        if (device.BlockStore().StoreBlob().Result != TDeviceBlockStore::TStoreResult::Stored)
            madeFailure_ += "the configured block was not stored\n";
    };
    ui_.Yes = true;
    {
        // Made new, then scenes and the first time switch on, the third key's function another,
        // the last pair a rocker.
        auto device = open();
        TDataBasis* system = device->GetDevice();
        if (!system)
            return;
        Choose(*device, *system, TTalvoSystem::tagSzenenFunktion, ValueChoice(1));
        Choose(*device, *system, TTalvoSystem::tagSchaltuhr1, ValueChoice(1));
        const std::vector<TDataBasis*> keys = ObjectsOf(*device, DT_TS_TASTE);
        if (keys.size() > 2)
            Choose(*device, *keys[2], TFunktionsContainer::tagFunktion, NextChoice);
        if (TDataBasis* operation = device->GetFirstFromDatenTyp(system, DT_TS_BETAETIGUNG))
            Choose(*device, *operation, TTsBetaetigung::tagTastenpaar + KeyPairs - 1,
                   ValueChoice(T_DB_EnumTsBetaetigung::tpWippe));
        end(*device);
    }
    // A switching time in the time switch's first chained record.
    {
        std::vector<std::string> lines = BlockLines(Stored(Device));
        std::int32_t first = 0;
        for (const std::string& line : lines)
            if (const auto record = RecordOfLine(line); record && record->Typ == DT_SCHALTUHR)
                first = record->Next;
        for (std::string& line : lines)
            if (const auto record = RecordOfLine(line); record && first > 0 && record->Handle == first) {
                std::vector<std::string> fields = SplitCommaText(line);
                fields[6] = std::to_string(Daily1845);
                line = JoinCommaText(fields);
            }
        if (first == 0)
            madeFailure_ += "the time switch has no chained record\n";
        host::TProjectDatabase db(project_.ProjectPath());
        host::WriteDeviceBlob(db.Sql(), Device, JoinedBlock(lines));
    }
    // Two objects linked in the project; the next edit takes the links into the block.
    {
        host::TProjectDatabase db(project_.ProjectPath());
        host::TSqlStatement objects(db.Sql(),
                                    "SELECT id FROM device_object WHERE device_id = ?1 AND active = 1 ORDER BY id");
        objects.Bind(1, Device);
        host::TSqlStatement groups(db.Sql(), "SELECT id FROM sub_group ORDER BY id LIMIT 2");
        while (objects.Step() && groups.Step())
            host::LinkObjectToSubGroup(db.Sql(), objects.Int(0), groups.Int(0), host::TSendingLink::Make);
    }
    auto device = open();
    end(*device);
    const std::size_t boxes = ui_.Boxes.size();
    device.reset();
    // The configured block opens sound: without a box.
    auto again = open();
    if (ui_.Boxes.size() != boxes)
        madeFailure_ += "the configured block opened with a box: " + ui_.Boxes.back() + "\n";
    if (!again->DeviceData().SetAsideLines().empty() || !again->DeviceData().HeldSettings().Empty())
        madeFailure_ += "the configured block opened with lines held\n";
}

void TDamageBench::ResetProject(const std::string& block)
{
    {
        host::TProjectDatabase db(project_.ProjectPath());
        db.Sql().Execute("BEGIN IMMEDIATE");
        for (auto table = std::rbegin(Tables); table != std::rend(Tables); ++table)
            db.Sql().Execute("DELETE FROM " + std::string(*table));
        for (const char* table : Tables)
            db.Sql().Execute("INSERT INTO " + std::string(table) + " SELECT * FROM dz_" + table);
        db.Sql().Execute("COMMIT");
        host::WriteDeviceBlob(db.Sql(), Device, block);
    }
    // No copy of either device stands in: a road that wants one has it written.
    for (const std::int32_t id : {Device, CopyTarget}) {
        const auto device = project_.MakeDevice(id);
        for (const std::string& file : {device->AutoSaveFile, EarlierBackupName(device->AutoSaveFile)})
            std::filesystem::remove(file);
        project_.MainWindow().SetDevice(nullptr);
    }
}

std::string TDamageBench::ProjectState(std::int32_t device) const
{
    return testsupport::DeviceInProject(project_.ProjectPath(), device);
}

std::string TDamageBench::Stored(std::int32_t device) const
{
    host::TProjectDatabase project(project_.ProjectPath());
    return host::ReadDeviceBlob(project.Sql(), device).value_or("");
}

std::string TDamageBench::Run(const TDamageCase& c)
{
    const std::optional<std::string> damaged = Damaged(sound_, c);
    if (!damaged)
        return "the case damages nothing\n";
    return RunRoad(c.Road, c.Pair, c.Record.Handle, *damaged, {c.Record.Function, c.HeldByItsFunction()});
}

void TDamageBench::OpenRoad(TRoadRun& run, const std::string& block, const TDamageTouch& touch)
{
    // The sound backup beside: the open offers it (declined here) or holds the damage; never
    // a refusal with no question, never the backup replaced.
    ResetProject(block);
    const std::string before = ProjectState(Device);
    auto device = project_.MakeDevice(Device);
    device->Aligns = true;
    WriteFile(device->AutoSaveFile, sound_);
    ui_.Yes = false;
    bool opened = false;
    run.Guarded([&] { opened = device->GetDataFromServer(project_.Window(), false); });
    run.Expect(opened || ui_.Questions > 0, "lock-out: the open refused without a question: " + run.LastBox());
    if (!opened)
        run.Expect(ProjectState(Device) == before, "the refused open changed the project");
    run.Guarded([&] { run.ExpectOneFunctionHeld(*device, opened, touch); });
    run.Expect(platform::ReadWholeFile(device->AutoSaveFile) == sound_, "the sound backup was replaced");
    if (opened)
        run.Guarded([&] { run.AfterEnd(*device, Device, device->BlockRead().MadeAnew ? std::string() : block); });
    run.Expect(platform::ReadWholeFile(device->AutoSaveFile) == sound_, "the sound backup was replaced");
}

void TDamageBench::ReadIntoRoad(TRoadRun& run, TRoad road, const std::string& block)
{
    // The sound device open; the damaged copy read into it from its backup or a file.
    ResetProject(sound_);
    auto device = project_.MakeDevice(Device);
    device->Aligns = true;
    ui_.Yes = true;
    if (!device->GetDataFromServer(project_.Window(), false)) {
        run.Fail("the sound block did not open: " + run.LastBox());
        return;
    }
    const std::string file = road == TRoad::Restore ? device->AutoSaveFile : project_.Folder() + "Daten.bu18";
    WriteFile(file, block);
    const std::string before = ProjectState(Device);
    const std::vector<std::string> records = device->RecordLines();
    platform::TMemoryStream stream;
    stream.LoadFromFile(file);
    device->BlockRead().ImportFile = file;
    bool imported = false;
    run.Guarded([&] {
        const std::unique_ptr<TUserRoad> changes = device->Product().BeginUserRoad();
        imported = device->SorvImport(&stream, road == TRoad::Restore) && device->WriteAll();
        imported = imported && changes->Commit();
    });
    if (!imported) {
        run.Expect(ProjectState(Device) == before, "the refused read changed the project");
        run.Expect(Stored(Device) == sound_, "the refused read changed the stored block");
        run.Expect(device->RecordLines() == records, "the refused read changed the model");
        return;
    }
    run.Guarded([&] { run.AfterEnd(*device, Device, block); });
}

void TDamageBench::HostsImportRoad(TRoadRun& run, const std::string& block)
{
    ResetProject(sound_);
    const std::string file = project_.Folder() + "Import/4711.bup";
    WriteFile(file, block);
    const std::string before = ProjectState(Device);
    auto device = project_.MakeDevice(Device);
    device->Aligns = true;
    ui_.Yes = true;
    platform::TMemoryStream stream;
    stream.LoadFromFile(file);
    device->BlockRead().ImportFile = file;
    bool imported = false;
    run.Guarded([&] {
        device->BlockStore().ReadStoredStamp();
        THostRoad changes = BeginRoad(project_.MainWindow().GetEts2Cdi());
        if (device->SorvCdiImport(&stream, nullptr)) {
            device->BlockStore().MakeBlob();
            imported =
                device->BlockStore().StoreBlobEndingRoad(changes).Result == TDeviceBlockStore::TStoreResult::Stored;
        }
    });
    if (!imported) {
        run.Expect(ProjectState(Device) == before, "the refused import changed the project");
        run.Expect(Stored(Device) == sound_, "the refused import changed the stored block");
        return;
    }
    run.Guarded([&] { run.AfterEnd(*device, Device, block); });
}

void TDamageBench::HostsCopyRoad(TRoadRun& run, const std::string& block)
{
    ResetProject(block);
    const std::string before = ProjectState(CopyTarget);
    const std::string targetBlock = Stored(CopyTarget);
    auto device = project_.MakeDevice(CopyTarget);
    device->Aligns = true;
    ui_.Yes = true;
    platform::TMemoryStream stream(block);
    bool copied = false;
    run.Guarded([&] {
        device->BlockStore().ReadStoredStamp();
        THostRoad changes = BeginRoad(project_.MainWindow().GetEts2Cdi());
        if (device->SorvCdiCopy(&stream, nullptr, Device)) {
            device->BlockStore().MakeBlob();
            copied =
                device->BlockStore().StoreBlobEndingRoad(changes).Result == TDeviceBlockStore::TStoreResult::Stored;
        }
    });
    run.Expect(Stored(Device) == block, "the copy changed its source's block");
    if (!copied) {
        run.Expect(ProjectState(CopyTarget) == before, "the refused copy changed the project");
        run.Expect(Stored(CopyTarget) == targetBlock, "the refused copy changed the target's block");
        return;
    }
    const std::string failures = DeviceInvariantFailures(project_.ProjectPath(), CopyTarget);
    if (!failures.empty())
        run.Fail(failures);
}

void TDamageBench::WritingRoad(TRoadRun& run, TRoad road, int pair, std::int32_t handle, const std::string& block,
                               const TDamageTouch& touch)
{
    // The writing roads: the damaged block opened, every question answered Ja, no copy
    // beside: the open must open (held, or made anew).
    ResetProject(block);
    auto device = project_.MakeDevice(Device);
    device->Aligns = true;
    ui_.Yes = true;
    bool opened = false;
    run.Guarded([&] { opened = device->GetDataFromServer(project_.Window(), false); });
    run.Guarded([&] { run.ExpectOneFunctionHeld(*device, opened, touch); });
    if (!opened) {
        run.Fail("lock-out: the open refused though every question was answered Ja: " + run.LastBox());
        return;
    }
    const std::string read = device->BlockRead().MadeAnew ? std::string() : block;
    TDataBasis* system = device->GetDevice();
    TDataBasis* near = handle > 0 ? device->FindHandle(handle) : nullptr;
    if (!near && handle > 0)
        for (const std::string& line : RecordSectionLines(block))
            if (const auto record = RecordOfLine(line); record && record->Handle == handle)
                near = device->FindHandle(record->Parent);
    if (near && near->GetTyp() == DT_ETS_OBJEKT)
        near = device->FindHandle(near->GetParentHandle());
    bool reset = false;
    run.Guarded([&] {
        switch (road) {
        case TRoad::GridValue:
            if (TDataBasis* object = near ? near : system)
                Choose(*device, *object, 0, NextChoice);
            break;
        case TRoad::FunctionSwitch:
            if (system) {
                TDataBasis* function = TopFunction(*device, near);
                const int tag = SwitchTagOf(function ? function->GetTyp() : 0);
                Choose(*device, *system, tag, NextChoice);
            }
            break;
        case TRoad::KeyPair:
            if (TDataBasis* operation = device->GetFirstFromDatenTyp(system, DT_TS_BETAETIGUNG)) {
                run.ExpectPairHeldReadOnly(*device, *operation, pair);
                Choose(*device, *operation, TTsBetaetigung::tagTastenpaar + pair - 1, [](const TCell& cell) {
                    return ValueChoice(static_cast<int>(cell.Value) == T_DB_EnumTsBetaetigung::tpWippe
                                           ? T_DB_EnumTsBetaetigung::tpZweiTasten
                                           : T_DB_EnumTsBetaetigung::tpWippe)(cell);
                });
            }
            break;
        case TRoad::Paste: {
            const std::vector<TDataBasis*> keys = ObjectsOf(*device, DT_TS_TASTE);
            TDataBasis* target = near && near->GetTyp() == DT_TS_TASTE ? near : keys.empty() ? nullptr : keys[0];
            TDataBasis* source = nullptr;
            for (TDataBasis* key : keys)
                if (key != target && !source)
                    source = key;
            std::vector<std::string> lines;
            if (!target || !source || device->HeldFunctions().RefuseHeldChange(target, true)
                || !device->GetCopyData(source, lines))
                break;
            const std::unique_ptr<TUserRoad> changes = device->Product().BeginUserRoad();
            if (device->Einfuegen(target, lines))
                static_cast<void>(changes->Commit());
            break;
        }
        case TRoad::Reset: {
            const std::unique_ptr<TUserRoad> changes = device->Product().BeginUserRoad();
            reset = device->Reset(false) && changes->Commit();
            break;
        }
        default:
            break;
        }
    });
    // A reset replaces the held settings whole.
    run.Guarded([&] { run.AfterEnd(*device, Device, reset ? std::string() : read); });
}

std::string TDamageBench::RunRoad(TRoad road, int pair, std::int32_t handle, const std::string& block,
                                  const TDamageTouch& touch)
{
    const platform::TScopedUiService answering(ui_);
    TRoadRun run(*this, block);
    switch (road) {
    case TRoad::Open:
        OpenRoad(run, block, touch);
        break;
    case TRoad::Restore:
    case TRoad::Import:
        ReadIntoRoad(run, road, block);
        break;
    case TRoad::HostsImport:
        HostsImportRoad(run, block);
        break;
    case TRoad::HostsCopy:
        HostsCopyRoad(run, block);
        break;
    default:
        WritingRoad(run, road, pair, handle, block, touch);
        break;
    }
    return run.Failures();
}

void ChooseInGrid(TDeviceInstanz& device, TDrawGridSE& grid, int row, int index)
{
    std::unique_ptr<TUserRoad> road;
    grid.OnRaising = [&road, &device] { road = device.Product().BeginUserRoad(); };
    grid.OnRaised = [&road] {
        if (const std::unique_ptr<TUserRoad> taken = std::move(road); taken && !taken->CommitKeepingModel())
            taken->RebuildModel();
    };
    grid.SetActiveCell(1, row);
    grid.ChooseItem(index);
}

} // namespace testsupport
