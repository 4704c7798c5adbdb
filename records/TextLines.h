#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits text into lines at CR LF, LF or a lone CR; a NUL is part of its line.
std::vector<std::string_view> SplitRecordTextLines(std::string_view text);

// Where the line that starts at `from` ends: at its CR, its LF or the text's end.
std::size_t RecordTextLineEnd(std::string_view text, std::size_t from);

// The value of the first line "key=value" with that key, the lines split as above; empty when
// there is no such line.
std::string KeyValue(std::string_view lines, std::string_view key);
