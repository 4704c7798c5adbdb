#include "tests/x11/XServer.h"

#include "tests/x11/Waiting.h"

#include <csignal>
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
    // Xvfb takes the first display number whose socket it can make (so servers started at the same
    // moment take different ones) and writes it to the file descriptor named: its standard output
    // here.
    server_.setStandardErrorFile(QProcess::nullDevice());
    StartTiedToTest(server_, QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(StartMs)) {
        failure_ = "Xvfb did not start (is it installed? scripts/setup installs it)";
        return false;
    }
    QByteArray number;
    const bool told = WaitUntil(StartMs, [&] {
        server_.waitForReadyRead(100);
        number += server_.readAllStandardOutput();
        return number.contains('\n') || server_.state() == QProcess::NotRunning;
    });
    if (!told || !number.contains('\n')) {
        failure_ = "Xvfb did not say its display number within " + std::to_string(StartMs / 1000) + " s";
        return false;
    }
    display_ = ":" + number.trimmed().toStdString();
    return true;
}

bool TXServer::StartWindowManager()
{
    windowManager_.setProcessEnvironment(Environment());
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    StartTiedToTest(windowManager_, QStringLiteral("openbox"), {});
    if (!windowManager_.waitForStarted(StartMs)) {
        failure_ = "openbox did not start (is it installed? scripts/setup installs it)";
        return false;
    }
    // The window manager runs once it names its check window on the root window.
    const bool running = WaitUntil(StartMs, [this] {
        const auto answer = Client(Environment(), QStringLiteral("xprop"),
                                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return answer && answer->find("window id") != std::string::npos;
    });
    if (!running)
        failure_ = "openbox did not take the screen " + display_ + " within " + std::to_string(StartMs / 1000) + " s";
    return running;
}

bool TXServer::KeyboardLayout(const std::string& layout)
{
    return Client(Environment(), QStringLiteral("setxkbmap"), {QString::fromStdString(layout)}).has_value();
}

} // namespace xtest
