// An editor that takes the host's socket and says hello, then answers nothing: the host's waits
// for a reply end only by its time-out. With SILENT_EDITOR_REFUSAL naming a refusal code it
// refuses every event with that code instead, in words of its own. It ends when the host closes
// the socket.

#include "outside/hostlink/HostProtocol.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstdlib>
#include <optional>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const char* name = std::getenv(hostlink::SocketVariable);
    const char* token = std::getenv(hostlink::TokenVariable);
    if (name == nullptr || token == nullptr)
        return 2;
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(name));
    if (!socket.waitForConnected(5000))
        return 2;
    socket.write(hostlink::EncodeMessage({{"type", "hello"},
                                          {"module", QString::fromLocal8Bit(argc > 1 ? argv[1] : "")},
                                          {"pid", QCoreApplication::applicationPid()},
                                          {"token", QString::fromLatin1(token)}}));
    socket.waitForBytesWritten(5000);
    const QString refusal = qEnvironmentVariable("SILENT_EDITOR_REFUSAL");
    while (socket.state() == QLocalSocket::ConnectedState) {
        socket.waitForReadyRead(1000);
        while (socket.canReadLine()) {
            const std::optional<QJsonObject> message = hostlink::DecodeMessage(socket.readLine().chopped(1));
            if (refusal.isEmpty() || !message || message->value(QStringLiteral("type")).toString() != "event")
                continue;
            socket.write(hostlink::EncodeMessage({{"type", "reply"},
                                                  {"seq", message->value(QStringLiteral("seq"))},
                                                  {"returnNow", 1},
                                                  {"result", 0},
                                                  {"refused", "busy"},
                                                  {"refusal", refusal}}));
            socket.waitForBytesWritten(5000);
        }
    }
    return 0;
}
