// The reads of what the project holds of a device itself.

#include "device/DeviceHostReader.h"

#include "device/DeviceInstanz.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2Cdi.h"

namespace {

// Device parameter that holds the device's type number.
constexpr std::int16_t donTypenNummer = 60;

// The line and area of the device record; false when one cannot be read.
bool ReadLineAndArea(TEts2Cdi& link, const DAL_DEVICE& deviceRecord, std::int32_t& area, std::int32_t& line)
{
    DAL_LINE lineRecord;
    if (link.DalGetLineData(DAL_GET_BY_ID, deviceRecord.LineId, DAL_ANY, &lineRecord) != DAL_OK)
        return false;
    DAL_AREA areaRecord;
    if (link.DalGetAreaData(DAL_GET_BY_ID, lineRecord.AreaId, DAL_ANY, &areaRecord) != DAL_OK)
        return false;
    // Written only after both the line and the area have read, so on false the caller's area and
    // line keep the values they had; the area is reached only through the line record's AreaId,
    // which is why the line is read first.
    area = areaRecord.Number;
    line = lineRecord.Number;
    return true;
}

} // namespace

bool TDeviceHostReader::ReadPhysAdrParts(std::int32_t deviceId, std::int32_t& area, std::int32_t& line,
                                         std::int32_t& device) const
{
    // While the open's records are held, the model's own device is answered from them and the link
    // is never asked; if the open read no address, the answer is false without a second try.
    if (model_.OpenRecords && deviceId == model_.EtsDeviceId) {
        if (!model_.OpenRecords->HasPhysAdr)
            return false;
        area = model_.OpenRecords->Area;
        line = model_.OpenRecords->Line;
        device = model_.OpenRecords->DeviceNumber;
        return true;
    }
    // Any other device, or the model's own once the open's records are gone, is read through the
    // link; without a link there is no address.
    TEts2Cdi* link = model_.GetEts2Cdi();
    if (!link)
        return false;
    DAL_DEVICE deviceRecord;
    if (link->DalGetDeviceData(DAL_GET_BY_ID, deviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &deviceRecord) != DAL_OK)
        return false;
    if (!ReadLineAndArea(*link, deviceRecord, area, line))
        return false;
    device = deviceRecord.DeviceNumber;
    return true;
}

void TDeviceHostReader::ReadHostRecords(TDeviceHostRecords& records, bool allParameters)
{
    TEts2Cdi* link = model_.GetEts2Cdi();
    // HasDevice, HasProject and HasPhysAdr stay false when there is no link or the device record
    // does not read, so the records may be only partly filled.
    if (link
        && link->DalGetDeviceData(DAL_GET_BY_ID, model_.EtsDeviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY,
                                  &records.Device)
               == DAL_OK) {
        records.HasDevice = true;
        records.HasProject =
            link->DalGetProjectData(DAL_GET_BY_ID, records.Device.ProjectId, &records.Project) == DAL_OK;
        records.HasPhysAdr = ReadLineAndArea(*link, records.Device, records.Area, records.Line);
        records.DeviceNumber = records.Device.DeviceNumber;
    }
    // The parameter object is made once, even with a null link, and kept on the model for every
    // later read.
    if (!model_.EtsDeviceParam)
        model_.EtsDeviceParam = std::make_unique<TEtsDeviceParam>(link, model_.EtsDeviceId);
    if (allParameters)
        records.Parameters = model_.EtsDeviceParam->AllDeviceParamData();
    // GetDeviceParamData answers true when it fails, so its answer is stored as TypeNumberFailed
    // as it is.
    if (!records.Parameters) {
        records.TypeNumberFailed = model_.EtsDeviceParam->GetDeviceParamData(donTypenNummer, records.TypeNumber);
        return;
    }
    // The first parameter of the display order answers, as the read of that one does.
    const auto typeNumber = records.Parameters->find(donTypenNummer);
    // A map without parameter 60 counts as a failed read, and TypeNumber then keeps its earlier
    // value.
    records.TypeNumberFailed = typeNumber == records.Parameters->end();
    if (!records.TypeNumberFailed)
        records.TypeNumber = typeNumber->second.Value;
}

bool TDeviceHostReader::ReadTypeNumber(std::int32_t& number)
{
    // The open's records answer alone while they exist, even when their own read failed.
    if (model_.OpenRecords) {
        number = model_.OpenRecords->TypeNumber;
        return !model_.OpenRecords->TypeNumberFailed;
    }
    if (!model_.EtsDeviceParam)
        model_.EtsDeviceParam = std::make_unique<TEtsDeviceParam>(model_.GetEts2Cdi(), model_.EtsDeviceId);
    // The negation turns GetDeviceParamData's failure answer into this method's success answer.
    return !model_.EtsDeviceParam->GetDeviceParamData(donTypenNummer, number);
}
