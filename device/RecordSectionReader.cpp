#include "device/RecordSectionReader.h"

#include "texts/Spraddrlink.h"
#include "texts/Sprsysfunc.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/RecordFieldRows.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "records/DatenManager.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The doubts of a line without what they say of its reading: a line set aside is not read.
std::string WithoutReadNotes(std::string doubts)
{
    for (const std::string_view note : {" (als 0 gelesen)", " (als false gelesen)", ", nur die ersten gelesen"})
        for (auto at = doubts.find(note); at != std::string::npos; at = doubts.find(note))
            doubts.erase(at, note.size());
    return doubts;
}

// What a number too wide for its field is named by.
constexpr char OutOfRange[] = "Zahl au\xDF"
                              "erhalb des Wertebereichs in ";

template <class TField>
bool Fits(std::int32_t value)
{
    return value >= std::numeric_limits<TField>::min() && value <= std::numeric_limits<TField>::max();
}

// The fields that the project or a data object holds in fewer bits than a record, named by the
// grid row that shows them where there is one: of a communication object its number (signed 16
// bits), its group address (16 bits) and its display order (signed 16 bits), which switches the
// object's parameter in the project; of the device record the switches of its functions and the
// access to the operating levels (8 bits each).
struct TNarrowField {
    int Typ;
    int Param;
    std::int32_t Min;
    std::int32_t Max;
    const std::string* Row; // none: the field has no row of its own
};

const std::vector<TNarrowField>& NarrowFields()
{
    constexpr std::int32_t S16Min = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t S16Max = std::numeric_limits<std::int16_t>::max();
    constexpr std::int32_t U16Max = std::numeric_limits<std::uint16_t>::max();
    constexpr std::int32_t U8Max = std::numeric_limits<std::uint8_t>::max();
    static const std::vector<TNarrowField> fields{
        {DT_ETS_OBJEKT, 4, S16Min, S16Max, &Spraddrlink::Text1019},
        {DT_ETS_OBJEKT, 15, 0, U16Max, nullptr},
        {DT_ETS_OBJEKT, 16, S16Min, S16Max, nullptr},
        {TTalvoSystem::Typ, 5, 0, U8Max, &Sprsysfunc::Text11028},
        {TTalvoSystem::Typ, 6, 0, U8Max, &Sprsysfunc::Text11029},
        {TTalvoSystem::Typ, 7, 0, U8Max, &Sprsysfunc::Text11030},
        {TTalvoSystem::Typ, 8, 0, U8Max, &Sprsysfunc::Text11031},
        {TTalvoSystem::Typ, 9, 0, U8Max, &Sprsysfunc::Text11088},
        {TTalvoSystem::Typ, 10, 0, U8Max, &Sprsysfunc::Text11089},
        {TTalvoSystem::Typ, 11, 0, U8Max, &Sprsysfunc::Text11024},
    };
    return fields;
}

} // namespace

bool HasTooWideParam(const TDatenStruktur& record)
{
    const std::vector<TNarrowField>& fields = NarrowFields();
    return std::any_of(fields.begin(), fields.end(), [&record](const TNarrowField& field) {
        return field.Typ == record.Typ
               && !(record.ParamAt(field.Param) >= field.Min && record.ParamAt(field.Param) <= field.Max);
    });
}

std::vector<int> TooWideParams(const TDatenStruktur& record)
{
    std::vector<int> params;
    for (const TNarrowField& field : NarrowFields())
        if (field.Typ == record.Typ
            && !(record.ParamAt(field.Param) >= field.Min && record.ParamAt(field.Param) <= field.Max))
            params.push_back(field.Param);
    return params;
}

namespace {

std::string WidthDoubts(const TDatenStruktur& record)
{
    std::string names;
    for (const TNarrowField& field : NarrowFields()) {
        if (field.Typ != record.Typ)
            continue;
        const std::int32_t value = record.ParamAt(field.Param);
        if (value >= field.Min && value <= field.Max)
            continue;
        names += (names.empty() ? "" : ", ") + std::string("Param") + std::to_string(field.Param);
        if (field.Row)
            names += " (" + *field.Row + ")";
    }
    return names.empty() ? names : OutOfRange + names;
}

// A record's data object asks for it by its System and Parent in 16 bits each (a Parent of -1
// for any): a record whose place does not fit them would be asked for in another place, and a
// second record of its handle made there.
std::string PlaceDoubts(const TDatenStruktur& record)
{
    if (record.Parent < -1 || record.Parent > MaxRecordHandle)
        return "Parent au\xDF"
               "erhalb 0 bis "
               + std::to_string(MaxRecordHandle);
    if (record.System < 0 || record.System > std::numeric_limits<std::uint16_t>::max())
        return "System au\xDF"
               "erhalb 0 bis "
               + std::to_string(std::numeric_limits<std::uint16_t>::max());
    return {};
}

// Why a read sets aside the line of this record, which its text does not doubt; empty: it keeps it.
std::string RecordDoubts(const TDatenStruktur& record)
{
    if (record.Handle < MinRecordHandle || record.Handle > MaxRecordHandle)
        return "Handle au\xDF"
               "erhalb "
               + std::to_string(MinRecordHandle) + " bis " + std::to_string(MaxRecordHandle);
    std::string doubts = PlaceDoubts(record);
    return doubts.empty() ? WidthDoubts(record) : doubts;
}

// A finding with the record named first in the user's words: "\x84Name\x93, Einstellung
// \x84Row\x93 (Handle 7: ...)", the line's start after it as before.
std::string NamedFinding(const std::string& finding, const std::string& words, const std::string& settings)
{
    if (words.empty() && settings.empty())
        return finding;
    const auto end = finding.find('\n');
    const std::string named = words.empty() ? settings : settings.empty() ? words : words + ", " + settings;
    return named + " (" + finding.substr(0, end) + ")" + (end == std::string::npos ? "" : finding.substr(end));
}

} // namespace

TRecordLines::TRecordLines(const TRecordSectionRead& read) : SetAside(read.SetAside.size()), Findings(read.Findings)
{
    Records.reserve(read.Records.size());
    for (const auto& [line, record] : read.Records)
        Records.emplace_back(line, &record);
}

TRecordSectionRead ReadRecordSection(std::string_view text)
{
    TRecordSectionRead read;
    std::string buffer;
    // The records read whole but set aside for a doubt, by their finding: named once every
    // record is read (a chain record by its owner, which may stand further down).
    std::vector<std::pair<std::size_t, TDatenStruktur>> doubted;
    const auto setAside = [&read](std::string_view line, std::int32_t handle, const std::string& what) {
        read.SetAside.emplace_back(line);
        read.Findings.push_back(RecordLineFinding(handle, what, line));
    };
    for (const std::string_view line : SplitRecordTextLines(text)) {
        if (line.empty())
            continue;
        // A section's tag here is no record and opens no section: only the block's top level
        // holds sections.
        if (TBlobSection::HoldsSectionTagLine(line)) {
            read.SetAside.emplace_back(line);
            read.Findings.push_back(
                "Zwischen den Datens\xE4tzen steht die Marke eines Bereichs (Zeile: " + std::string(line) + ")");
            continue;
        }
        if (line.front() == '#') {
            if (IsCommentedRecord(line))
                setAside(line, RecordLineHandle(line.substr(1)), "Datensatz als Kommentar (#)");
            continue;
        }
        TDatenStruktur record;
        buffer.assign(line);
        std::string doubts;
        try {
            doubts = LineDoubts(record.FillAndCheck(buffer), line);
        } catch (const E_DatenStruktur&) {
            const bool nul = line.find('\0') != std::string_view::npos;
            setAside(line, RecordLineHandle(line),
                     nul ? "NUL-Zeichen in der Zeile"
                         : "zu wenige Felder f\xFC"
                           "r einen Datensatz");
            continue;
        }
        if (doubts.empty())
            doubts = RecordDoubts(record);
        if (!doubts.empty()) {
            setAside(line, record.Handle, WithoutReadNotes(doubts));
            doubted.emplace_back(read.Findings.size() - 1, std::move(record));
            continue;
        }
        const auto key = static_cast<std::int32_t>(read.Records.size());
        read.Records.emplace_hint(read.Records.end(), key, std::move(record));
    }
    if (!doubted.empty()) {
        std::map<std::int32_t, const std::string*> names;
        for (const auto& [key, record] : read.Records)
            names.try_emplace(record.Handle, &record.Name);
        const auto ownerName = [&names](std::int32_t owner) {
            const auto found = names.find(owner);
            return found != names.end() ? *found->second : std::string();
        };
        for (const auto& [at, record] : doubted)
            read.Findings[at] =
                NamedFinding(read.Findings[at], RecordWords(record, ownerName),
                             record.Typ == 0 ? std::string() : DoubtedSettings(record.Typ, read.Findings[at]));
    }
    return read;
}

std::int32_t SetAsideLineHandle(std::string_view line)
{
    return RecordLineHandle(IsCommentedRecord(line) ? line.substr(1) : line);
}

std::string SetAsideLineText(std::string_view line)
{
    if (TBlobSection::HoldsSectionTagLine(line))
        return "\r" + std::string(line);
    return std::string(line);
}

TRecordSectionRead ReadBlockRecordSection(std::string_view block)
{
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    return db ? ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{};
}

bool ReadSetsAside(const TDatenStruktur& record)
{
    return !RecordDoubts(record).empty();
}
