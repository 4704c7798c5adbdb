#pragma once

#include "records/DatenStruktur.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The lines of a block, split at CR LF.
inline std::vector<std::string> BlockLines(const std::string& block)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(block.substr(start, end - start));
    lines.push_back(block.substr(start));
    return lines;
}

// The block of those lines, joined with CR LF.
inline std::string JoinedBlock(const std::vector<std::string>& lines)
{
    std::string block;
    for (std::size_t i = 0; i < lines.size(); ++i)
        block += (i == 0 ? "" : "\r\n") + lines[i];
    return block;
}

// The record of a line of the record section; none for any other line.
inline std::optional<TDatenStruktur> RecordOfLine(const std::string& line)
{
    if (line.empty() || line.front() == '#' || line.front() == '<')
        return std::nullopt;
    TDatenStruktur record;
    try {
        if (!record.FillAndCheck(line).empty())
            return std::nullopt;
    } catch (const E_DatenStruktur&) {
        return std::nullopt;
    }
    return record;
}

} // namespace testsupport
