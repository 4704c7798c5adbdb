/*
 * Starts a benchmark's child program with extra environment settings and waits for it. It reports
 * whether the child exited with 0 and, when asked, the user plus system CPU time the child used.
 */
#include "bench/ChildRun.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

std::vector<char*> ChildEnvironment(std::vector<std::string>& settings)
{
    // The settings go ahead of the inherited entries, and the array points into the caller's
    // strings, which must outlive its use.
    std::vector<char*> environment;
    environment.reserve(settings.size());
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    for (char** inherited = environ; *inherited; ++inherited)
        environment.push_back(*inherited);
    environment.push_back(nullptr);
    return environment;
}

bool RunChild(const char* program, std::vector<std::string> settings, double* cpuNs)
{
    const std::vector<char*> environment = ChildEnvironment(settings);
    char* arguments[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    // Only the program's own path is passed as an argument; a failed spawn returns false without
    // waiting.
    if (::posix_spawn(&child, program, nullptr, nullptr, arguments, environment.data()) != 0)
        return false;
    int status = 0;
    rusage usage{};
    // wait4 collects the child's resource usage along with its exit status.
    if (::wait4(child, &status, 0, &usage) != child)
        return false;
    if (cpuNs != nullptr)
        *cpuNs = (static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_stime.tv_sec)) * 1e9
                 + (static_cast<double>(usage.ru_utime.tv_usec) + static_cast<double>(usage.ru_stime.tv_usec)) * 1e3;
    // A child ended by a signal counts as a failure, as does a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench
