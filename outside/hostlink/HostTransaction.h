#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

namespace host {
class TSqlDatabase;
class TSqlSavepoint;
} // namespace host

// The transaction of the roads open on one connection to the project, with their savepoints: one
// level per road begun, outermost first. A level's savepoint is made at its first write, together
// with those of the outer levels that had none yet: when the level is dropped they hold nothing
// and close again. The outermost savepoint is the write transaction (it holds the write lock). A
// write that fails fails every open level: their writes are taken back at once, and each commit up
// to the outermost answers that they failed.
class THostTransaction {
public:
    THostTransaction();
    ~THostTransaction();
    THostTransaction(const THostTransaction&) = delete;
    THostTransaction& operator=(const THostTransaction&) = delete;

    // A road begins: a level more.
    void Begin();
    // Before a write of the innermost level: the savepoints it lacks are made; throws E_Sql.
    void Enter(host::TSqlDatabase& db);
    // How the innermost level ended.
    enum class TEnd {
        NothingWritten, // it had not written: nothing to commit
        Committed,      // its writes stand (in the project, when it was the outermost)
        Failed          // its writes are taken back, with those of every open level
    };
    // Ends the innermost level keeping its writes; failure: why a commit failed, when it did.
    TEnd Commit(std::exception_ptr& failure);
    // Ends the innermost level taking its writes back.
    void Drop();
    // A write failed: every open level's writes are taken back now, and refused until the
    // outermost ends.
    void Fail();

    // A road is open (begun, not yet committed or dropped).
    bool Open() const { return !levels_.empty(); }
    // The one open road is the outermost.
    bool Outermost() const { return levels_.size() == 1; }
    // The write transaction is open: the write lock is held.
    bool HoldsWriteLock() const;
    // A write within the open roads failed.
    bool Failed() const { return failed_; }

private:
    struct TLevel {
        TLevel();
        ~TLevel();
        TLevel(TLevel&&) noexcept;
        TLevel& operator=(TLevel&&) noexcept;
        std::unique_ptr<host::TSqlSavepoint> Point;
        std::size_t OpenedFrom = 0;
    };
    std::vector<TLevel> levels_;
    bool failed_ = false;
};
