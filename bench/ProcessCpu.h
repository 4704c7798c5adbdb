// CPU time of a process, read from the scheduler's figures of its threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bench {

// The time the process's threads have run so far, in nanoseconds (the first field of
// /proc/PID/task/*/schedstat, summed); none when it cannot be read. Threads that have ended are
// no longer counted.
std::optional<double> ProcessCpuNs(std::int64_t pid);
// The same for this process.
std::optional<double> OwnCpuNs();

// The machine's load average over the last minute as /proc/loadavg says it ("1.23"), or
// "unknown".
std::string LoadAverage();

} // namespace bench
