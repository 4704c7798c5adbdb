/*
 * Keeps records in one multimap per System, keyed by Parent, beside an unordered multimap from
 * (System, Handle) to the iterator of each entry, so a lookup by handle never scans a table. Every
 * filing ends in Insert, which keys the node by its record's Parent and adds its index entry.
 * Find, FindFirst, FindOrCreate and Remove all resolve through FindPlace. The index can hold
 * multimap iterators because these stay valid while other entries are inserted or erased.
 */
#include "device/RecordStore.h"

#include <optional>

// The System goes in the high 32 bits and the Handle in the low ones; the casts to uint32 keep a
// negative value from spreading into the other half. Example: System 2, Handle 7 gives
// 0x0000000200000007.
std::uint64_t TRecordStore::Key(std::int32_t system, std::int32_t handle)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(system)) << 32 | static_cast<std::uint32_t>(handle);
}

TRecordStore::TSystemTable* TRecordStore::FindTable(std::int32_t system)
{
    const auto it = tables_.find(system);
    return it == tables_.end() ? nullptr : &it->second;
}

const TRecordStore::TSystemTable* TRecordStore::FindTable(std::int32_t system) const
{
    const auto it = tables_.find(system);
    return it == tables_.end() ? nullptr : &it->second;
}

std::optional<TRecordStore::TPlace> TRecordStore::FindPlace(std::int32_t system, std::int32_t parent,
                                                            std::int32_t handle, const TAccept* accept)
{
    // The entries with the handle: those under the lowest Parent (or under the one asked for).
    // Entries under one Parent keep their filing order, which only the table knows.
    const auto taken = [accept](const TDatenStruktur& record) { return !accept || (*accept)(record); };
    // The index gives no filing order, so the entry under the lowest Parent is kept, and a second
    // entry under that same Parent only sets several.
    const auto [first, last] = index_.equal_range(Key(system, handle));
    std::optional<TPlace> found;
    bool several = false;
    for (auto it = first; it != last; ++it) {
        const TPlace place = it->second;
        if ((parent >= 0 && place->first != parent) || !taken(place->second))
            continue;
        if (!found || place->first < (*found)->first) {
            found = place;
            several = false;
        } else if (place->first == (*found)->first) {
            several = true;
        }
    }
    // Example: Handle 7 filed twice under Parent 3 and once under Parent 5 ends here with Parent 3
    // and several set, and the table walk answers the entry under 3 that was filed first.
    if (found && several) {
        // An index entry for this System exists only for a filed entry, so the table is there.
        TSystemTable& table = tables_.find(system)->second;
        for (auto [it, end] = table.equal_range((*found)->first); it != end; ++it) {
            if (it->second.Handle == handle && taken(it->second))
                return it;
        }
    }
    return found;
}

TDatenStruktur* TRecordStore::Find(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    const std::optional<TPlace> place = FindPlace(system, parent, handle);
    return place ? &(*place)->second : nullptr;
}

TDatenStruktur* TRecordStore::FindFirst(std::int32_t system, std::int32_t handle, const TAccept& accept)
{
    const std::optional<TPlace> place = FindPlace(system, -1, handle, &accept);
    return place ? &(*place)->second : nullptr;
}

TRecordStore::TPlace TRecordStore::Insert(std::int32_t system, TNode&& node)
{
    TSystemTable& table = tables_[system];
    // A node taken from a table keyed by line or handle still carries that key; this refiles it
    // under its record's Parent.
    node.key() = node.mapped().Parent;
    const TPlace place = table.insert(std::move(node));
    try {
        index_.emplace(Key(system, place->second.Handle), place);
    } catch (...) {
        table.erase(place);
        throw;
    }
    return place;
}

TDatenStruktur& TRecordStore::FindOrCreate(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    if (TDatenStruktur* record = Find(system, parent, handle))
        return *record;
    TDatenStruktur record;
    record.System = system;
    record.Parent = parent;
    record.Handle = handle;
    return File(std::move(record));
}

TDatenStruktur& TRecordStore::File(const TDatenStruktur& record)
{
    return File(TDatenStruktur(record));
}

TDatenStruktur& TRecordStore::File(TDatenStruktur&& record)
{
    // A node made for the record alone, and filed as any other.
    TSystemTable single;
    const std::int32_t parent = record.Parent;
    single.emplace(parent, std::move(record));
    return File(single.extract(single.begin()));
}

TDatenStruktur& TRecordStore::File(TNode&& node)
{
    const std::int32_t system = node.mapped().System;
    return Insert(system, std::move(node))->second;
}

bool TRecordStore::Remove(std::int32_t system, std::int32_t parent, std::int32_t handle)
{
    const std::optional<TPlace> place = FindPlace(system, parent, handle);
    if (!place)
        return false;
    // Entries with the same System and Handle share a key, so only the index entry that holds
    // exactly this place is erased.
    for (auto [it, end] = index_.equal_range(Key(system, handle)); it != end; ++it) {
        if (it->second == *place) {
            index_.erase(it);
            break;
        }
    }
    // The table entry goes after its index entry, while the place is still valid for the
    // comparison above.
    tables_.find(system)->second.erase(*place);
    return true;
}

void TRecordStore::Clear()
{
    index_.clear();
    tables_.clear();
}
