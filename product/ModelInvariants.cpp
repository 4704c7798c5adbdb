/*
 * Checks a device model against the block it writes now and, when given, the block it was read
 * from. It returns one line per broken rule, or an empty string when all hold.
 * ModelInvariantFailures writes the model into a memory stream and runs the device-level checks
 * against the project database, opened read-only. It then reads the written records by handle for
 * three checks of its own: the objects the functions state, the chains of their records, and the
 * settings the model holds. Without a project path it returns a single failure line and checks
 * nothing else.
 */
#include "product/ModelInvariants.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/DeviceInvariants.h"
#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/datacore/DataBasis.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/MemoryStream.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/ProjectDatabase.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

TRecordSectionRead RecordsOf(std::string_view block)
{
    // A block without a DB section yields an empty read, so every check that uses it finds no
    // records.
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    return db ? ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{};
}

// The first record of each handle.
std::map<std::int32_t, TDatenStruktur> ByHandle(const TRecordSectionRead& read)
{
    std::map<std::int32_t, TDatenStruktur> records;
    for (const auto& [key, record] : read.Records)
        records.try_emplace(record.Handle, record);
    return records;
}

// Whether the object or one of its parents is the owner of settings the model holds.
bool Held(TDeviceInstanzTalvo& model, const TDataBasis& object)
{
    // The walk is bounded by the number of objects, so a loop of parents stops after depth plus
    // one steps and returns false instead of running forever.
    const std::size_t depth = model.GetDataPointerMap().size();
    const TDataBasis* at = &object;
    for (std::size_t step = 0; at && step <= depth; ++step) {
        if (model.DeviceData().HeldSettings().HoldsOwner(at->GetHandle()))
            return true;
        const std::int32_t parent = at->GetParentHandle();
        // A parent handle of zero or below, or one pointing to the object itself, ends the walk.
        at = parent > 0 && parent != at->GetHandle() ? model.FindHandle(parent) : nullptr;
    }
    return false;
}

// The first claim on a display order: the value it asks for, the object that claimed it, and
// whether that object is held.
struct TRequest {
    std::int32_t Value = 0;
    const TDataBasis* Claimant = nullptr;
    bool Held = false;
};

// Every function not held has the objects it states, and every object record of the block is of
// a request that a data object states.
void CheckStatedObjects(TDeviceInstanzTalvo& model, const std::map<std::int32_t, TDatenStruktur>& written,
                        std::ostringstream& failures)
{
    std::map<std::int16_t, TRequest> stated;
    for (const auto& [handle, object] : model.GetDataPointerMap()) {
        if (!object)
            continue;
        const bool held = Held(model, *object);
        for (const TDataBasis::TObjectRequest& request : object->GetOwnFacts().Objects) {
            // Only the first claimant of a display order is kept. A later claim by another object
            // is a failure only when neither is held. For example, functions A and B both asking
            // for parameter 12, neither held, give one line naming A, then B.
            const auto [at, fresh] = stated.try_emplace(request.DisplayOrder, TRequest{request.Value, object, held});
            if (!fresh && at->second.Claimant != object && !held && !at->second.Held)
                failures << "Parameter " << request.DisplayOrder
                         << " von zwei Funktionen verlangt: " << at->second.Claimant->GetName(false) << ", "
                         << object->GetName(false) << "\n";
        }
    }
    // The objects of a function held, or of one whose own line is set aside, are as they were read.
    std::set<std::int32_t> asRead;
    for (const std::string& line : model.DeviceData().SetAsideLines())
        asRead.insert(SetAsideLineHandle(line));
    // Climbs the parents through the written records, bounded by their count. It is true when any
    // ancestor's line is set aside or that ancestor's settings are held.
    const auto keptAsRead = [&](const TDatenStruktur& record) {
        std::int32_t parent = record.Parent;
        for (std::size_t step = 0; parent > 0 && step <= written.size(); ++step) {
            if (asRead.contains(parent) || model.DeviceData().HeldSettings().HoldsOwner(parent))
                return true;
            const auto above = written.find(parent);
            parent = above != written.end() && above->second.Parent != parent ? above->second.Parent : 0;
        }
        return false;
    };
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> objects; // number -> display order, value
    for (const auto& [handle, record] : written)
        if (record.Typ == DT_ETS_OBJEKT) {
            // Param4 is the object number. The first written record of a number fills the map and
            // later ones are not added.
            objects.emplace(record.Param4, std::pair(record.Param16, record.Param17));
            const auto request = stated.find(static_cast<std::int16_t>(record.Param16));
            // An object handed over to another function that asks for its number keeps its value.
            if (record.Param16 > 0 && record.Param17 != 0 && !keptAsRead(record) && request == stated.end())
                failures << "Objekt " << record.Param4 << " (Parameter " << record.Param16 << " = " << record.Param17
                         << ") von keiner Funktion verlangt\n";
        }
    TEtsDeviceParam* const parameters = model.GetEtsDeviceParam();
    const auto project = parameters ? parameters->AllDeviceParamData() : std::nullopt;
    // Without the project's parameters no request can be checked, so this check ends with one
    // failure line.
    if (!project) {
        failures << "Parameter des Ger\xE4ts im Projekt nicht lesbar\n";
        return;
    }
    for (const auto& [displayOrder, request] : stated) {
        if (request.Held)
            continue;
        // After another value (an object handed over, an earlier version's block) the project is
        // followed: the objects of the value asked for are those the block must hold.
        const auto parameter = project->find(displayOrder);
        if (parameter == project->end()) {
            failures << request.Claimant->GetName(false) << ": Parameter " << displayOrder
                     << " verlangt, im Projekt keiner\n";
            continue;
        }
        // A request whose value differs from the project's is skipped. For example, a request for
        // value 2 against project value 1 checks no objects.
        if (parameter->second.Value != request.Value)
            continue;
        // Each object number the project lists for the parameter must appear among the written
        // object records.
        for (const tagDAL_OBJECT_INFO& object : parameter->second.Objects)
            if (!objects.contains(object.ObjectNumber))
                failures << request.Claimant->GetName(false) << ": Objekt " << object.ObjectNumber
                         << " fehlt im Block\n";
    }
}

// The chain of every data object's record not held walks the layout the object states.
void CheckChains(TDeviceInstanzTalvo& model, const std::map<std::int32_t, TDatenStruktur>& written,
                 std::ostringstream& failures)
{
    // Records of type 0 are grouped by the handle they name as parent, so each owner's extra
    // records can be found by range.
    std::multimap<std::int32_t, std::int32_t> additionalOf; // owner -> handle
    for (const auto& [handle, record] : written)
        if (record.Typ == 0)
            additionalOf.emplace(record.Parent, handle);
    for (const auto& [handle, object] : model.GetDataPointerMap()) {
        const auto own = written.find(handle);
        if (!object || own == written.end() || model.DeviceData().HeldSettings().HoldsOwner(handle))
            continue;
        const TDataBasis::TChainLayout layout = object->GetOwnFacts().Chain;
        // An object whose record has no next and whose layout has at most one type has no chain to
        // walk.
        if (own->second.Next <= 0 && layout.Types.size() <= 1)
            continue;
        // A fit may join: it is made on copies of the records it meets.
        std::map<std::int32_t, TDatenStruktur> met;
        // Returns the copy in met, made on first use, so FitChain can change the records it meets
        // without touching written. A handle that was not written gives null.
        const auto find = [&met, &written](std::int32_t next) -> TDatenStruktur* {
            if (const auto copied = met.find(next); copied != met.end())
                return &copied->second;
            const auto found = written.find(next);
            return found != written.end() ? &met.emplace(next, found->second).first->second : nullptr;
        };
        std::vector<TDatenStruktur*> additional;
        const auto [from, to] = additionalOf.equal_range(handle);
        for (auto it = from; it != to; ++it)
            additional.push_back(find(it->second));
        // Any result other than Walks is a failure naming the object and its handle.
        if (FitChain(*find(handle), layout.Types, layout.AnyMore, find, additional) != TChainFit::Walks)
            failures << "Kette von " << object->GetName(false) << " (Handle " << handle
                     << ") folgt nicht ihrem Aufbau\n";
    }
}

// The settings the model holds come back as they were read, and no held function is gone.
void CheckHeld(TDeviceInstanzTalvo& model, const TRecordSectionRead& written, std::string_view readBlock,
               std::ostringstream& failures)
{
    std::set<std::string> lines;
    std::set<std::int32_t> handles;
    for (const auto& [key, record] : written.Records) {
        // Records are compared by their string form, so a held record passes only if it is written
        // with exactly the same text as it was read.
        lines.insert(record.ToString());
        handles.insert(record.Handle);
    }
    const TRecordSectionRead read = RecordsOf(readBlock);
    for (const std::int32_t owner : model.DeviceData().HeldSettings().Owners()) {
        bool inRead = false;
        for (const auto& [key, record] : read.Records) {
            // For each held owner, both its own record and the type-0 records whose parent is the
            // owner must come back unchanged.
            if (record.Handle != owner && (record.Typ != 0 || record.Parent != owner))
                continue;
            inRead = inRead || record.Handle == owner;
            if (!lines.contains(record.ToString()))
                failures << "Gehaltener Datensatz nicht wie gelesen geschrieben (Handle " << owner
                         << "): " << record.ToString().substr(0, 60) << "\n";
        }
        // An owner whose own record was in the read block but whose handle is missing from the
        // written block is reported as gone. An owner that was never read is not reported.
        if (inRead && !handles.contains(owner))
            failures << "Gehaltene Funktion fehlt im Block (Handle " << owner << ")\n";
    }
}

} // namespace

std::string ModelInvariantFailures(TDeviceInstanzTalvo& model, std::string_view readBlock)
{
    TEts2Cdi* link = model.MainForm ? model.MainForm->GetEts2Cdi() : nullptr;
    if (!link || link->ProjectPath().empty())
        return "Das Modell hat kein Projekt\n";
    platform::TMemoryStream block;
    // The model is written into the local stream, and its records are what the checks below
    // examine.
    model.CopyStrukturDatenToDB(nullptr, &block);
    std::ostringstream failures;
    {
        // The database stays open only inside this scope, for the device-level checks; the checks
        // after it use the model and the blocks alone.
        host::TProjectDatabase project(link->ProjectPath(), host::TProjectDatabase::TAccess::ReadOnly);
        failures << DeviceInvariantFailures(project.Sql(), model.EtsDeviceId, block.Bytes(), readBlock);
    }
    const TRecordSectionRead written = RecordsOf(block.Bytes());
    const std::map<std::int32_t, TDatenStruktur> byHandle = ByHandle(written);
    CheckStatedObjects(model, byHandle, failures);
    CheckChains(model, byHandle, failures);
    // The held-settings check compares against the read block, so an empty read block skips it.
    if (!readBlock.empty())
        CheckHeld(model, written, readBlock, failures);
    return failures.str();
}
