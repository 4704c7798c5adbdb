#include "projectdb/LogFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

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

void TLogFolder::Fold(std::uint64_t mark, const TLogHead& askersLog)
{
    {
        const std::scoped_lock lock(mutex_);
        wanted_ = std::max(wanted_, mark);
        askedHead_ = askersLog;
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

std::uint64_t TLogFolder::FoldsEnded() const
{
    const std::scoped_lock lock(mutex_);
    return ended_;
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
        ++ended_;
        if (folded)
            folded_ = std::max(folded_, mark);
    }
}

std::optional<TLogFolder::TLogHead> TLogFolder::ReadLogHead(sqlite3* db)
{
    // The log's index begins with two copies of its header (SQLite's wal-index format): the
    // frames at byte 16, the salt at byte 32. Copies that differ are in the middle of a commit.
    constexpr int IndexPageBytes = 32768;
    constexpr std::size_t HeaderBytes = 48;
    sqlite3_file* file = nullptr;
    if (db == nullptr || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || file == nullptr || file->pMethods == nullptr || file->pMethods->iVersion < 2
        || file->pMethods->xShmMap == nullptr)
        return std::nullopt;
    void volatile* mapped = nullptr;
    if (file->pMethods->xShmMap(file, 0, IndexPageBytes, 0, &mapped) != SQLITE_OK || mapped == nullptr)
        return std::nullopt;
    std::array<unsigned char, 2 * HeaderBytes> bytes{};
    const auto* index = static_cast<const volatile unsigned char*>(mapped);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = index[i];
    if (std::memcmp(bytes.data(), bytes.data() + HeaderBytes, HeaderBytes) != 0)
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
    const auto askersAlone = [db, &asked] { return !asked || ReadLogHead(db) == asked; };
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
