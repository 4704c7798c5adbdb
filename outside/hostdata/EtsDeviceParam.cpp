/*
 * Reads and writes one device's parameters through the host link's record walks. Single lookups
 * walk the device's parameter records, read each one's definition by id and stop at the first
 * match; the found ids and value then feed the set call and the collection of the parameter's
 * active communication objects. AllDeviceParamData instead walks each kind of record once, builds
 * the map by display order and keeps a reduced copy with the project mark taken before its reads,
 * which ProjectObjects hands out until the mark changes.
 */
#include "outside/hostdata/EtsDeviceParam.h"

#include "outside/hostdata/DalWalk.h"
#include "outside/hostlink/Ets2Cdi.h"

#include <algorithm>
#include <utility>
#include <vector>

// Neither is checked here: with a null link every lookup answers DEVICE_PARAM_ERROR and
// AllDeviceParamData answers none.
TEtsDeviceParam::TEtsDeviceParam(TEts2Cdi* link, std::int32_t deviceId) : link_(link), deviceId_(deviceId) {}

// The test looks at the definition, so each device parameter's definition is read by id; the first
// one that passes wins and later matches are never seen. A failed definition read gives ERROR, the
// walk's end NOT_FOUND, and any other walk result ERROR.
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
    // Compared as unsigned: -1 looks for display order 65535, which AllDeviceParamData keys as -1.
    const auto wanted = static_cast<std::uint16_t>(displayOrder);
    return Find([wanted](const DAL_PARAMETER& parameter) { return parameter.DisplayOrder == wanted; }, found);
}

// True when the parameter is missing or the read failed, with value then untouched; false once
// value holds the parameter's value.
bool TEtsDeviceParam::GetDeviceParamData(std::int16_t number, std::int32_t& value) const
{
    TFound found;
    if (FindByDisplayOrder(number, found) != DEVICE_PARAM_OK)
        return true;
    value = found.Value;
    return false;
}

namespace {

// Name, texts, parameter value and ids come from the communication object; number, type and id
// come from the device object.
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

// The whole device-object walk is read before any communication object is read by id. Inactive
// objects (Active 0 or less) are skipped; a failed read by id returns false after each has already
// run for the objects before it.
template <class TEach>
bool TEtsDeviceParam::ForEachActiveObject(const TEach& each) const
{
    std::vector<DAL_DEVICE_OBJECT> deviceObjects;
    if (!ReadAll(deviceObjects, [&](int mode, DAL_DEVICE_OBJECT* record) {
            return link_->DalGetDeviceObjectData(mode, DAL_ANY, deviceId_, record);
        }))
        return false;
    for (const DAL_DEVICE_OBJECT& object : deviceObjects) {
        if (object.Active <= 0)
            continue;
        DAL_COMM_OBJECT commObject;
        if (link_->DalGetCommunicationObjectData(DAL_GET_BY_ID, object.CommObjectId, DAL_ANY, DAL_ANY, &commObject)
            != DAL_OK)
            return false;
        each(object, commObject);
    }
    return true;
}

// Collects into a local list and splices it onto the end of objects only on success, so on false
// the caller's list is unchanged. Only objects whose communication object names the found
// parameter are taken.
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

namespace {

// The records of one walk by id, each found there or else read by its id.
template <class TRecord>
class TRecordsById {
public:
    // Sorted once by the member the pointer names, so each Find is a binary search; an empty walk
    // leaves every lookup to readById.
    TRecordsById(std::vector<TRecord> records, std::int32_t TRecord::*id) : records_(std::move(records)), id_(id)
    {
        std::sort(records_.begin(), records_.end(), [id](const TRecord& a, const TRecord& b) { return a.*id < b.*id; });
    }

    // The record of that id; none when it is neither in the walk nor can be read.
    template <class TReadById>
    std::optional<TRecord> Find(std::int32_t wanted, const TReadById& readById) const
    {
        const auto found =
            std::lower_bound(records_.begin(), records_.end(), wanted,
                             [this](const TRecord& record, std::int32_t value) { return record.*id_ < value; });
        if (found != records_.end() && (*found).*id_ == wanted)
            return *found;
        TRecord record;
        if (readById(wanted, &record) != DAL_OK)
            return std::nullopt;
        return record;
    }

private:
    std::vector<TRecord> records_;
    std::int32_t TRecord::*id_;
};

} // namespace

std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> TEtsDeviceParam::AllDeviceParamData() const
{
    // Cleared first so that any failure below leaves no cache, and ProjectObjects reads again
    // instead of answering stale objects.
    keptMark_.reset();
    if (link_ == nullptr)
        return std::nullopt;
    // The mark before the reads: a change after it makes the next one differ.
    const std::optional<TEts2Cdi::TProjectMark> mark = link_->ProjectMark();
    // One walk of each kind of record: the device's parameters and objects, and the parameters
    // and communication objects of its program (a record outside the program is read by its id).
    std::vector<DAL_DEVICE_PARAM> deviceParams;
    if (!ReadAll(deviceParams, [&](int mode, DAL_DEVICE_PARAM* record) {
            return link_->DalGetDeviceParamData(mode, DAL_ANY, deviceId_, record);
        }))
        return std::nullopt;
    std::vector<DAL_DEVICE_OBJECT> deviceObjects;
    if (!ReadAll(deviceObjects, [&](int mode, DAL_DEVICE_OBJECT* record) {
            return link_->DalGetDeviceObjectData(mode, DAL_ANY, deviceId_, record);
        }))
        return std::nullopt;
    // Without the device record there is no program id: both program walks are skipped and every
    // definition is read by id.
    DAL_DEVICE device;
    const bool deviceRead =
        link_->DalGetDeviceData(DAL_GET_BY_ID, deviceId_, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device) == DAL_OK;
    std::vector<DAL_PARAMETER> programParameters;
    std::vector<DAL_COMM_OBJECT> programObjects;
    // Only what is asked for is walked; a walk that fails leaves its records to the reads by id.
    if (deviceRead && !deviceParams.empty() && !ReadAll(programParameters, [&](int mode, DAL_PARAMETER* record) {
            return link_->DalGetParameterData(mode, DAL_ANY, device.ProgramId, DAL_ANY, record);
        }))
        programParameters.clear();
    const bool anyActive = std::any_of(deviceObjects.begin(), deviceObjects.end(),
                                       [](const DAL_DEVICE_OBJECT& object) { return object.Active > 0; });
    if (deviceRead && anyActive && !ReadAll(programObjects, [&](int mode, DAL_COMM_OBJECT* record) {
            return link_->DalGetCommunicationObjectData(mode, DAL_ANY, DAL_ANY, device.ProgramId, record);
        }))
        programObjects.clear();
    const TRecordsById<DAL_PARAMETER> parameters(std::move(programParameters), &DAL_PARAMETER::ParameterId);
    const TRecordsById<DAL_COMM_OBJECT> commObjects(std::move(programObjects), &DAL_COMM_OBJECT::CommObjectId);

    std::map<std::int16_t, TParamData> all;
    // byParameter maps a winning parameter id to its display order and device-parameter id, so
    // each object can find its entry.
    std::map<std::int32_t, std::pair<std::int16_t, std::int32_t>> byParameter; // id -> display order, device param
    for (const DAL_DEVICE_PARAM& deviceParam : deviceParams) {
        const std::optional<DAL_PARAMETER> parameter =
            parameters.Find(deviceParam.ParameterId, [&](std::int32_t id, DAL_PARAMETER* record) {
                return link_->DalGetParameterData(DAL_GET_BY_ID, id, DAL_ANY, DAL_ANY, record);
            });
        if (!parameter)
            return std::nullopt;
        // Keyed as signed: display order 40000 becomes -25536, the value FindByDisplayOrder turns
        // back.
        const auto displayOrder = static_cast<std::int16_t>(parameter->DisplayOrder);
        // The first parameter of a display order answers, as a search for it does.
        if (all.try_emplace(displayOrder, TParamData{deviceParam.Value, {}}).second)
            byParameter.try_emplace(deviceParam.ParameterId, displayOrder, deviceParam.DeviceParamId);
    }
    // Objects of a parameter that lost its display order match nothing in byParameter and are
    // dropped; a communication object that cannot be read gives none for the whole map.
    for (const DAL_DEVICE_OBJECT& object : deviceObjects) {
        if (object.Active <= 0)
            continue;
        const std::optional<DAL_COMM_OBJECT> comm =
            commObjects.Find(object.CommObjectId, [&](std::int32_t id, DAL_COMM_OBJECT* record) {
                return link_->DalGetCommunicationObjectData(DAL_GET_BY_ID, id, DAL_ANY, DAL_ANY, record);
            });
        if (!comm)
            return std::nullopt;
        if (const auto found = byParameter.find(comm->ParameterId); found != byParameter.end())
            all[found->second.first].Objects.push_back(ObjectInfo(found->second.second, object, *comm));
    }
    // Cache and mark are set only after every read succeeded; an empty mark from the link leaves
    // keptMark_ empty, so ProjectObjects reads again on each call.
    kept_ = ObjectsOf(all);
    keptMark_ = mark;
    return all;
}

TEtsDeviceParam::TProjectObjects TEtsDeviceParam::ObjectsOf(const std::map<std::int16_t, TParamData>& parameters)
{
    TProjectObjects objects;
    for (const auto& [displayOrder, parameter] : parameters) {
        // Only the value and the object numbers of each display order are kept.
        TParamObjects& taken = objects.try_emplace(objects.end(), displayOrder)->second;
        taken.Value = parameter.Value;
        taken.ObjectNumbers.reserve(parameter.Objects.size());
        for (const tagDAL_OBJECT_INFO& object : parameter.Objects)
            taken.ObjectNumbers.push_back(object.ObjectNumber);
    }
    return objects;
}

const TEtsDeviceParam::TProjectObjects* TEtsDeviceParam::ProjectObjects()
{
    // The copy is reused only while the link's current mark equals the one taken before it was
    // built; otherwise a full read runs, giving null on failure.
    if (keptMark_ && link_ != nullptr && link_->ProjectMark() == keptMark_)
        return &kept_;
    return AllDeviceParamData() ? &kept_ : nullptr;
}

std::uint8_t TEtsDeviceParam::GetDeviceParamData(std::int16_t displayOrder, std::int32_t& value,
                                                 std::list<tagDAL_OBJECT_INFO>& objects) const
{
    TFound found;
    if (const std::uint8_t code = FindByDisplayOrder(displayOrder, found); code != DEVICE_PARAM_OK)
        return code;
    // Objects are appended only after a successful lookup, and value is written last, so any error
    // code leaves it as it was.
    if (!CollectObjects(found, objects))
        return DEVICE_PARAM_ERROR;
    value = found.Value;
    return DEVICE_PARAM_OK;
}

std::uint8_t TEtsDeviceParam::Set(const TFound& parameter, std::int32_t value) const
{
    // Only the two set answers count; every other answer becomes DEVICE_PARAM_CREATE_ERROR.
    // Reached only after a Find succeeded, which rules out a null link.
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
    // Collected after the write, so they are the objects active under the new value; an ERROR here
    // comes with the value already set.
    return CollectObjects(found, objects) ? DEVICE_PARAM_OK : DEVICE_PARAM_ERROR;
}

TEtsDeviceParam::TChangedMark TEtsDeviceParam::MarkChanged() const
{
    // Two writes to the parameter named DeviceIdName, in this order: 1, then the device id (for id
    // 42: 1, then 42). The first failure returns its code with the step's text; when both pass, a
    // default-built mark is returned.
    if (const std::uint8_t answer = SetDeviceParamData(DeviceIdName, 1); answer != DEVICE_PARAM_OK)
        return {answer, "Clear Par-Flag"};
    if (const std::uint8_t answer = SetDeviceParamData(DeviceIdName, deviceId_); answer != DEVICE_PARAM_OK)
        return {answer, "SetDeviceParameter"};
    return {};
}

std::uint8_t TEtsDeviceParam::SetDeviceParamData(const std::string& name, std::int32_t value) const
{
    TFound found;
    // Takes the first device parameter whose definition's Name equals name; unlike the
    // display-order overload it collects no objects.
    if (const std::uint8_t code =
            Find([&name](const DAL_PARAMETER& parameter) { return parameter.Name == name; }, found);
        code != DEVICE_PARAM_OK)
        return code;
    return Set(found, value);
}
