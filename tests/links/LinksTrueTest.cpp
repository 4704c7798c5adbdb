// The project and the editor agree on every link of an object and on the address it sends on:
// the roads that make links again keep them, the object's cell and its link dialog show what the
// project marks, and every answer to the host says what was stored.

#include "tests/hostevents/HostEventFixture.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/tour/Tour.h"

#include "app/AutomationControls.h"
#include "app/AutomationEditing.h"
#include "app/AutomationInput.h"
#include "app/FDlgImport.h"
#include "app/FormMain.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "host/HostDeviceRows.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/tablebox/DrawGridSE.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "records/DatenManager.h"
#include "records/DatenStruktur.h"
#include "texts/Spraddrlink.h"
#include "texts/Spredit.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Device = 1;
constexpr std::int32_t ObjectNumber = 3;
// Sub groups of the demo project without a type: 1/0/1, 1/0/2, 1/0/3.
constexpr std::int32_t SubGroups[] = {1, 2, 3};

// The device's links as etshost dump shows them, without the link ids.
std::string ProjectLinks(const std::string& project, std::int32_t device = Device)
{
    host::TProjectDatabase db(project);
    std::ostringstream dump;
    host::DumpDevice(db.Sql(), device, dump);
    const std::string text = dump.str();
    const std::string links = text.substr(text.find("Links:"));
    return std::regex_replace(links.substr(0, links.find("Data block:")), std::regex("  \\(link [0-9]+\\)"), "");
}

// The object's links in the project, the sending one first: main/middle/sub and name each, and
// whether the first sends.
struct TStoredLinks {
    std::vector<std::string> Addresses;
    std::vector<std::string> Names;
    bool FirstSends = false;
};

TStoredLinks StoredLinks(const std::string& project, std::int32_t deviceObjectId)
{
    host::TProjectDatabase db(project);
    host::TSqlStatement query(db.Sql(), R"sql(
        SELECT mg.number, mi.number, sg.number, sg.name, s.send_flag
        FROM sub_to_object s
        JOIN sub_group sg ON sg.id = s.sub_group_id
        JOIN middle_group mi ON mi.id = sg.middle_group_id
        JOIN main_group mg ON mg.id = mi.main_group_id
        WHERE s.device_object_id = ?1
        ORDER BY s.send_flag > 0 DESC, s.id)sql");
    query.Bind(1, deviceObjectId);
    TStoredLinks links;
    while (query.Step()) {
        if (links.Addresses.empty())
            links.FirstSends = query.Int64(4) > 0;
        links.Addresses.push_back(std::to_string(query.Int64(0)) + "/" + std::to_string(query.Int64(1)) + "/"
                                  + std::to_string(query.Int64(2)));
        links.Names.push_back(platform::Utf8ToCp1252(query.Text(3)));
    }
    return links;
}

// An object's links by sub group, each with its sending mark, the sending one first.
using TLinkMarks = std::vector<std::pair<std::int32_t, bool>>;

// The object's links as the project holds them.
TLinkMarks ProjectLinkMarks(const std::string& project, std::int32_t deviceObjectId)
{
    host::TProjectDatabase db(project);
    host::TSqlStatement query(db.Sql(), "SELECT sub_group_id, send_flag > 0 FROM sub_to_object "
                                        "WHERE device_object_id = ?1 ORDER BY send_flag > 0 DESC, id");
    query.Bind(1, deviceObjectId);
    TLinkMarks links;
    while (query.Step())
        links.emplace_back(query.Int(0), query.Int(1) != 0);
    return links;
}

// The object's links as the device's stored block holds them: in the object's record and the
// records chained to it by Next.
TLinkMarks BlockLinkMarks(const std::string& project, std::int32_t device, std::int32_t deviceObjectId)
{
    host::TProjectDatabase db(project);
    const std::string block = host::ReadDeviceBlob(db.Sql(), device).value_or("");
    const std::size_t start = block.find("<DB>");
    const std::size_t end = block.find("</DB>");
    if (start == std::string::npos || end == std::string::npos)
        return {{-1, false}};
    const TDatenManager<TDatenStruktur> records(block.data() + start + 4, end - start - 4);
    const auto& all = records.GetRecords();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& entry) {
        return entry.second.Typ != 0 && entry.second.Param10 == deviceObjectId;
    });
    TLinkMarks links;
    for (const TDatenStruktur* record = found == all.end() ? nullptr : &found->second; record != nullptr;) {
        if (record->Param14 != 0)
            links.emplace_back(record->Param14, record->Bool10);
        const std::int32_t next = record->Next;
        const auto chained = std::find_if(all.begin(), all.end(), [&](const auto& entry) {
            return next != 0 && entry.second.Handle == next && entry.second.System == record->System;
        });
        record = chained == all.end() ? nullptr : &chained->second;
    }
    return links;
}

// --- The roads that make links again, for objects with one, two and three links ---

enum class TRoad { TemplateImport, BackupRestore };

struct TLinkCase {
    TRoad Road;
    int Count;   // links of the object
    int Sending; // index of the one it sends on
};

std::string CaseName(const ::testing::TestParamInfo<TLinkCase>& info)
{
    const char* road = info.param.Road == TRoad::TemplateImport ? "TemplateImport" : "BackupRestore";
    return std::string(road) + "_" + std::to_string(info.param.Count) + "Links_Sending"
           + std::to_string(info.param.Sending + 1);
}

std::vector<TLinkCase> AllCases()
{
    std::vector<TLinkCase> cases;
    for (const TRoad road : {TRoad::TemplateImport, TRoad::BackupRestore})
        for (int count = 1; count <= 3; ++count)
            for (int sending = 0; sending < count; ++sending)
                cases.push_back({road, count, sending});
    return cases;
}

// The program on demo device 1; its object is linked as the host links, and the device opened
// again by the host.
class LinkedObject : public ::testing::Test {
protected:
    LinkedObject() : tour_(Start(), "unused"), input_(tour_.Main()) { Maximize(); }

    // The windows fill the screen, as a person has them for a long cell.
    void Maximize()
    {
        tour_.Main().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        tour_.Window().parentWidget()->showMaximized();
        tour_.Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tour_.Main())) << "the main window did not become active";
        tour::TTour::Pump();
    }

    static tour::TTourStart Start()
    {
        tour::TTourStart start;
        start.Device = Device;
        return start;
    }

    TEtsObjekt& Object() const
    {
        TEtsObjekt* object = tour_.Main().AktDevInst->GetObjectFromObjectNr(ObjectNumber);
        EXPECT_NE(object, nullptr) << "demo device 1 has no object " << ObjectNumber;
        return *object;
    }

    // As the host links: each link made in its project, then the event that reports it; the
    // link of that index sends (-1: none, as in an older project).
    void LinkInProject(int count, int sending)
    {
        const std::int32_t deviceObjectId = Object().GetDeviceObjectId();
        ASSERT_TRUE(tour_.Trigger("ABeenden"));
        tour::TTour::Pump();
        for (int i = 0; i < count; ++i) {
            {
                host::TProjectDatabase db(tour_.Project());
                ASSERT_EQ(host::LinkObjectToSubGroup(db.Sql(), deviceObjectId, SubGroups[i],
                                                     i == sending ? host::TSendingLink::Make
                                                                  : host::TSendingLink::WhenNoneYet),
                          host::TLinkResult::Linked);
                if (sending < 0)
                    db.Sql().Execute("UPDATE sub_to_object SET send_flag = 0");
            }
            ASSERT_EQ(tour_.Raise("LinkObjToSubGroup", {Device, ObjectNumber, SubGroups[i]}).value("result").toInt(),
                      1);
        }
        Open();
    }
    // As the host unlinks: the link removed in its project, then the event that reports it.
    void UnlinkInProject(std::int32_t subGroup)
    {
        const std::int32_t deviceObjectId = Object().GetDeviceObjectId();
        ASSERT_TRUE(tour_.Trigger("ABeenden"));
        tour::TTour::Pump();
        {
            host::TProjectDatabase db(tour_.Project());
            ASSERT_TRUE(host::UnlinkObjectFromSubGroup(db.Sql(), deviceObjectId, subGroup));
        }
        ASSERT_EQ(tour_.Raise("UnlinkObjFromSubGroup", {Device, ObjectNumber, subGroup}).value("result").toInt(), 1);
        Open();
    }
    void Open()
    {
        ASSERT_EQ(tour_.Raise("EditParameters", {Device}).value("result").toInt(), 1);
        Maximize();
    }

    // What the object's cell shows after a click on its node.
    std::string CellText()
    {
        EXPECT_EQ(AutomationEditing::Click(tour_.Main(), input_, Object().GetName(false)), "");
        tour::TTour::Pump();
        const TDrawGridSE& grid = tour_.Window().GridView->Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            const TCell* caption = grid.GetCell(0, row);
            const TCell* value = grid.GetCell(1, row);
            if (caption && value && caption->Text == Spraddrlink::Text1023)
                return value->Text;
        }
        ADD_FAILURE() << "no row " << Spraddrlink::Text1023;
        return {};
    }

    // The names of the linked addresses in the link dialog, opened as a person opens it and
    // closed with Cancel.
    std::vector<std::string> DialogList()
    {
        std::vector<std::string> names;
        bool shown = false;
        tour_.Ui().OnModal([&](QWidget& window) {
            if (auto* dialog = dynamic_cast<TDlgSelGrpAddr*>(&window)) {
                shown = true;
                for (int i = 0; i < dialog->lvGrpAddrDest->topLevelItemCount(); ++i)
                    names.push_back(platform::FromQString(dialog->lvGrpAddrDest->topLevelItem(i)->text(1)));
            }
            return 2;
        });
        // The object's node, Tab into its cell, a click on the cell's button.
        EXPECT_EQ(AutomationEditing::Click(tour_.Main(), input_, Object().GetName(false)), "");
        tour::TTour::Pump();
        EXPECT_EQ(input_.Key("Tab"), "");
        tour::TTour::Pump();
        EXPECT_EQ(AutomationControls::Click(input_, tour_.Main(), QStringLiteral("\u2026")).value_or("no button"), "");
        tour::TTour::Pump();
        EXPECT_TRUE(shown) << "a click on the cell's button opens the link dialog";
        tour_.Ui().OnModal({});
        return names;
    }

    // The cell and the dialog show the project's links, the sending one first and marked.
    void ExpectShownAsStored(const std::string& road)
    {
        const TStoredLinks stored = StoredLinks(tour_.Project(), Object().GetDeviceObjectId());
        ASSERT_FALSE(stored.Addresses.empty()) << road;
        std::string expected;
        for (std::size_t i = 0; i < stored.Addresses.size(); ++i) {
            const std::string shown =
                i == 0 && stored.FirstSends ? SendingLinkText(stored.Addresses[i]) : stored.Addresses[i];
            expected += (i == 0 ? "" : ", ") + shown;
        }
        EXPECT_EQ(CellText(), expected) << road;
        const std::vector<std::string> listed = DialogList();
        ASSERT_EQ(listed.size(), stored.Names.size()) << road;
        EXPECT_EQ(listed.front(), stored.FirstSends ? SendingLinkText(stored.Names.front()) : stored.Names.front())
            << road << ": the sending link leads the dialog's list, marked";
    }

    void Road(TRoad road)
    {
        if (road == TRoad::TemplateImport) {
            const std::string file = tour_.File("Vorlage.bu18");
            ASSERT_TRUE(tour_.Main().SaveToFile(file));
            tour_.Ui().OnModal([](QWidget& window) {
                if (auto* choice = dynamic_cast<TFDlgImport*>(&window))
                    QTest::mouseClick(choice->RBWithGroupAddress, Qt::LeftButton);
                return 1;
            });
            ASSERT_TRUE(tour_.Main().DatenImport(file));
        } else {
            ASSERT_TRUE(tour_.Trigger("AAutoSave"));
            tour::TTour::Pump();
            tour_.Ui().OnModal([](QWidget&) { return platform::IDYES; });
            ASSERT_TRUE(tour_.Trigger("ARestoreSaveCopy"));
        }
        tour::TTour::Pump();
        tour_.Ui().OnModal({});
    }

    tour::TTour tour_;
    TAutomationInput input_;
};

class LinksKept : public LinkedObject, public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(LinksKept, TheRoadKeepsTheLinksAndTheSendingAddressAndTheEditorShowsThem)
{
    LinkInProject(GetParam().Count, GetParam().Sending);
    ExpectShownAsStored("before");
    const std::string before = ProjectLinks(tour_.Project());
    Road(GetParam().Road);
    EXPECT_EQ(ProjectLinks(tour_.Project()), before);
    ExpectShownAsStored("after");
}

INSTANTIATE_TEST_SUITE_P(RoadsAndSendingPositions, LinksKept, ::testing::ValuesIn(AllCases()), CaseName);

TEST_F(LinkedObject, NoLinkIsMarkedSendingWhereTheProjectMarksNone)
{
    LinkInProject(2, -1);
    ExpectShownAsStored("no sending link");
}

TEST_F(LinkedObject, TheHostsUnlinkOfTheSendingLinkShowsTheOneThatSendsNow)
{
    LinkInProject(3, 1);
    UnlinkInProject(SubGroups[1]);
    ExpectShownAsStored("the sending link unlinked");
    EXPECT_EQ(CellText(), SendingLinkText("1/0/1") + ", 1/0/3");
}

// The host links in its project before it tells the editor: a link event the project did not
// make is answered 0, and the model stays without the link.
TEST_F(LinkedObject, ALinkEventTheProjectDidNotMakeIsAnsweredZero)
{
    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    tour::TTour::Pump();
    EXPECT_EQ(tour_.Raise("LinkObjToSubGroup", {Device, ObjectNumber, SubGroups[0]}).value("result").toInt(), 0);
    Open();
    EXPECT_FALSE(Object().ExistSubGroupId(SubGroups[0])) << "the model links what the project does not hold";
    host::TProjectDatabase db(tour_.Project(), host::TProjectDatabase::TAccess::ReadOnly);
    host::TSqlStatement links(db.Sql(), "SELECT COUNT(*) FROM sub_to_object WHERE device_object_id = ?1");
    links.Bind(1, Object().GetDeviceObjectId());
    ASSERT_TRUE(links.Step());
    EXPECT_EQ(links.Int(0), 0);
}

TEST_F(LinkedObject, WhereTheHostLinksItselfTheOpenTakesTheProjectsLinksIntoTheBlock)
{
    ASSERT_TRUE(tour_.Main().fCdiLinkToSubGroup) << "the demo project's own setting";
    const std::int32_t deviceObjectId = Object().GetDeviceObjectId();
    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    tour::TTour::Pump();
    {
        // The host links in its project while the device is not open, as its import does.
        host::TProjectDatabase db(tour_.Project());
        ASSERT_EQ(host::LinkObjectToSubGroup(db.Sql(), deviceObjectId, SubGroups[1], host::TSendingLink::Make),
                  host::TLinkResult::Linked);
        ASSERT_EQ(host::LinkObjectToSubGroup(db.Sql(), deviceObjectId, SubGroups[2], host::TSendingLink::WhenNoneYet),
                  host::TLinkResult::Linked);
    }
    Open();
    ExpectShownAsStored("opened");
    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    tour::TTour::Pump();
    const TLinkMarks stored = ProjectLinkMarks(tour_.Project(), deviceObjectId);
    ASSERT_EQ(stored, (TLinkMarks{{SubGroups[1], true}, {SubGroups[2], false}}));
    EXPECT_EQ(BlockLinkMarks(tour_.Project(), Device, deviceObjectId), stored);
}

// --- The host's export and import of the device, with etshost and the editor it starts ---

struct THostCase {
    int Count;
    int Sending;
};

class HostImportKeepsLinks : public ::testing::TestWithParam<THostCase> {
protected:
    HostImportKeepsLinks() : folder_(dir_.path().string() + "/"), project_(folder_ + "demo.ets")
    {
        EXPECT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, folder_ + "home/"), "");
        EXPECT_EQ(Etshost({"init", "--db", project_}).ExitCode, 0);
    }

    testsupport::TProgramRun Etshost(const std::vector<std::string>& args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(folder_ + "home/"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), environment, 120000);
    }
    testsupport::TProgramRun Session(const std::string& lines) const
    {
        const std::string script = folder_ + "session.txt";
        std::ofstream(script) << lines;
        return Etshost({"run", "--db", project_, "--editor", ALIGNED_EDITOR_PATH, "--script", script});
    }
    testsupport::TempDir dir_;
    std::string folder_;
    std::string project_;
};

TEST_P(HostImportKeepsLinks, TheImportedDeviceHasTheLinksAndTheSendingAddressOfTheExportedOne)
{
    // The editor makes the device's objects as it first opens it.
    const testsupport::TProgramRun opened = Session("event EditParameters device=1 -> result=1 returnNow=0\n"
                                                    "ui trigger ABeenden\n"
                                                    "expect return kept=1\n"
                                                    "event Stop\n");
    ASSERT_EQ(opened.ExitCode, 0) << opened.Out << opened.Err;
    {
        host::TProjectDatabase db(project_);
        const auto object = host::DeviceObjectId(db.Sql(), Device, ObjectNumber);
        ASSERT_TRUE(object);
        for (int i = 0; i < GetParam().Count; ++i)
            ASSERT_EQ(host::LinkObjectToSubGroup(db.Sql(), *object, SubGroups[i],
                                                 i == GetParam().Sending ? host::TSendingLink::Make
                                                                         : host::TSendingLink::WhenNoneYet),
                      host::TLinkResult::Linked);
    }
    const std::string exported = ProjectLinks(project_);
    const testsupport::TProgramRun moved = Session("event ExportDevice device=1 -> result=1 returnNow=1 files=1\n"
                                                   "event ImportDevice file="
                                                   + folder_
                                                   + "Export/1.bup -> result=1 returnNow=1\n"
                                                     "event Stop\n");
    ASSERT_EQ(moved.ExitCode, 0) << moved.Out << moved.Err;
    host::TProjectDatabase db(project_);
    host::TSqlStatement newest(db.Sql(), "SELECT MAX(id) FROM device");
    ASSERT_TRUE(newest.Step());
    const auto imported = static_cast<std::int32_t>(newest.Int64(0));
    ASSERT_NE(imported, Device);
    EXPECT_EQ(ProjectLinks(project_, imported), exported);
}

INSTANTIATE_TEST_SUITE_P(SendingPositions, HostImportKeepsLinks,
                         ::testing::Values(THostCase{1, 0}, THostCase{2, 0}, THostCase{2, 1}, THostCase{3, 0},
                                           THostCase{3, 1}, THostCase{3, 2}),
                         [](const ::testing::TestParamInfo<THostCase>& info) {
                             return std::to_string(info.param.Count) + "Links_Sending"
                                    + std::to_string(info.param.Sending + 1);
                         });

// --- Every answer to the host says what was stored ---

// The program as the host runs it, with no device open yet.
class HostAnswers : public ::testing::Test {
protected:
    HostAnswers() : tour_(Start(), "unused") {}

    static tour::TTourStart Start()
    {
        tour::TTourStart start;
        start.Device = 0;
        return start;
    }
    // The project refuses every write of a DeviceId parameter.
    void DeviceIdUnwritable() const
    {
        host::TProjectDatabase project(tour_.Project());
        project.Sql().Execute("CREATE TRIGGER no_device_id BEFORE UPDATE ON device_parameter WHEN NEW.parameter_id "
                              "IN (SELECT id FROM parameter WHERE name = 'DeviceId') "
                              "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    }
    // A device the host makes like device 1, with its parameter values or the defaults.
    std::int32_t NewDevice(bool copy) const
    {
        host::TProjectDatabase project(tour_.Project());
        return *host::AddDevice(project.Sql(), Device, copy);
    }
    // The device's data block; "-" when the project has no such device.
    std::string Block(std::int32_t device) const
    {
        host::TProjectDatabase project(tour_.Project());
        return host::ReadDeviceBlob(project.Sql(), device).value_or("-");
    }
    int Result(const char* event, const std::vector<std::int64_t>& args)
    {
        return tour_.Raise(event, args).value("result").toInt(-1);
    }

    tour::TTour tour_;
};

TEST_F(HostAnswers, ACreateWhoseDeviceIdIsNotStoredAnswersNoAndLeavesNothingMade)
{
    const std::int32_t device = NewDevice(false);
    DeviceIdUnwritable();
    EXPECT_EQ(Result("CreateDevice", {0, device}), 0);
    EXPECT_FALSE(tour_.Main().MapDevInst.contains(device)) << "no model of a device the host takes back";
    EXPECT_EQ(Block(device), "") << "no block of a device the host takes back";
}

TEST_F(HostAnswers, AnOpenWhoseDeviceIdIsNotStoredAnswersNoAndWritesNothing)
{
    const std::int32_t device = NewDevice(false);
    const std::int32_t other = NewDevice(false);
    ASSERT_EQ(Result("EditParameters", {other}), 1) << "a new device opens";
    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    tour::TTour::Pump();
    EXPECT_NE(Block(other), "");
    DeviceIdUnwritable();
    EXPECT_EQ(Result("EditParameters", {device}), 0);
    EXPECT_EQ(Block(device), "") << "the device is not made new half way";
}

TEST_F(HostAnswers, ACopyOfADeviceWithoutDataIsADeviceWithoutDataMadeNewAtItsFirstOpening)
{
    const std::int32_t source = NewDevice(false);
    const std::int32_t copy = NewDevice(true);
    int shown = 0;
    tour_.Ui().OnModal([&shown](QWidget&) {
        ++shown;
        return 1;
    });
    EXPECT_EQ(Result("CopyDevice", {copy, source, 0}), 1);
    EXPECT_EQ(shown, 0) << "no save error where nothing was to be saved";
    tour_.Ui().OnModal({});
    EXPECT_EQ(Block(copy), "");
    EXPECT_EQ(Result("EditParameters", {copy}), 1);
    EXPECT_NE(Block(copy), "");
}

// --- The sending link in the project ---

// Links of device 1's object in the order made (true: the call asks for the sending link), then
// unlinks; the sub group the object sends on afterwards (0: none).
struct TSendingCase {
    const char* Name;
    std::vector<std::pair<std::int32_t, bool>> Links;
    std::vector<std::int32_t> Unlinks;
    int ClearedBefore; // the marks cleared before that link (after all: the count), as an older project has them; -1: never
    std::int32_t Sending;
};

// On the demo project once the editor made device 1's objects.
class SendingRule : public ::testing::TestWithParam<TSendingCase> {
protected:
    SendingRule() : tour_(tour::TTourStart{}, "unused") {}
    tour::TTour tour_;
};

TEST_P(SendingRule, OneLinkSendsAsTheCallsSay)
{
    host::TProjectDatabase project(tour_.Project());
    host::TSqlDatabase& db = project.Sql();
    const auto object = host::DeviceObjectId(db, Device, ObjectNumber);
    ASSERT_TRUE(object);
    const TSendingCase& rule = GetParam();
    for (std::size_t i = 0; i < rule.Links.size(); ++i) {
        if (static_cast<int>(i) == rule.ClearedBefore)
            db.Execute("UPDATE sub_to_object SET send_flag = 0");
        const auto& [subGroup, asks] = rule.Links[i];
        ASSERT_EQ(host::LinkObjectToSubGroup(db, *object, subGroup,
                                             asks ? host::TSendingLink::Make : host::TSendingLink::WhenNoneYet),
                  host::TLinkResult::Linked);
    }
    if (rule.ClearedBefore == static_cast<int>(rule.Links.size()))
        db.Execute("UPDATE sub_to_object SET send_flag = 0");
    for (const std::int32_t subGroup : rule.Unlinks)
        EXPECT_TRUE(host::UnlinkObjectFromSubGroup(db, *object, subGroup));
    host::TSqlStatement sending(db,
                                "SELECT sub_group_id FROM sub_to_object WHERE device_object_id = ?1 AND send_flag > 0");
    sending.Bind(1, *object);
    std::vector<std::int32_t> found;
    while (sending.Step())
        found.push_back(sending.Int(0));
    EXPECT_EQ(found, rule.Sending ? std::vector<std::int32_t>{rule.Sending} : std::vector<std::int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SendingRule,
    ::testing::Values(TSendingCase{"AskedEachTimeTheLastSends", {{1, true}, {2, true}, {3, true}}, {}, -1, 3},
                      TSendingCase{"NotAskedTheFirstSends", {{1, false}, {2, false}, {3, false}}, {}, -1, 1},
                      TSendingCase{"AskedOnceThatOneSends", {{1, false}, {2, true}, {3, false}}, {}, -1, 2},
                      TSendingCase{
                          "TheSendingOneUnlinkedTheFirstLeftSends", {{1, false}, {2, false}, {3, true}}, {3}, -1, 1},
                      TSendingCase{"AnotherUnlinkedTheSendingStays", {{1, false}, {2, true}, {3, false}}, {1}, -1, 2},
                      TSendingCase{"TheLastUnlinkedNoneSends", {{1, false}}, {1}, -1, 0},
                      TSendingCase{"AnOldProjectKeepsNoneOnAnUnlink", {{1, false}, {2, false}}, {1}, 2, 0},
                      TSendingCase{"AnOldProjectsNewLinkSends", {{1, false}, {2, false}}, {}, 1, 2}),
    [](const ::testing::TestParamInfo<TSendingCase>& info) { return std::string(info.param.Name); });

// --- The host links only objects its project holds ---

TEST(HostLinks, ALinkOrUnlinkOfAnObjectTheProjectLacksIsRefusedWithItsName)
{
    testsupport::TempDir dir;
    const std::string project = dir.path().string() + "/demo.ets";
    const auto etshost = [](const QStringList& args) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), args, environment, 120000);
    };
    ASSERT_EQ(etshost({"init", "--db", QString::fromStdString(project)}).ExitCode, 0);
    // A fresh project holds no objects of a device the editor has not opened yet.
    for (const char* event : {"LinkObjToSubGroup", "UnlinkObjFromSubGroup"}) {
        const testsupport::TProgramRun run =
            etshost({"event", "--db", QString::fromStdString(project), "--editor", ALIGNED_EDITOR_PATH, event,
                     "device=1", "object=3", "subGroup=2"});
        EXPECT_NE(run.ExitCode, 0) << event;
        EXPECT_NE(run.Err.find("device 1 has no object 3"), std::string::npos) << event << ": " << run.Err;
        EXPECT_EQ(run.Out.find("result=1"), std::string::npos) << event << ": " << run.Out;
    }
}

} // namespace
