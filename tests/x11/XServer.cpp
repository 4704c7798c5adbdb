#include "tests/x11/XServer.h"

#include "tests/x11/Waiting.h"

#include <QRandomGenerator>

#include <csignal>
#include <fstream>
#include <optional>

#include <sys/prctl.h>

namespace xtest {

namespace {

constexpr int StartMs = 30000;

// A run of a short X client to its end; its output, or none when it failed.
std::optional<std::string> Client(const QProcessEnvironment& environment, const QString& program,
                                  const QStringList& args)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(StartMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        EndProcess(process);
        return std::nullopt;
    }
    return process.readAllStandardOutput().toStdString();
}

} // namespace

void StartTiedToTest(QProcess& process, const QString& program, const QStringList& args)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, args);
}

void EndProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StartMs)) {
        process.kill();
        process.waitForFinished(StartMs);
    }
}

TXServer::TXServer()
{
    if (StartServer())
        StartWindowManager();
}

TXServer::~TXServer()
{
    EndProcess(windowManager_);
    EndProcess(server_);
}

QProcessEnvironment TXServer::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display_));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

bool TXServer::StartServer()
{
    // A display number of its own: the server that makes the display's lock file (which holds its
    // process id) has it; one that finds the number taken ends, and the next number is tried.
    // The numbers start at a random place, so that tests started together rarely try the same.
    constexpr int First = 100;
    constexpr int Numbers = 800;
    constexpr int Attempts = 50;
    const int start = QRandomGenerator::global()->bounded(Numbers);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string number = std::to_string(First + (start + attempt) % Numbers);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QProcess::nullDevice());
        StartTiedToTest(server_, QStringLiteral("Xvfb"),
                        {QString::fromStdString(":" + number), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(StartMs)) {
            failure_ = "Xvfb did not start (is it installed? scripts/setup installs it)";
            return false;
        }
        display_ = ":" + number;
        const bool ours = WaitUntil(StartMs, [&] {
            // Without an event loop the process's end is seen only by a wait.
            if (server_.waitForFinished(0) || server_.state() == QProcess::NotRunning)
                return true;
            std::ifstream lock("/tmp/.X" + number + "-lock");
            qint64 owner = 0;
            return lock >> owner && owner == server_.processId()
                   && Client(Environment(), QStringLiteral("xprop"), {QStringLiteral("-root")}).has_value();
        });
        if (ours && server_.state() == QProcess::Running)
            return true;
        EndProcess(server_);
    }
    display_.clear();
    failure_ = "Xvfb found no free display number in " + std::to_string(Attempts) + " attempts";
    return false;
}

bool TXServer::StartWindowManager()
{
    // openbox keeps its settings and caches below a home of its own. Started with others at the
    // same moment it now and then ends at once (code 1, without a word); then it starts again.
    QProcessEnvironment environment = Environment();
    environment.insert(QStringLiteral("HOME"), windowManagerHome_.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    windowManager_.setProcessEnvironment(environment);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    constexpr int Attempts = 5;
    int started = 0;
    const bool running = WaitUntil(StartMs, [&] {
        if (windowManager_.state() == QProcess::NotRunning || windowManager_.waitForFinished(0)) {
            if (started == Attempts)
                return false;
            ++started;
            StartTiedToTest(windowManager_, QStringLiteral("openbox"), {});
            if (!windowManager_.waitForStarted(StartMs)) {
                started = Attempts;
                return false;
            }
        }
        // The window manager runs once it names its check window on the root window.
        const auto answer = Client(Environment(), QStringLiteral("xprop"),
                                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return answer && answer->find("window id") != std::string::npos;
    });
    if (!running) {
        failure_ = "openbox did not take the screen " + display_ + " within " + std::to_string(StartMs / 1000)
                   + " s (started " + std::to_string(started) + " times; is it installed? scripts/setup installs it)";
    }
    return running;
}

bool TXServer::KeyboardLayout(const std::string& layout)
{
    return Client(Environment(), QStringLiteral("setxkbmap"), {QString::fromStdString(layout)}).has_value();
}

} // namespace xtest
