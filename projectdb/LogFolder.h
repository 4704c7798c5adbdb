#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace host {

// Folds a project's log back into its file from a connection and a thread of its own: whoever
// asks goes on at once. Other connections are never waited for: the log's frames are copied
// while they read and write, and the log is started again only when none of them uses it (else
// the fold stays due and a later request does it). The project is whole at every moment, as
// SQLite's fold keeps it. Requests that come while a fold runs are served by one fold after it.
// A fold asked for with the asker's log (its frames after its last commit) runs only while the log
// holds those writes alone: another's writes after them (a host's mark before its next edit) are
// left in the log, so that the fold never starts the log again under a writer that comes after it
// (whose commit would then sync the log's header as well). Yield stops a fold at once.
class TLogFolder {
public:
    explicit TLogFolder(std::string path);
    // Waits for a fold that runs.
    ~TLogFolder();
    TLogFolder(const TLogFolder&) = delete;
    TLogFolder& operator=(const TLogFolder&) = delete;

    // The log as its index shows it: its frames and the salt of its start.
    struct TLogHead {
        std::uint32_t Frames = 0;
        std::uint64_t Salt = 0;
        bool operator==(const TLogHead&) const = default;
    };
    // The log's head as the connection's shared memory shows it (no file opened: closing one
    // would drop the process's locks on it); none when it is not mapped or in the middle of a
    // commit.
    static std::optional<TLogHead> ReadLogHead(sqlite3* db);

    // Asks for a fold of the writes the log holds up to the mark (any rising count of the
    // asker's, e.g. its commits so far).
    void Fold(std::uint64_t mark);
    // The same, for the writes of an asker whose last commit left the log as the head says:
    // nothing is folded when the log holds more, or others' since it started again.
    void Fold(std::uint64_t mark, const TLogHead& askersLog);
    // Stops a fold that runs (it stays due) and drops one asked for: someone comes who must not
    // meet it.
    void Yield();
    // The highest mark a fold has taken back in whole: the log was folded and started again.
    std::uint64_t FoldedUpTo() const;
    // The folds taken up and ended so far, whether they folded or not.
    std::uint64_t FoldsEnded() const;

private:
    void Run(const std::stop_token& stop);
    // One fold on the folder's connection (opened at its first fold); true when the log was
    // folded and started again.
    struct TClose {
        void operator()(sqlite3* db) const;
    };
    using TConnection = std::unique_ptr<sqlite3, TClose>;
    bool FoldOnce(TConnection& db, const std::optional<TLogHead>& asked);

    const std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable_any asked_;
    std::uint64_t wanted_ = 0;   // the mark of the latest request
    std::uint64_t requests_ = 0; // requests so far
    std::uint64_t served_ = 0;   // requests a fold has started for
    std::uint64_t folded_ = 0;
    std::uint64_t ended_ = 0;
    std::optional<TLogHead> askedHead_; // the log the latest request may fold; none: any
    sqlite3* folding_ = nullptr;        // the connection of the fold that runs
    bool yielded_ = false;              // a yield came since the fold was taken up
    std::jthread worker_;               // last: ends before the rest goes
};

} // namespace host
