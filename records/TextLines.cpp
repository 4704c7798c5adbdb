/*
 * Finds line ends and splits text into views of its lines without copying it; KeyValue looks
 * settings up on top of that split. The views point into the caller's text and are valid only
 * while that text lives.
 */
#include "records/TextLines.h"

std::size_t RecordTextLineEnd(std::string_view text, std::size_t from)
{
    // A plain loop: find_first_of looks each character up in the set of two.
    std::size_t end = from;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    return end;
}

std::vector<std::string_view> SplitRecordTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Empty text gives no lines, and a line end at the very end of the text adds no empty line
    // after it.
    while (start < text.size()) {
        const std::size_t end = RecordTextLineEnd(text, start);
        lines.push_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
        // CR LF counts as one line end, so "a\r\nb" gives "a" and "b" with no empty line between.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::string KeyValue(std::string_view lines, std::string_view key)
{
    for (const std::string_view line : SplitRecordTextLines(lines)) {
        // The key must match the text before the first '=' exactly; with key "a" the line "a=b=c"
        // gives "b=c".
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && line.substr(0, equals) == key)
            return std::string(line.substr(equals + 1));
    }
    return {};
}
