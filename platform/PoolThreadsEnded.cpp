/*
 * Waits when destroyed, for two seconds at most and checking every millisecond, while any thread
 * of the process still carries the name Qt gives its pooled threads. PooledThreadRuns finds those
 * names in the Linux /proc task list.
 */
#include "platform/PoolThreadsEnded.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform {

namespace {

// The name Qt gives the threads of its pools.
constexpr const char* PooledThreadName = "Thread (pooled)";

bool PooledThreadRuns()
{
    std::error_code error;
    // If the task directory cannot be opened, the error is kept and no entries are seen, so the
    // answer is false and the wait ends at once.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == PooledThreadName)
            return true;
    }
    return false;
}

} // namespace

TPoolThreadsEnded::~TPoolThreadsEnded()
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (PooledThreadRuns() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

} // namespace platform
