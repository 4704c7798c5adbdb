/*
 * Moves a folder below the host folder the project was made in to the same place below the project
 * file's folder.
 */
#include "projectdb/HostFolders.h"

#include <filesystem>

namespace host {

namespace {

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string FolderOfProjectFile(const std::string& folder, const std::string& hostFolder,
                                const std::string& projectFile)
{
    const std::string made = WithSlash(hostFolder);
    std::string named = WithSlash(folder);
    // Both end with "/", so host "/a/p" does not match folder "/a/pq"; an empty host folder or
    // project file returns the folder unchanged.
    if (made.empty() || projectFile.empty() || named.compare(0, made.size(), made) != 0)
        return named;
    // E.g. host "/a/p", folder "/a/p/logs", file "/b/x.db" give "/b/" plus "logs/".
    const std::string here = WithSlash(std::filesystem::absolute(projectFile).parent_path().string());
    return here + named.substr(made.size());
}

} // namespace host
