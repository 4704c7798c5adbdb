/*
 * Checks the name and version text a device derives from its type number, which is read through
 * the host link from device parameter 60 of a project database. The fixture writes a fresh demo
 * project into a temporary directory. Device stores the chosen type number in that file and only
 * then builds a new host link and device, so each call reads the value just stored. The
 * parameterised cases show which bits of the number decide the name, and the last test covers the
 * error path when the parameter row is missing.
 */
#include "projectdb/DemoProject.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlDatabase.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "tests/product/support/ProductDoubles.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace producttest {
namespace {

// A device of the demo project whose type number (device parameter 60) the test chooses.
class DeviceInformation : public ::testing::Test {
protected:
    static constexpr std::int32_t DeviceId = 1;

    DeviceInformation()
    {
        // CreateFile builds the project file at path, and the callback fills it with the demo
        // project, whose own files are placed in the temporary directory.
        host::TProjectDatabase::CreateFile(
            path, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, dir.path().string() + "/"); });
    }

    TestDevice& Device(std::int32_t typeNumber)
    {
        // Stores the type number in DeviceId's parameter with display order 60 before the link
        // opens the file.
        host::TProjectDatabase(path).Sql().Execute(
            "UPDATE device_parameter SET value = " + std::to_string(typeNumber) + " WHERE device_id = "
            + std::to_string(DeviceId) + " AND parameter_id = (SELECT id FROM parameter WHERE display_order = 60)");
        // Replacing link and device discards those of an earlier call in the same test.
        link = std::make_unique<TEts2Cdi_Extended1>(path);
        window.SetHostLink(link.get());
        DAL_DEVICE record;
        record.DeviceId = DeviceId;
        device = std::make_unique<TestDevice>(&window, &record, nullptr);
        return *device;
    }

    testsupport::TempDir dir;
    std::string path = dir.file("demo.ets");
    FakeMainWindow window;
    std::unique_ptr<TEts2Cdi_Extended1> link;
    std::unique_ptr<TestDevice> device;
};

struct NameCase {
    std::int32_t TypeNumber;
    const char* Name; // UTF-8 spelling of the expected name, which is plain ASCII here
};

// gtest prints each case as its type number in two-digit hex, so 139 shows as 0x8B.
void PrintTo(const NameCase& c, std::ostream* os)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(c.TypeNumber));
    *os << hex;
}

class DeviceName : public DeviceInformation, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DeviceName, IsBuiltFromTheBitsOfTheTypeNumber)
{
    EXPECT_EQ(Device(GetParam().TypeNumber).GetDeviceName(), GetParam().Name);
}

// 0x8B differs from 0x03 only in bits 3 and 7 and gets the same name, and 0x174 has the low byte
// 0x74 and matches the 0x74 case.
INSTANTIATE_TEST_SUITE_P(
    TypeNumbers, DeviceName,
    ::testing::Values(NameCase{0x74, "Talvo IR-Tastsensor 4fach mit RTR + Display + Uhr"},
                      NameCase{0x03, "Talvo Tastsensor 3fach mit RTR"},
                      NameCase{0x8B, "Talvo Tastsensor 3fach mit RTR"}, // bits 3 and 7 are not read
                      NameCase{0x15, "Talvo Tastsensor 5fach mit RTR + Display"},
                      NameCase{0x22, "Talvo IR-Tastsensor 2fach mit RTR"},
                      NameCase{0x41, "Talvo Tastsensor 1fach mit RTR + Uhr"},
                      NameCase{0x174, "Talvo IR-Tastsensor 4fach mit RTR + Display + Uhr"})); // low byte only

TEST_F(DeviceInformation, VersionNamesTheDataVersionAndTheTypeNumber)
{
    // Minor 5 prints as 05 through %02d, and the type number is shown in decimal, so 0x8B appears
    // as 139.
    EXPECT_EQ(Device(116).GetVersion(), "SX Version:0.05 Typ:SORV/Vantu_116");
    EXPECT_EQ(Device(0x8B).GetVersion(), "SX Version:0.05 Typ:SORV/Vantu_139");
}

TEST_F(DeviceInformation, AnUnreadableTypeNumberIsReportedAndPassesAsAnException)
{
    TestDevice& model = Device(116);
    // Removing the parameter row after the device is built makes the next read of the type number
    // fail.
    host::TProjectDatabase(path).Sql().Execute("DELETE FROM device_parameter WHERE device_id = 1 AND "
                                               "parameter_id = (SELECT id FROM parameter WHERE display_order = 60)");
    // ScriptedUi collects the message boxes shown while it exists; the two failing calls leave two
    // boxes, and the first one's caption names the failing read.
    testsupport::ScriptedUi ui;
    EXPECT_THROW(model.GetDeviceName(), std::runtime_error);
    EXPECT_THROW(model.GetVersion(), std::runtime_error);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].caption, "DeviceInstanz::GetDeviceEtsInfo-Error");
}

} // namespace
} // namespace producttest
