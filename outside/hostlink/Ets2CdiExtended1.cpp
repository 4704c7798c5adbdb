#include "outside/hostlink/Ets2CdiExtended1.h"

#include "outside/hostlink/EventArgumentCheck.h"
#include "outside/hostlink/HostConnection.h"
#include "platform/Cp1252.h"
#include "platform/FileName.h"
#include "platform/FlagScope.h"
#include "platform/TraceLog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using hostlink::THostConnection;

namespace {

std::int32_t IntArgument(const QJsonArray& args, int index)
{
    return static_cast<std::int32_t>(args.at(index).toInteger());
}

// A file name of the host, in the program's text; RaiseEvent has refused one it cannot hold.
std::string FileArgument(const QJsonArray& args, int index)
{
    return platform::ProgramName(args.at(index).toString()).value_or(std::string());
}

// The answer of a refused event: nothing was done, the host need not wait for a return.
QJsonObject Refusal(const QJsonObject& event, hostlink::TRefusal refusal, const QString& reason)
{
    const QString name = event.value(QStringLiteral("name")).toString();
    LOG_FKT_START_TEXT("TEts2Cdi_Extended1::Refuse", platform::LOG_LEVEL_NORMAL,
                       QStringLiteral("%1 refused: %2").arg(name, reason).toStdString());
    QJsonObject reply{{"type", "reply"},   {"seq", event.value(QStringLiteral("seq"))}, {"returnNow", 1}, {"result", 0},
                      {"refused", reason}, {"refusal", hostlink::RefusalCode(refusal)}};
    if (name == QStringLiteral("ExportDevice"))
        reply[QStringLiteral("files")] = QJsonArray();
    return reply;
}

tagEIB_BASE_PROGRAMMING ProgrammingArgument(const QJsonArray& args, int index)
{
    const QByteArray bytes = QByteArray::fromBase64(args.at(index).toString().toLatin1());
    tagEIB_BASE_PROGRAMMING record;
    for (qsizetype i = 0; i < bytes.size() && i < static_cast<qsizetype>(record.Bytes.size()); ++i)
        record.Bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return record;
}

} // namespace

TEts2Cdi_Extended1::TEts2Cdi_Extended1(const std::string& databasePath) : TEts2Cdi(databasePath) {}

TEts2Cdi_Extended1::TEts2Cdi_Extended1(QObject* /*owner*/, const std::string& moduleName, bool /*flag*/)
    : TEts2Cdi_Extended1(THostConnection::Connect(moduleName))
{
    if (connection_)
        return;
    if (HostUnreached())
        std::fprintf(stderr, "panelconf: the host at the socket named by %s cannot be reached; the editor ends\n",
                     hostlink::SocketVariable);
    else
        std::fprintf(stderr, "panelconf: no host at the socket named by %s; the host link is offline\n",
                     hostlink::SocketVariable);
}

TEts2Cdi_Extended1::TEts2Cdi_Extended1(std::unique_ptr<THostConnection> connection)
    : TEts2Cdi(TFileOnDisk{connection ? connection->ProjectFile() : std::string()}), connection_(std::move(connection))
{
    if (!connection_)
        return;
    connection_->OnMessage = [this](const QJsonObject& message) {
        Receive(message);
        // No read of the project outlasts the host's message.
        ReleaseReads();
    };
    connection_->OnArrival = [this](const QJsonObject& message) { return Arrived(message); };
    connection_->OnLost = [this] {
        if (OnHostLost)
            OnHostLost();
    };
}

TEts2Cdi_Extended1::~TEts2Cdi_Extended1() = default;

bool TEts2Cdi_Extended1::HasHost() const
{
    return connection_ && connection_->IsConnected();
}

bool TEts2Cdi_Extended1::HostUnreached() const
{
    // A link made on a project file alone was never to reach a host.
    const char* name = std::getenv(hostlink::SocketVariable);
    return !connection_ && ProjectPath().empty() && name != nullptr && *name != '\0';
}

bool TEts2Cdi_Extended1::SendToHost(const QJsonObject& message)
{
    return connection_ && connection_->Send(message);
}

bool TEts2Cdi_Extended1::ReturnToEts(int result, const std::function<void()>& meanwhile)
{
    // The edit's writes are done: the log is folded back and starts again, on the fold's own
    // connection and thread. With a host, asked for once the editor is idle after the return, so
    // that neither the host nor the editor's next answer waits for it (the host folds after a
    // return as well; whichever comes second finds little or nothing to fold).
    if (!connection_) {
        FoldLog();
        if (meanwhile)
            meanwhile();
        return false;
    }
    editOpen_ = false;
    const QJsonObject message{{"type", "return"}, {"kept", result}};
    const bool sent = connection_->BeginRequest(message, QStringLiteral("returnAck"));
    if (meanwhile) {
        try {
            meanwhile();
        } catch (...) {
            connection_->FinishRequest(0);
            throw;
        }
    }
    const bool acknowledged = sent && connection_->FinishRequest().has_value();
    if (!sent)
        connection_->FinishRequest(0);
    FoldWhenIdle();
    return acknowledged;
}

void TEts2Cdi_Extended1::FoldWhenIdle()
{
    // Left while an event runs or a device is edited (the person or the host waits then): asked
    // for again once that event has answered without an edit open, or at the edit's return. A
    // fold that another connection kept from its end stays due as well.
    QTimer::singleShot(0, connection_.get(), [this] {
        if (!editOpen_ && !eventRunning_ && LogHoldsWrites())
            FoldLog();
    });
}

std::int32_t TEts2Cdi_Extended1::CoMeterDlgOpen(platform::HWND /*window*/, std::int32_t /*kind*/)
{
    meterOpen_ = true;
    meterCaption_.clear();
    return nextMeter_++;
}

void TEts2Cdi_Extended1::CoMeterSetCaption(std::int32_t /*meter*/, const std::string& caption)
{
    meterCaption_ = caption;
}

void TEts2Cdi_Extended1::CoMeterDlgClose(std::int32_t /*meter*/)
{
    meterOpen_ = false;
}

void TEts2Cdi_Extended1::Receive(const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QStringLiteral("event")) {
        ReceiveEvent(message);
    } else if (type == QStringLiteral("ui")) {
        if (OnHostCommand)
            OnHostCommand(message);
        else
            SendToHost({{"type", "uiDone"}, {"ok", false}, {"text", "automation is off"}});
    } else if (type == QStringLiteral("error")) {
        std::fprintf(stderr, "panelconf: the host did not take a message: %s\n",
                     qPrintable(message.value(QStringLiteral("reason")).toString()));
    } else {
        SendToHost(hostlink::ErrorMessage(QStringLiteral("no message of type \"%1\" is taken here").arg(type)));
    }
}

bool TEts2Cdi_Extended1::Arrived(const QJsonObject& message)
{
    // The host's next event or the person's command never meets the fold of the log: it stops
    // at once, and is asked for again once the editor is idle after an event.
    const QString kind = message.value(QStringLiteral("type")).toString();
    if (kind == QStringLiteral("event") || kind == QStringLiteral("ui"))
        YieldFold();
    // A ui command that arrives while an earlier one waits in the box or dialog it opened acts in
    // that box or dialog: it runs in the box's loop, outside the socket's signal.
    if (!eventRunning_ && message.value(QStringLiteral("type")).toString() == QStringLiteral("ui")) {
        QTimer::singleShot(0, connection_.get(), [this, message] { Receive(message); });
        return true;
    }
    const bool event = message.value(QStringLiteral("type")).toString() == QStringLiteral("event");
    // The stop is always taken, at once: the box or dialog it finds open closes.
    if (event && message.value(QStringLiteral("name")).toString() == QStringLiteral("Stop")) {
        QTimer::singleShot(0, connection_.get(), [this, message] { Receive(message); });
        return true;
    }
    if (!eventRunning_ || !event)
        return false;
    SendToHost(
        Refusal(message, hostlink::TRefusal::EventRunning, QStringLiteral("out of turn: another event still runs")));
    return true;
}

void TEts2Cdi_Extended1::ReceiveEvent(const QJsonObject& event)
{
    const bool stop = event.value(QStringLiteral("name")).toString() == QStringLiteral("Stop");
    if (!stop && editOpen_) {
        SendToHost(Refusal(event, hostlink::TRefusal::DeviceBeingEdited,
                           QStringLiteral("out of turn: a device is being edited")));
        return;
    }
    const platform::TFlagScope running(eventRunning_);
    ending_ = false;
    // RaiseEvent sends the answers set so far itself when a handler throws.
    auto work = [&] {
        QJsonObject reply = RaiseEvent(event);
        if (stop)
            return;
        if (reply.value(QStringLiteral("returnNow")).toInt(1) == 0)
            editOpen_ = true;
        if (ending_)
            reply[QStringLiteral("ending")] = true;
        SendToHost(reply);
    };
    if (RunEvent)
        RunEvent("TEts2Cdi_Extended1", work);
    else
        work();
    if (!editOpen_ && LogHoldsWrites())
        FoldWhenIdle();
}

QJsonObject TEts2Cdi_Extended1::RaiseEvent(const QJsonObject& event)
{
    const std::string name = event.value(QStringLiteral("name")).toString().toStdString();
    const QJsonArray args = event.value(QStringLiteral("args")).toArray();
    const hostlink::TEventSpec* spec = hostlink::FindHostEvent(name);
    if (spec == nullptr)
        return Refusal(event, hostlink::TRefusal::UnknownEvent,
                       QStringLiteral("no event \"%1\"").arg(QString::fromStdString(name)));
    if (name != "Stop")
        if (const auto refusal = hostlink::RefuseArguments(*spec, args))
            return Refusal(event, hostlink::TRefusal::Argument, *refusal);
    if (name == "DoReconstruct" && !platform::ProgramName(args.at(3).toString()))
        return Refusal(event, hostlink::TRefusal::Argument, platform::UnusableNameMessage(args.at(3).toString()));
    bool returnNow = event.value(QStringLiteral("returnNow")).toInt(1) != 0;
    std::int32_t result = static_cast<std::int32_t>(event.value(QStringLiteral("result")).toInteger(0));
    std::vector<std::string> files;
    QJsonObject reply{{"type", "reply"}, {"seq", event.value(QStringLiteral("seq"))}};
    const auto answers = [&] {
        reply[QStringLiteral("returnNow")] = returnNow ? 1 : 0;
        reply[QStringLiteral("result")] = result;
        if (name == "ExportDevice") {
            QJsonArray list;
            for (const std::string& file : files)
                list.append(platform::ToQString(file));
            reply[QStringLiteral("files")] = list;
        }
    };
    const auto call = [&](const auto& handler, auto... values) {
        if (handler)
            handler(returnNow, result, values...);
    };
    try {
        if (name == "CreateDevice")
            call(OnCdiCreateDevice, IntArgument(args, 0), IntArgument(args, 1));
        else if (name == "DeleteDevice")
            call(OnCdiDeleteDevice, IntArgument(args, 0));
        else if (name == "EditParameters")
            call(OnCdiEditParameters, IntArgument(args, 0));
        else if (name == "Stop") {
            if (OnWmUserSvStop)
                OnWmUserSvStop();
        } else if (name == "DoDownload2")
            call(OnCdiDoDownload2, IntArgument(args, 0), static_cast<std::uint16_t>(IntArgument(args, 1)),
                 static_cast<std::uint16_t>(IntArgument(args, 2)), ProgrammingArgument(args, 3),
                 static_cast<std::int16_t>(IntArgument(args, 4)));
        else if (name == "LinkObjToSubGroup")
            call(OnCdiLinkObjToSubGroup, IntArgument(args, 0), static_cast<std::int16_t>(IntArgument(args, 1)),
                 IntArgument(args, 2));
        else if (name == "UnlinkObjFromSubGroup")
            call(OnCdiUnlinkObjFromSubGroup, IntArgument(args, 0), static_cast<std::int16_t>(IntArgument(args, 1)),
                 IntArgument(args, 2));
        else if (name == "EditObject")
            call(OnCdiEditObject, IntArgument(args, 0));
        else if (name == "ExportDevice") {
            if (OnCdiExportDevice)
                OnCdiExportDevice(returnNow, result, IntArgument(args, 0), files);
        } else if (name == "ImportDevice")
            call(OnCdiImportDevice, IntArgument(args, 0));
        else if (name == "CopyDevice")
            call(OnCdiCopyDevice, IntArgument(args, 0), IntArgument(args, 1), IntArgument(args, 2) != 0);
        else if (name == "DoReconstruct")
            call(OnCdiDoReconstruct, IntArgument(args, 0), IntArgument(args, 1), IntArgument(args, 2),
                 FileArgument(args, 3));
    } catch (...) {
        answers();
        if (name != "Stop")
            SendToHost(reply);
        throw;
    }
    answers();
    return reply;
}
