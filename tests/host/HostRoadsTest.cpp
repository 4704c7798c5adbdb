// The host's roads that fail leave nothing behind and say so, a clean-up that fails is reported,
// and the host never waits for an editor that cannot answer: etshost as built, with the editor
// it starts (the program, or one that says hello and answers nothing).

#include "host/EditorSession.h"
#include "host/HostDriver.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The application of the tests that drive an editor's session in process.
void Application()
{
    static int argc = 1;
    static char program[] = "hostroads_tests";
    static char* argv[] = {program, nullptr};
    static const QCoreApplication application(argc, argv);
}

// A demo project in a folder of the name, and the editor's data folder beside it.
class HostRoads : public ::testing::Test {
protected:
    explicit HostRoads(const std::string& folderName = "project")
        : folder_(dir_.path().string() + "/" + folderName + "/"), project_(folder_ + "demo.ets")
    {
        fs::create_directories(folder_);
        const testsupport::TProgramRun init = Etshost({"init", "--db", project_});
        EXPECT_EQ(init.ExitCode, 0) << init.Err;
    }

    testsupport::TProgramRun Etshost(const std::vector<std::string>& args, const std::string& home = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PANELCONF_HOME"),
                           QString::fromStdString(home.empty() ? dir_.path().string() + "/home/" : home));
        testsupport::TProgramRun run =
            testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), environment, 120000);
        EXPECT_FALSE(run.Crashed);
        return run;
    }
    // The event raised on the editor; one that answers nothing is waited for 1 s.
    testsupport::TProgramRun Event(const std::string& editor, const std::vector<std::string>& words) const
    {
        const bool silent = editor == SILENT_EDITOR_PATH;
        std::vector<std::string> args{"event", "--db", project_, "--editor", editor, "--timeout", silent ? "1" : "60"};
        args.insert(args.end(), words.begin(), words.end());
        return Etshost(args);
    }
    void Execute(const std::string& sql) const
    {
        host::TProjectDatabase project(project_);
        project.Sql().Execute(sql);
    }
    int Devices() const
    {
        host::TProjectDatabase project(project_, host::TProjectDatabase::TAccess::ReadOnly);
        host::TSqlStatement count(project.Sql(), "SELECT COUNT(*) FROM device");
        return count.Step() ? count.Int(0) : -1;
    }
    // A file to import, under the old id 7, as an export leaves one.
    std::string ImportFile() const
    {
        const std::string file = dir_.path().string() + "/7.bup";
        std::ofstream(file) << "not read by an editor that answers nothing\n";
        return file;
    }
    // The same with the host's part: its key 1 on (objects 0 and 1), object 0 linked to the
    // address 5/0/1, which the project lacks.
    std::string ExportWithNewAddress() const
    {
        const std::string file = ImportFile();
        std::ofstream(dir_.path().string() + "/7.parameters") << "100=1\n";
        std::ofstream(dir_.path().string() + "/7.links") << "# object main/middle/sub sends|listens name\n"
                                                            "0 5/0/1 sends Neue Adresse\n";
        return file;
    }

    testsupport::TempDir dir_;
    std::string folder_;
    std::string project_;
};

constexpr const char* NoDelete = "CREATE TRIGGER keep_devices BEFORE DELETE ON device "
                                 "BEGIN SELECT RAISE(ABORT, 'devices are kept'); END";
constexpr const char* NoDeviceId = "CREATE TRIGGER no_device_id BEFORE UPDATE ON device_parameter WHEN "
                                   "NEW.parameter_id IN (SELECT id FROM parameter WHERE name = 'DeviceId') "
                                   "AND NEW.value <> OLD.value BEGIN SELECT RAISE(ABORT, 'locked'); END";

TEST_F(HostRoads, AnImportTheEditorDoesNotAnswerEndsItAndLeavesNoDevice)
{
    const int before = Devices();
    QElapsedTimer clock;
    clock.start();
    const testsupport::TProgramRun run = Event(SILENT_EDITOR_PATH, {"ImportDevice", "file=" + ImportFile()});
    EXPECT_LT(clock.elapsed(), 20000) << "the time-out of 1 s ends the wait";
    EXPECT_NE(run.ExitCode, 0);
    // On a loaded machine the 1 s may already pass before the hello.
    const bool helloCame = run.Err.find("waited 1 s for the reply to ImportDevice") != std::string::npos;
    EXPECT_TRUE(helloCame || run.Err.find("for the editor's hello") != std::string::npos
                || run.Err.find("did not connect") != std::string::npos)
        << run.Err;
    if (helloCame) {
        EXPECT_NE(run.Err.find("the editor is ended"), std::string::npos) << run.Err;
    }
    EXPECT_NE(run.Err.find("removed device " + std::to_string(before + 1)), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before);
}

TEST_F(HostRoads, AnImportWhoseDeviceCannotBeRemovedSaysSoAndFails)
{
    Execute(NoDelete);
    const int before = Devices();
    const testsupport::TProgramRun run = Event(SILENT_EDITOR_PATH, {"ImportDevice", "file=" + ImportFile()});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("device " + std::to_string(before + 1)
                           + ", which the host made for ImportDevice, could "
                             "not be removed: "),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("it stays in the project"), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before + 1) << "the message tells the truth";
}

TEST_F(HostRoads, ACreateTheEditorAnswersNoToLeavesNoDeviceAndSaysSo)
{
    Execute(NoDeviceId);
    const int before = Devices();
    const testsupport::TProgramRun run = Event(ALIGNED_EDITOR_PATH, {"CreateDevice", "kind=0"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("CreateDevice -> result=0 returnNow=1"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("CreateDevice: removed device " + std::to_string(before + 1)), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before);
}

TEST_F(HostRoads, ACreateWhoseCleanUpFailsIsNoSuccess)
{
    Execute(NoDeviceId);
    Execute(NoDelete);
    const int before = Devices();
    const testsupport::TProgramRun run = Event(ALIGNED_EDITOR_PATH, {"CreateDevice", "kind=0"});
    EXPECT_NE(run.ExitCode, 0) << run.Out;
    EXPECT_NE(run.Err.find("could not be removed"), std::string::npos) << run.Err;
    EXPECT_EQ(Devices(), before + 1);
}

TEST_F(HostRoads, AProgramFolderOutsideTheCodePageIsRefusedToTheHostAtOnce)
{
    const std::string home = dir_.path().string() + "/home \xCE\xA9\xE4\xB8\xAD/";
    fs::create_directories(home);
    const int before = Devices();
    QElapsedTimer clock;
    clock.start();
    const testsupport::TProgramRun run = Etshost(
        {"event", "--db", project_, "--editor", ALIGNED_EDITOR_PATH, "--timeout", "60", "CreateDevice", "kind=0"},
        home);
    EXPECT_LT(clock.elapsed(), 15000) << "no wait for the time-out of 60 s";
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("etshost: the editor refused to start: Der Dateiname enth"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("panelconf: Der Dateiname enth"), std::string::npos) << "the editor's own stderr";
    EXPECT_EQ(Devices(), before);
}

// What a host road may change of the project: its devices, objects, links, group addresses and
// parameter values.
std::string ProjectRows(const std::string& project)
{
    host::TProjectDatabase db(project, host::TProjectDatabase::TAccess::ReadOnly);
    std::string rows;
    for (const char* query :
         {"SELECT group_concat(id || ':' || line_id || ':' || device_number, ' ') FROM device",
          "SELECT group_concat(id || ':' || device_id || ':' || number, ' ') FROM device_object",
          "SELECT group_concat(id||':'||sub_group_id||':'||device_object_id||':'||send_flag, ' ') FROM sub_to_object",
          "SELECT group_concat(id || ':' || number || ':' || type, ' ') FROM sub_group",
          "SELECT group_concat(id || ':' || number, ' ') FROM middle_group",
          "SELECT group_concat(id || ':' || number, ' ') FROM main_group",
          "SELECT group_concat(id || '=' || value, ' ') FROM device_parameter"}) {
        host::TSqlStatement rowsOf(db.Sql(), query);
        rows += (rowsOf.Step() ? rowsOf.Text(0) : std::string("?")) + "\n";
    }
    return rows;
}

// A host road on a project that refuses its write: the event's words, what the project is made to
// refuse, the answer and the reason the host's caller gets.
struct RefusedRoad {
    const char* name;
    std::vector<std::string> setup; // SQL run on the project first
    std::vector<std::string> event; // "FILE" stands for an export of device 1 to import
    bool editor;                    // the road reaches the editor (the real one)
    std::string answer;
    std::string reason;
    std::string alsoSaid = {}; // a further line of stderr
};

class HostRoadsRefused : public HostRoads, public ::testing::WithParamInterface<RefusedRoad> {};

TEST_P(HostRoadsRefused, AnswerZeroWithTheReasonAndLeaveNothing)
{
    const RefusedRoad& road = GetParam();
    // Device 3 has object 91, which links to addresses of type 0; sub group 5 (1/0/4) holds its link.
    Execute("INSERT INTO device_object (id, device_id, comm_object_id, number, type) VALUES (500, 3, 1, 91, 0)");
    Execute("INSERT INTO sub_to_object (sub_group_id, device_object_id, send_flag) VALUES (5, 500, 1)");
    for (const std::string& sql : road.setup)
        Execute(sql);
    const std::string before = ProjectRows(project_);
    std::vector<std::string> words;
    for (const std::string& word : road.event)
        words.push_back(word == "FILE"         ? "file=" + ExportWithNewAddress()
                        : word == "PLAIN_FILE" ? "file=" + ImportFile()
                                               : word);
    const testsupport::TProgramRun run = Event(road.editor ? ALIGNED_EDITOR_PATH : SILENT_EDITOR_PATH, words);
    EXPECT_NE(run.Out.find(road.answer), std::string::npos) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(road.reason), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(road.alsoSaid), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("could not be"), std::string::npos) << run.Err;
    EXPECT_EQ(ProjectRows(project_), before) << "the road left something behind";
}

constexpr const char* KeepLinks = "CREATE TRIGGER keep_links BEFORE DELETE ON sub_to_object "
                                  "BEGIN SELECT RAISE(ABORT, 'links are kept'); END";
constexpr const char* NoNewLinks = "CREATE TRIGGER no_new_links BEFORE INSERT ON sub_to_object "
                                   "BEGIN SELECT RAISE(ABORT, 'no new links'); END";
constexpr const char* NoNewDevices = "CREATE TRIGGER no_new_devices BEFORE INSERT ON device "
                                     "BEGIN SELECT RAISE(ABORT, 'no new devices'); END";
constexpr const char* OneMainGroupName = "CREATE UNIQUE INDEX one_main_group_name ON main_group(name)";
constexpr const char* NameOfANewMainGroup = "UPDATE main_group SET name = 'Neue Hauptgruppe' WHERE number = 1";

INSTANTIATE_TEST_SUITE_P(
    Roads, HostRoadsRefused,
    ::testing::Values(
        RefusedRoad{"LinkToAnAddressOfAnotherType",
                    {},
                    {"LinkObjToSubGroup", "device=3", "object=91", "subGroup=9"},
                    false,
                    "LinkObjToSubGroup -> result=0 returnNow=1",
                    "object 91 of device 3 (1.1.3) and group address 2/0/1 (sub group 9): the group address carries "
                    "objects of another type"},
        RefusedRoad{"LinkRefusedByATrigger",
                    {NoNewLinks},
                    {"LinkObjToSubGroup", "device=3", "object=91", "subGroup=1"},
                    false,
                    "LinkObjToSubGroup -> result=0 returnNow=1",
                    "object 91 of device 3 (1.1.3) and group address 1/0/1 (sub group 1): the project refused the "
                    "write: no new links"},
        RefusedRoad{"UnlinkRefusedByATrigger",
                    {KeepLinks},
                    {"UnlinkObjFromSubGroup", "device=3", "object=91", "subGroup=5"},
                    false,
                    "UnlinkObjFromSubGroup -> result=0 returnNow=1",
                    "object 91 of device 3 (1.1.3) and group address 1/0/4 (sub group 5): the project refused the "
                    "write: links are kept"},
        RefusedRoad{"CreateRefusedByATrigger",
                    {NoNewDevices},
                    {"CreateDevice", "kind=0"},
                    false,
                    "CreateDevice -> result=0 returnNow=1",
                    "a device like device 1 (1.1.1): the project refused the write: no new devices"},
        RefusedRoad{"CopyRefusedByATrigger",
                    {NoNewDevices},
                    {"CopyDevice", "source=2", "flag=0"},
                    false,
                    "CopyDevice -> result=0 returnNow=1",
                    "a device like device 2 (1.1.2): the project refused the write: no new devices"},
        RefusedRoad{"ImportRefusedByAConstraint",
                    {OneMainGroupName, NameOfANewMainGroup},
                    {"ImportDevice", "FILE"},
                    false,
                    "ImportDevice -> result=0 returnNow=1",
                    "device 4 (1.1.4): the project refused the write: UNIQUE constraint failed: main_group.name"},
        RefusedRoad{"ImportRefusedByATrigger",
                    {NoDeviceId},
                    {"ImportDevice", "PLAIN_FILE"},
                    false,
                    "ImportDevice -> result=0 returnNow=1",
                    "device 4 (1.1.4): the project refused the write: locked"},
        RefusedRoad{"ExportRefusedByATrigger",
                    {NoDeviceId},
                    {"ExportDevice", "device=1"},
                    true,
                    "ExportDevice -> result=0 returnNow=1 files=0",
                    "ExportDevice answered 0 for device 1 (1.1.1)",
                    // Off screen the editor answers its box itself, and the host says so.
                    "a question no \"ui answers\" step expected: \"Export Fehler\""},
        RefusedRoad{"DeleteRefusedByATrigger",
                    {NoDelete},
                    {"DeleteDevice", "device=3"},
                    true,
                    "DeleteDevice -> result=0 returnNow=1",
                    "device 3 (1.1.3): the project refused the write: devices are kept"}),
    [](const ::testing::TestParamInfo<RefusedRoad>& info) { return std::string(info.param.name); });

// An import the editor does not take leaves no group address it made for the export's links.
TEST_F(HostRoads, AnImportNotTakenTakesItsNewAddressesAlong)
{
    const std::string before = ProjectRows(project_);
    const testsupport::TProgramRun run = Event(SILENT_EDITOR_PATH, {"ImportDevice", "file=" + ExportWithNewAddress()});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("removed device 4"), std::string::npos) << run.Err;
    EXPECT_EQ(ProjectRows(project_), before) << run.Err;
}

// The host's folders are those beside the project file, also in a copy of the project elsewhere.
TEST_F(HostRoads, ACopiedProjectImportsIntoItsOwnFolder)
{
    const std::string copy = dir_.path().string() + "/copy/demo.ets";
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(project_, copy);
    const std::string file = ImportFile();
    const std::string args[] = {"event",     "--db", copy,           "--editor",    SILENT_EDITOR_PATH,
                                "--timeout", "1",    "ImportDevice", "file=" + file};
    Etshost(std::vector<std::string>(std::begin(args), std::end(args)));
    EXPECT_TRUE(fs::exists(dir_.path().string() + "/copy/Import/7.bup"));
    EXPECT_FALSE(fs::exists(folder_ + "Import/7.bup")) << "the original project's folder is not written";
}

// The editor's return that comes before the host's next event is kept for the host's wait: an
// event raised after it never loses it.
TEST_F(HostRoads, AReturnBeforeTheNextEventIsKeptForTheWait)
{
    const std::string home = dir_.path().string() + "/laid-out/";
    ASSERT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, home), "");
    const testsupport::ScopedVariable homeVariable("PANELCONF_HOME", home);
    const testsupport::ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    Application();
    host::TEditorOptions options;
    options.Project = project_;
    options.Editor = ALIGNED_EDITOR_PATH;
    options.TimeoutMs = 60000;
    std::ostringstream log;
    host::TEditorSession session(options, log);
    ASSERT_TRUE(session.EnsureEditor()) << session.Failure() << log.str();
    const auto opened = session.Raise("EditParameters", QJsonArray{1});
    ASSERT_TRUE(opened) << session.Failure();
    ASSERT_EQ(opened->value("returnNow").toInt(), 0);
    // The edit ends: its return comes before the command's answer.
    const auto ended = session.Ui(QJsonObject{{"command", "trigger"}, {"arg", "ABeenden"}});
    ASSERT_TRUE(ended && ended->value("ok").toBool()) << session.Failure();
    const auto exported = session.Raise("ExportDevice", QJsonArray{1});
    ASSERT_TRUE(exported) << session.Failure();
    EXPECT_EQ(session.AwaitReturn(5000), 1) << session.Failure();
    session.Raise("Stop", {});
}

// An editor that refuses an event because a device is being edited returns that device later:
// the host's next event waits for that return. The host tells it by the refusal's code, whatever
// the words (here an editor that never returns, so the wait ends by its time-out).
TEST_F(HostRoads, AnEventRefusedWhileADeviceIsEditedWaitsForTheReturn)
{
    Application();
    const testsupport::ScopedVariable refusal("SILENT_EDITOR_REFUSAL", "deviceBeingEdited");
    host::TEditorOptions options;
    options.Project = project_;
    options.Editor = SILENT_EDITOR_PATH;
    options.TimeoutMs = 1000;
    std::ostringstream err;
    {
        host::THostDriver driver(options, err);
        const auto refused = driver.Event("EditParameters", {{"device", "1"}});
        ASSERT_TRUE(refused && refused->Replied) << err.str();
        EXPECT_EQ(refused->Result, 0);
        const auto next = driver.Event("EditParameters", {{"device", "1"}});
        ASSERT_TRUE(next.has_value()) << err.str();
        EXPECT_FALSE(next->Replied) << "the next event did not wait for the return:\n" << err.str();
    }
    const std::string said = err.str();
    std::size_t refusals = 0;
    for (std::size_t at = said.find("refused"); at != std::string::npos; at = said.find("refused", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 1U) << said;
}

// Without a display and without QT_QPA_PLATFORM, etshost starts the editor off screen itself.
// A display named but gone (a server ended since) is no display either.
TEST_F(HostRoads, AnEventWithoutADisplayStartsTheEditorOffScreen)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
    environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(dir_.path().string() + "/home/"));
    const testsupport::TProgramRun run =
        testsupport::RunProgram(QStringLiteral(ETSHOST_PATH),
                                testsupport::Arguments({"event", "--db", project_, "--editor", ALIGNED_EDITOR_PATH,
                                                        "--timeout", "60", "ExportDevice", "device=1"}),
                                environment, 120000);
    EXPECT_FALSE(run.Crashed);
    EXPECT_EQ(run.Err.find("did not connect"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("ExportDevice -> result="), std::string::npos) << run.Out << run.Err;
}

// The project in a folder whose name Windows-1252 cannot hold.
class HostRoadsUnicodeFolder : public HostRoads {
protected:
    HostRoadsUnicodeFolder() : HostRoads("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 \xCE\xA9")
    {
        EXPECT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, dir_.path().string() + "/home/"), "");
    }
};

TEST_F(HostRoadsUnicodeFolder, TheDeviceOpensAndIsStored)
{
    const std::string script = dir_.path().string() + "/session.txt";
    std::ofstream(script) << "event EditParameters device=1 -> result=1 returnNow=0\n"
                             "ui trigger ABeenden\n"
                             "expect return kept=1\n"
                             "event ExportDevice device=1 -> result=1 returnNow=1 files=1\n"
                             "event Stop\n";
    const testsupport::TProgramRun run =
        Etshost({"run", "--db", project_, "--editor", ALIGNED_EDITOR_PATH, "--timeout", "20", "--script", script});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_TRUE(fs::exists(folder_ + "Export/1.links")) << "the host's part of the export is written there too";
}

} // namespace
