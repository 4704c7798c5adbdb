#pragma once

#include "app/FormMain.h"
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
        : main_(main), deviceId_(deviceId), changes_(BeginRoad(main.Ets2Cdi.get()))
    {
    }
    THostEventRoad(const THostEventRoad&) = delete;
    THostEventRoad& operator=(const THostEventRoad&) = delete;

    // Commits when the event's work was done, else takes it back; false, the model gone, when the
    // writes are not in the project.
    [[nodiscard]] bool Finish(bool done)
    {
        if (changes_.Finish(done))
            return true;
        main_.ForgetDeviceModel(deviceId_);
        return false;
    }

private:
    TFormMain& main_;
    std::int32_t deviceId_;
    THostRoad changes_;
};
