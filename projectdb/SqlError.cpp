/*
 * Sorts failed SQLite calls by what the user could do about them and puts them into words for
 * showing.
 */
#include "projectdb/SqlError.h"

#include <sqlite3.h>

#include <cerrno>

namespace host {

TSqlCause CauseOf(int code, int systemErrno)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT (517) gives 5,
    // which is SQLITE_BUSY, so Locked. A full disk is tested first, so ENOSPC wins over any code.
    const int primary = code & 0xFF;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return TSqlCause::DiskFull;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return TSqlCause::Locked;
    if (primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return TSqlCause::ReadOnly;
    return TSqlCause::Other;
}

bool RefusedByProject(const E_Sql& e)
{
    // Every extended constraint code counts.
    return (e.Code & 0xFF) == SQLITE_CONSTRAINT;
}

std::string ProjectMessage(const E_Sql& e)
{
    // Either "<call>: <message>" or "<message> in: <statement>".
    std::string text = e.what();
    // Example: "UNIQUE constraint failed: t.c in: INSERT ..." gives "UNIQUE constraint failed:
    // t.c".
    if (const auto statement = text.find(" in: "); statement != std::string::npos)
        return text.substr(0, statement);
    // The call's name has no ": "; the message may have one ("UNIQUE constraint failed: t.c").
    const auto message = text.find(": ");
    return message == std::string::npos ? text : text.substr(message + 2);
}

std::string PlainCause(int code, int systemErrno, int waitedMs)
{
    switch (CauseOf(code, systemErrno)) {
    case TSqlCause::DiskFull:
        return "the disk is full";
    case TSqlCause::Locked:
        // The wait is rounded to the nearest second: 4500 ms gives 5, and 1499 ms gives 1.
        return "the project is locked by another writer; waited " + std::to_string((waitedMs + 500) / 1000)
               + " s for it";
    case TSqlCause::ReadOnly:
        return "the project or one of its side files (-wal, -shm) cannot be written";
    case TSqlCause::Other:
        break;
    }
    return sqlite3_errstr(code);
}

} // namespace host
