#include "projectdb/LogFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace host {

TLogFolder::TLogFolder(std::string path)
    : path_(std::move(path)), worker_([this](const std::stop_token& stop) { Run(stop); })
{
}

TLogFolder::~TLogFolder()
{
    worker_.request_stop();
    asked_.notify_all();
    worker_.join();
}

void TLogFolder::Fold(std::uint64_t mark)
{
    {
        const std::scoped_lock lock(mutex_);
        wanted_ = std::max(wanted_, mark);
        askedHead_.reset();
        ++requests_;
    }
    asked_.notify_one();
}

void TLogFolder::Fold(std::uint64_t mark, std::uint32_t askersFrames)
{
    // Others wrote after the asker, or folded its writes and started the log again: their fold
    // is theirs.
    const std::optional<TLogHead> head = ReadLogHead();
    if (!head || head->Frames != askersFrames)
        return;
    {
        const std::scoped_lock lock(mutex_);
        wanted_ = std::max(wanted_, mark);
        askedHead_ = head;
        ++requests_;
    }
    asked_.notify_one();
}

void TLogFolder::Yield()
{
    const std::scoped_lock lock(mutex_);
    served_ = requests_;
    yielded_ = true;
    if (folding_ != nullptr)
        sqlite3_interrupt(folding_);
}

std::uint64_t TLogFolder::FoldedUpTo() const
{
    const std::scoped_lock lock(mutex_);
    return folded_;
}

void TLogFolder::Run(const std::stop_token& stop)
{
    TConnection db;
    std::unique_lock lock(mutex_);
    while (asked_.wait(lock, stop, [this] { return requests_ > served_; })) {
        served_ = requests_;
        yielded_ = false;
        const std::uint64_t mark = wanted_;
        const std::optional<TLogHead> head = askedHead_;
        lock.unlock();
        const bool folded = FoldOnce(db, head);
        lock.lock();
        folding_ = nullptr;
        if (folded)
            folded_ = std::max(folded_, mark);
    }
}

std::optional<TLogFolder::TLogHead> TLogFolder::ReadLogHead() const
{
    // The log's index begins with two copies of its header (SQLite's wal-index format): the
    // frames at byte 16, the salt at byte 32. Copies that differ are in the middle of a commit.
    constexpr std::size_t HeaderBytes = 48;
    const int file = ::open((path_ + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    std::array<unsigned char, 2 * HeaderBytes> bytes{};
    const ssize_t read = ::pread(file, bytes.data(), bytes.size(), 0);
    ::close(file);
    if (read != static_cast<ssize_t>(bytes.size())
        || std::memcmp(bytes.data(), bytes.data() + HeaderBytes, HeaderBytes) != 0)
        return std::nullopt;
    TLogHead head;
    std::memcpy(&head.Frames, bytes.data() + 16, sizeof head.Frames);
    std::memcpy(&head.Salt, bytes.data() + 32, sizeof head.Salt);
    return head;
}

void TLogFolder::TClose::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

bool TLogFolder::FoldOnce(TConnection& connection, const std::optional<TLogHead>& asked)
{
    if (!connection) {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        connection.reset(opened);
        if (rc != SQLITE_OK) {
            connection.reset();
            return false;
        }
    }
    sqlite3* db = connection.get();
    {
        // A yield from here on stops the fold; one that came before it leaves it undone.
        const std::scoped_lock lock(mutex_);
        if (yielded_)
            return false;
        folding_ = db;
    }
    sqlite3_busy_timeout(db, 0);
    // Only the asker's writes are folded: the log is read again right before each step.
    const auto askersAlone = [this, &asked] { return !asked || ReadLogHead() == asked; };
    // A new connection knows the file's log once it has read the file (a read of its header).
    if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Nobody is waited for. The frames are copied first without a lock that keeps anyone out;
    // then, when the copy was whole, the log is started again (a moment's lock, no copy left).
    int logFrames = -1;
    int copied = -1;
    if (!askersAlone()
        || sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) != SQLITE_OK
        || copied != logFrames || !askersAlone())
        return false;
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

} // namespace host
