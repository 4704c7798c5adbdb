#include "bench/ProcessCpu.h"

#include <filesystem>
#include <fstream>

namespace bench {

namespace {

std::optional<double> TasksCpuNs(const std::filesystem::path& tasks)
{
    std::error_code error;
    double sum = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns) {
            sum += ns;
            any = true;
        }
    }
    if (error || !any)
        return std::nullopt;
    return sum;
}

} // namespace

std::optional<double> ProcessCpuNs(std::int64_t pid)
{
    return TasksCpuNs(std::filesystem::path("/proc") / std::to_string(pid) / "task");
}

std::optional<double> OwnCpuNs()
{
    return TasksCpuNs("/proc/self/task");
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
