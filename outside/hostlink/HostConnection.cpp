/*
 * Holds the editor's side of the host's socket. It connects and greets the host, sends messages,
 * and splits incoming bytes into lines that are decoded and then either kept as the answer to a
 * pending request or queued. Queued messages and the loss of the host run in Drain on the Qt loop,
 * one at a time under busy_, and PostDrain schedules at most one Drain at a time. Request, or
 * BeginRequest followed by FinishRequest, waits by reading the socket directly, so the awaited
 * answer bypasses the queue.
 */
#include "outside/hostlink/HostConnection.h"

#include "platform/FlagScope.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <cstdlib>

namespace hostlink {

THostConnection::THostConnection()
{
    socket_.OnReadable = [this] { ReadAvailable(); };
    socket_.OnDisconnected = [this] {
        // lost_ keeps a repeated disconnect, or one during destruction, from reporting the loss
        // again.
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
        // Otherwise the loss is queued as an empty entry, so OnLost runs after the messages
        // received before it.
        queue_.emplace_back(std::nullopt);
        PostDrain();
    };
}

THostConnection::~THostConnection()
{
    // Set before Abort so that the disconnect handler returns at once if it is called.
    lost_ = true;
    socket_.Abort();
}

namespace {

// The editor's hello: the module it runs as, its process and the host's token.
QJsonObject Hello(const std::string& moduleName)
{
    // When the variable is missing, the token is sent as empty text.
    const char* token = std::getenv(TokenVariable);
    return {{"type", "hello"},
            {"module", QString::fromStdString(moduleName)},
            {"pid", static_cast<qint64>(QCoreApplication::applicationPid())},
            {"token", QString::fromLatin1(token != nullptr ? token : "")}};
}

} // namespace

std::unique_ptr<THostConnection> THostConnection::Connect(const std::string& moduleName)
{
    const char* name = std::getenv(SocketVariable);
    if (name == nullptr || *name == '\0')
        return nullptr;
    // The constructor is private, so the object is made with new here.
    std::unique_ptr<THostConnection> connection(new THostConnection());
    if (!connection->socket_.Connect(QString::fromLocal8Bit(name), AnswerTimeoutMs))
        return nullptr;
    // Messages of other types that are read while waiting for the welcome are queued and run later
    // on the loop.
    const auto welcome = connection->Request(Hello(moduleName), QStringLiteral("welcome"));
    if (!welcome)
        return nullptr;
    // The project's file is opened under the file system's name, which Windows-1252 need not hold.
    connection->project_ = QFile::encodeName(welcome->value(QStringLiteral("project")).toString()).toStdString();
    return connection;
}

bool THostConnection::RefuseHost(const std::string& moduleName, const std::string& reason)
{
    const char* name = std::getenv(SocketVariable);
    if (name == nullptr || *name == '\0')
        return false;
    TLocalSocket socket;
    if (!socket.Connect(QString::fromLocal8Bit(name), AnswerTimeoutMs))
        return false;
    QJsonObject hello = Hello(moduleName);
    hello[QStringLiteral("refused")] = QString::fromStdString(reason);
    return socket.WriteAll(EncodeMessage(hello), AnswerTimeoutMs);
}

bool THostConnection::Send(const QJsonObject& message)
{
    return socket_.WriteAll(EncodeMessage(message), AnswerTimeoutMs);
}

std::optional<QJsonObject> THostConnection::Request(const QJsonObject& message, const QString& answerType,
                                                    int timeoutMs)
{
    // The deadline starts before sending, so writing time counts too. If timeoutMs is 5000 and the
    // send takes 1200, FinishRequest waits at most 3800. A failed send still calls FinishRequest,
    // with zero, to clear the awaited type.
    const QDeadlineTimer deadline(timeoutMs);
    if (!BeginRequest(message, answerType))
        return FinishRequest(0);
    return FinishRequest(static_cast<int>(deadline.remainingTime()));
}

bool THostConnection::BeginRequest(const QJsonObject& message, const QString& answerType)
{
    awaitedType_ = answerType;
    awaited_.reset();
    return Send(message);
}

std::optional<QJsonObject> THostConnection::FinishRequest(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    if (IsConnected()) {
        // One read before waiting takes in bytes that arrived while the caller worked, without
        // blocking.
        ReadAvailable();
        while (!awaited_ && IsConnected() && !deadline.hasExpired()) {
            if (socket_.WaitForReadable(static_cast<int>(deadline.remainingTime())))
                ReadAvailable();
        }
    }
    // Cleared whether or not the answer came, so a late answer is queued as an ordinary message.
    awaitedType_.clear();
    std::optional<QJsonObject> answer = std::move(awaited_);
    awaited_.reset();
    return answer;
}

void THostConnection::ReadAvailable()
{
    // What the host sends is read as it is taken: a flood waits in the socket, not in memory.
    lines_.Append(socket_.Read(MaxLineBytes));
    for (;;) {
        const auto line = lines_.Next();
        // Each overlong line is answered with its own error before the next line is handled.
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
        // Only the first message of the awaited type is kept, and a second one of that type is
        // queued.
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
    // This keeps many arrivals from posting more than one pending Drain.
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
    // A Drain posted while a message runs returns at once, and the running loop below picks up
    // what was queued meanwhile.
    if (busy_)
        return;
    const platform::TFlagScope scope(busy_);
    while (!queue_.empty()) {
        // Taken off the queue before it runs, so messages queued during the handler are handled in
        // this same loop.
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
