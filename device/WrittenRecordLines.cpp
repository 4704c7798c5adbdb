#include "device/WrittenRecordLines.h"

#include <utility>

void TWrittenRecordLines::Take(const TDatenStruktur& record)
{
    // A record whose numbers the read would set aside is read from its text, as the read finds it.
    if (!ReadSetsAside(record))
        lines_.Records.emplace_back(line_++, &record);
    else
        aside_ += record.ToString() + "\r\n";
}

TRecordLines TWrittenRecordLines::Finish(const std::vector<std::string>& setAside, TRecordSectionRead& kept)
{
    for (const std::string& text : setAside)
        aside_ += SetAsideLineText(text) + "\r\n";
    if (!aside_.empty()) {
        kept = ReadRecordSection(aside_);
        lines_.SetAside = kept.SetAside.size();
        lines_.Findings = kept.Findings;
        for (const auto& [at, record] : kept.Records)
            lines_.Records.emplace_back(line_++, &record);
    }
    return std::move(lines_);
}
