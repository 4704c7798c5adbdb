// The device model's roads killed at any point of their I/O (tests/support/KillAtWrites.h): the
// first open of a never-edited device, which writes its new objects, parameters and block, and
// the make-anew of a device whose block is refused. After each kill the project holds the whole
// change or none of it, and no object number of the device is held twice.
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/KillAtWrites.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempDir.h"
#include "outside/datacore/DataBasis.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/keyplan/FunktionBasis.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/keyplan/TsTaste.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "outside/tablebox/DrawGridSE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace producttest {
namespace {

namespace fs = std::filesystem;
using testsupport::DeviceProject;

struct RoadCase {
    const char* Name;
    // The device was edited and its block is then emptied: the open makes it anew.
    bool MadeAnew;
    // What the edit made of the device before, as a person makes it.
    std::function<void(TDeviceInstanz&)> Configure;
};

// What the road changes of the device in the project: its objects (program object, number,
// active), parameters and links, and whether it has a block.
std::string DeviceState(const std::string& project)
{
    host::TProjectDatabase db(project);
    std::string state;
    const std::string device = std::to_string(DeviceProject::DeviceId);
    host::TSqlStatement objects(db.Sql(), "SELECT comm_object_id, number, active FROM device_object WHERE device_id = "
                                              + device + " ORDER BY comm_object_id");
    while (objects.Step())
        state += "o" + objects.Text(0) + ":" + objects.Text(1) + ":" + objects.Text(2) + " ";
    host::TSqlStatement parameters(db.Sql(), "SELECT parameter_id, value FROM device_parameter WHERE device_id = "
                                                 + device + " ORDER BY parameter_id");
    while (parameters.Step())
        state += "p" + parameters.Text(0) + "=" + parameters.Text(1) + " ";
    host::TSqlStatement links(db.Sql(), "SELECT sub_group_id, number FROM sub_to_object JOIN device_object ON "
                                        "device_object.id = device_object_id WHERE device_id = "
                                            + device + " ORDER BY sub_group_id, number");
    while (links.Step())
        state += "l" + links.Text(0) + ">" + links.Text(1) + " ";
    const std::string block = host::ReadDeviceBlob(db.Sql(), DeviceProject::DeviceId).value_or("");
    return state + (block.empty() ? "no block" : "block");
}

// The object numbers the device holds more than once.
std::string NumbersHeldTwice(const std::string& project)
{
    host::TProjectDatabase db(project);
    host::TSqlStatement twice(db.Sql(), "SELECT number FROM device_object WHERE device_id = "
                                            + std::to_string(DeviceProject::DeviceId)
                                            + " GROUP BY number HAVING count(*) > 1");
    std::string numbers;
    while (twice.Step())
        numbers += twice.Text(0) + " ";
    return numbers;
}

// The data object of that type, the nth of them (in handle order).
TDataBasis* ObjectOfType(TDeviceInstanz& device, int typ, std::size_t nth = 0)
{
    for (const auto& [handle, object] : device.GetDataPointerMap())
        if (object && object->GetTyp() == typ && nth-- == 0)
            return object;
    return nullptr;
}

// The value of the object's row with that tag chosen in its grid, as a person chooses it.
void Choose(TDataBasis* object, int tag, int value)
{
    ASSERT_NE(object, nullptr) << "the device has no such object";
    TDrawGridSE grid;
    object->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    const int row = grid.FindRow(tag);
    ASSERT_GE(row, 0);
    const TCell* cell = grid.GetCell(1, row);
    const auto item = std::find_if(cell->Choices.begin(), cell->Choices.end(),
                                   [value](const TComboWert& choice) { return choice.Value == value; });
    ASSERT_NE(item, cell->Choices.end()) << "the row has no choice " << value;
    grid.SetActiveCell(1, row);
    grid.ChooseItem(static_cast<int>(item - cell->Choices.begin()));
}

// The first key pair made a rocker in its grid; its objects come in the project, the two keys' go.
void MakeFirstPairARocker(TDeviceInstanz& device)
{
    Choose(ObjectOfType(device, TTsBetaetigung::Typ), TTsBetaetigung::tagTastenpaar, T_DB_EnumTsBetaetigung::tpWippe);
}

// A device as a person configures it: time switch 1 on with a switching time, the third key
// dimming, and a link of one of its objects to a group address.
void Configure(TDeviceInstanz& device)
{
    Choose(ObjectOfType(device, TTalvoSystem::Typ), TTalvoSystem::tagSchaltuhr1, 1);
    auto* timeSwitch = dynamic_cast<TSchaltuhr*>(ObjectOfType(device, TSchaltuhr::Typ));
    ASSERT_NE(timeSwitch, nullptr) << "time switch 1 was not made";
    (*timeSwitch->GetPointerMapSchaltDaten())[1] = tagSchaltuhrDaten{6, 30, 1};
    timeSwitch->Write(*device.GetDatenSatz(timeSwitch));
    TDataBasis* thirdKey = ObjectOfType(device, TTsTaste::Typ, 2);
    ASSERT_NE(thirdKey, nullptr);
    TDrawGridSE grid;
    thirdKey->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    const int row = grid.FindRow(TFunktionsContainer::tagFunktion);
    ASSERT_GE(row, 0);
    const TCell* cell = grid.GetCell(1, row);
    const auto dimming = std::find_if(cell->Choices.begin(), cell->Choices.end(),
                                      [](const TComboWert& choice) { return choice.Caption == "Dimmen"; });
    ASSERT_NE(dimming, cell->Choices.end());
    ASSERT_NO_FATAL_FAILURE(Choose(thirdKey, TFunktionsContainer::tagFunktion, dimming->Value));
    constexpr int CommunicationObject = 806;
    const TDataBasis* object = ObjectOfType(device, CommunicationObject);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(device.LinkToSubGroup(2, object->GetHandle(), true)) << "the link was not made";
}

// The switching times of the time switch of that number (1 or 2), set as its dialog sets them.
void SetSwitchingTimes(TDeviceInstanz& device, std::size_t number, const TMapSchaltuhrDaten& times)
{
    auto* timeSwitch = dynamic_cast<TSchaltuhr*>(ObjectOfType(device, TSchaltuhr::Typ, number - 1));
    ASSERT_NE(timeSwitch, nullptr) << "time switch " << number << " was not made";
    *timeSwitch->GetPointerMapSchaltDaten() = times;
    timeSwitch->Write(*device.GetDatenSatz(timeSwitch));
}

// The configured device and more: both time switches with two switching times each, the fourth key
// a blind's, the first key pair a rocker, and three links, two of them of one object.
void ConfigureFurther(TDeviceInstanz& device)
{
    ASSERT_NO_FATAL_FAILURE(Configure(device));
    ASSERT_NO_FATAL_FAILURE(Choose(ObjectOfType(device, TTalvoSystem::Typ), TTalvoSystem::tagSchaltuhr2, 1));
    ASSERT_NO_FATAL_FAILURE(SetSwitchingTimes(device, 1, {{1, {6, 30, 1}}, {2, {22, 0, 1}}}));
    ASSERT_NO_FATAL_FAILURE(SetSwitchingTimes(device, 2, {{1, {7, 15, 2}}, {2, {18, 45, 3}}}));
    ASSERT_NO_FATAL_FAILURE(
        Choose(ObjectOfType(device, TTsTaste::Typ, 3), TFunktionsContainer::tagFunktion, TTastenFunktionJalousie::Typ));
    ASSERT_NO_FATAL_FAILURE(MakeFirstPairARocker(device));
    constexpr int CommunicationObject = 806;
    std::vector<std::int32_t> objects;
    for (const auto& [handle, object] : device.GetDataPointerMap())
        if (object && object->GetTyp() == CommunicationObject)
            objects.push_back(handle);
    ASSERT_GE(objects.size(), 2u);
    // The first object is linked to sub group 2 already (Configure).
    ASSERT_TRUE(device.LinkToSubGroup(3, objects.front(), true)) << "the second link was not made";
    ASSERT_TRUE(device.LinkToSubGroup(1, objects.back(), true)) << "the third link was not made";
}

std::string IntegrityCheck(const std::string& project)
{
    host::TProjectDatabase db(project);
    host::TSqlStatement check(db.Sql(), "PRAGMA integrity_check");
    return check.Step() ? check.Text(0) : std::string("no answer");
}

// The folder of a DeviceProject as the road finds it, copied for each run (the project's log with
// it, the log's index made anew).
void CopyFolder(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with("-shm") == false)
            fs::copy_file(entry.path(), to / entry.path().filename());
}

#if defined(__x86_64__)

class KilledRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(KilledRoad, TheProjectHoldsTheWholeChangeOrNoneAndNoNumberTwice)
{
    testsupport::TempDir runs;
    const fs::path start = runs.path() / "start";
    {
        DeviceProject project;
        testsupport::AddProductTemplate(project.ProjectPath());
        if (GetParam().MadeAnew) {
            auto device = project.MakeDevice();
            ASSERT_TRUE(device->GetDataFromServer(project.Window(), false)) << project.LastBox();
            if (GetParam().Configure) {
                ASSERT_NO_FATAL_FAILURE(GetParam().Configure(*device));
                ASSERT_TRUE(device->WriteBlob()) << project.LastBox();
            }
            host::TProjectDatabase db(project.ProjectPath());
            ASSERT_TRUE(host::WriteDeviceBlob(db.Sql(), DeviceProject::DeviceId, ""));
        }
        CopyFolder(project.Folder(), start);
    }
    const std::string before = DeviceState((start / "demo.ets").string());

    std::vector<std::string> states;
    std::vector<const char*> unkilledPoints;
    bool finished = false;
    int kills = 0;
    for (int killAt = 1; killAt < 400 && !finished; ++killAt) {
        SCOPED_TRACE("killed at point " + std::to_string(killAt));
        const fs::path run = runs.path() / ("run" + std::to_string(killAt));
        CopyFolder(start, run);
        const std::string folder = run.string() + "/";
        std::unique_ptr<DeviceProject> project;
        std::unique_ptr<testsupport::ScriptedUi> ui;
        std::unique_ptr<testsupport::ProjectDevice> device;
        const testsupport::TKilledRun result = testsupport::RunKilledAt(
            killAt,
            [&] {
                project = std::make_unique<DeviceProject>(folder);
                ui = std::make_unique<testsupport::ScriptedUi>();
                ui->Answer({platform::IDYES}); // the device made anew
                device = project->MakeDevice();
            },
            [&] { ::_exit(device->GetDataFromServer(project->Window(), false) ? 0 : 3); });
        const std::string path = folder + "demo.ets";
        if (!result.Killed) {
            ASSERT_NE(testsupport::NoKillFilter, result.ExitCode) << "the child could not set its seccomp filter";
            ASSERT_EQ(0, result.ExitCode) << "the road failed";
            finished = true;
            unkilledPoints = result.Points;
        } else {
            ++kills;
            EXPECT_EQ(static_cast<std::size_t>(killAt), result.Points.size());
        }
        EXPECT_EQ("ok", IntegrityCheck(path));
        EXPECT_EQ("", NumbersHeldTwice(path));
        states.push_back(DeviceState(path));
        fs::remove_all(run);
    }
    ASSERT_TRUE(finished) << "the road never ended unkilled";
    const std::string after = states.back();
    EXPECT_NE(before, after) << "the road changed nothing";
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_TRUE(states[i] == before || states[i] == after)
            << "killed at point " << i + 1 << ": " << states[i] << "\nbefore: " << before << "\nafter: " << after;
    std::cout << kills << " of the " << unkilledPoints.size() << " points killed, then one run unkilled\n";
}

INSTANTIATE_TEST_SUITE_P(Roads, KilledRoad,
                         ::testing::Values(RoadCase{"FirstOpen", false, {}}, RoadCase{"MakeAnew", true, {}},
                                           RoadCase{"MakeAnewFromARocker", true, MakeFirstPairARocker},
                                           RoadCase{"MakeAnewFromAConfiguredDevice", true, Configure},
                                           RoadCase{"MakeAnewFromAFurtherConfiguredDevice", true, ConfigureFurther}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.Name); });

#else

TEST(KilledRoad, TheProjectHoldsTheWholeChangeOrNoneAndNoNumberTwice)
{
    GTEST_SKIP() << "the kill points are read from x86-64 registers; this machine is another";
}

#endif

} // namespace
} // namespace producttest
