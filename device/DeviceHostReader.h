#pragma once

#include "device/DeviceHostRecords.h"

#include <cstdint>

class TDeviceInstanz;

// The reads of what the project holds of a device itself: its records and physical address. Owned
// by the model of the device.
class TDeviceHostReader {
public:
    explicit TDeviceHostReader(TDeviceInstanz& model) : model_(model) {}

    // The three reads of a physical address; false when one fails. The model's own device's
    // comes from the records of its open while there are such.
    bool ReadPhysAdrParts(std::int32_t deviceId, std::int32_t& area, std::int32_t& line, std::int32_t& device) const;
    // Reads what the project holds of the device itself; with all its parameters when asked. Makes
    // the model's device-parameter object on first use.
    void ReadHostRecords(TDeviceHostRecords& records, bool allParameters = false);
    // The type number of those records alone (the open's while there are such); false when it
    // cannot be read.
    bool ReadTypeNumber(std::int32_t& number);

private:
    TDeviceInstanz& model_;
};
