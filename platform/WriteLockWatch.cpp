#include "platform/WriteLockWatch.h"

#include "platform/TraceLog.h"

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
    return watch != nullptr && watch->held_ && watch->held_();
}

std::string LogBoxUnderWriteLock(const std::string& text)
{
    std::string entry = "A box while a road holds the project's write lock: " + text;
    LOG_FKT_START_TEXT("platform::LogBoxUnderWriteLock", LOG_LEVEL_NORMAL, entry);
    return entry;
}

} // namespace platform
