/*
 * Takes over fsync, fdatasync and the open calls in this process: each call is noted in one shared
 * record and then handed to the next definition that dlsym(RTLD_NEXT) finds. Noting happens only
 * while a TFileCalls lives; its constructor resets the record and its destructor switches noting
 * off. A mutex guards the watched path, the synced paths and the open count, since the calls may
 * come from any thread.
 */
#include "tests/support/FileCalls.h"

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <stdexcept>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the calls report to, while a TFileCalls lives.
struct TSeen {
    // Loaded without the lock on every call, so calls while nothing is watched cost only an atomic
    // load.
    std::atomic<bool> Active{false};
    std::mutex Lock;
    std::string Watched;
    std::vector<std::string> Syncs;
    int Opens = 0;
};

TSeen seen;

template <typename F>
F Next(const char* name)
{
    // RTLD_NEXT finds the definition that this one hides, further on in the search order.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::string PathOf(int fd)
{
    // readlink writes no terminator; the length it answers builds the string, and "?" stands for a
    // failed lookup.
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("?");
}

void NoteSync(int fd)
{
    if (seen.Active.load()) {
        // The path is looked up before taking the lock, keeping readlink outside it.
        std::string path = PathOf(fd);
        const std::lock_guard<std::mutex> hold(seen.Lock);
        seen.Syncs.push_back(std::move(path));
    }
}

void NoteOpen(const char* path)
{
    if (seen.Active.load() && path != nullptr) {
        const std::lock_guard<std::mutex> hold(seen.Lock);
        // Only opens naming exactly the watched string count; a relative path or another spelling
        // of the same file does not.
        if (seen.Watched == path)
            ++seen.Opens;
    }
}

mode_t ModeOf(int flags, va_list& rest)
{
    // The mode argument is passed only with O_CREAT or O_TMPFILE; otherwise nothing is read and
    // the mode is 0.
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int fsync(int fd)
{
    NoteSync(fd);
    // Looked up once, on the first call, in a function-local static.
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    NoteSync(fd);
    static const auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeOf(flags, rest);
    va_end(rest);
    NoteOpen(path);
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeOf(flags, rest);
    va_end(rest);
    NoteOpen(path);
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

__attribute__((visibility("default"))) int openat(int dir, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeOf(flags, rest);
    va_end(rest);
    // openat notes the path as given, relative to dir, so only calls naming the watched full path
    // count.
    NoteOpen(path);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}

} // extern "C"

namespace testsupport {

TFileCalls::TFileCalls(std::string watched)
{
    const std::lock_guard<std::mutex> hold(seen.Lock);
    // A second live watcher would share the one record, so it is refused with logic_error.
    if (seen.Active.load())
        throw std::logic_error("the file calls are watched already");
    seen.Watched = std::move(watched);
    seen.Syncs.clear();
    seen.Opens = 0;
    // Active is set last, after the record is reset under the lock.
    seen.Active.store(true);
}

TFileCalls::~TFileCalls()
{
    // Only Active is cleared; what was seen stays until the next TFileCalls resets it.
    seen.Active.store(false);
}

std::vector<std::string> TFileCalls::Syncs() const
{
    const std::lock_guard<std::mutex> hold(seen.Lock);
    return seen.Syncs;
}

int TFileCalls::Opens() const
{
    const std::lock_guard<std::mutex> hold(seen.Lock);
    return seen.Opens;
}

void TFileCalls::Clear()
{
    const std::lock_guard<std::mutex> hold(seen.Lock);
    seen.Syncs.clear();
    seen.Opens = 0;
}

} // namespace testsupport
