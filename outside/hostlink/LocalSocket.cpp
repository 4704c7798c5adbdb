#include "outside/hostlink/LocalSocket.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace hostlink {

namespace {

// The time left, for poll: -1 waits for ever.
int RemainingMs(const QDeadlineTimer& deadline)
{
    return deadline.isForever() ? -1 : static_cast<int>(deadline.remainingTime());
}

} // namespace

TLocalSocket::~TLocalSocket()
{
    Abort();
}

bool TLocalSocket::Await(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd watched{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, RemainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool TLocalSocket::Connect(const QString& name, int timeoutMs)
{
    Abort();
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name;
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || static_cast<std::size_t>(file.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, file.constData(), static_cast<std::size_t>(file.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    bool connected = false;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            connected = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t length = sizeof error;
            connected = Await(fd, POLLOUT, deadline) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                        && error == 0;
            break;
        }
        // The server's queue of connections is full: tried again until the time is up.
        if (errno != EAGAIN || deadline.hasExpired())
            break;
        ::poll(nullptr, 0, 10);
    }
    if (!connected) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        if (OnReadable)
            OnReadable();
    });
    return true;
}

bool TLocalSocket::WriteAll(const QByteArray& bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype written = 0;
    while (IsConnected() && written < bytes.size()) {
        const ssize_t sent =
            ::send(fd_, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written), MSG_NOSIGNAL);
        if (sent >= 0) {
            written += sent;
        } else if (errno == EAGAIN) {
            if (!Await(fd_, POLLOUT, deadline)) {
                // Part of the message went: the next one would be read as its rest.
                if (written > 0)
                    Lost();
                return false;
            }
        } else if (errno != EINTR) {
            Lost();
        }
    }
    return IsConnected();
}

bool TLocalSocket::WaitForReadable(int timeoutMs) const
{
    return IsConnected() && Await(fd_, POLLIN, QDeadlineTimer(timeoutMs));
}

QByteArray TLocalSocket::Read(qsizetype limit)
{
    QByteArray bytes;
    while (IsConnected() && bytes.size() < limit) {
        char chunk[16384];
        const std::size_t wanted = static_cast<std::size_t>(std::min<qsizetype>(limit - bytes.size(), sizeof chunk));
        const ssize_t read = ::recv(fd_, chunk, wanted, 0);
        if (read > 0) {
            bytes.append(chunk, read);
            continue;
        }
        if (read < 0 && errno == EINTR)
            continue;
        // The peer's end (or a failure) is told once the bytes before it are taken: it is met
        // again by the next read.
        if ((read == 0 || errno != EAGAIN) && bytes.isEmpty())
            Lost();
        break;
    }
    return bytes;
}

void TLocalSocket::Abort()
{
    // The notifier may be the one whose signal runs: it stays, switched off, until the next
    // connection or the socket's end.
    if (notifier_)
        notifier_->setEnabled(false);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void TLocalSocket::Lost()
{
    Abort();
    if (OnDisconnected)
        OnDisconnected();
}

} // namespace hostlink
