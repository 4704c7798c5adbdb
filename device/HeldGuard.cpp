/*
 * Watches every write to a model's records and data objects during a road and turns a change of a
 * function with held settings into a refusal text. Arming snapshots each held function: its
 * chained record handles, its members and objects, the objects above it, its communication object
 * numbers and its own fields. The write hooks test against that snapshot and keep the first
 * refusal. Records handed out are kept as text and compared when the road's end calls Refusal.
 * Arming nests by count, and only the outermost pair builds and drops the snapshot.
 */
#include "device/HeldGuard.h"

#include "device/DeviceInstanz.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"

#include <vector>

// The user's road count rises after arming and falls before disarming, so both stay paired for the
// scope.
THeldGuard::TArmed::TArmed(TDeviceInstanz& device, bool userRoad)
    : guard_(device.HeldFunctions().Guard()), userRoad_(userRoad)
{
    guard_.Arm(device);
    if (userRoad_)
        ++guard_.userRoads_;
}

THeldGuard::TArmed::~TArmed()
{
    if (userRoad_)
        --guard_.userRoads_;
    guard_.Disarm();
}

// replaced_ is set only when a road has the guard armed, and it stays set until the outermost
// disarm. Until then, Refusal returns only a refusal noted before the replacement.
THeldGuard::TReplacing::TReplacing(TDeviceInstanz& device) : guard_(device.HeldFunctions().Guard())
{
    ++guard_.replacing_;
    guard_.replaced_ = guard_.armed_ > 0;
}

THeldGuard::TReplacing::~TReplacing()
{
    --guard_.replacing_;
}

// Only the first of nested armings builds the snapshot; inner ones just count.
void THeldGuard::Arm(TDeviceInstanz& device)
{
    if (armed_++ > 0)
        return;
    held_.clear();
    heldRecords_.clear();
    noted_.clear();
    notedTables_.clear();
    whole_.clear();
    device_ = &device;
    refusal_.clear();
    replaced_ = false;
    cleared_ = false;
    // Filled last: the chain's walk below hands records out, and none is noted while arming.
    std::map<std::int32_t, std::int32_t> heldRecords;
    for (const std::int32_t owner : device.DeviceData().HeldSettings().Owners()) {
        const TDataBasis* function = device.FindHandle(owner);
        if (!function)
            continue;
        TFunction& held = held_[owner];
        held.Name = function->GetName(false);
        held.Fields.emplace(owner, FieldsOf(*function, true));
        held.Family.insert(owner);
        heldRecords.emplace(owner, owner);
        // This follows the Next links of the function's record chain. The walk stops at a
        // non-positive link or at a handle already in the family, so a loop in the chain ends.
        for (const TDatenStruktur* record = device.HeldFunctions().ReadChainRecord(function->GetSystem(), owner);
             record && record->Next > 0 && held.Family.insert(record->Next).second;) {
            heldRecords.emplace(record->Next, owner);
            record = device.HeldFunctions().ReadChainRecord(record->System, record->Next);
        }
        std::set<std::int32_t> seen{owner};
        // Every ancestor of the function is collected into Above; seen stops a parent loop.
        for (std::int32_t parent = function->GetParentHandle(); parent > 0 && seen.insert(parent).second;) {
            held.Above.insert(parent);
            const TDataBasis* above = device.FindHandle(parent);
            parent = above ? above->GetParentHandle() : 0;
        }
    }
    if (held_.empty())
        return;
    // Its members and objects: the objects whose parents lead up to it.
    const std::size_t depth = device.GetDataPointerMap().size();
    for (const auto& [handle, object] : device.GetDataPointerMap()) {
        if (!object)
            continue;
        // Direct children of a held function get their type and parent recorded for the comparison
        // at the road's end.
        if (const auto owner = held_.find(object->GetParentHandle()); owner != held_.end() && owner->first != handle)
            owner->second.Fields.emplace(handle, FieldsOf(*object, false));
        std::vector<const TDataBasis*> path;
        // Each object is walked upward until a held function is met, and everything on the path
        // below that function joins its family. Example: object 30 under 25 under held 20 adds 30
        // and 25. The path length bound ends a parent loop.
        for (const TDataBasis* at = object; at && path.size() <= depth;) {
            const auto found = held_.find(at->GetHandle());
            if (found != held_.end() && at != object) {
                for (const TDataBasis* member : path) {
                    found->second.Family.insert(member->GetHandle());
                    if (const auto* communication = dynamic_cast<const TEtsObjekt*>(member))
                        found->second.Numbers.insert(communication->GetObjectNumber());
                }
                break;
            }
            path.push_back(at);
            const std::int32_t parent = at->GetParentHandle();
            at = parent > 0 && parent != at->GetHandle() ? device.FindHandle(parent) : nullptr;
        }
    }
    heldRecords_ = std::move(heldRecords);
}

// Only the outermost disarm drops the snapshot and the refusal.
void THeldGuard::Disarm()
{
    if (--armed_ > 0)
        return;
    held_.clear();
    heldRecords_.clear();
    noted_.clear();
    notedTables_.clear();
    whole_.clear();
    device_ = nullptr;
    refusal_.clear();
    replaced_ = false;
}

void THeldGuard::Note(const TDatenStruktur& record)
{
    const auto held = heldRecords_.find(record.Handle);
    // Only held records are noted, and each record address only once, so the line kept is the one
    // before the first change.
    if (held == heldRecords_.end() || noted_.contains(&record))
        return;
    noted_.emplace(&record, TNoted{held->second, record.System, record.Parent, record.ToString()});
}

void THeldGuard::HandingOut(std::int32_t system, const TRecordStore::TSystemTable& table)
{
    // Each system's table is noted once per road.
    if (heldRecords_.empty() || !Watching() || !notedTables_.insert(system).second)
        return;
    for (const auto& [parent, record] : table)
        Note(record);
}

void THeldGuard::Cleared()
{
    // Outside a road, a clear has nothing to judge.
    if (armed_ == 0)
        return;
    if (Watching() && device_) {
        // What changed in place before is judged now: the records noted go with the store.
        if (const TFunction* changed = ChangedInPlace(*device_))
            Refuse(*changed);
        // Whole states are taken while the store still holds them. After this, Watching is false,
        // so the rest of the road is judged only by these states.
        for (const auto& [owner, function] : held_)
            whole_.emplace(owner, StateOf(*device_, owner));
    }
    noted_.clear();
    cleared_ = true;
}

void THeldGuard::Refuse(const TFunction& function)
{
    // The first refusal of a road is kept; later writes cannot replace the function it names.
    if (!refusal_.empty())
        return;
    LOG_FKT_START_TEXT("THeldGuard::Refuse", ::platform::LOG_LEVEL_NORMAL, function.Name);
    refusal_ = THeldFunctions::HeldChangeRefusal(function.Name);
}

void THeldGuard::RemovingRecord(const TDatenStruktur& record)
{
    if (!Watching())
        return;
    // Held functions are checked in handle order, so the lowest matching owner is the one named.
    // The same holds for the hooks below.
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(record.Handle))
            return Refuse(function);
}

void THeldGuard::FilingRecord(std::int32_t /*system*/, std::int32_t parent, std::int32_t handle)
{
    if (!Watching())
        return;
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(handle) || function.Family.contains(parent))
            return Refuse(function);
}

void THeldGuard::RemovingObject(const TDataBasis& object)
{
    if (!Watching())
        return;
    // Removing an ancestor of the function refuses, as does removing a family member.
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(object.GetHandle()) || function.Above.contains(object.GetHandle()))
            return Refuse(function);
}

void THeldGuard::AddingObject(const TDataBasis& object)
{
    if (!Watching())
        return;
    const auto* communication = dynamic_cast<const TEtsObjekt*>(&object);
    // A new object is refused when its parent is in the family. A communication object is also
    // refused when it reuses one of the function's object numbers.
    for (const auto& [owner, function] : held_)
        if (function.Family.contains(object.GetParentHandle())
            || (communication && function.Numbers.contains(communication->GetObjectNumber())))
            return Refuse(function);
}

std::string THeldGuard::Refusal(TDeviceInstanz& device) const
{
    // A refusal noted by a write wins. After a whole replacement, nothing more is compared.
    if (!refusal_.empty() || replaced_)
        return refusal_;
    const TFunction* changed = ChangedInPlace(device);
    for (auto held = held_.begin(); !changed && held != held_.end(); ++held) {
        const auto& [owner, function] = *held;
        // After a clear, each function is judged only by its whole state. A function that is gone
        // gives an empty state, which always differs from the non-empty one kept.
        if (const auto whole = whole_.find(owner); whole != whole_.end()) {
            if (StateOf(device, owner) != whole->second)
                changed = &function;
            continue;
        }
        // A function gone is the write path's to see; one still there is still held, with its
        // objects' own fields as they were.
        if (device.FindHandle(owner) && !device.DeviceData().HeldSettings().HoldsOwner(owner))
            changed = &function;
        // Each recorded field line is compared with the object as it is now; an object no longer
        // registered is skipped.
        for (auto field = function.Fields.begin(); !changed && field != function.Fields.end(); ++field)
            if (const TDataBasis* object = device.FindHandle(field->first);
                object && FieldsOf(*object, field->first == owner) != field->second)
                changed = &function;
    }
    if (!changed)
        return {};
    LOG_FKT_START_TEXT("THeldGuard::Refusal", ::platform::LOG_LEVEL_NORMAL, changed->Name);
    return THeldFunctions::HeldChangeRefusal(changed->Name);
}

const THeldGuard::TFunction* THeldGuard::ChangedInPlace(const TDeviceInstanz& device) const
{
    // The first by its handle, as the end names the others.
    const TFunction* changed = nullptr;
    std::int32_t first = 0;
    // A noted record counts as changed when its line differs now, including when it is gone. Among
    // those, the lowest owner handle wins: if owners 40 and 12 both changed, 12 is named.
    for (const auto& [record, noted] : noted_)
        if ((!changed || noted.Owner < first) && NowOf(device, record, noted) != noted.Record)
            if (const auto function = held_.find(noted.Owner); function != held_.end()) {
                changed = &function->second;
                first = noted.Owner;
            }
    return changed;
}

std::string THeldGuard::NowOf(const TDeviceInstanz& device, const TDatenStruktur* record, const TNoted& noted)
{
    // Filed where it was noted, under the key it was filed with (a Parent changed in place shows
    // in its line).
    if (const TRecordStore::TSystemTable* table = device.DeviceData().Records().FindTable(noted.System)) {
        // The record is found by address among those filed under the noted parent, so one moved to
        // another key reads as gone.
        const auto [from, to] = table->equal_range(noted.Parent);
        for (auto it = from; it != to; ++it)
            if (&it->second == record)
                return it->second.ToString();
    }
    return {};
}

std::string THeldGuard::FieldsOf(const TDataBasis& object, bool function)
{
    // Example: a function of type 4 named A gives "4 A", and a member of type 2 under handle 20
    // gives "2 20".
    return std::to_string(object.GetTyp()) + " "
           + (function ? object.GetName(false) : std::to_string(object.GetParentHandle()));
}

std::string THeldGuard::StateOf(const TDeviceInstanz& device, std::int32_t owner)
{
    const TDataBasis* function = device.FindHandle(owner);
    if (!function)
        return {};
    std::string state = FieldsOf(*function, true) + "\n";
    std::set<std::int32_t> seen;
    const TDeviceData& data = device.DeviceData();
    // The chain walk reads live records only, and seen stops a loop. Then each direct child adds
    // its fields and handle, indented.
    for (const TDatenStruktur* record = data.RecordOf(function->GetSystem(), owner);
         record && seen.insert(record->Handle).second;
         record = record->Next > 0 ? data.RecordOf(record->System, record->Next) : nullptr)
        state += record->ToString() + "\n";
    // Its members and objects: the objects registered below it.
    for (const auto& [handle, object] : device.GetDataPointerMap())
        if (object && handle != owner && object->GetParentHandle() == owner)
            state += "  " + FieldsOf(*object, false) + " " + std::to_string(handle) + "\n";
    return state;
}
