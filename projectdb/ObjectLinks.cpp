/*
 * Edits the links in sub_to_object between device objects and sub groups, together with the sub
 * group's object type and which of an object's links sends (send_flag above zero). Linking and
 * unlinking each open a TSqlSavepoint, commit it at the end, and may move the sending flag among
 * the object's links. ReadLinkState snapshots an object's links and a group's type before such a
 * change, and RestoreLinkState writes that snapshot back with the old row ids. SetLinkSendFlag and
 * SetDeviceObjectFlag each change one column of one row.
 */
#include "projectdb/ObjectLinks.h"

#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

namespace host {

namespace {

const char* ColumnOf(TObjectFlag flag)
{
    switch (flag) {
    case TObjectFlag::Communication:
        return "comm_flag";
    case TObjectFlag::Read:
        return "read_flag";
    case TObjectFlag::Write:
        return "write_flag";
    case TObjectFlag::Transmit:
        return "trans_flag";
    case TObjectFlag::Update:
        return "update_flag";
    }
    // Reached only for a value outside the five enumerators, which then maps to comm_flag.
    return "comm_flag";
}

} // namespace

TLinkResult LinkObjectToSubGroup(TSqlDatabase& db, std::int32_t deviceObjectId, std::int32_t subGroupId,
                                 TSendingLink sending)
{
    TSqlSavepoint transaction(db);
    // Yields a row only when both ids exist and the object's device and the sub group's main group
    // belong to the same project; no row gives Failed.
    TSqlStatement pair(db, R"sql(
        SELECT o.type, sg.type
        FROM device_object o
        JOIN device d ON d.id = o.device_id
        JOIN sub_group sg ON sg.id = ?2
        JOIN middle_group mi ON mi.id = sg.middle_group_id
        JOIN main_group mg ON mg.id = mi.main_group_id
        WHERE o.id = ?1 AND mg.project_id = d.project_id)sql");
    pair.Bind(1, deviceObjectId).Bind(2, subGroupId);
    if (!pair.Step())
        return TLinkResult::Failed;
    const std::int64_t objectType = pair.Int64(0);
    const std::int64_t groupType = pair.Int64(1);
    // A type of -1 marks an untyped group: a group of type 8 takes only objects of type 8, an
    // untyped one any object.
    if (groupType != -1 && groupType != objectType)
        return TLinkResult::TypeUnfit;

    // An untyped group takes the object's type, unless the object is untyped too.
    if (groupType == -1 && objectType != -1) {
        TSqlStatement type(db, "UPDATE sub_group SET type = ?2 WHERE id = ?1");
        type.Bind(1, subGroupId).Bind(2, objectType);
        type.Run();
    }
    bool makeSending = sending == TSendingLink::Make;
    // WhenNoneYet sends only if no link to another group sends; a link to this same group is left
    // out, so linking the current sender again keeps it sending.
    if (!makeSending) {
        TSqlStatement sends(db, "SELECT 1 FROM sub_to_object WHERE device_object_id = ?1 AND send_flag > 0 "
                                "AND sub_group_id <> ?2");
        sends.Bind(1, deviceObjectId).Bind(2, subGroupId);
        makeSending = !sends.Step();
    }
    // An existing link keeps its id and its flag can only rise: MAX keeps a flag of 1 when 0 is
    // passed.
    TSqlStatement link(db, "INSERT INTO sub_to_object (sub_group_id, device_object_id, send_flag) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (sub_group_id, device_object_id) DO UPDATE SET send_flag = "
                           "MAX(send_flag, excluded.send_flag)");
    link.Bind(1, subGroupId).Bind(2, deviceObjectId).Bind(3, makeSending ? 1 : 0);
    link.Run();
    // Example: the object sends on group 5; Make on group 7 sets group 7's flag and clears group
    // 5's.
    if (makeSending) {
        TSqlStatement others(db, "UPDATE sub_to_object SET send_flag = 0 "
                                 "WHERE device_object_id = ?1 AND sub_group_id <> ?2");
        others.Bind(1, deviceObjectId).Bind(2, subGroupId);
        others.Run();
    }
    transaction.Commit();
    return TLinkResult::Linked;
}

bool UnlinkObjectFromSubGroup(TSqlDatabase& db, std::int32_t deviceObjectId, std::int32_t subGroupId)
{
    TSqlSavepoint transaction(db);
    TSqlStatement held(db, "SELECT send_flag FROM sub_to_object WHERE device_object_id = ?1 AND sub_group_id = ?2");
    held.Bind(1, deviceObjectId).Bind(2, subGroupId);
    if (!held.Step())
        return false;
    const bool wasSending = held.Int64(0) > 0;
    TSqlStatement unlink(db, "DELETE FROM sub_to_object WHERE device_object_id = ?1 AND sub_group_id = ?2");
    unlink.Bind(1, deviceObjectId).Bind(2, subGroupId);
    unlink.Run();
    if (wasSending) {
        // The remaining link with the lowest id takes over; with no link left the subquery yields
        // NULL and no row changes.
        TSqlStatement first(db, "UPDATE sub_to_object SET send_flag = 1 WHERE id = "
                                "(SELECT MIN(id) FROM sub_to_object WHERE device_object_id = ?1)");
        first.Bind(1, deviceObjectId);
        first.Run();
    }
    transaction.Commit();
    return true;
}

TLinkState ReadLinkState(TSqlDatabase& db, std::int32_t deviceObjectId, std::int32_t subGroupId)
{
    TLinkState state;
    state.DeviceObjectId = deviceObjectId;
    state.SubGroupId = subGroupId;
    TSqlStatement group(db, "SELECT type FROM sub_group WHERE id = ?1");
    group.Bind(1, subGroupId);
    // A missing sub group leaves SubGroupFound false and the type at -1, so RestoreLinkState
    // leaves group types untouched.
    if (group.Step()) {
        state.SubGroupFound = true;
        state.SubGroupType = group.Int64(0);
    }
    TSqlStatement links(db, "SELECT id, sub_group_id, send_flag FROM sub_to_object WHERE device_object_id = ?1 "
                            "ORDER BY id");
    links.Bind(1, deviceObjectId);
    while (links.Step())
        state.Links.push_back({links.Int64(0), links.Int64(1), links.Int64(2)});
    return state;
}

void RestoreLinkState(TSqlDatabase& db, const TLinkState& state)
{
    TSqlSavepoint transaction(db);
    // All of the object's present links go first, so the re-inserted rows can take their old ids
    // without meeting a row that holds them.
    TSqlStatement drop(db, "DELETE FROM sub_to_object WHERE device_object_id = ?1");
    drop.Bind(1, state.DeviceObjectId);
    drop.Run();
    for (const TLinkState::TLink& link : state.Links) {
        TSqlStatement put(db, "INSERT INTO sub_to_object (id, sub_group_id, device_object_id, send_flag) "
                              "VALUES (?1, ?2, ?3, ?4)");
        put.Bind(1, link.Id).Bind(2, link.SubGroupId).Bind(3, state.DeviceObjectId).Bind(4, link.SendFlag);
        put.Run();
    }
    if (state.SubGroupFound) {
        TSqlStatement type(db, "UPDATE sub_group SET type = ?2 WHERE id = ?1");
        type.Bind(1, state.SubGroupId).Bind(2, state.SubGroupType);
        type.Run();
    }
    transaction.Commit();
}

bool SetLinkSendFlag(TSqlDatabase& db, std::int32_t linkId, bool sending)
{
    TSqlStatement update(db, "UPDATE sub_to_object SET send_flag = ?2 WHERE id = ?1");
    update.Bind(1, linkId).Bind(2, sending ? 1 : 0);
    update.Run();
    return db.ChangedRows() > 0;
}

bool SetDeviceObjectFlag(TSqlDatabase& db, std::int32_t deviceObjectId, TObjectFlag flag, bool value)
{
    TSqlStatement update(db, std::string("UPDATE device_object SET ") + ColumnOf(flag) + " = ?2 WHERE id = ?1");
    update.Bind(1, deviceObjectId).Bind(2, value ? 1 : 0);
    update.Run();
    return db.ChangedRows() > 0;
}

} // namespace host
