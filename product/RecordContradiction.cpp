// Records no edit can have written: the open and the imports refuse them, and the project is
// never realigned to them.
#include "device/RecordSectionReader.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "device/MainWindowServices.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/keyplan/FunktionBasis.h"
#include "outside/keyplan/FunktionsContainer.h"
#include "outside/keyplan/StatusObjekt.h"
#include "outside/keyplan/TsSperrverhalten.h"
#include "outside/scenefunc/Szene.h"
#include "outside/scenefunc/SzenenFunktion.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "climalib/ReglerRaumtemperaturMessung.h"
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "climalib/ReglerSollwerte.h"
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "climalib/ReglernebenstellenFunktion.h"
#include "records/CommaText.h"

#include <algorithm>
#include <list>
#include <string_view>
#include <utility>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

std::optional<std::int32_t> Number(const std::string& field)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

constexpr char FunctionWithoutObjectsText[] = "Funktion ohne ihre Kommunikationsobjekte:";

// Ends the notes of the object requests when the scope is left, however.
class TForgetDemands {
public:
    explicit TForgetDemands(std::vector<TDeviceInstanz::TObjectDemand>*& demands) : demands_(demands) {}
    ~TForgetDemands() { demands_ = nullptr; }
    TForgetDemands(const TForgetDemands&) = delete;
    TForgetDemands& operator=(const TForgetDemands&) = delete;

private:
    std::vector<TDeviceInstanz::TObjectDemand>*& demands_;
};

// Asks the data object's own creation for the communication objects it makes.
void AskCreation(TDataBasis& object)
{
    if (auto* container = dynamic_cast<TFunktionsContainer*>(&object))
        container->CreateObjects();
    else if (auto* status = dynamic_cast<TStatusObjekt*>(&object))
        status->CreateObjects();
    else if (auto* blocking = dynamic_cast<TTsSperrverhalten*>(&object))
        blocking->CreateObjects();
    else if (auto* scenes = dynamic_cast<TSzenenFunktion*>(&object))
        scenes->CreateObjects();
    else if (auto* scene = dynamic_cast<TSzene*>(&object))
        scene->CreateObjects();
    else if (auto* clock = dynamic_cast<TSchaltuhr*>(&object))
        clock->CreateObjects();
    else if (auto* controller = dynamic_cast<TReglerFunktion*>(&object))
        controller->CreateObjects();
    else if (auto* setPoints = dynamic_cast<TReglerSollwerte*>(&object))
        setPoints->CreateObjects();
    else if (auto* functionality = dynamic_cast<TReglerFunktionalitaet*>(&object))
        functionality->CreateObjects();
    else if (auto* output = dynamic_cast<TReglerStellgroessenStatusAusgabe*>(&object))
        output->CreateObjects();
    else if (auto* measurement = dynamic_cast<TReglerRaumtemperaturMessung*>(&object))
        measurement->CreateObjects();
    else if (auto* extensionMeasurement = dynamic_cast<TReglernebenstellenRaumtemperaturMessung*>(&object))
        extensionMeasurement->CreateObjects();
    else if (auto* extension = dynamic_cast<TReglernebenstellenFunktion*>(&object))
        extension->CreateObjects();
    else if (auto* modes = dynamic_cast<TRaumtemperaturSchaltuhr*>(&object))
        modes->CreateObjects();
}

// The object numbers of the lines set aside that read as an object's record; none when a line
// may be an object whose number cannot be read.
std::optional<std::set<std::int32_t>> SetAsideObjectNumbers(const std::vector<std::string>& lines)
{
    constexpr std::size_t TypField = 2;
    constexpr std::size_t ObjectNumberField = 9;
    std::set<std::int32_t> numbers;
    for (const std::string& line : lines) {
        const std::string_view text = !line.empty() && line.front() == '#' ? std::string_view(line).substr(1) : line;
        const std::vector<std::string> fields = SplitCommaText(text);
        const std::optional<std::int32_t> typ = fields.size() > TypField ? Number(fields[TypField]) : std::nullopt;
        if (typ && *typ != DT_ETS_OBJEKT)
            continue;
        const std::optional<std::int32_t> number =
            typ && fields.size() > ObjectNumberField ? Number(fields[ObjectNumberField]) : std::nullopt;
        if (!number)
            return std::nullopt;
        numbers.insert(*number);
    }
    return numbers;
}

// Whether the project holds an active object of the device; false when it cannot tell.
bool ProjectHoldsObjects(TEts2Cdi* link, std::int32_t deviceId)
{
    if (!link)
        return false;
    DAL_DEVICE_OBJECT object;
    for (int mode = DAL_GET_FIRST; link->DalGetDeviceObjectData(mode, DAL_ANY, deviceId, &object) == DAL_OK;
         mode = DAL_GET_NEXT)
        if (object.Active > 0)
            return true;
    return false;
}

} // namespace

std::string TDeviceInstanzTalvo::RecordContradiction(const TRecordSectionRead& records) const
{
    // The device record with nothing else of the device (whole, or set aside as one line): no
    // edit writes it so while the project holds the device's objects.
    const bool deviceAlone =
        records.SetAside.size() + records.Records.size() > 0 && records.SetAside.size() <= 1
        && std::all_of(records.Records.begin(), records.Records.end(), [](const auto& entry) {
               return entry.second.Typ == DT_TALVO_SYSTEM || entry.second.Typ == DT_ADDITIONAL_RECORD;
           });
    if (deviceAlone) {
        if (ProjectHoldsObjects(MainForm ? MainForm->GetEts2Cdi() : nullptr, EtsDeviceId))
            return "Nur der Ger\xE4tedatensatz, obwohl das Ger\xE4t im Projekt Objekte hat";
        return {};
    }
    return {};
}

std::string TDeviceInstanzTalvo::FunctionsWithoutTheirObjects()
{
    std::vector<TObjectDemand> demands;
    std::size_t created = 0;
    std::set<std::int32_t> displayOrders;
    {
        ObjectDemands = &demands;
        const TForgetDemands forget(ObjectDemands);
        std::vector<std::int32_t> handles;
        for (const auto& entry : DataPointerMap.Map())
            handles.push_back(entry.first);
        for (const std::int32_t handle : handles)
            if (TDataBasis* object = FindHandle(handle))
                AskCreation(*object);
        created = demands.size();
        // An object the block holds was made with all the others of its parameter's value.
        for (const std::int32_t handle : handles)
            if (const auto* object = dynamic_cast<const TEtsObjekt*>(FindHandle(handle));
                object && object->GetDisplayOrder() > 0 && object->GetParameterValue() != 0)
                demands.push_back({object->GetParentHandle(), static_cast<std::int16_t>(object->GetDisplayOrder()),
                                   object->GetParameterValue()});
        for (const std::int32_t handle : handles)
            if (const auto* object = dynamic_cast<const TEtsObjekt*>(FindHandle(handle)))
                displayOrders.insert(object->GetDisplayOrder());
    }
    // A line set aside may be any object, or the one that seems missing.
    const std::optional<std::set<std::int32_t>> setAside = SetAsideObjectNumbers(SetAsideLines);
    if (!setAside)
        return {};
    std::string missing;
    const auto name = [this](std::int32_t handle) {
        const TDataBasis* owner = FindHandle(handle);
        return owner ? owner->GetName(true) : "Handle " + std::to_string(handle);
    };
    // What a function's creation makes, the block holds, whatever the project holds now.
    if (setAside->empty())
        for (std::size_t i = 0; i < created; ++i)
            if (demands[i].Value != 0 && !displayOrders.contains(demands[i].DisplayOrder))
                missing += "\n" + name(demands[i].Owner) + ": Objekte der Parameternummer "
                           + std::to_string(demands[i].DisplayOrder);
    TEtsDeviceParam* parameters = GetEtsDeviceParam();
    if (!parameters)
        return missing.empty() ? missing : FunctionWithoutObjectsText + missing;
    std::set<std::pair<std::int16_t, std::int32_t>> asked;
    for (const TObjectDemand& demand : demands) {
        if (demand.Value == 0 || !asked.emplace(demand.DisplayOrder, demand.Value).second)
            continue;
        // The objects the project holds for the same value are those the function's creation
        // made; after another value (an edit the block does not hold) the block is followed.
        std::int32_t current = 0;
        std::list<tagDAL_OBJECT_INFO> objects;
        if (parameters->GetDeviceParamData(demand.DisplayOrder, current, objects) != DEVICE_PARAM_OK
            || current != demand.Value)
            continue;
        for (const tagDAL_OBJECT_INFO& object : objects) {
            if (GetObjectFromObjectNr(object.ObjectNumber) || setAside->contains(object.ObjectNumber))
                continue;
            missing +=
                "\n" + name(demand.Owner) + ": Objekt " + std::to_string(object.ObjectNumber) + " " + object.Name;
        }
    }
    return missing.empty() ? missing : FunctionWithoutObjectsText + missing;
}
