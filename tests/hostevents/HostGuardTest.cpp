/*
 * Checks that the host link and etshost refuse what they cannot take and never wait without an
 * end. GuardProject gives each test or suite its own project with stored blocks for devices 1 and
 * 2, and runs etshost as a child process with its own home and an offscreen Qt platform. The
 * parameterized suites cross every event of HostEvents with the refused values of each argument's
 * kind, then compare the project's dump before and after each case to show nothing changed.
 * HandHost drives a real editor over its socket. HandEditor and RunningEtshost swap the roles: the
 * test speaks as the editor while etshost runs on its own, and the timing tests hold elapsed wall
 * time against the --timeout given.
 */
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostProtocol.h"
#include "platform/FileIo.h"
#include "platform/TraceLog.h"
#include "tests/hostevents/HandHost.h"
#include "tests/hostevents/HostEventFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

// The host link refuses what it cannot do: arguments outside their range, events out of turn,
// lines that are no message; etshost checks its arguments before it touches the project and
// never waits without an end.
namespace hosttest {
namespace {

namespace fs = std::filesystem;

using HostRun = testsupport::TProgramRun;

// A demo project with stored blocks for devices 1 and 2, and a home for the editor.
class GuardProject {
public:
    // Members are built in declaration order, so Dir must stay declared before Folder, Project and
    // Home, which take its path.
    GuardProject() : Folder(Dir.path().string() + "/"), Project(Folder + "demo.ets"), Home(Folder + "home/")
    {
        fs::create_directories(Home);
        // EXPECT rather than ASSERT: a failed init is reported, but the constructor still goes on
        // to open the project and write the blocks.
        const HostRun init = Etshost({"init", "--db", Project});
        EXPECT_EQ(init.ExitCode, 0) << init.Err;
        host::TProjectDatabase project(Project);
        // Devices 1 and 2 are the ones the argument tables and out-of-turn cases name; the second
        // block is built from DemoBlock(2) so it differs from the first.
        host::WriteDeviceBlob(project.Sql(), 1, DemoBlock());
        host::WriteDeviceBlob(project.Sql(), 2, DemoBlock(2));
    }

    // The default time-out of 120000 ms is two minutes per run.
    HostRun Etshost(const QStringList& args, int timeoutMs = 120000) const
    {
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), args, Environment(), timeoutMs);
    }
    HostRun Etshost(std::initializer_list<std::string> args, int timeoutMs = 120000) const
    {
        return Etshost(testsupport::Arguments(args), timeoutMs);
    }
    // PANELCONF_HOME points into the test's folder so the editor's settings stay there, and the
    // offscreen platform lets the editor run without a display.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(Home));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
    // Each call writes the same session.txt, so a later script replaces an earlier one; tests
    // sharing one project may only use the file until their next call.
    std::string Script(const std::string& lines) const
    {
        const std::string file = Folder + "session.txt";
        std::ofstream(file) << lines;
        return file;
    }
    std::string Dump() const { return ProjectDump(Project); }
    HandHost::Options Editor(bool automation = true) const { return {ALIGNED_EDITOR_PATH, Project, Home, automation}; }

    testsupport::TempDir Dir;
    std::string Folder;
    std::string Project;
    std::string Home;
};

// --- Arguments outside their range -------------------------------------------------------------

// One argument of one event with a value it cannot take.
struct BadArgument {
    // Event and Argument are names as HostEvents spells them and as ValidArguments keys them.
    std::string Event;
    std::string Argument;
    std::string Value; // "missing": left out
};

// Test names may hold only letters, digits and underscores, so every other character becomes 'm';
// for example DoDownload2, newAddress and "-1" give "DoDownload2_newAddress_m1".
std::string CaseName(const BadArgument& bad)
{
    std::string value = bad.Value;
    for (char& c : value)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = 'm';
    return bad.Event + "_" + bad.Argument + "_" + value;
}

// Valid arguments of each event; the table replaces one of them.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& ValidArguments()
{
    // Built once on first use. The order of each list is the positional order JsonArguments sends.
    // An event of HostEvents with no entry here makes .at throw std::out_of_range in that event's
    // test cases.
    static const std::map<std::string, std::vector<std::pair<std::string, std::string>>> valid = {
        {"CreateDevice", {{"kind", "0"}, {"device", "3"}}},
        {"DeleteDevice", {{"device", "2"}}},
        {"EditParameters", {{"device", "1"}}},
        {"DoDownload2",
         {{"device", "1"}, {"newAddress", "4353"}, {"oldAddress", "4353"}, {"programming", "00"}, {"mode", "2"}}},
        {"LinkObjToSubGroup", {{"device", "1"}, {"object", "3"}, {"subGroup", "2"}}},
        {"UnlinkObjFromSubGroup", {{"device", "1"}, {"object", "3"}, {"subGroup", "2"}}},
        {"EditObject", {{"deviceObject", "6"}}},
        {"ExportDevice", {{"device", "1"}}},
        {"ImportDevice", {{"device", "1"}}},
        {"CopyDevice", {{"device", "3"}, {"source", "1"}, {"flag", "0"}}},
        {"DoReconstruct", {{"device", "1"}, {"number", "1"}, {"mode", "1"}, {"file", "image.bin"}}},
    };
    return valid;
}

// The values each kind of argument refuses, of −1, 0, 2^31, 2^32+1, 65536, "zz" and missing.
std::vector<std::string> Refused(hostlink::TArgKind kind)
{
    using K = hostlink::TArgKind;
    // Each kind's list also fixes what it takes. Id refuses 0 and -1, but Number refuses neither.
    // ObjectNumber, Address, Mode and Flag take 0 but refuse 65536. Only Version refuses the empty
    // text. Text refuses nothing but its absence.
    switch (kind) {
    case K::Id:
        return {"-1", "0", "2147483648", "4294967297", "zz", "missing"};
    case K::Number:
        return {"2147483648", "4294967297", "zz", "missing"};
    case K::ObjectNumber:
    case K::Address:
    case K::Mode:
    case K::Flag:
        return {"-1", "2147483648", "4294967297", "65536", "zz", "missing"};
    case K::Version:
        return {"abc", "1.-5", "-1", "+1.2", "65536", "1.65536", "1.2.3", "1.", ".2", ""};
    case K::Bytes:
        // The second value is 26 hex digits, that is 13 bytes; "zz" is no hex at all.
        return {"zz", "00112233445566778899aabbcc"};
    case K::Text:
        return {"missing"};
    }
    // Reached only for a value outside the enumerators above; such an argument yields no cases.
    return {};
}

// Every event, every argument of it and every refused value of its kind make one case. The Bytes
// list has no "missing", so a download without programming bytes never becomes a case.
std::vector<BadArgument> BadArguments()
{
    std::vector<BadArgument> cases;
    for (const hostlink::TEventSpec& event : hostlink::HostEvents()) {
        for (const hostlink::TEventArgument& argument : event.Arguments) {
            const std::string name = event.Name;
            for (const std::string& value : Refused(argument.Kind)) {
                // A create, import or copy without a device makes one; without programming bytes
                // the download takes zeros.
                const bool hostMakes = std::string(argument.Name) == "device"
                                       && (name == "CreateDevice" || name == "ImportDevice" || name == "CopyDevice");
                // Only the device of a create, import or copy may be left out; for every other
                // argument, "missing" stays a case.
                if (value == "missing" && hostMakes)
                    continue;
                cases.push_back({name, argument.Name, value});
            }
        }
    }
    return cases;
}

// Walks the valid arguments in table order, writing name=value and putting the bad value in place
// of the named one. "missing" drops the word, so DeleteDevice with its device missing gives an
// empty list.
QStringList EtshostArguments(const BadArgument& bad)
{
    QStringList words;
    for (const auto& [name, value] : ValidArguments().at(bad.Event)) {
        if (name != bad.Argument)
            words << QString::fromStdString(name + "=" + value);
        else if (bad.Value != "missing")
            words << QString::fromStdString(name + "=" + bad.Value);
    }
    return words;
}

// One project for the whole suite of etshost runs, and its dump before the first case.
template <class Param>
class OneProjectSuite : public ::testing::TestWithParam<Param> {
protected:
    // Runs once before the suite's first case. Every case compares against Before, so a case that
    // did change the project also fails every case after it.
    static void SetUpTestSuite()
    {
        Project = std::make_unique<GuardProject>();
        Before = Project->Dump();
    }
    static void TearDownTestSuite() { Project.reset(); }
    // Static members belong to each instantiation, so the BadArgument and BadVersion suites each
    // hold a project of their own.
    static inline std::unique_ptr<GuardProject> Project;
    static inline std::string Before;
};

class EtshostRefusesTheArgument : public OneProjectSuite<BadArgument> {};

TEST_P(EtshostRefusesTheArgument, NamingItAndChangingNothing)
{
    const BadArgument& bad = GetParam();
    QStringList args{"event",
                     "--db",
                     QString::fromStdString(Project->Project),
                     "--editor",
                     ALIGNED_EDITOR_PATH,
                     QString::fromStdString(bad.Event)};
    args << EtshostArguments(bad);
    const HostRun run = Project->Etshost(args);
    EXPECT_NE(run.ExitCode, 0) << run.Out;
    // The refusal must name the argument it refused, found anywhere in stderr.
    EXPECT_NE(run.Err.find(bad.Argument), std::string::npos) << run.Err;
    // Output lines such as "ImportDevice -> result=0 returnNow=1" mark a raised event, so " -> "
    // must not appear at all.
    EXPECT_EQ(run.Out.find(" -> "), std::string::npos) << "the event was raised: " << run.Out;
    EXPECT_EQ(Project->Dump(), Before);
}

INSTANTIATE_TEST_SUITE_P(Table, EtshostRefusesTheArgument, ::testing::ValuesIn(BadArguments()),
                         [](const auto& info) { return CaseName(info.param); });

// A bad value as the JSON of the event: numbers as numbers, "zz" as a text, missing left out.
QJsonArray JsonArguments(const BadArgument& bad)
{
    // The spec is dereferenced below without a check, so the event must be one HostEvents knows.
    const hostlink::TEventSpec* spec = hostlink::FindHostEvent(bad.Event);
    QJsonArray args;
    for (const auto& argument : ValidArguments().at(bad.Event)) {
        const auto& name = argument.first;
        const std::string text = name == bad.Argument ? bad.Value : argument.second;
        if (text == "missing")
            break; // the arguments after it shift: the missing one is the first left out
        // The iterator is dereferenced without an end check, so each name in ValidArguments must
        // also be an argument of the spec.
        const auto kind = std::find_if(spec->Arguments.begin(), spec->Arguments.end(), [&](const auto& a) {
                              return name == a.Name;
                          })->Kind;
        if (kind == hostlink::TArgKind::Bytes)
            args.append(QString::fromLatin1(QByteArray::fromHex(QByteArray::fromStdString(text)).toBase64()));
        else if (kind == hostlink::TArgKind::Text || text == "zz")
            args.append(QString::fromStdString(text));
        else
            args.append(static_cast<qint64>(std::stoll(text)));
    }
    return args;
}

// One editor on a project of its own for the whole suite, started by a host that writes to its
// socket by hand; the project's dump before the first case, and the last message number used.
template <class Param, qint64 FirstSeq>
class OneHandHostSuite : public ::testing::TestWithParam<Param> {
protected:
    // One editor serves the whole suite. Started is recorded so each case asserts it rather than
    // starting an editor again.
    static void SetUpTestSuite()
    {
        Project = std::make_unique<GuardProject>();
        Before = Project->Dump();
        Host = std::make_unique<HandHost>(Project->Editor());
        std::string failure;
        Started = Host->Start(failure);
        EXPECT_TRUE(Started) << failure;
    }
    static void TearDownTestSuite()
    {
        // Host goes before Project, the reverse of their creation.
        Host.reset();
        Project.reset();
    }
    static inline std::unique_ptr<GuardProject> Project;
    static inline std::unique_ptr<HandHost> Host;
    static inline std::string Before;
    static inline bool Started = false;
    // Every raised event takes ++Seq, so numbers never repeat across the suite's cases. Each suite
    // starts at its own FirstSeq: 0 for arguments, 100 for bad lines.
    static inline qint64 Seq = FirstSeq;
};

class EditorRefusesTheArgument : public OneHandHostSuite<BadArgument, 0> {};

TEST_P(EditorRefusesTheArgument, WithTheRefusalAnswer)
{
    ASSERT_TRUE(Started);
    const BadArgument& bad = GetParam();
    // This case sends its own arguments instead of JsonArguments and checks neither the seq nor
    // the dump.
    if (bad.Argument == "programming" && bad.Value == "zz") {
        // As base64 "zz" is no record at all.
        const auto reply =
            Host->Raise(HandHost::Event(++Seq, QString::fromStdString(bad.Event), {1, 4353, 4353, "zz!", 2}, 0));
        ASSERT_TRUE(reply) << "no reply";
        EXPECT_EQ(reply->value("result").toInt(), 0);
        EXPECT_EQ(reply->value("returnNow").toInt(), 1);
        EXPECT_NE(reply->value("refused").toString().indexOf("programming"), -1);
        return;
    }
    const auto reply = Host->Raise(HandHost::Event(++Seq, QString::fromStdString(bad.Event), JsonArguments(bad), 0));
    ASSERT_TRUE(reply) << "no reply";
    // The reply must carry the seq of the event it answers.
    EXPECT_EQ(reply->value("seq").toInteger(), Seq);
    EXPECT_EQ(reply->value("result").toInt(), 0);
    EXPECT_EQ(reply->value("returnNow").toInt(), 1);
    const std::string refused = reply->value("refused").toString().toStdString();
    EXPECT_NE(refused.find(bad.Argument), std::string::npos) << refused;
    // A refusal must leave the editor running for the next case, which reuses it.
    EXPECT_TRUE(Host->EditorRunning());
    EXPECT_EQ(Project->Dump(), Before);
}

INSTANTIATE_TEST_SUITE_P(Table, EditorRefusesTheArgument, ::testing::ValuesIn(BadArguments()),
                         [](const auto& info) { return CaseName(info.param); });

TEST(EtshostRefuses, AnImportOfAMissingFileAndAnUnknownArgumentChangeNothing)
{
    const GuardProject project;
    const std::string before = project.Dump();
    // A file that does not exist, an argument no event has, and a subGroup of -1; each must fail
    // before the project is touched.
    for (const QStringList& words :
         {QStringList{"ImportDevice", "file=/nonexistent/1.bup"}, QStringList{"CreateDevice", "kind=0", "bogus=1"},
          QStringList{"LinkObjToSubGroup", "device=1", "object=3", "subGroup=-1"}}) {
        QStringList args{"event", "--db", QString::fromStdString(project.Project), "--editor", ALIGNED_EDITOR_PATH};
        const HostRun run = project.Etshost(args + words);
        EXPECT_NE(run.ExitCode, 0) << words.join(' ').toStdString();
        EXPECT_NE(run.Err.find("nothing was done"), std::string::npos) << run.Err;
        EXPECT_EQ(project.Dump(), before) << words.join(' ').toStdString();
    }
}

// A session's host line with a version or build it cannot take: refused with the number's name,
// the project as it was.
struct BadVersion {
    std::string Name;
    std::string Value;
};

// Each of the ten refused version values is tried as the version and as the build, twenty cases in
// all.
std::vector<BadVersion> BadVersions()
{
    std::vector<BadVersion> cases;
    for (const char* name : {"version", "build"})
        for (const std::string& value : Refused(hostlink::TArgKind::Version))
            cases.push_back({name, value});
    return cases;
}

class EtshostRefusesTheHostLine : public OneProjectSuite<BadVersion> {};

TEST_P(EtshostRefusesTheHostLine, NamingTheNumberAndChangingNothing)
{
    const BadVersion& bad = GetParam();
    // The number not under test keeps a valid value, so the refusal can only come from the bad
    // one.
    const std::string version = bad.Name == "version" ? bad.Value : "1.2";
    const std::string build = bad.Name == "build" ? bad.Value : "0.100";
    const HostRun run = Project->Etshost({"run", "--db", Project->Project, "--editor", ALIGNED_EDITOR_PATH, "--script",
                                          Project->Script("host version=" + version + " build=" + build + "\n")});
    EXPECT_NE(run.ExitCode, 0) << run.Out;
    EXPECT_NE(run.Err.find(bad.Name + "=" + bad.Value + " is no version"), std::string::npos) << run.Err;
    // The message must be etshost's own; text from a std::stoi exception must not reach stderr.
    EXPECT_EQ(run.Err.find("stoi"), std::string::npos) << run.Err;
    EXPECT_EQ(Project->Dump(), Before);
}

INSTANTIATE_TEST_SUITE_P(Table, EtshostRefusesTheHostLine, ::testing::ValuesIn(BadVersions()), [](const auto& info) {
    // An empty value would leave the name ending in "_", so it is named "empty"; "1.-5" for the
    // version gives "version_1mm5".
    std::string value = info.param.Value.empty() ? "empty" : info.param.Value;
    for (char& c : value)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = 'm';
    return info.param.Name + "_" + value;
});

TEST(EtshostTakesTheHostLine, WithEachNumberPackedAsMajorAndMinor)
{
    const GuardProject project;
    const HostRun run = project.Etshost({"run", "--db", project.Project, "--editor", ALIGNED_EDITOR_PATH, "--script",
                                         project.Script("host version=65535.65535 build=0.100\n")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    host::TProjectDatabase database(project.Project);
    host::TSqlStatement query(database.Sql(), "SELECT version, build FROM host_info WHERE id = 1");
    ASSERT_TRUE(query.Step());
    // Major and minor share one number, major in the upper 16 bits: 65535 << 16 | 65535 is
    // 0xFFFFFFFF, and build 0.100 gives 0 << 16 | 100 = 100.
    EXPECT_EQ(query.Int64(0), 0xFFFFFFFF);
    EXPECT_EQ(query.Int64(1), 100);
}

TEST(EtshostRefuses, ACreateTheEditorRefusesLeavesNoDeviceBehind)
{
    const GuardProject project;
    const std::string before = project.Dump();
    // An old host: the editor refuses the create of the device the host made for it.
    const HostRun run = project.Etshost({"run", "--db", project.Project, "--editor", ALIGNED_EDITOR_PATH, "--script",
                                         project.Script("host version=1.2 build=0.100\n"
                                                        "event CreateDevice kind=0 -> result=0 returnNow=1\n"
                                                        "host version=4.0 build=1.1000\n")});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    std::string after = project.Dump();
    // The device table must start at the same offset, so everything before it in the dump is
    // unchanged too.
    EXPECT_EQ(after.find("table device\n"), before.find("table device\n"));
    const auto devices = [](const std::string& dump) {
        const auto start = dump.find("table device\n");
        // The section runs from its header to the next "table " header. When the device table is
        // the last one, find gives npos and substr takes the rest of the dump.
        return dump.substr(start, dump.find("table ", start + 1) - start);
    };
    EXPECT_EQ(devices(after), devices(before));
}

TEST(EtshostRefuses, AnImportTheEditorRefusesLeavesTheDeviceAsItWas)
{
    const GuardProject project;
    const std::string file = project.Folder + "7.bup";
    std::ofstream(file) << "no export of a device\n";
    const std::string before = project.Dump();
    // The empty entry stands for an import without a device argument; the check below tests its
    // first character.
    for (const char* device : {"device=2", ""}) {
        QStringList args{"event",
                         "--db",
                         QString::fromStdString(project.Project),
                         "--editor",
                         ALIGNED_EDITOR_PATH,
                         "ImportDevice",
                         QString::fromStdString("file=" + file)};
        if (*device != '\0')
            args << QString::fromLatin1(device);
        const HostRun run = project.Etshost(args);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        // The editor refuses the file's content, and etshost reports that answer and still exits
        // with 0.
        EXPECT_NE(run.Out.find("ImportDevice -> result=0 returnNow=1"), std::string::npos) << run.Out;
        EXPECT_EQ(project.Dump(), before) << device;
    }
}

// --- Events out of turn ------------------------------------------------------------------------

struct OutOfTurn {
    const char* Name;
    const char* Event;
    std::vector<qint64> Args;
};

class EventDuringAnEdit : public ::testing::TestWithParam<OutOfTurn> {};

// Each case opens an edit on device 1 first, then raises the case's event while that edit is still
// open.
TEST_P(EventDuringAnEdit, IsRefusedAndChangesNothing)
{
    const GuardProject project;
    HandHost host(project.Editor());
    std::string failure;
    ASSERT_TRUE(host.Start(failure)) << failure;
    const auto edit = host.Raise(HandHost::Event(1, "EditParameters", {1}));
    ASSERT_TRUE(edit);
    // result=1 with returnNow=0 leaves the edit open in the editor, which is the state every case
    // needs.
    ASSERT_EQ(edit->value("result").toInt(), 1);
    ASSERT_EQ(edit->value("returnNow").toInt(), 0);
    // The dump is taken once the edit is open, so only what the second event could change is
    // compared.
    const std::string before = project.Dump();

    QJsonArray args;
    for (const qint64 value : GetParam().Args)
        args.append(value);
    const auto reply = host.Raise(HandHost::Event(2, GetParam().Event, args, 0));
    ASSERT_TRUE(reply) << "no reply";
    EXPECT_EQ(reply->value("seq").toInt(), 2);
    EXPECT_EQ(reply->value("result").toInt(), 0);
    EXPECT_EQ(reply->value("returnNow").toInt(), 1);
    EXPECT_NE(reply->value("refused").toString().indexOf("out of turn"), -1)
        << reply->value("refused").toString().toStdString();
    // Besides the text, the refusal carries the kind "deviceBeingEdited", which is the same for
    // every case of the table.
    EXPECT_EQ(reply->value("refusal").toString(), "deviceBeingEdited");
    EXPECT_TRUE(host.EditorRunning());
    EXPECT_EQ(project.Dump(), before);

    // The edit goes on and ends as ever.
    host.Send({{"type", "ui"}, {"command", "trigger"}, {"arg", "ABeenden"}});
    const auto returned = host.Next("return");
    ASSERT_TRUE(returned) << "no return";
    EXPECT_EQ(returned->value("kept").toInt(), 1);
}

// A second edit of the same device is refused just like an edit of another device.
INSTANTIATE_TEST_SUITE_P(Table, EventDuringAnEdit,
                         ::testing::Values(OutOfTurn{"EditOfTheSameDevice", "EditParameters", {1}},
                                           OutOfTurn{"EditOfAnotherDevice", "EditParameters", {2}},
                                           OutOfTurn{"CreateOfAnExistingDevice", "CreateDevice", {0, 2}},
                                           OutOfTurn{"Delete", "DeleteDevice", {2}},
                                           OutOfTurn{"Link", "LinkObjToSubGroup", {2, 3, 2}},
                                           OutOfTurn{"Export", "ExportDevice", {2}},
                                           OutOfTurn{"Copy", "CopyDevice", {2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Lines that are no message -----------------------------------------------------------------

struct BadLine {
    const char* Name;
    QByteArray Line;
    // Reason is a part of the error's reason text, found anywhere in it.
    const char* Reason; // in the error's reason
};

class EditorAnswersABadLine : public OneHandHostSuite<BadLine, 100> {};

// Every case shares one editor, so the editor must stay usable after each bad line for the cases
// after it.
TEST_P(EditorAnswersABadLine, WithAnErrorAndGoesOn)
{
    ASSERT_TRUE(Started);
    Host->SendLine(GetParam().Line);
    const auto error = Host->Next("error");
    ASSERT_TRUE(error) << "no error answer";
    EXPECT_NE(error->value("reason").toString().indexOf(QString::fromLatin1(GetParam().Reason)), -1)
        << error->value("reason").toString().toStdString();
    // Nothing else came back and the next event is answered as ever.
    const auto reply = Host->Raise(HandHost::Event(++Seq, "CreateDevice", {-2, 1}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value("seq").toInteger(), Seq);
    EXPECT_EQ(reply->value("result").toInt(), 1);
    EXPECT_TRUE(Host->Others.empty()) << Host->Others.size() << " other messages";
    // Cleared so a failing case leaves no messages behind for the next one.
    Host->Others.clear();
    EXPECT_EQ(Project->Dump(), Before);
}

QByteArray Overlong()
{
    // Ten bytes beyond the limit, then the newline, so the whole line is longer than MaxLineBytes.
    return QByteArray(hostlink::MaxLineBytes + 10, 'x') + '\n';
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditorAnswersABadLine,
    ::testing::Values(BadLine{"NoJson", "hello there\n", "no JSON"}, BadLine{"AnArray", "[1,2,3]\n", "no JSON object"},
                      BadLine{"NoType", "{\"seq\":1}\n", "type"}, BadLine{"ANumberAsType", "{\"type\":5}\n", "type"},
                      BadLine{"ANulByte", QByteArray("{\"type\":\"event\"\0}\n", 18), "NUL"},
                      BadLine{"ANulInsideAText",
                              "{\"type\":\"event\",\"seq\":9,\"name\":\"Export\\u0000Device\",\"args\":[1]}\n", "NUL"},
                      BadLine{"AnUnknownType", "{\"type\":\"bogus\"}\n", "bogus"},
                      BadLine{"LongerThanTheLimit", Overlong(), "longer than"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EditorAnswersAnUnknownEvent, WithTheRefusalNamingIt)
{
    const GuardProject project;
    HandHost host(project.Editor());
    std::string failure;
    ASSERT_TRUE(host.Start(failure)) << failure;
    const auto reply = host.Raise(HandHost::Event(1, "Frobnicate", {1}, 0));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value("result").toInt(), 0);
    EXPECT_EQ(reply->value("returnNow").toInt(), 1);
    EXPECT_NE(reply->value("refused").toString().indexOf("Frobnicate"), -1);
}

// The link runs in the test's own process with no editor; only its check of the arguments is
// exercised.
TEST(HostLinkRefusal, RunsNoHandlerAndLeavesATraceEntry)
{
    const testsupport::TempDir dir;
    const std::string trace = dir.file("trace.log");
    // The trace goes to a file in the temporary folder so its entries can be read back below.
    platform::InitLogFkt(nullptr, platform::LOG_LEVEL_NORMAL, platform::LOG_MASK_ALL, false, trace);
    TEts2Cdi_Extended1 link(dir.file("none.ets"));
    bool ran = false;
    link.OnCdiEditParameters = [&](bool&, std::int32_t&, std::int32_t) { ran = true; };
    const QJsonObject reply = link.RaiseEvent(HandHost::Event(4, "EditParameters", {-1}, 0));
    // The log is closed before the checks read the trace file.
    platform::CloseLogFkt();
    // device=-1 is refused before any handler is called, so the handler set above never runs.
    EXPECT_FALSE(ran);
    EXPECT_EQ(reply.value("seq").toInt(), 4);
    EXPECT_EQ(reply.value("result").toInt(), 0);
    EXPECT_EQ(reply.value("returnNow").toInt(), 1);
    EXPECT_NE(platform::ReadWholeFile(trace).find("EditParameters refused: device=-1 is out of range"),
              std::string::npos)
        << platform::ReadWholeFile(trace);
}

TEST(EditorWithoutAutomation, RefusesAUiCommand)
{
    const GuardProject project;
    // The options' last field turns automation off for this editor.
    HandHost host(project.Editor(false));
    std::string failure;
    ASSERT_TRUE(host.Start(failure)) << failure;
    host.Send({{"type", "ui"}, {"command", "trigger"}, {"arg", "ABeenden"}});
    const auto done = host.Next("uiDone");
    ASSERT_TRUE(done) << "no answer to the ui command";
    EXPECT_FALSE(done->value("ok").toBool());
    EXPECT_EQ(done->value("text").toString(), "automation is off");
}

// --- etshost never waits without an end ------------------------------------------------------

// An editor written by hand: etshost starts a script that only names the socket in a file; the
// test connects there and speaks as the editor.
class HandEditor {
public:
    // The script's two printf lines hold the socket name and the token etshost passes in its
    // environment. They go to a .part file first and are then moved into place, so Connect never
    // reads a half-written file.
    explicit HandEditor(const GuardProject& project)
        : script_(project.Folder + "editor.sh"), socketFile_(script_ + ".socket"), stopFile_(script_ + ".stop")
    {
        // It runs until the test lets it end (at most two minutes).
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$ETSHOST_SOCKET\" \"$ETSHOST_TOKEN\" > \""
                               << socketFile_ << ".part\" && mv \"" << socketFile_ << ".part\" \"" << socketFile_
                               << "\"\n"
                               << "i=0\nwhile [ ! -e \"" << stopFile_ << "\" ] && [ $i -lt 1200 ]; do\n"
                               << "  sleep 0.1\n  i=$((i + 1))\ndone\n";
        // owner_all makes the script executable for its owner, which etshost needs in order to
        // start it.
        fs::permissions(script_, fs::perms::owner_all);
    }
    // Lets the script end, as an editor ends on the stop.
    void End() const { std::ofstream{stopFile_}; }
    const std::string& Program() const { return script_; }
    // Connects once etshost started the script.
    bool Connect()
    {
        // Waits up to 600 rounds of 50 ms, 30 s in all, for the file. If it never appears, the
        // read gives an empty name and Connect returns false.
        for (int i = 0; i < 600 && !fs::exists(socketFile_); ++i)
            QThread::msleep(50);
        std::ifstream in(socketFile_);
        std::string name;
        std::getline(in, name);
        std::getline(in, token_);
        if (name.empty())
            return false;
        socket_.connectToServer(QString::fromStdString(name));
        return socket_.waitForConnected(30000);
    }
    // The hello of the editor etshost started, with the token it was given.
    void Hello()
    {
        // The token read from the socket file is what lets etshost accept this hello as coming
        // from the editor it started.
        Send(hostlink::EncodeMessage(
            {{"type", "hello"}, {"module", "244_ID"}, {"pid", 1}, {"token", QString::fromStdString(token_)}}));
    }
    void Send(const QByteArray& bytes)
    {
        // No event loop runs, so the write is pushed out by waiting until no bytes are left, or
        // until a 30 s wait fails.
        socket_.write(bytes);
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(30000)) {
        }
    }
    std::optional<QJsonObject> Next(const QString& type)
    {
        // Up to 600 rounds of at most 100 ms, about a minute. Lines already buffered are drained
        // first, and messages of any other type are dropped.
        for (int i = 0; i < 600; ++i) {
            while (const auto line = lines_.Next())
                if (const auto message = hostlink::DecodeMessage(*line))
                    if (message->value("type").toString() == type)
                        return message;
            // Data already waiting in the socket is read at once; only an empty socket waits.
            if (socket_.bytesAvailable() > 0 || socket_.waitForReadyRead(100))
                lines_.Append(socket_.readAll());
        }
        return std::nullopt;
    }

private:
    std::string script_;
    std::string socketFile_;
    std::string stopFile_;
    std::string token_;
    QLocalSocket socket_;
    hostlink::TLineBuffer lines_;
};

// etshost as a process of its own, driven while the test speaks as its editor.
class RunningEtshost {
public:
    // The process is started without waiting for it; the first read or wait on it happens later.
    RunningEtshost(const GuardProject& project, const QStringList& args)
    {
        process_.setProcessEnvironment(project.Environment());
        process_.start(QStringLiteral(ETSHOST_PATH), args);
    }
    ~RunningEtshost()
    {
        // A test that fails mid-way would otherwise leave etshost running; it is killed and
        // reaped.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // Waits for its end (the test's time-out: a minute); its outcome.
    HostRun End()
    {
        EXPECT_TRUE(process_.waitForFinished(60000)) << "etshost still waits after a minute";
        return {process_.exitCode(), process_.readAllStandardOutput().toStdString(),
                process_.readAllStandardError().toStdString()};
    }
    QProcess& Process() { return process_; }

private:
    QProcess process_;
};

QStringList EventWith(const GuardProject& project, const HandEditor& editor, const QString& name,
                      const QString& timeout = "2")
{
    // The two-second time-out keeps the waiting tests short, and device=1 is one of the devices
    // the project holds.
    return {"event",
            "--db",
            QString::fromStdString(project.Project),
            "--editor",
            QString::fromStdString(editor.Program()),
            "--timeout",
            timeout,
            name,
            "device=1"};
}

TEST(EtshostWaits, ForAReplyOnlyUntilItsTimeOut)
{
    const GuardProject project;
    HandEditor editor(project);
    RunningEtshost etshost(project, EventWith(project, editor, "EditParameters"));
    ASSERT_TRUE(editor.Connect());
    editor.Hello();
    // The clock starts only once the event has arrived, so etshost's 2 s wait for the reply has
    // already begun.
    ASSERT_TRUE(editor.Next("event"));
    QElapsedTimer clock;
    clock.start();
    const HostRun run = etshost.End();
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("waited 2 s for the reply to EditParameters"), std::string::npos) << run.Err;
    // The event was sent before the clock started: the wait for its reply ends within 2 s of it.
    EXPECT_LT(clock.elapsed(), 20000) << "etshost waited for the reply longer than its time-out";
}

TEST(EtshostWaits, NotForAReplyToAnotherEvent)
{
    const GuardProject project;
    HandEditor editor(project);
    RunningEtshost etshost(project, EventWith(project, editor, "EditParameters"));
    ASSERT_TRUE(editor.Connect());
    editor.Hello();
    const auto event = editor.Next("event");
    ASSERT_TRUE(event);
    editor.Send(hostlink::EncodeMessage(
        {{"type", "reply"}, {"seq", event->value("seq").toInteger() + 7}, {"returnNow", 1}, {"result", 1}}));
    const HostRun run = etshost.End();
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("the editor answered event"), std::string::npos) << run.Err;
}

TEST(EtshostAnswersBadLines, WithErrorsAndGoesOn)
{
    const GuardProject project;
    HandEditor editor(project);
    RunningEtshost etshost(project, EventWith(project, editor, "EditParameters"));
    ASSERT_TRUE(editor.Connect());
    editor.Hello();
    const auto event = editor.Next("event");
    ASSERT_TRUE(event);
    // Each line is sent after the event and before its reply; each must be answered with its own
    // error while etshost keeps waiting for the reply.
    const std::vector<std::pair<QByteArray, QString>> lines = {
        {"no json\n", "no JSON"},
        {QByteArray("{\"type\":\"reply\"\0}\n", 18), "NUL"},
        {"{\"type\":\"reply\",\"text\":\"a\\u0000b\"}\n", "NUL"},
        {"{\"type\":\"bogus\"}\n", "bogus"},
        {"[1]\n", "no JSON object"},
    };
    for (const auto& [line, reason] : lines) {
        editor.Send(line);
        const auto error = editor.Next("error");
        ASSERT_TRUE(error) << "no error answer to " << line.toStdString();
        EXPECT_NE(error->value("reason").toString().indexOf(reason), -1)
            << error->value("reason").toString().toStdString();
    }
    // The real reply still ends the event, and etshost then sends Stop to the editor.
    editor.Send(hostlink::EncodeMessage(
        {{"type", "reply"}, {"seq", event->value("seq").toInteger()}, {"returnNow", 1}, {"result", 0}}));
    const auto stop = editor.Next("event");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->value("name").toString(), "Stop");
    // The script ends once Stop has come, just as an editor ends, so etshost can finish with 0.
    editor.End();
    const HostRun run = etshost.End();
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("EditParameters -> result=0 returnNow=1"), std::string::npos) << run.Out;
}

TEST(EtshostWaits, ForAHelloAfterAnEndlessLineUntilItsTimeOut)
{
    const GuardProject project;
    HandEditor editor(project);
    QElapsedTimer clock;
    clock.start();
    // Time enough to read the overlong line on a loaded machine before the hello is given up.
    RunningEtshost etshost(project, EventWith(project, editor, "EditParameters", "6"));
    ASSERT_TRUE(editor.Connect());
    // Ten chunks of 1 MiB with no newline, sent before any hello, make one line far beyond the
    // limit.
    const QByteArray chunk(1 << 20, 'x');
    for (int i = 0; i < 10; ++i)
        editor.Send(chunk);
    const auto error = editor.Next("error");
    ASSERT_TRUE(error) << "no error answer";
    EXPECT_NE(error->value("reason").toString().indexOf("longer than"), -1);
    const HostRun run = etshost.End();
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("waited 6 s for the editor's hello"), std::string::npos) << run.Err;
    // --timeout 6 bounds the wait for the hello; the upper bound leaves room for a loaded machine.
    EXPECT_GE(clock.elapsed(), 6000);
    EXPECT_LT(clock.elapsed(), 30000) << "etshost waited for the hello longer than its time-out";
}

TEST(EtshostWaits, ForAHelloOnlyUntilItsTimeOut)
{
    const GuardProject project;
    HandEditor editor(project);
    QElapsedTimer clock;
    clock.start();
    RunningEtshost etshost(project, EventWith(project, editor, "EditParameters"));
    ASSERT_TRUE(editor.Connect());
    // The test connects but never says hello, so only the time-out can end the wait.
    const HostRun run = etshost.End();
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Err.find("waited 2 s for the editor's hello"), std::string::npos) << run.Err;
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_LT(clock.elapsed(), 20000) << "etshost waited for the hello longer than its time-out";
}

// A run of a script and how long it took, with its time-out in seconds.
struct TimedRun {
    HostRun Run;
    // Seconds is the time-out that was passed to etshost; ElapsedMs is the wall time of that whole
    // run.
    int Seconds = 0;
    qint64 ElapsedMs = 0;
};

// Runs the script with the shortest time-out that lets the editor get as far as the output
// named: from 2 s on, doubled while the editor's start or an answer before ran out first.
TimedRun RunWithShortestTimeOut(const GuardProject& project, const std::string& script, const std::string& reached)
{
    // Tries 2, 4, 8, 16 and 32 s. It returns the first run whose output holds the reached line; a
    // run at 32 s is returned whether or not it got that far. An editor start that takes 5 s, for
    // example, fails 2 and 4 and is returned at 8.
    for (int seconds = 2;; seconds *= 2) {
        QElapsedTimer clock;
        clock.start();
        HostRun run = project.Etshost({"run", "--db", project.Project, "--editor", ALIGNED_EDITOR_PATH, "--timeout",
                                       std::to_string(seconds), "--script", script});
        const qint64 elapsed = clock.elapsed();
        if (run.Out.find(reached) != std::string::npos || seconds >= 32)
            return {std::move(run), seconds, elapsed};
    }
}

TEST(EtshostWaits, ForAReturnOfAScriptedEditOnlyUntilItsTimeOut)
{
    const GuardProject project;
    const TimedRun timed =
        RunWithShortestTimeOut(project,
                               project.Script("event EditParameters device=1 -> result=1 returnNow=0\n"
                                              "event ExportDevice device=1 -> result=1 returnNow=1 files=1\n"),
                               "event EditParameters -> result=1 returnNow=0");
    const HostRun& run = timed.Run;
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Out.find("event EditParameters -> result=1 returnNow=0"), std::string::npos) << run.Out;
    // The message must name the same time-out the returned run was given.
    EXPECT_NE(run.Err.find("waited " + std::to_string(timed.Seconds) + " s for the editor's return"), std::string::npos)
        << run.Err;
    // The wait for the return ends after its time-out; the upper bound leaves the editor's start and
    // open room on a loaded machine.
    EXPECT_GE(timed.ElapsedMs, timed.Seconds * 1000);
    // The upper bound adds 60 s to the time-out for the editor's start and a loaded machine.
    EXPECT_LT(timed.ElapsedMs, timed.Seconds * 1000 + 60000) << "etshost waited longer than its time-out";
}

TEST(EtshostWaits, NotForTheEndOfAnEditorThatRefusedADownload)
{
    const GuardProject project;
    // The test's wait ends before etshost's 30 s for an editor's end would.
    const HostRun run = project.Etshost({"run", "--db", project.Project, "--editor", ALIGNED_EDITOR_PATH, "--script",
                                         project.Script("host version=1.2 build=0.100\n"
                                                        "event DoDownload2 device=1 newAddress=1.1.1 oldAddress=1.1.1 "
                                                        "mode=2 -> result=0 returnNow=1\n"
                                                        "event EditParameters device=1 -> result=0 returnNow=1\n"
                                                        "event Stop\n")},
                                        25000);
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
}

TEST(EtshostOutput, IsThereLineByLineWhileItRuns)
{
    const GuardProject project;
    // The return never comes: etshost ends after its time-out, and ends its editor. The lines must
    // be there while it still waits: the shortest time-out that lets the editor open and the test
    // read them before that end, from 2 s on (lines that come only at the end fail every one).
    for (int seconds = 2;; seconds *= 2) {
        RunningEtshost etshost(
            project, {"run", "--db", QString::fromStdString(project.Project), "--editor", ALIGNED_EDITOR_PATH,
                      "--timeout", QString::number(seconds), "--script",
                      QString::fromStdString(project.Script("event CreateDevice kind=-2 -> result=1 returnNow=1\n"
                                                            "event EditParameters device=1 -> result=1 returnNow=0\n"
                                                            "expect return kept=1\n"))});
        QProcess& process = etshost.Process();
        QByteArray out;
        // Stdout is read piece by piece until the line appears, etshost ends, or two minutes pass.
        const QDeadlineTimer deadline(120000);
        while (!out.contains("event EditParameters") && process.state() != QProcess::NotRunning
               && !deadline.hasExpired())
            if (process.waitForReadyRead(100))
                out += process.readAllStandardOutput();
        const bool running = process.state() == QProcess::Running;
        if (!running && seconds < 16)
            continue;
        // Whatever arrived after the loop's last read is added before the checks.
        out += process.readAllStandardOutput();
        EXPECT_TRUE(out.contains("event CreateDevice -> result=1 returnNow=1\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("event EditParameters -> result=1 returnNow=0\n")) << out.toStdString();
        EXPECT_TRUE(running) << "the lines came only at the end";
        // The expected return never comes, so etshost must end with an error.
        EXPECT_NE(etshost.End().ExitCode, 0);
        return;
    }
}

TEST(EtshostSockets, OfAKilledRunAreRemovedAndItsOwnGoWithIt)
{
    const GuardProject project;
    // A process that has ended, and a socket file named after it as a killed run leaves it.
    QProcess gone;
    // The pid of a process that has already ended names a socket file that no running etshost can
    // own.
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const std::string stale = QDir::tempPath().toStdString() + "/etshost-" + std::to_string(deadPid) + "-guardtest";
    // Removes a file left by an earlier run, so the bind below can create it anew.
    fs::remove(stale);
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf cuts the path at the size of sun_path, so a longer temporary path would bind a
        // different file.
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", stale.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    ASSERT_TRUE(fs::exists(stale));
    RunningEtshost etshost(project, {"event", "--db", QString::fromStdString(project.Project), "--editor",
                                     ALIGNED_EDITOR_PATH, "CreateDevice", "kind=-2"});
    const qint64 pid = etshost.Process().processId();
    const HostRun run = etshost.End();
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_FALSE(fs::exists(stale));
    const QStringList own =
        QDir(QDir::tempPath()).entryList({QStringLiteral("etshost-%1-*").arg(pid)}, QDir::System | QDir::Files);
    EXPECT_TRUE(own.isEmpty()) << own.join(' ').toStdString();
}

} // namespace
} // namespace hosttest
