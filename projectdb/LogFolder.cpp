#include "projectdb/LogFolder.h"

#include <sqlite3.h>

#include <algorithm>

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
        ++requests_;
    }
    asked_.notify_one();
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
        const std::uint64_t mark = wanted_;
        lock.unlock();
        const bool folded = FoldOnce(db);
        lock.lock();
        if (folded)
            folded_ = std::max(folded_, mark);
    }
}

void TLogFolder::TClose::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

bool TLogFolder::FoldOnce(TConnection& connection) const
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
    sqlite3_busy_timeout(db, 0);
    // A new connection knows the file's log once it has read the file (a read of its header).
    if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Nobody is waited for. The frames are copied first without a lock that keeps anyone out;
    // then, when the copy was whole, the log is started again (a moment's lock, no copy left).
    int logFrames = -1;
    int copied = -1;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) != SQLITE_OK
        || copied != logFrames)
        return false;
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

} // namespace host
