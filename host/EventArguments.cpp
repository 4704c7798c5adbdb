/*
 * Turns the text given for an event argument into the JSON value the host sends, or into a refusal
 * that begins with "name=text". The argument's kind chooses the path: text passes unchanged, bytes
 * become base64 of a block padded to ProgrammingBytes, and versions, physical addresses and
 * decimals become integers checked against ArgumentRange. HostId applies the same check with the
 * Id kind to a single id.
 */
#include "host/EventArguments.h"

#include "projectdb/SimulatedBus.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace host {

namespace {

// Refuses empty text, trailing characters and values beyond int64. A sign such as "-3" is accepted
// here and left to the range check.
std::optional<std::int64_t> Decimal(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Named(const hostlink::TEventArgument& argument, const std::string& text)
{
    return std::string(argument.Name) + "=" + text;
}

// "major.minor" or "major", digits only, each part 0 to 65535: major * 65536 + minor.
std::optional<std::int64_t> PackedVersion(const std::string& text)
{
    constexpr std::int64_t partMax = 0xFFFF;
    const std::size_t dot = text.find('.');
    // At most five digits keeps stoll far below overflow before the comparison with 65535.
    const auto part = [](const std::string& digits) -> std::optional<std::int64_t> {
        if (digits.empty() || digits.size() > 5
            || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoll(digits);
    };
    // For example, "2.1" gives 2 << 16 | 1 = 131073 and "3" gives 196608. In "1.2.3" the minor
    // part "2.3" contains a dot and is refused.
    const auto major = part(text.substr(0, dot));
    const auto minor = dot == std::string::npos ? std::optional<std::int64_t>(0) : part(text.substr(dot + 1));
    if (!major || !minor || *major > partMax || *minor > partMax)
        return std::nullopt;
    return *major << 16 | *minor;
}

} // namespace

TCheckedArgument CheckArgument(const hostlink::TEventArgument& argument, const std::string& text)
{
    using hostlink::TArgKind;
    switch (argument.Kind) {
    case TArgKind::Text:
        return {QJsonValue(QString::fromStdString(text)), {}};
    case TArgKind::Bytes: {
        // An even count of hex digits is required, so "0A1" is refused.
        const bool hex = text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        if (!hex)
            return {std::nullopt, Named(argument, text) + " is no hex bytes"};
        // The length is checked on the text before decoding; two hex digits make one byte.
        if (text.size() / 2 > hostlink::ProgrammingBytes)
            return {std::nullopt,
                    Named(argument, text) + " is longer than " + std::to_string(hostlink::ProgrammingBytes) + " bytes"};
        QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(text));
        // Shorter input is padded with zero bytes. For example, "0A" is sent as 0x0A followed by
        // zeros up to ProgrammingBytes.
        bytes.resize(static_cast<qsizetype>(hostlink::ProgrammingBytes), '\0');
        return {QJsonValue(QString::fromLatin1(bytes.toBase64())), {}};
    }
    default:
        break;
    }
    std::optional<std::int64_t> value;
    if (argument.Kind == TArgKind::Version) {
        value = PackedVersion(text);
        if (!value)
            return {std::nullopt, Named(argument, text) + " is no version (major.minor, each 0 to 65535)"};
    } else if (argument.Kind == TArgKind::Address && text.find('.') != std::string::npos) {
        if (const auto address = ParsePhysicalAddress(text))
            value = *address;
        else
            return {std::nullopt,
                    Named(argument, text) + " is no physical address (area 0-15, line 0-15, device 0-255)"};
    } else {
        value = Decimal(text);
    }
    // Reached only when the plain decimal failed, because the version and address paths return
    // their own refusals.
    if (!value)
        return {std::nullopt, Named(argument, text) + " is no number"};
    const auto [low, high] = hostlink::ArgumentRange(argument.Kind);
    if (*value < low || *value > high)
        return {std::nullopt, Named(argument, text) + " is out of range (" + std::to_string(low) + " to "
                                  + std::to_string(high) + ")"};
    return {QJsonValue(static_cast<qint64>(*value)), {}};
}

std::optional<std::int32_t> HostId(const std::string& name, const std::string& text, std::string& refusal)
{
    const hostlink::TEventArgument argument{name.c_str(), hostlink::TArgKind::Id};
    const TCheckedArgument checked = CheckArgument(argument, text);
    // refusal is set only on failure and is left untouched on success.
    if (!checked.Value) {
        refusal = checked.Refusal;
        return std::nullopt;
    }
    return static_cast<std::int32_t>(checked.Value->toInteger());
}

} // namespace host
