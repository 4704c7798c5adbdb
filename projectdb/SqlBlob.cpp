/*
 * Wraps SQLite's incremental blob handle for one value of one row of the main database, reading
 * and writing parts of it without loading the whole value. Sizes and offsets pass through
 * ByteCount because SQLite's blob calls take int.
 */
#include "projectdb/SqlBlob.h"

#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlError.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace host {
namespace {

// A count above INT_MAX throws SQLITE_TOOBIG instead of wrapping to a negative int.
int ByteCount(std::size_t count)
{
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw E_Sql(SQLITE_TOOBIG, "blob access of " + std::to_string(count) + " bytes");
    return static_cast<int>(count);
}

} // namespace

TSqlBlob::TSqlBlob(TSqlDatabase& db, const char* table, const char* column, std::int64_t rowId, TAccess access)
    : db_(db)
{
    db.Check(sqlite3_blob_open(db.Handle(), "main", table, column, rowId, access == TAccess::Write ? 1 : 0, &blob_),
             std::string("open the blob of ") + table + "." + column);
}

TSqlBlob::~TSqlBlob()
{
    sqlite3_blob_close(blob_);
}

std::size_t TSqlBlob::Size() const
{
    return static_cast<std::size_t>(sqlite3_blob_bytes(blob_));
}

std::string TSqlBlob::Read(std::size_t offset, std::size_t count) const
{
    const std::size_t size = Size();
    // Offset and count are clamped to the value. For example, size 10, offset 8 and count 5 read 2
    // bytes. An offset at or past the end reads nothing and calls nothing.
    offset = std::min(offset, size);
    std::string bytes(std::min(count, size - offset), '\0');
    if (!bytes.empty())
        db_.Check(sqlite3_blob_read(blob_, bytes.data(), ByteCount(bytes.size()), ByteCount(offset)), "read a blob");
    return bytes;
}

void TSqlBlob::Write(std::size_t offset, std::string_view bytes)
{
    // There is no clamping here: SQLite refuses a write that runs past the end of the value, and
    // Check throws.
    if (!bytes.empty())
        db_.Check(sqlite3_blob_write(blob_, bytes.data(), ByteCount(bytes.size()), ByteCount(offset)), "write a blob");
}

} // namespace host
