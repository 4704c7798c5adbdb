/*
 * Turns the hub's messages into calls on the device model: record, handle and object requests come
 * back as pointers cast to LRESULT, device and transport messages are passed on with the hub as
 * window, and nullopt tells the caller the message is not one of these.
 */
#include "tests/support/DeviceRequestAnswer.h"

#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/datacore/MainWindowMessages.h"

namespace testsupport {

namespace {

template <class T>
platform::LRESULT Result(T* pointer)
{
    // A pointer goes back as the message result; a null pointer becomes 0.
    return reinterpret_cast<platform::LRESULT>(pointer);
}

} // namespace

std::optional<platform::LRESULT> AnswerDeviceRequest(TDeviceInstanz& device, platform::HWND hub, platform::UINT message,
                                                     platform::WPARAM wParam, platform::LPARAM lParam)
{
    // lParam carries the record's handle for the record requests.
    const auto handle = static_cast<std::int32_t>(lParam);
    switch (message) {
    case WM_USER_GETDATAPOINTER:
        return Result(device.FindHandle(static_cast<std::int32_t>(wParam)));
    case WM_USER_GETDATENSATZ:
        // wParam packs system and parent, split by SystemOfParam and ParentOfParam; the any-parent
        // request passes the system alone with parent -1.
        return Result(device.GetDatenSatz(SystemOfParam(wParam), ParentOfParam(wParam), handle));
    case WM_USER_GETDATENSATZANYPARENT:
        return Result(device.GetDatenSatz(static_cast<std::int32_t>(wParam), -1, handle));
    case WM_USER_FINDDATENSATZ:
        return Result(device.FindDatenSatz(static_cast<std::int32_t>(wParam), handle));
    case WM_USER_DELETENEXTDATENSATZ:
        device.DeleteNextDatenSatz(SystemOfParam(wParam), ParentOfParam(wParam), handle);
        // Deleting has no result, so 0 is answered.
        return 0;
    case WM_USER_GETEIBHANDLE:
        return Result(device.EibHandle.get());
    case WM_USER_USERDEVICEMESSAGE:
        // The lParam is read as the structure of that message and handed on unchecked.
        return device.UserDeviceMessage(hub, reinterpret_cast<tagWmUserDevice*>(lParam));
    case WM_USER_DATENTRANSPORT:
        return device.WmUserDatenTransport(hub, reinterpret_cast<tagRecDatenTransport*>(lParam));
    default:
        return std::nullopt;
    }
}

} // namespace testsupport
