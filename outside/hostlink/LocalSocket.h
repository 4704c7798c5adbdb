#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>

namespace hostlink {

// The client end of a local stream socket on the system's own calls, for the host's socket (a Qt
// local server's). The editor needs nothing else of Qt's network module, whose libraries would
// weigh on every start.
class TLocalSocket {
public:
    TLocalSocket() = default;
    TLocalSocket(const TLocalSocket&) = delete;
    TLocalSocket& operator=(const TLocalSocket&) = delete;
    ~TLocalSocket();

    // Connects to the server of that name: a path, or a bare name in the temporary folder as a
    // Qt local server takes it. False when none takes the connection in time.
    bool Connect(const QString& name, int timeoutMs);
    bool IsConnected() const { return fd_ >= 0; }

    // Writes all bytes, waiting for room until the time is up; false when the time ran out or
    // the peer is gone. A message is written whole or the socket is closed (as told by
    // OnDisconnected): when the time runs out after part of it went, and when the peer is gone.
    bool WriteAll(const QByteArray& bytes, int timeoutMs);
    // Waits until bytes or the peer's end can be read; false when the time ran out first.
    bool WaitForReadable(int timeoutMs) const;
    // Takes up to limit bytes that wait in the socket, without waiting. A read that meets the
    // peer's end before any byte closes the socket (told by OnDisconnected).
    QByteArray Read(qsizetype limit);
    // Closes the socket without a word to OnDisconnected.
    void Abort();

    // Bytes (or the peer's end) wait to be read, seen by the event loop.
    std::function<void()> OnReadable;
    // The peer went away; told once.
    std::function<void()> OnDisconnected;

private:
    void Lost();
    static bool Await(int fd, short events, const QDeadlineTimer& deadline);

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace hostlink
