/*
 * Provides RAII transactions: the destructor rolls back whatever was not committed, so an
 * exception between begin and Commit leaves the database as it was. TSqlSavepoint nests inside an
 * open transaction or begins its own.
 */
#include "projectdb/SqlTransaction.h"

#include "projectdb/SqlDatabase.h"

#include <sqlite3.h>

#include <string>

namespace host {

TSqlTransaction::TSqlTransaction(TSqlDatabase& db, TKind kind) : db_(db)
{
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here rather than at
    // the first write.
    db_.Execute(kind == TKind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

TSqlTransaction::~TSqlTransaction()
{
    // SQLite may already have rolled back on some errors. Errors are ignored here because a
    // destructor must not throw.
    if (open_ && !sqlite3_get_autocommit(db_.Handle()))
        sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqlTransaction::Commit()
{
    db_.Execute("COMMIT");
    // open_ is cleared only after COMMIT succeeds, so a failed COMMIT is rolled back by the
    // destructor.
    open_ = false;
}

namespace {

constexpr const char* SavepointName = "whole_step";

} // namespace

// With no transaction open, the savepoint begins its own; inside one, it becomes a named savepoint
// of that transaction.
TSqlSavepoint::TSqlSavepoint(TSqlDatabase& db) : db_(db), own_(sqlite3_get_autocommit(db.Handle()) != 0)
{
    db_.Execute(own_ ? std::string("BEGIN IMMEDIATE") : std::string("SAVEPOINT ") + SavepointName);
}

TSqlSavepoint::~TSqlSavepoint()
{
    if (!open_ || sqlite3_get_autocommit(db_.Handle()))
        return;
    if (own_) {
        sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const std::string name(SavepointName);
    // ROLLBACK TO undoes the changes but keeps the savepoint; RELEASE then removes it and leaves
    // the outer transaction open.
    sqlite3_exec(db_.Handle(), ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
}

void TSqlSavepoint::Commit()
{
    // RELEASE folds the changes into the outer transaction, which commits or rolls them back
    // later.
    db_.Execute(own_ ? std::string("COMMIT") : std::string("RELEASE ") + SavepointName);
    open_ = false;
}

} // namespace host
