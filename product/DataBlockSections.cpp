// The sections of the device's data block: the writer and the reader.
#include "texts/Spredit.h"
#include "records/CommaText.h"
#include "records/DatenManager.h"
#include "records/TextLines.h"
#include "device/BlobSection.h"
#include "device/BlockRecordWriter.h"
#include "device/BlockReadFailure.h"
#include "device/DataBlockCheck.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "device/RecordFieldRows.h"
#include "device/RecordSectionReader.h"
#include "device/WriteStamp.h"
#include "device/WrittenRecordLines.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/datacore/DataBasis.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr char CrLf[] = "\r\n";
constexpr char HeldChainsText[] =
    "Die Einstellungen dieser Funktionen k\xF6nnen nicht vollst\xE4ndig gelesen werden; sie k\xF6nnen nicht "
    "ge\xE4ndert werden und bleiben beim Speichern unver\xE4ndert erhalten:";

using DataBlockNames::KeyCreate;
using DataBlockNames::KeyDeviceId;
using DataBlockNames::KeyDeviceName;
using DataBlockNames::KeySwCreatedDate;
using DataBlockNames::KeySwCreatedVersion;
using DataBlockNames::KeySwName;
using DataBlockNames::KeySwVersion;
using DataBlockNames::KeyVersion;
using DataBlockNames::KeyWriteStamp;
using DataBlockNames::ValueUnknown;

// One "key=value" line; CR, LF and NUL in the value become blanks, as in a record line.
std::string KeyLine(const char* key, const std::string& value)
{
    std::string line = std::string(key) + "=" + value;
    for (char& c : line)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return line;
}

// A tag with " %d" in it, for the window of that number.
std::string NumberedTag(const std::string& tag, int number)
{
    std::string text = tag;
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

// Room for a record line as the block is written; longer lines only make the block grow.
constexpr std::size_t ExpectedLineBytes = 256;

std::string ValueOrUnknown(const std::string& lines, std::string_view key)
{
    const std::string value = KeyValue(lines, key);
    return value.empty() ? ValueUnknown : value;
}

// The path with its extension replaced (or added).
std::string ChangeFileExt(const std::string& path, const std::string& extension)
{
    const auto nameStart = path.find_last_of('/') + 1; // npos + 1 == 0
    const auto dot = path.find_last_of('.');
    return (dot == std::string::npos || dot < nameStart ? path : path.substr(0, dot)) + extension;
}

// The findings, each on a line of its own after a line break; at most 20 of them.
std::string JoinedFindings(const std::vector<std::string>& findings)
{
    constexpr std::size_t Shown = 20;
    std::string text;
    for (std::size_t i = 0; i < findings.size() && i < Shown; ++i)
        text += "\n" + findings[i];
    if (findings.size() > Shown)
        text += "\n... und " + std::to_string(findings.size() - Shown) + " weitere";
    return text;
}

constexpr char DeviceDefaultsNote[] = "Der Ger\xE4"
                                      "tedatensatz (Handle 1) ist besch\xE4"
                                      "digt: das Ger\xE4"
                                      "t wurde mit den Voreinstellungen eines neuen "
                                      "Ger\xE4"
                                      "ts ge\xF6"
                                      "ffnet. Beim Speichern werden diese Voreinstellungen als Ger\xE4"
                                      "tedatensatz geschrieben.";

// The device's record as the open takes it from its damaged line: the fields that read as they
// were written, the defaults of a new device's in the others (Defaulted names them; all of them
// when the line is no record of the device's type).
struct TDeviceRecordRead {
    TDatenStruktur Record;
    bool AllDefaults = true;
    std::vector<std::string> Defaulted;
};

TDeviceRecordRead DeviceRecordFrom(const std::string& line, const TDatenStruktur& defaults, std::int16_t systemTyp)
{
    constexpr std::size_t TypField = 2;
    constexpr std::size_t FirstTextField = 35;
    const std::string text = IsCommentedRecord(line) ? line.substr(1) : line;
    TDatenStruktur asRead;
    try {
        asRead.Fill(text);
    } catch (const E_DatenStruktur&) {
        return {defaults, true, {}};
    }
    const std::vector<std::string> written = SplitCommaText(text);
    const std::vector<std::string> reread = SplitCommaText(asRead.ToString());
    std::vector<std::string> fields = SplitCommaText(defaults.ToString());
    const std::vector<std::string> names = SplitCommaText(defaults.GetHeaderLine().substr(1));
    const std::size_t count = std::min({written.size(), reread.size(), fields.size(), names.size()});
    if (count <= TypField || written[TypField] != reread[TypField] || asRead.Typ != systemTyp)
        return {defaults, true, {}};
    TDeviceRecordRead taken{defaults, false, {}};
    // A number too wide for the field its data object keeps it in is no more read than one
    // beyond its column.
    std::set<std::size_t> tooWide;
    constexpr std::size_t FirstParamField = 6;
    for (const int param : TooWideParams(asRead))
        tooWide.insert(FirstParamField + static_cast<std::size_t>(param) - 1);
    // The handle stays the defaults': the line set aside may name none. So do its place and its
    // chain (Parent, System, Next): the device record stands at the top and has no settings
    // chain, whatever a damaged line says; one that says otherwise is named.
    constexpr std::size_t ParentField = 3;
    constexpr std::size_t NextField = 5;
    for (std::size_t i = 1; i < count; ++i) {
        if (i >= ParentField && i <= NextField) {
            if (written[i] != fields[i])
                taken.Defaulted.push_back(names[i]);
            continue;
        }
        const bool readable =
            i == 1 || i >= FirstTextField || written[i] == reread[i] || (written[i] == "TRUE" && reread[i] == "true");
        if (readable && !tooWide.contains(i)) {
            fields[i] = reread[i];
            continue;
        }
        const std::string row = BoolFieldRow(systemTyp, names[i]);
        taken.Defaulted.push_back(row.empty() ? names[i] : "\x84" + row + "\x93 (" + names[i] + ")");
    }
    taken.Record.Fill(JoinCommaText(fields));
    return taken;
}

// What the box says of a device record taken from its damaged line.
std::string DeviceRecordNote(const TDeviceRecordRead& read)
{
    if (read.AllDefaults)
        return DeviceDefaultsNote;
    std::string names;
    for (const std::string& name : read.Defaulted)
        names += (names.empty() ? "" : ", ") + name;
    return "Der Ger\xE4tedatensatz (Handle 1) ist besch\xE4"
           "digt. Was von ihm lesbar war, wurde \xFC"
           "bernommen"
           + (names.empty() ? std::string(".")
                            : "; nur diese Felder haben die Voreinstellungen eines neuen Ger\xE4ts: " + names + ".")
           + " Beim Speichern wird der Ger\xE4tedatensatz so geschrieben.";
}

// One box for the damage of a block that opens: the record lines that were no whole record,
// each named once, and what becomes of them; without such lines what the whole-file check
// found, unless that is a handle twice, which the filing of the records names itself; and, for a
// device record taken from its defaults, that saving writes them.
// What the open did with the chains of settings records it could not follow: the functions
// named, and what an edit of them does.
struct TChainNotes {
    std::vector<std::string> Held;
};

std::string ChainNotesText(const TChainNotes& notes)
{
    std::string text;
    if (!notes.Held.empty())
        text += "\n\n" + std::string(HeldChainsText) + JoinedFindings(notes.Held);
    return text;
}

// Whether records of the type are made into a function's data object (the system object and
// the communication objects are not among them).
bool IsFunctionTyp(std::int16_t typ)
{
    return typ >= DT_TALVO_DISPLAY && typ <= DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG;
}

constexpr char SetAsideFunctionNote[] = " (bleibt erhalten, aber nur lesbar: ihr eigener Datensatz ist besch\xE4"
                                        "digt)";

// Whether a line set aside places the record it reads as: no more fields than a record has, and
// the fields that say which record it is, of what type, below which record of which table, read
// as they stand. Only a value field was read as 0 or false.
// Its handle may be one taken from elsewhere (handleGiven: its own field is not asked).
bool PlacesItsRecord(const std::string& line, const TDatenStruktur& asRead, bool handleGiven = false)
{
    const std::vector<std::string> fields = SplitCommaText(line);
    if (fields.size() > SplitCommaText(asRead.ToString()).size())
        return false;
    const std::vector<std::pair<std::size_t, std::int32_t>> place{
        {0, asRead.Handle}, {2, asRead.Typ}, {3, asRead.Parent}, {4, asRead.System}};
    return std::all_of(place.begin(), place.end(), [&fields, handleGiven](const auto& field) {
        return (handleGiven && field.first == 0)
               || (field.first < fields.size() && fields[field.first] == std::to_string(field.second));
    });
}

// Whether the handle of a line set aside reads as a record's handle.
bool HandleReads(const std::string& line, const TDatenStruktur& asRead)
{
    const std::vector<std::string> fields = SplitCommaText(line);
    return !fields.empty() && fields[0] == std::to_string(asRead.Handle) && asRead.Handle >= MinRecordHandle
           && asRead.Handle <= MaxRecordHandle;
}

// The one handle records name as their Parent that neither a record nor a line set aside has,
// where exactly one line (not commented out) has a handle that cannot be read; none else.
std::optional<std::int32_t> LostParentHandle(const std::map<std::int32_t, TDatenStruktur>& records,
                                             const std::vector<std::string>& setAside)
{
    std::set<std::int32_t> present;
    for (const auto& [key, record] : records)
        present.insert(record.Handle);
    std::size_t unreadable = 0;
    for (const std::string& line : setAside) {
        const std::int32_t handle = SetAsideLineHandle(line);
        present.insert(handle);
        TDatenStruktur asRead;
        try {
            asRead.FillAndCheck(line);
        } catch (const E_DatenStruktur&) {
            continue;
        }
        if (!IsCommentedRecord(line) && !HandleReads(line, asRead))
            ++unreadable;
    }
    if (unreadable != 1)
        return std::nullopt;
    std::set<std::int32_t> lost;
    for (const auto& [key, record] : records)
        if (record.Parent >= MinRecordHandle && !present.contains(record.Parent))
            lost.insert(record.Parent);
    return lost.size() == 1 ? std::optional<std::int32_t>(*lost.begin()) : std::nullopt;
}

// The record that stands for a line set aside whose place cannot be read: one of an unreadable
// type, or a function's own record of which the handle, parent or system does not read or names
// no record there. It is a kept line (DT_KEPT_LINE) below the record its Parent names, else below
// the device's record; its handle is the line's where that reads and is free, else one no record
// and no line has. None for another line, or one of a handle another record has.
std::optional<TDatenStruktur> KeptLineRecord(const std::string& line, const TDatenStruktur& asRead,
                                             const std::map<std::int32_t, const TDatenStruktur*>& byHandle,
                                             std::int32_t& freeHandle)
{
    constexpr std::size_t TypField = 2;
    const std::vector<std::string> fields = SplitCommaText(line);
    const bool typRead = fields.size() > TypField && fields[TypField] == std::to_string(asRead.Typ);
    if (typRead && !IsFunctionTyp(asRead.Typ))
        return std::nullopt;
    const bool handleRead = !fields.empty() && fields[0] == std::to_string(asRead.Handle)
                            && asRead.Handle >= MinRecordHandle && asRead.Handle <= MaxRecordHandle;
    if (handleRead && byHandle.contains(asRead.Handle))
        return std::nullopt;
    const TDatenStruktur* device = nullptr;
    for (const auto& [handle, record] : byHandle)
        if (record && record->Typ >= DT_SYSTEM_FIRST && record->Typ <= DT_SYSTEM_LAST) {
            device = record;
            break;
        }
    const auto parent = byHandle.find(asRead.Parent);
    const TDatenStruktur* above =
        parent != byHandle.end() && parent->second && asRead.Parent != asRead.Handle ? parent->second : device;
    if (!above)
        return std::nullopt;
    if (!handleRead && freeHandle > MaxRecordHandle)
        return std::nullopt;
    TDatenStruktur kept = asRead;
    kept.Typ = static_cast<std::int16_t>(DT_KEPT_LINE);
    kept.Handle = handleRead ? asRead.Handle : freeHandle++;
    kept.Parent = above->Handle;
    kept.System = above->System;
    kept.Next = 0;
    return kept;
}

// The functions whose own record is a line set aside that still reads as a record in its place,
// only a value read as 0 or false: each stays, made from what its line reads as, held with its
// chain, so that it is seen and refuses every change; the line is written back as it stood. A
// line whose place cannot be read stays as a kept line (KeptLineRecord), held so too.
std::vector<TDatenStruktur> KeepSetAsideFunctions(std::map<std::int32_t, TDatenStruktur>& records,
                                                  const std::vector<std::string>& setAside, THeldSettings& held)
{
    if (setAside.empty())
        return {};
    std::map<std::int32_t, const TDatenStruktur*> byHandle;
    std::int32_t freeHandle = MinRecordHandle;
    for (const auto& [key, record] : records) {
        byHandle.try_emplace(record.Handle, &record);
        freeHandle = std::max(freeHandle, record.Handle + 1);
    }
    for (const std::string& line : setAside)
        freeHandle = std::max(freeHandle, SetAsideLineHandle(line) + 1);
    // A line whose handle cannot be read stands for one record: where records name exactly one
    // handle as their Parent that neither a record nor another line has, and it is the only such
    // line, it is that record.
    std::optional<std::int32_t> lostHandle = LostParentHandle(records, setAside);
    std::vector<TDatenStruktur> kept;
    for (const std::string& line : setAside) {
        if (IsCommentedRecord(line))
            continue;
        TDatenStruktur asRead;
        std::string doubts;
        try {
            doubts = asRead.FillAndCheck(line);
        } catch (const E_DatenStruktur&) {
            continue;
        }
        if (doubts.empty())
            continue;
        if (lostHandle && !HandleReads(line, asRead)) {
            asRead.Handle = *lostHandle;
            lostHandle.reset();
        }
        const auto parent = byHandle.find(asRead.Parent);
        if (PlacesItsRecord(line, asRead, true) && IsFunctionTyp(asRead.Typ) && asRead.Handle >= MinRecordHandle
            && asRead.Handle <= MaxRecordHandle && !byHandle.contains(asRead.Handle) && parent != byHandle.end()
            && parent->second && parent->second->System == asRead.System) {
            byHandle.emplace(asRead.Handle, nullptr);
            kept.push_back(asRead);
        } else if (std::optional<TDatenStruktur> keptLine = KeptLineRecord(line, asRead, byHandle, freeHandle)) {
            byHandle.emplace(keptLine->Handle, nullptr);
            kept.push_back(*keptLine);
        }
    }
    for (const TDatenStruktur& owner : kept) {
        std::vector<TDatenStruktur> chain;
        for (const auto& [key, r] : records)
            if (r.Typ == DT_ADDITIONAL_RECORD && r.Parent == owner.Handle)
                chain.push_back(r);
        held.HoldSetAside(owner, std::move(chain));
        records.emplace(records.empty() ? 0 : records.rbegin()->first + 1, owner);
    }
    return kept;
}

// Why a block whose device record stands behind another record of its handle is refused.
constexpr char DeviceBehindText[] =
    "Vor dem Datensatz des Ger\xE4ts steht ein anderer Datensatz mit derselben Nummer (Handle); "
    "ohne seinen eigenen Datensatz kann das Ger\xE4t nicht ge\xF6"
    "ffnet werden.";

// A key or rocker names its function's record in Param4.
std::int32_t FunctionRecordOf(const TDatenStruktur& r)
{
    return r.Typ == DT_TS_TASTE || r.Typ == DT_TS_WIPPE ? r.Param4 : 0;
}

// A function as the tree names it, its handle for support.
std::string NamedFunction(const TDatenStruktur& r)
{
    return "\x84" + r.Name + "\x93 (Handle " + std::to_string(r.Handle) + ")";
}

// Holds the settings of the chains as read that run into a line set aside (a record taken in
// place of such a line, as the device's defaults, is none of the records read); the functions
// held. The chains off their layout are taken once the data objects state it.
TChainNotes TakeChains(const std::map<std::int32_t, TDatenStruktur>& records, const std::vector<std::string>& setAside,
                       THeldSettings& held)
{
    // Only a line set aside stops a chain here.
    if (setAside.empty())
        return {};
    const TChainRepair repair = RepairRecordChains(records, SetAsideHandles(setAside), FunctionRecordOf);
    const auto record = [&records](std::int32_t handle) -> const TDatenStruktur& {
        return std::find_if(records.begin(), records.end(),
                            [handle](const auto& e) { return e.second.Handle == handle; })
            ->second;
    };
    TChainNotes notes;
    for (const std::int32_t handle : repair.Held) {
        const TDatenStruktur& owner = record(handle);
        std::vector<TDatenStruktur> chain;
        for (const auto& [key, r] : records)
            if (r.Typ == DT_ADDITIONAL_RECORD && r.Parent == handle)
                chain.push_back(r);
        held.Hold(owner, std::move(chain));
        notes.Held.push_back(NamedFunction(owner));
    }
    return notes;
}

// Keeps the functions whose own record is a line set aside that still reads (below a record the
// device has, its defaults too), held, and what the lines set aside read as.
void TakeSetAsideFunctions(std::map<std::int32_t, TDatenStruktur>& records, const std::vector<std::string>& setAside,
                           THeldSettings& held, TChainNotes& notes)
{
    for (const TDatenStruktur& owner : KeepSetAsideFunctions(records, setAside, held))
        notes.Held.push_back(NamedFunction(owner) + SetAsideFunctionNote);
    if (!held.Empty())
        held.SeeAsideLines(setAside, records);
}

std::string DamageText(const std::vector<std::string>& findings, const std::string& damage, const std::string& context,
                       const std::optional<TDeviceRecordRead>& deviceRecord, const TChainNotes& chains)
{
    std::string text;
    if (!findings.empty())
        text = ReadFailureHead(context)
               + "\nZeilen, die nicht gelesen werden konnten; sie bleiben beim Speichern unver\xE4"
                 "ndert erhalten:"
               + JoinedFindings(findings);
    else if (!damage.empty() && damage.rfind(TwoRecordsOfOneNumberHead, 0) != 0)
        text = ReadFailureHead(context) + "\n" + damage;
    text += ChainNotesText(chains);
    if (deviceRecord)
        text += std::string(text.empty() ? ReadFailureHead(context) : "") + "\n\n" + DeviceRecordNote(*deviceRecord);
    return text;
}

// The loaded records in the order they are filed: in ascending Typ, records of one Typ in table
// order (as the table's Sort("Typ") walks them), without the sort's copy of every record. Of a
// handle the block holds twice, its first line is the record and the later ones are kept as
// read, whatever their Typ: they are filed after all others.
std::vector<TDeviceInstanz::TRecordTable::Records::iterator>
InFilingOrder(TDeviceInstanz::TRecordTable::Records& loaded)
{
    using TEntry = TDeviceInstanz::TRecordTable::Records::iterator;
    std::vector<TEntry> byTyp;
    byTyp.reserve(loaded.size());
    std::vector<TEntry> later;
    std::unordered_set<std::int32_t> filed;
    filed.reserve(loaded.size());
    for (auto entry = loaded.begin(); entry != loaded.end(); ++entry)
        (filed.insert(entry->second.Handle).second ? byTyp : later).push_back(entry);
    std::stable_sort(byTyp.begin(), byTyp.end(),
                     [](const TEntry& a, const TEntry& b) { return a->second.Typ < b->second.Typ; });
    byTyp.insert(byTyp.end(), later.begin(), later.end());
    return byTyp;
}

} // namespace

std::set<std::int32_t> TTalvoProductRules::HeldOwnersOf(std::string_view recordSection) const
{
    const TRecordSectionRead read = ReadRecordSection(recordSection);
    const TChainRepair repair = RepairRecordChains(read.Records, SetAsideHandles(read.SetAside), FunctionRecordOf);
    return {repair.Held.begin(), repair.Held.end()};
}

void TDeviceInstanzTalvo::CopyStrukturDatenToDB(TRecordTable* records, platform::TMemoryStream* target)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CopyStrukturDatenToDB");
    TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule || !Device)
        return;

    std::string exeName;
    dataModule->GetLongExeName(exeName);
    std::string swVersion;
    dataModule->GetSwVersion(swVersion);
    const auto* etsDevice = dynamic_cast<const TSorvEtsDevice*>(Device);
    const std::vector<std::string> leading{
        TagVersionOpen,
        KeyLine(KeyCreate, platform::DateTimeToStr(platform::Now())),
        KeyLine(KeyVersion, GetVersion()),
        KeyLine(KeySwCreatedVersion, BlockRead().Marks.SwCreatedVersion),
        KeyLine(KeySwCreatedDate, BlockRead().Marks.SwCreatedDate),
        KeyLine(KeySwName, exeName),
        KeyLine(KeySwVersion, swVersion),
        KeyLine(KeyDeviceId, std::to_string(etsDevice ? etsDevice->GetEtsDeviceId() : 0)),
        KeyLine(KeyDeviceName, Device->GetName(false)),
        KeyLine(KeyWriteStamp, std::to_string(BlockStore().StoredStamp + 1)),
        TagVersionClose,
        TagDBOpen,
    };
    // The live records with the settings held in place of what their owners wrote; the lines
    // that were no whole record go back as they were read, before the section ends.
    const TBlockRecordWriter writer(HeldSettings, SetAsideLines, [this](const TDatenStruktur& record) {
        return BlockStore().IsSecondRecord(record);
    });
    const TBlockRecordWriter::TWalk walk = [this](const TBlockRecordWriter::TEach& each) {
        BlockStore().EachRecordToWrite(each);
    };
    const TBlockRecordWriter::TIsLive isLive = [this](const TDatenStruktur& record) {
        return FindDatenSatz(record.System, record.Handle) != nullptr;
    };
    const std::vector<std::string> trailing{TagDBClose};
    if (records) {
        records->Clear();
        writer.EachRecord(walk, isLive, [records](const TDatenStruktur& record) { records->Add(record); });
    }

    switch (BlockStore().DataSrc) {
    case TDeviceBlockStore::dsDatabase: {
        if (!target)
            break;
        // Written in one pass straight from the device's records into one buffer: a block of
        // 10,000 records is written at the end of every edit. Room for the usual lines is taken
        // at once, counted from the store without a walk of its records (held settings and
        // lines set aside stand in the store too): what is not written is never touched, and the
        // block does not grow through copies of itself.
        std::size_t lines = SetAsideLines.size();
        for (const auto& [system, table] : SystemMaps)
            lines += table.size();
        std::string block;
        block.reserve((lines + leading.size() + trailing.size() + 2) * ExpectedLineBytes + CompDataStream.Size()
                      + CharSetStream.Size() + DeviceTextStream.Size() + ExpectedLineBytes);
        TWrittenRecordLines* const written = BlockStore().RecordsBeingWritten;
        if (written)
            written->Reserve(lines);
        writer.Append(
            block, walk, isLive, leading, trailing, true,
            written ? TBlockRecordWriter::TEach([written](const TDatenStruktur& record) { written->Take(record); })
                    : TBlockRecordWriter::TEach());
        if (written)
            written->MarkWhole();
        const auto enclosed = [&block](const std::string& open, const std::string& bytes, const std::string& close) {
            block += open;
            block += CrLf;
            block += bytes;
            block += CrLf;
            block += close;
            block += CrLf;
        };
        enclosed(TagCompDataOpen, CompDataStream.Bytes(), TagCompDataClose);
        enclosed(TagCharSetOpen, CharSetStream.Bytes(), TagCharSetClose);
        enclosed(TagDeviceTextOpen, DeviceTextStream.Bytes(), TagDeviceTextClose);
        const auto append = [&block](const std::string& bytes) { block += bytes; };
        if (MainForm) {
            std::vector<std::string> nodes;
            for (TConfigWindowServices* window : MainForm->GetListFormVerw()) {
                if (!window)
                    continue;
                window->GetListExpandedTreeNodes(nodes);
                const int number = window->GetWindowNumber();
                std::string section = NumberedTag(TagExpandedTreeNodesOpen, number) + CrLf;
                for (const std::string& node : nodes)
                    section += node + CrLf;
                section += NumberedTag(TagExpandedTreeNodesClose, number) + CrLf;
                append(section);
                nodes.clear();
            }
        }
        if (BlockRead().Marks.fGlobalParamSection)
            append(TagGlobalParamOpen + CrLf + CrLf + TagGlobalParamClose + CrLf);
        *target = platform::TMemoryStream(std::move(block));
        target->Seek(0, platform::TMemoryStream::Origin::End);
        break;
    }
    case TDeviceBlockStore::dsFile:
        platform::MessageBox("DataSrc = dsFile wird z.Zt micht unterst\xFCtzt --> testen",
                             "TDeviceInstanzTalvo::CopyStrukturDatenToDB", platform::MB_OK);
        try {
            std::string text;
            writer.Append(text, walk, isLive, leading, trailing, true);
            platform::WriteFileAtomically(ErrorContext, text);
        } catch (const std::system_error&) {
            // Nothing reads this file back.
        }
        break;
    default:
        platform::MessageBox(Spredit::Text9250, Spredit::Text9264, platform::MB_OK);
        break;
    }
}

bool TDeviceInstanzTalvo::LoadBlockSections()
{
    LoadExpandedTreeNodeData(&BlobStream);
    CompDataStream.Clear();
    ParseData(&BlobStream, &CompDataStream, SectionCompData);
    CompDataStream.SetPosition(0);
    LoadCharSetData(&BlobStream, &CharSetStream);
    if (!LoadDeviceText(&BlobStream, &DeviceTextStream))
        return false;
    platform::TMemoryStream globalParam;
    BlockRead().Marks.fGlobalParamSection = ParseData(&BlobStream, &globalParam, SectionGlobalParam);
    return true;
}

bool TDeviceInstanzTalvo::CopyDBDatenToStruktur(std::list<int>& handles)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CopyDBDatenToStruktur");
    if (BlockStore().DataSrc != TDeviceBlockStore::dsDatabase && BlockStore().DataSrc != TDeviceBlockStore::dsFile) {
        platform::MessageBox(Spredit::Text9254, Spredit::Text9255, platform::MB_OK);
        return false;
    }
    std::unique_ptr<TRecordTable> records;
    TRecordSectionRead read;
    THeldSettings held;
    try {
        if (BlockStore().DataSrc == TDeviceBlockStore::dsFile) {
            platform::MessageBox("Import type dsFile is not implemented", "TDeviceInstanz::CopyDBDatenToStruktur",
                                 platform::MB_OK);
        } else {
            if (BlobStream.Size() > 0) {
                platform::TMemoryStream versionSection;
                ParseData(&BlobStream, &versionSection, SectionVersion);
                const std::string& version = versionSection.Bytes();
                BlockRead().Marks.SwCreatedVersion = ValueOrUnknown(version, KeySwCreatedVersion);
                BlockRead().Marks.SwCreatedDate = ValueOrUnknown(version, KeySwCreatedDate);
                const std::string storedVersion = KeyValue(version, KeyVersion);
                if (storedVersion.empty()) {
                    // A block without its version section (empty, NUL bytes, another encoding) is
                    // damaged: the question whether the device is made anew names it so.
                    if (Open().Damage().MayCreateAnew())
                        BlockRead().Damage = Spredit::Text9129;
                    else
                        VersionCheck(nullptr, storedVersion, true); // tells the user why
                    return false;
                }

                // A block without a whole record section (cut, or its tags damaged) is refused:
                // read as an empty device, its records would be gone with the next write.
                // The records are read where they stand in the block; a line that is no whole
                // record is set aside as it stands, and written back so.
                const std::optional<TBlobSection> dbSection = TBlobSection::Find(BlobStream.Bytes(), SectionDB);
                if (!dbSection) {
                    if (!Open().Damage().MayCreateAnew())
                        platform::MessageBox(ReadFailureHead(BlockRead().Source) + "\n" + MissingSectionText(SectionDB),
                                             Spredit::Text9048, platform::MB_OK);
                    return false;
                }
                // The open's whole-file check has read the section already.
                if (CheckedRecords)
                    read = std::exchange(CheckedRecords, std::nullopt).value();
                else
                    read = ReadRecordSection(
                        std::string_view(BlobStream.Bytes()).substr(dbSection->ContentBegin, dbSection->ContentSize()));
                records = std::make_unique<TRecordTable>("", 0);
                records->GetRecords() = std::move(read.Records);

                if (!VersionCheck(records.get(), storedVersion, true) && !VersionConvert(&BlobStream, storedVersion)) {
                    platform::MessageBox(Spredit::Text9114 + "\n\n" + Spredit::Text9135 + ": " + GetVersion() + "\n"
                                             + Spredit::Text9247 + ": " + storedVersion + "\n\n" + Spredit::Text9218,
                                         Spredit::Text9048, platform::MB_OK | platform::MB_ICONERROR);
                    return false;
                }
                // Without the device's own record the block holds no device: one opened from it
                // would have lost everything at its next write. A device record that is damaged
                // gives way to the defaults of a new device's, the damaged line kept beside it;
                // one that stands behind another record of its handle is no record of the device.
                const std::int16_t systemTyp = Product().SystemRecordTyp();
                const TDevicePlace place = DevicePlace(records->GetRecords(), systemTyp);
                TRecordTable::Records& all = records->GetRecords();
                std::optional<TDatenStruktur> defaults;
                std::optional<TDeviceRecordRead> deviceRecord;
                if (systemTyp != 0 && place != TDevicePlace::Found) {
                    const auto line =
                        std::find_if(read.SetAside.begin(), read.SetAside.end(),
                                     [](const std::string& aside) { return SetAsideLineHandle(aside) == 1; });
                    if (place == TDevicePlace::Missing && line != read.SetAside.end())
                        defaults = DefaultDeviceRecord();
                    if (defaults) {
                        deviceRecord = DeviceRecordFrom(*line, *defaults, systemTyp);
                        defaults = deviceRecord->Record;
                    }
                    if (defaults && std::any_of(all.begin(), all.end(), [&defaults](const auto& entry) {
                            return entry.second.Handle == defaults->Handle;
                        }))
                        defaults.reset(); // its handle is another record's
                    if (!defaults) {
                        if (!Open().Damage().MayCreateAnew())
                            platform::MessageBox(ReadFailureHead(BlockRead().Source) + "\n"
                                                     + (place == TDevicePlace::Behind
                                                            ? std::string(DeviceBehindText)
                                                            : MissingDeviceRecordText(systemTyp, !all.empty()))
                                                     + JoinedFindings(read.Findings),
                                                 Spredit::Text9048, platform::MB_OK);
                        return false;
                    }
                }
                // The chains as read; the device's defaults then stand below its functions.
                TChainNotes chains = TakeChains(all, read.SetAside, held);
                if (defaults)
                    all.emplace(all.empty() ? 0 : all.rbegin()->first + 1, *defaults);
                TakeSetAsideFunctions(all, read.SetAside, held, chains);
                if (BlockRead().Warn || defaults)
                    BlockRead().Report =
                        DamageText(read.Findings, BlockRead().Damage, BlockRead().Source, deviceRecord, chains);
            }

            if (!LoadBlockSections())
                return false;
        }

        if (!records)
            records = std::make_unique<TRecordTable>("", 0);
        if (BlockStore().DataSrc == TDeviceBlockStore::dsFile) {
            try {
                records->SaveToFile(ChangeFileExt(ErrorContext, ".bak"));
            } catch (const std::system_error&) {
                // A copy for the reader's eye only.
            }
        }
        // The table is not needed afterwards: each record's node moves from it into the device's
        // live store, not copied.
        TRecordTable::Records& loaded = records->GetRecords();
        const std::vector<TRecordTable::Records::iterator> byTyp = InFilingOrder(loaded);
        ClearDataMaps();
        Data().TakeRead(std::move(read.SetAside), std::move(held));
        // The handles of the lines set aside stay taken: no new object may get one of them.
        for (const std::string& line : SetAsideLines)
            if (const std::int32_t handle = SetAsideLineHandle(line);
                handle >= MinRecordHandle && handle <= MaxRecordHandle)
                handles.push_back(handle);
        Data().ReserveRecords(byTyp.size());
        for (const TRecordTable::Records::iterator& entry : byTyp) {
            handles.push_back(entry->second.Handle);
            FillDataMaps(loaded.extract(entry));
        }
    } catch (const E_DatenManager& e) {
        // A record line that cannot be read: the stored data stays as it is, nothing is taken over.
        platform::MessageBox(ReadFailureHead(BlockRead().Source) + "\n" + e.Message, Spredit::Text9048,
                             platform::MB_OK);
        return false;
    } catch (...) {
        platform::MessageBox("Unknown Error occured", Spredit::Text9048, platform::MB_OK);
        return false;
    }
    return true;
}
