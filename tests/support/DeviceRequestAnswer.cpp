#include "tests/support/DeviceRequestAnswer.h"

#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/datacore/MainWindowMessages.h"

namespace testsupport {

namespace {

std::int32_t SystemOf(platform::WPARAM wParam)
{
    return static_cast<std::int32_t>((wParam >> 16) & 0xFFFF);
}

std::int32_t ParentOf(platform::WPARAM wParam)
{
    const auto parent = static_cast<std::int32_t>(wParam & 0xFFFF);
    return parent == 0xFFFF ? -1 : parent;
}

template <class T>
platform::LRESULT Result(T* pointer)
{
    return reinterpret_cast<platform::LRESULT>(pointer);
}

} // namespace

std::optional<platform::LRESULT> AnswerDeviceRequest(TDeviceInstanz& device, platform::HWND hub, platform::UINT message,
                                                     platform::WPARAM wParam, platform::LPARAM lParam)
{
    const auto handle = static_cast<std::int32_t>(lParam);
    switch (message) {
    case WM_USER_GETDATAPOINTER:
        return Result(device.FindHandle(static_cast<std::int32_t>(wParam)));
    case WM_USER_GETDATENSATZ:
        return Result(device.GetDatenSatz(SystemOf(wParam), ParentOf(wParam), handle));
    case WM_USER_GETDATENSATZANYPARENT:
        return Result(device.GetDatenSatz(static_cast<std::int32_t>(wParam), -1, handle));
    case WM_USER_FINDDATENSATZ:
        return Result(device.FindDatenSatz(static_cast<std::int32_t>(wParam), handle));
    case WM_USER_DELETENEXTDATENSATZ:
        device.DeleteNextDatenSatz(SystemOf(wParam), ParentOf(wParam), handle);
        return 0;
    case WM_USER_GETEIBHANDLE:
        return Result(device.EibHandle.get());
    case WM_USER_USERDEVICEMESSAGE:
        return device.UserDeviceMessage(hub, reinterpret_cast<tagWmUserDevice*>(lParam));
    case WM_USER_DATENTRANSPORT:
        return device.WmUserDatenTransport(hub, reinterpret_cast<tagRecDatenTransport*>(lParam));
    default:
        return std::nullopt;
    }
}

} // namespace testsupport
