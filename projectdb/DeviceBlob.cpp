#include "projectdb/DeviceBlob.h"

#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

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
    return WriteDeviceBlobIf(db, deviceId, bytes, [](std::string_view) { return true; }) == TBlobStore::Stored;
}

TBlobStore WriteDeviceBlobIf(TSqlDatabase& db, std::int32_t deviceId, std::string_view bytes,
                             const std::function<bool(std::string_view stored)>& storedStill)
{
    // Within a caller's transaction (an import) the write is a step of it.
    TSqlSavepoint transaction(db);
    {
        TSqlStatement stored(db, "SELECT b.data FROM device d LEFT JOIN device_blob b ON b.device_id = d.id "
                                 "WHERE d.id = ?1");
        stored.Bind(1, deviceId);
        if (!stored.Step())
            return TBlobStore::NoDevice;
        if (!storedStill(stored.Blob(0)))
            return TBlobStore::Changed;
    }
    TSqlStatement store(db, "INSERT INTO device_blob (device_id, data) VALUES (?1, ?2) "
                            "ON CONFLICT (device_id) DO UPDATE SET data = excluded.data");
    store.Bind(1, deviceId).BindBlobInPlace(2, bytes);
    store.Run();
    transaction.Commit();
    return TBlobStore::Stored;
}

} // namespace host
