#pragma once

#include "device/DataObjectRegistry.h"
#include "device/RecordChains.h"
#include "device/RecordStore.h"
#include "device/ReservedNumbers.h"
#include "records/DatenStruktur.h"

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class TDataBasis;
class TEibHandle;
class THeldGuard;

// The data of one device as InitData builds it from a block: the live records, the load-time
// tables of a build, the registered data objects with the device data object, the handle table,
// the lines set aside, the held settings and the places of second records. Its writes (a record
// handed out to change in place, filed, removed; an object added or removed; the store cleared)
// are the one write path of the data, and its held guard (THeldGuard) sits in it: no writable
// record leaves it unseen. A device model owns one; a second model owns its own.
class TDeviceData {
public:
    // The loaded records by Handle and by Typ, each entry pointing at the record in the live
    // store, where it is filed once. HandleMap lives in an arena that is dropped as a whole when
    // the tables are emptied. TypMap is kept in ascending Typ, records of one Typ in the order
    // they were filed.
    using THandleMap = std::pmr::map<std::int32_t, const TDatenStruktur*>;
    using TTypMap = std::vector<std::pair<std::int16_t, const TDatenStruktur*>>;
    // System, Parent, Handle, Typ.
    using TSecondRecordPlaces = std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int16_t>>;

    TDeviceData();
    // The data objects are to be cleared (Clear) by the model first while it is the one the
    // model sees: their destructors may ask the model.
    ~TDeviceData();
    TDeviceData(const TDeviceData&) = delete;
    TDeviceData& operator=(const TDeviceData&) = delete;

    // The parts, to read. The handle table hands out and frees handles itself.
    const TRecordStore& Records() const { return records_; }
    const THandleMap& HandleMap() const { return handleMap_; }
    const TTypMap& TypMap() const { return typMap_; }
    const TDataObjectRegistry& Objects() const { return objects_; }
    TDataBasis* const& Device() const { return device_; }
    const std::unique_ptr<TEibHandle>& EibHandle() const { return eibHandle_; }
    const std::vector<std::string>& SetAsideLines() const { return setAsideLines_; }
    const THeldSettings& HeldSettings() const { return heldSettings_; }
    // What the held settings and the lines set aside name, kept up to date with them: the handle
    // table never gives out one of its handles.
    const TReservedNumbers& Reserved() const { return reserved_; }
    const TSecondRecordPlaces& SecondRecordPlaces() const { return secondRecordPlaces_; }
    // The record of the Handle in its System, to read: the first under any Parent that is no
    // second record kept as read (the record a data object of that Handle reads).
    const TDatenStruktur* RecordOf(std::int32_t system, std::int32_t handle) const;
    THeldGuard& Guard() { return *guard_; }
    // How often the handle table found no free handle for a request, over the model's life: a
    // road that saw the count grow made less than it meant to.
    std::uint64_t HandleRefusals() const { return handleRefusals_; }

    // The write path.

    // A live record whose fields are to change in place (its keys stay): as the store's Find,
    // FindFirst and FindTable answer. The guard sees every held record handed out so, a table's
    // with it.
    TDatenStruktur* Record(std::int32_t system, std::int32_t parent, std::int32_t handle);
    TDatenStruktur* FirstRecord(std::int32_t system, std::int32_t handle, const TRecordStore::TAccept& accept);
    TRecordStore::TSystemTable* Table(std::int32_t system);
    // The record with these keys, filed anew (after the guard has seen it) when there is none;
    // one found is handed out as Record hands it out.
    TDatenStruktur& FindOrCreateRecord(std::int32_t system, std::int32_t parent, std::int32_t handle);
    // Files a record read, after the guard has seen it; answers the stored record.
    TDatenStruktur& FileRecord(TDatenStruktur&& record);
    TDatenStruktur& FileRecord(TRecordStore::TNode&& node);
    // Room for that many records in the store and the load-time tables.
    void ReserveRecords(std::size_t records)
    {
        records_.Reserve(records);
        typMap_.reserve(records);
    }
    // Enters a record just filed in the load-time tables.
    void NoteLoaded(const TDatenStruktur& loaded);
    // A second record of a Handle was read in another place or of another Typ (System, Parent,
    // Handle, Typ).
    void NoteSecondRecordPlace(std::int32_t system, std::int32_t parent, std::int32_t handle, std::int16_t typ);
    // Empties the store (the load-time tables, registry and the rest stay); the guard is told.
    void ClearRecords();
    void SetDevice(TDataBasis* device) { device_ = device; }
    // The handle table of the records in use.
    void SetHandleTable(std::unique_ptr<TEibHandle> table);
    // The handle table found no free handle for a request.
    void NoteHandleRefused() { ++handleRefusals_; }
    // The lines set aside and the held settings of the block just read.
    void TakeRead(std::vector<std::string> setAside, THeldSettings held);
    void ClearSetAsideLines();
    // Holds the owner's record and its chain as read (THeldSettings::Hold).
    void Hold(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain);
    // Keeps the record section's lines the held records were read from (THeldSettings::KeepLinesAsRead).
    void KeepHeldLinesAsRead(std::string_view section) { heldSettings_.KeepLinesAsRead(section); }
    // What the line set aside with that handle reads as (THeldSettings::AsideAsRead): a copy.
    TDatenStruktur* AsideAsRead(std::int32_t handle) { return heldSettings_.AsideAsRead(handle); }

    // Removes the record (filed in the store) after the guard has seen it.
    void RemoveRecord(const TDatenStruktur& record);
    // Registers the object under its Handle (see TDataObjectRegistry::Register); a new one is
    // shown to the guard first.
    [[nodiscard]] bool AddObject(TDataBasis& object);
    // Unregisters and deletes the object when it is the one registered under its Handle (the
    // device data object is then none); false, and nothing deleted, otherwise.
    bool RemoveObject(TDataBasis& object);
    // Empties the load-time tables, the registry (the device data object is then none), the
    // store, the held settings and the places of second records; the guard is told.
    void Clear();
    // Empties everything Clear empties, the lines set aside and the handle table as well.
    void ClearAll();
    // Empties the load-time tables and gives their arena back.
    void ClearLoadTimeTables();

private:
    // Takes the reserved numbers anew from the held settings and the lines set aside; the handle
    // table keeps every handle reserved in use.
    void Reserve();

    TRecordStore records_;
    std::pmr::monotonic_buffer_resource loadTimeArena_; // declared before the tables that use it
    THandleMap handleMap_{&loadTimeArena_};
    TTypMap typMap_;
    TDataObjectRegistry objects_;
    TDataBasis* device_ = nullptr;
    std::unique_ptr<TEibHandle> eibHandle_;
    std::vector<std::string> setAsideLines_;
    THeldSettings heldSettings_;
    TReservedNumbers reserved_;
    TSecondRecordPlaces secondRecordPlaces_;
    std::unique_ptr<THeldGuard> guard_;
    std::uint64_t handleRefusals_ = 0;
};
