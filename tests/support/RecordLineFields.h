#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The comma-separated fields of the first line of a block or backup whose record is named so
// (handle, name, type, ...); none without such a line.
inline std::optional<std::vector<std::string>> RecordLineFields(const std::string& block, const std::string& name)
{
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
        if (fields.size() > 1 && fields[1] == name)
            return fields;
    }
    return std::nullopt;
}

} // namespace testsupport
