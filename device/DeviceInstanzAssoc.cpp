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

bool TDeviceInstanz::GetEtsAssociationTable(std::int32_t deviceObjectId, std::list<RecGroupAddress>& list,
                                            std::string& message)
{
    LOG_FKT_START("TDeviceInstanz::GetEtsAssociationTable");
    bool linksRead = false;
    return projectLinks_.ReadEtsAssociations(deviceObjectId, list, message, linksRead);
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
            if (auto* etsObject = dynamic_cast<TEtsObjekt*>(object);
                etsObject && !projectLinks_.TakeObjectLinks(*etsObject, message))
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
