/*
 * Tests host information and device parameters read through TEts2Cdi_Extended1 from the demo
 * project, and through TEts2CdiFaults, which can be made to fail reads and counts them per kind.
 * GetDeviceParamData answers false when it has found the value and true when it has not. The tests
 * check both that answer and what is left in the output value. The parameter number given to it
 * matches parameter.display_order in the project.
 */
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/Ets2CdiFaults.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <optional>
#include <ostream>
#include <string>

namespace hosttest {
namespace {

class EtsInfoTest : public DemoProjectTest {};

TEST_F(EtsInfoTest, TheHostTellsItsVersionBuildAndFolders)
{
    TEts2Cdi_Extended1 link(path_);
    tagETSINFO info;
    ASSERT_TRUE(link.GetEtsInfo(info));
    EXPECT_EQ(0x00010003u, info.Version); // 1.3
    EXPECT_EQ(0x0000007Du, info.Build);   // 0.125
    const std::string folder = dir_.path().string() + "/";
    EXPECT_EQ(folder, info.HostFolder);
    // The import folder is the test folder plus Import/, beside the project file.
    EXPECT_EQ(folder + "Import/", info.ImportFolder);
    EXPECT_EQ("Ets20", info.IniName);
}

TEST_F(EtsInfoTest, TheImportFolderIsTheOneBesideTheProjectFileAlsoInACopy)
{
    // The copy lies one folder down, so its import folder must follow the file it was opened with.
    const std::string copy = dir_.path().string() + "/copy/demo.ets";
    std::filesystem::create_directories(dir_.path() / "copy");
    std::filesystem::copy_file(path_, copy);
    TEts2Cdi_Extended1 link(copy);
    tagETSINFO info;
    ASSERT_TRUE(link.GetEtsInfo(info));
    EXPECT_EQ(dir_.path().string() + "/copy/Import/", info.ImportFolder);
}

TEST_F(EtsInfoTest, FolderNamesComeInTheWindowsCodePage)
{
    // The folder is stored as UTF-8 and is expected back in the single-byte Windows code page,
    // where the umlaut is one byte.
    Execute("UPDATE host_info SET host_folder = '/daten/Bäume/'");
    TEts2Cdi_Extended1 link(path_);
    tagETSINFO info;
    ASSERT_TRUE(link.GetEtsInfo(info));
    EXPECT_EQ("/daten/B\xE4ume/", info.HostFolder);
}

TEST_F(EtsInfoTest, WithoutHostInformationTheAnswerIsFalseAndNothingIsFilled)
{
    // Without a host_info row the call fails and leaves info untouched; a project file that does
    // not exist fails the same way.
    Execute("DELETE FROM host_info");
    TEts2Cdi_Extended1 link(path_);
    tagETSINFO info;
    info.IniName = "untouched";
    EXPECT_FALSE(link.GetEtsInfo(info));
    EXPECT_EQ("untouched", info.IniName);

    TEts2Cdi_Extended1 missing(dir_.file("missing.ets"));
    EXPECT_FALSE(missing.GetEtsInfo(info));

    // A row is put back so that the faulty link succeeds first, and FailEtsInfo then fails the
    // next call.
    Execute("INSERT INTO host_info (id, version, build, import_folder, ini_name, host_folder) "
            "VALUES (1, 65539, 125, '', 'Ets20', '/')");
    TEts2CdiFaults faulty(path_);
    EXPECT_TRUE(faulty.GetEtsInfo(info));
    faulty.FailEtsInfo();
    EXPECT_FALSE(faulty.GetEtsInfo(info));
}

struct TDemoDevice {
    std::int32_t DeviceId;
    std::int32_t TypeNumber;
    std::int32_t Keys;
};

// Names each case by its device in gtest messages.
void PrintTo(const TDemoDevice& device, std::ostream* out)
{
    *out << "device " << device.DeviceId;
}

class DemoDeviceParamTest : public DemoProjectTest, public ::testing::WithParamInterface<TDemoDevice> {};

TEST_P(DemoDeviceParamTest, TypeNumberAndKeyCountAreParameters60And61)
{
    TEts2Cdi_Extended1 link(path_);
    const TEtsDeviceParam parameters(&link, GetParam().DeviceId);
    std::int32_t value = -1;
    // Parameter 62 is still found, with value 0 on each demo device.
    EXPECT_FALSE(parameters.GetDeviceParamData(60, value));
    EXPECT_EQ(GetParam().TypeNumber, value);
    EXPECT_FALSE(parameters.GetDeviceParamData(61, value));
    EXPECT_EQ(GetParam().Keys, value);
    EXPECT_FALSE(parameters.GetDeviceParamData(62, value));
    EXPECT_EQ(0, value);
}

// 2 key pairs with display; 4 pairs with display and infrared; 5 pairs with display, infrared, clock.
INSTANTIATE_TEST_SUITE_P(Demo, DemoDeviceParamTest,
                         ::testing::Values(TDemoDevice{FlurDevice, 0x12, 4}, TDemoDevice{WohnenDevice, 0x34, 8},
                                           TDemoDevice{KuecheDevice, 0x75, 10}));

class EtsDeviceParamTest : public DemoProjectTest {};

TEST_F(EtsDeviceParamTest, AMissingParameterOrDeviceIsAFailureThatLeavesTheValue)
{
    TEts2Cdi_Extended1 link(path_);
    std::int32_t value = 4711;
    // Each lookup fails without touching value: parameter 63 is not in the demo, device 99 does
    // not exist, and a null link has nothing to read.
    EXPECT_TRUE(TEtsDeviceParam(&link, FlurDevice).GetDeviceParamData(63, value));
    EXPECT_TRUE(TEtsDeviceParam(&link, 99).GetDeviceParamData(60, value));
    EXPECT_TRUE(TEtsDeviceParam(nullptr, FlurDevice).GetDeviceParamData(60, value));
    EXPECT_EQ(4711, value);

    // After the device's row for 60 is dropped, only 60 fails and 61 is still found.
    Execute("DELETE FROM device_parameter WHERE device_id = 1 AND parameter_id = "
            "(SELECT id FROM parameter WHERE display_order = 60)");
    EXPECT_TRUE(TEtsDeviceParam(&link, FlurDevice).GetDeviceParamData(60, value));
    EXPECT_FALSE(TEtsDeviceParam(&link, FlurDevice).GetDeviceParamData(61, value));
}

TEST_F(EtsDeviceParamTest, HostErrorsAreFailures)
{
    TEts2CdiFaults link(path_);
    const TEtsDeviceParam parameters(&link, WohnenDevice);
    std::int32_t value = -1;

    // Failing every device-parameter read, or every parameter read, fails the lookup.
    link.FailReads(TDalKind::DeviceParam, DAL_ERR);
    EXPECT_TRUE(parameters.GetDeviceParamData(60, value));
    link.Heal();
    link.FailReads(TDalKind::Parameter, DAL_ERR);
    EXPECT_TRUE(parameters.GetDeviceParamData(60, value));
    link.Heal();
    // The iteration breaks off after the first record (parameter 60), before 61 is reached.
    link.FailReads(TDalKind::DeviceParam, DAL_ERR, 1);
    // The value stays -1, so a read broken off midway leaves no partly found value.
    EXPECT_TRUE(parameters.GetDeviceParamData(61, value));
    EXPECT_EQ(-1, value);
    link.Heal();
    // Once healed, the same lookup finds 8, device 2's key count.
    EXPECT_FALSE(parameters.GetDeviceParamData(61, value));
    EXPECT_EQ(8, value);
}

// The objects of the last whole read stand while the project stands as the link saw it: read
// again after another connection's commit, after a write of the link's (one taken back too), and
// whenever the link cannot tell (open changes, a read made to fail).
TEST_F(EtsDeviceParamTest, TheLastReadStandsUntilTheProjectChanges)
{
    TEts2CdiFaults link(path_);
    TEtsDeviceParam parameters(&link, WohnenDevice);
    // Takes parameter 61 from the cached objects; a null pointer or a missing entry gives no
    // value.
    const auto keyCount = [&parameters]() -> std::optional<std::int32_t> {
        const TEtsDeviceParam::TProjectObjects* objects = parameters.ProjectObjects();
        if (!objects || !objects->contains(61))
            return std::nullopt;
        return objects->at(61).Value;
    };
    // Compares device-parameter read counts before and after a lookup, so each use proves that the
    // cache was filled again.
    const auto readsAgain = [&](const char* why) {
        const int before = link.Reads(TDalKind::DeviceParam);
        const std::optional<std::int32_t> value = keyCount();
        EXPECT_GT(link.Reads(TDalKind::DeviceParam), before) << why;
        return value;
    };
    ASSERT_TRUE(parameters.AllDeviceParamData());
    const int reads = link.Reads(TDalKind::DeviceParam);
    EXPECT_EQ(keyCount(), 8);
    EXPECT_EQ(keyCount(), 8);
    // Two lookups after a whole read add no reads, because the cache stands while nothing has
    // changed.
    EXPECT_EQ(link.Reads(TDalKind::DeviceParam), reads);

    Execute("UPDATE device_parameter SET value = 6 WHERE device_id = " + std::to_string(WohnenDevice)
            + " AND parameter_id = (SELECT id FROM parameter WHERE display_order = 61)");
    EXPECT_EQ(readsAgain("another connection committed"), 6);
    std::list<tagDAL_OBJECT_INFO> objects;
    ASSERT_EQ(parameters.SetDeviceParamData(61, 4, objects), DEVICE_PARAM_OK);
    EXPECT_EQ(readsAgain("the link wrote"), 4);

    // Inside open changes every lookup reads again, and dropping the changes brings back the
    // committed 4.
    ASSERT_TRUE(link.BeginChanges());
    ASSERT_EQ(parameters.SetDeviceParamData(61, 2, objects), DEVICE_PARAM_OK);
    EXPECT_EQ(readsAgain("within changes"), 2);
    EXPECT_EQ(readsAgain("within changes, again"), 2);
    link.DropChanges();
    EXPECT_EQ(readsAgain("the changes were taken back"), 4);

    // A failed parameter read leaves no objects to answer from; after healing, the value is read
    // anew.
    link.FailReads(TDalKind::Parameter, DAL_ERR);
    EXPECT_EQ(readsAgain("a read fails"), std::nullopt);
    link.Heal();
    EXPECT_EQ(readsAgain("after the failed read"), 4);
}

} // namespace
} // namespace hosttest
