// The associations of the device: the group addresses its communication objects are linked to
// in the project, for the device image and for the objects' own link lists.

#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "device/SharedTextConstants.h"
#include "device/SubToObjectLinks.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <vector>

bool TDeviceInstanz::ReadEtsAssociations(std::int32_t deviceObjectId, std::list<RecGroupAddress>& list,
                                         std::string& message, bool& linksRead, bool* sendingFirst)
{
    if (sendingFirst)
        *sendingFirst = false;
    std::vector<DAL_SUB_TO_OBJECT> links;
    linksRead = ReadSubToObjectLinks(GetEts2Cdi(), DAL_ANY, deviceObjectId, links) == DAL_END;
    if (!linksRead) {
        message += "\nEts2Cdi->DalGetSubgroupToObjectData()--> Links of object " + std::to_string(deviceObjectId)
                   + " not read!";
        return false;
    }

    bool ok = true;
    for (const DAL_SUB_TO_OBJECT& groupLink : links) {
        RecGroupAddress entry;
        // An address that cannot be read is reported and left out.
        if (!GetSubGroupAddressInfo(groupLink.SubGroupId, entry, message)) {
            ok = false;
            continue;
        }
        if (groupLink.SendFlag > 0) {
            list.push_front(entry);
            if (sendingFirst)
                *sendingFirst = true;
        } else
            list.push_back(entry);
    }
    return ok;
}

bool TDeviceInstanz::GetEtsAssociationTable(std::int32_t deviceObjectId, std::list<RecGroupAddress>& list,
                                            std::string& message)
{
    LOG_FKT_START("TDeviceInstanz::GetEtsAssociationTable");
    bool linksRead = false;
    return ReadEtsAssociations(deviceObjectId, list, message, linksRead);
}

bool TDeviceInstanz::GetAssociationTable(std::map<std::int32_t, std::uint16_t>& table)
{
    LOG_FKT_START("TDeviceInstanz::GetAssociationTable");
    bool ok = true;
    std::string message;
    std::list<RecGroupAddress> list;
    for (const auto& [handle, object] : GetDataPointerMap()) {
        if (!object || object->GetTyp() != DT_ETS_OBJEKT)
            continue;
        const auto* etsObject = dynamic_cast<const TEtsObjekt*>(object);
        if (!etsObject)
            continue;
        list.clear();
        if (!GetEtsAssociationTable(etsObject->GetDeviceObjectId(), list, message))
            ok = false;
        for (const RecGroupAddress& entry : list)
            table.emplace(entry.SubGroupId, static_cast<std::uint16_t>(entry.GrpAdr));
    }
    if (!ok)
        platform::ShowDetailMessageBox(Spredit::Text9115, TEXT_DISPLAY_CAPTION, message, __FILE__, __LINE__,
                                       "TDeviceInstanz::GetAssociationTable", platform::MB_ICONERROR);
    return ok;
}

bool TDeviceInstanz::TakeObjectLinks(TEtsObjekt& object, std::string& message)
{
    std::list<RecGroupAddress> list;
    bool linksRead = false;
    bool sendingFirst = false;
    const bool ok = ReadEtsAssociations(object.GetDeviceObjectId(), list, message, linksRead, &sendingFirst);
    // Links that could not be read at all are not taken for none.
    if (!linksRead)
        return false;
    object.ClearAllSubGroupLink();
    for (const RecGroupAddress& entry : list) {
        object.AddSubGroupLink(entry.SubGroupId, static_cast<std::uint16_t>(entry.GrpAdr), sendingFirst);
        sendingFirst = false;
    }
    if (TDatenStruktur* record = GetDatenSatz(&object))
        object.Write(*record);
    return ok;
}

bool TDeviceInstanz::UpdateObjectAssociations()
{
    LOG_FKT_START("TDeviceInstanz::UpdateObjectAssociations");
    bool ok = true;
    std::string message;
    {
        // The links of every object are read in one transaction, not one each.
        const THostReadSnapshot snapshot = HostReadSnapshot();
        for (const auto& [handle, object] : GetDataPointerMap()) {
            if (!object || (object->GetTyp() != DT_ETS_OBJEKT && object->GetTyp() != DT_ETS_OBJEKT_2))
                continue;
            if (auto* etsObject = dynamic_cast<TEtsObjekt*>(object); etsObject && !TakeObjectLinks(*etsObject, message))
                ok = false;
        }
    }
    // The objects hold their links now: the pages read for them leave the link's cache.
    if (TEts2Cdi* link = GetEts2Cdi())
        link->ReleaseCachedPages();
    if (!ok)
        platform::ShowDetailMessageBox(Spredit::Text9115, TEXT_DISPLAY_CAPTION, message, __FILE__, __LINE__,
                                       "TDeviceInstanz::UpdateObjectAssociations", platform::MB_ICONERROR);
    return ok;
}

std::size_t TDeviceInstanz::CountProjectLinks()
{
    LOG_FKT_START("TDeviceInstanz::CountProjectLinks");
    // The objects hold their links as the project has them (read when the device opened, kept in
    // step with every link and unlink since).
    std::size_t count = 0;
    for (const auto& [handle, object] : GetDataPointerMap()) {
        if (!object || (object->GetTyp() != DT_ETS_OBJEKT && object->GetTyp() != DT_ETS_OBJEKT_2))
            continue;
        if (const auto* etsObject = dynamic_cast<const TEtsObjekt*>(object))
            count += etsObject->GetGrpAdrIdList().size();
    }
    return count;
}
