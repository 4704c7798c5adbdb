#include "device/RecordChains.h"

#include "device/RecordSectionReader.h"
#include "records/DatenManager.h"
#include "records/RecordLine.h"
#include "records/TextLines.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

std::vector<std::int32_t> SetAsideHandles(const std::vector<std::string>& setAside)
{
    std::vector<std::int32_t> handles;
    handles.reserve(setAside.size());
    for (const std::string& line : setAside)
        handles.push_back(SetAsideLineHandle(line));
    return handles;
}

TChainRepair RepairRecordChains(const std::map<std::int32_t, TDatenStruktur>& records,
                                const std::vector<std::int32_t>& setAsideHandles,
                                const std::function<std::int32_t(const TDatenStruktur&)>& functionRecord)
{
    // The first record of each handle, and the last owner whose walk met it (a loop's mark).
    struct TFirst {
        const TDatenStruktur* Record;
        std::size_t WalkedBy;
    };
    constexpr std::size_t NoWalk = static_cast<std::size_t>(-1);
    std::unordered_map<std::int32_t, TFirst> byHandle;
    byHandle.reserve(records.size());
    for (const auto& [key, record] : records)
        byHandle.try_emplace(record.Handle, TFirst{&record, NoWalk});
    // A line set aside may be the record named; one whose handle cannot be read may be the record
    // of one handle missing, the first it is asked for, and of no other.
    const std::set<std::int32_t> readHandles(setAsideHandles.begin(), setAsideHandles.end());
    const auto unread = static_cast<std::size_t>(std::count(setAsideHandles.begin(), setAsideHandles.end(), 0));
    std::set<std::int32_t> unreadStandFor;
    const auto setAside = [&](std::int32_t handle) {
        if (byHandle.contains(handle))
            return false;
        if (handle != 0 && readHandles.contains(handle))
            return true;
        if (unreadStandFor.contains(handle))
            return true;
        if (unreadStandFor.size() >= unread)
            return false;
        unreadStandFor.insert(handle);
        return true;
    };
    TChainRepair repair;
    std::size_t walk = 0;
    for (const auto& [key, owner] : records) {
        // A second record of a handle is no owner: it is kept and written back as it was read.
        TFirst& first = byHandle.at(owner.Handle);
        if (owner.Typ == AdditionalRecordTyp || first.Record != &owner)
            continue;
        if (const std::int32_t function = functionRecord(owner); function > 0 && setAside(function)) {
            repair.Held.push_back(owner.Handle);
            continue;
        }
        first.WalkedBy = ++walk;
        for (const TDatenStruktur* link = &owner; link->Next > 0;) {
            const auto found = byHandle.find(link->Next);
            if (found == byHandle.end()) {
                if (setAside(link->Next))
                    repair.Held.push_back(owner.Handle);
                break;
            }
            if (found->second.WalkedBy == walk)
                break; // a loop ends the chain
            found->second.WalkedBy = walk;
            link = found->second.Record;
        }
    }
    return repair;
}

std::set<std::int32_t> UnwalkableChains(const std::map<std::int32_t, TDatenStruktur>& records)
{
    std::map<std::int32_t, const TDatenStruktur*> byHandle;
    for (const auto& [key, record] : records)
        byHandle.try_emplace(record.Handle, &record);
    std::set<std::int32_t> unwalkable;
    for (const auto& [handle, owner] : byHandle) {
        if (owner->Typ == AdditionalRecordTyp || owner->Next <= 0)
            continue;
        std::set<std::int32_t> walked{handle};
        for (const TDatenStruktur* link = owner; link->Next > 0;) {
            const auto found = byHandle.find(link->Next);
            if (found == byHandle.end() || found->second->Typ != AdditionalRecordTyp || found->second->Parent != handle
                || !walked.insert(found->first).second) {
                unwalkable.insert(handle);
                break;
            }
            link = found->second;
        }
    }
    return unwalkable;
}

TChainFit FitChain(TDatenStruktur& owner, const std::vector<std::int16_t>& layout, bool anyMore,
                   const std::function<TDatenStruktur*(std::int32_t)>& find,
                   const std::vector<TDatenStruktur*>& additional)
{
    // The type the layout expects at a place of the walk (0 the owner's own); none beyond it.
    const auto expected = [&](std::size_t place) -> std::optional<std::int16_t> {
        if (place < layout.size())
            return layout[place];
        if (anyMore)
            return AdditionalRecordTyp;
        return std::nullopt;
    };
    std::set<std::int32_t> walked{owner.Handle};
    TDatenStruktur* last = &owner;
    std::size_t place = 1;
    for (; last->Next > 0; ++place) {
        TDatenStruktur* next = find(last->Next);
        if (!next)
            break; // a record really gone: perhaps the rest is there, unnamed
        const std::optional<std::int16_t> typ = expected(place);
        if (!typ || next->Typ != *typ || next->Parent != owner.Handle || !walked.insert(next->Handle).second)
            return TChainFit::Off;
        last = next;
    }
    if (last->Next <= 0 && place >= layout.size())
        return TChainFit::Walks;
    // The owner's records the walk did not meet, and those of them that none of them names.
    std::map<std::int32_t, TDatenStruktur*> rest;
    for (TDatenStruktur* record : additional)
        if (record->Typ == AdditionalRecordTyp && !walked.contains(record->Handle))
            rest.try_emplace(record->Handle, record);
    std::set<std::int32_t> heads;
    for (const auto& [handle, record] : rest)
        heads.insert(handle);
    for (const auto& [handle, record] : rest)
        heads.erase(record->Next);
    if (heads.size() != 1)
        return TChainFit::Off;
    // Exactly one way fits when the rest, walked from its head, is whole, of the types expected,
    // and as long as the layout is missing.
    std::size_t at = place;
    std::set<std::int32_t> met;
    for (std::int32_t handle = *heads.begin(); handle > 0; ++at) {
        const auto found = rest.find(handle);
        const std::optional<std::int16_t> typ = expected(at);
        if (found == rest.end() || !typ || found->second->Typ != *typ || !met.insert(handle).second)
            return TChainFit::Off;
        handle = found->second->Next;
    }
    if (met.size() != rest.size() || at < layout.size())
        return TChainFit::Off;
    last->Next = *heads.begin();
    return TChainFit::Joined;
}

void THeldSettings::Hold(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain)
{
    TGroup group;
    group.Owner = owner;
    group.Chain = std::move(chain);
    held_.insert_or_assign(owner.Handle, std::move(group));
}

void THeldSettings::HoldSetAside(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain)
{
    TGroup group;
    group.Owner = owner;
    group.Chain = std::move(chain);
    group.OwnerSetAside = true;
    held_.insert_or_assign(owner.Handle, std::move(group));
}

void THeldSettings::KeepLinesAsRead(std::string_view section)
{
    if (held_.empty())
        return;
    // Each held record by its handle: the line it is written as, the text it is written so, and
    // whether a line has been matched to it. An owner set aside is written as its line already.
    struct TSlot {
        std::string* Line;
        std::string Written;
        bool Matched = false;
    };
    std::multimap<std::int32_t, TSlot> heldRecords;
    for (auto& [handle, group] : held_) {
        if (!group.OwnerSetAside)
            heldRecords.emplace(group.Owner.Handle, TSlot{&group.OwnerLine, group.Owner.ToString()});
        group.ChainLines.assign(group.Chain.size(), std::string());
        for (std::size_t i = 0; i < group.Chain.size(); ++i)
            heldRecords.emplace(group.Chain[i].Handle, TSlot{&group.ChainLines[i], group.Chain[i].ToString()});
    }
    TDatenStruktur read;
    std::string buffer;
    std::string written;
    for (const std::string_view line : SplitRecordTextLines(section)) {
        if (line.empty() || line.front() == '#' || line.find('\0') != std::string_view::npos)
            continue;
        buffer.assign(line);
        try {
            if (!read.FillAndCheck(buffer).empty())
                continue; // set aside, no record
        } catch (const E_DatenStruktur&) {
            continue;
        }
        const auto [from, to] = heldRecords.equal_range(read.Handle);
        if (from == to)
            continue;
        written.clear();
        AppendRecordLine(written, read);
        const auto slot = std::find_if(
            from, to, [&written](const auto& e) { return !e.second.Matched && e.second.Written == written; });
        if (slot == to)
            continue;
        slot->second.Matched = true;
        if (written != line)
            *slot->second.Line = buffer;
    }
}

void THeldSettings::SeeAside(const TDatenStruktur& asRead)
{
    aside_.try_emplace(asRead.Handle, asRead);
}

void THeldSettings::SeeAsideLines(const std::vector<std::string>& lines,
                                  const std::map<std::int32_t, TDatenStruktur>& records)
{
    std::set<std::int32_t> taken;
    for (const auto& [key, record] : records)
        taken.insert(record.Handle);
    for (const std::string& line : lines) {
        if (IsCommentedRecord(line))
            continue;
        TDatenStruktur asRead;
        try {
            asRead.FillAndCheck(line);
        } catch (const E_DatenStruktur&) {
            continue;
        }
        if (asRead.Handle > 0 && !taken.contains(asRead.Handle))
            SeeAside(asRead);
    }
}

std::vector<std::int32_t> THeldSettings::Owners() const
{
    std::vector<std::int32_t> owners;
    for (const auto& [handle, group] : held_)
        owners.push_back(handle);
    return owners;
}

std::vector<std::int32_t> THeldSettings::NamedNumbers() const
{
    std::set<std::int32_t> named;
    const auto name = [&named](const TDatenStruktur& record) {
        named.insert({record.Handle, record.Next, record.Parent});
    };
    for (const auto& [handle, group] : held_) {
        name(group.Owner);
        std::for_each(group.Chain.begin(), group.Chain.end(), name);
    }
    // So does every line set aside that still reads: its parent gone, a new record must not
    // take the number and adopt it.
    for (const auto& [handle, asRead] : aside_)
        name(asRead);
    named.erase(0);
    return {named.begin(), named.end()};
}

std::vector<std::int32_t> THeldSettings::ObjectNumbers(std::int16_t typ) const
{
    std::set<std::int32_t> numbers;
    const auto note = [&numbers, typ](const TDatenStruktur& record) {
        if (record.Typ == typ)
            numbers.insert(record.Param4);
    };
    for (const auto& [handle, group] : held_) {
        note(group.Owner);
        std::for_each(group.Chain.begin(), group.Chain.end(), note);
    }
    for (const auto& [handle, asRead] : aside_)
        note(asRead);
    return {numbers.begin(), numbers.end()};
}

TDatenStruktur* THeldSettings::AsideAsRead(std::int32_t handle)
{
    const auto found = aside_.find(handle);
    return found != aside_.end() ? &found->second : nullptr;
}

std::vector<std::string> THeldSettings::OwnerNames() const
{
    std::vector<std::string> names;
    for (const auto& [handle, group] : held_)
        names.push_back(group.Owner.Name + " (Handle " + std::to_string(handle) + ")");
    return names;
}

void THeldSettings::WriteRecords(const std::function<void(const std::function<void(const TDatenStruktur&)>&)>& walk,
                                 const std::function<bool(const TDatenStruktur&)>& isLive,
                                 const std::function<bool(const TDatenStruktur&)>& isSecond,
                                 const std::function<void(const TDatenStruktur&)>& write) const
{
    if (held_.empty()) {
        walk(write);
        return;
    }
    WriteLines(walk, isLive, isSecond, [&write](const TDatenStruktur& record, const std::string&) { write(record); });
}

void THeldSettings::WriteLines(const std::function<void(const std::function<void(const TDatenStruktur&)>&)>& walk,
                               const std::function<bool(const TDatenStruktur&)>& isLive,
                               const std::function<bool(const TDatenStruktur&)>& isSecond,
                               const TWriteLine& write) const
{
    static const std::string fromValues;
    if (held_.empty()) {
        walk([&write](const TDatenStruktur& record) { write(record, fromValues); });
        return;
    }
    // The records held of the groups whose owner the store still has, by handle: a handle may
    // stand more than once (a chain that holds it twice, an owner that is another's chain record).
    struct THeldRecord {
        const TDatenStruktur* Record;
        const std::string* Line; // as read, empty: written from its values
        bool Placed = false;     // a live record stands in its place
        bool Written = false;
    };
    std::multimap<std::int32_t, THeldRecord> held;
    std::set<std::int32_t> owners;
    // Owners whose own line is set aside: that line stands for them, their record is not written.
    std::set<std::int32_t> silent;
    for (const auto& [handle, group] : held_) {
        if (!isLive(group.Owner))
            continue;
        owners.insert(handle);
        if (group.OwnerSetAside)
            silent.insert(handle);
        else
            held.emplace(handle, THeldRecord{&group.Owner, &group.OwnerLine});
        for (std::size_t i = 0; i < group.Chain.size(); ++i)
            held.emplace(
                group.Chain[i].Handle,
                THeldRecord{&group.Chain[i], i < group.ChainLines.size() ? &group.ChainLines[i] : &fromValues});
    }
    const auto samePlace = [](const TDatenStruktur& a, const TDatenStruktur& b) {
        return a.Typ == b.Typ && a.Parent == b.Parent && a.System == b.System;
    };
    const auto skipped = [&silent](const TDatenStruktur& record) {
        return silent.contains(record.Handle) && record.Typ != AdditionalRecordTyp;
    };
    // A live record in a held record's place stands for it: the first one met (the walk gives the
    // record in use before a second one of its place) for the first held one of that place.
    const auto inPlace = [&](const TDatenStruktur& record, bool placed) {
        const auto [from, to] = held.equal_range(record.Handle);
        const auto found = std::find_if(from, to, [&](const auto& entry) {
            return entry.second.Placed == placed && !entry.second.Written && samePlace(*entry.second.Record, record);
        });
        return found != to ? found : held.end();
    };
    walk([&](const TDatenStruktur& record) {
        if (!skipped(record))
            if (const auto at = inPlace(record, false); at != held.end())
                at->second.Placed = true;
    });
    walk([&](const TDatenStruktur& record) {
        if (skipped(record))
            return;
        const auto [from, to] = held.equal_range(record.Handle);
        if (from == to) {
            if (record.Typ == AdditionalRecordTyp && owners.contains(record.Parent))
                return; // a chain written since, in place of the one held
            write(record, fromValues);
            return;
        }
        if (const auto at = inPlace(record, true); at != held.end()) {
            write(*at->second.Record, *at->second.Line);
            at->second.Written = true;
            return;
        }
        if (record.Typ == AdditionalRecordTyp && owners.contains(record.Parent))
            return; // a chain record written since beside the ones held
        // A record of the handle in another place is written as it is. Where it is a second
        // record, the held ones no live record stands for were in use: they go before it.
        if (isSecond(record))
            for (auto it = from; it != to; ++it)
                if (!it->second.Placed && !it->second.Written) {
                    write(*it->second.Record, *it->second.Line);
                    it->second.Written = true;
                }
        write(record, fromValues);
    });
    for (auto& [handle, entry] : held)
        if (!entry.Written)
            write(*entry.Record, *entry.Line);
}

bool TouchesHeld(const std::map<std::int32_t, TDatenStruktur>& records, const std::set<std::int32_t>& held,
                 std::int32_t handle)
{
    if (held.empty())
        return false;
    std::map<std::int32_t, std::int32_t> parents;
    for (const auto& [key, record] : records)
        parents.try_emplace(record.Handle, record.Parent);
    // The handle and its parents, and each held owner up its parents: do they meet?
    std::set<std::int32_t> above;
    for (std::int32_t at = handle; at > 0 && above.insert(at).second;) {
        if (held.contains(at))
            return true;
        const auto parent = parents.find(at);
        at = parent != parents.end() ? parent->second : 0;
    }
    for (std::int32_t owner : held) {
        std::set<std::int32_t> seen;
        for (std::int32_t at = owner; at > 0 && seen.insert(at).second;) {
            if (at == handle)
                return true;
            const auto parent = parents.find(at);
            at = parent != parents.end() ? parent->second : 0;
        }
    }
    return false;
}
