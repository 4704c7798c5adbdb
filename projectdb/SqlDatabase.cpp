/*
 * Owns one SQLite connection, opened in one of four modes, and turns every failed call into E_Sql
 * with SQLite's extended code and the system error number. Execute runs raw SQL text. Check is
 * what the statement, blob and transaction classes call on each result code. ChangedRows and
 * LastInsertId report on the latest write of this connection.
 */
#include "projectdb/SqlDatabase.h"

#include "projectdb/SqlError.h"

#include <sqlite3.h>

namespace host {

namespace {

// The path as a URI of SQLite's own form: reserved characters escaped.
std::string FileUri(const std::string& path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and / . - _ ~ stay as they are. Every other byte, UTF-8 bytes included,
        // becomes %XX: a space gives %20 and ? gives %3F, so no path character can start the query
        // part.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
                           || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 0x0F];
        }
    }
    return uri;
}

} // namespace

TSqlDatabase::TSqlDatabase(const std::string& path, TOpenMode mode) : path_(path)
{
    // With NOMUTEX SQLite does not lock the connection, so only one thread at a time may use it.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    switch (mode) {
    case TOpenMode::Existing:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case TOpenMode::CreateNew:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case TOpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case TOpenMode::ReadOnlyUnchanging:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // Only the URI form can carry the immutable parameter, which is why the path is escaped.
        name = FileUri(path) + "?immutable=1";
        break;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand out a connection, which holds the message and must be
        // closed. Without one, only the code's own text is available.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw E_Sql(rc, "cannot open " + path + ": " + message);
    }
    // Extended codes let E_Sql::Code tell a busy snapshot from a plain busy; CauseOf masks them
    // back to the primary code.
    sqlite3_extended_result_codes(db_, 1);
}

TSqlDatabase::~TSqlDatabase()
{
    // Statements and transactions are RAII objects that end before the connection does;
    // close_v2 still defers the close safely should one be left.
    sqlite3_close_v2(db_);
}

void TSqlDatabase::Execute(std::string_view sql)
{
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text, one after another.
    const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        // The statement is cut to its first 80 bytes in the message.
        throw E_Sql(rc, message + " in: " + std::string(sql.substr(0, 80)), sqlite3_system_errno(db_));
    }
}

void TSqlDatabase::ReleaseCachedPages()
{
    sqlite3_db_release_memory(db_);
}

std::int64_t TSqlDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t TSqlDatabase::ChangedRows() const
{
    return sqlite3_changes64(db_);
}

void TSqlDatabase::Check(int rc, std::string_view what) const
{
    // ROW and DONE pass, so a step's result can be checked like any other code.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    throw E_Sql(rc, std::string(what) + ": " + sqlite3_errmsg(db_), sqlite3_system_errno(db_));
}

} // namespace host
