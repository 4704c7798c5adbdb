#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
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

// The block as the device of that id stores it, where it named another: the id in its Version
// section (DeviceId) and in its device record (handle 1, Param4).
inline std::string OfDevice(const std::string& block, std::int32_t device)
{
    std::vector<std::string> lines = BlockLines(block);
    for (std::string& line : lines) {
        if (line.rfind("DeviceId=", 0) == 0) {
            line = "DeviceId=" + std::to_string(device) + (line.back() == '\r' ? "\r" : "");
            continue;
        }
        if (line.rfind("1,", 0) != 0)
            continue;
        // Param4 is the tenth field; the name (the second) may be quoted.
        std::size_t at = 0;
        bool quoted = false;
        int commas = 0;
        for (; at < line.size() && commas < 9; ++at) {
            if (line[at] == '"')
                quoted = !quoted;
            else if (line[at] == ',' && !quoted)
                ++commas;
        }
        const std::size_t end = line.find(',', at);
        if (commas == 9 && end != std::string::npos)
            line.replace(at, end - at, std::to_string(device));
    }
    return JoinedBlock(lines);
}

} // namespace testsupport
