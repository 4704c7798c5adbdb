/*
 * Turns a text data block into damage cases (record, field, kind of damage, road) and, for any one
 * case, into the block with that damage written in. A TBlockRead reads the block once and keeps
 * its lines, the first line of each handle, and its records both as parsed and as DamageRecords
 * names them. PlaceOf finds the line and the field's new text for a case, and DamagedOf splices
 * that text in. DamageCases keeps a case only where PlaceOf finds a place and its Name is new, so
 * no two listed cases share a name. The sample draws every choice from one mt19937 of the seed, so
 * the same block and seed always give the same list.
 */
#include "tests/support/DamageCases.h"

#include "tests/support/BlockLines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string_view>

namespace testsupport {

namespace {

// Indices of a record line's comma-separated fields. The predicates below split them into ranges:
// Param1-19 at 6-24, Bool1-10 at 25-34, String1-5 at 35-39, and the Endekennung at 40.
constexpr int HandleField = 0;
constexpr int NameField = 1;
constexpr int TypField = 2;
constexpr int ParentField = 3;
constexpr int SystemField = 4;
constexpr int NextField = 5;
constexpr int FirstParamField = 6;
constexpr int Param2Field = FirstParamField + 1;
constexpr int FirstBoolField = 25;
constexpr int FirstStringField = 35;
constexpr int EndField = 40;
// Typ values that decide a record's role. ChainedTyp marks a chained record and ObjectTyp an
// object; KeyTyp and RockerTyp mark own records whose Param2 gives a key pair.
constexpr int ChainedTyp = 0;
constexpr int ObjectTyp = 806;
constexpr int KeyTyp = 6555;
constexpr int RockerTyp = 6568;
// The device's own record.
constexpr std::int32_t DeviceHandle = 1;

bool IsBool(int field)
{
    return field >= FirstBoolField && field < FirstStringField;
}

bool IsText(int field)
{
    return field == NameField || (field >= FirstStringField && field < EndField);
}

bool IsNumber(int field)
{
    // Every field below the bools except Name counts as a number, so the head fields Handle, Typ,
    // Parent, System and Next do too.
    return field >= 0 && field < FirstBoolField && field != NameField;
}

bool IsLink(int field)
{
    return field == ParentField || field == NextField;
}

// Where each field of a record line begins and ends (a quoted text may hold commas).
std::vector<std::pair<std::size_t, std::size_t>> FieldSpans(std::string_view line)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    bool quoted = false;
    std::size_t begin = 0;
    // The loop runs one past the end so the last field closes there. Each span is [begin, end)
    // without its comma and keeps its quotes. For a,"b,c",d this gives (0,1), (2,7), (8,9); an
    // empty line gives one empty span.
    for (std::size_t at = 0; at <= line.size(); ++at) {
        if (at < line.size() && line[at] == '"')
            quoted = !quoted;
        else if (at == line.size() || (line[at] == ',' && !quoted)) {
            spans.emplace_back(begin, at);
            begin = at + 1;
        }
    }
    return spans;
}

// Keeps only the characters std::isalnum accepts, so a name with spaces or punctuation becomes a
// run of letters and digits that can go into test names.
std::string Letters(const std::string& text)
{
    std::string kept;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            kept += c;
    return kept;
}

// The raw text the damage puts into the field; empty where it does not apply.
std::string DamageText(TDamageKind damage, int field)
{
    switch (damage) {
    case TDamageKind::Unreadable:
        // Each field kind gets text it cannot parse: a word for a bool, an unclosed quote for a
        // text, and trailing letters for a number or the Endekennung.
        return IsBool(field) ? "tree" : IsText(field) ? "\"offen" : field == EndField ? "Endx" : "1x";
    case TDamageKind::BeyondField:
        // 2147483648 is one above the largest 32-bit signed value; only the Typ gets a smaller
        // out-of-width value.
        return field == TypField ? "70000" : IsNumber(field) ? "2147483648" : "";
    case TDamageKind::Unknown:
        if (field == HandleField)
            return "999999";
        if (field == TypField)
            return "9999";
        if (field == SystemField)
            return "7";
        // Parent and Next are left to Dangling and Elsewhere, so Unknown never applies to a link.
        if (IsNumber(field) && !IsLink(field))
            return "-1234567";
        if (IsText(field))
            return "Unbekannt";
        return field == EndField ? "Anfang" : "";
    case TDamageKind::Dangling:
        return IsLink(field) ? "888888" : "";
    case TDamageKind::DanglingFree:
        return IsLink(field) ? "free" : ""; // the handle is the block's (PlaceOf)
    case TDamageKind::Unheard:
        // Only Param1-19 take Unheard.
        return field >= FirstParamField && field < FirstBoolField ? "99" : "";
    // Gone, Twice and Elsewhere get no text here; Applies decides them on other grounds.
    default:
        return "";
    }
}

// The handle of another function's record for a link of the record to name: for a Next a chained
// record of another owner, for a Parent another function's own record.
std::optional<std::int32_t> Elsewhere(const std::vector<TDamageRecord>& records,
                                      const std::vector<TDatenStruktur>& read, const TDatenStruktur& record, int field)
{
    // records and read are indexed together, so both must list the same records in the same order,
    // as TBlockRead builds them from one block. The record itself, its Parent and its Next are
    // skipped. For a Next, the first chained record whose Parent differs from the owner is named.
    // For a Parent, the first record that is neither chained nor an object is named.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TDatenStruktur& other = read[i];
        if (other.Handle == record.Handle || other.Handle == record.Parent || other.Handle == record.Next)
            continue;
        const bool chained = other.Typ == ChainedTyp;
        const std::int32_t owner = record.Typ == ChainedTyp ? record.Parent : record.Handle;
        if (field == NextField && chained && other.Parent != owner)
            return other.Handle;
        if (field == ParentField && !chained && other.Typ != ObjectTyp)
            return other.Handle;
    }
    return std::nullopt;
}

// The function a record of that handle belongs to: a key's or rocker's own function and what is
// below it are the key's or rocker's; 0 for the device's.
std::int32_t FunctionOf(const std::vector<TDatenStruktur>& read, std::int32_t handle)
{
    std::int32_t function = handle;
    // Walks up the Parent links and keeps the last key or rocker met, which is the topmost one.
    // The walk stops at a handle no record has and takes at most one step more than there are
    // records, so a Parent loop cannot hang it. With no key or rocker met, the start handle itself
    // comes back. Example: key 12 under device 1 gives 12, and a start at 1 gives 0.
    for (std::size_t depth = 0; depth <= read.size(); ++depth) {
        const auto record =
            std::find_if(read.begin(), read.end(), [handle](const TDatenStruktur& r) { return r.Handle == handle; });
        if (record == read.end())
            break;
        if (record->Typ == KeyTyp || record->Typ == RockerTyp)
            function = handle;
        handle = record->Parent;
    }
    return function == DeviceHandle ? 0 : function;
}

// Lines that RecordOfLine cannot read are dropped, so there may be fewer records than lines.
std::vector<TDatenStruktur> ReadRecords(const std::string& block)
{
    std::vector<TDatenStruktur> read;
    for (const std::string& line : BlockLines(block))
        if (auto record = RecordOfLine(line))
            read.push_back(std::move(*record));
    return read;
}

} // namespace

const char* Name(TRoad road)
{
    // Both name arrays follow their enum's order, so a new enumerator needs its name at the same
    // place.
    static constexpr const char* Names[] = {"Open",      "Restore",        "Import",  "HostsImport", "HostsCopy",
                                            "GridValue", "FunctionSwitch", "KeyPair", "Paste",       "Reset",
                                            "End"};
    return Names[static_cast<int>(road)];
}

const char* Name(TDamageKind damage)
{
    static constexpr const char* Names[] = {"Unreadable", "BeyondField", "Unknown", "Gone",        "Twice",
                                            "Dangling",   "Elsewhere",   "Unheard", "DanglingFree"};
    return Names[static_cast<int>(damage)];
}

std::string FieldName(int field)
{
    static constexpr const char* Head[] = {"Handle", "Name", "Typ", "Parent", "System", "Next"};
    if (field == WholeLine)
        return "Line";
    // For example, 7 gives Param2, 26 Bool2, 36 String2, and 40 or more Endekennung.
    if (field < FirstParamField)
        return Head[field];
    if (field < FirstBoolField)
        return "Param" + std::to_string(field - FirstParamField + 1);
    if (field < FirstStringField)
        return "Bool" + std::to_string(field - FirstBoolField + 1);
    if (field < EndField)
        return "String" + std::to_string(field - FirstStringField + 1);
    return "Endekennung";
}

std::string TDamageCase::Name() const
{
    // Only the KeyPair road carries its pair, as in KeyPair2_Taste1H12_Param2_Unheard. These names
    // are also what DamageCases compares to drop duplicates.
    std::string name = testsupport::Name(Road);
    if (Road == TRoad::KeyPair)
        name += std::to_string(Pair);
    return name + "_" + Record.Name + "_" + FieldName(Field) + "_" + testsupport::Name(Damage);
}

bool TDamageCase::HeldByItsFunction() const
{
    // Unknown writes -1234567 and Unheard writes 99 into Param2, the key or rocker number of an
    // own key or rocker record. A record of the device (Function 0) never counts.
    const bool number =
        Record.Role == TRecordRole::Own && (Record.Typ == KeyTyp || Record.Typ == RockerTyp) && Field == Param2Field;
    return Record.Function > 0 && number && (Damage == TDamageKind::Unknown || Damage == TDamageKind::Unheard);
}

std::vector<TRoad> AllRoads()
{
    std::vector<TRoad> roads;
    // End must stay the last TRoad, since the list runs from 0 up to it.
    for (int road = 0; road <= static_cast<int>(TRoad::End); ++road)
        roads.push_back(static_cast<TRoad>(road));
    return roads;
}

std::vector<TDamageKind> AllDamages()
{
    std::vector<TDamageKind> damages;
    // DanglingFree must stay the last kind, for the same reason.
    for (int damage = 0; damage <= static_cast<int>(TDamageKind::DanglingFree); ++damage)
        damages.push_back(static_cast<TDamageKind>(damage));
    return damages;
}

std::vector<TDamageRecord> DamageRecords(const std::string& block)
{
    std::vector<TDamageRecord> records;
    std::map<std::int32_t, std::string> names;
    const std::vector<TDatenStruktur> read = ReadRecords(block);
    // Names are gathered in a first pass, so a chained record finds its owner's name whatever the
    // order of the lines.
    for (const TDatenStruktur& record : read)
        names[record.Handle] = Letters(record.Name);
    for (const TDatenStruktur& record : read) {
        TDamageRecord r;
        r.Handle = record.Handle;
        r.Typ = record.Typ;
        r.Role = record.Typ == ChainedTyp  ? TRecordRole::Chained
                 : record.Typ == ObjectTyp ? TRecordRole::Object
                                           : TRecordRole::Own;
        // An owner without a record or name gives an empty string through the map's operator[]. A
        // chained record then becomes ChainOf plus its handle, and an own record without letters
        // falls back to Record. The handle suffix keeps records of equal names apart.
        const std::string own =
            r.Role == TRecordRole::Chained ? "ChainOf" + names[record.Parent] : names[record.Handle];
        r.Name = (own.empty() ? std::string("Record") : own) + "H" + std::to_string(record.Handle);
        // A key's Param2 counts keys two to a pair: 1 and 2 give pair 1, and 3 and 4 give pair 2.
        // A rocker's Param2 is its pair. Values outside 1..KeyPairs become 0, as every other
        // record's pair does.
        if (record.Typ == KeyTyp)
            r.Pair = (record.Param2 + 1) / 2;
        else if (record.Typ == RockerTyp)
            r.Pair = record.Param2;
        if (r.Pair < 1 || r.Pair > KeyPairs)
            r.Pair = 0;
        // A Parent of 0 or less means the record belongs to no function. Own records start the
        // walk at themselves; chained records and objects start at their Parent.
        r.Function =
            record.Parent <= 0 ? 0 : FunctionOf(read, r.Role == TRecordRole::Own ? record.Handle : record.Parent);
        records.push_back(std::move(r));
    }
    return records;
}

bool Applies(TDamageKind damage, int field)
{
    // Line damages take only WholeLine, and WholeLine takes only them.
    if (damage == TDamageKind::Gone || damage == TDamageKind::Twice)
        return field == WholeLine;
    if (field == WholeLine)
        return false;
    if (damage == TDamageKind::Elsewhere)
        return IsLink(field);
    return !DamageText(damage, field).empty();
}

namespace {

// A block read once for its damages: its lines, its records as the damages name them and as read,
// and the first line of each handle.
struct TBlockRead {
    // Lines and Records are initialized in their declaration order. Read holds only the lines
    // RecordOfLine reads, in block order. For a handle met twice, LineOf keeps its first line.
    explicit TBlockRead(const std::string& block) : Lines(BlockLines(block)), Records(DamageRecords(block))
    {
        for (std::size_t at = 0; at < Lines.size(); ++at)
            if (auto record = RecordOfLine(Lines[at])) {
                LineOf.try_emplace(record->Handle, at);
                Read.push_back(std::move(*record));
            }
    }
    std::vector<std::string> Lines;
    std::vector<TDamageRecord> Records;
    std::vector<TDatenStruktur> Read;
    std::map<std::int32_t, std::size_t> LineOf;
};

// Where the case's damage goes and what it puts there: the line, and the field's new text (none
// for a line damage); none where the case has nothing to damage (no other function's record to
// name).
struct TDamagePlace {
    std::size_t Line = 0;
    std::optional<std::string> Text;
};

std::optional<TDamagePlace> PlaceOf(const TBlockRead& read, const TDamageCase& c)
{
    if (!Applies(c.Damage, c.Field))
        return std::nullopt;
    const auto line = read.LineOf.find(c.Record.Handle);
    if (line == read.LineOf.end())
        return std::nullopt;
    TDamagePlace place{line->second, std::nullopt};
    if (c.Damage == TDamageKind::Gone || c.Damage == TDamageKind::Twice)
        return place;
    const std::string& text = read.Lines[place.Line];
    // A line with no field at the case's index has nothing to damage, and the case is dropped.
    if (static_cast<std::size_t>(c.Field) >= FieldSpans(text).size())
        return std::nullopt;
    if (c.Damage == TDamageKind::DanglingFree) {
        // The lowest handle from 1 up that no line carries. For example, handles 1, 2, 3 and 5
        // give 4.
        std::int32_t free = 1;
        while (read.LineOf.contains(free))
            ++free;
        place.Text = std::to_string(free);
        return place;
    }
    if (c.Damage != TDamageKind::Elsewhere) {
        place.Text = DamageText(c.Damage, c.Field);
        return place;
    }
    // The line is parsed again for its links. Where no record qualifies, Elsewhere gives none and
    // the case is dropped.
    const auto record = RecordOfLine(text);
    const auto other = record ? Elsewhere(read.Records, read.Read, *record, c.Field) : std::nullopt;
    if (!other)
        return std::nullopt;
    place.Text = std::to_string(*other);
    return place;
}

std::optional<std::string> DamagedOf(const TBlockRead& read, const TDamageCase& c)
{
    const std::optional<TDamagePlace> place = PlaceOf(read, c);
    if (!place)
        return std::nullopt;
    // Works on a copy, so one TBlockRead can serve every case. Twice inserts the copy just before
    // the line. The span is recomputed on the untouched line, so it matches what PlaceOf checked.
    std::vector<std::string> lines = read.Lines;
    const auto at = lines.begin() + static_cast<std::ptrdiff_t>(place->Line);
    if (c.Damage == TDamageKind::Gone)
        lines.erase(at);
    else if (c.Damage == TDamageKind::Twice)
        lines.insert(at, *at);
    else {
        const auto [begin, end] = FieldSpans(*at)[static_cast<std::size_t>(c.Field)];
        at->replace(begin, end - begin, *place->Text);
    }
    return JoinedBlock(lines);
}

} // namespace

std::optional<std::string> Damaged(const std::string& block, const TDamageCase& c)
{
    // Reads the block anew on each call, whereas DamageCases shares one read across all its cases.
    return DamagedOf(TBlockRead(block), c);
}

std::vector<TDamageCase> DamageCases(const std::string& block, bool full, std::uint32_t seed)
{
    // The block is read once; a case is listed without its damaged block made.
    const TBlockRead read(block);
    const std::vector<TDamageRecord>& records = read.Records;
    std::vector<TDamageCase> cases;
    std::set<std::string> names;
    // The pair matters only on the KeyPair road. There a missing pair falls back to the record's
    // own pair or to 1; on any other road it is cleared. A case is kept only where PlaceOf finds a
    // place and its Name has not been seen.
    const auto add = [&](TDamageCase c) {
        if (c.Road == TRoad::KeyPair && c.Pair == 0)
            c.Pair = c.Record.Pair > 0 ? c.Record.Pair : 1;
        if (c.Road != TRoad::KeyPair)
            c.Pair = 0;
        if (PlaceOf(read, c) && names.insert(c.Name()).second)
            cases.push_back(std::move(c));
    };
    // WholeLine comes first, then every field index from 0 to FieldCount - 1.
    std::vector<int> fields{WholeLine};
    for (int field = 0; field < FieldCount; ++field)
        fields.push_back(field);
    if (records.empty())
        return cases;

    if (full) {
        // Tries every record × field × damage × road the damage Applies to, and leaves the rest to
        // add's filters.
        for (const TDamageRecord& record : records)
            for (const int field : fields)
                for (const TDamageKind damage : AllDamages())
                    for (const TRoad road : AllRoads())
                        if (Applies(damage, field))
                            add({record, field, damage, road, 0});
        return cases;
    }

    std::mt19937 random(seed);
    // Draws an index below count from the one generator, so the order of draws fixes the sample.
    const auto any = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    // A record of each role in turn, so that own records, chained records and objects all meet
    // the fields and damages.
    std::vector<std::vector<TDamageRecord>> byRole(3);
    for (const TDamageRecord& record : records)
        byRole[static_cast<std::size_t>(record.Role)].push_back(record);
    std::size_t turn = any(3);
    // Each call moves to the next role from a random start and skips empty roles. With records
    // non-empty, three tries always reach a role with records.
    const auto pick = [&]() -> const TDamageRecord& {
        for (std::size_t tries = 0; tries < 3; ++tries) {
            const std::vector<TDamageRecord>& role = byRole[turn++ % 3];
            if (!role.empty())
                return role[any(role.size())];
        }
        return records[any(records.size())];
    };
    const std::vector<TRoad> roads = AllRoads();
    // Every field with every damage it takes, on a road in turn.
    std::size_t road = any(roads.size());
    for (const int field : fields)
        for (const TDamageKind damage : AllDamages())
            if (Applies(damage, field))
                add({pick(), field, damage, roads[road++ % roads.size()], static_cast<int>(1 + any(KeyPairs))});
    // Every road with every damage, on a field it takes.
    for (const TRoad r : roads)
        for (const TDamageKind damage : AllDamages()) {
            // Every kind of damage takes at least one field (Gone and Twice take WholeLine), so
            // taking is never empty and any never divides by 0.
            std::vector<int> taking;
            std::copy_if(fields.begin(), fields.end(), std::back_inserter(taking),
                         [damage](int field) { return Applies(damage, field); });
            add({pick(), taking[any(taking.size())], damage, r, static_cast<int>(1 + any(KeyPairs))});
        }
    // Each key of every pair (and the rocker of a pair made one) on its pair's road; and with a
    // number the device has none of, opened and on its pair's road.
    const TDamageKind pairDamages[] = {TDamageKind::BeyondField, TDamageKind::Unreadable, TDamageKind::Dangling};
    const int pairFields[] = {Param2Field, FirstBoolField, NextField};
    // The three damages rotate over the paired own records from a random start: Param2 beyond its
    // width, Bool1 unreadable, or Next dangling. Each such record also gets an Unheard number on
    // the Open and KeyPair roads.
    std::size_t kind = any(std::size(pairDamages));
    for (const TDamageRecord& record : records)
        if (record.Role == TRecordRole::Own && record.Pair > 0) {
            const std::size_t k = kind++ % std::size(pairDamages);
            add({record, pairFields[k], pairDamages[k], TRoad::KeyPair, record.Pair});
            for (const TRoad r : {TRoad::Open, TRoad::KeyPair})
                add({record, Param2Field, TDamageKind::Unheard, r, record.Pair});
        }
    // A key's object whose Parent names the handle a new record would take, its line set aside,
    // and another pair switched, which makes records: the reservation keeps the handle from them.
    for (const TDamageRecord& record : records) {
        // The key or rocker the object belongs to: the record whose handle is the object's
        // Function and which has a pair.
        const auto key = std::find_if(records.begin(), records.end(), [&record](const TDamageRecord& r) {
            return r.Handle == record.Function && r.Pair > 0;
        });
        if (record.Role == TRecordRole::Object && key != records.end()) {
            // The road switches the next pair round, so pair 5 gives 1 and pair 2 gives 3. Only
            // the first such object is tried, even if add rejects it.
            add({record, ParentField, TDamageKind::DanglingFree, TRoad::KeyPair, key->Pair % KeyPairs + 1});
            break;
        }
    }
    return cases;
}

std::uint32_t DamageSeed()
{
    const char* seed = std::getenv("PANELCONF_DAMAGE_SEED");
    // An unset or empty variable gives the fixed seed. Text strtoul cannot read gives 0, and
    // larger numbers are cut to 32 bits.
    return seed && *seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 20261216u;
}

bool DamageFull()
{
    const char* full = std::getenv("PANELCONF_DAMAGE_FULL");
    // Any non-empty value other than exactly 0 chooses the full product, so 00 and false do too.
    return full && *full && std::string_view(full) != "0";
}

} // namespace testsupport
