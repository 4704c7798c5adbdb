/*
 * Converts file names between the program's Windows-1252 text and the locale's file-name encoding
 * through QFile::encodeName and decodeName. A conversion counts only when it comes back unchanged.
 * The optional-returning functions give none when it does not. The ...Of variants throw
 * TFileNameError instead, with a message that names the file. Cp1252Of is the Windows-1252 test
 * that both ProgramName overloads end in.
 */
#include "platform/FileName.h"

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QFile>

namespace platform {
namespace {

// Windows-1252 text of the name, when every character has a byte there.
std::optional<std::string> Cp1252Of(const QString& name)
{
    // A name that already holds the replacement character is refused before the round trip is
    // tried.
    if (name.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    std::string bytes = FromQString(name);
    // A character with no Windows-1252 byte does not come back as it was, so this comparison is
    // what refuses it.
    if (ToQString(bytes) != name)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<std::string> FileSystemName(std::string_view cp1252)
{
    const QString name = ToQString(cp1252);
    const QByteArray encoded = QFile::encodeName(name);
    // A NUL would end the name early; a character the encoding lacks does not come back.
    if (encoded.contains('\0') || QFile::decodeName(encoded) != name)
        return std::nullopt;
    return encoded.toStdString();
}

std::optional<std::string> ProgramName(const QString& name)
{
    return Cp1252Of(name);
}

std::optional<std::string> ProgramName(std::string_view fileSystemName)
{
    // The length is passed explicitly, so a view without a terminating NUL, or with NULs inside,
    // is taken whole.
    const QByteArray bytes(fileSystemName.data(), static_cast<qsizetype>(fileSystemName.size()));
    const QString name = QFile::decodeName(bytes);
    // Bytes that are no text in the encoding do not come back as they were.
    if (QFile::encodeName(name) != bytes)
        return std::nullopt;
    // Bytes that are valid in the locale must still fit Windows-1252 to become a program name.
    return Cp1252Of(name);
}

// The error code is illegal_byte_sequence; both what() and Text() carry the same message text.
TFileNameError::TFileNameError(const std::string& cp1252Text)
    : std::system_error(std::make_error_code(std::errc::illegal_byte_sequence), cp1252Text), text_(cp1252Text)
{
}

QString UnusableNameMessage(const QString& name)
{
    // The fixed message is Windows-1252 bytes turned into Qt text; the name follows after its line
    // break.
    return ToQString("Der Dateiname enth\xE4lt Zeichen, die das Programm nicht verwenden kann:\n") + name;
}

std::string UnusableNameText(const QString& name)
{
    return FromQString(UnusableNameMessage(name));
}

std::string FileSystemNameOf(std::string_view cp1252)
{
    std::optional<std::string> name = FileSystemName(cp1252);
    if (!name)
        throw TFileNameError(UnusableNameText(ToQString(cp1252)));
    return std::move(*name);
}

std::string ProgramNameOf(const QString& name)
{
    std::optional<std::string> text = ProgramName(name);
    if (!text)
        throw TFileNameError(UnusableNameText(name));
    return std::move(*text);
}

std::string ProgramNameOf(std::string_view fileSystemName)
{
    std::optional<std::string> text = ProgramName(fileSystemName);
    if (!text) {
        const QByteArray bytes(fileSystemName.data(), static_cast<qsizetype>(fileSystemName.size()));
        // The message shows the name as Qt decodes the bytes, even though that decoding did not
        // round-trip.
        throw TFileNameError(UnusableNameText(QFile::decodeName(bytes)));
    }
    return std::move(*text);
}

} // namespace platform
