/*
 * Turns a failed write into the message the user sees, choosing the wording by comparing the error
 * code's value with POSIX errno numbers and naming the file's folder. Only the backup text can be
 * empty, which tells the caller that no cause was recognised. Non-ASCII letters are single
 * code-page-1252 bytes, so the texts are not UTF-8.
 */
#include "app/SaveFailureText.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& file)
{
    return std::filesystem::path(file).parent_path().string();
}

bool DiskFull(const std::error_code& error)
{
    // Only the value is compared, not the category, so a code of another category with the same
    // number matches too.
    return error.value() == ENOSPC || error.value() == EDQUOT;
}

bool ReadOnly(const std::error_code& error)
{
    // Permission errors are treated like a read-only file system.
    return error.value() == EROFS || error.value() == EACCES || error.value() == EPERM;
}

const std::string RecoveryOff =
    "Die Wiederherstellung nach einem Absturz ist ausgeschaltet, bis der Ordner beschreibbar ist.";

} // namespace

std::string BackupFailureText(const std::string& file, const std::error_code& error)
{
    if (DiskFull(error))
        return "Der Datentr\xE4ger ist voll: im Ordner " + FolderOf(file)
               + " ist kein Platz f\xFCr die Sicherungskopie. Bitte Platz schaffen und erneut speichern.";
    if (ReadOnly(error))
        return "Der Ordner " + FolderOf(file) + " ist schreibgesch\xFCtzt: die Sicherungskopie kann nicht geschrieben "
               + "werden. " + RecoveryOff;
    // Passing its own error code keeps is_directory from throwing; a folder that cannot be checked
    // counts as missing.
    std::error_code unknown;
    // A success code (value 0) is excluded here, so an unrecognised cause in an existing folder
    // returns empty.
    if (error && !std::filesystem::is_directory(FolderOf(file), unknown))
        return "Der Ordner " + FolderOf(file) + " kann nicht angelegt werden.";
    return {};
}

std::string ExportFailureText(const std::string& file, const std::error_code& error)
{
    if (error.value() == ENAMETOOLONG)
        return "Der Name ist zu lang f\xFCr das Dateisystem: die Exportdatei kann nicht geschrieben werden.\n" + file
               + "\nBitte w\xE4hlen Sie einen k\xFCrzeren Namen oder Ordner.";
    // Any other cause, success included, gets this English text.
    return "Can not create file :\n" + file;
}

std::string SettingsFailureText(const std::string& file)
{
    const std::string folder = FolderOf(file);
    // access() tests the folder with the process's real ids; any failure, including a missing
    // folder, selects the read-only text.
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    return (writable ? "Die Einstellungen k\xF6nnen nicht in " + file + " gespeichert werden."
                     : "Der Ordner " + folder
                           + " ist schreibgesch\xFCtzt: die Einstellungen k\xF6nnen nicht gespeichert werden.")
           + " " + RecoveryOff;
}
