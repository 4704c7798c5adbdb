// An editor that takes the host's socket and says hello, then answers nothing: the host's waits
// for a reply end only by its time-out. It ends when the host closes the socket.

#include "outside/hostlink/HostProtocol.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstdlib>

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
    while (socket.state() == QLocalSocket::ConnectedState) {
        socket.waitForReadyRead(1000);
        socket.readAll();
    }
    return 0;
}
