#pragma once

#include "device/LinkOnlyWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TDeviceInstanz;

namespace platform {
class TMemoryStream;
}

// The one judge of a copy, as the open asks it of a stored block
// (TDeviceCopyJudge::StoredBlockDamage), asked of another device's block: a model of that device,
// beside the one being edited, built from the block against that device's objects in the
// project. Its data objects reach that model, never the model being edited.
class TGlobalParameterTargetJudge final {
public:
    // edited: the model being edited; the judge's models are of its kind, with its factories
    // and its host link.
    explicit TGlobalParameterTargetJudge(TDeviceInstanz* edited);
    TGlobalParameterTargetJudge(const TGlobalParameterTargetJudge&) = delete;
    TGlobalParameterTargetJudge& operator=(const TGlobalParameterTargetJudge&) = delete;

    // Why the device's block is no sound copy of that device, as the judge names it; empty when
    // it is sound. A device the judge cannot be asked of is refused.
    std::string Damage(std::int32_t deviceId, const platform::TMemoryStream& block);
    // The door of the write of these bytes into the device's block
    // (TDeviceDataJudge::BlockWriteRefusal): every finding, one a line; empty when the write is
    // sound. A device the judge cannot be asked of is refused.
    std::string WriteRefusal(std::int32_t deviceId, std::string_view block);

private:
    // The answer of a model of the device, beside the one being edited.
    std::string Ask(std::int32_t deviceId, const std::function<std::string(TDeviceInstanz&)>& ask);

    TDeviceInstanz* edited_;
    TLinkOnlyWindow window_;
};
