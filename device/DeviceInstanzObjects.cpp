// The communication objects of the device's data objects: switching them through display-order
// parameters of the project, their data objects made, found, checked before removal and removed,
// and their group addresses read anew.

#include "device/DeviceInstanz.h"
#include "device/FunctionOf.h"

#include "texts/Spredit.h"
#include "device/SharedTextConstants.h"
#include "outside/addrlink/AddrlinkFactory.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/E_Basis.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

namespace {

// Sets a switch for the life of a scope and then to the value it is to have afterwards, on
// every way out.
class TSwitchScope {
public:
    TSwitchScope(bool& target, bool during, bool after) : target_(target), after_(after) { target_ = during; }
    ~TSwitchScope() { target_ = after_; }
    TSwitchScope(const TSwitchScope&) = delete;
    TSwitchScope& operator=(const TSwitchScope&) = delete;

private:
    bool& target_;
    bool after_;
};

// The box of a request for objects of a number that another function holds.
std::string HeldByOtherFunctionText(const std::string& requester, const std::string& holder, int number)
{
    return "Die \xC4nderung von \"" + requester + "\" ist nicht m\xF6glich: Die Kommunikationsobjekte der Nummer "
           + std::to_string(number) + " geh\xF6ren bereits der Funktion \"" + holder
           + "\". Ein Kommunikationsobjekt geh\xF6rt immer nur einer Funktion.";
}

constexpr char ParamNotFoundText[] = "Diese Einstellung der Funktion ist im Projekt nicht vorhanden.";
constexpr char ObjectsNotMadeText[] =
    "Die Kommunikationsobjekte der Funktion konnten nicht im Projekt angelegt werden.";
constexpr char ObjectsNotRemovedText[] =
    "Die Kommunikationsobjekte der Funktion konnten nicht aus dem Projekt entfernt werden.";
constexpr char ObjectsNotChangedText[] = "Die Kommunikationsobjekte der Funktion konnten nicht ge\xE4ndert werden.";
constexpr char SupportDetailsText[] = "Angaben f\xFCr den Support:";

// The object's name, with its function text in brackets when it has one.
std::string ObjectName(const tagDAL_OBJECT_INFO& record)
{
    return record.FunctionText.empty() ? record.Name : record.Name + " [" + record.FunctionText + "]";
}

// The function that holds the data objects of the records (that of the first one the model has);
// none when the model has none or they belong to the device object.
TDataBasis* HolderOf(const TDeviceInstanz& model, const std::list<tagDAL_OBJECT_INFO>& records)
{
    for (const tagDAL_OBJECT_INFO& record : records)
        if (const TEtsObjekt* object = model.GetObjectFromDeviceObjectId(record.DeviceObjectId))
            return FunctionOf(model, model.FindHandle(object->GetParentHandle()));
    return nullptr;
}

// Files the data objects of the records below the claimant, which asks for their number while the
// function that held them goes; their links stay.
void HandOverObjects(TDeviceInstanz& model, const std::list<tagDAL_OBJECT_INFO>& records, TDataBasis& claimant,
                     int positionBase)
{
    LOG_FKT_START("TDeviceInstanz::HandOverObjects");
    for (const tagDAL_OBJECT_INFO& record : records) {
        TEtsObjekt* const object = model.GetObjectFromDeviceObjectId(record.DeviceObjectId);
        TDatenStruktur* const filed = object ? model.GetDatenSatz(object) : nullptr;
        if (!filed)
            continue;
        TDatenStruktur moved = *filed;
        if (model.ConfigWindow)
            model.ConfigWindow->DeleteNode(nullptr, object);
        model.DeleteDatensatz(filed);
        object->SetParentHandle(claimant.GetHandle());
        object->SetPosId(record.ObjectNumber + positionBase);
        moved.Parent = claimant.GetHandle();
        TDatenStruktur* const refiled = model.GetDatenSatz(object);
        *refiled = moved;
        object->Write(*refiled);
        if (model.ConfigWindow)
            model.ConfigWindow->AddChildNode2Data(&claimant, object, true);
    }
}

} // namespace

bool TDeviceInstanz::CheckObjectParamResult(std::uint8_t code, std::int16_t displayOrder, std::int32_t value)
{
    LOG_FKT_START("TDeviceInstanz::CheckObjectParamResult");
    if (code == DEVICE_PARAM_OK)
        return true;
    // A road whose writes failed already is taken back whole: it says so once, as it ends.
    if (const TEts2Cdi* link = GetEts2Cdi(); link && link->ChangesFailed())
        return false;
    // What went wrong in plain words, why the project refused when it said so, and the refusal
    // as the host link names it for support.
    std::string text = code == DEVICE_PARAM_NOT_FOUND      ? ParamNotFoundText
                       : code != DEVICE_PARAM_CREATE_ERROR ? ObjectsNotChangedText
                       : value == 0                        ? ObjectsNotRemovedText
                                                           : ObjectsNotMadeText;
    if (const TEts2Cdi* link = GetEts2Cdi(); code == DEVICE_PARAM_CREATE_ERROR && link && !link->WriteFailure().empty())
        text += "\n" + link->WriteFailure();
    text += std::string("\n\n") + SupportDetailsText;
    // The host link's word for a refused write speaks of a creation: not for a removal.
    if (code != DEVICE_PARAM_CREATE_ERROR || value != 0)
        text += "\n"
                + (code == DEVICE_PARAM_NOT_FOUND      ? Spredit::Text9120
                   : code == DEVICE_PARAM_CREATE_ERROR ? Spredit::Text9119
                                                       : Spredit::Text9121);
    text += "\n" + Spredit::Text9038 + ": " + std::to_string(displayOrder) + "\n" + Spredit::Text9224 + ": "
            + std::to_string(value);
    platform::MessageBox(text, Spredit::Text9099, platform::MB_OK);
    return false;
}

bool TDeviceInstanz::AddEtsObjectByDisplayOrder(std::int16_t displayOrder, std::int32_t value, int positionBase,
                                                TDataBasis* owner, bool ask)
{
    LOG_FKT_START("TDeviceInstanz::AddEtsObjectByDisplayOrder");
    platform::TCursorHourGlass hourGlass;
    TEtsDeviceParam* parameters = GetEtsDeviceParam();
    if (!parameters)
        return false;

    std::list<tagDAL_OBJECT_INFO> records;
    std::int32_t current = 0;
    if (!CheckObjectParamResult(parameters->GetDeviceParamData(displayOrder, current, records), displayOrder, current))
        return false;

    TDataBasis* const holder = HolderOf(*this, records);
    TDataBasis* const requester = FunctionOf(*this, owner);
    const bool heldByOther = holder && requester && holder != requester;
    if (heldByOther) {
        if (value == 0)
            return true; // they stay the other function's
        platform::MessageBox(HeldByOtherFunctionText(requester->GetName(false), holder->GetName(false), displayOrder),
                             Spredit::Text9017, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (value == 0 && holder && StayingClaims) {
        const TObjectClaims::TClaim* claim = StayingClaims->Find(displayOrder);
        TDataBasis* const claimant = claim ? FindHandle(claim->Claimant) : nullptr;
        if (claimant && FunctionOf(*this, claimant) != holder) {
            HandOverObjects(*this, records, *claimant, claim->PositionBase);
            return true;
        }
    }

    if (!records.empty()) {
        if (current > 0 && current == value) {
            // The project has the objects already (a device made anew keeps them with their
            // links): only those the model lacks are made.
            std::erase_if(records, [this](const tagDAL_OBJECT_INFO& record) {
                return GetObjectFromDeviceObjectId(record.DeviceObjectId) != nullptr;
            });
            return records.empty() || !owner || CreateObjects(records, positionBase, owner, displayOrder);
        }
        bool deleted = false;
        {
            const TSwitchScope question(DeleteQuestion, ask, true);
            deleted = DeleteObjektInstanzen(records);
        }
        if (!deleted)
            return false;
    } else if (value == 0) {
        return true;
    }

    records.clear();
    if (!CheckObjectParamResult(parameters->SetDeviceParamData(displayOrder, value, records), displayOrder, value)) {
        // The data objects may be gone already: those of the objects the host still has come
        // back, so that the editor and the project agree.
        std::list<tagDAL_OBJECT_INFO> remaining;
        std::int32_t readBack = 0;
        if (parameters->GetDeviceParamData(displayOrder, readBack, remaining) == DEVICE_PARAM_OK) {
            std::erase_if(remaining, [this](const tagDAL_OBJECT_INFO& record) {
                return GetObjectFromDeviceObjectId(record.DeviceObjectId) != nullptr;
            });
            CreateObjects(remaining, positionBase, owner, displayOrder);
        }
        return false;
    }
    return CreateObjects(records, positionBase, owner, displayOrder);
}

bool TDeviceInstanz::CreateObjects(const std::list<tagDAL_OBJECT_INFO>& records, int positionBase, TDataBasis* owner,
                                   std::int16_t displayOrder)
{
    LOG_FKT_START("TDeviceInstanz::CreateObjects");
    const TAddrlinkFactory& factory = EtsObjektFactory ? *EtsObjektFactory : TAddrlinkFactory::Default();
    const platform::HWND window = ModelWindow();
    int index = 0;
    for (const tagDAL_OBJECT_INFO& record : records) {
        const std::string name = ObjectName(record);
        if (!owner)
            return false;
        // A held line or a line set aside names the number: it stands for the object, which is
        // not made a second time.
        if (data_.Reserved().HoldsObjectNumber(record.ObjectNumber))
            continue;
        const std::int32_t system = Device ? Device->GetSystem() : owner->GetSystem();
        std::unique_ptr<TEtsObjekt> object;
        try {
            object = factory.CreateEtsObjekt(
                window, system, owner->GetHandle(), name, record.CommObjectId, record.DeviceObjectId,
                record.ObjectNumber, record.ParameterId, displayOrder, record.ParameterValue, 0,
                static_cast<TEtsObjekt::TEnumObjectType>(record.ObjectType + 1), 2, index, 0);
        } catch (const E_Basis&) {
            return false; // no handle left: the road that asked is refused
        }
        if (!object)
            return false;
        object->SetPosId(record.ObjectNumber + positionBase);
        TEtsObjekt* const made = object.get();
        if (!SetPointer2List(made))
            return false;
        static_cast<void>(object.release()); // the registry owns it now
        if (ConfigWindow)
            ConfigWindow->AddChildNode2Data(owner, made, true);
        made->SetEnableFlags(true, true, true, true, false, false);
        made->DatenAbgleich(true, false);
        made->Write(*GetDatenSatz(made));
        ++index;
    }
    return true;
}

bool TDeviceInstanz::GetEtsObjectByDisplayOrder(std::int16_t displayOrder, std::int32_t& value,
                                                std::list<TEtsObjekt*>& out)
{
    LOG_FKT_START("TDeviceInstanz::GetEtsObjectByDisplayOrder");
    platform::TCursorHourGlass hourGlass;
    TEtsDeviceParam* parameters = GetEtsDeviceParam();
    if (!parameters)
        return false;
    std::list<tagDAL_OBJECT_INFO> records;
    if (!CheckObjectParamResult(parameters->GetDeviceParamData(displayOrder, value, records), displayOrder, value))
        return false;
    for (const tagDAL_OBJECT_INFO& record : records)
        if (TEtsObjekt* object = GetObjectFromDeviceObjectId(record.DeviceObjectId))
            out.push_back(object);
    return true;
}

bool TDeviceInstanz::DeleteObjektInstanzen(const std::list<tagDAL_OBJECT_INFO>& records)
{
    LOG_FKT_START("TDeviceInstanz::DeleteObjektInstanzen");
    bool askNow = true;
    std::vector<TEtsObjekt*> objects;
    for (const tagDAL_OBJECT_INFO& record : records) {
        TEtsObjekt* object = GetObjectFromDeviceObjectId(record.DeviceObjectId);
        if (!object || std::find(objects.begin(), objects.end(), object) != objects.end())
            continue;
        if (askNow && DeleteQuestion && !NoDeleteQuestion && CheckObjectVerbunden(object)) {
            if (platform::MessageBox(Spredit::Text9044, Spredit::Text9043,
                                     platform::MB_YESNO | platform::MB_ICONQUESTION)
                != platform::IDYES)
                return false;
            askNow = false;
        }
        objects.push_back(object);
    }
    for (TEtsObjekt* object : objects) {
        UnLinkAllSubGroups(object);
        if (ConfigWindow)
            ConfigWindow->DeleteNode(nullptr, object);
        DeleteDatenSatzAndNext(object);
        DeletePointerFromList(object);
    }
    return true;
}

bool TDeviceInstanz::CheckIfDeleteObjectsAllowed(const std::list<int>& displayOrders)
{
    LOG_FKT_START("TDeviceInstanz::CheckIfDeleteObjectsAllowed");
    bool linked = false;
    std::list<TEtsObjekt*> objects;
    for (const int displayOrder : displayOrders) {
        std::int32_t value = 0;
        if (!GetEtsObjectByDisplayOrder(static_cast<std::int16_t>(displayOrder), value, objects))
            continue;
        for (TEtsObjekt* object : objects) {
            try {
                if (CheckObjectVerbunden(object)) {
                    linked = true;
                    break;
                }
            } catch (const std::exception&) {
                // One object that cannot tell does not stop the others.
            }
        }
        if (linked)
            break;
    }
    if (linked && !NoDeleteQuestion)
        return platform::MessageBox(Spredit::Text9044, Spredit::Text9043,
                                    platform::MB_YESNO | platform::MB_ICONQUESTION)
               == platform::IDYES;
    return true;
}

bool TDeviceInstanz::FillDONListWithEtsObjectsRecursivFromParent(std::list<int>& displayOrders, TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanz::FillDONListWithEtsObjectsRecursivFromParent");
    if (!object)
        return false;
    std::set<const TDataBasis*> path;
    const auto walk = [&](const auto& self, TDataBasis* parent) -> void {
        if (!SystemMaps.FindTable(parent->GetSystem()))
            return;
        path.insert(parent);
        TIteratorPair children;
        GetChildIteratorPair(parent, children);
        std::vector<std::int32_t> handles;
        for (auto it = children.first; it != children.second; ++it)
            handles.push_back(it->second.Handle);
        for (const std::int32_t handle : handles) {
            TDataBasis* child = nullptr;
            if (!GetDataPointer(handle, child))
                continue;
            if (child->GetTyp() == DT_ETS_OBJEKT) {
                const auto* etsObject = dynamic_cast<const TEtsObjekt*>(child);
                if (etsObject && etsObject->GetDisplayOrder() > 0)
                    displayOrders.push_back(etsObject->GetDisplayOrder());
            } else if (!path.contains(child)) {
                self(self, child);
            }
        }
        path.erase(parent);
    };
    walk(walk, object);
    return !displayOrders.empty();
}

TEtsDeviceParam* TDeviceInstanz::GetEtsDeviceParam()
{
    LOG_FKT_START("TDeviceInstanz::GetEtsDeviceParam");
    if (!EtsDeviceParam) {
        TEts2Cdi* link = GetEts2Cdi();
        if (!link)
            return nullptr;
        EtsDeviceParam = std::make_unique<TEtsDeviceParam>(link, EtsDeviceId);
    }
    return EtsDeviceParam.get();
}

bool TDeviceInstanz::UpdateGroupAddressFromId()
{
    LOG_FKT_START("TDeviceInstanz::UpdateGroupAddressFromId");
    bool ok = true;
    std::string errors;
    std::vector<std::int32_t> handles;
    for (const auto& [handle, object] : GetDataPointerMap())
        handles.push_back(handle);
    for (const std::int32_t handle : handles) {
        TDataBasis* object = FindHandle(handle);
        if (!object || (object->GetTyp() != DT_ETS_OBJEKT && object->GetTyp() != DT_ETS_OBJEKT_2))
            continue;
        auto* links = dynamic_cast<TObjektBasis*>(object);
        if (!links)
            continue;
        if (!links->UpdateAssociatedAddress(errors))
            ok = false;
        object->Write(*GetDatenSatz(object));
    }
    if (!ok)
        platform::ShowDetailMessageBox(Spredit::Text9115, TEXT_DISPLAY_CAPTION, errors, __FILE__, __LINE__,
                                       "TDeviceInstanz::UpdateGroupAddressFromId", platform::MB_ICONHAND);
    return ok;
}
