#pragma once

#include "outside/hostlink/Ets2CdiFaults.h"
#include "tests/device/DataBlockDoubles.h"
#include "tests/support/DemoProjectFolder.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace datablocktest {

using testsupport::Cp;

// A demo project in a temporary folder (devices 1 to 3 in area 1, line 1, device numbers 1 to
// 3, no data blocks), the data module's files below the same folder, a main window with a
// fault-injecting host link on the project, and the scripted UI service.
class DataBlockTest : public ::testing::Test, protected testsupport::DemoProjectFolder {
protected:
    DataBlockTest();

    // A device model of the test product for a host device.
    std::unique_ptr<TestProductDevice> MakeDevice(std::int32_t deviceId);
    // Writes a value into section Debug of the program's settings file.
    void WriteDebugSetting(std::string_view key, std::string_view value) const;

    TestDataModule dataModule_;
    std::unique_ptr<TEts2CdiFaults> link_;
    TestMainWindow mainWindow_;
    testsupport::ScriptedUi ui_;
};

// The whole file, or none when it does not exist.
std::optional<std::string> FileBytes(const std::string& path);

} // namespace datablocktest
