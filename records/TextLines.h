#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits text into lines at CR LF, LF or a lone CR; a NUL is part of its line.
std::vector<std::string_view> SplitRecordTextLines(std::string_view text);

// The value of the first line "key=value" with that key, the lines split as above; empty when
// there is no such line.
std::string KeyValue(std::string_view lines, std::string_view key);
