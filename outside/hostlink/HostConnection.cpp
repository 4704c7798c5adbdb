#include "outside/hostlink/HostConnection.h"

#include "platform/FileName.h"
#include "platform/FlagScope.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstdlib>

namespace hostlink {

THostConnection::THostConnection()
{
    // What the host sends is read as it is taken: a flood waits in the socket, not in memory.
    socket_.setReadBufferSize(MaxLineBytes);
    connect(&socket_, &QLocalSocket::readyRead, this, [this] { ReadAvailable(); });
    connect(&socket_, &QLocalSocket::disconnected, this, [this] {
        if (lost_)
            return;
        lost_ = true;
        if (busy_) {
            // A message that waits in a box or dialog would hold the loss back for as long: it
            // is told at once, in that loop.
            QTimer::singleShot(0, this, [this] {
                if (OnLost)
                    OnLost();
            });
            return;
        }
        queue_.emplace_back(std::nullopt);
        PostDrain();
    });
}

THostConnection::~THostConnection()
{
    lost_ = true;
    socket_.abort();
}

std::unique_ptr<THostConnection> THostConnection::Connect(const std::string& moduleName)
{
    const char* name = std::getenv(SocketVariable);
    if (name == nullptr || *name == '\0')
        return nullptr;
    std::unique_ptr<THostConnection> connection(new THostConnection());
    connection->socket_.connectToServer(QString::fromLocal8Bit(name));
    if (!connection->socket_.waitForConnected(AnswerTimeoutMs))
        return nullptr;
    const char* token = std::getenv(TokenVariable);
    QJsonObject hello{{"type", "hello"},
                      {"module", QString::fromStdString(moduleName)},
                      {"pid", static_cast<qint64>(QCoreApplication::applicationPid())},
                      {"token", QString::fromLatin1(token != nullptr ? token : "")}};
    const auto welcome = connection->Request(hello, QStringLiteral("welcome"));
    if (!welcome)
        return nullptr;
    // The project's path comes into the program's text; one it cannot hold is named, not mangled.
    const QString project = welcome->value(QStringLiteral("project")).toString();
    if (const std::optional<std::string> path = platform::ProgramName(project))
        connection->project_ = *path;
    else
        platform::MessageBox(platform::UnusableNameText(project), "ETS", platform::MB_ICONERROR);
    return connection;
}

bool THostConnection::Send(const QJsonObject& message)
{
    if (!IsConnected())
        return false;
    socket_.write(EncodeMessage(message));
    while (socket_.bytesToWrite() > 0)
        if (!socket_.waitForBytesWritten(AnswerTimeoutMs))
            return false;
    return true;
}

std::optional<QJsonObject> THostConnection::Request(const QJsonObject& message, const QString& answerType,
                                                    int timeoutMs)
{
    awaitedType_ = answerType;
    awaited_.reset();
    const QDeadlineTimer deadline(timeoutMs);
    if (Send(message)) {
        ReadAvailable();
        while (!awaited_ && IsConnected() && !deadline.hasExpired()) {
            if (socket_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                ReadAvailable();
        }
    }
    awaitedType_.clear();
    std::optional<QJsonObject> answer = std::move(awaited_);
    awaited_.reset();
    return answer;
}

void THostConnection::ReadAvailable()
{
    lines_.Append(socket_.readAll());
    for (;;) {
        const auto line = lines_.Next();
        while (lines_.TakeOverlong())
            Send(ErrorMessage(QStringLiteral("a line longer than %1 bytes").arg(MaxLineBytes)));
        if (!line)
            break;
        TDecodedLine decoded = DecodeLine(*line);
        if (!decoded.Message) {
            Send(ErrorMessage(decoded.Error));
            continue;
        }
        QJsonObject& message = *decoded.Message;
        if (!awaitedType_.isEmpty() && !awaited_ && message.value(QStringLiteral("type")).toString() == awaitedType_) {
            awaited_ = std::move(message);
            continue;
        }
        if (busy_ && OnArrival && OnArrival(message))
            continue;
        queue_.emplace_back(std::move(message));
    }
    if (!queue_.empty())
        PostDrain();
}

void THostConnection::PostDrain()
{
    if (drainPosted_)
        return;
    drainPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        drainPosted_ = false;
        Drain();
    });
}

void THostConnection::Drain()
{
    if (busy_)
        return;
    const platform::TFlagScope scope(busy_);
    while (!queue_.empty()) {
        const std::optional<QJsonObject> message = std::move(queue_.front());
        queue_.pop_front();
        if (!message) {
            if (OnLost)
                OnLost();
        } else if (OnMessage) {
            OnMessage(*message);
        }
    }
}

} // namespace hostlink
