/*
 * Starts the editor as a child process and talks to it over a local socket with newline-delimited
 * JSON messages. The socket name and a secret token go to the child through its environment. The
 * first client whose hello carries the token becomes the editor, and every other client is
 * refused. After that, events, ui commands and the editor's messages pass through one line buffer.
 * Handle sorts incoming messages into a queue of replies and similar messages, a stored return
 * value, and a list of boxes, and the waits take their answers from these. EnsureEditor must
 * succeed before Raise, Ui or the waits can get any answer. failure_ holds the reason of the last
 * failed step.
 */
#include "host/EditorSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>

namespace host {

namespace {

// Used as the default wait for the start and hello, and as the wait per chunk when writing.
constexpr int HelloTimeoutMs = 30000;
constexpr int PollMs = 100;
constexpr int ExitGraceMs = 1000;

// The wait for an editor that starts or stops: the options' time-out, or the default where the
// waits for a person's answers have none.
int StartTimeoutMs(const TEditorOptions& options)
{
    return options.TimeoutMs < 0 ? HelloTimeoutMs : options.TimeoutMs;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The types of message the host takes from the editor.
bool Taken(const QString& type)
{
    for (const char* known : {"hello", "reply", "return", "uiDone", "box", "error"})
        if (type == QLatin1String(known))
            return true;
    return false;
}

// Rounds up to whole seconds: 1500 gives "2 s".
std::string Seconds(int timeoutMs)
{
    return std::to_string((timeoutMs + 999) / 1000) + " s";
}

// Removes the socket files of runs that ended without removing theirs (killed): their names
// carry the process id of a process that is gone.
void RemoveStaleSockets()
{
    const QDir folder(QDir::tempPath());
    for (const QString& name : folder.entryList({QStringLiteral("etshost-*-*")}, QDir::System | QDir::Files)) {
        bool number = false;
        const qint64 pid = name.section(QLatin1Char('-'), 1, 1).toLongLong(&number);
        if (!number || pid <= 0 || pid == QCoreApplication::applicationPid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.filePath(name));
    }
}

// The process at the other end of a client's socket, as the kernel tells it.
std::string PeerText(const QLocalSocket& client)
{
    // Asks the kernel through SO_PEERCRED for the peer's credentials, which are used only in log
    // lines.
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(client.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return "a client of unknown process";
    return "process " + std::to_string(peer.pid) + " (uid " + std::to_string(peer.uid) + ")";
}

// A client of the socket that has not yet shown it is the editor.
struct TCandidate {
    QLocalSocket* Socket;
    hostlink::TLineBuffer Lines;
};

} // namespace

// The pid in the socket name lets later runs find stale sockets, and the uuid part keeps two
// sessions in one process apart. The token is a separate uuid that reaches only the started
// editor's environment. UserAccessOption limits the socket to the current user. A failed listen is
// not reported here; EnsureEditor checks isListening.
TEditorSession::TEditorSession(TEditorOptions options, std::ostream& log) : options_(std::move(options)), log_(log)
{
    const QString name = QStringLiteral("etshost-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    token_ = QUuid::createUuid().toString(QUuid::Id128);
    RemoveStaleSockets();
    QLocalServer::removeServer(name);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name);
}

TEditorSession::~TEditorSession()
{
    if (EditorRunning())
        Kill();
}

bool TEditorSession::EditorRunning() const
{
    // Both conditions are needed: a live process whose socket has dropped cannot take messages.
    return editor_ && editor_->state() != QProcess::NotRunning && socket_ != nullptr
           && socket_->state() == QLocalSocket::ConnectedState;
}

bool TEditorSession::EnsureEditor()
{
    if (EditorRunning())
        return true;
    // This reason stays in place only when the process cannot be started; AcceptEditor writes its
    // own.
    failure_ = "no editor runs";
    // All state of a former editor is dropped, so none of its messages or its return value can
    // answer the new editor's waits.
    if (editor_) {
        editor_->kill();
        editor_->waitForFinished(ExitTimeoutMs());
    }
    delete socket_;
    socket_ = nullptr;
    lines_ = {};
    received_.clear();
    returned_.reset();
    if (!server_.isListening()) {
        log_ << "etshost: cannot listen on a local socket: " << server_.errorString().toStdString() << "\n";
        return false;
    }
    editor_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(hostlink::SocketVariable), server_.fullServerName());
    environment.insert(QString::fromLatin1(hostlink::TokenVariable), token_);
    // PersonWithoutHooks leaves automation off. Only Person sets the ASKS variable, and it is
    // removed otherwise so that a value inherited from the host's own environment cannot leak
    // through.
    if (options_.Answers != TEditorOptions::TAnswers::PersonWithoutHooks)
        environment.insert(QStringLiteral("PANELCONF_AUTOMATION"), QStringLiteral("1"));
    if (options_.Answers == TEditorOptions::TAnswers::Person)
        environment.insert(QStringLiteral("PANELCONF_AUTOMATION_ASKS"), QStringLiteral("person"));
    else
        environment.remove(QStringLiteral("PANELCONF_AUTOMATION_ASKS"));
    // An explicit QT_QPA_PLATFORM in the environment wins over the offscreen option.
    if (options_.OffScreen && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor_->setProcessEnvironment(environment);
    // The editor's stdout and stderr go straight to the host's own.
    editor_->setProcessChannelMode(QProcess::ForwardedChannels);
    editor_->start(Text(options_.Editor), {Text(options_.Module)});
    const int startMs = StartTimeoutMs(options_);
    if (!editor_->waitForStarted(startMs)) {
        log_ << "etshost: cannot start the editor " << options_.Editor << "\n";
        return false;
    }
    // The same time-out covers both the process start and the hello.
    socket_ = AcceptEditor(startMs);
    if (socket_ == nullptr) {
        // An editor that refused ends by itself; one that did not say hello is ended.
        if (!editor_->waitForFinished(ExitGraceMs)) {
            editor_->kill();
            editor_->waitForFinished(ExitTimeoutMs());
        }
        return false;
    }
    // The welcome is sent only after the hello, and it names the project to open.
    return Send({{"type", "welcome"}, {"project", Text(options_.Project)}});
}

QLocalSocket* TEditorSession::AcceptEditor(int timeoutMs)
{
    // The loop ends at the deadline, or after the pass that follows the editor's exit, or when the
    // editor's hello comes.
    const QDeadlineTimer deadline(timeoutMs);
    std::vector<TCandidate> candidates;
    const auto refuseAll = [&](const QString& reason) {
        for (TCandidate& candidate : candidates)
            Refuse(candidate.Socket, reason);
        candidates.clear();
    };
    bool connected = false;
    bool ended = false;
    while (!deadline.hasExpired() && !ended) {
        // An editor that ended gets one more pass: what it said before it ended is read.
        ended = editor_->state() == QProcess::NotRunning;
        // The loop blocks on new connections only while no client is waiting; otherwise the reads
        // below give the pause.
        if (candidates.empty())
            server_.waitForNewConnection(PollMs);
        else
            server_.waitForNewConnection(0);
        while (server_.hasPendingConnections()) {
            QLocalSocket* client = server_.nextPendingConnection();
            // Caps each client's buffered input at the maximum line length.
            client->setReadBufferSize(hostlink::MaxLineBytes);
            candidates.push_back({client, {}});
            connected = true;
        }
        for (auto it = candidates.begin(); it != candidates.end();) {
            QLocalSocket* client = it->Socket;
            // The poll time is shared among the clients: with 4 candidates each waits up to 25 ms,
            // so one pass costs about PollMs.
            if (client->bytesAvailable() > 0 || client->waitForReadyRead(PollMs / static_cast<int>(candidates.size())))
                it->Lines.Append(client->readAll());
            while (it->Lines.TakeOverlong())
                Send(client,
                     hostlink::ErrorMessage(QStringLiteral("a line longer than %1 bytes").arg(hostlink::MaxLineBytes)));
            const std::optional<QByteArray> line = it->Lines.Next();
            if (!line) {
                // A client is dropped only once it has closed and has nothing left to read.
                if (client->state() != QLocalSocket::ConnectedState && client->bytesAvailable() == 0) {
                    client->deleteLater();
                    it = candidates.erase(it);
                } else {
                    ++it;
                }
                continue;
            }
            const hostlink::TDecodedLine decoded = hostlink::DecodeLine(*line);
            const bool hello =
                decoded.Message && decoded.Message->value(QStringLiteral("type")).toString() == QStringLiteral("hello");
            if (hello && decoded.Message->value(QStringLiteral("token")).toString() == token_
                && decoded.Message->contains(QStringLiteral("refused"))) {
                // The editor cannot work for this host: it says why in place of its hello and ends.
                failure_ = "the editor refused to start: "
                           + decoded.Message->value(QStringLiteral("refused")).toString().toStdString();
                // The candidate is removed before refuseAll, so the editor itself is not sent a
                // refusal.
                candidates.erase(it);
                client->deleteLater();
                refuseAll(QStringLiteral("this host's editor refused to start"));
                return nullptr;
            }
            if (hello && decoded.Message->value(QStringLiteral("token")).toString() == token_) {
                // Anything the editor sent right after its hello is already in this buffer and
                // moves with it.
                lines_ = std::move(it->Lines);
                candidates.erase(it);
                refuseAll(QStringLiteral("this host has its editor; no other client is taken"));
                return client;
            }
            // A line that does not decode leaves the client a candidate; a decoded message that is
            // not a hello with the right token gets the client refused below.
            if (!decoded.Message) {
                // Not yet a hello: the client is told, and may still send one.
                Send(client, hostlink::ErrorMessage(decoded.Error));
                ++it;
                continue;
            }
            log_ << "etshost: refused " << PeerText(*client)
                 << " on its socket: it is not the editor etshost started\n";
            Refuse(client, QStringLiteral("not the editor this host started (no or a wrong token in the hello)"));
            it = candidates.erase(it);
        }
    }
    refuseAll(QStringLiteral("no hello of the editor this host started came in time"));
    if (!connected)
        log_ << "etshost: the editor did not connect\n";
    // The failure text tells "never connected" apart from "connected but sent no valid hello".
    failure_ = !connected ? std::string("the editor did not connect")
                          : "waited " + Seconds(timeoutMs) + " for the editor's hello; none came";
    return nullptr;
}

bool TEditorSession::Send(QLocalSocket* client, const QJsonObject& message)
{
    // Blocks until everything is written; a false result means a write wait failed within 30 s.
    client->write(hostlink::EncodeMessage(message));
    while (client->bytesToWrite() > 0)
        if (!client->waitForBytesWritten(HelloTimeoutMs))
            return false;
    return true;
}

void TEditorSession::Refuse(QLocalSocket* client, const QString& reason)
{
    // A client that has already closed is only disconnected and deleted, without a message.
    if (client->state() == QLocalSocket::ConnectedState)
        Send(client, hostlink::ErrorMessage(reason));
    client->disconnectFromServer();
    client->deleteLater();
}

void TEditorSession::RefuseLateClients()
{
    // Does not block; it only takes connections that are already pending.
    server_.waitForNewConnection(0);
    while (server_.hasPendingConnections()) {
        QLocalSocket* client = server_.nextPendingConnection();
        log_ << "etshost: refused " << PeerText(*client) << " on its socket: etshost has its editor\n";
        Refuse(client, QStringLiteral("this host has its editor; no other client is taken"));
    }
}

std::optional<std::int64_t> TEditorSession::EditorPid() const
{
    if (!editor_ || editor_->state() == QProcess::NotRunning)
        return std::nullopt;
    return editor_->processId();
}

bool TEditorSession::Send(const QJsonObject& message)
{
    // False when there is no editor socket or it has dropped, so callers can read false as "the
    // editor went away".
    if (socket_ == nullptr || socket_->state() != QLocalSocket::ConnectedState)
        return false;
    return Send(socket_, message);
}

void TEditorSession::Handle(const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QStringLiteral("box")) {
        // Answer 0 is read as a box shown to the person; any other answer came from the editor's
        // automation.
        TBoxReport box{message.value(QStringLiteral("text")).toString().toStdString(),
                       message.value(QStringLiteral("caption")).toString().toStdString(),
                       message.value(QStringLiteral("flags")).toInt(), message.value(QStringLiteral("answer")).toInt(),
                       message.value(QStringLiteral("unasked")).toBool()};
        if (box.Unasked)
            log_ << "etshost: a question no \"ui answers\" step expected: \"" << box.Text << "\" (" << box.Caption
                 << "), "
                 << (box.Answer == 0 ? std::string("shown to the person")
                                     : "answered " + std::to_string(box.Answer) + " by the editor's automation")
                 << "\n";
        boxes_.push_back(box);
        return;
    }
    if (type == QStringLiteral("return")) {
        // The editor waits for the acknowledgement before anything else.
        returned_ = message.value(QStringLiteral("kept")).toInt();
        Send({{"type", "returnAck"}});
        return;
    }
    // Errors the editor reports are only logged; no wait can receive them.
    if (type == QStringLiteral("error")) {
        log_ << "etshost: the editor did not take a message: "
             << message.value(QStringLiteral("reason")).toString().toStdString() << "\n";
        return;
    }
    if (!Taken(type)) {
        Send(hostlink::ErrorMessage(QStringLiteral("no message of type \"%1\" is taken here").arg(type)));
        return;
    }
    received_.push_back(message);
}

// Drains every complete line in the buffer. Overlong lines are reported after each Next call, even
// when no complete line was found.
void TEditorSession::ReadLines()
{
    for (;;) {
        const auto line = lines_.Next();
        while (lines_.TakeOverlong())
            Send(hostlink::ErrorMessage(QStringLiteral("a line longer than %1 bytes").arg(hostlink::MaxLineBytes)));
        if (!line)
            return;
        const hostlink::TDecodedLine decoded = hostlink::DecodeLine(*line);
        if (decoded.Message)
            Handle(*decoded.Message);
        else
            Send(hostlink::ErrorMessage(decoded.Error));
    }
}

std::optional<QJsonObject> TEditorSession::Await(const QString& type, int timeoutMs, const std::string& awaited)
{
    // A negative time-out waits with no deadline.
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    for (;;) {
        // Each round refuses late clients, handles buffered lines, and then searches the queue
        // from the oldest message; messages of other types stay queued for later waits.
        RefuseLateClients();
        ReadLines();
        for (auto it = received_.begin(); it != received_.end(); ++it)
            if (it->value(QStringLiteral("type")).toString() == type) {
                QJsonObject found = *it;
                received_.erase(it);
                return found;
            }
        // Return messages never enter received_, so a wait for a return is answered from
        // returned_, which stays set until AwaitReturn clears it.
        if (type == QStringLiteral("return") && returned_)
            return QJsonObject{{"type", "return"}, {"kept", *returned_}};
        if (socket_ == nullptr) {
            failure_ = "no editor to wait for " + awaited;
            return std::nullopt;
        }
        if (socket_->bytesAvailable() > 0 || socket_->waitForReadyRead(PollMs)) {
            lines_.Append(socket_->readAll());
            continue;
        }
        if (socket_->state() != QLocalSocket::ConnectedState) {
            // After a disconnect, the bytes still buffered are handled before the loss is
            // reported.
            const QByteArray rest = socket_->readAll();
            if (!rest.isEmpty()) {
                lines_.Append(rest);
                continue;
            }
            failure_ = "the editor went away while etshost waited for " + awaited;
            return std::nullopt;
        }
        // The deadline is checked last, so a message that has already come in is still found after
        // the deadline has passed.
        if (deadline.hasExpired()) {
            failure_ = "waited " + Seconds(timeoutMs) + " for " + awaited + "; none came";
            return std::nullopt;
        }
    }
}

std::optional<QJsonObject> TEditorSession::Raise(const std::string& name, const QJsonArray& args)
{
    // A return that came before the event is kept for the wait that follows: the edit it ends
    // was open when the event was raised.
    const qint64 seq = ++seq_;
    QJsonObject event{{"type", "event"}, {"seq", seq},  {"name", Text(name)},
                      {"returnNow", 1},  {"result", 0}, {"args", args}};
    if (!Send(event)) {
        failure_ = "the editor went away before " + name + " was raised";
        return std::nullopt;
    }
    // No reply is awaited for Stop; the wait is for the process to end, within ExitTimeoutMs.
    if (name == "Stop") {
        AwaitExit();
        return QJsonObject{{"type", "stopped"}};
    }
    const std::string awaited = "the reply to " + name + " (event " + std::to_string(seq) + ")";
    auto reply = Await(QStringLiteral("reply"), options_.TimeoutMs, awaited);
    if (!reply)
        return reply;
    const QJsonValue answered = reply->value(QStringLiteral("seq"));
    // A reply for another event has already been taken from the queue, and the failure text names
    // both numbers.
    if (!answered.isDouble() || answered.toInteger() != seq) {
        failure_ = "the editor answered "
                   + (answered.isDouble() ? "event " + std::to_string(answered.toInteger()) : std::string("no event"))
                   + " where " + awaited + " was due";
        return std::nullopt;
    }
    return reply;
}

std::optional<int> TEditorSession::AwaitReturn(int timeoutMs)
{
    const auto message = Await(QStringLiteral("return"), timeoutMs, "the editor's return");
    if (!message)
        return std::nullopt;
    // Clears the stored value, so the next wait for a return needs a new message.
    returned_.reset();
    return message->value(QStringLiteral("kept")).toInt();
}

std::optional<QJsonObject> TEditorSession::Ui(const QJsonObject& command)
{
    if (!SendUi(command))
        return std::nullopt;
    return AwaitUiDone();
}

bool TEditorSession::SendUi(const QJsonObject& command)
{
    QJsonObject message = command;
    message[QStringLiteral("type")] = QStringLiteral("ui");
    // The command name is kept only for the text of AwaitUiDone's failure message.
    uiSent_ = command.value(QStringLiteral("command")).toString();
    if (Send(message))
        return true;
    failure_ = "the editor went away";
    return false;
}

std::optional<QJsonObject> TEditorSession::AwaitUiDone()
{
    return Await(QStringLiteral("uiDone"), options_.TimeoutMs, "the editor's answer to ui " + uiSent_.toStdString());
}

// True when no editor was started or it has already ended.
bool TEditorSession::AwaitExit(int timeoutMs)
{
    if (!editor_)
        return true;
    if (editor_->state() == QProcess::NotRunning)
        return true;
    // Keep reading what the editor still says (boxes) while it ends.
    QDeadlineTimer deadline(timeoutMs);
    while (editor_->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Messages the editor sends while it ends, such as boxes, are still handled; when nothing
        // comes, this waits in steps of PollMs for the process to end.
        if (socket_ != nullptr && socket_->waitForReadyRead(PollMs)) {
            lines_.Append(socket_->readAll());
            ReadLines();
        } else {
            editor_->waitForFinished(PollMs);
        }
    }
    return editor_->state() == QProcess::NotRunning;
}

bool TEditorSession::AwaitExit()
{
    return AwaitExit(ExitTimeoutMs());
}

int TEditorSession::ExitTimeoutMs() const
{
    return StartTimeoutMs(options_);
}

void TEditorSession::Kill()
{
    if (!editor_)
        return;
    editor_->kill();
    editor_->waitForFinished(ExitTimeoutMs());
}

void TEditorSession::Listen(int timeoutMs)
{
    // Lines already buffered are handled first, then the call waits up to timeoutMs for more input
    // and handles that too.
    ReadLines();
    if (socket_ != nullptr && (socket_->bytesAvailable() > 0 || socket_->waitForReadyRead(timeoutMs))) {
        lines_.Append(socket_->readAll());
        ReadLines();
    }
}

std::vector<TBoxReport> TEditorSession::TakeBoxes()
{
    // Hands over the boxes recorded so far and leaves the list empty for the next step.
    return std::exchange(boxes_, {});
}

} // namespace host
