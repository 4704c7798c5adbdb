/*
 * Runs helper programs for tests and inspects the system around them: a program run with a
 * time-out, a check that programs could be run as another user, a count of editor processes found
 * through /proc, and a conversion of argument lists to Qt's.
 */
#include "tests/support/ProgramRun.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

TProgramRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& environment,
                       int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // A negative time-out waits without end; on a time-out the message gives whole seconds, so
    // 1500 ms reads "within 1 s".
    const bool ended = process.waitForFinished(timeoutMs);
    EXPECT_TRUE(ended) << program.toStdString() << " did not end"
                       << (timeoutMs < 0 ? std::string() : " within " + std::to_string(timeoutMs / 1000) + " s");
    if (!ended) {
        // The process is killed and then waited for, so the exit status read below is final; a
        // killed run is reported as crashed.
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString(), process.exitStatus() != QProcess::NormalExit};
}

std::optional<std::string> WhyNotAsAnotherUser(const std::vector<std::string>& programs)
{
    if (::geteuid() != 0)
        return "acting as another user needs root";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return "acting as another user needs setpriv";
    for (const std::string& program : programs) {
        // Others need to search every folder on the way and to run the file itself.
        for (std::filesystem::path at = std::filesystem::absolute(program);; at = at.parent_path()) {
            struct stat info {};
            if (::stat(at.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
                return "other users cannot reach " + at.string() + " (on the way to " + program + ")";
            if (at == at.root_path())
                break;
        }
    }
    return std::nullopt;
}

int EditorsRunningWithHome(const std::string& home)
{
    int running = 0;
    // The trailing NUL ends the entry in the NUL-separated environ block, so a home of /tmp/a does
    // not match a process whose home is /tmp/ab.
    const std::string mark = "PANELCONF_HOME=" + home + '\0';
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
        std::ifstream command(entry.path() / "cmdline", std::ios::binary);
        std::string name;
        // Only the first NUL-separated field of cmdline, the program as started, is searched for
        // the name; an unreadable environ leaves the bytes empty, so that process is not counted.
        std::getline(command, name, '\0');
        if (name.find("panelconf") != std::string::npos && bytes.find(mark) != std::string::npos)
            ++running;
    }
    return running;
}

QStringList Arguments(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& arg : args)
        list << QString::fromStdString(arg);
    return list;
}

} // namespace testsupport
