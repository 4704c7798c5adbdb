#pragma once

// Kills a piece of work at any point of its I/O. The work runs in a child process traced by the
// caller (ptrace); the child is killed with SIGKILL at the n-th write, sync, truncate or rename it
// starts. A seccomp filter in the child stops it at those calls only; its other calls run
// untraced. Calling it for n = 1, 2, ... until a run ends unkilled kills the work at every point.
// On x86-64 only (the point is read from its registers): elsewhere the child is not made.

#include <functional>
#include <vector>

namespace testsupport {

// The exit code of a child that could not set its filter.
inline constexpr int NoKillFilter = 5;

struct TKilledRun {
    bool Killed = false;
    const char* Point = nullptr;     // the call the child was killed at
    std::vector<const char*> Points; // the points the child started, in order, the last one killed
    int ExitCode = -1;               // of a child that ended unkilled
};

// Runs prepare and then work in a traced child and kills it at the killAt-th point of work (the
// points of prepare are not counted: it runs before the filter). The child ends with exit code 0
// after work, or with the code work gives to _exit.
TKilledRun RunKilledAt(int killAt, const std::function<void()>& prepare, const std::function<void()>& work);

} // namespace testsupport
