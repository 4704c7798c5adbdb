// A new device on the demo project: its objects by type number, key count and init mode, the
// written block read back, and the reset.
#include "texts/Spraddrlink.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "device/ConfigWindowServices.h"
#include "product/DatenTyp.h"
#include "projectdb/ProjectDatabase.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/datacore/DataBasis.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "tests/product/support/ManagerFixture.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using testsupport::DeviceProject;
using testsupport::ProjectMainWindow;
using Call = testsupport::ScriptedUi::CallKind;

// handle -> (type, parent, name) of every registered object.
std::map<std::int32_t, std::tuple<int, std::int32_t, std::string>> Objects(const TDeviceInstanz& device)
{
    // Keyed by handle, so two models compare equal only if they hold the same handles with the
    // same type, parent and unqualified name, whatever order the device's map iterates in.
    std::map<std::int32_t, std::tuple<int, std::int32_t, std::string>> out;
    for (const auto& [handle, object] : device.GetDataPointerMap())
        out[handle] = {object->GetTyp(), object->GetParentHandle(), object->GetName(false)};
    return out;
}

int CountOfTyp(const TDeviceInstanz& device, int typ)
{
    int count = 0;
    for (const auto& [handle, object] : device.GetDataPointerMap())
        count += object->GetTyp() == typ ? 1 : 0;
    return count;
}

// SetUp adds the product template to the project before any test makes a device, so every device
// built here reads its objects from that template.
class NewDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::AddProductTemplate(project_.ProjectPath()); }

    // Sets the device's parameter of that display order in the project.
    void SetParameter(std::int32_t device, int displayOrder, std::int32_t value)
    {
        // Opens the project database anew for each call. The subquery matches every parameter with
        // that display order, so every such row of the device is set. If no row matches, nothing
        // changes.
        host::TProjectDatabase db(project_.ProjectPath());
        db.Sql().Execute("UPDATE device_parameter SET value = " + std::to_string(value)
                         + " WHERE device_id = " + std::to_string(device)
                         + " AND parameter_id IN (SELECT id FROM parameter WHERE display_order = "
                         + std::to_string(displayOrder) + ")");
    }

    // Declared before project_, so the clock is constructed first and destroyed last, and it is in
    // place for the project's whole life.
    platform::TScopedClock clock_{QDateTime(QDate(2026, 12, 10), QTime(12, 0))};
    DeviceProject project_;
};

TEST_F(NewDeviceTest, ASecondDisplayIsRefusedAndTheFirstKept)
{
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    const auto before = Objects(*device);
    // Creation already made a display, so the second one is refused, and the object snapshot must
    // be unchanged.
    EXPECT_FALSE(device->CreateDisplay(project_.Window(), device->GetDevice(), false));
    EXPECT_EQ(Objects(*device), before);
}

TEST_F(NewDeviceTest, WrittenAndReopenedGivesTheSameObjects)
{
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    ASSERT_TRUE(device->WriteBlob());
    const auto written = Objects(*device);
    // The first model is dropped before reopening, so the second one can only get its objects from
    // the block written to the project.
    device.reset();

    auto reopened = project_.MakeDevice();
    ASSERT_TRUE(reopened->GetDataFromServer(project_.Window(), false));
    EXPECT_EQ(Objects(*reopened), written);
    // The treatment of the fixed objects of a device without clock is kept.
    for (const int number : {57, 58}) {
        const TEtsObjekt* object = reopened->GetObjectFromObjectNr(number);
        ASSERT_NE(object, nullptr) << number;
        EXPECT_EQ(object->GetObjektWert(), 0);
        EXPECT_TRUE(object->GetEnableCellFlagStatus());
    }
}

// Where the fixed initialisation file of init mode 2 is.
enum class InitFile { None, Missing, Existing };

// One new device: the device of the project with its type number and key count, whether the new
// system object has every function switched on, the init mode, the fixed initialisation file and
// what the main window's scripted import answers.
struct NewDeviceCase {
    // Used by the instantiation's name generator as the test name, so each case needs a unique
    // name made of identifier characters.
    const char* Name;
    std::int32_t Id;
    std::int32_t TypeNumber;
    std::int32_t Keys;
    bool AllFunctions;
    std::uint8_t Mode;
    InitFile File;
    bool ImportAnswer;
};

class CreateNewDeviceTest : public NewDeviceTest, public ::testing::WithParamInterface<NewDeviceCase> {};

TEST_P(CreateNewDeviceTest, BuildsWhatTheModeAndTheHardwareAsk)
{
    const NewDeviceCase& c = GetParam();
    // Display order 60 takes the type number and 61 the key count; both are written into the
    // project before the device is made, and the key check below shows that creation takes the
    // count from here.
    SetParameter(c.Id, 60, c.TypeNumber);
    SetParameter(c.Id, 61, c.Keys);
    managertest::SwitchSysfunc sysfunc;
    if (c.AllFunctions)
        sysfunc.NewFunctions = std::array<bool, 6>{true, true, true, true, true, true};
    TObjectFactories factories;
    factories.Sysfunc = &sysfunc;
    auto device = project_.MakeDevice(c.Id, factories);
    device->SetInitModus(c.Mode);
    // For example, type number 0x75 gives the file name "init.bu117", because to_string writes the
    // number in decimal.
    const std::string initFile = project_.Folder() + "init.bu" + std::to_string(c.TypeNumber);
    // Existing writes the file and sets its path; Missing sets a path where no file exists; None
    // sets no path at all.
    if (c.File == InitFile::Existing)
        platform::WriteFileAtomically(initFile, "data");
    if (c.File != InitFile::None)
        device->SetInitFileCreate(initFile);
    ProjectMainWindow& window = project_.MainWindow();
    // Both import hooks give the same answer, so a fall-back from the fixed file to the user file
    // meets the same outcome.
    window.OnImportUserDaten = [&c] { return c.ImportAnswer; };
    window.OnDatenImport = [&c](const std::string&) { return c.ImportAnswer; };

    // Derived expectations. A case with no keys makes nothing, and an import is tried only when
    // something is made. For example, NoKeysEveryFunction in user-file mode records no import even
    // though it would answer true.
    const bool made = c.Keys != 0;
    const bool tried = made && (c.Mode == INIT_MODUS_USER_DATEN || c.Mode == INIT_MODUS_DATEN_IMPORT);
    // Traced through the table: 0x75 has both bits, so clock and infrared; 0x34 has only 0x20, so
    // infrared; 0x12 and 0x14 have neither.
    const bool clock = (c.TypeNumber & 0x40) != 0;
    const bool infrared = (c.TypeNumber & 0x20) != 0;

    const testsupport::ScriptedUi ui;
    EXPECT_EQ(device->CreateNewDevice(project_.Window()) != 0, made);
    std::vector<std::string> imports;
    // With an existing fixed file, the import names that file. Otherwise "user" is recorded, which
    // includes a fixed-file mode whose file is missing.
    if (tried)
        imports.push_back(c.File == InitFile::Existing ? initFile : "user");
    EXPECT_EQ(window.Imports, imports);
    // A refused import shows exactly one warning and sets the init mode back to the default.
    if (tried && !c.ImportAnswer) {
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, Spredit::Text9152);
        EXPECT_EQ(ui.boxes()[0].caption, Spredit::Text9047);
        EXPECT_EQ(ui.boxes()[0].style, static_cast<unsigned>(platform::MB_ICONWARNING));
        EXPECT_EQ(device->GetInitModus(), INIT_MODUS_DEFAULT);
    } else {
        // The streamed message is built only when the check fails, so front() is reached only when
        // a box exists.
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text;
        EXPECT_EQ(device->GetInitModus(), c.Mode);
    }

    auto* system = dynamic_cast<TTalvoSystem*>(device->GetDevice());
    if (!made) {
        // Without keys there is no system object, either as the device or anywhere in the map.
        EXPECT_EQ(system, nullptr);
        EXPECT_EQ(CountOfTyp(*device, DT_TALVO_SYSTEM), 0);
        return;
    }
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetAnzahlTasten(), c.Keys);
    EXPECT_EQ(system->GetName(false), device->GetDeviceName());
    if (tried && c.ImportAnswer) {
        // A successful import leaves only the system object in the map, so the checks of the built
        // objects below do not apply.
        EXPECT_EQ(device->GetDataPointerMap().size(), 1u); // the import brings the rest
        return;
    }

    // Communication objects are excluded. A later object of the same type would overwrite an
    // earlier one, and operator[] on a type that is absent inserts 0, so a missing display fails
    // against 2.
    std::map<int, int> positions; // type -> position id of the objects below the system object
    for (const auto& [handle, object] : device->GetDataPointerMap())
        if (object->GetParentHandle() == system->GetHandle() && object->GetTyp() != DT_ETS_OBJEKT)
            positions[object->GetTyp()] = object->GetPosId();
    EXPECT_EQ(positions[DT_TALVO_DISPLAY], 2);
    EXPECT_EQ(positions.contains(DT_TALVO_DATUM_UHRZEIT_SENDEN), clock);
    if (clock) {
        EXPECT_EQ(positions[DT_TALVO_DATUM_UHRZEIT_SENDEN], 9);
    }
    EXPECT_EQ(positions.contains(DT_IR_FERNBEDIENUNG), infrared);
    EXPECT_TRUE(positions.contains(DT_TASTSENSOR_FUNKTION));
    // Creation makes one key object per key in the count.
    EXPECT_EQ(CountOfTyp(*device, DT_TS_TASTE), c.Keys);
    EXPECT_EQ(CountOfTyp(*device, DT_REGLER_FUNKTION), 1);
    EXPECT_EQ(CountOfTyp(*device, DT_SZENEN_FUNKTION), c.AllFunctions ? 1 : 0);
    // Time switches and the extension unit are the user's to switch on.
    EXPECT_EQ(CountOfTyp(*device, DT_SCHALTUHR), 0);
    EXPECT_EQ(CountOfTyp(*device, DT_REGLERNEBENSTELLEN_FUNKTION), 0);

    // The values are read back from the project, not from the model. The test expects each read to
    // answer false together with the value.
    const TEtsDeviceParam parameters(window.GetEts2Cdi(), c.Id);
    // For example, 0x75 has the clock bit and expects 2 at 3300 and 3305; 0x12 expects 1. Order
    // 4100 expects 1 in both cases.
    const std::int32_t fixed = clock ? 2 : 1;
    for (const auto& [order, expected] : {std::pair{3300, fixed}, {3305, fixed}, {4100, 1}}) {
        std::int32_t value = -1;
        EXPECT_FALSE(parameters.GetDeviceParamData(static_cast<std::int16_t>(order), value)) << order;
        EXPECT_EQ(value, expected) << order;
    }
    if (!clock) {
        // Only the devices without the clock bit are checked for objects 57 and 58, with value 0
        // and the enable cell flag on.
        for (const int number : {57, 58}) {
            const TEtsObjekt* object = device->GetObjectFromObjectNr(number);
            ASSERT_NE(object, nullptr) << number;
            EXPECT_EQ(object->GetObjektWert(), 0);
            EXPECT_TRUE(object->GetEnableCellFlagStatus());
        }
    }
}

// Short names for the three init modes keep the table readable; 7 in the table is a mode outside
// all three.
constexpr std::uint8_t Defaults = INIT_MODUS_DEFAULT;
constexpr std::uint8_t UserFile = INIT_MODUS_USER_DATEN;
constexpr std::uint8_t FixedFile = INIT_MODUS_DATEN_IMPORT;

INSTANTIATE_TEST_SUITE_P(
    Table, CreateNewDeviceTest,
    ::testing::Values(
        NewDeviceCase{"Flur", 1, 0x12, 4, false, Defaults, InitFile::None, false},
        NewDeviceCase{"Wohnen", 2, 0x34, 8, false, Defaults, InitFile::None, false},
        NewDeviceCase{"Kueche", 3, 0x75, 10, false, Defaults, InitFile::None, false},
        NewDeviceCase{"EveryFunctionNoInfrared", 2, 0x14, 8, true, Defaults, InitFile::None, false},
        NewDeviceCase{"NoKeys", 1, 0x12, 0, false, Defaults, InitFile::None, false},
        NewDeviceCase{"NoKeysEveryFunction", 2, 0x14, 0, true, UserFile, InitFile::None, true},
        NewDeviceCase{"UserFileFails", 1, 0x12, 4, false, UserFile, InitFile::None, false},
        NewDeviceCase{"UserFileImported", 1, 0x12, 4, false, UserFile, InitFile::None, true},
        NewDeviceCase{"MissingFileThenUserFileFails", 1, 0x12, 4, false, FixedFile, InitFile::Missing, false},
        NewDeviceCase{"MissingFileThenUserFileImported", 3, 0x75, 10, false, FixedFile, InitFile::Missing, true},
        NewDeviceCase{"FixedFileImported", 3, 0x75, 10, false, FixedFile, InitFile::Existing, true},
        NewDeviceCase{"FixedFileFailsEveryFunction", 2, 0x14, 8, true, FixedFile, InitFile::Existing, false},
        NewDeviceCase{"UnknownModeBuildsTheDefaults", 3, 0x75, 10, false, 7, InitFile::None, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A configuration window that counts how often the device rebuilds it.
class CountingWindow final : public TConfigWindowServices {
public:
    // Counts the calls to DeleteGrpAdr and to InitData; the arguments of InitData are ignored.
    void DeleteGrpAdr() override { ++Dropped; }
    void InitData(const std::map<std::int32_t, TDataBasis*>& /*map*/, platform::HWND /*mainWindow*/) override
    {
        ++Rebuilt;
    }

    int Dropped = 0;
    int Rebuilt = 0;
};

// The reset with (true) and without (false) its progress dialog.
class ResetTest : public NewDeviceTest, public ::testing::WithParamInterface<bool> {
protected:
    // The progress texts shown, or none without the dialog; the dialog is closed.
    void ExpectProgress(const testsupport::ScriptedUi& ui, std::vector<std::string> texts)
    {
        // The expected texts are taken by copy, so clearing them for the case without a dialog
        // leaves the caller's list alone. Without a dialog there must be no steps, no start and no
        // stop.
        EXPECT_FALSE(ui.progressOpen());
        if (!GetParam())
            texts.clear();
        std::vector<std::string> shown;
        for (const auto& call : ui.calls(Call::ProgressStep))
            shown.push_back(call.text);
        EXPECT_EQ(shown, texts);
        EXPECT_EQ(ui.calls(Call::ProgressStart).size(), GetParam() ? 1u : 0u);
        EXPECT_EQ(ui.calls(Call::ProgressStop).size(), GetParam() ? 1u : 0u);
    }

    // Three steps; the first shows two texts joined by a newline.
    const std::vector<std::string> allSteps_{Spredit::Text9148 + "\n" + Sprsysfunc::Text11054, Spredit::Text9173,
                                             Spredit::Text9242};
};

TEST_P(ResetTest, GivesANewDeviceAgainAndKeepsTheQuestionSwitch)
{
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    // Only the count of each type is compared, so handles, names and parents may change across the
    // reset.
    const auto types = [](const auto& objects) {
        std::multiset<int> out;
        for (const auto& [handle, object] : objects)
            out.insert(std::get<0>(object));
        return out;
    };
    const auto before = types(Objects(*device));
    device->NoDeleteQuestion = false;
    const testsupport::ScriptedUi ui;
    EXPECT_TRUE(device->Reset(GetParam()));
    // The switch was set to false before the reset, and the reset must leave it at that value.
    EXPECT_FALSE(device->NoDeleteQuestion);
    EXPECT_EQ(types(Objects(*device)), before);
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text;
    ExpectProgress(ui, allSteps_);
}

TEST_P(ResetTest, ToldOfAnObjectItCannotSwitchOffAndGoesOnWithThePhysicalAddress)
{
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    // A communication object of a display order the project does not have.
    TDatenStruktur* broken = device->GetDatenSatz(0, device->GetDevice()->GetHandle(), 999);
    broken->Typ = DT_ETS_OBJEKT;
    broken->Name = "Kaputt";
    broken->Param4 = 77;
    broken->Param16 = 9999;

    const testsupport::ScriptedUi ui;
    EXPECT_TRUE(device->Reset(GetParam()));
    // The host's refusal as the model reports it, then the reset's own warning: the same with and
    // without the progress dialog.
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_NE(ui.boxes()[0].text.find("DisplayOrder: 9999"), std::string::npos);
    EXPECT_EQ(ui.boxes()[1].text,
              Sprsysfunc::Text11055 + "\n" + Spraddrlink::Text1020 + ": Kaputt\n" + Spraddrlink::Text1019 + ": 77");
    EXPECT_EQ(ui.boxes()[1].caption, Spredit::Text9018);
    EXPECT_EQ(ui.boxes()[1].style, static_cast<unsigned>(platform::MB_ICONWARNING));
    auto* system = dynamic_cast<TTalvoSystem*>(device->GetDevice());
    ASSERT_NE(system, nullptr);
    // The physical address is still taken over from the project despite the warning, and it is not
    // empty.
    EXPECT_EQ(system->GetPhysAdr(), device->GetPhysAdr(DeviceProject::DeviceId));
    EXPECT_FALSE(system->GetPhysAdr().empty());
    EXPECT_EQ(CountOfTyp(*device, DT_TALVO_DISPLAY), 1);
    ExpectProgress(ui, allSteps_);
}

TEST_P(ResetTest, AnExceptionLeavesWithTheDialogClosedAndTheSwitchRestored)
{
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    device->NoDeleteQuestion = false;
    device->SetInitModus(INIT_MODUS_USER_DATEN);
    // In user-file mode the reset reaches the import after its first two steps; the throw skips
    // the third step, yet the dialog must be stopped and the switch restored.
    project_.MainWindow().OnImportUserDaten = []() -> bool { throw std::runtime_error("import broke"); };

    const testsupport::ScriptedUi ui;
    EXPECT_THROW(device->Reset(GetParam()), std::runtime_error);
    EXPECT_FALSE(device->NoDeleteQuestion);
    ExpectProgress(ui, {allSteps_[0], allSteps_[1]});
}

// Bool runs false and then true; the generator gives each run a readable name.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutProgress, ResetTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithProgress" : "WithoutProgress"; });

// A reset by the init mode of that moment: an import builds its own views, every other way the
// device rebuilds the configuration windows.
struct ResetModeCase {
    const char* Name;
    std::uint8_t Mode;
    bool ImportAnswer;
    bool Rebuilt;
    // The number of message boxes the reset shows in that mode.
    std::size_t Boxes;
};

class ResetModeTest : public NewDeviceTest, public ::testing::WithParamInterface<ResetModeCase> {};

TEST_P(ResetModeTest, RebuildsTheWindowsUnlessAnImportDidTheWork)
{
    const ResetModeCase& c = GetParam();
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    CountingWindow first;
    CountingWindow second;
    ProjectMainWindow& window = project_.MainWindow();
    // The null entry between the two windows must be passed over, while both real windows are
    // counted.
    window.Windows = {&first, nullptr, &second};
    window.OnImportUserDaten = [&c] { return c.ImportAnswer; };
    device->SetInitModus(c.Mode);
    // The file path points to a file that does not exist, so the fixed-file mode falls back to the
    // user-file import, whose answer comes from the case.
    device->SetInitFileCreate(project_.Folder() + "missing.bu12");

    const testsupport::ScriptedUi ui;
    EXPECT_TRUE(device->Reset(true));
    // first and second are locals and the main window lives on in project_, so the list is cleared
    // before they go out of scope.
    window.Windows.clear();
    // Each rebuilt window is dropped once and initialised once; after a successful import neither
    // call happens.
    const int expected = c.Rebuilt ? 1 : 0;
    for (const CountingWindow* counted : {&first, &second}) {
        EXPECT_EQ(counted->Rebuilt, expected);
        EXPECT_EQ(counted->Dropped, expected);
    }
    EXPECT_EQ(ui.boxes().size(), c.Boxes);
    EXPECT_FALSE(ui.progressOpen());
}

INSTANTIATE_TEST_SUITE_P(Modes, ResetModeTest,
                         ::testing::Values(ResetModeCase{"Defaults", INIT_MODUS_DEFAULT, false, true, 0},
                                           ResetModeCase{"UserFileImported", INIT_MODUS_USER_DATEN, true, false, 0},
                                           ResetModeCase{"UserFileFails", INIT_MODUS_USER_DATEN, false, true, 1},
                                           ResetModeCase{"MissingFixedFileThenUserFileImported",
                                                         INIT_MODUS_DATEN_IMPORT, true, false, 0},
                                           ResetModeCase{"Unknown", 7, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NewDeviceTest, AResetWhoseCreationFailsAnswersFalseAndKeepsWhatItDid)
{
    auto device = project_.MakeDevice();
    ASSERT_TRUE(device->CreateNewDevice(project_.Window())) << project_.LastBox();
    CountingWindow window;
    project_.MainWindow().Windows = {&window};
    // Display order 61 holds the key count; 0 makes the creation after the reset's deletion fail,
    // as in the NoKeys case.
    SetParameter(DeviceProject::DeviceId, 61, 0);

    const testsupport::ScriptedUi ui;
    EXPECT_FALSE(device->Reset(true));
    project_.MainWindow().Windows.clear();
    // The old objects are gone and switched off in the project; no new ones were made.
    EXPECT_EQ(device->GetDevice(), nullptr);
    EXPECT_TRUE(device->GetDataPointerMap().empty());
    const TEtsDeviceParam parameters(project_.MainWindow().GetEts2Cdi(), DeviceProject::DeviceId);
    // The old objects' values at 3300, 3305 and 4100 are left at 0 in the project, with no new
    // creation to set them again.
    for (const int order : {3300, 3305, 4100}) {
        std::int32_t value = -1;
        EXPECT_FALSE(parameters.GetDeviceParamData(static_cast<std::int16_t>(order), value)) << order;
        EXPECT_EQ(value, 0) << order;
    }
    // The window is still rebuilt once although creation failed.
    EXPECT_EQ(window.Rebuilt, 1);
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text;
    EXPECT_FALSE(ui.progressOpen());
}

} // namespace
