#include "projectdb/DeviceBlob.h"

#include "projectdb/SqlBlob.h"
#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <sqlite3.h>

#include <array>
#include <optional>

namespace host {

std::optional<std::string> ReadDeviceBlob(TSqlDatabase& db, std::int32_t deviceId)
{
    // One statement, so that device and block are read from the same snapshot.
    TSqlStatement query(db, "SELECT b.data FROM device d LEFT JOIN device_blob b ON b.device_id = d.id "
                            "WHERE d.id = ?1");
    query.Bind(1, deviceId);
    if (!query.Step())
        return std::nullopt;
    return query.Blob(0);
}

bool WriteDeviceBlob(TSqlDatabase& db, std::int32_t deviceId, std::string_view bytes)
{
    return WriteDeviceBlobIf(db, deviceId, std::span(&bytes, 1), nullptr) == TBlobStore::Stored;
}

namespace {

// The stored block's first bytes that its check is shown, the fewer first: enough for a block's
// header with its version section, where its write stamp stands; more while they do not tell.
constexpr std::array<std::size_t, 2> HeadBytes{1024, 16 * 1024};

constexpr char BlobTable[] = "device_blob";
constexpr char BlobColumn[] = "data";

// The check's answer on the device's stored block: on its first bytes, or on the whole block when
// they do not tell. Only what the check needs is read.
bool StoredPasses(TSqlDatabase& db, std::int32_t deviceId, bool hasBlock, const TStoredCheck& storedStill)
{
    if (!hasBlock)
        return storedStill({{}, true}).value_or(false);
    const TSqlBlob stored(db, BlobTable, BlobColumn, deviceId, TSqlBlob::TAccess::Read);
    for (const std::size_t bytes : HeadBytes) {
        const std::string head = stored.Read(0, bytes);
        const bool whole = head.size() == stored.Size();
        if (const std::optional<bool> answer = storedStill({head, whole}))
            return *answer;
        if (whole)
            return false;
    }
    return storedStill({stored.Read(0, stored.Size()), true}).value_or(false);
}

} // namespace

TStoredCheck StoredIs(std::string_view bytes)
{
    return [bytes](const TStoredHead& stored) -> std::optional<bool> {
        if (stored.Whole)
            return stored.Bytes == bytes;
        // A head that is not the bytes' own tells already.
        return bytes.starts_with(stored.Bytes) ? std::nullopt : std::optional<bool>(false);
    };
}

TBlobStore WriteDeviceBlobIf(TSqlDatabase& db, std::int32_t deviceId, std::span<const std::string_view> parts,
                             const TStoredCheck& storedStill)
{
    // Within a caller's transaction (the link's road, an import) the write is a step of it, which
    // that caller takes back whole when the step throws: no savepoint of its own, whose journal
    // would copy every page of the old block the store frees and writes again. A transaction of
    // its own otherwise.
    std::optional<TSqlTransaction> own;
    if (sqlite3_get_autocommit(db.Handle()) != 0)
        own.emplace(db, TSqlTransaction::TKind::Write);
    bool hasBlock = false;
    {
        TSqlStatement stored(db, "SELECT b.device_id IS NOT NULL FROM device d "
                                 "LEFT JOIN device_blob b ON b.device_id = d.id WHERE d.id = ?1");
        stored.Bind(1, deviceId);
        if (!stored.Step())
            return TBlobStore::NoDevice;
        hasBlock = stored.Int64(0) != 0;
    }
    if (storedStill && !StoredPasses(db, deviceId, hasBlock, storedStill))
        return TBlobStore::Changed;
    // The block's room is made first and its parts written into it where they lie: no copy of the
    // whole block is made on the way.
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    TSqlStatement store(db, "INSERT INTO device_blob (device_id, data) VALUES (?1, zeroblob(?2)) "
                            "ON CONFLICT (device_id) DO UPDATE SET data = excluded.data");
    store.Bind(1, deviceId).Bind(2, static_cast<std::int64_t>(size));
    store.Run();
    if (size > 0) {
        TSqlBlob block(db, BlobTable, BlobColumn, deviceId, TSqlBlob::TAccess::Write);
        std::size_t at = 0;
        for (const std::string_view part : parts) {
            block.Write(at, part);
            at += part.size();
        }
    }
    if (own)
        own->Commit();
    return TBlobStore::Stored;
}

} // namespace host
