/*
 * Wraps the extended host link so that chosen database reads, blob reads and writes, the info and
 * profile lookups and the object writes answer a set result instead of reaching the database,
 * while each read and write asked for is counted. Read faults are kept per kind in faults_.
 * Injected counts a read and decides whether it fails, and PassOrFail then returns that result or
 * runs the base read. Writes go through PassOrFailWrite, which returns a fixed answer per call
 * when one is set. The fail methods can arm faults at any time, and Heal disarms them all again.
 */
#include "outside/hostlink/Ets2CdiFaults.h"

#include <algorithm>

TEts2CdiFaults::TEts2CdiFaults(const std::string& databasePath) : TEts2Cdi_Extended1(databasePath) {}

void TEts2CdiFaults::FailReads(TDalKind kind, int result, int passes)
{
    // Arming a kind again replaces its earlier fault, remaining passes included. For example,
    // FailReads(Area, DAL_ERR, 2) lets the next two area reads through, then answers DAL_ERR to
    // the third and to every later one.
    faults_[Index(kind)] = TFault{true, result, passes};
}

void TEts2CdiFaults::FailWrites(TCoCall call, int answer)
{
    // The answer stays until Heal or a later call for the same write. PassOrFailWrite casts it to
    // the write's own return type.
    writeFaults_[Index(call)] = answer;
}

std::optional<TEts2Cdi::TProjectMark> TEts2CdiFaults::ProjectMark()
{
    // Any armed kind hides the mark, including one whose passes have not yet run out.
    if (std::any_of(faults_.begin(), faults_.end(), [](const TFault& fault) { return fault.Armed; }))
        return std::nullopt;
    return TEts2Cdi_Extended1::ProjectMark();
}

void TEts2CdiFaults::Heal()
{
    // Only the faults are cleared. The read, write and blob counters, the recorded returns and any
    // fixed ReturnToEts answer stay as they are.
    faults_.fill(TFault{});
    writeFaults_.fill(std::nullopt);
    failBlobRead_ = failBlobWrite_ = failEtsInfo_ = false;
    profileReadFaults_.clear();
    profileWriteFaults_.clear();
}

bool TEts2CdiFaults::ProfileReadable(const std::string& section, const std::string& key)
{
    // The fault set is checked first, so a failed key never reaches the base lookup.
    return !profileReadFaults_.contains({section, key}) && TEts2Cdi_Extended1::ProfileReadable(section, key);
}

bool TEts2CdiFaults::SetProfileString(const std::string& section, const std::string& key, const std::string& value)
{
    // A failed key returns false without the value being written.
    return !profileWriteFaults_.contains({section, key}) && TEts2Cdi_Extended1::SetProfileString(section, key, value);
}

int TEts2CdiFaults::Injected(TDalKind kind)
{
    // The count comes before the fault check, so Reads covers failed and passed reads alike.
    ++reads_[Index(kind)];
    TFault& fault = faults_[Index(kind)];
    if (!fault.Armed)
        return -1;
    // Passes counts down over reads that go through. Once it reaches zero, every read of the kind
    // answers Result.
    if (fault.Passes > 0) {
        --fault.Passes;
        return -1;
    }
    // A negative Result cannot be told apart from a pass, because PassOrFail lets every value
    // below zero through to the database.
    return fault.Result;
}

template <class TRead>
int TEts2CdiFaults::PassOrFail(TDalKind kind, const TRead& read)
{
    const int injected = Injected(kind);
    // When a non-negative value is injected, the lambda is not run, so the base read never happens
    // and the caller's record is left as it was.
    return injected >= 0 ? injected : read();
}

int TEts2CdiFaults::DalGetProjectData(int mode, std::int32_t id, DAL_PROJECT* record)
{
    // Each Dal read below follows this pattern under its own kind. The one exception is the walk
    // over every subgroup, which shares SubGroup faults and counts with DalGetSubgroupData.
    return PassOrFail(TDalKind::Project, [&] { return TEts2Cdi_Extended1::DalGetProjectData(mode, id, record); });
}

int TEts2CdiFaults::DalGetAreaData(int mode, std::int32_t id, std::int32_t projectId, DAL_AREA* record)
{
    return PassOrFail(TDalKind::Area, [&] { return TEts2Cdi_Extended1::DalGetAreaData(mode, id, projectId, record); });
}

int TEts2CdiFaults::DalGetLineData(int mode, std::int32_t id, std::int32_t areaId, DAL_LINE* record)
{
    return PassOrFail(TDalKind::Line, [&] { return TEts2Cdi_Extended1::DalGetLineData(mode, id, areaId, record); });
}

int TEts2CdiFaults::DalGetDeviceData(int mode, std::int32_t id, std::int32_t lineId, std::int32_t productId,
                                     std::int32_t programId, std::int32_t projectId, DAL_DEVICE* record)
{
    return PassOrFail(TDalKind::Device, [&] {
        return TEts2Cdi_Extended1::DalGetDeviceData(mode, id, lineId, productId, programId, projectId, record);
    });
}

int TEts2CdiFaults::DalGetDeviceObjectData(int mode, std::int32_t id, std::int32_t deviceId, DAL_DEVICE_OBJECT* record)
{
    return PassOrFail(TDalKind::DeviceObject,
                      [&] { return TEts2Cdi_Extended1::DalGetDeviceObjectData(mode, id, deviceId, record); });
}

int TEts2CdiFaults::DalGetDeviceParamData(int mode, std::int32_t id, std::int32_t deviceId, DAL_DEVICE_PARAM* record)
{
    return PassOrFail(TDalKind::DeviceParam,
                      [&] { return TEts2Cdi_Extended1::DalGetDeviceParamData(mode, id, deviceId, record); });
}

int TEts2CdiFaults::DalGetParameterData(int mode, std::int32_t id, std::int32_t programId, std::int32_t displayOrder,
                                        DAL_PARAMETER* record)
{
    return PassOrFail(TDalKind::Parameter, [&] {
        return TEts2Cdi_Extended1::DalGetParameterData(mode, id, programId, displayOrder, record);
    });
}

int TEts2CdiFaults::DalGetCommunicationObjectData(int mode, std::int32_t id, std::int32_t parameterId,
                                                  std::int32_t programId, DAL_COMM_OBJECT* record)
{
    return PassOrFail(TDalKind::CommObject, [&] {
        return TEts2Cdi_Extended1::DalGetCommunicationObjectData(mode, id, parameterId, programId, record);
    });
}

int TEts2CdiFaults::DalGetMaingroupData(int mode, std::int32_t id, std::int32_t projectId, DAL_MAINGROUP* record)
{
    return PassOrFail(TDalKind::MainGroup,
                      [&] { return TEts2Cdi_Extended1::DalGetMaingroupData(mode, id, projectId, record); });
}

int TEts2CdiFaults::DalGetMiddlegroupData(int mode, std::int32_t id, std::int32_t mainGroupId, DAL_MIDDLEGROUP* record)
{
    return PassOrFail(TDalKind::MiddleGroup,
                      [&] { return TEts2Cdi_Extended1::DalGetMiddlegroupData(mode, id, mainGroupId, record); });
}

int TEts2CdiFaults::DalGetSubgroupData(int mode, std::int32_t id, std::int32_t middleGroupId, DAL_SUBGROUP* record)
{
    return PassOrFail(TDalKind::SubGroup,
                      [&] { return TEts2Cdi_Extended1::DalGetSubgroupData(mode, id, middleGroupId, record); });
}

int TEts2CdiFaults::DalGetEverySubgroup(std::vector<DAL_SUBGROUP>& records)
{
    // Counted and failed as the walk it stands for: a read per record, and one that finds the end.
    std::vector<DAL_SUBGROUP> every;
    // The base call stands for the first read of the walk. A fault that is already due fails the
    // whole walk before any record is handed out, and a base result other than DAL_END is passed
    // on unchanged.
    const int read = PassOrFail(TDalKind::SubGroup, [&] { return TEts2Cdi_Extended1::DalGetEverySubgroup(every); });
    if (read != DAL_END)
        return read;
    // Every record from the second on costs one more read of the kind, since the first was counted
    // in PassOrFail. For example, FailReads(SubGroup, DAL_ERR, 2) over three records appends the
    // first two and returns DAL_ERR at the third.
    for (std::size_t i = 0; i < every.size(); ++i) {
        if (const int injected = i > 0 ? Injected(TDalKind::SubGroup) : -1; injected >= 0)
            return injected;
        // Records are appended to whatever the caller's vector already holds.
        records.push_back(std::move(every[i]));
    }
    // The read that finds the end is counted only when there was a record, because with none the
    // base call was that read. Three records therefore count four reads, and zero records count
    // one.
    const int end = every.empty() ? -1 : Injected(TDalKind::SubGroup);
    return end >= 0 ? end : DAL_END;
}

int TEts2CdiFaults::DalGetSubgroupToObjectData(int mode, std::int32_t id, std::int32_t subGroupId,
                                               std::int32_t deviceObjectId, DAL_SUB_TO_OBJECT* record)
{
    return PassOrFail(TDalKind::SubToObject, [&] {
        return TEts2Cdi_Extended1::DalGetSubgroupToObjectData(mode, id, subGroupId, deviceObjectId, record);
    });
}

bool TEts2CdiFaults::BlobRead(const char*& data, std::int32_t& size, std::int32_t deviceId)
{
    ++blobReads_;
    // Both outputs are cleared so the caller gets no pointer or size from an earlier read.
    if (failBlobRead_) {
        data = nullptr;
        size = 0;
        return false;
    }
    return TEts2Cdi_Extended1::BlobRead(data, size, deviceId);
}

bool TEts2CdiFaults::BlobWrite(const char* data, std::int32_t size, std::int32_t deviceId)
{
    ++blobWrites_;
    // The write is counted even when it fails, and the base write runs only when no fault is set.
    return !failBlobWrite_ && TEts2Cdi_Extended1::BlobWrite(data, size, deviceId);
}

TEts2Cdi::TBlobWriteResult TEts2CdiFaults::BlobWriteIf(std::span<const std::string_view> parts, std::int32_t deviceId,
                                                       const host::TStoredCheck& storedStill)
{
    // This shares blobWrites_ with BlobWrite, so BlobWrites sums both kinds of write.
    ++blobWrites_;
    if (failBlobWrite_)
        return TBlobWriteResult::Failed;
    return TEts2Cdi_Extended1::BlobWriteIf(parts, deviceId, storedStill);
}

bool TEts2CdiFaults::ReturnToEts(int result, const std::function<void()>& meanwhile)
{
    // Every result is recorded, whether the host is asked or the fixed answer is used.
    returns_.push_back(result);
    if (!returnAnswer_)
        return TEts2Cdi_Extended1::ReturnToEts(result, meanwhile);
    // With a fixed answer, a set meanwhile still runs once, before the answer is returned.
    if (meanwhile)
        meanwhile();
    return *returnAnswer_;
}

bool TEts2CdiFaults::GetEtsInfo(tagETSINFO& info)
{
    return !failEtsInfo_ && TEts2Cdi_Extended1::GetEtsInfo(info);
}

template <class TWrite>
auto TEts2CdiFaults::PassOrFailWrite(TCoCall call, const TWrite& write) -> decltype(write())
{
    // The write is counted before the fault check, so Writes includes writes that were replaced.
    ++writes_[Index(call)];
    // Any set answer replaces the write, zero included. For the bool unlink, the cast turns every
    // non-zero answer into true.
    if (const std::optional<int>& answer = writeFaults_[Index(call)])
        return static_cast<decltype(write())>(*answer);
    return write();
}

std::int32_t TEts2CdiFaults::CoLinkObjectToSubGroup(std::int32_t deviceObjectId, std::int32_t subGroupId,
                                                    std::int16_t option, bool option1, bool option2, bool option3)
{
    return PassOrFailWrite(TCoCall::LinkObject, [&] {
        return TEts2Cdi_Extended1::CoLinkObjectToSubGroup(deviceObjectId, subGroupId, option, option1, option2,
                                                          option3);
    });
}

bool TEts2CdiFaults::CoUnlinkObjectFromSubGroup(std::int32_t deviceObjectId, std::int32_t subGroupId, bool option)
{
    return PassOrFailWrite(TCoCall::UnlinkObject, [&] {
        return TEts2Cdi_Extended1::CoUnlinkObjectFromSubGroup(deviceObjectId, subGroupId, option);
    });
}

std::int32_t TEts2CdiFaults::CoCreateGroupAddress(std::int32_t projectId, std::int16_t main, std::int16_t middle,
                                                  std::int16_t sub, const std::string& name)
{
    return PassOrFailWrite(TCoCall::CreateGroupAddress, [&] {
        return TEts2Cdi_Extended1::CoCreateGroupAddress(projectId, main, middle, sub, name);
    });
}

std::int32_t TEts2CdiFaults::CoSetDeviceParameterValueLong(std::int32_t deviceParamId, std::int32_t value, bool option1,
                                                           bool option2)
{
    return PassOrFailWrite(TCoCall::SetParameter, [&] {
        return TEts2Cdi_Extended1::CoSetDeviceParameterValueLong(deviceParamId, value, option1, option2);
    });
}

int TEts2CdiFaults::SqlSetSubGroupToObjectSendFlag(std::int32_t linkId, bool sending)
{
    return PassOrFailWrite(TCoCall::SendFlag,
                           [&] { return TEts2Cdi_Extended1::SqlSetSubGroupToObjectSendFlag(linkId, sending); });
}

int TEts2CdiFaults::SqlSetDeviceObjectCommFlag(std::int32_t deviceObjectId, bool value)
{
    return PassOrFailWrite(TCoCall::CommFlag,
                           [&] { return TEts2Cdi_Extended1::SqlSetDeviceObjectCommFlag(deviceObjectId, value); });
}

int TEts2CdiFaults::SqlSetDeviceObjectReadFlag(std::int32_t deviceObjectId, bool value)
{
    return PassOrFailWrite(TCoCall::ReadFlag,
                           [&] { return TEts2Cdi_Extended1::SqlSetDeviceObjectReadFlag(deviceObjectId, value); });
}

int TEts2CdiFaults::SqlSetDeviceObjectWriteFlag(std::int32_t deviceObjectId, bool value)
{
    return PassOrFailWrite(TCoCall::WriteFlag,
                           [&] { return TEts2Cdi_Extended1::SqlSetDeviceObjectWriteFlag(deviceObjectId, value); });
}

int TEts2CdiFaults::SqlSetDeviceObjectTransFlag(std::int32_t deviceObjectId, bool value)
{
    return PassOrFailWrite(TCoCall::TransFlag,
                           [&] { return TEts2Cdi_Extended1::SqlSetDeviceObjectTransFlag(deviceObjectId, value); });
}

int TEts2CdiFaults::SqlSetDeviceObjectUpdateFlag(std::int32_t deviceObjectId, bool value)
{
    return PassOrFailWrite(TCoCall::UpdateFlag,
                           [&] { return TEts2Cdi_Extended1::SqlSetDeviceObjectUpdateFlag(deviceObjectId, value); });
}
