#include "device/RecordSectionReader.h"

#include "device/BlobSection.h"
#include "records/DatenManager.h"

namespace {

// The doubts of a line without what they say of its reading: a line set aside is not read.
std::string WithoutReadNotes(std::string doubts)
{
    for (const std::string_view note : {" (als 0 gelesen)", " (als false gelesen)", ", nur die ersten gelesen"})
        for (auto at = doubts.find(note); at != std::string::npos; at = doubts.find(note))
            doubts.erase(at, note.size());
    return doubts;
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
            setAside(line, RecordLineHandle(line), nul ? "NUL-Zeichen in der Zeile" : "zu wenige Felder f\xFC" "r einen Datensatz");
            continue;
        }
        if (doubts.empty() && (record.Handle < MinRecordHandle || record.Handle > MaxRecordHandle))
            doubts = "Handle au\xDF" "erhalb " + std::to_string(MinRecordHandle) + " bis " + std::to_string(MaxRecordHandle);
        if (!doubts.empty()) {
            setAside(line, record.Handle, WithoutReadNotes(doubts));
            continue;
        }
        const auto key = static_cast<std::int32_t>(read.Records.size());
        read.Records.emplace_hint(read.Records.end(), key, std::move(record));
    }
    return read;
}

std::string SetAsideLineText(std::string_view line)
{
    if (TBlobSection::HoldsSectionTagLine(line))
        return "\r" + std::string(line);
    return std::string(line);
}
