#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_blob;

namespace host {

class TSqlDatabase;

// One value of a row opened where it lies (SQLite's incremental blob access): a read or write
// touches only the pages of the bytes it asks for. Closed with the object; the row must not be
// changed by a statement while it is open. Every failure throws E_Sql.
class TSqlBlob {
public:
    enum class TAccess { Read, Write };

    TSqlBlob(TSqlDatabase& db, const char* table, const char* column, std::int64_t rowId, TAccess access);
    ~TSqlBlob();
    TSqlBlob(const TSqlBlob&) = delete;
    TSqlBlob& operator=(const TSqlBlob&) = delete;

    std::size_t Size() const;
    // The bytes from the offset on, at most count of them.
    std::string Read(std::size_t offset, std::size_t count) const;
    // Overwrites the bytes from the offset on; the value keeps its size.
    void Write(std::size_t offset, std::string_view bytes);

private:
    TSqlDatabase& db_;
    sqlite3_blob* blob_ = nullptr;
};

} // namespace host
