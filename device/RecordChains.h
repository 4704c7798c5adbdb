#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Additional records, the links of a chain after its owner's own record, carry the type 0.
inline constexpr std::int16_t AdditionalRecordTyp = 0;

// The chains of additional records (by Next) of a block as the open reads them, before any
// data object states its layout. A chain that runs into a line set aside cannot be read whole:
// its owner's records are held as read (THeldSettings). So are those of an owner whose function
// record (named apart from the chain, as a key names its function) is a line set aside.
struct TChainRepair {
    // The owners (main records) whose chain is held.
    std::vector<std::int32_t> Held;
};

// Names the owners held; the handle of each line set aside is given, 0 for a line whose handle
// cannot be read: such a line may be the missing record of one handle, and no more.
// functionRecord gives the handle of an owner's function record, 0 for none. No record is changed.
TChainRepair RepairRecordChains(const std::map<std::int32_t, TDatenStruktur>& records,
                                const std::vector<std::int32_t>& setAsideHandles,
                                const std::function<std::int32_t(const TDatenStruktur&)>& functionRecord);
// The handle of each line set aside, 0 for one whose handle cannot be read.
std::vector<std::int32_t> SetAsideHandles(const std::vector<std::string>& setAside);

// The owners (records other than additional ones) whose chain cannot be walked: a Next that
// names no record there, or one that is no additional record of the owner, or one met before.
std::set<std::int32_t> UnwalkableChains(const std::map<std::int32_t, TDatenStruktur>& records);

// How the chain of an owner's record walks the layout its data object states (the record types
// after its own, in order; with anyMore any number of additional records may follow).
enum class TChainFit {
    Walks,  // every Next names the next record of the layout, of the owner, once; it ends with it
    Joined, // the walk stopped short, and the owner's records that nothing names made up exactly
            // the rest: the one Next that fits was set
    Off     // anything else: the chain is damaged and its records are to be held as read
};
// find: the record of a handle, none when there is none. additional: the owner's additional
// records (their Parent the owner's handle).
TChainFit FitChain(TDatenStruktur& owner, const std::vector<std::int16_t>& layout, bool anyMore,
                   const std::function<TDatenStruktur*(std::int32_t)>& find,
                   const std::vector<TDatenStruktur*>& additional);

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
    // Keeps the text of each record line of the section that a held record was read from, where
    // the line is not as the record is written (a leading zero, a blank, a quote more): the held
    // record is written back as that line. The lines are matched in order, each to the first held
    // record it reads as that has no line yet.
    void KeepLinesAsRead(std::string_view section);
    void Clear()
    {
        held_.clear();
        aside_.clear();
    }
    bool Empty() const { return held_.empty(); }
    // Whether the record of that handle is the owner of held settings.
    bool HoldsOwner(std::int32_t handle) const { return held_.contains(handle); }
    // Whether the record of that handle stands for a line set aside: the line is written, never it.
    bool StandsForLineSetAside(std::int32_t handle) const
    {
        const auto group = held_.find(handle);
        return group != held_.end() && group->second.OwnerSetAside;
    }
    // The handles of the owners, ascending.
    std::vector<std::int32_t> Owners() const;
    // Every number the held records and the lines set aside that still read name as a record
    // (their handles, links and parents), each once, ascending: none of them may become a new
    // record's, or a held link would name it.
    std::vector<std::int32_t> NamedNumbers() const;
    // The Param4 of every held record, and of every line set aside that still reads, of that Typ
    // (the object number of a communication object), each once, ascending.
    std::vector<std::int32_t> ObjectNumbers(std::int16_t typ) const;
    // What the line set aside with that handle reads as; none for another handle. A copy:
    // changes to it reach no block.
    TDatenStruktur* AsideAsRead(std::int32_t handle);
    // The names of the owners, one line each.
    std::vector<std::string> OwnerNames() const;

    // Hands every record to write: the live ones (as walk gives them) with the held ones in place
    // of an owner that is still there and its chain; an owner's chain records written since are
    // dropped. isLive tells whether the store still has the record of a handle, isSecond whether
    // a record stands where a second record of its handle was read (walk gives those last).
    void WriteRecords(const std::function<void(const std::function<void(const TDatenStruktur&)>&)>& walk,
                      const std::function<bool(const TDatenStruktur&)>& isLive,
                      const std::function<bool(const TDatenStruktur&)>& isSecond,
                      const std::function<void(const TDatenStruktur&)>& write) const;
    // The same, handing each record with the line it is written as: a held record's line as it
    // was read (KeepLinesAsRead), empty for a record written from its values.
    using TWriteLine = std::function<void(const TDatenStruktur&, const std::string& asRead)>;
    void WriteLines(const std::function<void(const std::function<void(const TDatenStruktur&)>&)>& walk,
                    const std::function<bool(const TDatenStruktur&)>& isLive,
                    const std::function<bool(const TDatenStruktur&)>& isSecond, const TWriteLine& write) const;

private:
    struct TGroup {
        TDatenStruktur Owner;
        std::vector<TDatenStruktur> Chain;
        bool OwnerSetAside = false;
        // The lines the owner and the chain's records were read from, where they are not as
        // the record is written; empty for the others.
        std::string OwnerLine;
        std::vector<std::string> ChainLines;
    };
    std::map<std::int32_t, TGroup> held_;
    std::map<std::int32_t, TDatenStruktur> aside_;
};

// Whether the record of the handle, or one of its parents, is among the owners held.
bool TouchesHeld(const std::map<std::int32_t, TDatenStruktur>& records, const std::set<std::int32_t>& held,
                 std::int32_t handle);
