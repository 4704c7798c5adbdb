#pragma once

#include <string>

namespace host {

// A folder the project's host information names, for the project file where it is now: a folder
// below the host folder the project was made in lies below the project file's folder; another
// folder stays as it is. Folders end with "/".
std::string FolderOfProjectFile(const std::string& folder, const std::string& hostFolder,
                                const std::string& projectFile);

} // namespace host
