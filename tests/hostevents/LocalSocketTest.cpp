// The client end of the host's socket: what the host wrote before it went is read before its
// going is told, and its going is told once.
#include "outside/hostlink/LocalSocket.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 5000;
constexpr qsizetype Limit = qsizetype{1} << 20;

// A socket connected to a server of its own (by the bare name the server took), and its peer.
class ConnectedLocalSocket : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            server.listen(QStringLiteral("localsocket-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128))));
        socket.OnDisconnected = [this] { ++ends; };
        ASSERT_TRUE(socket.Connect(server.serverName(), WaitMs));
        ASSERT_TRUE(server.waitForNewConnection(WaitMs)) << "awaited the client's connection";
        peer = server.nextPendingConnection();
        ASSERT_NE(peer, nullptr);
    }

    QLocalServer server;
    hostlink::TLocalSocket socket;
    int ends = 0;
    QLocalSocket* peer = nullptr;
};

TEST_F(ConnectedLocalSocket, ReadsThePeersLastWordsBeforeTellingItsEnd)
{
    peer->write("last words\n");
    ASSERT_TRUE(peer->waitForBytesWritten(WaitMs)) << "awaited the peer's write";
    peer->disconnectFromServer();

    ASSERT_TRUE(socket.WaitForReadable(WaitMs)) << "awaited the peer's words";
    EXPECT_EQ(socket.Read(Limit), QByteArray("last words\n"));
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(socket.WaitForReadable(WaitMs)) << "awaited the peer's end";
    EXPECT_TRUE(socket.Read(Limit).isEmpty());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_FALSE(socket.WriteAll("more\n", WaitMs));
    EXPECT_EQ(ends, 1);
}

// A peer that reads nothing: the time runs out with part of the message sent. The connection is
// closed, so that no later message is read as the rest of that one.
TEST_F(ConnectedLocalSocket, ClosesTheConnectionWhenAMessageWentOnlyInPart)
{
    peer->setReadBufferSize(1);

    // Far more than the socket's buffers hold.
    const QByteArray message(qsizetype{64} << 20, 'x');
    EXPECT_FALSE(socket.WriteAll(message, 200));

    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(socket.WriteAll("next\n", WaitMs));
    EXPECT_EQ(ends, 1);
}

TEST(LocalSocket, FindsNoServerWhereNoneListens)
{
    hostlink::TLocalSocket socket;
    EXPECT_FALSE(socket.Connect(
        QStringLiteral("localsocket-test-none-%1").arg(QUuid::createUuid().toString(QUuid::Id128)), WaitMs));
    EXPECT_FALSE(socket.IsConnected());
}

} // namespace
