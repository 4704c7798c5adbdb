// CPU time of a process, read from the kernel's CPU clock of the whole process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bench {

// The time all threads of the process have run so far, in nanoseconds, those that have ended
// included (the process's CPU clock, clock_getcpuclockid: the counter behind getrusage and the
// times of /proc/PID/stat, at nanosecond resolution); none when the process is gone or its clock
// cannot be read. Never goes back while the process lives.
std::optional<double> ProcessCpuNs(std::int64_t pid);
// The same for this process.
std::optional<double> OwnCpuNs();

// The machine's load average over the last minute as /proc/loadavg says it ("1.23"), or
// "unknown".
std::string LoadAverage();

} // namespace bench
