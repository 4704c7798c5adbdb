// What the project database knows about the device: its information and physical addresses.

#include "device/DeviceInstanz.h"

#include "outside/datacore/DataBasis.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

// Pads area and line to two digits and the device to three: 1, 1, 5 gives "01.01.005". Wider
// numbers print in full.
std::string PhysAdrText(std::int32_t area, std::int32_t line, std::int32_t device)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%03d", static_cast<int>(area), static_cast<int>(line),
                  static_cast<int>(device));
    return text;
}

// The type number (device parameter 60) could not be read: said, and thrown.
[[noreturn]] void TypeNumberUnread(int line)
{
    // The caller passes its own line number, so the text names where the read failed. The same
    // text is shown in a box and then thrown, so no value is returned.
    const std::string text = std::string("GetDeviceParamData(donTypenNummer)") + "\nFile: " + __FILE__
                             + "\nLine: " + std::to_string(line) + "\n";
    platform::MessageBox(text, "DeviceInstanz::GetDeviceEtsInfo-Error", platform::MB_OK | platform::MB_ICONERROR);
    throw std::runtime_error(text);
}

} // namespace

std::string TDeviceInstanz::GetPhysAdr(std::int32_t deviceId)
{
    LOG_FKT_START("TDeviceInstanz::GetPhysAdr");
    std::int32_t area = 0;
    std::int32_t line = 0;
    std::int32_t device = 0;
    // An unreadable address gives an empty string.
    if (!hostReader_.ReadPhysAdrParts(deviceId, area, line, device))
        return {};
    return PhysAdrText(area, line, device);
}

std::uint16_t TDeviceInstanz::GetPhysAddr(std::int32_t deviceId)
{
    LOG_FKT_START("TDeviceInstanz::GetPhysAddr");
    std::int32_t area = 0;
    std::int32_t line = 0;
    std::int32_t device = 0;
    if (!hostReader_.ReadPhysAdrParts(deviceId, area, line, device))
        return 0;
    // Each part's low 16 bits shifted into place and or-ed, as the host's numbers come.
    const auto low = [](std::int32_t part) { return static_cast<std::uint16_t>(part); };
    // Area goes in bits 12 to 15, line in 8 to 11 and device in 0 to 7: 1.1.5 gives 0x1105.
    return static_cast<std::uint16_t>(low(area) << 12 | low(line) << 8 | low(device));
}

tagRecDeviceEtsInfo TDeviceInstanz::GetDeviceEtsInfo()
{
    LOG_FKT_START("TDeviceInstanz::GetDeviceEtsInfo");
    TDeviceHostRecords read;
    // The records the open already read are reused. Only without them is the host read again, into
    // the local copy.
    if (!OpenRecords)
        hostReader_.ReadHostRecords(read);
    const TDeviceHostRecords& records = OpenRecords ? *OpenRecords : read;

    tagRecDeviceEtsInfo info;
    if (records.HasDevice) {
        info.DeviceName = records.Device.Name;
        info.DeviceDescription = records.Device.Description;
        // The project name is filled in only when the device record was read too.
        if (records.HasProject)
            info.ProjectName = records.Project.Name;
    }
    if (records.HasPhysAdr)
        info.PhysAdrText = PhysAdrText(records.Area, records.Line, records.DeviceNumber);
    // A type number that could not be read throws after the other fields were filled, so none of
    // them is returned.
    if (records.TypeNumberFailed)
        TypeNumberUnread(__LINE__);
    info.TypeNumber = records.TypeNumber;
    info.TypeNumberText = std::to_string(records.TypeNumber);
    return info;
}

std::int32_t TDeviceInstanz::GetDeviceTypeNumber()
{
    std::int32_t number = 0;
    if (!hostReader_.ReadTypeNumber(number))
        TypeNumberUnread(__LINE__);
    return number;
}

bool TDeviceInstanz::SetObjIdentToData(int handle, std::int8_t ident)
{
    LOG_FKT_START("TDeviceInstanz::SetObjIdentToData");
    TDataBasis* object = FindHandle(handle);
    // An unknown handle gives false.
    return object ? object->SetObjIdent(ident) : false;
}
