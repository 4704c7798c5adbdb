/*
 * Holds a device's records, data objects and load-time tables, and sends every write through the
 * held guard first. Each write tells the guard before the store or registry changes: a writable
 * record handed out, a record filed or removed, an object added or removed, a clear. Reads through
 * RecordOf skip the guard and pass over noted second-record places. Each change to the held
 * settings, the set-aside lines or the handle table rebuilds the reserved numbers and reserves
 * their handles in the table.
 */
#include "device/DeviceData.h"

#include "device/HeldGuard.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"

#include <algorithm>
#include <utility>

TDeviceData::TDeviceData() : guard_(std::make_unique<THeldGuard>()) {}

TDeviceData::~TDeviceData() = default;

void TDeviceData::RemoveRecord(const TDatenStruktur& record)
{
    // The keys are copied first because the record may be the stored one that Remove destroys.
    const std::int32_t system = record.System;
    const std::int32_t parent = record.Parent;
    const std::int32_t handle = record.Handle;
    guard_->RemovingRecord(record);
    records_.Remove(system, parent, handle);
}

TDatenStruktur* TDeviceData::Record(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    TDatenStruktur* const record = records_.Find(system, parent, handle);
    // Only a found record is shown to the guard; null passes through unseen.
    if (record)
        guard_->HandingOut(*record);
    return record;
}

TDatenStruktur* TDeviceData::FirstRecord(std::int32_t system, std::int32_t handle, const TRecordStore::TAccept& accept)
{
    TDatenStruktur* const record = records_.FindFirst(system, handle, accept);
    if (record)
        guard_->HandingOut(*record);
    return record;
}

TRecordStore::TSystemTable* TDeviceData::Table(std::int32_t system)
{
    TRecordStore::TSystemTable* const table = records_.FindTable(system);
    if (table)
        guard_->HandingOut(system, *table);
    return table;
}

const TDatenStruktur* TDeviceData::RecordOf(std::int32_t system, std::int32_t handle) const
{
    // With no second-record places, the lookup goes straight to Parent -1. Otherwise it takes the
    // first record whose full key, Typ included, is not a noted second place.
    if (secondRecordPlaces_.empty())
        return records_.Find(system, -1, handle);
    return records_.FindFirst(system, handle, [this](const TDatenStruktur& record) {
        return !secondRecordPlaces_.contains({record.System, record.Parent, record.Handle, record.Typ});
    });
}

TDatenStruktur& TDeviceData::FindOrCreateRecord(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    // A found record goes through Record, so the guard sees it handed out; a new one is announced
    // before it is created.
    if (TDatenStruktur* found = Record(system, parent, handle))
        return *found;
    guard_->FilingRecord(system, parent, handle);
    return records_.FindOrCreate(system, parent, handle);
}

TDatenStruktur& TDeviceData::FileRecord(TDatenStruktur&& record)
{
    guard_->FilingRecord(record.System, record.Parent, record.Handle);
    return records_.File(std::move(record));
}

TDatenStruktur& TDeviceData::FileRecord(TRecordStore::TNode&& node)
{
    const TDatenStruktur& record = node.mapped();
    guard_->FilingRecord(record.System, record.Parent, record.Handle);
    return records_.File(std::move(node));
}

void TDeviceData::NoteLoaded(const TDatenStruktur& loaded)
{
    // emplace keeps the first record entered for a Handle; a later record with the same Handle
    // does not replace it.
    handleMap_.emplace(loaded.Handle, &loaded);
    // Records come in ascending Typ as a rule: then each goes to the end without a search.
    const auto after = typMap_.empty() || typMap_.back().first <= loaded.Typ
                           ? typMap_.end()
                           : std::upper_bound(typMap_.begin(), typMap_.end(), loaded.Typ,
                                              [](std::int16_t typ, const auto& entry) { return typ < entry.first; });
    // With Typs 3, 5, 5 entered and then 4, upper_bound gives the position after the last 4 or
    // smaller, before the first 5. Equal Typs therefore keep the order they were filed in.
    typMap_.emplace(after, loaded.Typ, &loaded);
}

void TDeviceData::NoteSecondRecordPlace(std::int32_t system, std::int32_t parent, std::int32_t handle, std::int16_t typ)
{
    // A duplicate place is ignored by the set.
    secondRecordPlaces_.emplace(system, parent, handle, typ);
}

void TDeviceData::ClearRecords()
{
    guard_->Cleared();
    records_.Clear();
}

void TDeviceData::SetHandleTable(std::unique_ptr<TEibHandle> table)
{
    eibHandle_ = std::move(table);
    // The new table must reserve the current reserved handles before it hands any out.
    Reserve();
}

void TDeviceData::TakeRead(std::vector<std::string> setAside, THeldSettings held)
{
    setAsideLines_ = std::move(setAside);
    heldSettings_ = std::move(held);
    Reserve();
}

void TDeviceData::ClearSetAsideLines()
{
    setAsideLines_.clear();
    Reserve();
}

void TDeviceData::Hold(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain)
{
    heldSettings_.Hold(owner, std::move(chain));
    Reserve();
}

void TDeviceData::Reserve()
{
    // Rebuilt whole each time; without a handle table only the numbers are kept.
    reserved_ = TReservedNumbers(heldSettings_, setAsideLines_);
    if (eibHandle_)
        for (const std::int32_t handle : reserved_.Handles())
            eibHandle_->Reserve(handle);
}

bool TDeviceData::AddObject(TDataBasis& object)
{
    // The guard sees only an object not already registered under its Handle; the registry's answer
    // is passed back either way.
    if (objects_.Find(object.GetHandle()) != &object)
        guard_->AddingObject(object);
    return objects_.Register(&object);
}

bool TDeviceData::RemoveObject(TDataBasis& object)
{
    if (objects_.Find(object.GetHandle()) != &object)
        return false;
    guard_->RemovingObject(object);
    // The device pointer is cleared before Remove deletes the object.
    if (&object == device_)
        device_ = nullptr;
    return objects_.Remove(&object);
}

void TDeviceData::Clear()
{
    guard_->Cleared();
    // The load-time tables point into the store, so they are emptied before it.
    ClearLoadTimeTables();
    device_ = nullptr;
    objects_.Clear();
    records_.Clear();
    heldSettings_.Clear();
    secondRecordPlaces_.clear();
    // With the held settings gone, only the set-aside lines still reserve numbers.
    Reserve();
}

void TDeviceData::ClearAll()
{
    Clear();
    // The handle table is dropped first, so the final Reserve reserves no handles in any table.
    eibHandle_.reset();
    setAsideLines_.clear();
    Reserve();
}

void TDeviceData::ClearLoadTimeTables()
{
    // The map's nodes live in the arena, so the map is emptied before the arena is released.
    handleMap_.clear();
    typMap_ = {};
    loadTimeArena_.release();
}
