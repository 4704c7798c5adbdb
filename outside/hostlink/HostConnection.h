#pragma once

#include "outside/hostlink/HostProtocol.h"
#include "outside/hostlink/LocalSocket.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hostlink {

// The editor's end of the host's socket. The host's messages are run on the Qt loop one at a
// time, in their order: one that arrives while another still runs (a modal dialog, a progress
// step or processEvents spin the loop) waits until it has ended, unless OnArrival takes it at
// once. The loss of the host is told at once, also while a message still runs. A line that is no
// message is answered with an error message at once and dropped.
class THostConnection : public QObject {
public:
    // How long the welcome and the acknowledgement of a return are awaited.
    static constexpr int AnswerTimeoutMs = 5000;

    // Connects to the socket that ETSHOST_SOCKET names, says hello and waits for the welcome;
    // none without the variable, without a host or without a welcome.
    static std::unique_ptr<THostConnection> Connect(const std::string& moduleName);
    // Tells the host at the socket that ETSHOST_SOCKET names that the editor cannot work for it,
    // and why (UTF-8), in place of its hello; false without the variable or a host that takes it.
    static bool RefuseHost(const std::string& moduleName, const std::string& reason);
    ~THostConnection() override;

    // The project file the host named in its welcome, under the file system's name.
    const std::string& ProjectFile() const { return project_; }
    bool IsConnected() const { return socket_.IsConnected(); }

    // Runs one message of the host.
    std::function<void(const QJsonObject& message)> OnMessage;
    // The host went away; runs in the order of the messages, after those received before.
    std::function<void()> OnLost;
    // Sees each message as it arrives while another message runs; true when it took the message
    // (it then does not wait its turn).
    std::function<bool(const QJsonObject& message)> OnArrival;

    // Writes the message and waits until it has left; false when the host is gone.
    bool Send(const QJsonObject& message);
    // Sends the message and waits for the host's message of the type (others wait their turn);
    // none on time-out or when the host went away.
    std::optional<QJsonObject> Request(const QJsonObject& message, const QString& answerType,
                                       int timeoutMs = AnswerTimeoutMs);
    // Request in two halves, for work done while the host answers: BeginRequest sends the message
    // (false when the host is gone) and from then on takes the answer in whenever messages are
    // read; FinishRequest waits for it.
    bool BeginRequest(const QJsonObject& message, const QString& answerType);
    std::optional<QJsonObject> FinishRequest(int timeoutMs = AnswerTimeoutMs);

private:
    THostConnection();
    void ReadAvailable();
    void PostDrain();
    void Drain();

    TLocalSocket socket_;
    TLineBuffer lines_;
    std::string project_;
    std::deque<std::optional<QJsonObject>> queue_; // none: the host went away
    bool busy_ = false;
    bool drainPosted_ = false;
    bool lost_ = false;
    QString awaitedType_;
    std::optional<QJsonObject> awaited_;
};

} // namespace hostlink
