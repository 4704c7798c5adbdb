#pragma once

#include "device/RecordStore.h"
#include "records/DatenStruktur.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class TDataBasis;
class TDeviceInstanz;

// The guard of the functions whose settings are held (TDeviceInstanz::HeldSettings), in the one
// write path of the device's data: the records handed out to change in place, the record store's
// filings and removals, the registry's additions and removals. While a road has it armed (every
// road: the road judge arms it for the outermost one), a write that removes a held function, one
// of its records, members or objects (or a parent it stands below), that files a record among its
// own or below it, that adds a member to it, or that adds a communication object of one of its
// object numbers (a second owner) refuses the road: the write is noted as it is made. A held
// record handed out to change in place (alone or with its table) is noted as it is then, once a
// road, and the road's end compares what was noted; it also compares what no write of the data
// passes: the data objects' own fields (the function's type and name, its members' types and
// parents) and whether the function is still held. The road asks Refusal at its end and is taken
// back whole, whether or not it asked first. A replacement of the held settings as a whole (a
// reset, the import of a whole block) is no change of them.
class THeldGuard {
public:
    // Arms the guard for the life of a road (one of the user's: userRoad); a road within another
    // shares the outer's guard.
    class TArmed {
    public:
        explicit TArmed(TDeviceInstanz& device, bool userRoad = false);
        ~TArmed();
        TArmed(const TArmed&) = delete;
        TArmed& operator=(const TArmed&) = delete;

    private:
        THeldGuard& guard_;
        bool userRoad_;
    };
    // The held settings are replaced as a whole for the life of the scope: the guard lets every
    // write through, and the road's end finds no change.
    class TReplacing {
    public:
        explicit TReplacing(TDeviceInstanz& device);
        ~TReplacing();
        TReplacing(const TReplacing&) = delete;
        TReplacing& operator=(const TReplacing&) = delete;

    private:
        THeldGuard& guard_;
    };

    // A write about to be made: the road's refusal is noted when it touches a held function.
    void RemovingRecord(const TDatenStruktur& record);
    // A record filed anew (one of a held function's, or below one, is a change of it).
    void FilingRecord(std::int32_t system, std::int32_t parent, std::int32_t handle);
    void RemovingObject(const TDataBasis& object);
    void AddingObject(const TDataBasis& object);
    // A record handed out to change in place: a held one is noted as it is now, once a road.
    void HandingOut(const TDatenStruktur& record)
    {
        if (!heldRecords_.empty() && Watching())
            Note(record);
    }
    // A table of records handed out to change in place: every held record in it is noted so.
    void HandingOut(std::int32_t system, const TRecordStore::TSystemTable& table);
    // The store and the registry are about to be emptied: the records noted go, and the road's end
    // judges the held functions whole against what they are now.
    void Cleared();

    // Why the road is refused: the refusal of the first held function it touched, in the user's
    // words; empty when it touched none (or replaced the held settings as a whole).
    std::string Refusal(TDeviceInstanz& device) const;
    // A road of the user's has it armed now.
    bool ArmedByUserRoad() const { return userRoads_ > 0; }

private:
    struct TFunction {
        std::string Name;
        // What no write of the data passes, by handle: the function's type and name, its members'
        // types and parents, as the road found them.
        std::map<std::int32_t, std::string> Fields;
        std::set<std::int32_t> Family;  // its handle, its chain records', its members' and objects'
        std::set<std::int32_t> Above;   // the objects it stands below
        std::set<std::int32_t> Numbers; // the object numbers of its communication objects
    };
    // A held record handed out: where it is filed, and what it was then.
    struct TNoted {
        std::int32_t Owner;
        std::int32_t System;
        std::int32_t Parent;
        std::string Record;
    };

    void Arm(TDeviceInstanz& device);
    void Disarm();
    // Whether a write is judged now: armed, with held functions, nothing replaced or emptied.
    bool Watching() const { return armed_ > 0 && replacing_ == 0 && !cleared_ && !held_.empty(); }
    void Note(const TDatenStruktur& record);
    void Refuse(const TFunction& function);
    // The first held function whose noted records changed since they were noted; none when none.
    const TFunction* ChangedInPlace(const TDeviceInstanz& device) const;
    // The record's line when it is still filed where it was noted; empty when it is gone.
    static std::string NowOf(const TDeviceInstanz& device, const TDatenStruktur* record, const TNoted& noted);
    // The data object's own fields the guard compares: the function's type and name, a member's
    // type and parent.
    static std::string FieldsOf(const TDataBasis& object, bool function);
    // Everything a change of the function would change; empty when it has no data object.
    static std::string StateOf(const TDeviceInstanz& device, std::int32_t owner);

    std::map<std::int32_t, TFunction> held_;
    // The handles of the held functions' own and chained records, with their function's.
    std::map<std::int32_t, std::int32_t> heldRecords_;
    std::map<const TDatenStruktur*, TNoted> noted_;
    std::set<std::int32_t> notedTables_;
    // After the store was emptied: each held function whole, as it was just before.
    std::map<std::int32_t, std::string> whole_;
    TDeviceInstanz* device_ = nullptr;
    int armed_ = 0;
    int userRoads_ = 0;
    int replacing_ = 0;
    bool replaced_ = false;
    bool cleared_ = false;
    std::string refusal_;
};
