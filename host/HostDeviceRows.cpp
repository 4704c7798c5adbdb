/*
 * Runs the SQL behind the host's own changes to its project: a device made from a model device,
 * parameter values read and set by display order, lookups of devices, objects and addresses as
 * text, and the removal of group addresses made during an event. Functions writing several rows
 * open one TSqlTransaction and commit only after their last write. TMadeAddresses records the
 * highest row ids of the three group tables when built; Remove later treats every row above them
 * as made since.
 */
#include "host/HostDeviceRows.h"

#include "projectdb/DeviceParameters.h"
#include "projectdb/HostFolders.h"
#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <sstream>

namespace host {

namespace {

// Display orders of the device parameters a new device keeps from its model.
constexpr std::int32_t TypeNumberOrder = 60;
constexpr std::int32_t KeyCountOrder = 61;

} // namespace

std::optional<std::int32_t> AddDevice(TSqlDatabase& db, std::int32_t modelDeviceId, bool copyValues)
{
    TSqlTransaction transaction(db);
    TSqlStatement model(db, "SELECT project_id, line_id, product_id, program_id, name FROM device WHERE id = ?1");
    model.Bind(1, modelDeviceId);
    // Returns none before any row is written, without committing.
    if (!model.Step())
        return std::nullopt;
    const std::int64_t line = model.Int64(1);
    // One past the highest device number on the model's line, 1 on an empty line; numbers 1, 2 and
    // 7 give 8, so gaps are not reused.
    TSqlStatement number(db, "SELECT COALESCE(MAX(device_number), 0) + 1 FROM device WHERE line_id = ?1");
    number.Bind(1, line);
    number.Step();
    TSqlStatement insert(db, "INSERT INTO device (project_id, line_id, product_id, program_id, device_number, name) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, model.Int64(0)).Bind(2, line).Bind(3, model.Int64(2)).Bind(4, model.Int64(3));
    insert.Bind(5, number.Int64(0)).Bind(6, model.Text(4));
    insert.Run();
    const auto device = static_cast<std::int32_t>(db.LastInsertId());

    // All rows are read first and the parameters statement ends at the closing brace, before any
    // row is inserted into device_parameter.
    std::vector<std::pair<std::int64_t, std::int64_t>> values; // parameter, value
    {
        // The LEFT JOIN lists every parameter of the model's program, in display order, whether or
        // not the model has a row for it.
        TSqlStatement parameters(db, "SELECT p.id, p.display_order, p.default_value, dp.value FROM parameter p "
                                     "LEFT JOIN device_parameter dp ON dp.parameter_id = p.id AND dp.device_id = ?1 "
                                     "WHERE p.program_id = ?2 ORDER BY p.display_order");
        parameters.Bind(1, modelDeviceId).Bind(2, model.Int64(3));
        while (parameters.Step()) {
            const std::int32_t order = parameters.Int(1);
            // With copyValues the model's value is kept for every parameter; otherwise only
            // display orders 60 and 61 take the model's value and the rest the program's default.
            const bool keep = copyValues || order == TypeNumberOrder || order == KeyCountOrder;
            values.emplace_back(parameters.Int64(0), keep ? parameters.Int64(3) : parameters.Int64(2));
        }
    }
    for (const auto& [parameter, value] : values) {
        TSqlStatement add(db, "INSERT INTO device_parameter (device_id, parameter_id, value) VALUES (?1, ?2, ?3)");
        add.Bind(1, device).Bind(2, parameter).Bind(3, value);
        add.Run();
        // The row is inserted with the value, then set again through SetDeviceParameterValue on
        // its new id, narrowed to int32.
        SetDeviceParameterValue(db, static_cast<std::int32_t>(db.LastInsertId()), static_cast<std::int32_t>(value));
    }
    transaction.Commit();
    return device;
}

std::vector<std::pair<std::int32_t, std::int32_t>> DeviceParameterValues(TSqlDatabase& db, std::int32_t deviceId)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> values;
    // Pairs are (display order, value), the form SetDeviceParameterValues takes back.
    TSqlStatement query(db,
                        "SELECT p.display_order, dp.value FROM device_parameter dp "
                        "JOIN parameter p ON p.id = dp.parameter_id WHERE dp.device_id = ?1 ORDER BY p.display_order");
    query.Bind(1, deviceId);
    while (query.Step())
        values.emplace_back(query.Int(0), query.Int(1));
    return values;
}

void SetDeviceParameterValues(TSqlDatabase& db, std::int32_t deviceId,
                              const std::vector<std::pair<std::int32_t, std::int32_t>>& values)
{
    TSqlTransaction transaction(db);
    for (const auto& [order, value] : values) {
        // Looked up by display order per pair; an order the device has no parameter for is skipped
        // silently, and where several share one order only the first row found is set.
        TSqlStatement find(db, "SELECT dp.id FROM device_parameter dp JOIN parameter p ON p.id = dp.parameter_id "
                               "WHERE dp.device_id = ?1 AND p.display_order = ?2");
        find.Bind(1, deviceId).Bind(2, order);
        if (find.Step())
            SetDeviceParameterValue(db, find.Int(0), value);
    }
    transaction.Commit();
}

void RemoveDevice(TSqlDatabase& db, std::int32_t deviceId)
{
    TSqlStatement remove(db, "DELETE FROM device WHERE id = ?1");
    remove.Bind(1, deviceId);
    remove.Run();
}

std::vector<std::pair<std::int32_t, std::int32_t>> DeviceLinks(TSqlDatabase& db, std::int32_t deviceId)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    // Ordered by link row, giving each link's object number and sub group id as stored.
    TSqlStatement query(db, "SELECT o.number, l.sub_group_id FROM sub_to_object l "
                            "JOIN device_object o ON o.id = l.device_object_id WHERE o.device_id = ?1 ORDER BY l.id");
    query.Bind(1, deviceId);
    while (query.Step())
        links.emplace_back(query.Int(0), query.Int(1));
    return links;
}

bool SetDeviceIdParameter(TSqlDatabase& db, std::int32_t deviceId, std::int32_t value)
{
    TSqlStatement update(db, "UPDATE device_parameter SET value = ?2 WHERE device_id = ?1 AND parameter_id IN "
                             "(SELECT id FROM parameter WHERE name = 'DeviceId')");
    update.Bind(1, deviceId).Bind(2, value);
    update.Run();
    // changes() counts the rows the last UPDATE on this connection touched, so a device without a
    // DeviceId parameter gives 0 and false.
    TSqlStatement changed(db, "SELECT changes()");
    return changed.Step() && changed.Int64(0) > 0;
}

std::optional<std::int32_t> DeviceObjectId(TSqlDatabase& db, std::int32_t deviceId, std::int32_t objectNumber)
{
    // Where the device has several objects of one number, the oldest row wins.
    TSqlStatement query(db, "SELECT id FROM device_object WHERE device_id = ?1 AND number = ?2 ORDER BY id LIMIT 1");
    query.Bind(1, deviceId).Bind(2, objectNumber);
    if (!query.Step())
        return std::nullopt;
    return query.Int(0);
}

std::optional<std::int32_t> DeviceAtAddress(TSqlDatabase& db, const std::string& address)
{
    std::istringstream parts(address);
    int area = -1;
    int line = -1;
    int device = -1;
    char dot1 = 0;
    char dot2 = 0;
    // The stream skips blanks before each part and reads "1.2.3" as 1, '.', 2, '.', 3; the eof
    // check refuses anything after the device number, so "1.2.3x" and "1.2.3 " give none.
    if (!(parts >> area >> dot1 >> line >> dot2 >> device) || dot1 != '.' || dot2 != '.' || !parts.eof())
        return std::nullopt;
    TSqlStatement query(db, "SELECT d.id FROM device d JOIN line l ON l.id = d.line_id JOIN area a ON a.id = l.area_id "
                            "WHERE a.number = ?1 AND l.number = ?2 AND d.device_number = ?3 ORDER BY d.id LIMIT 1");
    query.Bind(1, area).Bind(2, line).Bind(3, device);
    if (!query.Step())
        return std::nullopt;
    return query.Int(0);
}

std::string ImportFolder(TSqlDatabase& db, const std::string& projectFile)
{
    TSqlStatement query(db, "SELECT import_folder, host_folder FROM host_info WHERE id = 1");
    // Empty when host_info has no row 1.
    return query.Step() ? FolderOfProjectFile(query.Text(0), query.Text(1), projectFile) : std::string();
}

std::string DeviceAddressText(TSqlDatabase& db, std::int32_t deviceId)
{
    TSqlStatement query(db, "SELECT a.number, l.number, d.device_number FROM device d JOIN line l ON l.id = d.line_id "
                            "JOIN area a ON a.id = l.area_id WHERE d.id = ?1");
    query.Bind(1, deviceId);
    if (!query.Step())
        return {};
    return std::to_string(query.Int(0)) + "." + std::to_string(query.Int(1)) + "." + std::to_string(query.Int(2));
}

std::string GroupAddressText(TSqlDatabase& db, std::int32_t subGroupId)
{
    TSqlStatement query(db, "SELECT mg.number, md.number, sg.number FROM sub_group sg "
                            "JOIN middle_group md ON md.id = sg.middle_group_id "
                            "JOIN main_group mg ON mg.id = md.main_group_id WHERE sg.id = ?1");
    query.Bind(1, subGroupId);
    if (!query.Step())
        return {};
    return std::to_string(query.Int(0)) + "/" + std::to_string(query.Int(1)) + "/" + std::to_string(query.Int(2));
}

namespace {

std::int64_t LastId(TSqlDatabase& db, const char* table)
{
    // 0 for an empty table; the table name is pasted into the SQL, here only the three group
    // tables.
    TSqlStatement query(db, std::string("SELECT COALESCE(MAX(id), 0) FROM ") + table);
    return query.Step() ? query.Int64(0) : 0;
}

} // namespace

TMadeAddresses::TMadeAddresses(TSqlDatabase& db)
    : db_(db),
      lastMain_(LastId(db, "main_group")),
      lastMiddle_(LastId(db, "middle_group")),
      lastSub_(LastId(db, "sub_group"))
{
}

void TMadeAddresses::Remove()
{
    TSqlTransaction transaction(db_);
    // Rows above the snapshot id count as made since; one still linked stays, with its middle and
    // main group. Subs go first, then middles, then mains, since each NOT IN sees only the rows
    // the delete before it left; a group made earlier stays even when all its new children go.
    TSqlStatement subs(db_,
                       "DELETE FROM sub_group WHERE id > ?1 AND id NOT IN (SELECT sub_group_id FROM sub_to_object)");
    subs.Bind(1, lastSub_);
    subs.Run();
    TSqlStatement middles(db_, "DELETE FROM middle_group WHERE id > ?1 AND id NOT IN "
                               "(SELECT middle_group_id FROM sub_group)");
    middles.Bind(1, lastMiddle_);
    middles.Run();
    TSqlStatement mains(db_,
                        "DELETE FROM main_group WHERE id > ?1 AND id NOT IN (SELECT main_group_id FROM middle_group)");
    mains.Bind(1, lastMain_);
    mains.Run();
    transaction.Commit();
}

} // namespace host
