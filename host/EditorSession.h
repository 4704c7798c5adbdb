#pragma once

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include "outside/hostlink/HostProtocol.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// How the host starts its editor.
struct TEditorOptions {
    std::string Project;           // the project file named in the welcome
    std::string Editor;            // the editor program
    std::string Module = "244_ID"; // its one argument
    // The editor's boxes and dialogs: answered by the editor's automation (its first button, or
    // the answer a script queued), or shown to a person unless a script queued the answer. Both
    // give the editor the hooks (PANELCONF_AUTOMATION=1) a script's ui steps need.
    enum class TAnswers { Automation, Person, PersonWithoutHooks };
    TAnswers Answers = TAnswers::Automation;
    int TimeoutMs = 30000; // the longest wait for the editor's hello, a reply, a ui answer
    // No display is reachable: the editor is started off screen unless QT_QPA_PLATFORM names
    // a platform of its own.
    bool OffScreen = false;
};

// A message box the editor reported.
struct TBoxReport {
    std::string Text;
    std::string Caption;
    int Flags = 0;
    int Answer = 0;
    bool Unasked = false; // no queued answer expected it, nor did a person's input open it
};

// The host's side of the socket: a server of its own unique name, the editor it starts and the
// conversation with it, one event at a time. Every wait ends when the editor goes away, and
// every wait but that for a person's return after the options' time-out; Failure then says why.
// A line of the editor that is no message, or a message of a type the host does not take, is
// answered with an error message. Socket files that runs of etshost killed left are removed.
// Only the editor the host started is taken: its hello carries the token the host handed it
// through the environment; any other client of the socket is answered with an error and closed.
class TEditorSession {
public:
    TEditorSession(TEditorOptions options, std::ostream& log);
    ~TEditorSession();
    TEditorSession(const TEditorSession&) = delete;
    TEditorSession& operator=(const TEditorSession&) = delete;

    // Starts an editor when none runs and waits for its hello; false when none came.
    bool EnsureEditor();
    bool EditorRunning() const;
    // Raises the event and waits for the editor's reply; none when the editor went away, did not
    // answer in time or answered another event (for Stop: the editor's end).
    std::optional<QJsonObject> Raise(const std::string& name, const QJsonArray& args);
    // Waits for the editor's return: its kept value, or none when the editor went away or the
    // time-out (none when negative) passed.
    std::optional<int> AwaitReturn(int timeoutMs = -1);
    // An automation command; the editor's answer, or none when it went away.
    std::optional<QJsonObject> Ui(const QJsonObject& command);
    // The same in two steps, so that what the command makes the editor say before its answer
    // (the return of an edit it ends) can be awaited in between. SendUi is false when the editor
    // went away; AwaitUiDone waits for the answer to the command sent last.
    bool SendUi(const QJsonObject& command);
    std::optional<QJsonObject> AwaitUiDone();
    // Waits until the editor has ended; false when it still runs after the time.
    bool AwaitExit(int timeoutMs);
    // The same for the options' time-out, or 30 s where the waits for a person's answers have none.
    bool AwaitExit();
    int ExitTimeoutMs() const;
    // Ends the editor at once, as a crash would.
    void Kill();
    // The running editor's process id; none without one.
    std::optional<std::int64_t> EditorPid() const;
    // The boxes the editor reported since the last call.
    std::vector<TBoxReport> TakeBoxes();
    // Reads what the editor says within at most the time (boxes are kept, a return is
    // acknowledged and kept).
    void Listen(int timeoutMs);
    // Why the last wait ended without its message.
    const std::string& Failure() const { return failure_; }
    int TimeoutMs() const { return options_.TimeoutMs; }

private:
    // The next message of the type, waiting at most the time (none when negative); boxes are
    // kept, a return is acknowledged and kept. What is awaited names it in the failure.
    std::optional<QJsonObject> Await(const QString& type, int timeoutMs, const std::string& awaited);
    void ReadLines();
    // The editor among the clients that connect within timeoutMs: the first whose hello
    // carries the token; the others are refused. Its lines after the hello stay in lines_.
    QLocalSocket* AcceptEditor(int timeoutMs);
    // Answers a client that is not the editor with an error and closes it.
    void Refuse(QLocalSocket* client, const QString& reason);
    // Refuses the clients that connected since the editor was taken.
    void RefuseLateClients();
    void Handle(const QJsonObject& message);
    bool Send(const QJsonObject& message);
    bool Send(QLocalSocket* client, const QJsonObject& message);

    TEditorOptions options_;
    std::ostream& log_;
    QLocalServer server_;
    std::unique_ptr<QProcess> editor_;
    QLocalSocket* socket_ = nullptr;
    hostlink::TLineBuffer lines_;
    std::vector<QJsonObject> received_;
    std::vector<TBoxReport> boxes_;
    std::optional<int> returned_;
    qint64 seq_ = 0;
    std::string failure_;
    QString token_;  // handed to the editor; its hello carries it back
    QString uiSent_; // the automation command sent last
};

} // namespace host
