#pragma once

// The damages of a sound data block, generated: every record of its record section (the
// functions' own records, their chained records, the communication objects) x every field of the
// record line x every kind of damage a field or a record can take x every road that reads a block
// or writes one. The full cross product is large; the stratified sample covers every field, every
// kind of damage and every road at least once, each key of every key pair on its pair's road, and
// is the same for the same seed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// What a record of the block is to the device.
enum class TRecordRole { Own, Chained, Object };

// How a field, or a record line whole, is damaged.
enum class TDamageKind {
    Unreadable,   // the field cannot be read as its kind
    BeyondField,  // a number beyond the field's width
    Unknown,      // readable, but a value nothing knows
    Gone,         // the record's line is not there
    Twice,        // the record's line stands twice
    Dangling,     // a link (Parent, Next) names no record
    Elsewhere,    // a link names another function's record
    Unheard,      // a number its field holds, but none its kind has (a key 99 of a device of 8)
    DanglingFree, // a link names the lowest handle no record has, the one a new record would take
};

// The roads a damaged block meets: the reading ones take the block (the open) or a file of it
// (the restore, the import, the host's import) or copy it (the host's copy); the writing ones
// open the damaged block and then change a value in the grid, switch a function, switch a key pair
// ("Tastenpaar N" to the other mode), paste, reset, or only end.
enum class TRoad {
    Open,
    Restore,
    Import,
    HostsImport,
    HostsCopy,
    GridValue,
    FunctionSwitch,
    KeyPair,
    Paste,
    Reset,
    End,
};

// The record line's fields: Handle, Name, Typ, Parent, System, Next, Param1-19, Bool1-10,
// String1-5, Endekennung.
inline constexpr int FieldCount = 41;
// In place of a field: the record's line whole (Gone, Twice).
inline constexpr int WholeLine = -1;
inline constexpr int KeyPairs = 5;

struct TDamageRecord {
    std::int32_t Handle = 0;
    TRecordRole Role = TRecordRole::Own;
    std::string Name; // for test names: letters and digits
    int Typ = 0;
    int Pair = 0; // the key pair of a key or rocker's own record; 0 for any other
    // The function the record belongs to (its own, its chain's owner, its object's owner); 0 for
    // the device's own records, which no one function holds.
    std::int32_t Function = 0;
};

struct TDamageCase {
    TDamageRecord Record;
    int Field = WholeLine;
    TDamageKind Damage = TDamageKind::Gone;
    TRoad Road = TRoad::End;
    int Pair = 0; // the key pair the KeyPair road switches

    // Road_Record_Field_Damage, letters, digits and underscores.
    std::string Name() const;
    // Whether the damage is one its function must hold, as the generator knows it: a value its
    // kind does not know (a key's or rocker's number the device has none of, within the field or
    // beyond it).
    bool HeldByItsFunction() const;
};

const char* Name(TRoad road);
const char* Name(TDamageKind damage);
std::string FieldName(int field);
std::vector<TRoad> AllRoads();
std::vector<TDamageKind> AllDamages();

// The records of the block's record section, as the damages name them.
std::vector<TDamageRecord> DamageRecords(const std::string& block);

// Whether the damage applies to the field (a link damage only to a link, a width only to a
// number, a line damage only to the whole line).
bool Applies(TDamageKind damage, int field);

// The block with the case's damage; none where the case has nothing to damage (no other
// function's record to name).
std::optional<std::string> Damaged(const std::string& block, const TDamageCase& c);

// Every case of the block: the full cross product, or the stratified sample of that seed.
std::vector<TDamageCase> DamageCases(const std::string& block, bool full, std::uint32_t seed);

// The seed and the choice of the full product, from the environment: PANELCONF_DAMAGE_SEED (a
// number; else a fixed one) and PANELCONF_DAMAGE_FULL (set and not 0).
std::uint32_t DamageSeed();
bool DamageFull();

} // namespace testsupport
