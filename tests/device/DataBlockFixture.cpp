/*
 * Builds the shared device-test fixture and its helpers: device models for a host device id, a
 * write into the settings file's Debug section, and whole-file reads that answer none when the
 * path does not exist.
 */
#include "tests/device/DataBlockFixture.h"

#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "platform/FileIo.h"

#include <filesystem>
#include <system_error>

namespace datablocktest {

// Members initialise in declaration order, so link_ exists before mainWindow_ takes its raw
// pointer.
DataBlockTest::DataBlockTest()
    : dataModule_(folder_), link_(std::make_unique<TEts2CdiFaults>(projectPath_)), mainWindow_(link_.get())
{
}

std::unique_ptr<TestProductDevice> DataBlockTest::MakeDevice(std::int32_t deviceId)
{
    DAL_DEVICE record;
    record.DeviceId = deviceId;
    return std::make_unique<TestProductDevice>(&mainWindow_, &record, nullptr);
}

void DataBlockTest::WriteDebugSetting(std::string_view key, std::string_view value) const
{
    ASSERT_TRUE(TMyRegistry().WriteIniString(dataModule_.GetIniFileName(), SECTION_DEBUG, key, value));
}

std::optional<std::string> FileBytes(const std::string& path)
{
    std::error_code unknown;
    if (!std::filesystem::exists(path, unknown))
        return std::nullopt;
    return platform::ReadWholeFile(path);
}

} // namespace datablocktest
