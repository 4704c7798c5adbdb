/*
 * Builds the shared fixture values: a valid character set and a German device text as whole file
 * texts, a fixture constructor that links the window to the host and writes both texts into the
 * files the data module names, a factory for device models, and a helper that fills one record of
 * System 0.
 */
#include "tests/product/StoredDataFixture.h"

namespace storeddatatest {

std::string ValidCharSet()
{
    return "SX Version: 1. 0 Typ:SORV/CharSet Device:Vantu CPID: 1252 CBU:0\r\n"
           + S1(0x41 * 8, {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}) + "\r\nS9030000FC\r\n";
}

std::string ValidDeviceText()
{
    return "SX Version: 1. 0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407 CPID: 1252\r\n" + Cp("Tür offen") + "\r\n";
}

// The window gets the host link before any device is made, and both default files exist before a
// test reads them.
StoredDataTest::StoredDataTest() : link_(projectPath_), dataModule_(folder_)
{
    window_.SetHostLink(&link_);
    dataModule_.CharSetFile = WriteFile("Cs01252.ezs", ValidCharSet());
    dataModule_.DeviceTextFile = WriteFile("Dl0407.dlg", ValidDeviceText());
}

std::unique_ptr<AlignedDevice> StoredDataTest::MakeDevice(std::int32_t deviceId)
{
    DAL_DEVICE record;
    record.DeviceId = deviceId;
    auto device = std::make_unique<AlignedDevice>(&window_, &record, nullptr);
    window_.SetDevice(device.get());
    return device;
}

TDatenStruktur Record(std::int32_t handle, int typ, std::int32_t parent, const std::string& name)
{
    TDatenStruktur record;
    record.Handle = handle;
    record.Typ = static_cast<std::int16_t>(typ);
    record.Parent = parent;
    record.Name = name;
    return record;
}

} // namespace storeddatatest
