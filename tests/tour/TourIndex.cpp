/*
 * Writes the tour's HTML index page. For each section it writes a list of links, then it writes
 * every picture as a figure whose id is the target of its link; each text is escaped for HTML. The
 * one-folder overload wraps its entries in one section without a heading. ExistingPictures drops
 * entries whose file is missing, so the page links only pictures that exist.
 */
#include "tests/tour/TourIndex.h"

#include <sstream>

namespace tour {
namespace {

// Replaces the four characters that would end a tag or a double-quoted attribute. For example, a<b
// & "c" becomes a&lt;b &amp; &quot;c&quot;. Single quotes pass unchanged, and every attribute here
// is double-quoted.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string IndexPage(const std::vector<TIndexSection>& sections)
{
    std::ostringstream page;
    page << "<!DOCTYPE html>\n"
            "<html lang=\"de\">\n"
            "<head>\n"
            "<meta charset=\"utf-8\">\n"
            "<title>panelconf: alle Fenster und Dialoge</title>\n"
            "<style>\n"
            "body { font-family: sans-serif; margin: 2em; }\n"
            "figure { margin: 0 0 3em 0; }\n"
            "figcaption { margin-bottom: 0.5em; font-weight: bold; }\n"
            "img { border: 1px solid #888; max-width: 100%; }\n"
            "</style>\n"
            "</head>\n"
            "<body>\n"
            "<h1>panelconf: alle Fenster und Dialoge</h1>\n"
            "<p>Das Programm auf dem Demo-Projekt des Stand-in-Hosts, ohne Bildschirm aufgenommen.</p>\n";
    for (const TIndexSection& section : sections) {
        // Headings appear only with two or more sections; a single section, as the one-folder
        // overload makes, gets none.
        if (sections.size() > 1)
            page << "<h2>" << Escaped(section.Heading) << "</h2>\n";
        page << "<ol>\n";
        for (const TIndexEntry& entry : section.Entries)
            page << "<li><a href=\"#" << Escaped(section.Folder + "/" + entry.Picture) << "\">"
                 << Escaped(entry.Caption) << "</a></li>\n";
        page << "</ol>\n";
    }
    // The figures follow all the lists, in section order, so each list entry jumps down to its
    // picture.
    for (const TIndexSection& section : sections) {
        for (const TIndexEntry& entry : section.Entries) {
            const std::string source = Escaped(section.Folder + "/" + entry.Picture);
            page << "<figure id=\"" << source << "\">\n"
                 << "<figcaption>" << Escaped(entry.Caption) << "</figcaption>\n"
                 << "<a href=\"" << source << "\"><img src=\"" << source << "\" alt=\"" << Escaped(entry.Caption)
                 << "\"></a>\n"
                 << "</figure>\n";
        }
    }
    page << "</body>\n</html>\n";
    return page.str();
}

std::string IndexPage(const std::vector<TIndexEntry>& entries, const std::string& pictureFolder)
{
    return IndexPage(std::vector<TIndexSection>{{std::string(), pictureFolder, entries}});
}

std::vector<TIndexEntry> ExistingPictures(const std::vector<TIndexEntry>& entries,
                                          const std::filesystem::path& pictureFolder)
{
    std::vector<TIndexEntry> existing;
    // Keeps the given order and drops entries whose path is missing or is not a regular file. An
    // empty list gives an empty result.
    for (const TIndexEntry& entry : entries)
        if (std::filesystem::is_regular_file(pictureFolder / entry.Picture))
            existing.push_back(entry);
    return existing;
}

} // namespace tour
