#include "dialogs/project/GlobalParameterBlock.h"

#include "device/BlockRecordWriter.h"
#include "device/DeviceInstanz.h"
#include "records/DatenManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

// Why the copy leaves the function's settings in the target alone, in the user's words: what
// the copy did not take over and what stays; the handle for support (Windows-1252).
std::string Refusal(const std::string& function, const std::string& why, std::int32_t handle)
{
    return "Funktion \x84" + function
           + "\x93 nicht \xFC"
             "bernommen: "
           + why + "; der Datenblock bleibt unver\xE4ndert (Handle " + std::to_string(handle) + ")";
}

// A line set aside read as far as it goes; none when it has too few fields for a record.
std::optional<TDatenStruktur> Leniently(std::string_view line)
{
    if (IsCommentedRecord(line))
        line.remove_prefix(1);
    TDatenStruktur record;
    try {
        record.Fill(std::string(line));
    } catch (const E_DatenStruktur&) {
        return std::nullopt;
    }
    return record;
}

} // namespace

TGlobalParameterBlock::TGlobalParameterBlock(std::string_view section)
    : read_(ReadRecordSection(section)), table_("", 0)
{
    table_.GetRecords() = std::move(read_.Records);
    read_.Records.clear();
}

TGlobalParameterBlock::TFind TGlobalParameterBlock::Target(std::int16_t typ, std::int32_t posId,
                                                           const std::string& function,
                                                           const std::set<std::int32_t>& held, TDatenStruktur*& target,
                                                           std::string& reason)
{
    target = nullptr;
    TDatenStruktur* found = nullptr;
    for (auto& [key, record] : table_.GetRecords()) {
        if (record.Typ == typ && record.Param1 == posId) {
            found = &record;
            break;
        }
    }
    reason = HeldRefusal(typ, posId, found, held, function);
    if (!reason.empty())
        return TFind::Refused;
    target = found;
    if (!target) {
        const bool unknownLine = std::any_of(read_.SetAside.begin(), read_.SetAside.end(),
                                             [](const std::string& line) { return !Leniently(line); });
        if (!unknownLine)
            return TFind::None;
        // Whether that line holds the function, nobody can tell.
        reason = "Funktion \x84" + function
                 + "\x93 nicht \xFC"
                   "bernommen: eine Zeile des Datenblocks ist nicht lesbar und kann ihr Datensatz sein; der "
                   "Datenblock bleibt unver\xE4ndert";
        return TFind::Refused;
    }
    reason = ChainProblem(*target, function);
    if (!reason.empty()) {
        target = nullptr;
        return TFind::Refused;
    }
    return TFind::Found;
}

std::string TGlobalParameterBlock::HeldRefusal(std::int16_t typ, std::int32_t posId, const TDatenStruktur* target,
                                               const std::set<std::int32_t>& held, const std::string& function) const
{
    for (const std::string& line : read_.SetAside) {
        const std::optional<TDatenStruktur> record = Leniently(line);
        if (record && record->Typ == typ && record->Param1 == posId)
            return Refusal(function, "ihr Datensatz ist nicht lesbar", record->Handle);
    }
    if (!target)
        return {};
    if (held.contains(target->Handle))
        return Refusal(function,
                       "ihre Einstellungen sind besch\xE4"
                       "digt, unver\xE4ndert gelassen",
                       target->Handle);
    // The held function the target hangs at or that hangs at it, by the name its record gives.
    for (const std::int32_t owner : held) {
        if (!TouchesHeld(table_.GetRecords(), {owner}, target->Handle))
            continue;
        const auto& records = table_.GetRecords();
        const auto record = std::find_if(records.begin(), records.end(),
                                         [owner](const auto& entry) { return entry.second.Handle == owner; });
        std::string name = record != records.end() ? record->second.Name : std::string();
        for (const std::string& line : read_.SetAside)
            if (const std::optional<TDatenStruktur> aside = Leniently(line);
                name.empty() && aside && aside->Handle == owner)
                name = aside->Name;
        return Refusal(function,
                       (name.empty() ? std::string("eine Funktion neben ihr") : "\x84" + name + "\x93")
                           + " besch\xE4"
                             "digt, unver\xE4ndert gelassen",
                       owner);
    }
    return {};
}

std::string TGlobalParameterBlock::ChainProblem(const TDatenStruktur& target, const std::string& function) const
{
    // The target and its additional records: a handle among them twice leaves open which the
    // copy would write.
    std::map<std::int32_t, int> counts;
    for (const auto& [key, record] : table_.GetRecords())
        ++counts[record.Handle];
    for (const std::string& line : read_.SetAside)
        ++counts[SetAsideLineHandle(line)];
    constexpr char twice[] = "ein Datensatz ihrer Einstellungen steht doppelt im Datenblock";
    if (counts[target.Handle] > 1)
        return Refusal(function, twice, target.Handle);
    for (const auto& [key, record] : table_.GetRecords())
        if (record.Typ == 0 && record.Parent == target.Handle && counts[record.Handle] > 1)
            return Refusal(function, twice, record.Handle);

    // The records themselves stay as they were read: a chain that cannot be walked is not
    // written into.
    const std::map<std::int32_t, TDatenStruktur>& records = table_.GetRecords();
    if (UnwalkableChains(records).contains(target.Handle))
        return Refusal(function, "die Kette ihrer Einstellungen ist unterbrochen", target.Handle);
    return {};
}

std::string TGlobalParameterBlock::Text() const
{
    const TBlockRecordWriter writer(held_, read_.SetAside);
    const auto walk = [this](const TBlockRecordWriter::TEach& each) {
        for (const auto& [key, record] : table_.GetRecords())
            each(record);
    };
    std::string text;
    writer.Append(
        text, walk, [](const TDatenStruktur&) { return true; }, {}, {}, false);
    return text;
}
