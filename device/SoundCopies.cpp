// The copies of a device beside its stored block, as the judge calls them in an open.

#include "device/SoundCopies.h"

#include "device/BackupFolderName.h"
#include "device/DeviceInstanz.h"
#include "device/SharedTextConstants.h"

#include <filesystem>
#include <system_error>

bool TSoundCopies::CopyOfThisDevice(const std::string& file) const
{
    // Without a backup folder name, an autosave file or a file name, no file counts as a copy.
    if (model_.BackupNames().Folder.Name.empty() || model_.AutoSaveFile.empty() || file.empty())
        return false;
    // The folders are compared as normalized text, without asking the file system, so a link or
    // another spelling of the same folder does not match.
    const std::filesystem::path path = std::filesystem::path(file).lexically_normal();
    if (path.parent_path() != std::filesystem::path(model_.AutoSaveFile).lexically_normal().parent_path())
        return false;
    // "<id>.bus" or "<id>.<tag>.bus"
    const std::string name = path.filename().string();
    const std::string id = std::to_string(model_.EtsDeviceId);
    const std::string extension = std::string(".") + EXT_BUS;
    // Example for device id 42: "42.bus" and "42.a.bus" pass, "421.bus" fails because the
    // character after "42" is '1', not '.'.
    return name.size() > id.size() + extension.size() - 1 && name.compare(0, id.size(), id) == 0
           && name.compare(name.size() - extension.size(), extension.size(), extension) == 0
           && (name.size() == id.size() + extension.size() || name[id.size()] == '.');
}

std::optional<TSoundCopies::TSoundCopy> TSoundCopies::SoundCopyIn(const std::string& file, bool linesMayBeHeld)
{
    std::error_code unknown;
    // With the error code, a file that cannot be examined counts as not a regular file instead of
    // throwing.
    if (!CopyOfThisDevice(file) || !std::filesystem::is_regular_file(file, unknown))
        return std::nullopt;
    TSoundCopy copy;
    copy.File = file;
    try {
        copy.Block.LoadFromFile(file);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    // The judge's answer on these bytes in this open stands: the model is not built for it again.
    std::optional<bool> sound = linesMayBeHeld ? std::nullopt : model_.copyVerdicts_.Find(copy.Block.Bytes());
    if (!sound) {
        const TCopyKind kind = linesMayBeHeld ? TCopyKind::StoredBlock : TCopyKind::CopyToTake;
        // A copy is sound when the judge returns no findings.
        sound = model_.copyJudge_.JudgeCopy(copy.Block, std::nullopt, kind, model_.EtsDeviceId).empty();
        if (!linesMayBeHeld)
            model_.copyVerdicts_.Note(copy.Block.Bytes(), *sound);
    }
    if (!*sound)
        return std::nullopt;
    copy.Records = ReadBlockRecordSection(copy.Block.Bytes());
    return copy;
}

void TSoundCopies::JudgeBackupCopies()
{
    // Only the verdicts noted on the way are wanted; the copies are dropped.
    for (const std::string& file : {model_.AutoSaveFile, EarlierBackupName(model_.AutoSaveFile)})
        SoundCopyIn(file, false);
}

std::optional<TSoundCopies::TSoundCopy> TSoundCopies::NewestSoundCopy()
{
    // The autosave file comes before the earlier backup, and the first sound copy is answered.
    for (const std::string& file : {model_.AutoSaveFile, EarlierBackupName(model_.AutoSaveFile)})
        if (std::optional<TSoundCopy> copy = SoundCopyIn(file, false))
            return copy;
    return std::nullopt;
}

std::optional<std::string> TSoundCopies::NewestSoundBackupFile()
{
    std::optional<TSoundCopy> copy = NewestSoundCopy();
    if (!copy)
        return std::nullopt;
    return copy->File;
}
