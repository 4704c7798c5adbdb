#include "platform/TraceLog.h"

#include "platform/FileName.h"

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace platform {
namespace {

// The log file, open for appending; closed with the object.
class TLogFile {
public:
    TLogFile() = default;
    ~TLogFile() { Close(); }
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    bool Open(const std::string& fileSystemName)
    {
        Close();
        fd_ = ::open(fileSystemName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        return fd_ >= 0;
    }
    // A close that fails (a write the file system could not keep) is said on stderr: the log
    // has nobody else to tell.
    void Close()
    {
        if (fd_ >= 0 && ::close(fd_) != 0)
            std::fprintf(stderr, "panelconf: the trace log's last entries may be lost: %s\n", std::strerror(errno));
        fd_ = -1;
    }
    // One line in one write, so that the file holds whole lines only (a write cut short by a
    // signal goes on where it stopped).
    void Append(std::string_view line) const
    {
        while (!line.empty()) {
            const ssize_t n = ::write(fd_, line.data(), line.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            line.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void Sync() const
    {
        if (fd_ >= 0)
            ::fdatasync(fd_);
    }

private:
    int fd_ = -1;
};

// What the open log needs besides its on/off flag.
struct TTraceLogState {
    TLogFile file;
    std::int32_t priority = LOG_LEVEL_NORMAL;
    std::int32_t mask = LOG_MASK_ALL;
    bool withTime = true;
};

TTraceLogState& State()
{
    static TTraceLogState state;
    return state;
}

// The program's name of the log in the program folder; empty when that name cannot be held.
std::string DefaultLogFile()
{
    std::optional<std::string> folder;
    if (const char* home = std::getenv("PANELCONF_HOME"); home != nullptr && *home != '\0')
        folder = ProgramName(std::string_view(home));
    else if (QCoreApplication::instance() != nullptr)
        folder = ProgramName(QCoreApplication::applicationDirPath());
    else
        folder = ".";
    if (!folder || folder->empty())
        return {};
    if (folder->back() != '/')
        *folder += '/';
    return *folder + "panelconf.log";
}

std::string TimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d,%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

void InitLogFkt(const void* /*host*/, std::int32_t priority, std::int32_t mask, bool withTime, const std::string& file)
{
    CloseLogFkt();
    TTraceLogState& state = State();
    const std::string path = file.empty() ? DefaultLogFile() : file;
    const std::optional<std::string> name = FileSystemName(path);
    if (path.empty() || !name || !state.file.Open(*name))
        return; // a log that cannot be opened stays off
    state.priority = priority;
    state.mask = mask;
    state.withTime = withTime;
    TTraceLog::on_ = true;
}

void LogFktStart(std::string_view name, std::int32_t level, std::int32_t mask, std::string_view file,
                 std::string_view line, std::string_view text)
{
    TTraceLogState& state = State();
    if (!TTraceLog::IsOn() || level < state.priority || (mask & state.mask) == 0)
        return;
    std::string entry;
    if (state.withTime)
        entry.append(TimeStamp()).append(" ");
    entry.append(std::to_string(level)).append(" ").append(name);
    entry.append(" [").append(file).append(":").append(line).append("]");
    if (!text.empty())
        entry.append(" ").append(text);
    entry.append("\n");
    // Unbuffered: the last entries matter most when the program dies.
    state.file.Append(entry);
}

void SyncLogFkt()
{
    if (TTraceLog::IsOn())
        State().file.Sync();
}

void CloseLogFkt()
{
    TTraceLog::on_ = false;
    State().file.Close();
}

} // namespace platform
