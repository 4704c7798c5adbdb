/*
 * Keeps a chain of watches through one static pointer: each constructor makes itself current and
 * its destructor restores the one before, so watches must end in the reverse order of their
 * creation. WriteLockHeld asks only the current watch, and ModalUnderWriteLock builds and traces
 * an entry only when that watch answers true.
 */
#include "platform/WriteLockWatch.h"

#include "platform/TraceLog.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

TWriteLockWatch*& CurrentWatch()
{
    static TWriteLockWatch* current = nullptr;
    return current;
}

} // namespace

TWriteLockWatch::TWriteLockWatch(std::function<bool()> held) : held_(std::move(held)), previous_(CurrentWatch())
{
    CurrentWatch() = this;
}

TWriteLockWatch::~TWriteLockWatch()
{
    CurrentWatch() = previous_;
}

bool WriteLockHeld()
{
    const TWriteLockWatch* watch = CurrentWatch();
    // No current watch, or a watch with an empty held function, counts as the lock not being held.
    return watch != nullptr && watch->held_ && watch->held_();
}

std::optional<std::string> ModalUnderWriteLock(const std::string& what)
{
    if (!WriteLockHeld())
        return std::nullopt;
    std::string entry = "A modal window while a road holds the project's write lock: " + what;
    // Tracing happens only while the trace log is open, but the entry is returned either way.
    LOG_FKT_START_TEXT("platform::ModalUnderWriteLock", LOG_LEVEL_NORMAL, entry);
    return entry;
}

void NoteModalUnderWriteLock(const std::string& what)
{
    if (const std::optional<std::string> entry = ModalUnderWriteLock(what))
        std::fprintf(stderr, "%s\n", entry->c_str());
}

} // namespace platform
