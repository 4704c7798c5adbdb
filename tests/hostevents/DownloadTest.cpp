/*
 * Calls the main window's OnCdiDoDownload2 directly, with journaling target systems, and checks
 * for each mode which target calls are made, what answer comes back, what the simulated bus holds
 * afterwards, and that the program ends. A failure for one operation is written into the project's
 * simulated bus before Start. Further tests cover a device that was not handed over, a host
 * refused by its version, exceptions thrown by the read-out, and SetSystemFlags with a null target
 * or no device.
 */
#include "texts/Spredit.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SimulatedBus.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "tests/hostevents/DownloadDoubles.h"
#include "tests/hostevents/HostEventFixture.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace hosttest {
namespace {

// The demo project with its devices on the bus, and the main window making journaling target
// systems.
class Download : public HostEventFixture {
protected:
    Download()
    {
        // The main window makes its target systems through Targets, which records every call in
        // Journal and counts the systems it makes in Made.
        Devicelink = &Targets;
        host::TProjectDatabase project(ProjectPath);
        host::TSimulatedBus(project.Sql()).PutProjectDevices();
    }

    // The handler writes ReturnNow and Result into the returned Answers. Both addresses are parsed
    // from dotted text, and a default programming structure is passed.
    Answers Raise(std::int32_t id, const char* newAddress, const char* oldAddress, std::int16_t mode)
    {
        Answers answers;
        const tagEIB_BASE_PROGRAMMING programming;
        Main->OnCdiDoDownload2(answers.ReturnNow, answers.Result, id, *host::ParsePhysicalAddress(newAddress),
                               *host::ParsePhysicalAddress(oldAddress), programming, mode);
        return answers;
    }
    // Opens the project for this one write; the chosen outcome applies to the named operation on
    // the simulated bus.
    void Force(const std::string& operation, host::TSimOutcome outcome) const
    {
        host::TProjectDatabase project(ProjectPath);
        host::TSimulatedBus(project.Sql()).SetOutcome(operation, outcome);
    }
    // Returns the bus device at the given address, or nothing if no device is there.
    std::optional<host::TBusDevice> OnBus(const char* address) const
    {
        host::TProjectDatabase project(ProjectPath);
        return host::TSimulatedBus(project.Sql()).Device(*host::ParsePhysicalAddress(address));
    }
    bool BlobWritten() const
    {
        // The link's write log holds "blob 1" once device 1's data has been stored.
        return std::find(Link->Writes.begin(), Link->Writes.end(), "blob 1") != Link->Writes.end();
    }
    // The journal entry of the current device's download flags.
    std::string FlagsEntry() const
    {
        // The six flags are read from the device as it is after the request. For example, all of
        // them false gives "SetFlags 0 0 0 0 0 0".
        bool flags[6] = {};
        Main->AktDevInst->GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
        std::string entry = "SetFlags";
        for (const bool flag : flags)
            entry += flag ? " 1" : " 0";
        return entry;
    }

    JournalingTargets Targets;
};

// One request: mode, addresses, the operation forced to fail (none: all succeed), the calls after
// the configuration ("SetFlags" stands for the flags' entry) and the answer.
struct DownloadCase {
    const char* Name;
    std::int16_t Mode;
    const char* New;
    const char* Old;
    const char* Failing;
    std::vector<std::string> Steps;
    std::int32_t Result;
};

void PrintTo(const DownloadCase& request, std::ostream* out)
{
    *out << request.Name;
}

class DownloadModes : public Download, public ::testing::WithParamInterface<DownloadCase> {};

// The forced failure goes in before Start, so the program already sees it when the request
// arrives.
TEST_P(DownloadModes, CallsAnswerBusAndEnd)
{
    const DownloadCase& request = GetParam();
    if (request.Failing != nullptr)
        Force(request.Failing, host::TSimOutcome::Fail);
    Start();
    const Answers answers = Raise(1, request.New, request.Old, request.Mode);
    EXPECT_TRUE(answers.ReturnNow);
    EXPECT_EQ(answers.Result, request.Result);

    // Every mode shares these steps: construction, configuration from the request, and three mode
    // reads; the case's own steps follow, and destruction comes last.
    std::vector<std::string> expected = {"TTalvoZielsystem",
                                         "SetMedium 1",
                                         "SetWndSupport 0",
                                         "SetDeviceId 1",
                                         std::string("SetNewPhysAddr ") + request.New,
                                         std::string("SetOldPhysAddr ") + request.Old,
                                         "SetProg",
                                         "SetMode " + std::to_string(request.Mode),
                                         "GetMode",
                                         "GetMode",
                                         "GetMode"};
    // The flags entry is computed after the request, so it shows the flags the device actually
    // holds.
    for (const std::string& step : request.Steps)
        expected.push_back(step == "SetFlags" ? FlagsEntry() : step);
    expected.push_back("~TTalvoZielsystem");
    EXPECT_EQ(Targets.Journal, expected);

    // The device counts as moved only if address programming was among the steps and was not the
    // failing one. In Mode1AddressFails the step is there but forced to fail, so the device is
    // still found at 1.1.1 with no address time.
    const bool moved = std::find(request.Steps.begin(), request.Steps.end(), "ProgPhysAddress") != request.Steps.end()
                       && (request.Failing == nullptr || std::string(request.Failing) != "ProgPhysAddress");
    const auto device = OnBus(moved ? request.New : request.Old);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->AddressTime.empty(), !moved);
    // A download counts only when the answer is 1 and the last step was Download.
    // Mode2DownloadFails reaches Download but answers 0, so the bus holds no image and no download
    // time.
    const bool downloaded = request.Result == 1 && !request.Steps.empty() && request.Steps.back() == "Download";
    EXPECT_EQ(device->Image.rfind("TALVO-IMAGE\r\nDeviceId=1\r\nType=18\r\n", 0) == 0, downloaded) << device->Image;
    EXPECT_EQ(device->DownloadTime.empty(), !downloaded);

    // Whatever the mode or failure, the device data is stored, group addresses are marked not
    // loaded, the program ends and no box appears.
    EXPECT_TRUE(BlobWritten());
    EXPECT_FALSE(Main->AktDevInst->GrpAdrLoaded);
    EXPECT_TRUE(Ended);
    EXPECT_TRUE(Ui.boxes().empty());
}

std::vector<DownloadCase> Cases()
{
    // A download is flag setting, read-out and download; "both" puts address programming in front
    // of that. The compile is not a target call, so a failing compile leaves the read-out as the
    // last step.
    const std::vector<std::string> download = {"SetFlags", "Auslesen", "Download"};
    std::vector<std::string> both = {"ProgPhysAddress"};
    both.insert(both.end(), download.begin(), download.end());
    return {
        {"Mode0DoesNothing", 0, "1.1.1", "1.1.1", nullptr, {}, 0},
        {"Mode1ProgramsTheAddressOnly", 1, "1.1.9", "1.1.1", nullptr, {"ProgPhysAddress"}, 1},
        {"Mode1AddressFails", 1, "1.1.9", "1.1.1", "ProgPhysAddress", {"ProgPhysAddress"}, 0},
        {"Mode2Downloads", 2, "1.1.1", "1.1.1", nullptr, download, 1},
        {"Mode2ReadOutFails", 2, "1.1.1", "1.1.1", "Auslesen", {"SetFlags", "Auslesen"}, 0},
        {"Mode2CompileFails", 2, "1.1.1", "1.1.1", "TalvoCompiler", {"SetFlags", "Auslesen"}, 0},
        {"Mode2DownloadFails", 2, "1.1.1", "1.1.1", "Download", download, 0},
        {"Mode3AddressFailsAndNothingIsDownloaded", 3, "1.1.9", "1.1.1", "ProgPhysAddress", {"ProgPhysAddress"}, 0},
        {"Mode3ProgramsTheAddressAndDownloads", 3, "1.1.9", "1.1.1", nullptr, both, 1},
        {"Mode4Downloads", 4, "1.1.1", "1.1.1", nullptr, download, 1},
        {"Mode4DownloadFails", 4, "1.1.1", "1.1.1", "Download", download, 0},
        {"Mode5DownloadsWithoutTheAddress", 5, "1.1.1", "1.1.1", nullptr, download, 1},
        {"Mode5ReadOutFails", 5, "1.1.1", "1.1.1", "Auslesen", {"SetFlags", "Auslesen"}, 0},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, DownloadModes, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DownloadCase>& info) {
                             return std::string(info.param.Name);
                         });

// Device 99 is not known to the main window, so SetDevice fails: a box names the handler and the
// failing call, no target system is made, the answer is 0 and the program ends.
TEST_F(Download, ADeviceThatIsNotHandedOverShowsTheBoxAndEnds)
{
    Start();
    const Answers answers = Raise(99, "1.1.1", "1.1.1", 2);
    EXPECT_EQ(answers.Result, 0);
    ASSERT_FALSE(Ui.boxes().empty());
    EXPECT_EQ(Ui.boxes().back().text, "TFormMain::OnCdiDoDownload2, SetDevice");
    EXPECT_EQ(Ui.boxes().back().caption, Spredit::Text9048);
    EXPECT_EQ(Ui.boxes().back().style, 0u);
    EXPECT_EQ(Targets.Made, 0);
    EXPECT_TRUE(Ended);
}

TEST_F(Download, AnOldHostIsRefusedAndTheProgramWaitsForItsTimeOut)
{
    // Start comes after the host version is set, so the program runs with that version.
    HostVersion(0x00010002, 100);
    Start();
    // The close timer is turned off first, so finding it on afterwards shows that the refusal
    // turned it on. The program then waits for the timer instead of ending, with no target and no
    // device instance made.
    Main->TimerTimeoutClose.SetEnabled(false);
    const Answers answers = Raise(1, "1.1.1", "1.1.1", 2);
    EXPECT_EQ(answers.Result, 0);
    EXPECT_TRUE(answers.ReturnNow);
    EXPECT_EQ(Targets.Made, 0);
    EXPECT_TRUE(Main->MapDevInst.empty());
    EXPECT_TRUE(Main->TimerTimeoutClose.Enabled());
    EXPECT_FALSE(Ended);
}

struct ExceptionCase {
    const char* Name;
    host::TSimOutcome Outcome;
    std::string Text;
    std::string Detail;
};

void PrintTo(const ExceptionCase& kind, std::ostream* out)
{
    *out << kind.Name;
}

class DownloadThrows : public Download, public ::testing::WithParamInterface<ExceptionCase> {};

TEST_P(DownloadThrows, ShowsTheDetailBoxAnswersZeroAndEnds)
{
    // The read-out is forced to throw one of the two exception kinds.
    Force("Auslesen", GetParam().Outcome);
    Start();
    const Answers answers = Raise(1, "1.1.1", "1.1.1", 2);
    EXPECT_EQ(answers.Result, 0);
    ASSERT_EQ(Ui.detailBoxes().size(), 1u);
    const auto& box = Ui.detailBoxes()[0];
    EXPECT_EQ(box.text, GetParam().Text);
    EXPECT_EQ(box.caption, Spredit::Text9048);
    EXPECT_EQ(box.detail, GetParam().Detail);
    EXPECT_EQ(box.function, "TFormMain::OnCdiDoDownload2");
    // Unlike the plain box of a missing device, this is a detail box with style 16 that names the
    // handler; the target is still destroyed and the data still stored.
    EXPECT_EQ(box.style, 16u);
    EXPECT_EQ(Targets.Journal.back(), "~TTalvoZielsystem");
    EXPECT_TRUE(BlobWritten());
    EXPECT_TRUE(Ended);
}

// A platform exception's detail adds the operation and its message after the text; any other kind
// gives the text alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DownloadThrows,
    ::testing::Values(ExceptionCase{"Platform", host::TSimOutcome::PlatformException, "Ausnahme-Fehler",
                                    "Ausnahme-Fehler\nAuslesen: the bus failed"},
                      ExceptionCase{"Other", host::TSimOutcome::OtherException, "Unbekannter Fehler",
                                    "Unbekannter Fehler"}),
    [](const ::testing::TestParamInfo<ExceptionCase>& info) { return std::string(info.param.Name); });

TEST_F(Download, SystemFlagsGoNowhereWithoutATargetOrADevice)
{
    Start();
    // A null target does nothing, and a real target without a current device gets no entry beyond
    // its construction.
    Main->SetSystemFlags(nullptr);
    TTalvoZielsystem target(nullptr, nullptr);
    Main->SetSystemFlags(&target);
    EXPECT_EQ(target.Journal(), std::vector<std::string>{"TTalvoZielsystem"});
    ASSERT_TRUE(Main->SetDevice(1, false));
    // Once a device is set, the null target still does nothing, and the real target gets exactly
    // one flags entry.
    Main->SetSystemFlags(nullptr);
    Main->SetSystemFlags(&target);
    EXPECT_EQ(target.Journal(), (std::vector<std::string>{"TTalvoZielsystem", FlagsEntry()}));
}

} // namespace
} // namespace hosttest
