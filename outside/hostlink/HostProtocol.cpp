/*
 * Defines the line format shared with the host, where each message is one compact JSON object with
 * a text type, ended by a newline. It lists the host events with the argument kinds each takes and
 * gives their integer ranges. It also decodes and checks incoming lines and maps refusal codes in
 * both directions. TLineBuffer splits received bytes into lines, and it drops and counts any line
 * longer than MaxLineBytes.
 */
#include "outside/hostlink/HostProtocol.h"

#include <QJsonDocument>

#include <limits>

namespace hostlink {

const std::vector<TEventSpec>& HostEvents()
{
    using K = TArgKind;
    // Built once on first use. FindHostEvent searches it by exact, case-sensitive name.
    static const std::vector<TEventSpec> events = {
        {"CreateDevice", {{"kind", K::Number}, {"device", K::Id}}},
        {"DeleteDevice", {{"device", K::Id}}},
        {"EditParameters", {{"device", K::Id}}},
        {"Stop", {}},
        {"DoDownload2",
         {{"device", K::Id},
          {"newAddress", K::Address},
          {"oldAddress", K::Address},
          {"programming", K::Bytes},
          {"mode", K::Mode}}},
        {"LinkObjToSubGroup", {{"device", K::Id}, {"object", K::ObjectNumber}, {"subGroup", K::Id}}},
        {"UnlinkObjFromSubGroup", {{"device", K::Id}, {"object", K::ObjectNumber}, {"subGroup", K::Id}}},
        {"EditObject", {{"deviceObject", K::Id}}},
        {"ExportDevice", {{"device", K::Id}}},
        {"ImportDevice", {{"device", K::Id}}},
        {"CopyDevice", {{"device", K::Id}, {"source", K::Id}, {"flag", K::Flag}}},
        {"DoReconstruct", {{"device", K::Id}, {"number", K::Number}, {"mode", K::Number}, {"file", K::Text}}},
    };
    return events;
}

std::pair<std::int64_t, std::int64_t> ArgumentRange(TArgKind kind)
{
    constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t int16Max = std::numeric_limits<std::int16_t>::max();
    // Ranges are inclusive and held in 64 bits, so the full unsigned 32-bit range of Version fits.
    switch (kind) {
    case TArgKind::Id:
        return {1, int32Max};
    case TArgKind::Number:
        return {std::numeric_limits<std::int32_t>::min(), int32Max};
    case TArgKind::ObjectNumber:
    case TArgKind::Mode:
        return {0, int16Max};
    case TArgKind::Address:
        return {0, std::numeric_limits<std::uint16_t>::max()};
    case TArgKind::Flag:
        return {0, 1};
    case TArgKind::Version:
        return {0, std::numeric_limits<std::uint32_t>::max()};
    case TArgKind::Text:
    case TArgKind::Bytes:
        break;
    }
    // Text and Bytes have no integer range. In {0, -1} the low end is above the high end, so no
    // value lies inside it.
    return {0, -1};
}

bool IsIntegerKind(TArgKind kind)
{
    return kind != TArgKind::Text && kind != TArgKind::Bytes;
}

const TEventSpec* FindHostEvent(const std::string& name)
{
    for (const TEventSpec& event : HostEvents())
        if (name == event.Name)
            return &event;
    return nullptr;
}

QByteArray EncodeMessage(const QJsonObject& message)
{
    // Compact JSON escapes newlines inside strings, so the newline added here is the only one and
    // ends the line.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

namespace {

bool HoldsNul(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().contains(QChar(0));
    if (value.isArray()) {
        for (const QJsonValue item : value.toArray())
            if (HoldsNul(item))
                return true;
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (it.key().contains(QChar(0)) || HoldsNul(it.value()))
                return true;
    }
    return false;
}

} // namespace

TDecodedLine DecodeLine(const QByteArray& line)
{
    // Raw NUL bytes are refused before parsing, and escaped ones are caught by HoldsNul
    // afterwards.
    if (line.contains('\0'))
        return {std::nullopt, QStringLiteral("a NUL byte in the line")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("no JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset)};
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("no JSON object")};
    QJsonObject message = document.object();
    // A message without a text type could not be matched to an awaited answer or an event.
    if (!message.value(QStringLiteral("type")).isString())
        return {std::nullopt, QStringLiteral("a message without a text \"type\"")};
    if (HoldsNul(message))
        return {std::nullopt, QStringLiteral("a NUL inside a text")};
    return {std::move(message), QString()};
}

std::optional<QJsonObject> DecodeMessage(const QByteArray& line)
{
    return DecodeLine(line).Message;
}

namespace {

struct TRefusalName {
    TRefusal Refusal;
    const char* Code;
};

constexpr TRefusalName RefusalNames[] = {
    {TRefusal::EventRunning, "eventRunning"},
    {TRefusal::DeviceBeingEdited, "deviceBeingEdited"},
    {TRefusal::UnknownEvent, "unknownEvent"},
    {TRefusal::Argument, "argument"},
};

} // namespace

QString RefusalCode(TRefusal refusal)
{
    for (const TRefusalName& name : RefusalNames)
        if (name.Refusal == refusal)
            return QString::fromLatin1(name.Code);
    // A refusal with no entry in RefusalNames is sent as "other".
    return QStringLiteral("other");
}

TRefusal RefusalOf(const QJsonObject& reply)
{
    const QString code = reply.value(QStringLiteral("refusal")).toString();
    for (const TRefusalName& name : RefusalNames)
        if (code == QLatin1String(name.Code))
            return name.Refusal;
    // A missing or unknown code maps to Other.
    return TRefusal::Other;
}

QJsonObject ErrorMessage(const QString& reason)
{
    return QJsonObject{{"type", "error"}, {"reason", reason}};
}

void TLineBuffer::Append(const QByteArray& bytes)
{
    qsizetype from = 0;
    // While dropping, the bytes up to and including the next newline belong to an overlong line
    // that has already been counted, so they are discarded. A chunk with no newline is discarded
    // whole.
    if (dropping_) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0)
            return;
        dropping_ = false;
        from = end + 1;
    }
    buffer_.append(bytes.constData() + from, bytes.size() - from);
    // The unfinished line at the end already exceeds the limit: drop it now, not when it ends.
    const qsizetype lastEnd = buffer_.lastIndexOf('\n');
    // For example, an unfinished tail of MaxLineBytes + 1 bytes is cut off, the complete lines
    // before it are kept, and the rest of that line is skipped once it arrives.
    if (buffer_.size() - (lastEnd + 1) > MaxLineBytes) {
        buffer_.truncate(lastEnd + 1);
        dropping_ = true;
        ++overlong_;
    }
}

std::optional<QByteArray> TLineBuffer::Next()
{
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end < 0)
            return std::nullopt;
        // A line exactly MaxLineBytes long passes. One byte more and it is removed with its
        // newline and counted, and the search moves on to the next line.
        if (end > MaxLineBytes) {
            buffer_.remove(0, end + 1);
            ++overlong_;
            continue;
        }
        QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        return line;
    }
}

bool TLineBuffer::TakeOverlong()
{
    // Gives out one overlong line per call, so the caller can answer each with its own error.
    if (overlong_ == 0)
        return false;
    --overlong_;
    return true;
}

} // namespace hostlink
