// The data block of another device loaded into this one, after the host imported or copied the
// device: every host id stored in it becomes this device's, and the links of its communication
// objects are matched by address with this project's group addresses (or dropped in a copy).

#include "device/DeviceInstanz.h"
#include "device/DataModuleServices.h"

#include "texts/Spredit.h"
#include "device/BlockReadFailure.h"
#include "device/SubToObjectLinks.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/hostdata/EtsProgressDialog.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "platform/Concat.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The meter is the caller's; without one nothing shows and nobody cancels.
void SetPosition(TEtsProgressDialog* meter, int position)
{
    if (meter)
        meter->EtsMeterSetPosition(static_cast<std::uint16_t>(position));
}

bool Cancelled(const TEtsProgressDialog* meter)
{
    // Without a meter, nothing counts as cancelled.
    return meter && meter->EtsGetAbortFlag();
}

void ShowStep(TEtsProgressDialog* meter, const std::string& text, int position)
{
    if (meter)
        meter->EtsMeterSetText(text);
    SetPosition(meter, position);
}

// The object's name for the messages.
std::string NameOf(const TObjektBasis* object)
{
    const auto* data = dynamic_cast<const TDataBasis*>(object);
    return data ? data->GetName(true) : std::string();
}

// The first steps of an import and a copy: the source block, a copy of the device named (0: of
// any), read into the device model.
bool TakeSourceBlock(TDeviceInstanz& model, platform::TMemoryStream* source, TEtsProgressDialog* meter,
                     std::int32_t named)
{
    // The position is shown before the cancel check. Returning on a cancel or a null source leaves
    // the model untouched.
    SetPosition(meter, 10);
    if (Cancelled(meter) || !source)
        return false;
    // The old stream is emptied before the judge looks at the source.
    model.ClearDatenStream();
    // Failure messages name the import file when one is set, and the device block otherwise.
    model.BlockRead().Source =
        model.BlockRead().ImportFile.empty() ? TBlockReadState::DeviceBlockName : model.BlockRead().ImportFile;
    model.BlockRead().SetWhole();
    // A copy the judge calls damaged is refused before anything follows it, the model as it
    // was; a sound one is the model's data from here on (BlobStream holds it).
    const std::string damage =
        model.DataJudge().Judge(source->Bytes(), nullptr, {TCopyKind::SourceToTake, named}).First();
    if (damage.empty())
        return true;
    platform::MessageBox(ReadFailureHead(model.BlockRead().Source) + "\n" + damage, Spredit::Text9048,
                         platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

} // namespace

// A damaged block is refused first, but only when there is a source. The meter then runs 10 for
// the block, 15 for the groups and 20 onward for the ids, with a cancel check between each step.
// FollowSendingLinks runs only when the conversion succeeded.
bool TDeviceInstanz::SorvCdiImport(platform::TMemoryStream* source, TEtsProgressDialog* meter)
{
    LOG_FKT_START("TDeviceInstanz::SorvCdiImport");
    if (source && blockOpen_.Damage().RefuseDamagedBlock(*source, Spredit::Text9222))
        return false;
    // The host's import takes the block the export wrote under the device's id in the project
    // exported: another project's id, so any device's.
    if (!TakeSourceBlock(*this, source, meter, 0))
        return false;
    ShowStep(meter, Spredit::Text9175, 15);
    if (Cancelled(meter))
        return false;
    GetGrpAdrFromServer();
    // The middle and sub groups must be loaded, because KonvertEtsGAIds matches links against the
    // sub nodes.
    LoadGrpAdr();
    ShowStep(meter, Spredit::Text9030, 20);
    if (Cancelled(meter))
        return false;
    // The objects show the link the project marks as sending first, marked.
    return KonvertEtsIds(KonvertModusImport, meter) && projectLinks_.FollowSendingLinks();
}

// Unlike the import, this has no damage refusal and no cancel checks between its own steps. It
// reads only the main groups, because a copy drops the links instead of matching them. sourceId is
// the device the judge expects the copy to come from.
bool TDeviceInstanz::SorvCdiCopy(platform::TMemoryStream* source, TEtsProgressDialog* meter, std::int32_t sourceId)
{
    LOG_FKT_START("TDeviceInstanz::SorvCdiCopy");
    if (!TakeSourceBlock(*this, source, meter, sourceId))
        return false;
    ShowStep(meter, Spredit::Text9175, 15);
    GetGrpAdrFromServer();
    ShowStep(meter, Spredit::Text9030, 20);
    return KonvertEtsIds(KonvertModusCopy, meter);
}

bool TDeviceInstanz::KonvertEtsIds(std::uint8_t mode, TEtsProgressDialog* meter)
{
    LOG_FKT_START("TDeviceInstanz::KonvertEtsIds");
    // The position starts at 21, just after the callers' steps, and rises by one for each step and
    // each object.
    int position = 21;
    const auto step = [&] { SetPosition(meter, position++); };

    if (meter)
        meter->EtsMeterSetText1(Spredit::Text9037);
    step();
    if (Cancelled(meter))
        return false;
    // The device record is written with the new id first. A device that is not a TSorvEtsDevice is
    // still written, with its id unchanged.
    if (Device) {
        if (auto* device = dynamic_cast<TSorvEtsDevice*>(Device))
            device->SetEtsDeviceId(EtsDeviceId);
        Device->Write(*GetDatenSatz(Device));
    }

    if (meter)
        meter->EtsMeterSetText1(Spredit::Text9219);
    step();
    if (Cancelled(meter))
        return false;

    platform::TMemoryStream stream;
    const auto snapshot = std::make_unique<TRecordTable>(&stream);
    CopyStrukturDatenToDB(snapshot.get(), nullptr);
    TRecordTable* records = snapshot->Filter("Typ", static_cast<std::int16_t>(DT_ETS_OBJEKT));
    // A device without communication-object records has nothing to convert, and that counts as
    // success.
    if (!records || records->Count() == 0)
        return true;

    std::list<DAL_DEVICE_PARAM> parameters;
    std::list<DAL_DEVICE_OBJECT> deviceObjects;
    CreateEtsDBList(parameters, deviceObjects);

    for (const TDatenStruktur* record = records->First(); record; record = records->Next()) {
        TDataBasis* data = nullptr;
        if (!GetDataPointer(record->Handle, data))
            continue;
        auto* object = dynamic_cast<TEtsObjekt*>(data);
        if (!object)
            continue;
        if (meter)
            meter->EtsMeterSetText2(object->GetName(true));
        step();
        if (Cancelled(meter))
            return false;

        std::int32_t commObjectId = 0;
        std::int32_t deviceObjectId = 0;
        std::int32_t deviceParamId = 0;
        // The first object whose ids cannot be found stops the whole conversion. Objects handled
        // before it keep what was already written.
        if (!GetEtsIdFromObjNr(parameters, deviceObjects, object->GetObjectNumber(), object->GetEtsObjektTyp(),
                               commObjectId, deviceObjectId, deviceParamId)) {
            platform::MessageBox(Spredit::Text9122 + "\n" + object->GetName(true), Spredit::Text9048, platform::MB_OK);
            return false;
        }
        object->SetCommObjectId(commObjectId);
        object->SetDeviceObjectId(deviceObjectId);
        object->SetParameterId(deviceParamId);

        if (mode == KonvertModusImport) {
            bool missingAddress = false;
            KonvertEtsGAIds(object, missingAddress);
            // The host's links are pruned only when some address had no match. A failed prune
            // stops the conversion.
            if (missingAddress && !UnlinkUnknownGA(object))
                return false;
        } else {
            LinkEtsAssociationToObjekt(object);
        }
        // Each object is written back, so its new ids and links reach its record.
        object->Write(*GetDatenSatz(object));
    }
    return true;
}

// Appends to both lists without clearing them. Without a link, both stay as they were. Device
// objects come from the kept reads when those are complete, and from a walk of the host otherwise.
// Parameters always come from the host.
void TDeviceInstanz::CreateEtsDBList(std::list<DAL_DEVICE_PARAM>& parameters, std::list<DAL_DEVICE_OBJECT>& objects)
{
    LOG_FKT_START("TDeviceInstanz::CreateEtsDBList");
    TEts2Cdi* link = GetEts2Cdi();
    if (!link)
        return;
    if (const TKeptDeviceObjects* kept = projectLinks_.ObjectReads().Kept(); kept && kept->Complete()) {
        objects.assign(kept->Objects().begin(), kept->Objects().end());
    } else {
        DAL_DEVICE_OBJECT object;
        for (int mode = DAL_GET_FIRST; link->DalGetDeviceObjectData(mode, DAL_ANY, EtsDeviceId, &object) == DAL_OK;
             mode = DAL_GET_NEXT)
            objects.push_back(object);
    }
    DAL_DEVICE_PARAM parameter;
    for (int mode = DAL_GET_FIRST; link->DalGetDeviceParamData(mode, DAL_ANY, EtsDeviceId, &parameter) == DAL_OK;
         mode = DAL_GET_NEXT)
        parameters.push_back(parameter);
}

// Takes the first active device object with this number and type whose communication object can be
// read. Its parameter must also be among the device's parameters. On false, all three outputs are
// left unchanged.
bool TDeviceInstanz::GetEtsIdFromObjNr(const std::list<DAL_DEVICE_PARAM>& parameters,
                                       const std::list<DAL_DEVICE_OBJECT>& objects, int number, std::int8_t type,
                                       std::int32_t& commObjectId, std::int32_t& deviceObjectId,
                                       std::int32_t& deviceParamId)
{
    LOG_FKT_START("TDeviceInstanz::GetEtsIdFromObjNr");
    TEts2Cdi* link = GetEts2Cdi();
    if (!link)
        return false;
    for (const DAL_DEVICE_OBJECT& object : objects) {
        if (object.ObjectNumber != number || object.Active <= 0 || object.ObjectType != type)
            continue;
        DAL_COMM_OBJECT commObject;
        if (link->DalGetCommunicationObjectData(DAL_GET_BY_ID, object.CommObjectId, DAL_ANY, DAL_ANY, &commObject)
            != DAL_OK)
            continue;
        for (const DAL_DEVICE_PARAM& parameter : parameters) {
            if (parameter.ParameterId == commObject.ParameterId) {
                commObjectId = object.CommObjectId;
                deviceObjectId = object.DeviceObjectId;
                deviceParamId = parameter.DeviceParamId;
                return true;
            }
        }
    }
    return false;
}

// Works from a copy of the links, because they are cleared before matching. Each address is
// matched with a linear search over every node. Matches are added back afterward, in their old
// order. Each unmatched address gets a box naming it in the current level format and sets
// missingAddress. Only a null object gives false.
bool TDeviceInstanz::KonvertEtsGAIds(TObjektBasis* object, bool& missingAddress)
{
    LOG_FKT_START("TDeviceInstanz::KonvertEtsGAIds");
    if (!object)
        return false;
    missingAddress = false;
    const TObjektBasis::TGrpAdrIdList links = object->GetGrpAdrIdList();
    object->ClearAllSubGroupLink();

    std::vector<std::pair<std::int32_t, std::uint16_t>> found;
    for (const TObjektBasis::RecGrpAdrId& link : links) {
        const TSorvGrpAdrSub* match = nullptr;
        for (const auto& [id, node] : GrpAdrNodes.Map()) {
            const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node);
            if (sub && sub->GetGroupAddress(0) == link.GrpAdr) {
                match = sub;
                break;
            }
        }
        if (match) {
            found.emplace_back(match->GetEtsId(), link.GrpAdr);
            continue;
        }
        platform::MessageBox(
            platform::Concat({Spredit::Text9138, "\n", GetGroupAddressString(link.GrpAdr, CurrentGrpAdrLevel() == 3),
                              "\n", Spredit::Text9141, ": ", NameOf(object)}),
            Spredit::Text9048, platform::MB_OK);
        missingAddress = true;
    }
    for (const auto& [subGroupId, address] : found)
        object->AddSubGroupLink(subGroupId, address, false);
    return true;
}

// Any end to the host's walk other than DAL_END means the link list is incomplete, so nothing is
// removed.
bool TDeviceInstanz::UnlinkUnknownGA(TObjektBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::UnlinkUnknownGA");
    const auto* etsObject = dynamic_cast<const TEtsObjekt*>(object);
    if (!etsObject)
        return false;
    const std::int32_t deviceObjectId = etsObject->GetDeviceObjectId();
    // All links are read before any goes: removing one restarts the host's walk of the links.
    std::vector<DAL_SUB_TO_OBJECT> links;
    if (ReadSubToObjectLinks(GetEts2Cdi(), DAL_ANY, deviceObjectId, links) != DAL_END)
        return false;
    for (const DAL_SUB_TO_OBJECT& link : links) {
        // A link the object still holds was matched by address and stays. The first link that
        // cannot be removed stops the pruning.
        if (object->ExistSubGroupId(link.SubGroupId))
            continue;
        if (!UnLinkFromSubGroup(link.SubGroupId, deviceObjectId)) {
            platform::MessageBox(Spredit::Text9105 + "\n" + NameOf(object), Spredit::Text9048, platform::MB_ICONHAND);
            return false;
        }
    }
    return true;
}

bool TDeviceInstanz::LinkEtsAssociationToObjekt(TObjektBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::LinkEtsAssociationToObjekt");
    // A copy keeps no links: the object is only cleared, and the result is always true.
    if (object)
        object->ClearAllSubGroupLink();
    return true;
}

// subGroupId is set by the first node with this address, even when its type then refuses it. A
// type of -1 accepts any object; otherwise it must equal objectType - 1, so objectType 3 needs
// type 2. An unknown address leaves subGroupId unchanged, and its message always uses three
// levels.
bool TDeviceInstanz::KonvertEtsGAId(std::int32_t& subGroupId, std::uint16_t address, std::string& message,
                                    int objectType)
{
    LOG_FKT_START("TDeviceInstanz::KonvertEtsGAId");
    for (const auto& [id, node] : GrpAdrNodes.Map()) {
        const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node);
        if (!sub || sub->GetGroupAddress(0) != address)
            continue;
        subGroupId = sub->GetEtsId();
        if (sub->GetSubAdrTyp() == -1 || sub->GetSubAdrTyp() == objectType - 1)
            return true;
        message = platform::Concat({Spredit::Text9138, "\n", GetGroupAddressString(address, CurrentGrpAdrLevel() == 3),
                                    "\n", Spredit::Text9248});
        return false;
    }
    message = Spredit::Text9140 + "\n" + Spredit::Text9326 + ": " + GetGroupAddressString(address, true);
    return false;
}

// Walks the parameter's communication objects. The first one with this value that matches one of
// the device objects gives the number. On false, number is left unchanged.
bool TDeviceInstanz::GetObjectNrFromParameterId(std::int32_t parameterId, std::int32_t value,
                                                const std::list<DAL_DEVICE_OBJECT>& objects, std::int32_t& number)
{
    LOG_FKT_START("TDeviceInstanz::GetObjectNrFromParameterId");
    TEts2Cdi* link = GetEts2Cdi();
    if (!link)
        return false;
    DAL_COMM_OBJECT commObject;
    for (int mode = DAL_GET_FIRST;
         link->DalGetCommunicationObjectData(mode, DAL_ANY, parameterId, DAL_ANY, &commObject) == DAL_OK;
         mode = DAL_GET_NEXT) {
        for (const DAL_DEVICE_OBJECT& object : objects) {
            if (object.CommObjectId == commObject.CommObjectId && value == commObject.ParameterValue) {
                number = object.ObjectNumber;
                return true;
            }
        }
    }
    return false;
}
