#pragma once

#include "app/FormMain.h"
#include "device/NoFreeHandle.h"
#include "product/DeviceInstanzTalvo.h"
#include "texts/Spredit.h"
#include "platform/UiService.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"

#include <cstdint>

// The road of a host event on one device. When its writes do not reach the project they are
// taken back, and the device's model, which may hold what the project refused, goes: the next
// event reads it anew, as the project holds it. The host hears the failure once, from the
// event's result.
class THostEventRoad {
public:
    THostEventRoad(TFormMain& main, std::int32_t deviceId)
        : main_(main),
          deviceId_(deviceId),
          device_(main.AktDevInst),
          handleRefusals_(device_ ? device_->DeviceData().HandleRefusals() : 0),
          changes_(BeginRoad(main.Ets2Cdi.get()))
    {
    }
    THostEventRoad(const THostEventRoad&) = delete;
    THostEventRoad& operator=(const THostEventRoad&) = delete;

    // Commits when the event's work was done, else takes it back; false, the model gone, when the
    // writes are not in the project.
    [[nodiscard]] bool Finish(bool done)
    {
        // What could not be made for want of a handle is not kept either: the event made less
        // than it meant to.
        const bool noHandle =
            device_ && device_ == main_.AktDevInst && device_->DeviceData().HandleRefusals() != handleRefusals_;
        if (changes_.Finish(done && !noHandle))
            return true;
        if (noHandle)
            platform::MessageBox(NoFreeHandleText(), Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
        main_.ForgetDeviceModel(deviceId_);
        return false;
    }

private:
    TFormMain& main_;
    std::int32_t deviceId_;
    // The device model the event works on, and its count of requests that found no free handle.
    const TDeviceInstanz* device_;
    std::uint64_t handleRefusals_;
    THostRoad changes_;
};
