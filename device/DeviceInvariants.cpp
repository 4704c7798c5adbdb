/*
 * Checks a device's data block against the project database and, when one is given, against the
 * block as it was first read. The result is the text of all failures, empty when every check
 * holds. The records of the block's DB section are read by ReadRecordSection. CheckObjects
 * compares object records with the project's active objects, and CheckAsRead and CheckChains
 * compare with the read block, so breakage that was already there is not reported. Lines set aside
 * by the reader are counted leniently, as possibly standing for records that could not be read.
 */
#include "device/DeviceInvariants.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "records/CommaText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Field index 2 is Typ, after Handle and Name.
constexpr std::size_t TypField = 2;
// Param4, the object's number, after Handle, Name, Typ, Parent, System, Next and Param1..Param3.
constexpr std::size_t ObjectNumberField = 9;

// A block without a DB section gives an empty read, so every later check sees no records.
TRecordSectionRead RecordsOf(std::string_view block)
{
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    return db ? ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{};
}

// The whole field must be digits with an optional minus. For example, "12x", "", " 5" and "+5" all
// give nullopt.
std::optional<std::int64_t> Number(std::string_view field)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// The numbers come out in ascending order from the set; for example {3, 1} gives "1, 3".
std::string Joined(const std::set<std::int64_t>& numbers)
{
    std::string text;
    for (const std::int64_t number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

// What the lines set aside may hold of objects: the numbers of those that read as an object's
// record, and how many may be an object whose number cannot be read (each one object at most).
struct TSetAsideObjects {
    std::set<std::int64_t> Numbers;
    std::size_t Unknown = 0;
};

// A leading '#' is dropped before the split. A line whose Typ reads as another type is skipped. A
// line whose Typ cannot be read, or an object line whose number cannot be read, counts once in
// Unknown.
TSetAsideObjects SetAsideObjects(const std::vector<std::string>& lines)
{
    TSetAsideObjects objects;
    for (const std::string& line : lines) {
        const std::string_view text = !line.empty() && line.front() == '#' ? std::string_view(line).substr(1) : line;
        const std::vector<std::string> fields = SplitCommaText(text);
        const std::optional<std::int64_t> typ = fields.size() > TypField ? Number(fields[TypField]) : std::nullopt;
        if (typ && *typ != DT_ETS_OBJEKT)
            continue;
        const std::optional<std::int64_t> number =
            typ && fields.size() > ObjectNumberField ? Number(fields[ObjectNumberField]) : std::nullopt;
        if (number)
            objects.Numbers.insert(*number);
        else
            ++objects.Unknown;
    }
    return objects;
}

// The project's active objects of the device: number -> how many.
std::map<std::int64_t, int> ProjectObjects(host::TSqlDatabase& project, std::int32_t deviceId)
{
    std::map<std::int64_t, int> numbers;
    host::TSqlStatement objects(project, "SELECT number FROM device_object WHERE device_id = ?1 AND active > 0");
    objects.Bind(1, deviceId);
    while (objects.Step())
        ++numbers[objects.Int64(0)];
    return numbers;
}

// The handles of the object records below no record of the block (nor a line set aside). A line
// set aside whose handle cannot be read may be the record of one parent missing, and no other.
std::set<std::int32_t> OrphanObjects(const TRecordSectionRead& read)
{
    std::set<std::int32_t> handles;
    for (const auto& [key, record] : read.Records)
        handles.insert(record.Handle);
    std::size_t unread = 0;
    for (const std::string& line : read.SetAside) {
        const std::int32_t handle = SetAsideLineHandle(line);
        handles.insert(handle);
        unread += handle == 0 ? 1 : 0;
    }
    std::set<std::int32_t> standFor; // the parents missing that such a line may be
    std::set<std::int32_t> orphans;
    for (const auto& [key, record] : read.Records) {
        if (record.Typ != DT_ETS_OBJEKT || (record.Parent != 0 && handles.contains(record.Parent)))
            continue;
        const bool mayBeUnread = record.Parent != 0 && (standFor.contains(record.Parent) || standFor.size() < unread);
        if (mayBeUnread) {
            standFor.insert(record.Parent);
            continue;
        }
        orphans.insert(record.Handle);
    }
    return orphans;
}

// orphansAsRead: object records the block read had below no record already; they are kept so.
void CheckObjects(host::TSqlDatabase& project, std::int32_t deviceId, const TRecordSectionRead& read,
                  const std::set<std::int32_t>& orphansAsRead, std::ostringstream& failures)
{
    // A record kept twice under its handle (the second is written back as read) is one object.
    std::map<std::int64_t, std::set<std::int32_t>> recorded; // number -> handles
    for (const auto& [key, record] : read.Records)
        if (record.Typ == DT_ETS_OBJEKT)
            recorded[record.Param4].insert(record.Handle);
    std::set<std::int32_t> orphans = OrphanObjects(read);
    // Orphans the read block already had are removed, so only orphans created since then are
    // reported.
    for (const std::int32_t handle : orphansAsRead)
        orphans.erase(handle);
    const TSetAsideObjects setAside = SetAsideObjects(read.SetAside);
    const std::map<std::int64_t, int> active = ProjectObjects(project, deviceId);

    std::set<std::int64_t> twice;
    for (const auto& [number, owners] : recorded)
        if (owners.size() > 1)
            twice.insert(number);
    if (!twice.empty())
        failures << "Objektnummern mit mehr als einem Objektdatensatz im Block: " << Joined(twice) << "\n";
    twice.clear();
    for (const auto& [number, count] : active)
        if (count > 1)
            twice.insert(number);
    if (!twice.empty())
        failures << "Objektnummern mehrfach aktiv im Projekt: " << Joined(twice) << "\n";

    std::set<std::int64_t> missing;
    for (const auto& [number, count] : active)
        if (!recorded.contains(number) && !setAside.Numbers.contains(number))
            missing.insert(number);
    // Missing numbers are tolerated up to the count of unreadable set-aside lines. With 2 such
    // lines, 2 missing objects pass, while 3 fail and all three are listed.
    if (missing.size() > setAside.Unknown)
        failures << "Objekte des Projekts ohne Objektdatensatz im Block: " << Joined(missing) << "\n";
    std::set<std::int64_t> extra;
    for (const auto& [number, owners] : recorded)
        if (!active.contains(number))
            extra.insert(number);
    if (!extra.empty())
        failures << "Objektdatensaetze ohne aktives Objekt im Projekt: " << Joined(extra) << "\n";
    if (!orphans.empty()) {
        // Copied to an int64 set only so that Joined can format the handles.
        std::set<std::int64_t> numbers(orphans.begin(), orphans.end());
        failures << "Objektdatensaetze ohne ihre Funktion im Block (Handle): " << Joined(numbers) << "\n";
    }
}

// The records of the owners whose chain runs into a line set aside, by owner, as read.
std::map<std::int32_t, std::vector<std::string>> HeldRecords(const TRecordSectionRead& read)
{
    // For each owner that the repair holds back, collects its own record and its Typ 0 records
    // whose Parent is that owner, as text, for a verbatim comparison.
    const TChainRepair repair =
        RepairRecordChains(read.Records, SetAsideHandles(read.SetAside), [](const TDatenStruktur&) { return 0; });
    std::map<std::int32_t, std::vector<std::string>> held;
    for (const std::int32_t owner : repair.Held)
        for (const auto& [key, record] : read.Records)
            if (record.Handle == owner || (record.Typ == 0 && record.Parent == owner))
                held[owner].push_back(record.ToString());
    return held;
}

// No chain is broken that the block read had whole.
void CheckChains(const TRecordSectionRead& read, const TRecordSectionRead& before, std::ostringstream& failures)
{
    // Only chains that cannot be walked now but could be walked in the read block are reported.
    std::set<std::int64_t> broken;
    const std::set<std::int32_t> brokenBefore = UnwalkableChains(before.Records);
    for (const std::int32_t handle : UnwalkableChains(read.Records))
        if (!brokenBefore.contains(handle))
            broken.insert(handle);
    if (!broken.empty())
        failures << "Ketten, die nicht mehr zu ihren Datensaetzen fuehren (Handle): " << Joined(broken) << "\n";
}

void CheckAsRead(const TRecordSectionRead& read, std::string_view readBlock, std::ostringstream& failures)
{
    const TRecordSectionRead before = RecordsOf(readBlock);
    // A multiset, so a set-aside line that was read twice must be written twice; each match
    // consumes one copy.
    std::multiset<std::string> now(read.SetAside.begin(), read.SetAside.end());
    for (const std::string& line : before.SetAside) {
        const auto found = now.find(line);
        if (found == now.end())
            failures << "Zurueckgestellte Zeile nicht wie gelesen geschrieben: " << line.substr(0, 60) << "\n";
        else
            now.erase(found);
    }
    std::set<std::string> lines;
    std::set<std::int32_t> owners;
    for (const auto& [key, record] : read.Records) {
        lines.insert(record.ToString());
        owners.insert(record.Handle);
    }
    // A held record must come back exactly as read, unless its owner is gone from the records
    // altogether.
    for (const auto& [owner, records] : HeldRecords(before)) {
        if (!owners.contains(owner))
            continue; // the function went as a whole
        for (const std::string& line : records)
            if (!lines.contains(line))
                failures << "Gehaltener Datensatz nicht wie gelesen geschrieben (Handle " << owner
                         << "): " << line.substr(0, 60) << "\n";
    }
}

} // namespace

// An empty readBlock means no orphans are excused and the as-read and chain checks are skipped.
// Otherwise the read block's orphans are exempted from the object check.
std::string DeviceInvariantFailures(host::TSqlDatabase& project, std::int32_t deviceId, std::string_view block,
                                    std::string_view readBlock)
{
    std::ostringstream failures;
    const TRecordSectionRead read = RecordsOf(block);
    CheckObjects(project, deviceId, read,
                 readBlock.empty() ? std::set<std::int32_t>() : OrphanObjects(RecordsOf(readBlock)), failures);
    if (!readBlock.empty()) {
        CheckAsRead(read, readBlock, failures);
        CheckChains(read, RecordsOf(readBlock), failures);
    }
    return failures.str();
}

std::string DeviceInvariantFailures(host::TSqlDatabase& project, std::int32_t deviceId)
{
    const std::optional<std::string> block = host::ReadDeviceBlob(project, deviceId);
    // A missing blob gives one failure line, not an empty text, so the caller never takes it for a
    // pass.
    if (!block)
        return "Kein Block des Ger\xE4ts " + std::to_string(deviceId) + " im Projekt\n";
    return DeviceInvariantFailures(project, deviceId, *block);
}

std::string DeviceInvariantFailures(const std::string& projectPath, std::int32_t deviceId, std::string_view readBlock)
{
    // The project is opened read-only, so the checks cannot change it.
    host::TProjectDatabase project(projectPath, host::TProjectDatabase::TAccess::ReadOnly);
    const std::optional<std::string> block = host::ReadDeviceBlob(project.Sql(), deviceId);
    if (!block)
        return "Kein Block des Ger\xE4ts " + std::to_string(deviceId) + " im Projekt\n";
    return DeviceInvariantFailures(project.Sql(), deviceId, *block, readBlock);
}
