#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

class TDataBasis;
class TDeviceInstanz;
class TDatenStruktur;

// The guard of the functions whose settings are held (TDeviceInstanz::HeldSettings), in the one
// write path of the device's data: the record store's filings and removals, the registry's
// additions and removals. While a road has it armed (every road: the road judge arms it for the
// outermost one), a write that removes a held function, one of its records, members or objects
// (or a parent it stands below), that files a record among its own or below it, that adds a
// member to it, or that adds a communication object of one of its object numbers (a second
// owner) refuses the road: the write is noted as it is made. A change of its records in place,
// and a held function no longer held, are found when the road ends, against what they were when
// it began. The road asks Refusal at its end and is taken back whole, whether or not it asked
// first. A replacement of the held settings as a whole (a reset, the import of a whole block) is
// no change of them.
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
    // The store and the registry were emptied: the handles noted name nothing any more, and the
    // road's end alone judges what it left.
    void Cleared();

    // Why the road is refused: the refusal of the first held function it touched, in the user's
    // words; empty when it touched none (or replaced the held settings as a whole).
    std::string Refusal(TDeviceInstanz& device) const;
    // A road of the user's has it armed now.
    bool ArmedByUserRoad() const { return userRoads_ > 0; }

private:
    struct TFunction {
        std::string Name;
        std::string State;              // its records, members and objects as the road found them
        std::set<std::int32_t> Family;  // its handle, its chain records', its members' and objects'
        std::set<std::int32_t> Above;   // the objects it stands below
        std::set<std::int32_t> Numbers; // the object numbers of its communication objects
    };

    void Arm(TDeviceInstanz& device);
    void Disarm();
    // Whether a write is judged now: armed, with held functions, nothing replaced or emptied.
    bool Watching() const;
    void Refuse(const TFunction& function);
    // What a change of the function would change; empty when it has no data object.
    static std::string StateOf(TDeviceInstanz& device, std::int32_t owner);

    std::map<std::int32_t, TFunction> held_;
    int armed_ = 0;
    int userRoads_ = 0;
    int replacing_ = 0;
    bool replaced_ = false;
    bool cleared_ = false;
    std::string refusal_;
};
