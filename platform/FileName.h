#pragma once

#include <QString>

#include <optional>
#include <system_error>
#include <string>
#include <string_view>

namespace platform {

// Where a name meets the file system. Inside the program names are Windows-1252 text like every
// other text; on disk they are the locale's file-name encoding (QFile::encodeName). Every name
// the program builds goes out through FileSystemName, every name read from the file system comes
// back through ProgramName, so that a name is never written in one encoding and looked up in the
// other.

// The file system's bytes of the program's name; none when the locale's encoding cannot hold it.
std::optional<std::string> FileSystemName(std::string_view cp1252);
// The program's name of a name the file system gave; none when Windows-1252 cannot hold it (or
// the bytes are no name in the locale's encoding).
std::optional<std::string> ProgramName(std::string_view fileSystemName);
// The same for a name Qt gave (a file dialog's choice, a folder listing).
std::optional<std::string> ProgramName(const QString& name);

// A name one side cannot hold (illegal_byte_sequence); Text() is the message that names it.
class TFileNameError : public std::system_error {
public:
    explicit TFileNameError(const std::string& cp1252Text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// FileSystemName, throwing TFileNameError for a name the locale cannot hold.
std::string FileSystemNameOf(std::string_view cp1252);
// ProgramName, throwing TFileNameError (the name as Qt shows it) for a name Windows-1252 cannot
// hold.
std::string ProgramNameOf(const QString& name);
std::string ProgramNameOf(std::string_view fileSystemName);

// The message that names a file whose name cannot be used, as Qt shows it and as the program's
// text for a message box (where what Windows-1252 lacks shows as '?').
QString UnusableNameMessage(const QString& name);
std::string UnusableNameText(const QString& name);

} // namespace platform
