/*
 * Lists the plain files, hidden ones included, that match the wildcard part of a pattern inside
 * its folder part, and returns their bare names in byte order.
 */
#include "dialogs/options/FileList.h"

#include "platform/Cp1252.h"
#include "platform/FileName.h"

#include <QDir>

#include <algorithm>
#include <optional>

std::vector<std::string> FindFiles(const std::string& pattern)
{
    const std::size_t slash = pattern.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    QDir dir(platform::ToQString(folder));
    dir.setNameFilters({platform::ToQString(mask)});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name);
    std::vector<std::string> names;
    // A name the program cannot write is no file it can use.
    for (const QString& name : dir.entryList()) {
        if (std::optional<std::string> text = platform::ProgramName(name))
            names.push_back(std::move(*text));
    }
    // The result follows the byte order of the converted names rather than the order QDir listed
    // them in.
    std::sort(names.begin(), names.end());
    return names;
}
