#include "device/RecordChains.h"

#include "records/DatenManager.h"

#include <algorithm>

namespace {

// Additional records carry the type 0.
constexpr std::int16_t AdditionalRecordTyp = 0;

} // namespace

TChainRepair RepairRecordChains(std::map<std::int32_t, TDatenStruktur>& records,
                                const std::set<std::int32_t>& setAsideHandles,
                                const std::function<std::int32_t(const TDatenStruktur&)>& functionRecord)
{
    std::map<std::int32_t, TDatenStruktur*> byHandle;
    std::set<std::int32_t> named;
    for (auto& [key, record] : records) {
        byHandle.try_emplace(record.Handle, &record);
        if (record.Next > 0)
            named.insert(record.Next);
    }
    // A line set aside may be the record named, also one whose handle cannot be read.
    const auto setAside = [&](std::int32_t handle) {
        return !byHandle.contains(handle) && (setAsideHandles.contains(handle) || setAsideHandles.contains(0));
    };
    TChainRepair repair;
    for (auto& [key, owner] : records) {
        // A second record of a handle is no owner: it is kept and written back as it was read.
        if (owner.Typ == AdditionalRecordTyp || byHandle.at(owner.Handle) != &owner)
            continue;
        if (const std::int32_t function = functionRecord(owner); function > 0 && setAside(function)) {
            repair.Held.push_back(owner.Handle);
            continue;
        }
        if (owner.Next <= 0)
            continue;
        std::set<std::int32_t> seen{owner.Handle};
        TDatenStruktur* link = &owner;
        bool joined = false;
        while (link->Next > 0) {
            const auto found = byHandle.find(link->Next);
            if (found != byHandle.end()) {
                if (!seen.insert(found->first).second)
                    break; // a loop ends the chain
                link = found->second;
                continue;
            }
            if (setAside(link->Next)) {
                repair.Held.push_back(owner.Handle);
                break;
            }
            // The owner's additional records that nothing names, the lowest handle first.
            TDatenStruktur* unnamed = nullptr;
            for (auto& [handle, candidate] : byHandle)
                if (candidate->Typ == AdditionalRecordTyp && candidate->Parent == owner.Handle
                    && !named.contains(handle) && !seen.contains(handle)) {
                    unnamed = candidate;
                    break;
                }
            if (!unnamed)
                break; // the block holds no more of the chain
            link->Next = unnamed->Handle;
            named.insert(unnamed->Handle);
            joined = true;
        }
        if (joined)
            repair.Joined.push_back(owner.Handle);
    }
    return repair;
}

void THeldSettings::Hold(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain)
{
    held_.insert_or_assign(owner.Handle, TGroup{owner, std::move(chain)});
}

void THeldSettings::HoldSetAside(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain)
{
    held_.insert_or_assign(owner.Handle, TGroup{owner, std::move(chain), true});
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
                                 const std::function<void(const TDatenStruktur&)>& write) const
{
    if (held_.empty()) {
        walk(write);
        return;
    }
    // The groups whose owner the store still has; the handles of their records as read.
    std::set<std::int32_t> owners;
    std::map<std::int32_t, const TDatenStruktur*> asRead;
    // Owners whose own line is set aside: that line stands for them, their record is not written.
    std::set<std::int32_t> silent;
    // A chain may hold a handle twice: the later records of a handle, as read, by handle.
    std::multimap<std::int32_t, const TDatenStruktur*> twins;
    for (const auto& [handle, group] : held_) {
        if (!isLive(group.Owner))
            continue;
        owners.insert(handle);
        if (group.OwnerSetAside)
            silent.insert(handle);
        else
            asRead.emplace(handle, &group.Owner);
        for (const TDatenStruktur& record : group.Chain)
            if (!asRead.emplace(record.Handle, &record).second)
                twins.emplace(record.Handle, &record);
    }
    // A handle can stand twice in a damaged block: the second record is kept as it was read.
    // Where a record of the store still reads as the one held, that one is the held record and
    // the others are such second records; else the first met stands for the held one.
    const auto same = [](const TDatenStruktur& a, const TDatenStruktur& b) { return a.ToString() == b.ToString(); };
    std::set<std::int32_t> unchanged;
    walk([&](const TDatenStruktur& record) {
        if (const auto kept = asRead.find(record.Handle); kept != asRead.end() && same(record, *kept->second))
            unchanged.insert(record.Handle);
    });
    // The twin of that handle the record reads as, else the first not written; none without.
    const auto twinFor = [&twins, &same](const TDatenStruktur& record) {
        const auto [from, to] = twins.equal_range(record.Handle);
        const auto found = std::find_if(from, to, [&](const auto& twin) { return same(record, *twin.second); });
        return found != to ? found : from != to ? from : twins.end();
    };
    std::set<std::int32_t> written;
    walk([&](const TDatenStruktur& record) {
        if (silent.contains(record.Handle) && record.Typ != AdditionalRecordTyp)
            return;
        if (const auto kept = asRead.find(record.Handle); kept != asRead.end()) {
            const bool held =
                !written.contains(record.Handle) && (!unchanged.contains(record.Handle) || same(record, *kept->second));
            if (held)
                written.insert(record.Handle);
            // A chain record of a held owner beside the held one stands for a twin, as read.
            const auto twin = !held && record.Typ == AdditionalRecordTyp && owners.contains(record.Parent)
                                  ? twinFor(record)
                                  : twins.end();
            if (twin != twins.end()) {
                write(*twin->second);
                twins.erase(twin);
                return;
            }
            write(held ? *kept->second : record);
            return;
        }
        if (record.Typ == AdditionalRecordTyp && owners.contains(record.Parent))
            return; // a chain written since, in place of the one held
        write(record);
    });
    for (const auto& [handle, record] : asRead)
        if (!written.contains(handle))
            write(*record);
    for (const auto& [handle, twin] : twins)
        write(*twin);
}
