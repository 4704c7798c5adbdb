/*
 * Turns filters written as "Description|a;b|..." into Qt's "Description (a b);;..." form, and
 * gives a file name the extension of a chosen Qt filter. ParseFileFilter pairs the '|' fields, and
 * ConvertFileFilter joins those pairs for Qt.
 */
#include "platform/FileFilter.h"

#include <algorithm>

namespace platform {
namespace {

// Keeps empty fields: "a||b" gives "a", "", "b". A trailing separator adds a last empty field.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// "*.y;*.z" -> "*.y *.z"
std::string QtPatterns(std::string patterns)
{
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    return patterns;
}

} // namespace

std::vector<TFileFilterEntry> ParseFileFilter(const std::string& filter)
{
    std::vector<TFileFilterEntry> entries;
    if (filter.empty())
        return entries;
    const auto fields = Split(filter, '|');
    // Fields pair up: "Text|*.txt|All|*" gives (Text, *.txt) and (All, *). An odd last field gets
    // the patterns "*".
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        TFileFilterEntry entry{fields[i], i + 1 < fields.size() ? fields[i + 1] : std::string("*")};
        // Drops a pair with both fields empty, such as the middle pair of "A|*.a|||B|*.b".
        if (entry.Description.empty() && entry.Patterns.empty())
            continue;
        if (entry.Patterns.empty())
            entry.Patterns = "*";
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ConvertFileFilter(const std::string& filter)
{
    std::string converted;
    for (const auto& entry : ParseFileFilter(filter)) {
        if (!converted.empty())
            converted += ";;";
        const std::string patterns = QtPatterns(entry.Patterns);
        std::string description = entry.Description;
        // A description that shows its patterns already shows them once, in Qt's form.
        for (const std::string& shown : {" (" + entry.Patterns + ")", " (" + patterns + ")"}) {
            // With the patterns "*.y;*.z", both "Text (*.y;*.z)" and "Text (*.y *.z)" are cut to
            // "Text". Only one suffix is cut.
            if (description.size() >= shown.size()
                && description.compare(description.size() - shown.size(), shown.size(), shown) == 0) {
                description.erase(description.size() - shown.size());
                break;
            }
        }
        if (description.empty())
            converted += patterns;
        else
            converted.append(description).append(" (").append(patterns).append(")");
    }
    return converted;
}

std::string NameWithFilterExtension(const std::string& name, const std::string& qtFilter)
{
    // Takes the first pattern in the last parentheses, so "Text (*.y *.z)" gives "*.y". A filter
    // without '(' is taken whole.
    const std::size_t open = qtFilter.rfind('(');
    const std::size_t close = qtFilter.find_first_of(" ;)", open == std::string::npos ? 0 : open + 1);
    const std::string pattern =
        open == std::string::npos
            ? qtFilter
            : qtFilter.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    // Only a plain "*.ext" counts. "*", "*.*" and "*.t?t" leave the name as it is.
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 || pattern.find_first_of("*?", 2) != std::string::npos)
        return name;
    const std::size_t dot = name.rfind('.');
    // With "*.csv", "a.txt" gives "a.csv". A name whose last dot is its first character, such as
    // ".profile", gives ".profile.csv".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return stem.empty() ? name : stem + pattern.substr(1);
}

} // namespace platform
