/*
 * Dumps one device of a project to text and keeps every line except those starting with "Data
 * block:", each kept line ended with a newline.
 */
#include "tests/support/ProjectDump.h"

#include "projectdb/DeviceDump.h"
#include "projectdb/ProjectDatabase.h"

#include <sstream>

namespace testsupport {

std::string DeviceInProject(const std::string& projectPath, std::int32_t device)
{
    host::TProjectDatabase project(projectPath);
    std::ostringstream out;
    host::DumpDevice(project.Sql(), device, out);
    std::istringstream lines(out.str());
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Data block:", 0) != 0)
            kept += line + "\n";
    return kept;
}

} // namespace testsupport
