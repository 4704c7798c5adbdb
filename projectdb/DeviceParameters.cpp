/*
 * Sets one device parameter and, in the same savepoint, replaces the device objects that depend on
 * that parameter's value, so the new value and the device's objects are committed together.
 */
#include "projectdb/DeviceParameters.h"

#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

namespace host {

std::optional<bool> SetDeviceParameterValue(TSqlDatabase& db, std::int32_t deviceParamId, std::int32_t value)
{
    // Its own transaction takes the write lock before the first read: a read that turns into a
    // write could not wait for another writer.
    TSqlSavepoint savepoint(db);
    TSqlStatement find(db, "SELECT device_id, parameter_id FROM device_parameter WHERE id = ?1");
    find.Bind(1, deviceParamId);
    // An unknown id still commits the empty savepoint and answers nothing.
    if (!find.Step()) {
        savepoint.Commit();
        return std::nullopt;
    }
    const std::int64_t device = find.Int64(0);
    const std::int64_t parameter = find.Int64(1);

    TSqlStatement update(db, "UPDATE device_parameter SET value = ?2 WHERE id = ?1");
    update.Bind(1, deviceParamId).Bind(2, value);
    update.Run();

    // Links go with their device objects (foreign keys).
    TSqlStatement remove(db, R"sql(
        DELETE FROM device_object
        WHERE device_id = ?1
          AND comm_object_id IN (SELECT id FROM comm_object WHERE parameter_id = ?2 AND parameter_value <> ?3))sql");
    // Only communication objects of this parameter are touched; device objects tied to other
    // parameters stay.
    remove.Bind(1, device).Bind(2, parameter).Bind(3, value);
    remove.Run();
    const std::int64_t removed = db.ChangedRows();

    TSqlStatement add(db, R"sql(
        INSERT INTO device_object (device_id, comm_object_id, number, type, active,
                                   read_flag, write_flag, comm_flag, trans_flag, update_flag)
        SELECT ?1, c.id, c.number, c.type, 1, c.read_flag, c.write_flag, c.comm_flag, c.trans_flag, c.update_flag
        FROM comm_object c
        WHERE c.parameter_id = ?2 AND c.parameter_value = ?3
          AND NOT EXISTS (SELECT 1 FROM device_object o WHERE o.device_id = ?1 AND o.comm_object_id = c.id)
        ORDER BY c.number, c.id)sql");
    // NOT EXISTS skips objects the device already has, so setting the same value again adds none.
    add.Bind(1, device).Bind(2, parameter).Bind(3, value);
    add.Run();
    const std::int64_t added = db.ChangedRows();

    savepoint.Commit();
    // The value's own update is not counted: setting 1 when 1 is already stored removes and adds
    // no object and answers false.
    return removed + added > 0;
}

} // namespace host
