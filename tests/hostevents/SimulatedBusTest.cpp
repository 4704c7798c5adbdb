/*
 * Tests the simulated bus that a project database keeps. The fixture builds a fresh demo project
 * in a temporary folder, puts its devices on the bus while creating the file, and then opens it.
 * Bus() builds a new TSimulatedBus over the open connection on each call, so every value a test
 * checks is read back by a fresh object over the same database. The tests cover the device list,
 * address programming, stored images, forced outcomes, the upgrade of an older schema and the text
 * form of physical addresses.
 */
#include "projectdb/DemoProject.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/ProjectSchema.h"
#include "projectdb/SimulatedBus.h"
#include "projectdb/SqlStatement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Only for literal, well-formed addresses: the optional from ParsePhysicalAddress is dereferenced
// directly.
std::uint16_t Address(const char* text)
{
    return *host::ParsePhysicalAddress(text);
}

// A demo project whose devices are on the bus.
class SimulatedBus : public ::testing::Test {
protected:
    // Path uses Dir, which is declared before Path and so is already constructed here.
    SimulatedBus() : Path(Dir.file("demo.ets"))
    {
        host::TProjectDatabase::CreateFile(Path, [](host::TSqlDatabase& db) {
            host::FillDemoProject(db, "/tmp/");
            // The devices go on the bus inside the creation callback, so the file already holds
            // them when the fixture opens it.
            host::TSimulatedBus(db).PutProjectDevices();
        });
        Project = std::make_unique<host::TProjectDatabase>(Path);
    }
    host::TSimulatedBus Bus() { return host::TSimulatedBus(Project->Sql()); }

    testsupport::TempDir Dir;
    std::string Path;
    std::unique_ptr<host::TProjectDatabase> Project;
};

// The demo project gives three devices: index i sits at 1.1.(i+1) with id i+1, so i=0 is "1.1.1"
// with id 1, and none has an image or an address time yet.
TEST_F(SimulatedBus, EveryProjectDeviceAnswersAtItsAddress)
{
    const auto devices = Bus().Devices();
    ASSERT_EQ(devices.size(), 3u);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        EXPECT_EQ(host::PhysicalAddressText(devices[i].Address), "1.1." + std::to_string(i + 1));
        EXPECT_EQ(devices[i].DeviceId, static_cast<std::int32_t>(i + 1));
        EXPECT_TRUE(devices[i].Image.empty());
        EXPECT_TRUE(devices[i].AddressTime.empty());
    }
}

// The new address 1.1.2 is taken by device 2, so programming fails and both devices stay where
// they were.
TEST_F(SimulatedBus, AnAddressInUseIsNotGivenAgain)
{
    EXPECT_FALSE(Bus().ProgramAddress(Address("1.1.1"), Address("1.1.2"), 1));
    EXPECT_EQ(Bus().Device(Address("1.1.2"))->DeviceId, 2);
    EXPECT_TRUE(Bus().Device(Address("1.1.1")));
}

// With nothing at 1.1.77, programming puts a new device with the given id 9 at 1.1.78 and stamps
// its address time.
TEST_F(SimulatedBus, WithoutADeviceAtTheOldAddressANewOneComes)
{
    ASSERT_TRUE(Bus().ProgramAddress(Address("1.1.77"), Address("1.1.78"), 9));
    EXPECT_FALSE(Bus().Device(Address("1.1.77")));
    EXPECT_EQ(Bus().Device(Address("1.1.78"))->DeviceId, 9);
    EXPECT_FALSE(Bus().Device(Address("1.1.78"))->AddressTime.empty());
}

// Nothing answers at 2.1.1, so the store fails; device 3 at 1.1.3 takes the image.
TEST_F(SimulatedBus, AnImageNeedsADeviceThatAnswers)
{
    EXPECT_FALSE(Bus().StoreImage(Address("2.1.1"), 1, "image"));
    ASSERT_TRUE(Bus().StoreImage(Address("1.1.3"), 3, "image"));
    EXPECT_EQ(Bus().Device(Address("1.1.3"))->Image, "image");
}

// An unset operation reads Ok, a later SetOutcome replaces an earlier one, and forcing one
// operation leaves the others at Ok.
TEST_F(SimulatedBus, OutcomesAreOkUntilForced)
{
    EXPECT_EQ(Bus().Outcome("Download"), host::TSimOutcome::Ok);
    Bus().SetOutcome("Download", host::TSimOutcome::OtherException);
    Bus().SetOutcome("Download", host::TSimOutcome::Fail);
    EXPECT_EQ(Bus().Outcome("Download"), host::TSimOutcome::Fail);
    EXPECT_EQ(Bus().Outcome("Auslesen"), host::TSimOutcome::Ok);
}

// Drops the bus tables and sets the version back to 2; opening the project again must raise it to
// the current version and recreate the tables empty, ready for writes.
TEST_F(SimulatedBus, AProjectOfTheFormerLayoutGetsTheBusWhenOpened)
{
    Project.reset();
    {
        host::TSqlDatabase db(Path, host::TSqlDatabase::TOpenMode::Existing);
        db.Execute("DROP TABLE sim_device; DROP TABLE sim_config; PRAGMA user_version = 2");
    }
    Project = std::make_unique<host::TProjectDatabase>(Path);
    host::TSqlStatement version(Project->Sql(), "PRAGMA user_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int(0), host::ProjectSchema::Version);
    // Resets the statement before the bus writes through the same connection.
    version.Reset();
    EXPECT_TRUE(Bus().Devices().empty());
    Bus().PutDevice(Address("1.1.1"), 1);
    EXPECT_EQ(Bus().Devices().size(), 1u);
}

// An address packs area and line into four bits each and the device into eight: 1.1.1 is 0x1101
// and 0x1A05 is 1.10.5. Part values out of range, the wrong number of parts, letters, trailing
// space and empty text all fail.
TEST(PhysicalAddress, TextAndValue)
{
    EXPECT_EQ(host::ParsePhysicalAddress("15.15.255"), std::uint16_t{0xFFFF});
    EXPECT_EQ(host::ParsePhysicalAddress("1.1.1"), std::uint16_t{0x1101});
    for (const char* bad : {"16.0.0", "1.16.0", "1.1.256", "1.1", "1.1.1.1", "a.1.1", "1.1.1 ", ""})
        EXPECT_FALSE(host::ParsePhysicalAddress(bad)) << bad;
    EXPECT_EQ(host::PhysicalAddressText(0x1A05), "1.10.5");
}

} // namespace
