#include "device/RecordSectionReader.h"

#include "device/BlobSection.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "records/DatenManager.h"

#include <limits>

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

// The fields of a communication object's record that the project holds in fewer bits than a
// record: its number (signed 16 bits), its group address (16 bits) and its display order (signed
// 16 bits), which switches the object's parameter in the project.
std::string WidthDoubts(const TDatenStruktur& record)
{
    if (record.Typ != DT_ETS_OBJEKT)
        return {};
    std::string names;
    const auto add = [&names](bool fits, const char* name) {
        if (!fits)
            names += (names.empty() ? "" : ", ") + std::string(name);
    };
    add(Fits<std::int16_t>(record.Param4), "Param4");
    add(Fits<std::uint16_t>(record.Param15), "Param15");
    add(Fits<std::int16_t>(record.Param16), "Param16");
    return names.empty() ? names : OutOfRange + names;
}

} // namespace

TRecordSectionRead ReadRecordSection(std::string_view text)
{
    TRecordSectionRead read;
    std::string buffer;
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
            read.Findings.push_back("Zeile im Datensatzbereich: " + std::string(line));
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
        if (doubts.empty() && (record.Handle < MinRecordHandle || record.Handle > MaxRecordHandle))
            doubts = "Handle au\xDF"
                     "erhalb "
                     + std::to_string(MinRecordHandle) + " bis " + std::to_string(MaxRecordHandle);
        if (doubts.empty())
            doubts = WidthDoubts(record);
        if (!doubts.empty()) {
            setAside(line, record.Handle, WithoutReadNotes(doubts));
            continue;
        }
        const auto key = static_cast<std::int32_t>(read.Records.size());
        read.Records.emplace_hint(read.Records.end(), key, std::move(record));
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
