#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostProtocol.h"
#include "projectdb/DemoProject.h"
#include "projectdb/LogFolder.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The host link's end of the socket against a host in a thread of its own: events run one at
// a time; one that arrives while another still spins the loop is refused at once, not run.
namespace {

// A host on the link's socket, under a name of the test's own, run in a thread of its own.
class SocketHost {
public:
    SocketHost() : Name(QStringLiteral("hostlink-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128)))
    {
        ::setenv(hostlink::SocketVariable, Name.toLocal8Bit().constData(), 1);
    }
    ~SocketHost() { ::unsetenv(hostlink::SocketVariable); }
    SocketHost(const SocketHost&) = delete;
    SocketHost& operator=(const SocketHost&) = delete;
    void Join()
    {
        if (Thread.joinable())
            Thread.join();
    }

    std::atomic<bool> Listening{false};

protected:
    // Listens under the name in a thread of its own and hands the first connection to serve;
    // returns once it listens. The one who starts it joins it before its end.
    void Start(std::function<void(QLocalSocket&)> serve)
    {
        Thread = std::thread([this, serve = std::move(serve)] {
            QLocalServer server;
            server.listen(Name);
            Listening = true;
            if (!server.waitForNewConnection(10000))
                return;
            const std::unique_ptr<QLocalSocket> socket(server.nextPendingConnection());
            if (socket)
                serve(*socket);
        });
        while (!Listening)
            std::this_thread::yield();
    }

    QString Name;
    std::thread Thread;
};

class HostThread : public SocketHost {
public:
    HostThread()
    {
        Start([this](QLocalSocket& socket) { Run(socket); });
    }
    ~HostThread() { Join(); }
    std::atomic<bool> FirstRunning{false};
    std::atomic<bool> SecondSent{false};
    std::vector<QJsonObject> Replies;

private:
    void Send(QLocalSocket& socket, const QJsonObject& message)
    {
        socket.write(hostlink::EncodeMessage(message));
        socket.waitForBytesWritten(5000);
    }
    std::optional<QJsonObject> Next(QLocalSocket& socket, hostlink::TLineBuffer& lines)
    {
        for (int i = 0; i < 100; ++i) {
            if (const auto line = lines.Next())
                return hostlink::DecodeMessage(*line);
            if (socket.waitForReadyRead(100))
                lines.Append(socket.readAll());
        }
        return std::nullopt;
    }
    void Run(QLocalSocket& socket)
    {
        hostlink::TLineBuffer lines;
        Next(socket, lines); // hello
        Send(socket, {{"type", "welcome"}, {"project", ""}});
        const auto event = [](int seq, int device) {
            return QJsonObject{{"type", "event"}, {"seq", seq},  {"name", "EditParameters"},
                               {"returnNow", 1},  {"result", 0}, {"args", QJsonArray{device}}};
        };
        Send(socket, event(1, 1));
        while (!FirstRunning)
            std::this_thread::yield();
        Send(socket, event(2, 2));
        SecondSent = true;
        for (int i = 0; i < 2; ++i)
            if (const auto reply = Next(socket, lines))
                Replies.push_back(*reply);
    }
};

// Spins the loop as a modal box would, until the host's second event has had time to arrive.
void SpinAsABox(const std::atomic<bool>& sent)
{
    QElapsedTimer timer;
    timer.start();
    while (!sent && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(HostLinkQueue, AnEventArrivingInsideAHandlersBoxIsRefusedAtOnce)
{
    HostThread host;
    TEts2Cdi_Extended1 link(nullptr, "244_ID", false);
    ASSERT_TRUE(link.HasHost());
    std::vector<std::string> order;
    link.OnCdiEditParameters = [&](bool& returnNow, std::int32_t& result, std::int32_t id) {
        order.push_back("start " + std::to_string(id));
        if (id == 1) {
            host.FirstRunning = true;
            SpinAsABox(host.SecondSent);
        }
        order.push_back("end " + std::to_string(id));
        returnNow = true;
        result = 10 + id;
    };
    QElapsedTimer timer;
    timer.start();
    while (order.size() < 2 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    host.Join();
    EXPECT_EQ(order, (std::vector<std::string>{"start 1", "end 1"}));
    ASSERT_EQ(host.Replies.size(), 2u);
    // The refusal comes while the first event still runs, before the first's answer.
    EXPECT_EQ(host.Replies[0].value("seq").toInt(), 2);
    EXPECT_EQ(host.Replies[0].value("result").toInt(), 0);
    EXPECT_EQ(host.Replies[0].value("returnNow").toInt(), 1);
    EXPECT_TRUE(host.Replies[0].value("refused").toString().contains("out of turn"))
        << host.Replies[0].value("refused").toString().toStdString();
    EXPECT_EQ(host.Replies[0].value("refusal").toString(), "eventRunning");
    EXPECT_EQ(host.Replies[1].value("seq").toInt(), 1);
    EXPECT_EQ(host.Replies[1].value("result").toInt(), 11);
}

TEST(HostLinkQueue, AHandlersExceptionSendsTheAnswersSetSoFar)
{
    HostThread host;
    TEts2Cdi_Extended1 link(nullptr, "244_ID", false);
    ASSERT_TRUE(link.HasHost());
    int failures = 0;
    link.RunEvent = [&](const char*, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::runtime_error&) {
            ++failures;
        }
    };
    link.OnCdiEditParameters = [&](bool& returnNow, std::int32_t& result, std::int32_t id) {
        returnNow = false;
        result = 7;
        if (id == 1) {
            host.FirstRunning = true;
            throw std::runtime_error("broken");
        }
    };
    QElapsedTimer timer;
    timer.start();
    while (!host.SecondSent && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    host.Join();
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(host.Replies.size(), 2u);
    EXPECT_EQ(host.Replies[0].value("result").toInt(), 7);
    EXPECT_EQ(host.Replies[0].value("returnNow").toInt(), 0);
}

// A host that acknowledges the return of an edit, and tells when the return has reached it; its
// welcome names the project, if any.
class ReturningHost : public SocketHost {
public:
    explicit ReturningHost(const std::string& project = {})
    {
        Start([this, project = QString::fromStdString(project)](QLocalSocket& socket) { Run(socket, project); });
    }
    ~ReturningHost() { Join(); }

    std::atomic<bool> ReturnHeard{false};

private:
    void Run(QLocalSocket& socket, const QString& project)
    {
        hostlink::TLineBuffer lines;
        for (int i = 0; i < 100 && !ReturnHeard; ++i) {
            while (const auto line = lines.Next()) {
                const auto message = hostlink::DecodeMessage(*line);
                const QString type = message ? message->value("type").toString() : QString();
                if (type == "hello")
                    socket.write(hostlink::EncodeMessage({{"type", "welcome"}, {"project", project}}));
                if (type == "return") {
                    ReturnHeard = true;
                    socket.write(hostlink::EncodeMessage({{"type", "returnAck"}}));
                }
                socket.waitForBytesWritten(5000);
            }
            if (!ReturnHeard && socket.waitForReadyRead(100))
                lines.Append(socket.readAll());
        }
        socket.waitForDisconnected(1000);
    }
};

TEST(HostLinkQueue, TheEditorsLastWorkRunsWhileTheHostTakesTheReturnIn)
{
    ReturningHost host;
    {
        TEts2Cdi_Extended1 link(nullptr, "244_ID", false);
        ASSERT_TRUE(link.HasHost());
        int runs = 0;
        bool heardMeanwhile = false;
        const bool acknowledged = link.ReturnToEts(1, [&] {
            ++runs;
            QElapsedTimer timer;
            timer.start();
            while (!host.ReturnHeard && timer.elapsed() < 5000)
                std::this_thread::yield();
            heardMeanwhile = host.ReturnHeard;
        });
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(heardMeanwhile) << "the host heard the return only after the editor's last work";
        EXPECT_TRUE(acknowledged) << "the host's acknowledgement, read during that work, was lost";
    }
}

// The demo project in a folder of its own, its size on disk and its log's.
struct LoggedProject {
    LoggedProject()
    {
        host::TProjectDatabase::CreateFile(
            Path, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, Dir.path().string() + "/"); });
    }
    std::uintmax_t FileSize() const { return Size(Path); }
    std::uintmax_t LogSize() const { return Size(Path + "-wal"); }
    static std::uintmax_t Size(const std::string& path)
    {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(path, missing);
        return missing ? 0 : size;
    }

    testsupport::TempDir Dir;
    std::string Path = Dir.file("demo.ets");
};

// Runs the loop until the project's log is folded back and started again, and the link knows it
// when given; false after the time.
bool AwaitLogFolded(const LoggedProject& project, const TEts2Cdi* link = nullptr)
{
    const auto folded = [&] { return project.LogSize() == 0 && (link == nullptr || !link->LogHoldsWrites()); };
    QElapsedTimer timer;
    timer.start();
    while (!folded() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return folded();
}

// Yields until the condition holds; false after ten seconds. For work on threads of its own: no
// event loop runs.
bool AwaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        std::this_thread::yield();
    return done();
}

// A block as large as that of 10,000 records: its commit alone takes the log past the 1,000
// pages at which SQLite would fold it inside the commit, before the host hears the return.
TEST(HostLinkQueue, TheEndsCommitLeavesTheLogToTheFoldOnceTheEditorIsIdle)
{
    const LoggedProject project;
    ReturningHost host(project.Path);
    TEts2Cdi_Extended1 link(nullptr, "244_ID", false);
    ASSERT_TRUE(link.HasHost());
    const std::uintmax_t before = project.FileSize();
    const std::string block(6 * 1024 * 1024, 'r');
    ASSERT_TRUE(link.BlobWrite(block.data(), static_cast<std::int32_t>(block.size()), 1));
    EXPECT_EQ(project.FileSize(), before) << "the commit folded the log into the project";
    EXPECT_GT(project.LogSize(), block.size());
    EXPECT_TRUE(link.LogHoldsWrites());

    EXPECT_TRUE(link.ReturnToEts(1, {}));
    EXPECT_GT(project.LogSize(), block.size()) << "the log was folded before the return";
    ASSERT_TRUE(AwaitLogFolded(project, &link)) << "the idle editor did not fold the log after the return";
    EXPECT_GT(project.FileSize(), before + block.size());
}

// Two megabytes written into the project's log by the connection, which never folds it itself.
void FillLog(host::TProjectDatabase& db)
{
    db.Sql().Execute("PRAGMA wal_autocheckpoint = 0");
    db.Sql().Execute("CREATE TABLE Filler(Bytes BLOB)");
    db.Sql().Execute("INSERT INTO Filler VALUES (zeroblob(2000000))");
}

// The fold runs on a connection and a thread of its own: the asker goes on at once, and a reader
// of the project is never waited for. While a reader holds the log the fold copies what it may
// and stays due; asked again once the reader is gone, it folds the log back and starts it again.
TEST(HostLinkQueue, TheFoldWaitsForNoReaderAndStaysDueUntilItHasRun)
{
    const LoggedProject project;
    host::TLogFolder folder(project.Path);
    // Open while the test runs: the last connection to close folds the log itself.
    host::TProjectDatabase writer(project.Path);
    FillLog(writer);
    const std::uintmax_t before = project.FileSize();
    ASSERT_GT(project.LogSize(), 2000000U);
    {
        host::TProjectDatabase reader(project.Path);
        reader.Sql().Execute("BEGIN");
        reader.Sql().Execute("SELECT count(*) FROM Filler");
        folder.Fold(1);
        ASSERT_TRUE(AwaitFor([&] { return project.FileSize() > before + 2000000; }))
            << "the fold did not copy the log's frames while a reader read";
        EXPECT_GT(project.LogSize(), 0U) << "the log was started again under a reader";
        EXPECT_EQ(folder.FoldedUpTo(), 0U);
        reader.Sql().Execute("COMMIT");
    }
    folder.Fold(2);
    ASSERT_TRUE(AwaitFor([&] { return folder.FoldedUpTo() == 2; })) << "the fold asked for again did not run";
    EXPECT_EQ(project.LogSize(), 0U);
}

// A fold asked for with the asker's log folds it only while it holds the asker's writes alone: a
// host's mark written after them stays in the log, which is not started again under the writer
// that comes next (its commit would sync the log's header as well).
TEST(HostLinkQueue, TheFoldLeavesALogAnotherWroteToAfterTheAsker)
{
    const LoggedProject project;
    host::TLogFolder folder(project.Path);
    host::TProjectDatabase asker(project.Path);
    FillLog(asker);
    const auto askersLog = host::TLogFolder::ReadLogHead(asker.Sql().Handle());
    ASSERT_TRUE(askersLog) << "the asker's log was not read from its shared memory";
    host::TProjectDatabase other(project.Path);
    other.Sql().Execute("PRAGMA wal_autocheckpoint = 0");
    other.Sql().Execute("INSERT INTO Filler VALUES (zeroblob(10))");
    const std::uintmax_t before = project.FileSize();

    folder.Fold(1, *askersLog);
    ASSERT_TRUE(AwaitFor([&] { return folder.FoldsEnded() == 1; })) << "the fold asked for did not end";
    EXPECT_EQ(folder.FoldedUpTo(), 0U);
    EXPECT_EQ(project.FileSize(), before) << "the fold copied a log that held another's writes";

    // Asked with the log as the last writer left it, the fold runs.
    const auto othersLog = host::TLogFolder::ReadLogHead(other.Sql().Handle());
    ASSERT_TRUE(othersLog);
    folder.Fold(2, *othersLog);
    ASSERT_TRUE(AwaitFor([&] { return folder.FoldedUpTo() == 2; })) << "the fold of the whole log did not run";
    EXPECT_EQ(project.LogSize(), 0U);
}

// A host that welcomes the editor to the project and raises one event, and tells when its
// answer has come.
class OneEventHost : public SocketHost {
public:
    OneEventHost(const std::string& project, const QJsonObject& event)
    {
        Start([this, project = QString::fromStdString(project), event](QLocalSocket& socket) {
            hostlink::TLineBuffer lines;
            for (int i = 0; i < 100 && !Answered; ++i) {
                while (const auto line = lines.Next()) {
                    const auto message = hostlink::DecodeMessage(*line);
                    const QString type = message ? message->value("type").toString() : QString();
                    if (type == "hello") {
                        socket.write(hostlink::EncodeMessage({{"type", "welcome"}, {"project", project}}));
                        socket.write(hostlink::EncodeMessage(event));
                    }
                    Answered = Answered || type == "reply";
                    socket.waitForBytesWritten(5000);
                }
                if (!Answered && socket.waitForReadyRead(100))
                    lines.Append(socket.readAll());
            }
            socket.waitForDisconnected(1000);
        });
    }
    ~OneEventHost() { Join(); }

    std::atomic<bool> Answered{false};
};

// An event outside an edit writes as much: the log is folded once the event has answered.
TEST(HostLinkQueue, AnEventsWritesAreFoldedOnceItHasAnswered)
{
    const LoggedProject project;
    OneEventHost host(project.Path, {{"type", "event"},
                                     {"seq", 1},
                                     {"name", "DeleteDevice"},
                                     {"returnNow", 1},
                                     {"result", 0},
                                     {"args", QJsonArray{1}}});
    TEts2Cdi_Extended1 link(nullptr, "244_ID", false);
    ASSERT_TRUE(link.HasHost());
    const std::string block(6 * 1024 * 1024, 'r');
    bool written = false;
    std::uintmax_t logWhileRunning = 0;
    link.OnCdiDeleteDevice = [&](bool& returnNow, std::int32_t& result, std::int32_t id) {
        written = link.BlobWrite(block.data(), static_cast<std::int32_t>(block.size()), id);
        // A box of the event spins the loop: no fold while the event runs.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        logWhileRunning = project.LogSize();
        returnNow = true;
        result = 1;
    };
    QElapsedTimer timer;
    timer.start();
    while (!host.Answered && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(host.Answered) << "the event was not answered";
    ASSERT_TRUE(written);
    EXPECT_GT(logWhileRunning, block.size()) << "the log was folded while the event ran";
    EXPECT_TRUE(AwaitLogFolded(project)) << "the idle editor did not fold the log after the event";
}

TEST(HostLinkQueue, WithoutAHostTheLinkIsOffline)
{
    ::unsetenv(hostlink::SocketVariable);
    TEts2Cdi_Extended1 link(nullptr, "244_ID", false);
    EXPECT_FALSE(link.HasHost());
    EXPECT_FALSE(link.IsConnected());
    EXPECT_FALSE(link.ReturnToEts(1, {}));
}

} // namespace
