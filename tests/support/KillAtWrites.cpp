/*
 * Runs work in a forked child that is traced and killed at the n-th call that writes, syncs,
 * truncates or renames a file. The child installs a seccomp filter that hands only those calls to
 * the tracer, then stops itself; the parent names each trapped call from the registers, counts it,
 * and kills the child when the count reaches killAt, before that call runs. On other machines than
 * x86-64 an empty result is returned.
 */
#include "tests/support/KillAtWrites.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <map>

#if defined(__x86_64__)
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

#if defined(__x86_64__)

namespace {

// The calls at which the child is killed: every way to change a file's bytes or names.
const std::map<long, const char*> Points = {
    {SYS_write, "write"},
    {SYS_pwrite64, "pwrite"},
    {SYS_writev, "writev"},
    {SYS_pwritev, "pwritev"},
    {SYS_pwritev2, "pwritev2"},
    {SYS_fsync, "fsync"},
    {SYS_fdatasync, "fdatasync"},
    {SYS_ftruncate, "ftruncate"},
    {SYS_truncate, "truncate"},
    {SYS_rename, "rename"},
    {SYS_renameat, "renameat"},
    {SYS_renameat2, "renameat2"},
    {SYS_sync_file_range, "sync_file_range"},
};

// In the child: a filter that hands the points to the tracer (a seccomp stop before the call runs)
// and lets every other call pass.
bool StopAtThePointsOnly()
{
    // The first instructions let calls of any other architecture pass, so the number compared
    // below is always an x86-64 call number.
    std::vector<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const auto& point : Points) {
        // On a match fall through to the trace return, else skip it to the next comparison.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(point.first), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // No-new-privileges comes first, since a process without privileges may install a filter only
    // then.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

const char* PointOf(pid_t child)
{
    user_regs_struct regs{};
    if (::ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0)
        return nullptr;
    // orig_rax holds the call number at the seccomp stop; a call not in Points answers null.
    const auto point = Points.find(static_cast<long>(regs.orig_rax));
    return point == Points.end() ? nullptr : point->second;
}

} // namespace

TKilledRun RunKilledAt(int killAt, const std::function<void()>& prepare, const std::function<void()>& work)
{
    // Flushed so buffered output is not written twice, once by each process.
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        // prepare runs before the filter, so its calls are neither trapped nor counted.
        if (prepare)
            prepare();
        if (!StopAtThePointsOnly())
            ::_exit(NoKillFilter);
        ::raise(SIGSTOP); // the tracer takes the seccomp stops from here on
        work();
        ::_exit(0);
    }
    TKilledRun result;
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child exited instead of reaching its stop, as after NoKillFilter.
    if (WIFEXITED(status)) {
        result.ExitCode = WEXITSTATUS(status);
        return result;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    int points = 0;
    for (;;) {
        if (::waitpid(child, &status, 0) < 0)
            return result;
        if (WIFEXITED(status)) {
            result.ExitCode = WEXITSTATUS(status);
            return result;
        }
        if (WIFSIGNALED(status))
            return result;
        int forward = 0;
        // A seccomp event shows as SIGTRAP with the event in the next byte; any other stop is a
        // signal, forwarded when the child continues.
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            const char* point = PointOf(child);
            if (point)
                result.Points.push_back(point);
            // Only named calls count. Example: killAt 3 kills at the third one, before it runs;
            // killAt 0 or less never matches, so the run goes to its end.
            if (point && ++points == killAt) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                result.Killed = true;
                result.Point = point;
                return result;
            }
        } else {
            forward = WSTOPSIG(status);
        }
        ::ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(forward)));
    }
}

#else

TKilledRun RunKilledAt(int, const std::function<void()>&, const std::function<void()>&)
{
    return {};
}

#endif

} // namespace testsupport
