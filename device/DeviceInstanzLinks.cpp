// Links between the device's communication objects and group addresses, held in step in the
// project and in the objects' own lists; the sending address and the objects' flags.

#include "device/DeviceInstanz.h"
#include "device/DataModuleServices.h"

#include "texts/Spraddrlink.h"
#include "texts/Spredit.h"
#include "device/SubToObjectLinks.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr unsigned MB_EXCLAMATION = platform::MB_ICONEXCLAMATION; // 48

// The options the editor links with: (1, true, false, true).
std::int32_t CoLink(TEts2Cdi* link, std::int32_t deviceObjectId, std::int32_t subGroupId)
{
    // Without a host link no project call is made and the answer is CO_LINK_FAILED, so
    // ReportLinkFailure then shows the failure box.
    return link ? link->CoLinkObjectToSubGroup(deviceObjectId, subGroupId, 1, true, false, true) : CO_LINK_FAILED;
}

// Shows why a link failed in the project; false when it did not fail.
bool ReportLinkFailure(std::int32_t answer)
{
    // Only CO_LINK_FAILED and CO_LINK_TYPE_UNFIT count as failures and get a box, both under the
    // title Text9070. Any other answer shows nothing and returns false, so callers go on.
    if (answer == CO_LINK_FAILED)
        platform::MessageBox(Spredit::Text9050, Spredit::Text9070, MB_EXCLAMATION);
    else if (answer == CO_LINK_TYPE_UNFIT)
        platform::MessageBox(Spredit::Text9071, Spredit::Text9070, MB_EXCLAMATION);
    else
        return false;
    return true;
}

// The size text of a host object type.
std::string SizeText(std::int16_t type)
{
    // Indexed by the host type value from 0 to 15. The text numbers are not consecutive, so the
    // order is the mapping: type 11 gives Text1013 and type 12 gives Text1015.
    static const std::string* const texts[] = {
        &Spraddrlink::Text1001, &Spraddrlink::Text1002, &Spraddrlink::Text1003, &Spraddrlink::Text1004,
        &Spraddrlink::Text1005, &Spraddrlink::Text1006, &Spraddrlink::Text1007, &Spraddrlink::Text1008,
        &Spraddrlink::Text1009, &Spraddrlink::Text1010, &Spraddrlink::Text1011, &Spraddrlink::Text1013,
        &Spraddrlink::Text1015, &Spraddrlink::Text1016, &Spraddrlink::Text1033, &Spraddrlink::Text1017,
    };
    // Type -1 has a text of its own and is checked before the range test, which would reject it.
    if (type == -1)
        return Spraddrlink::Text1035;
    if (type >= 0 && type < static_cast<int>(std::size(texts)))
        return *texts[type];
    // Any type outside the table gets the generic text with the number added: type 16 gives
    // Text1018 + " 16", and type -2 gives Text1018 + " -2".
    return Spraddrlink::Text1018 + " " + std::to_string(type);
}

} // namespace

// All three address parts must be non-negative and the object must be given. The node comes from
// CreateGrpAddr, and a null node ends the call with false.
bool TDeviceInstanz::LinkObjectToGrpAddr(TDataBasis* object, std::int16_t main, std::int16_t middle, std::int16_t sub,
                                         const std::string& name)
{
    LOG_FKT_START("TDeviceInstanz::LinkObjectToGrpAddr");
    if (main < 0 || middle < 0 || sub < 0 || !object)
        return false;
    TSorvGrpAdrSub* node = CreateGrpAddr(main, middle, sub, name);
    if (!node)
        return false;
    // An object that already holds this sub-group id counts as linked, and the method goes on to
    // refresh. Objects that are not TObjektBasis always go through LinkToSubGroup, which refuses
    // anything that is not a TEtsObjekt.
    const auto* links = dynamic_cast<const TObjektBasis*>(object);
    if (!(links && links->ExistSubGroupId(node->GetEtsId()))
        && !LinkToSubGroup(node->GetEtsId(), object->GetHandle(), true))
        return false;
    if (TDatenStruktur* record = GetDatenSatz(object))
        object->Write(*record);
    // With no main form the handle is 0, but both update messages are still posted.
    const platform::HWND window = MainForm ? MainForm->GetHandle() : 0;
    platform::PostMessage(window, WM_USER_UPDATEALLVIEWS, 0, 0);
    platform::PostMessage(window, WM_USER_UPDATETREENAMES, 0, 0);
    return true;
}

// The checks run in a fixed order, each ending with false: the object by handle, the group node by
// id, their types, the connection count, a duplicate link and device resources. Only then is the
// project linked, and the object's own list changes last, so a refused project link leaves the
// object as it was.
bool TDeviceInstanz::LinkToSubGroup(std::int32_t subGroupId, int objectHandle, bool inProject)
{
    LOG_FKT_START("TDeviceInstanz::LinkToSubGroup");
    const std::string caption = "Error: TDeviceInstanz::LinkToSubGroup";
    TDataBasis* found = FindHandle(objectHandle);
    if (!found) {
        platform::MessageBox("Object not found.\nAbort function", caption, platform::MB_OK);
        return false;
    }
    TSorvGrpAdrBasis* groupNode = nullptr;
    if (!GetGrpAdrDataPointer(subGroupId, groupNode)) {
        platform::MessageBox("Group Address not found.\nAbort function", caption, platform::MB_OK);
        return false;
    }
    auto* object = dynamic_cast<TEtsObjekt*>(found);
    auto* node = dynamic_cast<TSorvGrpAdrSub*>(groupNode);
    if (!object || !node) {
        platform::MessageBox("Invalid DataPointer", caption, platform::MB_OK);
        return false;
    }
    // A refused connection count returns without a box from this method.
    if (!object->CheckAnzahlVerbindungen())
        return false;
    if (object->ExistSubGroupId(subGroupId)) {
        platform::MessageBox(Spredit::Text9069, Spredit::Text9070, MB_EXCLAMATION);
        return false;
    }

    // The hourglass lasts until the method returns, covering the resource check and the project
    // calls.
    platform::TCursorHourGlass hourGlass;
    if (!DeviceRessourceCheckVerbindungen(subGroupId, true))
        return false;
    if (inProject) {
        if (ReportLinkFailure(CoLink(GetEts2Cdi(), object->GetDeviceObjectId(), subGroupId)))
            return false;
        // The sub-address takes the object's type only when the link was made in the project.
        node->SetSubAdrTyp(object->GetEtsObjektTyp());
    }
    const TEtsGruppenAdressen* groups = LoadGrpAdr();
    // When no group addresses are loaded, the link is added with address 0.
    const std::uint16_t address = groups ? groups->GetGrpAddr(subGroupId) : 0;
    object->AddSubGroupLink(subGroupId, address, false);
    // The project may have made the new link the sending one: the object shows it first, marked.
    projectLinks_.FollowSendingLink(*object);
    // The data record is written after the list changes, so the stored record matches the object.
    if (TDatenStruktur* record = GetDatenSatz(object))
        object->Write(*record);
    if (ConfigWindow)
        ConfigWindow->SetNodeImageIndex(object, object->GetIcon());
    return true;
}

// All project links of the device object are read, for any sub-group. The read must end with
// DAL_END; any other end returns false with nothing changed.
bool TDeviceInstanz::UnLinkFromSubGroup(std::int32_t subGroupId, std::int32_t deviceObjectId)
{
    LOG_FKT_START("TDeviceInstanz::UnLinkFromSubGroup");
    TEts2Cdi* link = GetEts2Cdi();
    std::vector<DAL_SUB_TO_OBJECT> links;
    // A project that cannot be read is not taken for one without the link.
    if (ReadSubToObjectLinks(link, DAL_ANY, deviceObjectId, links) != DAL_END)
        return false;
    // A link that is only in the object's list, and not in the project, keeps result true. It is
    // then removed from the object alone.
    bool result = true;
    const auto held = std::find_if(links.begin(), links.end(),
                                   [subGroupId](const DAL_SUB_TO_OBJECT& l) { return l.SubGroupId == subGroupId; });
    if (held != links.end())
        result = link->CoUnlinkObjectFromSubGroup(deviceObjectId, subGroupId, true);
    // A link the project keeps stays in the object's list too.
    if (!result)
        return false;
    RemoveObjektVerbindung(subGroupId, deviceObjectId);
    // The project passes the sending on from a removed sending link: the object shows it.
    if (held != links.end() && held->SendFlag > 0)
        if (TEtsObjekt* object = GetObjectFromDeviceObjectId(deviceObjectId))
            projectLinks_.FollowSendingLink(*object);
    return true;
}

// The list is taken as a copy because each UnLinkFromSubGroup removes entries from the object's
// own list. The loop stops at the first failure, and links removed before it stay removed; an
// empty list returns true.
bool TDeviceInstanz::UnLinkAllSubGroups(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::UnLinkAllSubGroups");
    const auto* etsObject = dynamic_cast<const TEtsObjekt*>(object);
    if (!etsObject)
        return false;
    const TObjektBasis::TGrpAdrIdList links = etsObject->GetGrpAdrIdList();
    const std::int32_t deviceObjectId = etsObject->GetDeviceObjectId();
    for (const TObjektBasis::RecGrpAdrId& link : links)
        if (!UnLinkFromSubGroup(link.SubGroupId, deviceObjectId))
            return false;
    return true;
}

// An unknown device object id changes nothing.
void TDeviceInstanz::RemoveObjektVerbindung(std::int32_t subGroupId, std::int32_t deviceObjectId)
{
    LOG_FKT_START("TDeviceInstanz::RemoveObjektVerbindung");
    TEtsObjekt* object = GetObjectFromDeviceObjectId(deviceObjectId);
    if (!object)
        return;
    object->DeleteSubGroupLink(subGroupId);
    // The record follows at once, so that a data block written later does not bring it back.
    if (TDatenStruktur* record = GetDatenSatz(object))
        object->Write(*record);
    if (ConfigWindow)
        ConfigWindow->SetNodeImageIndex(object, object->GetIcon());
}

// Anything that is not a TEtsObjekt, null included, throws instead of returning false. The object
// counts as linked when its list holds any sub-group id.
bool TDeviceInstanz::CheckObjectVerbunden(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::CheckObjectVerbunden");
    const auto* etsObject = dynamic_cast<const TEtsObjekt*>(object);
    if (!etsObject)
        throw std::runtime_error("TDeviceInstanz::CheckObjectVerbunden : Object not exist");
    return !etsObject->GetGrpAdrIdList().empty();
}

// Linear scan of the data pointer map, filtering by type tag before the cast. The first match in
// map order is returned, or nullptr when none matches.
TEtsObjekt* TDeviceInstanz::GetObjectFromDeviceObjectId(std::int32_t deviceObjectId) const
{
    LOG_FKT_START("TDeviceInstanz::GetObjectFromDeviceObjectId");
    for (const auto& [handle, object] : GetDataPointerMap())
        if (object && object->GetTyp() == DT_ETS_OBJEKT)
            if (auto* etsObject = dynamic_cast<TEtsObjekt*>(object);
                etsObject && etsObject->GetDeviceObjectId() == deviceObjectId)
                return etsObject;
    return nullptr;
}

// Same scan as GetObjectFromDeviceObjectId, matched on object number.
TEtsObjekt* TDeviceInstanz::GetObjectFromObjectNr(int objectNumber) const
{
    LOG_FKT_START("TDeviceInstanz::GetObjectFromObjectNr");
    for (const auto& [handle, object] : GetDataPointerMap())
        if (object && object->GetTyp() == DT_ETS_OBJEKT)
            if (auto* etsObject = dynamic_cast<TEtsObjekt*>(object);
                etsObject && etsObject->GetObjectNumber() == objectNumber)
                return etsObject;
    return nullptr;
}

bool TDeviceInstanz::OpenDlgGrpAdrToObject(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::OpenDlgGrpAdrToObject");
    auto* etsObject = dynamic_cast<TEtsObjekt*>(object);
    if (!etsObject || !MainForm)
        return false;
    // selection goes to the dialog and is read afterwards as the chosen list. removed keeps the
    // links as they stood, and is narrowed down to those no longer chosen.
    TObjektBasis::TGrpAdrIdList selection = etsObject->GetGrpAdrIdList();
    TObjektBasis::TGrpAdrIdList removed = selection;
    TObjektBasis::TGrpAdrIdList added;

    std::unique_ptr<TDlgSelGrpAddrServices> dialog;
    {
        // The hourglass sits in its own scope, so it ends before ShowModal.
        platform::TCursorHourGlass hourGlass; // ends before the dialog shows
        TEtsGruppenAdressen* groups = LoadGrpAdr();
        dialog = MainForm->CreateDlgSelGrpAddr(CurrentGrpAdrLevel(), object, selection, GrpAdrNodes, groups);
    }
    if (!dialog)
        return false;
    const int answer = dialog->ShowModal();
    // The dialog is destroyed before any link changes.
    dialog.reset();
    // Only answer 1 applies the choice; any other answer leaves all links unchanged.
    if (answer != 1)
        return false;

    // Worked example: links {10, 20} and chosen {20, 30}. 20 is dropped from removed, 30 goes to
    // added, so removed ends as {10} and added as {30}.
    for (const TObjektBasis::RecGrpAdrId& chosen : selection) {
        const auto old = std::find_if(removed.begin(), removed.end(), [&](const TObjektBasis::RecGrpAdrId& link) {
            return link.SubGroupId == chosen.SubGroupId;
        });
        if (old != removed.end())
            removed.erase(old);
        else
            added.push_back(TObjektBasis::RecGrpAdrId{chosen.SubGroupId, chosen.GrpAdr, false});
    }
    // The chosen links are one road, begun once the dialog has closed.
    const std::unique_ptr<TUserRoad> road = Product().BeginUserRoad();
    const std::int32_t deviceObjectId = etsObject->GetDeviceObjectId();
    // Removals run before additions. A removal the project refuses is skipped without a message,
    // and the loop goes on.
    for (const TObjektBasis::RecGrpAdrId& link : removed) {
        if (UnLinkFromSubGroup(link.SubGroupId, deviceObjectId)) {
            etsObject->DeleteSubGroupLink(link.SubGroupId);
            if (TDatenStruktur* record = GetDatenSatz(etsObject))
                etsObject->Write(*record);
        }
    }
    // The first addition that fails stops the loop; later additions are not tried.
    bool linked = true;
    for (const TObjektBasis::RecGrpAdrId& link : added)
        if (!etsObject->ExistSubGroupId(link.SubGroupId)
            && !LinkToSubGroup(link.SubGroupId, etsObject->GetHandle(), true)) {
            linked = false;
            break;
        }
    // The project made the last link added the sending one, or passed the sending on from a
    // removed one: the object shows it first, marked.
    if (!added.empty() || !removed.empty())
        projectLinks_.FollowSendingLink(*etsObject);
    // Because of the short-circuit, Commit is only called when every addition succeeded. Otherwise
    // the road is left uncommitted and the method returns false.
    if (!linked || !road->Commit())
        return false;
    // Only the tree names are refreshed here, not all views.
    platform::PostMessage(MainForm->GetHandle(), WM_USER_UPDATETREENAMES, 0, 0);
    return true;
}

// set=true makes the link the sending one by unlinking it in the project and linking it again.
// set=false clears the project record's send flag.
bool TDeviceInstanz::GrpAdrSendend(std::int32_t subGroupId, std::int32_t deviceObjectId, bool set)
{
    LOG_FKT_START("TDeviceInstanz::GrpAdrSendend");
    platform::TCursorHourGlass hourGlass;
    TEts2Cdi* link = GetEts2Cdi();
    if (!link)
        return false;
    DAL_SUB_TO_OBJECT record;
    // No link, or a host error: nothing to change.
    if (link->DalGetSubgroupToObjectData(DAL_GET_FIRST, DAL_ANY, subGroupId, deviceObjectId, &record) != DAL_OK)
        return false;

    if (set) {
        // If the unlink is refused, both the project and the object are left as they were.
        if (!link->CoUnlinkObjectFromSubGroup(deviceObjectId, subGroupId, true)) {
            platform::MessageBox("Unlink geht nicht", "Fehler", platform::MB_OK);
            return false;
        }
        if (ReportLinkFailure(CoLink(link, deviceObjectId, subGroupId))) {
            // The project has lost the link: so does the object.
            RemoveObjektVerbindung(subGroupId, deviceObjectId);
            return false;
        }
        if (TEtsObjekt* object = GetObjectFromDeviceObjectId(deviceObjectId))
            projectLinks_.FollowSendingLink(*object);
        return true;
    }

    // The flag is cleared on the project link record found above, identified by its LinkId.
    const int answer = link->SqlSetSubGroupToObjectSendFlag(record.LinkId, false);
    if (answer == SQL_DONE) {
        if (TEtsObjekt* object = GetObjectFromDeviceObjectId(deviceObjectId))
            projectLinks_.FollowSendingLink(*object);
        return true;
    }
    // Only SQL_FAILED shows a box; any other answer that is not SQL_DONE returns false silently.
    if (answer == SQL_FAILED)
        platform::MessageBox("SubGroupId " + std::to_string(subGroupId), "Error: TDeviceInstanz::GrpAdrSendend",
                             MB_EXCLAMATION);
    return false;
}

bool TDeviceInstanz::ChangeObjektFlag(const RecObjektFlag* request)
{
    LOG_FKT_START("TDeviceInstanz::ChangeObjektFlag");
    if (!request)
        return false;
    TEts2Cdi* link = GetEts2Cdi();
    const std::int32_t id = request->DeviceObjectId;
    const bool value = request->Value != 0;
    // Starting at SQL_FAILED means an unknown flag, or a missing host link, ends in the error box.
    int answer = SQL_FAILED;
    switch (request->Flag) {
    case OBJEKT_FLAG_KOMMUNIKATION:
        answer = link ? link->SqlSetDeviceObjectCommFlag(id, value) : SQL_FAILED;
        break;
    case OBJEKT_FLAG_LESEN:
        answer = link ? link->SqlSetDeviceObjectReadFlag(id, value) : SQL_FAILED;
        break;
    case OBJEKT_FLAG_SCHREIBEN:
        answer = link ? link->SqlSetDeviceObjectWriteFlag(id, value) : SQL_FAILED;
        break;
    case OBJEKT_FLAG_UEBERTRAGEN:
        answer = link ? link->SqlSetDeviceObjectTransFlag(id, value) : SQL_FAILED;
        break;
    case OBJEKT_FLAG_AKTUALISIEREN:
        answer = link ? link->SqlSetDeviceObjectUpdateFlag(id, value) : SQL_FAILED;
        break;
    // This flag is accepted without any write to the project.
    case OBJEKT_FLAG_LESEN_BEI_INIT:
        answer = SQL_DONE;
        break;
    default:
        break;
    }
    if (answer == SQL_DONE)
        return true;
    if (answer == SQL_FAILED)
        platform::MessageBox("Setting flag: " + std::to_string(request->Flag),
                             "Error: TDeviceInstanz::ChangeObjektFlag", MB_EXCLAMATION);
    return false;
}

// fail never returns normally: it ends the read snapshot, shows the box, then throws. So every
// failed read, and every flag outside the five handled ones (including read-at-init), throws
// instead of returning false.
bool TDeviceInstanz::CheckObjektFlag(const RecObjektFlag* request)
{
    LOG_FKT_START("TDeviceInstanz::CheckObjektFlag");
    const std::string caption = "Error: TDeviceInstanz::CheckObjektFlag";
    if (!request)
        return false;
    TEts2Cdi* link = GetEts2Cdi();
    const auto fail = [&](const std::string& message, const std::string& exception) -> bool {
        // No read of the project is held while the box waits for the user.
        if (link)
            link->EndReadSnapshot();
        platform::MessageBox(message, caption, platform::MB_OK);
        throw std::runtime_error(exception);
    };
    DAL_DEVICE_OBJECT object;
    // A missing host link is treated as DAL_ERR and throws.
    const int result =
        link ? link->DalGetDeviceObjectData(DAL_GET_BY_ID, request->DeviceObjectId, EtsDeviceId, &object) : DAL_ERR;
    switch (result) {
    case DAL_OK:
        break;
    case DAL_END:
        return fail("DAL_END: DalGetDeviceObjectData", "Error DAL_END at DalGetDeviceObjectData");
    case DAL_ERR:
        return fail("DAL_ERR: DalGetDeviceObjectData", "Error DALE_ERR at DalGetDeviceObjectData");
    default:
        return fail("unknown return value", "Error unknown value at DalGetDeviceObjectData");
    }
    std::int16_t flag = 0;
    switch (request->Flag) {
    case OBJEKT_FLAG_KOMMUNIKATION:
        flag = object.CommFlag;
        break;
    case OBJEKT_FLAG_LESEN:
        flag = object.ReadFlag;
        break;
    case OBJEKT_FLAG_SCHREIBEN:
        flag = object.WriteFlag;
        break;
    case OBJEKT_FLAG_UEBERTRAGEN:
        flag = object.TransFlag;
        break;
    case OBJEKT_FLAG_AKTUALISIEREN:
        flag = object.UpdateFlag;
        break;
    default: {
        const std::string text = "unknown flag: " + std::to_string(request->Flag);
        return fail(text, text);
    }
    }
    // The raw project value is compared with the requested one: stored 1 and requested 1 gives
    // true, but requested 2 gives false.
    return flag == request->Value;
}

// Always returns true, even with no node or host link. Entries are appended to out, which is never
// cleared.
bool TDeviceInstanz::GetObjektDataFromSubGroup(TSorvGrpAdrSub* node, std::list<RecSubGroupObjekt>& out)
{
    LOG_FKT_START("TDeviceInstanz::GetObjektDataFromSubGroup");
    TEts2Cdi* link = GetEts2Cdi();
    if (!node || !link)
        return true;
    std::vector<DAL_SUB_TO_OBJECT> links;
    // The read's result is not checked; whatever links it delivered are used.
    ReadSubToObjectLinks(link, node->GetEtsId(), DAL_ANY, links);
    const bool threeLevels = CurrentGrpAdrLevel() == 3;
    for (const DAL_SUB_TO_OBJECT& groupLink : links) {
        DAL_DEVICE_OBJECT object;
        // A device object the project cannot deliver is skipped, and no entry is made for it.
        if (link->DalGetDeviceObjectData(DAL_GET_BY_ID, groupLink.DeviceObjectId, DAL_ANY, &object) != DAL_OK)
            continue;
        RecSubGroupObjekt entry;
        entry.Communication = object.CommFlag != 0;
        entry.Read = object.ReadFlag != 0;
        entry.Write = object.WriteFlag != 0;
        entry.Transmit = object.TransFlag != 0;
        entry.Update = object.UpdateFlag != 0;
        entry.ObjectNumber = object.ObjectNumber;
        // The text form follows the current group address level: 3 levels or otherwise 2.
        entry.ObjectText = threeLevels ? object.ObjectText3Levels : object.ObjectText2Levels;
        entry.PhysAdr = GetPhysAdr(object.DeviceId);
        entry.SizeText = SizeText(object.ObjectType);
        DAL_COMM_OBJECT commObject;
        // When the communication object cannot be read, the name and function text keep their
        // defaults.
        if (link->DalGetCommunicationObjectData(DAL_GET_BY_ID, object.CommObjectId, DAL_ANY, DAL_ANY, &commObject)
            == DAL_OK) {
            entry.ObjectName = commObject.Name;
            entry.FunctionText = commObject.FunctionText;
        }
        DAL_DEVICE device;
        // When the device cannot be read, the device name and description keep their defaults.
        if (link->DalGetDeviceData(DAL_GET_BY_ID, object.DeviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device)
            == DAL_OK) {
            entry.DeviceName = device.Name;
            entry.DeviceDescription = device.Description;
        }
        out.push_back(std::move(entry));
    }
    return true;
}
