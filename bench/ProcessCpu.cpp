/*
 * Reads nanosecond CPU time from POSIX clocks, either for another process by its id or for this
 * one, and reads the first field of /proc/loadavg; a clock that cannot be read gives none.
 */
#include "bench/ProcessCpu.h"

#include <ctime>
#include <fstream>

#include <sys/types.h>

namespace bench {

namespace {

std::optional<double> ClockNs(clockid_t clock)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
        return std::nullopt;
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

} // namespace

std::optional<double> ProcessCpuNs(std::int64_t pid)
{
    clockid_t clock{};
    // A pid of 0 would name the calling process, so only positive ids are accepted.
    if (pid <= 0 || ::clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0)
        return std::nullopt;
    return ClockNs(clock);
}

std::optional<double> OwnCpuNs()
{
    return ClockNs(CLOCK_PROCESS_CPUTIME_ID);
}

std::string LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one;
    if (!(loadavg >> one))
        one = "unknown";
    return one;
}

} // namespace bench
