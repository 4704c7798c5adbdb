// Each road a person takes that changes the project reaches the project whole or not at all: the
// project refuses each of the road's writes in turn (a trigger of its own), and afterwards its
// objects, links, parameters and blocks are as before, the backup is untouched and a box says
// that the device is unchanged. And while a road asks the person, another writer can write.
#include "tests/tour/PersonRoads.h"

#include "texts/Spredit.h"
#include "app/AutomationEditing.h"
#include "app/AutomationInput.h"
#include "app/DataModule.h"
#include "app/FormMain.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "dialogs/options/DlgOptionen.h"
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/DlgGlobalParameterStatus.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelectDevice.h"
#include "dialogs/project/FDlgGaCheck.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "host/HostDeviceRows.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ObjectLinks.h"
#include "platform/Cp1252.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "tests/support/DeviceInvariants.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTextEdit>
#include <QGuiApplication>
#include <QMessageBox>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using tour::TTour;
using namespace tour;

// The project's tables a road writes.
constexpr const char* Written[] = {"device_blob",  "device_parameter", "device_object", "main_group",
                                   "middle_group", "sub_group",        "sub_to_object"};

constexpr char Unchanged[] = "Das Ger\xE4t ist unver\xE4ndert.";

// Counts the project's row writes; refuses the one of that number (0: none).
void PlanRefusal(const std::string& path, int refused)
{
    host::TProjectDatabase project(path);
    project.Sql().Execute("CREATE TABLE IF NOT EXISTS refusal_plan (refused INTEGER, seen INTEGER)");
    project.Sql().Execute("DELETE FROM refusal_plan");
    project.Sql().Execute("INSERT INTO refusal_plan VALUES (" + std::to_string(refused) + ", 0)");
    for (const char* table : Written)
        for (const char* write : {"INSERT", "UPDATE", "DELETE"}) {
            const std::string name = std::string("refusal_") + table + "_" + write;
            project.Sql().Execute("DROP TRIGGER IF EXISTS " + name);
            project.Sql().Execute("CREATE TRIGGER " + name + " BEFORE " + write + " ON " + table
                                  + " BEGIN UPDATE refusal_plan SET seen = seen + 1;"
                                    " SELECT RAISE(ABORT, 'refused by the project') FROM refusal_plan"
                                    " WHERE seen = refused; END");
        }
}

int WritesSeen(const std::string& path)
{
    host::TProjectDatabase project(path);
    host::TSqlStatement query(project.Sql(), "SELECT seen FROM refusal_plan");
    return query.Step() ? query.Int(0) : -1;
}

// The first row that differs, before and after.
std::string FirstDifference(const std::string& before, const std::string& after)
{
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start])
        ++start;
    start = before.rfind('\n', start) == std::string::npos ? 0 : before.rfind('\n', start) + 1;
    const auto line = [start](const std::string& rows) {
        const std::string rest = start < rows.size() ? rows.substr(start) : std::string();
        return rest.substr(0, std::min<std::size_t>(rest.find('\n'), 200));
    };
    return "before [" + line(before) + "] after [" + line(after) + "]";
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "[" + text + "] ";
    return joined;
}

struct Road {
    const char* name;
    // The person's steps, on a tour that shows the device.
    std::function<void(TTour&)> take;
    // What the person did before, stored in the project before the road.
    std::function<void(TTour&)> prepare = {};
    // The person's answer to a dialog of the road (boxes are answered Yes).
    tour::TTourUi::TModalHandler dialog = {};
    // What a box or report says after a refused write; none for a host's event, whose host is
    // told by the reply and takes its own work back.
    const char* told = Unchanged;
    // The last writes are the end of the edit after the road (its block with the windows' state),
    // which the road's whole does not hang on.
    int endWrites = 0;
    // Settings the installation has.
    std::vector<tour::TTourStart::TSetting> settings = {};
    // Under another program's write lock: a part of the road's question that it waits for to
    // take the lock (its step before writes); none: it holds the lock before the road.
    const char* lockAt = nullptr;
};

// What the person did before the road, every question answered Ja.
void Prepare(TTour& tour, const Road& road)
{
    if (!road.prepare)
        return;
    tour.Ui().OnModal([](QWidget&) { return static_cast<int>(platform::IDYES); });
    road.prepare(tour);
    TTour::Pump();
}

// The link dialog's answer: the address typed, the name after it, Return.
tour::TTourUi::TModalHandler LinkTo(const char* address, const char* name)
{
    return [address, name](QWidget& shown) {
        auto* dialog = dynamic_cast<TDlgLinkToGrpAddr*>(&shown);
        EXPECT_NE(dialog, nullptr) << "not the link dialog";
        if (dialog == nullptr)
            return tour::TTourUi::Escape;
        QTest::keyClick(dialog->EditGrpAddr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->EditGrpAddr, QString::fromUtf8(address));
        QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Tab);
        QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->EditGrpAddrName, QString::fromUtf8(name));
        QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_Return);
        return dialog->result();
    };
}

void LinkDialog(TTour& tour)
{
    ASSERT_TRUE(tour.Select("Uhrzeit [Empfangen]"));
    ASSERT_TRUE(tour.Trigger("ALinkObjToGrpAddr"));
}

// The key's function gone in the editor, while the project holds it still (as a host's older
// copy of the device would): its parameters and objects put back as they were.
void KeyFunctionLeftInTheProject(TTour& tour)
{
    {
        HostWrites host(tour.Project());
        host.Sql().Execute("CREATE TABLE kept_parameter AS SELECT * FROM device_parameter");
        host.Sql().Execute("CREATE TABLE kept_object AS SELECT * FROM device_object");
    }
    KeyFunction(tour, "Taste 3", "Keine Funktion");
    HostWrites host(tour.Project());
    host.Sql().Execute("UPDATE device_parameter SET value = (SELECT k.value FROM kept_parameter k WHERE k.id = "
                       "device_parameter.id)");
    host.Sql().Execute("INSERT OR IGNORE INTO device_object SELECT * FROM kept_object");
    host.Sql().Execute("UPDATE device_object SET active = (SELECT k.active FROM kept_object k WHERE k.id = "
                       "device_object.id)");
    host.Sql().Execute("DROP TABLE kept_parameter");
    host.Sql().Execute("DROP TABLE kept_object");
}

// The records the model writes now (the record section of its block; the other sections hold
// its time, its stamp and the tree's open nodes).
std::string ModelBlock(TDeviceInstanz* model)
{
    if (model == nullptr)
        return {};
    platform::TMemoryStream stream;
    model->CopyStrukturDatenToDB(nullptr, &stream);
    const std::string& block = stream.Bytes();
    const auto records = TBlobSection::Find(block, DataBlockNames::SectionDB);
    return records ? block.substr(records->ContentBegin, records->ContentSize()) : block;
}

// The check of the project as the options dialog's button runs it.
int CheckInOptions(QWidget& shown)
{
    if (auto* options = dynamic_cast<TDlgOptionen*>(&shown)) {
        QTest::mouseClick(options->ButtonDBCheck, Qt::LeftButton);
        TTour::Pump();
    }
    return tour::TTourUi::Escape;
}

class WholeRoad : public ::testing::TestWithParam<Road> {
protected:
    // The road on a fresh program whose project refuses the write of that number (0: none);
    // whether the project then holds the road.
    struct Outcome {
        bool Changed = false;
        std::string Difference;
        int Seen = 0;
        std::vector<std::string> Boxes;
    };
    // With a disk: the project lies on it, which is full once the person takes the road.
    Outcome Take(int refused, const testsupport::SmallDisk* disk = nullptr, const std::string& diskFolder = {})
    {
        tour::TTourStart start;
        start.Settings = GetParam().settings;
        start.ProjectFolder = diskFolder;
        TTour tour(start, "unused");
        Show(tour);
        const std::string project = tour.Project();
        const std::string backup = tour.Main().AktDevInst->AutoSaveFile;
        Prepare(tour, GetParam());
        PlanRefusal(project, refused);
        const std::string before = ProjectRows(project, Written);
        TDeviceInstanz* const model = tour.Main().AktDevInst;
        const std::string modelBefore = ModelBlock(model);
        const bool backupThere = platform::IsFile(backup);
        const std::string backupBefore = backupThere ? platform::ReadWholeFile(backup) : std::string();
        if (disk != nullptr)
            disk->Fill();
        Outcome outcome;
        tour.Ui().OnModal([&outcome](QWidget& shown) {
            if (const auto* box = qobject_cast<QMessageBox*>(&shown)) {
                outcome.Boxes.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
                return static_cast<int>(platform::IDYES);
            }
            for (const QTextEdit* report : shown.findChildren<QTextEdit*>())
                outcome.Boxes.push_back(platform::Utf8ToCp1252(report->toPlainText().toStdString()));
            return GetParam().dialog ? GetParam().dialog(shown) : static_cast<int>(platform::IDYES);
        });
        GetParam().take(tour);
        TTour::Pump();
        const std::string after = ProjectRows(project, Written);
        outcome.Changed = after != before;
        outcome.Difference = FirstDifference(before, after);
        outcome.Seen = WritesSeen(project);
        if ((refused > 0 || disk != nullptr) && !outcome.Changed) {
            EXPECT_EQ(platform::IsFile(backup), backupThere) << "write " << refused;
            if (backupThere) {
                EXPECT_EQ(platform::ReadWholeFile(backup), backupBefore) << "write " << refused;
            }
            // The model kept is as before the road: the next end writes the same block.
            if (tour.Main().AktDevInst == model) {
                EXPECT_EQ(ModelBlock(model), modelBefore) << "write " << refused;
            }
        }
        // A road taken whole leaves model, block and project in agreement.
        if (refused == 0 && disk == nullptr && tour.Main().AktDevInst != nullptr) {
            EXPECT_DEVICE_INVARIANTS(*tour.Main().AktDevInst);
        }
        tour.Ui().OnModal({});
        return outcome;
    }
    // Whether a box or report said what the road tells after a failed write.
    static bool Told(const Outcome& outcome)
    {
        return std::any_of(outcome.Boxes.begin(), outcome.Boxes.end(),
                           [](const std::string& text) { return text.find(GetParam().told) != std::string::npos; });
    }
};

TEST_P(WholeRoad, EachRefusedWriteLeavesTheProjectAsBefore)
{
    const Outcome whole = Take(0);
    ASSERT_TRUE(whole.Changed) << "the road writes nothing";
    const int writes = whole.Seen - GetParam().endWrites;
    ASSERT_GT(writes, 0);
    // Every write of a short road; of a long one the first ones, the last and some between.
    std::vector<int> rows;
    for (int row = 1; row <= writes; row += row < 4 ? 1 : std::max(1, writes / 4))
        rows.push_back(row);
    if (rows.back() != writes)
        rows.push_back(writes);
    for (const int row : rows) {
        const Outcome refused = Take(row);
        EXPECT_FALSE(refused.Changed) << "write " << row << " of " << writes
                                      << " refused, the rest stayed: " << refused.Difference;
        if (GetParam().told == nullptr)
            continue;
        EXPECT_TRUE(Told(refused)) << "write " << row << ": no box says "
                                   << platform::ToQString(GetParam().told).toStdString()
                                   << "; boxes: " << platform::ToQString(Joined(refused.Boxes)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    FunctionSwitch, WholeRoad,
    ::testing::Values(Road{"Scenes", [](TTour& tour) { SwitchOn(tour, "Szenen-Funktion=Ja"); }},
                      Road{"TimeSwitch", [](TTour& tour) { SwitchOn(tour, "Schaltuhr 1=Ja"); }},
                      Road{"ExtensionUnit", [](TTour& tour) { SwitchOn(tour, "Reglernebenstellen-Funktion=Ja"); },
                           [](TTour& tour) { SwitchOn(tour, "Raumtemperaturregler-Funktion=Nein"); }}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Reset, WholeRoad,
                         ::testing::Values(Road{"Defaults", [](TTour& tour) { tour.Trigger("ADefault"); },
                                                [](TTour& tour) { SwitchOn(tour, "Szenen-Funktion=Ja"); }}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The project's disk is full as the road writes: the project, its block and the backup are as
// before, and the person is told.
using WholeRoadOnAFullDisk = WholeRoad;

TEST_P(WholeRoadOnAFullDisk, LeavesTheProjectAsBefore)
{
    const testsupport::TempDir dir;
    const std::string folder = dir.path().string() + "/disk";
    const testsupport::SmallDisk disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of its own can be mounted here (needs root)";
    const Outcome full = Take(0, &disk, folder);
    EXPECT_FALSE(full.Changed) << full.Difference;
    EXPECT_TRUE(Told(full)) << "no box says " << platform::ToQString(GetParam().told).toStdString()
                            << "; boxes: " << platform::ToQString(Joined(full.Boxes)).toStdString();
}

const Road KeyOff{"NoFunction", [](TTour& tour) { KeyFunction(tour, "Taste 3", "Keine Funktion"); }};
const Road PasteKey{"KeyOntoKey", [](TTour& tour) { PasteKeyOnto(tour, "Taste 3", "Taste 1"); },
                    [](TTour& tour) { KeyFunction(tour, "Taste 1", "Keine Funktion"); }};
const Road LinkNewAddress{"NewAddress", LinkDialog, {}, LinkTo("7/3/9", "Istwert Flur")};

INSTANTIATE_TEST_SUITE_P(Roads, WholeRoadOnAFullDisk, ::testing::Values(KeyOff, PasteKey, LinkNewAddress),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The tree as the person sees it: each node by its path, whether it is open, and the chosen one.
std::vector<std::string> TreeAsSeen(const TTreeView& tree)
{
    std::vector<std::string> seen;
    for (const TTreeNode* node : tree.Nodes()) {
        if (node == nullptr)
            continue;
        std::string path;
        for (const TTreeNode* step = node; step != nullptr; step = step->Parent())
            path = step->Text() + "/" + path;
        seen.push_back(path + (node->isExpanded() ? " offen" : "") + (node == tree.Selected() ? " gew\xE4hlt" : ""));
    }
    return seen;
}

// A refused road leaves the person where they stood: the same nodes open, the same node chosen.
TEST(RefusedRoad, LeavesTheTreeAsItWas)
{
    TTour tour(tour::TTourStart{}, "unused");
    Show(tour);
    Person person(tour);
    person.ExpandAll();
    person.Click("Taste 3");
    const std::vector<std::string> before = TreeAsSeen(*tour.Window().Tree);
    ASSERT_GT(std::count_if(before.begin(), before.end(),
                            [](const std::string& node) { return node.find(" offen") != std::string::npos; }),
              1);
    PlanRefusal(tour.Project(), 1);
    std::vector<std::string> boxes;
    AnswerYesKeepingBoxes(tour, boxes);
    person.Set("Funktion der Taste=Keine Funktion");
    tour.Ui().OnModal({});
    ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const std::string& box) {
        return box.find(Unchanged) != std::string::npos;
    })) << "the write was not refused";
    EXPECT_EQ(TreeAsSeen(*tour.Window().Tree), before);
}

// A step of a road (a road of the person's begun within another) that fails and is taken back
// fails the road it is a step of: the outer road's own writes do not reach the project either, and
// its commit says so.
TEST(FailedStep, FailsTheRoadItIsAStepOf)
{
    TTour tour(tour::TTourStart{}, "unused");
    Show(tour);
    std::vector<std::string> boxes;
    AnswerYesKeepingBoxes(tour, boxes);
    TDeviceInstanzTalvo& device = *tour.Main().AktDevInst;
    const TEtsDeviceParam parameters(tour.Main().Ets2Cdi.get(), RoadDevice);
    const std::string before = ProjectRows(tour.Project(), Written);
    bool committed = true;
    {
        const std::unique_ptr<TUserRoad> road = device.Product().BeginUserRoad();
        ASSERT_EQ(parameters.SetDeviceParamData(TEtsDeviceParam::DeviceIdName, 7), DEVICE_PARAM_OK);
        {
            // The step writes, then fails: it is left without its commit.
            const std::unique_ptr<TUserRoad> step = device.Product().BeginUserRoad();
            ASSERT_EQ(parameters.SetDeviceParamData(TEtsDeviceParam::DeviceIdName, 8), DEVICE_PARAM_OK);
        }
        committed = road->Commit();
    }
    tour.Ui().OnModal({});
    EXPECT_FALSE(committed) << "the road whose step failed was committed";
    EXPECT_EQ(ProjectRows(tour.Project(), Written), before);
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [](const std::string& box) { return box.find(Unchanged) != std::string::npos; }),
              1)
        << "the failure was not told once";
}

INSTANTIATE_TEST_SUITE_P(KeySwitch, WholeRoad,
                         ::testing::Values(Road{"Dimming", [](TTour& tour) { KeyFunction(tour, "Taste 3", "Dimmen"); },
                                                [](TTour& tour) { KeyFunction(tour, "Taste 3", "Keine Funktion"); }},
                                           KeyOff),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Paste, WholeRoad, ::testing::Values(PasteKey),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(LinkDialog, WholeRoad,
                         ::testing::Values(Road{"ExistingAddress", LinkDialog, {}, LinkTo("1/0/2", "")},
                                           LinkNewAddress),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    HostEvent, WholeRoad,
    ::testing::Values(Road{"Link", [](TTour& tour) { HostLinks(tour, true); }, EndEdit, {}, nullptr},
                      Road{"Unlink",
                           [](TTour& tour) { HostLinks(tour, false); },
                           [](TTour& tour) {
                               EndEdit(tour);
                               HostLinks(tour, true);
                           },
                           {},
                           nullptr},
                      Road{"CopyDevice", [](TTour& tour) { HostMakes(tour, true); }, EndEdit, {}, nullptr},
                      Road{"NewDevice", [](TTour& tour) { HostMakes(tour, false); }, EndEdit, {}, nullptr, 2}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// A host's event on the device whose write the project refuses: the failure is said once (one
// box, and the event's result for the host), and the next event finds the device as the project
// holds it.
class RefusedHostEvent : public ::testing::TestWithParam<bool> {};

TEST_P(RefusedHostEvent, IsSaidOnceAndTheNextEventReadsTheDeviceAsTheProjectHoldsIt)
{
    const bool link = GetParam();
    TTour tour(tour::TTourStart{}, "unused");
    Show(tour);
    tour.Ui().OnModal([](QWidget&) { return static_cast<int>(platform::IDYES); });
    EndEdit(tour);
    if (!link) {
        HostLinks(tour, true);
        TTour::Pump();
    }
    const std::string before = ProjectRows(tour.Project(), Written);
    PlanRefusal(tour.Project(), 1);
    std::vector<std::string> boxes;
    AnswerYesKeepingBoxes(tour, boxes);
    std::vector<int> results;
    const std::int32_t object = DeviceObjectId(tour);
    const host::TLinkState hostBefore = HostChangesLink(tour, object, link);
    results.push_back(
        tour.Raise(link ? "LinkObjToSubGroup" : "UnlinkObjFromSubGroup", {RoadDevice, RoadObjectNumber, RoadSubGroup})
            .value("result")
            .toInt());
    TTour::Pump();
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(boxes.size(), 1u) << platform::ToQString(Joined(boxes)).toStdString();
    // The host takes its own link back, as it does for a refused event.
    {
        HostWrites host(tour.Project());
        host::RestoreLinkState(host.Sql(), hostBefore);
    }
    EXPECT_EQ(ProjectRows(tour.Project(), Written), before)
        << FirstDifference(before, ProjectRows(tour.Project(), Written));
    PlanRefusal(tour.Project(), 0);
    ASSERT_EQ(tour.Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
    ASSERT_NE(tour.Main().AktDevInst, nullptr);
    EXPECT_DEVICE_INVARIANTS(*tour.Main().AktDevInst);
    tour.Ui().OnModal({});
}

INSTANTIATE_TEST_SUITE_P(HostEvent, RefusedHostEvent, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Link" : "Unlink"; });

INSTANTIATE_TEST_SUITE_P(GlobalParameters, WholeRoad,
                         ::testing::Values(Road{"IntoAnotherDevice",
                                                GlobalParameterWizard,
                                                SecondDeviceEdited,
                                                AllIntoEveryDevice,
                                                "Datenblock nicht zur\xFC"
                                                "ckgeschrieben",
                                                0,
                                                {{"Options", "EnableGlobalParameter", "1"}}}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Check, WholeRoad,
                         ::testing::Values(Road{"Corrections", [](TTour& tour) { tour.Trigger("AOption"); },
                                                KeyFunctionLeftInTheProject, CheckInOptions,
                                                "Die Datenbank konnte nicht repariert werden."}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// Another program that holds the project's write lock past every wait, from when it is made
// until it goes.
class OtherWriter {
public:
    explicit OtherWriter(const std::string& project)
    {
        process_.start(QStringLiteral(WRITE_LOCK_HOLDER_PATH), {QString::fromStdString(project)});
        std::string said;
        QDeadlineTimer deadline(60000);
        while (said.find("held") == std::string::npos && !deadline.hasExpired()
               && (process_.state() != QProcess::NotRunning || process_.bytesAvailable() > 0)) {
            process_.waitForReadyRead(50);
            said += process_.readAllStandardOutput().toStdString();
        }
        EXPECT_NE(said.find("held"), std::string::npos)
            << "the other program did not take the project's write lock within a minute: " << said
            << process_.readAllStandardError().toStdString();
    }
    ~OtherWriter()
    {
        process_.closeWriteChannel();
        EXPECT_TRUE(process_.waitForFinished(60000)) << "the other program did not let the lock go within a minute";
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    // How a box names it (the system gives a program's name in 15 characters).
    std::string Named() const
    {
        return "von dem Programm write_lock_hold (Prozess " + std::to_string(process_.processId()) + ")";
    }

private:
    QProcess process_;
};

// How often the text holds the part.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Another program holds the project's write lock past the wait: the road stops at its first
// refused write and says once what stood in the way and that the device is unchanged; project,
// model and backup are as before. The other program takes the lock before the road, or, for a
// road whose own question comes after writes of its step before, while that question is open.
class LockedRoad : public ::testing::TestWithParam<Road> {};

TEST_P(LockedRoad, SaysOnceWhatStoodInTheWayAndThatNothingChanged)
{
    tour::TTourStart start;
    start.Settings = GetParam().settings;
    TTour tour(start, "unused");
    Show(tour);
    const std::string backup = tour.Main().AktDevInst->AutoSaveFile;
    Prepare(tour, GetParam());
    const std::string before = ProjectRows(tour.Project(), Written);
    const std::string modelBefore = ModelBlock(tour.Main().AktDevInst);
    const std::string backupBefore = platform::IsFile(backup) ? platform::ReadWholeFile(backup) : std::string();
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    std::optional<OtherWriter> holder;
    tour.Ui().OnModal([&](QWidget& shown) {
        if (const auto* box = qobject_cast<QMessageBox*>(&shown)) {
            const std::string text = platform::Utf8ToCp1252(box->text().toStdString());
            // The road's own question comes before its first write; the check of the device's
            // objects against the project follows every restore, whole or not.
            if (text != Spredit::Text9033)
                (box->standardButtons().testFlag(QMessageBox::Yes) ? questions : boxes).push_back(text);
            if (!holder && GetParam().lockAt != nullptr && text.find(GetParam().lockAt) != std::string::npos)
                holder.emplace(tour.Project());
            return static_cast<int>(platform::IDYES);
        }
        return GetParam().dialog ? GetParam().dialog(shown) : static_cast<int>(platform::IDYES);
    });
    if (GetParam().lockAt == nullptr)
        holder.emplace(tour.Project());
    GetParam().take(tour);
    TTour::Pump();
    ASSERT_TRUE(holder.has_value()) << "no question of the road showed " << GetParam().lockAt;
    const std::string named = holder->Named();
    holder.reset();
    tour.Ui().OnModal({});
    ASSERT_EQ(boxes.size(), 1u) << questions.size()
                                << " questions; boxes: " << platform::ToQString(Joined(boxes)).toStdString();
    EXPECT_NE(boxes.front().find(GetParam().told), std::string::npos)
        << platform::ToQString(boxes.front()).toStdString();
    EXPECT_NE(boxes.front().find("Das Projekt ist " + named + " zum Schreiben gesperrt"), std::string::npos)
        << platform::ToQString(boxes.front()).toStdString();
    EXPECT_EQ(ProjectRows(tour.Project(), Written), before);
    // A road on the device being edited leaves its model as it was (an open has none before it).
    if (!modelBefore.empty()) {
        EXPECT_EQ(ModelBlock(tour.Main().AktDevInst), modelBefore);
    }
    EXPECT_EQ(platform::IsFile(backup) ? platform::ReadWholeFile(backup) : std::string(), backupBefore);
}

// The device's data as the export writes it, with the scene function on, in a file beside the
// project; the scene function then switched off again.
std::string ImportFile(TTour& tour)
{
    return (std::filesystem::path(tour.Project()).parent_path() / "Import.bup").string();
}

void ExportedWithScenes(TTour& tour)
{
    SwitchOn(tour, "Szenen-Funktion=Ja");
    platform::TMemoryStream stream;
    {
        TDeviceInstanz::TRecordTable records("", 0);
        tour.Main().AktDevInst->CopyStrukturDatenToDB(&records, &stream);
    }
    platform::WriteFileAtomically(ImportFile(tour), stream.Bytes());
    SwitchOn(tour, "Szenen-Funktion=Nein");
}

// The import's choice taken as it opens.
int TakeTheImportsChoice(QWidget&)
{
    return static_cast<int>(platform::IDOK);
}

const Road ImportTheExport{"Import",
                           [](TTour& tour) {
                               tour.Ui().AnswerOpenFile(ImportFile(tour));
                               tour.Trigger("AImport");
                           },
                           ExportedWithScenes, TakeTheImportsChoice, "Das Ger\xE4t ist unver\xE4ndert"};

// The first key pair made a rocker in the grid of the keys' operation.
const Road KeyPairRocker{"KeyPair", [](TTour& tour) {
                             Person person(tour);
                             person.ExpandAll();
                             person.Click("Bedienung");
                             person.Set("Tastenpaar 1=Wippe");
                         }};

// The device configured and its edit ended; then its stored block lost its records and no backup
// is left to stand in: the next open asks whether the device is made anew. The open's own step
// (the device's id in the project) writes before that question.
void ConfiguredBlockDamagedWithoutBackup(TTour& tour)
{
    SwitchOn(tour, "Szenen-Funktion=Ja");
    const std::filesystem::path backup = tour.Main().AktDevInst->AutoSaveFile;
    EndEdit(tour);
    {
        HostWrites host(tour.Project());
        const std::string block = host::ReadDeviceBlob(host.Sql(), RoadDevice).value_or("");
        const std::size_t from = block.find("<DB>\r\n");
        const std::size_t to = block.find("</DB>");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << "no record section in the block";
        ASSERT_TRUE(host::WriteDeviceBlob(host.Sql(), RoadDevice, block.substr(0, from + 6) + block.substr(to)));
    }
    // Every copy of the device beside its backup goes: "<id>.bus" and "<id>.<tag>.bus".
    const std::string id = std::to_string(RoadDevice) + ".";
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(backup.parent_path()))
        if (file.path().filename().string().starts_with(id))
            std::filesystem::remove(file.path());
}

void OpenTheDevice(TTour& tour)
{
    tour.Raise("EditParameters", {RoadDevice});
}

INSTANTIATE_TEST_SUITE_P(Roads, LockedRoad,
                         ::testing::Values(Road{"TakeBackup",
                                                [](TTour& tour) { tour.Trigger("ARestoreSaveCopy"); },
                                                [](TTour& tour) {
                                                    SwitchOn(tour, "Szenen-Funktion=Ja");
                                                    tour.Trigger("AAutoSave");
                                                    SwitchOn(tour, "Szenen-Funktion=Nein");
                                                },
                                                {},
                                                "Das Ger\xE4t ist unver\xE4ndert"},
                                           Road{"Reset", [](TTour& tour) { tour.Trigger("ADefault"); },
                                                [](TTour& tour) { SwitchOn(tour, "Szenen-Funktion=Ja"); }},
                                           KeyOff, ImportTheExport, KeyPairRocker,
                                           Road{"Corrections", [](TTour& tour) { tour.Trigger("AOption"); },
                                                KeyFunctionLeftInTheProject, CheckInOptions,
                                                "Das Projekt und das Ger\xE4t sind unver\xE4ndert."},
                                           Road{"MakeAnew",
                                                OpenTheDevice,
                                                ConfiguredBlockDamagedWithoutBackup,
                                                {},
                                                Unchanged,
                                                0,
                                                {},
                                                "neu angelegt werden?"}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// A device made anew in place of a damaged block without a copy and the project's alignment with
// it are one road: a write of either refused, the project keeps the damaged device as it was.
INSTANTIATE_TEST_SUITE_P(MakeAnew, WholeRoad,
                         ::testing::Values(Road{
                             "DamagedWithoutBackup", OpenTheDevice, ConfiguredBlockDamagedWithoutBackup, {}, nullptr}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// Devices 2 and 3 edited once, so that each has a block to copy into; RoadDevice edited again.
void TwoOtherDevicesEdited(TTour& tour)
{
    EndEdit(tour);
    for (const std::int64_t device : {2, 3}) {
        ASSERT_EQ(tour.Raise("EditParameters", {device}).value("result").toInt(), 1);
        EndEdit(tour);
    }
    ASSERT_EQ(tour.Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
    Show(tour);
}

// The global-parameter copy into two devices under another program's write lock: it stops at
// the first device, whose line in the report names the holder and that nothing changed; the
// device after it is not touched. The report is the copy's only word: no box comes. Project and
// backup are as before.
TEST(LockedWizard, StopsAtTheFirstDeviceAndSaysSoOnceInItsReport)
{
    tour::TTourStart start;
    start.Settings = {{"Options", "EnableGlobalParameter", "1"}};
    TTour tour(start, "unused");
    Show(tour);
    const std::string backup = tour.Main().AktDevInst->AutoSaveFile;
    tour.Ui().OnModal([](QWidget&) { return static_cast<int>(platform::IDYES); });
    TwoOtherDevicesEdited(tour);
    TTour::Pump();
    const std::string before = ProjectRows(tour.Project(), Written);
    const std::string backupBefore = platform::IsFile(backup) ? platform::ReadWholeFile(backup) : std::string();
    std::vector<std::string> boxes;
    std::vector<std::string> reports;
    tour.Ui().OnModal([&](QWidget& shown) {
        if (const auto* box = qobject_cast<QMessageBox*>(&shown)) {
            // The copy's question comes before its first write.
            if (!box->standardButtons().testFlag(QMessageBox::Yes))
                boxes.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
            return static_cast<int>(platform::IDYES);
        }
        if (dynamic_cast<TDlgGlobalParameterStatus*>(&shown) != nullptr) {
            // The report, and the copy of it made for printing only.
            std::string texts;
            for (const QTextEdit* report : shown.findChildren<QTextEdit*>())
                texts += platform::Utf8ToCp1252(report->toPlainText().toStdString());
            reports.push_back(texts);
        }
        return AllIntoEveryDevice(shown);
    });
    std::string named;
    {
        const OtherWriter holder(tour.Project());
        named = holder.Named();
        GlobalParameterWizard(tour);
        TTour::Pump();
    }
    tour.Ui().OnModal({});
    EXPECT_TRUE(boxes.empty()) << platform::ToQString(Joined(boxes)).toStdString();
    ASSERT_EQ(reports.size(), 1u) << "the copy's report did not come";
    const std::string& report = reports.front();
    const std::string said = platform::ToQString(report).toStdString();
    EXPECT_EQ(Count(report, "zum Schreiben gesperrt"), 1u) << said;
    EXPECT_EQ(Count(report, "Das Projekt ist " + named + " zum Schreiben gesperrt"), 1u) << said;
    EXPECT_EQ(Count(report, "unver\xE4ndert"), 1u) << said;
    // The second device was never reached.
    EXPECT_EQ(Count(report, "Produkt nicht bearbeitet"), 1u) << said;
    EXPECT_EQ(Count(report, "Ok  "), 0u) << said;
    EXPECT_EQ(ProjectRows(tour.Project(), Written), before);
    EXPECT_EQ(platform::IsFile(backup) ? platform::ReadWholeFile(backup) : std::string(), backupBefore);
}

// The end of an edit marked changed under another program's write lock: its changed mark and its
// block are one road, refused at the mark's write; one box says that the block was not stored and
// why. The project is as before; the backup holds the edit.
TEST(LockedEnd, SaysOnceThatTheBlockWasNotStored)
{
    TTour tour(tour::TTourStart{}, "unused");
    Show(tour);
    tour.Ui().OnModal([](QWidget&) { return static_cast<int>(platform::IDYES); });
    KeyFunction(tour, "Taste 3", "Dimmen");
    TTour::Pump();
    // Marked changed, as a data object's message marks it: the end writes the changed mark.
    tour.Dm().fDataModified = true;
    const std::string before = ProjectRows(tour.Project(), Written);
    std::vector<std::string> boxes;
    AnswerYesKeepingBoxes(tour, boxes);
    std::string named;
    {
        const OtherWriter holder(tour.Project());
        named = holder.Named();
        EndEdit(tour);
    }
    tour.Ui().OnModal({});
    // The tour's program has no host to return to, which its own box says.
    std::erase(boxes, "return fehlgeschlagen");
    ASSERT_EQ(boxes.size(), 1u) << platform::ToQString(Joined(boxes)).toStdString();
    EXPECT_NE(boxes.front().find("Das Projekt ist " + named + " zum Schreiben gesperrt"), std::string::npos)
        << platform::ToQString(boxes.front()).toStdString();
    EXPECT_EQ(ProjectRows(tour.Project(), Written), before);
    EXPECT_EQ(tour.Returns(), std::vector<int>{0}) << "the host heard the edit kept";
}

// A dialog or an input query opened while a road holds the project's write lock fails the test
// as a box does: every question comes before the road's first write.
TEST(ModalUnderTheLock, ADialogAndAnInputQueryFailTheTestLikeABox)
{
    tour::TTourStart start;
    start.Device = 0;
    TTour tour(start, "unused");
    tour.Ui().OnModal([](QWidget&) { return static_cast<int>(platform::IDCANCEL); });
    TEts2Cdi* link = tour.Main().Ets2Cdi.get();
    ASSERT_NE(link, nullptr);
    QDialog dialog(&tour.Main());
    dialog.setWindowTitle(QStringLiteral("Gruppenadresse"));
    std::string value;
    {
        THostRoad road = BeginRoad(link);
        EXPECT_EQ(platform::Ui().ShowModal(dialog), platform::IDCANCEL) << "a dialog before the first write";
        ASSERT_GT(link->CoCreateGroupAddress(1, 7, 1, 1, "neu"), 0) << link->WriteFailure();
        ASSERT_TRUE(link->HoldsWriteLock());
        EXPECT_NONFATAL_FAILURE(platform::Ui().ShowModal(dialog), "write lock: Gruppenadresse");
        EXPECT_NONFATAL_FAILURE(platform::Ui().InputQuery("Neuer Name", "Name:", value), "write lock: Neuer Name");
        EXPECT_TRUE(road.Commit());
    }
    EXPECT_FALSE(platform::Ui().InputQuery("Neuer Name", "Name:", value)) << "a query after the road";
}

// While a road asks or tells the person, the project is free: another writer writes without
// waiting at every box and dialog the road shows.
class QuestionBeforeTheLock : public ::testing::TestWithParam<Road> {};

TEST_P(QuestionBeforeTheLock, AnotherWriterWritesWhileTheBoxIsOpen)
{
    tour::TTourStart start;
    start.Settings = GetParam().settings;
    TTour tour(start, "unused");
    Show(tour);
    Prepare(tour, GetParam());
    int asked = 0;
    std::vector<std::string> refusals;
    std::vector<std::string> boxes;
    tour.Ui().OnModal([&](QWidget& shown) {
        ++asked;
        if (const auto* box = qobject_cast<QMessageBox*>(&shown))
            boxes.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
        host::TProjectDatabase other(tour.Project());
        sqlite3_busy_timeout(other.Sql().Handle(), 0);
        try {
            other.Sql().Execute("UPDATE project SET name = name");
        } catch (const host::E_Sql& e) {
            const auto* box = qobject_cast<QMessageBox*>(&shown);
            refusals.push_back(std::string(e.what()) + " while showing "
                               + (box ? box->text().toStdString() : shown.metaObject()->className()));
        }
        if (qobject_cast<QMessageBox*>(&shown) == nullptr && GetParam().dialog)
            return GetParam().dialog(shown);
        return static_cast<int>(platform::IDYES);
    });
    GetParam().take(tour);
    TTour::Pump();
    tour.Ui().OnModal({});
    EXPECT_GT(asked, 0) << "no question came";
    EXPECT_TRUE(refusals.empty()) << Joined(refusals);
    // A row that tells the person something shows it.
    if (const char* told = GetParam().told) {
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [told](const std::string& text) {
            return text.find(told) != std::string::npos;
        })) << platform::ToQString(Joined(boxes)).toStdString();
    }
}

// The key's object linked, so that the key asks whether its links are kept.
void KeyObjectLinked(TTour& tour)
{
    ASSERT_TRUE(tour.Select("Taste 3"));
    TDataBasis* key = tour.Object("Taste 3");
    ASSERT_NE(key, nullptr);
    TEtsObjekt* object = nullptr;
    for (const auto& [handle, data] : tour.Main().AktDevInst->GetDataPointerMap())
        if (auto* candidate = dynamic_cast<TEtsObjekt*>(data);
            candidate && candidate->GetParentHandle() == key->GetHandle())
            object = candidate;
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(tour.Main().AktDevInst->LinkToSubGroup(RoadSubGroup, object->GetHandle(), true));
}

// A backup that holds a link to an address the project no longer has.
void BackupWithAMissingAddress(TTour& tour)
{
    KeyObjectLinked(tour);
    ASSERT_TRUE(tour.Trigger("AAutoSave"));
    EndEdit(tour);
    // The address goes while the device is not edited.
    {
        HostWrites host(tour.Project());
        host.Sql().Execute("DELETE FROM sub_group WHERE id = " + std::to_string(RoadSubGroup));
    }
    ASSERT_EQ(tour.Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
    Show(tour);
}

// A backup that holds a link to an address that went while the device was edited: the link
// fails in the restore, which tells so.
void BackupWithAnAddressGoneMeanwhile(TTour& tour)
{
    KeyObjectLinked(tour);
    ASSERT_TRUE(tour.Trigger("AAutoSave"));
    HostWrites host(tour.Project());
    host.Sql().Execute("DELETE FROM sub_group WHERE id = " + std::to_string(RoadSubGroup));
}

// The missing addresses made anew, confirmed.
int CreateMissingAddresses(QWidget& shown)
{
    if (auto* check = dynamic_cast<TFDlgGaCheck*>(&shown)) {
        QTest::mouseClick(check->ButtonCreateFailedGa, Qt::LeftButton);
        TTour::Pump();
        QTest::mouseClick(check->ButtonOk, Qt::LeftButton);
        return check->result();
    }
    return static_cast<int>(platform::IDYES);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionBeforeTheLock,
    ::testing::Values(Road{"KeepLinks",
                           [](TTour& tour) { tour.SetCell("Funktion der Taste=Keine Funktion"); },
                           KeyObjectLinked,
                           {},
                           nullptr},
                      Road{"Reset", [](TTour& tour) { tour.Trigger("ADefault"); }, {}, {}, nullptr},
                      // The starting settings from a file the person chooses; none chosen, the
                      // defaults are built and the person is told.
                      Road{"NewDeviceWithStartingSettings",
                           [](TTour& tour) { HostMakes(tour, false); },
                           EndEdit,
                           {},
                           "Die Initialisierung erfolgt ohne weitere Daten.",
                           0,
                           {{"Initialisierung", "Modus_bu18", "1"}}},
                      Road{"ResetWithStartingSettings",
                           [](TTour& tour) { tour.Trigger("ADefault"); },
                           {},
                           {},
                           "Die Initialisierung erfolgt ohne weitere Daten.",
                           0,
                           {{"Initialisierung", "Modus_bu18", "1"}}},
                      Road{"TakeBackup",
                           [](TTour& tour) { tour.Trigger("ARestoreSaveCopy"); },
                           [](TTour& tour) {
                               SwitchOn(tour, "Szenen-Funktion=Ja");
                               tour.Trigger("AAutoSave");
                           },
                           {},
                           nullptr},
                      Road{"CreateMissingAddresses", [](TTour& tour) { tour.Trigger("ARestoreSaveCopy"); },
                           BackupWithAMissingAddress, CreateMissingAddresses, nullptr},
                      Road{"LinkFailedInARestore",
                           [](TTour& tour) { tour.Trigger("ARestoreSaveCopy"); },
                           BackupWithAnAddressGoneMeanwhile,
                           {},
                           "Herstellen der Verbindung fehlgeschlagen."},
                      Road{"GlobalParameters",
                           GlobalParameterWizard,
                           SecondDeviceEdited,
                           AllIntoEveryDevice,
                           nullptr,
                           0,
                           {{"Options", "EnableGlobalParameter", "1"}}}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
