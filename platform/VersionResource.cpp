/*
 * Builds and reads a flat version block. Each entry is a 16-bit little-endian path length, the
 * path bytes, a 16-bit value length and the value bytes, and a zero path length ends the block.
 * ParseVersionIni turns INI text into a TVersionResource, EncodeVersionResource lays that out in
 * this format, and VerQueryValue walks the result to find one path without regard to case.
 */
#include "platform/VersionResource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace platform {

namespace {

// Low byte first: 0x04E4 appends 0xE4 and then 0x04.
void AppendWord(std::string& out, std::uint16_t word)
{
    out.push_back(static_cast<char>(word & 0xFF));
    out.push_back(static_cast<char>(word >> 8));
}

// Reads back what AppendWord wrote. The caller must make sure two bytes are there.
std::uint16_t WordAt(const char* data)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8));
}

void AppendEntry(std::string& out, std::string_view path, std::string_view value)
{
    AppendWord(out, static_cast<std::uint16_t>(path.size()));
    out.append(path);
    AppendWord(out, static_cast<std::uint16_t>(value.size()));
    out.append(value);
}

// Compares byte by byte through std::tolower, so only letters the current C locale knows are
// folded.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The newline itself is already gone after getline; stripping '\r' handles files with CRLF line
// endings.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole text must be hex digits, with no prefix or sign. "04E4" gives 0x04E4, while "4E4x", an
// empty text and anything above FFFF give no value.
std::optional<std::uint16_t> HexWord(std::string_view text)
{
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// "0407 04E4" or "040704E4".
std::optional<std::pair<std::uint16_t, std::uint16_t>> Translation(std::string_view text)
{
    // Blanks and tabs are dropped first, so "0407 04E4" becomes "040704E4", which splits into
    // language 0x0407 and code page 0x04E4.
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '\t')
            digits.push_back(c);
    if (digits.size() != 8)
        return std::nullopt;
    const auto language = HexWord(std::string_view(digits).substr(0, 4));
    const auto codePage = HexWord(std::string_view(digits).substr(4, 4));
    if (!language || !codePage)
        return std::nullopt;
    return std::make_pair(*language, *codePage);
}

} // namespace

std::string EncodeVersionResource(const TVersionResource& resource)
{
    std::string block;
    // All translations share one entry whose value is 4 bytes per pair, language first and then
    // code page. The entry is written only when there is at least one pair.
    if (!resource.Translations.empty()) {
        std::string table;
        for (const auto& [language, codePage] : resource.Translations) {
            AppendWord(table, language);
            AppendWord(table, codePage);
        }
        AppendEntry(block, "\\VarFileInfo\\Translation", table);
    }
    // The terminating NUL is part of each string's value, so "1.0" is stored with value length 4.
    for (const auto& [path, text] : resource.Strings)
        AppendEntry(block, path, std::string_view(text.c_str(), text.size() + 1));
    // This zero word is the end mark: VerQueryValue reads it as a path length of 0 and stops.
    AppendWord(block, 0);
    return block;
}

const char* VerQueryValue(const char* block, std::size_t size, std::string_view path, std::size_t* length)
{
    if (block == nullptr)
        return nullptr;
    std::size_t at = 0;
    // The loop continues only while a whole length word still fits inside size.
    while (at + 2 <= size) {
        const std::size_t pathLength = WordAt(block + at);
        at += 2;
        // A zero path length (the end mark) ends the search. So does a path whose bytes plus the
        // following value-length word would pass size.
        if (pathLength == 0 || at + pathLength + 2 > size)
            return nullptr;
        const std::string_view entry(block + at, pathLength);
        at += pathLength;
        const std::size_t valueLength = WordAt(block + at);
        at += 2;
        if (at + valueLength > size)
            return nullptr;
        // The first matching entry wins. The pointer returned points into block itself, and length
        // is written only when a pointer for it was passed.
        if (EqualNoCase(entry, path)) {
            if (length)
                *length = valueLength;
            return block + at;
        }
        at += valueLength;
    }
    return nullptr;
}

std::optional<TVersionResource> ParseVersionIni(std::string_view bytes)
{
    TVersionResource resource;
    std::string section;
    std::istringstream lines{std::string(bytes)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';')
            continue;
        if (text.front() == '[' && text.back() == ']') {
            section = std::string(Trim(text.substr(1, text.size() - 2)));
            continue;
        }
        const auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(text.substr(0, equals));
        const std::string_view value = Trim(text.substr(equals + 1));
        static constexpr std::string_view StringTables = "StringFileInfo\\";
        if (EqualNoCase(section, "VarFileInfo") && EqualNoCase(key, "Translation")) {
            // An unreadable translation is skipped without failing the parse.
            if (const auto translation = Translation(value))
                resource.Translations.push_back(*translation);
        } else if (section.size() > StringTables.size()
                   && EqualNoCase(std::string_view(section).substr(0, StringTables.size()), StringTables)) {
            resource.Strings.emplace_back("\\" + section + "\\" + std::string(key), std::string(value));
        }
    }
    // A text that yields neither a translation nor a string gives no resource.
    if (resource.Translations.empty() && resource.Strings.empty())
        return std::nullopt;
    return resource;
}

} // namespace platform
