#include "outside/hostdata/EtsDeviceParam.h"

#include "outside/hostlink/Ets2Cdi.h"

#include <vector>

TEtsDeviceParam::TEtsDeviceParam(TEts2Cdi* link, std::int32_t deviceId) : link_(link), deviceId_(deviceId) {}

template <class TTest>
std::uint8_t TEtsDeviceParam::Find(const TTest& test, TFound& found) const
{
    if (link_ == nullptr)
        return DEVICE_PARAM_ERROR;
    DAL_DEVICE_PARAM deviceParam;
    int result = link_->DalGetDeviceParamData(DAL_GET_FIRST, DAL_ANY, deviceId_, &deviceParam);
    while (result == DAL_OK) {
        DAL_PARAMETER parameter;
        if (link_->DalGetParameterData(DAL_GET_BY_ID, deviceParam.ParameterId, DAL_ANY, DAL_ANY, &parameter) != DAL_OK)
            return DEVICE_PARAM_ERROR;
        if (test(parameter)) {
            found = {deviceParam.DeviceParamId, deviceParam.ParameterId, deviceParam.Value};
            return DEVICE_PARAM_OK;
        }
        result = link_->DalGetDeviceParamData(DAL_GET_NEXT, DAL_ANY, deviceId_, &deviceParam);
    }
    return result == DAL_END ? DEVICE_PARAM_NOT_FOUND : DEVICE_PARAM_ERROR;
}

std::uint8_t TEtsDeviceParam::FindByDisplayOrder(std::int16_t displayOrder, TFound& found) const
{
    const auto wanted = static_cast<std::uint16_t>(displayOrder);
    return Find([wanted](const DAL_PARAMETER& parameter) { return parameter.DisplayOrder == wanted; }, found);
}

bool TEtsDeviceParam::GetDeviceParamData(std::int16_t number, std::int32_t& value) const
{
    TFound found;
    if (FindByDisplayOrder(number, found) != DEVICE_PARAM_OK)
        return true;
    value = found.Value;
    return false;
}

namespace {

tagDAL_OBJECT_INFO ObjectInfo(std::int32_t deviceParamId, const DAL_DEVICE_OBJECT& object, const DAL_COMM_OBJECT& comm)
{
    tagDAL_OBJECT_INFO info;
    info.DeviceParamId = deviceParamId;
    info.Name = comm.Name;
    info.FunctionText = comm.FunctionText;
    info.ParameterValue = comm.ParameterValue;
    info.CommObjectId = comm.CommObjectId;
    info.ParameterId = comm.ParameterId;
    info.ObjectNumber = object.ObjectNumber;
    info.ObjectType = static_cast<std::uint8_t>(object.ObjectType);
    info.DeviceObjectId = object.DeviceObjectId;
    return info;
}

} // namespace

template <class TEach>
bool TEtsDeviceParam::ForEachActiveObject(const TEach& each) const
{
    std::vector<DAL_DEVICE_OBJECT> deviceObjects;
    DAL_DEVICE_OBJECT deviceObject;
    int result = link_->DalGetDeviceObjectData(DAL_GET_FIRST, DAL_ANY, deviceId_, &deviceObject);
    while (result == DAL_OK) {
        if (deviceObject.Active > 0)
            deviceObjects.push_back(deviceObject);
        result = link_->DalGetDeviceObjectData(DAL_GET_NEXT, DAL_ANY, deviceId_, &deviceObject);
    }
    if (result != DAL_END)
        return false;
    for (const DAL_DEVICE_OBJECT& object : deviceObjects) {
        DAL_COMM_OBJECT commObject;
        if (link_->DalGetCommunicationObjectData(DAL_GET_BY_ID, object.CommObjectId, DAL_ANY, DAL_ANY, &commObject)
            != DAL_OK)
            return false;
        each(object, commObject);
    }
    return true;
}

bool TEtsDeviceParam::CollectObjects(const TFound& parameter, std::list<tagDAL_OBJECT_INFO>& objects) const
{
    std::list<tagDAL_OBJECT_INFO> found;
    const bool read = ForEachActiveObject([&](const DAL_DEVICE_OBJECT& object, const DAL_COMM_OBJECT& comm) {
        if (comm.ParameterId == parameter.ParameterId)
            found.push_back(ObjectInfo(parameter.DeviceParamId, object, comm));
    });
    if (!read)
        return false;
    objects.splice(objects.end(), found);
    return true;
}

std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> TEtsDeviceParam::AllDeviceParamData() const
{
    if (link_ == nullptr)
        return std::nullopt;
    std::map<std::int16_t, TParamData> all;
    std::map<std::int32_t, std::pair<std::int16_t, std::int32_t>> byParameter; // id -> display order, device param
    DAL_DEVICE_PARAM deviceParam;
    int result = link_->DalGetDeviceParamData(DAL_GET_FIRST, DAL_ANY, deviceId_, &deviceParam);
    for (; result == DAL_OK; result = link_->DalGetDeviceParamData(DAL_GET_NEXT, DAL_ANY, deviceId_, &deviceParam)) {
        DAL_PARAMETER parameter;
        if (link_->DalGetParameterData(DAL_GET_BY_ID, deviceParam.ParameterId, DAL_ANY, DAL_ANY, &parameter) != DAL_OK)
            return std::nullopt;
        const auto displayOrder = static_cast<std::int16_t>(parameter.DisplayOrder);
        // The first parameter of a display order answers, as a search for it does.
        if (all.try_emplace(displayOrder, TParamData{deviceParam.Value, {}}).second)
            byParameter.try_emplace(deviceParam.ParameterId, displayOrder, deviceParam.DeviceParamId);
    }
    if (result != DAL_END)
        return std::nullopt;
    const bool read = ForEachActiveObject([&](const DAL_DEVICE_OBJECT& object, const DAL_COMM_OBJECT& comm) {
        if (const auto found = byParameter.find(comm.ParameterId); found != byParameter.end())
            all[found->second.first].Objects.push_back(ObjectInfo(found->second.second, object, comm));
    });
    if (!read)
        return std::nullopt;
    return all;
}

std::uint8_t TEtsDeviceParam::GetDeviceParamData(std::int16_t displayOrder, std::int32_t& value,
                                                 std::list<tagDAL_OBJECT_INFO>& objects) const
{
    TFound found;
    if (const std::uint8_t code = FindByDisplayOrder(displayOrder, found); code != DEVICE_PARAM_OK)
        return code;
    if (!CollectObjects(found, objects))
        return DEVICE_PARAM_ERROR;
    value = found.Value;
    return DEVICE_PARAM_OK;
}

std::uint8_t TEtsDeviceParam::Set(const TFound& parameter, std::int32_t value) const
{
    const std::int32_t answer = link_->CoSetDeviceParameterValueLong(parameter.DeviceParamId, value, false, false);
    return answer == CO_PARAMETER_SET || answer == CO_PARAMETER_SET_OBJECTS_CHANGED ? DEVICE_PARAM_OK
                                                                                    : DEVICE_PARAM_CREATE_ERROR;
}

std::uint8_t TEtsDeviceParam::SetDeviceParamData(std::int16_t displayOrder, std::int32_t value,
                                                 std::list<tagDAL_OBJECT_INFO>& objects) const
{
    TFound found;
    if (const std::uint8_t code = FindByDisplayOrder(displayOrder, found); code != DEVICE_PARAM_OK)
        return code;
    if (const std::uint8_t code = Set(found, value); code != DEVICE_PARAM_OK)
        return code;
    return CollectObjects(found, objects) ? DEVICE_PARAM_OK : DEVICE_PARAM_ERROR;
}

std::uint8_t TEtsDeviceParam::SetDeviceParamData(const std::string& name, std::int32_t value) const
{
    TFound found;
    if (const std::uint8_t code =
            Find([&name](const DAL_PARAMETER& parameter) { return parameter.Name == name; }, found);
        code != DEVICE_PARAM_OK)
        return code;
    return Set(found, value);
}
