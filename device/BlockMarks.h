#pragma once

#include "device/DataBlockNames.h"

#include <cstdint>
#include <string>

// What a device's data block says of its making beside its data, as the model last read or made
// it (Windows-1252 texts).
struct TBlockMarks {
    // The version of the program that created the device's data, and when.
    std::string SwCreatedVersion = DataBlockNames::ValueUnknown;
    std::string SwCreatedDate = DataBlockNames::ValueUnknown;
    // The block had the global-parameter section.
    bool fGlobalParamSection = false;
    // The version check converted data of the predecessor program.
    bool fDatenKonvertiert = false;
    // The language of the device text in use.
    std::int32_t DeviceTextLcid = 0;
};
