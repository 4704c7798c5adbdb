#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The chains of additional records (by Next) of a block as the open reads them. A chain whose
// Next names a record the block does not hold goes on with the owner's additional records that
// nothing names (by Parent, the lowest handle first): the settings they hold are read, and the
// next write of the owner writes them as a sound chain. A chain that runs into a line set aside
// cannot be read whole: its owner's records are held as read (THeldSettings). So are those of an
// owner whose function record (named apart from the chain, as a key names its function) is a
// line set aside.
struct TChainRepair {
    // The owners (main records) whose chain was joined again, and those whose chain is held.
    std::vector<std::int32_t> Joined;
    std::vector<std::int32_t> Held;
};

// Joins the broken chains of the records (Next changed in place) and names those held; the
// handles of the lines set aside are given, 0 for a line whose handle cannot be read.
// functionRecord gives the handle of an owner's function record, 0 for none.
TChainRepair RepairRecordChains(std::map<std::int32_t, TDatenStruktur>& records,
                                const std::set<std::int32_t>& setAsideHandles,
                                const std::function<std::int32_t(const TDatenStruktur&)>& functionRecord);

// The records of owners whose chain could not be read whole, kept as they were read: every
// write of the device's records writes them in place of what the owner's data object wrote, so
// that no write puts defaults over settings the block still holds.
class THeldSettings {
public:
    // Holds the owner's record and its additional records (those of its Parent), as read.
    void Hold(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain);
    // Holds an owner whose own record is a line set aside, from what the line still reads as:
    // the line is written back as it stood, never the record.
    void HoldSetAside(const TDatenStruktur& owner, std::vector<TDatenStruktur> chain);
    // Keeps what a line set aside still reads as (its unreadable fields as 0 or false), so that
    // the held settings can be shown; it is never written: the line goes back as it stood.
    void SeeAside(const TDatenStruktur& asRead);
    // SeeAside for each line set aside that still reads as a record of a handle not taken by
    // one of the records; a line commented out is not seen.
    void SeeAsideLines(const std::vector<std::string>& lines, const std::map<std::int32_t, TDatenStruktur>& records);
    void Clear()
    {
        held_.clear();
        aside_.clear();
    }
    bool Empty() const { return held_.empty(); }
    // Whether the record of that handle is the owner of held settings.
    bool HoldsOwner(std::int32_t handle) const { return held_.contains(handle); }
    // The handles of the owners, ascending.
    std::vector<std::int32_t> Owners() const;
    // What the line set aside with that handle reads as; none for another handle. A copy:
    // changes to it reach no block.
    TDatenStruktur* AsideAsRead(std::int32_t handle);
    // The names of the owners, one line each.
    std::vector<std::string> OwnerNames() const;

    // Hands every record to write: the live ones (as walk gives them) with the held ones in place
    // of an owner that is still there and its chain; an owner's chain records written since are
    // dropped. isLive tells whether the store still has the record of a handle.
    void WriteRecords(const std::function<void(const std::function<void(const TDatenStruktur&)>&)>& walk,
                      const std::function<bool(const TDatenStruktur&)>& isLive,
                      const std::function<void(const TDatenStruktur&)>& write) const;

private:
    struct TGroup {
        TDatenStruktur Owner;
        std::vector<TDatenStruktur> Chain;
        bool OwnerSetAside = false;
    };
    std::map<std::int32_t, TGroup> held_;
    std::map<std::int32_t, TDatenStruktur> aside_;
};
