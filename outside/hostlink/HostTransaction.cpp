#include "outside/hostlink/HostTransaction.h"

#include "projectdb/SqlTransaction.h"

#include <utility>

THostTransaction::TLevel::TLevel() = default;
THostTransaction::TLevel::~TLevel() = default;
THostTransaction::TLevel::TLevel(TLevel&&) noexcept = default;
THostTransaction::TLevel& THostTransaction::TLevel::operator=(TLevel&&) noexcept = default;

THostTransaction::THostTransaction() = default;

THostTransaction::~THostTransaction()
{
    // The innermost savepoint goes first.
    while (!levels_.empty())
        levels_.pop_back();
}

void THostTransaction::Begin()
{
    if (levels_.empty())
        failed_ = false;
    levels_.emplace_back();
}

bool THostTransaction::HoldsWriteLock() const
{
    return !levels_.empty() && levels_.front().Point != nullptr;
}

void THostTransaction::Enter(host::TSqlDatabase& db)
{
    if (levels_.empty() || levels_.back().Point)
        return;
    std::size_t first = levels_.size() - 1;
    while (first > 0 && !levels_[first - 1].Point)
        --first;
    // Every level made here holds nothing of its own yet: each records where this write opened
    // them, so that a level dropped later takes back only what lies within it.
    for (std::size_t index = first; index < levels_.size(); ++index) {
        levels_[index].Point = std::make_unique<host::TSqlSavepoint>(db);
        levels_[index].OpenedFrom = first;
    }
}

THostTransaction::TEnd THostTransaction::Commit(std::exception_ptr& failure)
{
    if (levels_.empty())
        return TEnd::NothingWritten;
    if (failed_) {
        Drop();
        if (!levels_.empty())
            failed_ = true; // the outer roads fail with it
        return TEnd::Failed;
    }
    std::unique_ptr<host::TSqlSavepoint> point = std::move(levels_.back().Point);
    levels_.pop_back();
    if (!point)
        return TEnd::NothingWritten;
    try {
        point->Commit();
    } catch (const std::exception&) {
        // Not committed: the savepoint's destructor takes the writes back.
        failure = std::current_exception();
        point.reset();
        Fail();
        return TEnd::Failed;
    }
    return TEnd::Committed;
}

void THostTransaction::Fail()
{
    if (levels_.empty())
        return;
    failed_ = true;
    // Taken back at once: the project is not held while the road tells the user.
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
        level->Point.reset();
}

void THostTransaction::Drop()
{
    if (levels_.empty())
        return;
    const std::size_t openedFrom = levels_.back().Point ? levels_.back().OpenedFrom : levels_.size() - 1;
    levels_.pop_back();
    // The outer levels opened for this one's first write hold nothing of their own.
    for (std::size_t index = levels_.size(); index > openedFrom; --index)
        levels_[index - 1].Point.reset();
    if (levels_.empty())
        failed_ = false;
}
