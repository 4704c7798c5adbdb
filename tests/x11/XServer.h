#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

namespace xtest {

// A private X server (Xvfb, 1600x1000) on a display number free when it starts, with a window
// manager (openbox) on it: the screen a person works on. Both end with the object, by their own
// process ids, and with the test program should it die first.
class TXServer {
public:
    TXServer();
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    // Empty when the server and the window manager run; otherwise what went wrong.
    const std::string& Failure() const { return failure_; }
    // ":N"
    const std::string& Display() const { return display_; }
    // The system's environment with DISPLAY naming this server.
    QProcessEnvironment Environment() const;
    // Switches the server's keyboard to the layout (setxkbmap), e.g. "de"; false when it failed.
    bool KeyboardLayout(const std::string& layout);

private:
    bool StartServer();
    bool StartWindowManager();

    QProcess server_;
    QProcess windowManager_;
    QTemporaryDir windowManagerHome_;
    std::string display_;
    std::string failure_;
};

// Starts a helper process that ends when the test program ends, however that happens.
void StartTiedToTest(QProcess& process, const QString& program, const QStringList& args);

// Ends a process started by the test: asked first, then killed.
void EndProcess(QProcess& process);

} // namespace xtest
