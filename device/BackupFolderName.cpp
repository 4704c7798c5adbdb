/*
 * Builds backup folder names from a mark (a project id or a filtered identity) and the project
 * file's absolute, normalized path. The name joins the file's sanitized name, the mark and the
 * path's FNV-1a hash as eight hex digits, separated by '-'. It also derives names of files kept
 * beside a backup by putting a tag before the extension, and it formats a file's last-change time
 * in the current locale.
 */
#include "device/BackupFolderName.h"

#include "platform/Cp1252.h"
#include "platform/FileName.h"

#include <QDateTime>

#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <filesystem>

namespace {

constexpr std::size_t MaxNameLength = 48;
constexpr std::size_t MaxIdentityLength = 32;

// FNV-1a: the same path gives the same folder in every run.
std::uint32_t PathHash(const std::string& path)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string SafeName(const std::string& name)
{
    std::string safe;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                           || c == '_' || c == '.';
        safe += plain ? c : '_';
        // Only the readable part is cut at 48 characters; the whole path still enters the hash, so
        // long names that share a prefix stay apart when their paths differ.
        if (safe.size() == MaxNameLength)
            break;
    }
    // Only the first character is replaced: ".cfg" becomes "_cfg".
    if (!safe.empty() && safe.front() == '.')
        safe.front() = '_';
    // Every character maps to one character, so the result is empty only for an empty name, such
    // as the filename of an empty path.
    return safe.empty() ? std::string("project") : safe;
}

// The file's name, the project's mark and the hash of the file's whole path.
std::string FolderName(const std::string& mark, const std::string& file)
{
    std::error_code unknown;
    // Errors are ignored; an empty path still hashes, and its name becomes "project".
    std::filesystem::path whole = file.empty() ? std::filesystem::path() : std::filesystem::absolute(file, unknown);
    whole = whole.lexically_normal();
    char hash[9];
    // Nine bytes hold eight hex digits plus the terminator: a hash of 0x1a2b gives "00001a2b".
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(PathHash(whole.string())));
    return SafeName(whole.filename().string()) + "-" + mark + "-" + hash;
}

} // namespace

std::string BackupFolderName(std::int32_t projectId, const std::string& projectFile)
{
    // The project's name on disk: the folder stays the one its backups were kept in.
    return BackupFolderNameOnDisk(projectId, platform::FileSystemName(projectFile).value_or(projectFile));
}

std::string BackupFolderNameOnDisk(std::int32_t projectId, const std::string& file)
{
    return FolderName(std::to_string(projectId), file);
}

std::string BackupFolderNameByIdentity(const std::string& identity, const std::string& file)
{
    std::string plain;
    for (const char c : identity)
        if (((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) && plain.size() < MaxIdentityLength)
            plain += c;
    // "AB-12cd" keeps "12cd", since upper-case letters are dropped; an identity with nothing kept
    // uses the mark "0".
    return FolderName(plain.empty() ? std::string("0") : plain, file);
}

std::string EarlierBackupName(const std::string& backupFile)
{
    return BesideBackupName(backupFile, "earlier");
}

std::string BesideBackupName(const std::string& backupFile, const std::string& tag)
{
    const std::size_t nameStart = backupFile.find_last_of('/') + 1; // npos + 1 == 0
    const std::size_t dot = backupFile.find_last_of('.');
    // A dot in a directory or at the name's start is no extension: "d.x/7" gives "d.x/7.earlier",
    // and "a/.bus" gives "a/.bus.earlier".
    if (dot == std::string::npos || dot <= nameStart)
        return backupFile + "." + tag;
    return backupFile.substr(0, dot) + "." + tag + backupFile.substr(dot);
}

std::string LastChangeText(const std::string& path)
{
    const QDateTime changed = QFileInfo(platform::ToQString(path)).lastModified();
    return platform::FromQString(QLocale().toString(changed, QStringLiteral(" MMMM d, yyyy , hh:mm")));
}
