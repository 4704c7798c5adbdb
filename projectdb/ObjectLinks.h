#pragma once

#include <cstdint>
#include <vector>

namespace host {

class TSqlDatabase;

// What linking a device object to a group address came to.
enum class TLinkResult {
    Linked,
    Failed,    // no such device object or group address, or they belong to different projects
    TypeUnfit, // the group address carries objects of another type
};

// Whether a new link becomes the one the object sends on.
enum class TSendingLink {
    Make,       // always: its sending flag is set and those of the object's other links cleared
    WhenNoneYet // only when none of the object's links sends yet
};

// Links the device object to the sub group; a link that exists already is kept. A group
// address without a type takes the object's type; one with a type takes only objects of that
// type. The link made (or found) sends as the rule says. Throws E_Sql.
TLinkResult LinkObjectToSubGroup(TSqlDatabase& db, std::int32_t deviceObjectId, std::int32_t subGroupId,
                                 TSendingLink sending);

// Removes the link; false when there was none. When it was the one the object sent on, the
// object's first remaining link sends. Throws E_Sql.
bool UnlinkObjectFromSubGroup(TSqlDatabase& db, std::int32_t deviceObjectId, std::int32_t subGroupId);

// A device object's links and a sub group's type as they were before a link or unlink, to be
// put back when the event is not taken.
struct TLinkState {
    struct TLink {
        std::int64_t Id = 0;
        std::int64_t SubGroupId = 0;
        std::int64_t SendFlag = 0;
    };
    std::int32_t DeviceObjectId = 0;
    std::int32_t SubGroupId = 0;
    std::int64_t SubGroupType = -1;
    bool SubGroupFound = false;
    std::vector<TLink> Links;
};

// Throws E_Sql.
TLinkState ReadLinkState(TSqlDatabase& db, std::int32_t deviceObjectId, std::int32_t subGroupId);
// Puts the object's links (with their ids) and the sub group's type back as they were, in one
// transaction. Throws E_Sql.
void RestoreLinkState(TSqlDatabase& db, const TLinkState& state);

// Sets or clears the sending flag of one link, nothing else; false when there is no such link.
// Throws E_Sql.
bool SetLinkSendFlag(TSqlDatabase& db, std::int32_t linkId, bool sending);

// The five flags of a device object.
enum class TObjectFlag { Communication, Read, Write, Transmit, Update };

// Sets or clears one flag; false when there is no such device object. Throws E_Sql.
bool SetDeviceObjectFlag(TSqlDatabase& db, std::int32_t deviceObjectId, TObjectFlag flag, bool value);

} // namespace host
