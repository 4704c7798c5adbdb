/*
 * Holds an ini file as a list of lines, each with its own line ending, so Text() returns the
 * original bytes except for the lines SetValue changed or added. Lookups trim blanks and compare
 * names case-insensitively over Windows-1252 letters. FindSection yields the range from a header
 * line up to the next header. FindKey searches that range for a "key=value" line. Value,
 * SectionEntries and SetValue build on these two. When a section or key appears twice, the first
 * one found is used.
 */
#include "platform/IniDocument.h"

#include <algorithm>

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Lower case of a Windows-1252 letter.
unsigned char Fold(unsigned char c)
{
    // Letters map to their lower case by adding 0x20, for example 'A' 0x41 to 0x61 and 0xC4 to
    // 0xE4. 0xD7 is excluded because it is the multiplication sign, not a letter.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return c;
    }
}

bool SameName(std::string_view a, std::string_view b)
{
    // Folding maps one byte to one byte, so names of different lengths can never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Fold(static_cast<unsigned char>(x)) == Fold(static_cast<unsigned char>(y));
           });
}

// The name of a section header line, or nothing when the line is no header.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // "[ Main ] x" gives "Main". Without a ']', the rest of the line is taken, so "[Main" also
    // gives "Main".
    return Trim(line.substr(0, line.find(']')));
}

bool IsComment(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

struct Entry {
    std::string_view key;
    std::string_view value;
    bool hasValue = false;
};

// A line inside a section that is neither blank nor a comment.
std::optional<Entry> ParseEntry(std::string_view line)
{
    // Blank lines and lines starting with ';' after leading blanks are never entries.
    if (Trim(line).empty() || IsComment(line))
        return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return Entry{Trim(line), {}, false};
    // The split is at the first '=', so "a = b=c" gives key "a" and value "b=c".
    return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), true};
}

} // namespace

TIniDocument::TIniDocument(std::string_view bytes)
{
    // The first line break found decides what lineBreak_ holds, so added lines match the file's
    // style.
    bool breakSeen = false;
    while (!bytes.empty()) {
        const auto newline = bytes.find('\n');
        if (newline == std::string_view::npos) {
            // A last line with no newline gets an empty ending, so Text() adds none after it.
            lines_.push_back({std::string(bytes), {}});
            break;
        }
        // "x\r\n" gives text "x" and ending "\r\n"; a bare "\n" leaves the ending as "\n".
        const bool crlf = newline > 0 && bytes[newline - 1] == '\r';
        const std::size_t length = crlf ? newline - 1 : newline;
        lines_.push_back({std::string(bytes.substr(0, length)), crlf ? "\r\n" : "\n"});
        if (!breakSeen) {
            lineBreak_ = lines_.back().ending;
            breakSeen = true;
        }
        bytes.remove_prefix(newline + 1);
    }
    // A carriage return that ends the file ends its last line: a line added after it would
    // otherwise join it into a CR LF and change what the line says.
    if (!lines_.empty() && lines_.back().ending.empty() && !lines_.back().text.empty()
        && lines_.back().text.back() == '\r') {
        lines_.back().text.pop_back();
        lines_.back().ending.assign(1, '\r');
    }
}

std::optional<TIniDocument::Range> TIniDocument::FindSection(std::string_view section) const
{
    section = Trim(section);
    // Headers are matched in file order, so the first section with the name wins.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = HeaderName(lines_[i].text);
        if (!name || !SameName(*name, section))
            continue;
        // The section runs up to the next header line or to the end of the file.
        std::size_t end = i + 1;
        while (end < lines_.size() && !HeaderName(lines_[end].text))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> TIniDocument::FindKey(const Range& range, std::string_view key) const
{
    key = Trim(key);
    // The search starts after the header and considers only lines that hold an '='.
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto entry = ParseEntry(lines_[i].text);
        if (entry && entry->hasValue && SameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> TIniDocument::Value(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto line = FindKey(*range, key);
    if (!line)
        return std::nullopt;
    // The line is parsed again; it parses, since FindKey already found an entry on it.
    return std::string(ParseEntry(lines_[*line].text)->value);
}

std::vector<std::string> TIniDocument::SectionEntries(std::string_view section) const
{
    std::vector<std::string> entries;
    const auto range = FindSection(section);
    if (!range)
        return entries;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const auto entry = ParseEntry(lines_[i].text);
        if (!entry)
            continue;
        std::string text(entry->key);
        if (entry->hasValue)
            text.append("=").append(entry->value);
        entries.push_back(std::move(text));
    }
    return entries;
}

void TIniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const auto range = FindSection(section);
    if (!range) {
        // A missing section is appended at the end of the file, followed by its first key.
        InsertLine(lines_.size(), std::string("[").append(Trim(section)).append("]"));
        InsertLine(lines_.size(), std::string(Trim(key)) + "=" + std::string(value));
        return;
    }
    if (const auto line = FindKey(*range, key)) {
        // The key keeps its spelling in the file.
        std::string text(ParseEntry(lines_[*line].text)->key);
        // The value is written as given, and blanks around the old '=' are dropped: "Key = old"
        // becomes "Key=new".
        lines_[*line].text = text.append("=").append(value);
        return;
    }
    std::size_t after = range->header + 1;
    // The search goes backwards for the last non-blank line of the section, so blank lines before
    // the next header stay after the new key. Example: header 3, "a=1" at 4, blank at 5, end 6
    // gives after = 5. A section with only blank lines inserts right after the header.
    for (std::size_t i = range->end; i > range->header + 1; --i) {
        if (!Trim(lines_[i - 1].text).empty()) {
            after = i;
            break;
        }
    }
    InsertLine(after, std::string(Trim(key)) + "=" + std::string(value));
}

void TIniDocument::InsertLine(std::size_t position, std::string text)
{
    // The line before gets a line break when it has none; a lone carriage return becomes CR LF.
    if (position > 0 && lines_[position - 1].ending.empty())
        lines_[position - 1].ending = lineBreak_;
    else if (position > 0 && lines_[position - 1].ending == "\r")
        lines_[position - 1].ending += '\n';
    // The new line always ends with lineBreak_, so the next insertion finds an ending already
    // there.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), Line{std::move(text), lineBreak_});
}

std::string TIniDocument::Text() const
{
    std::string text;
    for (const Line& line : lines_)
        text.append(line.text).append(line.ending);
    return text;
}

} // namespace platform
