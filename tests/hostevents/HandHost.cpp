/*
 * Plays the host's side of the editor's local-socket link for tests. It listens on a uniquely
 * named server, starts the editor with that server's name in its environment, waits for the
 * editor's hello and answers with a welcome that names the project. Messages are line-framed JSON
 * through the hostlink encoder and decoder. Read buffers the incoming bytes, acknowledges each
 * return at once and queues the decoded messages. Next takes the first queued message of the
 * wanted type and moves the ones before it into Others. ProjectDump renders a SQLite project as
 * sorted text for comparisons.
 */
#include "tests/hostevents/HandHost.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace hosttest {

HandHost::HandHost(Options options, QProcessEnvironment environment)
    : options_(std::move(options)), environment_(std::move(environment))
{
    // A UUID in the server name keeps concurrently running hosts from colliding on the same name.
    const QString name = QStringLiteral("handhost-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    server_.listen(name);
}

HandHost::~HandHost()
{
    // An editor still running when the host goes away is killed, with up to 30 s to finish.
    if (editor_.state() != QProcess::NotRunning) {
        editor_.kill();
        editor_.waitForFinished(30000);
    }
}

bool HandHost::Start(std::string& failure)
{
    // An empty environment given by the caller means the system environment is used instead.
    QProcessEnvironment environment = environment_.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment_;
    environment.insert(QString::fromLatin1(hostlink::SocketVariable), server_.fullServerName());
    environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(options_.Home));
    // The offscreen platform is added only when the caller did not choose a platform.
    if (!environment_.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Automation is set explicitly either way, so a value inherited from the system environment
    // cannot turn it on.
    if (options_.Automation)
        environment.insert(QStringLiteral("PANELCONF_AUTOMATION"), QStringLiteral("1"));
    else
        environment.remove(QStringLiteral("PANELCONF_AUTOMATION"));
    editor_.setProcessEnvironment(environment);
    // The editor's output goes straight to this test's own output.
    editor_.setProcessChannelMode(QProcess::ForwardedChannels);
    editor_.start(QString::fromStdString(options_.Editor), {QStringLiteral("244_ID")});
    if (!editor_.waitForStarted(30000)) {
        failure = "the editor did not start";
        return false;
    }
    if (!server_.waitForNewConnection(60000)) {
        failure = "the editor did not connect";
        return false;
    }
    // Only the first connection is taken; socket_ stays null until this point, and Send and Next
    // rely on that.
    socket_ = server_.nextPendingConnection();
    // Messages that come before the hello end up in Others.
    if (!Next(QStringLiteral("hello"), 60000)) {
        failure = "no hello";
        return false;
    }
    Send({{"type", "welcome"}, {"project", QString::fromStdString(options_.Project)}});
    return true;
}

void HandHost::SendLine(const QByteArray& bytes)
{
    if (socket_ == nullptr)
        return;
    socket_->write(bytes);
    // Blocks until the whole line is flushed or the socket disconnects, waiting up to 30 s at a
    // time.
    while (socket_->bytesToWrite() > 0 && socket_->state() == QLocalSocket::ConnectedState)
        socket_->waitForBytesWritten(30000);
}

void HandHost::Send(const QJsonObject& message)
{
    SendLine(hostlink::EncodeMessage(message));
}

QJsonObject HandHost::Event(qint64 seq, const QString& name, const QJsonArray& args, int returnNow)
{
    // The event starts with result 0; the editor's reply carries the real answer.
    return {{"type", "event"}, {"seq", seq}, {"name", name}, {"returnNow", returnNow}, {"result", 0}, {"args", args}};
}

void HandHost::Read()
{
    lines_.Append(socket_->readAll());
    while (const auto line = lines_.Next()) {
        // Lines that do not decode are dropped.
        const auto message = hostlink::DecodeMessage(*line);
        if (!message)
            continue;
        // A return is acknowledged as soon as it is read, even if no one ever asks Next for it.
        if (message->value(QStringLiteral("type")).toString() == QStringLiteral("return"))
            Send({{"type", "returnAck"}});
        received_.push_back(*message);
    }
}

std::optional<QJsonObject> HandHost::Next(const QString& type, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The queue is always searched before the socket is read. Messages that do not match are
        // moved to Others, so a later Next does not see them again.
        for (auto it = received_.begin(); it != received_.end();) {
            if (it->value(QStringLiteral("type")).toString() == type) {
                QJsonObject found = *it;
                received_.erase(it);
                return found;
            }
            Others.push_back(*it);
            it = received_.erase(it);
        }
        // When the deadline passes or there is no socket, Next returns nothing.
        if (socket_ == nullptr || deadline.hasExpired())
            return std::nullopt;
        // Data is read in 100 ms waits, so the deadline is checked often; with no data and a
        // closed socket, Next returns nothing at once.
        if (socket_->bytesAvailable() > 0 || socket_->waitForReadyRead(100))
            Read();
        else if (socket_->state() != QLocalSocket::ConnectedState)
            return std::nullopt;
    }
}

std::optional<QJsonObject> HandHost::Raise(const QJsonObject& event)
{
    Send(event);
    // One round trip: the event is sent, then the first reply message is awaited.
    return Next(QStringLiteral("reply"));
}

bool HandHost::EditorRunning() const
{
    // The editor counts as running only while both its process is alive and its socket is
    // connected.
    return editor_.state() != QProcess::NotRunning && socket_ != nullptr
           && socket_->state() == QLocalSocket::ConnectedState;
}

std::string ProjectDump(const std::string& path)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The handle is closed even when opening fails, because SQLite can allocate one on an
        // error.
        sqlite3_close(raw);
        throw std::runtime_error("cannot open " + path);
    }
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // Reads wait up to 30 s for a lock held by another process instead of failing at once.
    sqlite3_busy_timeout(db.get(), 30000);
    const auto rows = [&](const std::string& sql) {
        std::vector<std::vector<std::string>> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.get()));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // Each column is read as blob bytes with its stored length, so binary values with
                // embedded NULs come out whole; a null pointer is written as "NULL".
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                row.emplace_back(bytes == nullptr ? "NULL"
                                                  : std::string(bytes, static_cast<std::size_t>(
                                                                           sqlite3_column_bytes(statement, column))));
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return result;
    };
    std::string dump;
    // User tables are taken in name order, leaving out SQLite's internal tables.
    for (const auto& table :
         rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")) {
        dump += "table " + table[0] + "\n";
        std::vector<std::string> lines;
        for (const auto& row : rows("SELECT * FROM \"" + table[0] + "\"")) {
            std::string line;
            for (const std::string& value : row)
                line += value + "|";
            lines.push_back(line + "\n");
        }
        // Rows are sorted, so the dump does not depend on storage order. Each value is followed by
        // "|"; for example, the row (1, a) becomes "1|a|".
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            dump += line;
    }
    return dump;
}

} // namespace hosttest
