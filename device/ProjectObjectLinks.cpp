// The links of the device's communication objects as the project holds them.

#include "device/ProjectObjectLinks.h"

#include "device/DeviceInstanz.h"
#include "device/SubToObjectLinks.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <vector>

// Reads the object's stored links again and moves every held link to the first stored sending
// subgroup to the front, keeping the rest in order. Only the front one is marked as sending, and
// the object is rebuilt and written only when its list changed.
bool TProjectObjectLinks::FollowSendingLink(TEtsObjekt& object)
{
    std::vector<DAL_SUB_TO_OBJECT> stored;
    // Anything but DAL_END means the read stopped short, so the object is left untouched.
    if (ReadSubToObjectLinks(model_.GetEts2Cdi(), DAL_ANY, object.GetDeviceObjectId(), stored) != DAL_END)
        return false;
    const auto sending =
        std::find_if(stored.begin(), stored.end(), [](const DAL_SUB_TO_OBJECT& entry) { return entry.SendFlag > 0; });
    const TObjektBasis::TGrpAdrIdList held = object.GetGrpAdrIdList();
    TObjektBasis::TGrpAdrIdList links = held;
    // Example: held links A,B,C with B sending become B,A,C; without a sending link the order
    // stays and every mark is cleared.
    if (sending != stored.end())
        std::stable_partition(links.begin(), links.end(),
                              [id = sending->SubGroupId](const auto& link) { return link.SubGroupId == id; });
    for (TObjektBasis::RecGrpAdrId& link : links)
        link.Flag = false;
    if (!links.empty() && sending != stored.end() && links.front().SubGroupId == sending->SubGroupId)
        links.front().Flag = true;
    // An unchanged list, flags included, writes nothing.
    if (links == held)
        return true;
    // Comparing by subgroup alone tells a new order, which rewrites the whole record, from a
    // changed mark, which writes the sending mark only.
    const bool reordered = !std::equal(links.begin(), links.end(), held.begin(), held.end(),
                                       [](const auto& a, const auto& b) { return a.SubGroupId == b.SubGroupId; });
    object.ClearAllSubGroupLink();
    for (const TObjektBasis::RecGrpAdrId& link : links)
        object.AddSubGroupLink(link.SubGroupId, link.GrpAdr, link.Flag);
    if (TDatenStruktur* record = model_.GetDatenSatz(&object)) {
        if (reordered)
            object.Write(*record);
        else
            object.WriteSendingMark(*record);
    }
    return true;
}

bool TProjectObjectLinks::FollowSendingLinks()
{
    bool read = true;
    // Only DT_ETS_OBJEKT entries are followed; one failed read makes the result false, but the
    // loop goes on for the rest.
    for (const auto& [handle, object] : model_.GetDataPointerMap())
        if (object && object->GetTyp() == DT_ETS_OBJEKT)
            if (auto* etsObject = dynamic_cast<TEtsObjekt*>(object); etsObject && !FollowSendingLink(*etsObject))
                read = false;
    return read;
}

bool TProjectObjectLinks::ReadEtsAssociations(std::int32_t deviceObjectId, std::list<RecGroupAddress>& list,
                                              std::string& message, bool& linksRead, bool* sendingFirst)
{
    // Cleared first so that a failed read never leaves a stale true.
    if (sendingFirst)
        *sendingFirst = false;
    std::vector<DAL_SUB_TO_OBJECT> links;
    linksRead = ReadSubToObjectLinks(model_.GetEts2Cdi(), DAL_ANY, deviceObjectId, links) == DAL_END;
    if (!linksRead) {
        message += "\nEts2Cdi->DalGetSubgroupToObjectData()--> Links of object " + std::to_string(deviceObjectId)
                   + " not read!";
        return false;
    }

    bool ok = true;
    for (const DAL_SUB_TO_OBJECT& groupLink : links) {
        RecGroupAddress entry;
        // An address that cannot be read is reported and left out.
        if (!model_.GetSubGroupAddressInfo(groupLink.SubGroupId, entry, message)) {
            ok = false;
            continue;
        }
        // A sending link goes to the front; with several sending links, the last one read ends up
        // first.
        if (groupLink.SendFlag > 0) {
            list.push_front(entry);
            if (sendingFirst)
                *sendingFirst = true;
        } else
            list.push_back(entry);
    }
    return ok;
}

bool TProjectObjectLinks::TakeObjectLinks(TEtsObjekt& object, std::string& message)
{
    std::list<RecGroupAddress> list;
    bool linksRead = false;
    bool sendingFirst = false;
    // A false ok with linksRead true still replaces the links, leaving out the addresses that
    // could not be read.
    const bool ok = ReadEtsAssociations(object.GetDeviceObjectId(), list, message, linksRead, &sendingFirst);
    // Links that could not be read at all are not taken for none.
    if (!linksRead)
        return false;
    object.ClearAllSubGroupLink();
    for (const RecGroupAddress& entry : list) {
        // Only the first entry gets the sending mark, and only when ReadEtsAssociations put a
        // sending link there.
        object.AddSubGroupLink(entry.SubGroupId, static_cast<std::uint16_t>(entry.GrpAdr), sendingFirst);
        sendingFirst = false;
    }
    if (TDatenStruktur* record = model_.GetDatenSatz(&object))
        object.Write(*record);
    return ok;
}

std::size_t TProjectObjectLinks::CountProjectLinks()
{
    LOG_FKT_START("TDeviceInstanz::CountProjectLinks");
    // The objects hold their links as the project has them (read when the device opened, kept in
    // step with every link and unlink since).
    std::size_t count = 0;
    for (const auto& [handle, object] : model_.GetDataPointerMap()) {
        // Unlike FollowSendingLinks, DT_ETS_OBJEKT_2 objects are counted too.
        if (!object || (object->GetTyp() != DT_ETS_OBJEKT && object->GetTyp() != DT_ETS_OBJEKT_2))
            continue;
        if (const auto* etsObject = dynamic_cast<const TEtsObjekt*>(object))
            count += etsObject->GetGrpAdrIdList().size();
    }
    return count;
}
