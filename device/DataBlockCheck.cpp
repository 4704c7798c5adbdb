#include "device/DataBlockCheck.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/RecordChains.h"
#include "device/RecordFieldRows.h"
#include "records/DatenStruktur.h"
#include "records/TextLines.h"
#include "device/RecordSectionReader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

using DataBlockNames::CloseTag;
using DataBlockNames::OpenTag;

// The name of a section the line opens ("<name>"); none for any other line.
std::optional<std::string_view> OpenedSection(std::string_view line)
{
    if (line.size() < 3 || line.front() != '<' || line.back() != '>' || line[1] == '/')
        return std::nullopt;
    return line.substr(1, line.size() - 2);
}

// The sections this version writes after the records: their names, as a person reads them after
// "Der Bereich", and what the device opened from the block uses in the place of one that is
// missing (the program's own files; nothing is said of the compiler's data).
struct TTrailingSection {
    const char* Name;
    const char* Words;
    const char* StandIn;
};
constexpr TTrailingSection TrailingSections[] = {
    {DataBlockNames::SectionCompData,
     "der \xFC"
     "bersetzten Ger\xE4tedaten",
     ""},
    {DataBlockNames::SectionCharSet, "des Zeichensatzes", "den Zeichensatz"},
    {DataBlockNames::SectionDeviceText, "der Ger\xE4tetexte", "die Ger\xE4tetexte"},
};

// The parts joined by ", ", the last one by last.
std::string Enumerated(const std::vector<std::string>& parts, const char* last)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? last : ", ") + parts[i];
    return text;
}

// A record whose Next names no record, or one that is no further record of the same chain: the
// function named as the tree names it, what of its settings is kept and what is lost, the
// handles in brackets for support.
std::string BrokenChainText(const TDatenStruktur& record, const std::string& words, const char* what)
{
    return (words.empty() ? std::string("Die Einstellungen einer Funktion") : "Die Einstellungen von " + words)
           + " sind besch\xE4"
             "digt. "
           + what + " (Handle: " + std::to_string(record.Handle) + ", Next: " + std::to_string(record.Next) + ").";
}

} // namespace

const std::string& TBlockFindings::First() const
{
    return !OtherProduct.empty() ? OtherProduct
           : !Sections.empty()   ? Sections
           : !Records.empty()    ? Records
                                 : OtherDevice;
}

std::string TDataBlockCheck::Problem(std::string_view block) const
{
    const std::optional<TBlobSection> db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    return Problem(block,
                   db ? ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{});
}

std::string TDataBlockCheck::Problem(std::string_view block, const TRecordLines& records) const
{
    return Findings(block, records).First();
}

TBlockFindings TDataBlockCheck::Findings(std::string_view block, const TRecordLines& records) const
{
    TBlockFindings found;
    const std::optional<TBlobSection> version = TBlobSection::Find(block, DataBlockNames::SectionVersion);
    const std::string_view lines =
        version ? block.substr(version->ContentBegin, version->ContentSize()) : std::string_view();
    // Another product type's block holds no data of this device, whatever its form.
    if (version && demands_.OtherProduct) {
        found.OtherProduct = demands_.OtherProduct(KeyValue(lines, DataBlockNames::KeyVersion));
        if (!found.OtherProduct.empty())
            return found;
    }
    std::vector<std::string> closed;
    found.Sections = SectionProblem(block, closed);
    if (version) {
        if (found.Sections.empty())
            found.Sections = MissingSection(block, closed, lines);
        found.OtherDevice = DeviceProblem(lines);
    }
    if (found.Sections.empty())
        found.Records = RecordProblem(records);
    return found;
}

std::string TDataBlockCheck::SectionProblem(std::string_view block, std::vector<std::string>& closed) const
{
    // A section opened must close, and outside the sections no line is a broken tag: a cut
    // block is damaged wherever it was cut.
    std::optional<std::string> open;
    std::string closeTag;
    std::size_t from = 0;
    while (from < block.size()) {
        std::size_t end = block.find('\n', from);
        if (end == std::string_view::npos)
            end = block.size();
        std::string_view line = block.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (open) {
            if (line == closeTag) {
                closed.push_back(std::move(*open));
                open.reset();
            }
        } else if (const auto name = OpenedSection(line)) {
            open = std::string(*name);
            closeTag = CloseTag(*open);
        } else if (!line.empty() && line.front() == '<') {
            return "Eine Zeile au\xDF"
                   "erhalb der Bereiche des Datenblocks ist besch\xE4"
                   "digt (Zeile: "
                   + std::string(line.substr(0, 40)) + ").";
        }
        from = end + 1;
    }
    if (open)
        return "Ein Bereich des Datenblocks ist nicht abgeschlossen: der Datenblock ist unvollst\xE4ndig ("
               + OpenTag(*open) + " ohne " + CloseTag(*open) + ").";
    for (const std::string_view name : {DataBlockNames::SectionVersion, DataBlockNames::SectionDB}) {
        if (!TBlobSection::Find(block, name))
            return MissingSectionText(name);
    }
    return {};
}

std::string TDataBlockCheck::MissingSection(std::string_view block, const std::vector<std::string>& closed,
                                            std::string_view versionLines) const
{
    // The version text says who wrote the block: the writer of this version writes, after the
    // records, every one of these sections, and a line break after its last line, whether the
    // block names its device or not; a block of the predecessor's version needs only its
    // Version and DB.
    if (!demands_.WritesEverySection
        || !demands_.WritesEverySection(KeyValue(versionLines, DataBlockNames::KeyVersion)))
        return {};
    // Every section missing, in one line, each named once; the tags only in brackets.
    std::vector<std::string> words;
    std::vector<std::string> tags;
    std::vector<std::string> standIns;
    for (const TTrailingSection& section : TrailingSections) {
        if (std::find(closed.begin(), closed.end(), section.Name) != closed.end())
            continue;
        words.emplace_back(section.Words);
        tags.push_back(OpenTag(section.Name));
        if (*section.StandIn)
            standIns.emplace_back(section.StandIn);
    }
    if (!words.empty())
        return "Der Datenblock ist unvollst\xE4ndig: "
               + std::string(words.size() == 1 ? "Der Bereich " : "Die Bereiche ") + Enumerated(words, " und ")
               + (words.size() == 1 ? " fehlt" : " fehlen") + " (" + Enumerated(tags, ", ") + ")."
               + (standIns.empty() ? ""
                                   : " Wird das Ger\xE4t aus diesem Datenblock ge\xF6"
                                     "ffnet, verwendet es stattdessen "
                                         + Enumerated(standIns, " und ") + " des Programms.");
    // Cut within its last line, or right after it: what followed is lost (the expanded nodes,
    // the global-parameter mark).
    if (!block.empty() && block.back() != '\n') {
        const std::size_t start = block.find_last_of('\n');
        std::string_view last = block.substr(start == std::string_view::npos ? 0 : start + 1);
        if (!last.empty() && last.back() == '\r')
            last.remove_suffix(1);
        return "Der Datenblock ist unvollst\xE4ndig: Er bricht nach seiner letzten Zeile ab, was danach stand, fehlt "
               "(letzte Zeile: \x84"
               + std::string(last.substr(0, 40)) + "\x93).";
    }
    return {};
}

std::string TDataBlockCheck::DeviceProblem(std::string_view versionLines) const
{
    if (demands_.DeviceId == 0)
        return {};
    // Only a whole positive number names a device.
    const std::string value = KeyValue(versionLines, DataBlockNames::KeyDeviceId);
    std::int32_t named = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), named);
    if (error != std::errc() || end != value.data() + value.size() || named <= 0 || named == demands_.DeviceId)
        return {};
    return "Der Datenblock ist der eines anderen Ger\xE4ts (" + std::string(DataBlockNames::KeyDeviceId) + "=" + value
           + "), nicht der dieses Ger\xE4ts (" + std::to_string(demands_.DeviceId) + ").";
}

std::string TDataBlockCheck::RecordProblem(const TRecordLines& records) const
{
    // A line that is no whole record is damage like any other: the first one is named.
    if (!records.Findings.empty())
        return records.Findings.front();
    // The records sorted by handle, those of one handle in the order of their lines; each entry
    // holds the fields the checks below read, so that they walk one small array, not the records.
    struct TEntry {
        std::int32_t Handle;
        std::int32_t Line;
        std::int32_t Next;
        std::int32_t Parent;
        std::int32_t System;
        std::int16_t Typ;
        const TDatenStruktur* Record;
    };
    std::vector<TEntry> byHandle;
    byHandle.reserve(records.Records.size());
    bool system = demands_.SystemTyp == 0;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    for (const auto& [line, record] : records.Records) {
        byHandle.push_back({record->Handle, line, record->Next, record->Parent, record->System, record->Typ, record});
        system = system || record->Typ == demands_.SystemTyp;
        lowest = std::min(lowest, record->Handle);
        highest = std::max(highest, record->Handle);
    }
    // Handles as the handle table gives them out lie close together: each record is found in a
    // table by its handle (its place in byHandle), and byHandle put in their order from that
    // table. Others are sorted and searched.
    const bool dense = lowest >= 0 && static_cast<std::size_t>(highest) <= 4 * byHandle.size() + 4096;
    std::vector<std::int32_t> place(dense ? static_cast<std::size_t>(highest) + 1 : 0, -1);
    // Of the records whose handle came before, the one of the first line is named.
    const TEntry* twice = nullptr;
    if (dense) {
        for (std::size_t i = 0; i < byHandle.size(); ++i) {
            std::int32_t& at = place[static_cast<std::size_t>(byHandle[i].Handle)];
            if (at < 0)
                at = static_cast<std::int32_t>(i);
            else if (!twice || byHandle[i].Line < twice->Line)
                twice = &byHandle[i];
        }
        if (!twice) {
            std::vector<TEntry> ordered;
            ordered.reserve(byHandle.size());
            for (std::int32_t& at : place)
                if (at >= 0) {
                    ordered.push_back(byHandle[static_cast<std::size_t>(at)]);
                    at = static_cast<std::int32_t>(ordered.size() - 1);
                }
            byHandle.swap(ordered);
        }
    } else {
        const auto byHandleOrder = [](const TEntry& a, const TEntry& b) { return a.Handle < b.Handle; };
        // Records written in the order of their handles are seldom out of it: no sort then.
        if (!std::is_sorted(byHandle.begin(), byHandle.end(), byHandleOrder))
            std::stable_sort(byHandle.begin(), byHandle.end(), byHandleOrder);
        for (std::size_t i = 1; i < byHandle.size(); ++i)
            if (byHandle[i].Handle == byHandle[i - 1].Handle && (!twice || byHandle[i].Line < twice->Line))
                twice = &byHandle[i];
    }
    if (twice)
        return TwoRecordsOfOneNumber(twice->Record->Name, twice->Record->Handle);
    if (!system)
        return MissingDeviceRecordText(demands_.SystemTyp, !byHandle.empty());
    const auto findEntry = [&byHandle, &place, dense](std::int32_t handle) -> const TEntry* {
        if (dense) {
            if (handle < 0 || static_cast<std::size_t>(handle) >= place.size()
                || place[static_cast<std::size_t>(handle)] < 0)
                return nullptr;
            return &byHandle[static_cast<std::size_t>(place[static_cast<std::size_t>(handle)])];
        }
        const auto found = std::lower_bound(byHandle.begin(), byHandle.end(), handle,
                                            [](const TEntry& e, std::int32_t h) { return e.Handle < h; });
        return found != byHandle.end() && found->Handle == handle ? &*found : nullptr;
    };
    const auto find = [&findEntry](std::int32_t handle) -> const TDatenStruktur* {
        const TEntry* found = findEntry(handle);
        return found ? found->Record : nullptr;
    };
    // Every Next names a further record of the same chain: one that is there, an additional
    // record of the chain's owner, named by no other record (a chain that runs into itself or
    // into another chain names one twice).
    // By handle where the handles are dense (a Next found is within the table), else a set.
    std::vector<bool> namedTable(place.size(), false);
    std::unordered_set<std::int32_t> namedSet;
    const auto nameOnce = [&](std::int32_t handle) {
        if (!dense)
            return namedSet.insert(handle).second;
        const auto at = static_cast<std::size_t>(handle);
        if (namedTable[at])
            return false;
        namedTable[at] = true;
        return true;
    };
    for (const TEntry& entry : byHandle) {
        if (entry.Next <= 0)
            continue;
        const TEntry* next = findEntry(entry.Next);
        const std::int32_t owner = entry.Typ == AdditionalRecordTyp ? entry.Parent : entry.Handle;
        if (!next && demands_.ChainJoins && demands_.ChainJoins(owner))
            continue;
        const TDatenStruktur& record = *entry.Record;
        const char* what =
            !next ? "Ein Teil von ihnen fehlt im Datenblock und ist verloren; was da ist, geht nicht verloren"
            : next->Typ != AdditionalRecordTyp || next->Parent != owner || next->System != entry.System
                ? "Einer ihrer Teile verweist auf Daten, die nicht zu ihnen geh\xF6ren. Nichts davon geht verloren, "
                  "auch diese Daten nicht"
            : !nameOnce(entry.Next)
                ? "Einer ihrer Teile verweist auf Daten, die schon zu anderen Einstellungen geh\xF6ren. Nichts davon "
                  "geht verloren, auch die anderen Einstellungen nicht"
                : nullptr;
        if (what)
            return BrokenChainText(record,
                                   RecordWords(record,
                                               [&find](std::int32_t handle) {
                                                   const TDatenStruktur* found = find(handle);
                                                   return found ? found->Name : std::string();
                                               }),
                                   what);
    }
    // No record hangs below a further record of a chain: those hold settings, no functions.
    for (const TEntry& entry : byHandle) {
        const TEntry* parent = entry.Parent > 0 ? findEntry(entry.Parent) : nullptr;
        if (!parent || parent->Typ != AdditionalRecordTyp || entry.Typ == AdditionalRecordTyp)
            continue;
        const TDatenStruktur& record = *entry.Record;
        return "\x84" + record.Name + "\x93 h\xE4ngt an einem Datensatz der Einstellungen einer Funktion (Handle: "
               + std::to_string(record.Handle) + ", Parent: " + std::to_string(record.Parent) + ").";
    }
    return {};
}

std::string TwoRecordsOfOneNumber(const std::string& name, std::int32_t handle)
{
    return TwoRecordsOfOneNumberHead + ("\x84" + name + "\x93 (Handle ") + std::to_string(handle) + ").";
}

std::string MissingSectionText(std::string_view section)
{
    const std::string words = section == DataBlockNames::SectionDB        ? "der Datens\xE4tze"
                              : section == DataBlockNames::SectionVersion ? "der Versionsangaben"
                                                                          : "\x84" + std::string(section) + "\x93";
    return "Der Bereich " + words + " fehlt im Datenblock (" + OpenTag(section) + ").";
}

std::string MissingDeviceRecordText(std::int16_t systemTyp, bool anyRecord)
{
    if (!anyRecord)
        return "Der Bereich der Datens\xE4tze enth\xE4lt keinen Datensatz (" + OpenTag(DataBlockNames::SectionDB)
               + ").";
    return "Unter den Datens\xE4tzen fehlt der Datensatz des Ger\xE4ts selbst (" + OpenTag(DataBlockNames::SectionDB)
           + ", Typ " + std::to_string(systemTyp) + ").";
}

TDevicePlace DevicePlace(const std::map<std::int32_t, TDatenStruktur>& records, std::int16_t systemTyp)
{
    std::unordered_set<std::int32_t> handles;
    bool behind = false;
    for (const auto& [line, record] : records) {
        const bool first = handles.insert(record.Handle).second;
        if (record.Typ != systemTyp)
            continue;
        if (first)
            return TDevicePlace::Found;
        behind = true;
    }
    return behind ? TDevicePlace::Behind : TDevicePlace::Missing;
}
