/*
 * Chooses the folder below the backup root where a project's backups live, and moves an older one
 * into place. ProjectBackupFolder names the folder by the identity from the host's project record.
 * It falls back to the id when there is no link, the read fails or the identity is empty. Only a
 * project flagged MadeBeforeIdentity also gets the id-named folder as its earlier one.
 */
#include "device/ProjectBackupFolder.h"

#include "device/BackupFolderName.h"
#include "outside/hostlink/Ets2Cdi.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

TProjectBackupFolder ProjectBackupFolder(TEts2Cdi* link, std::int32_t projectId)
{
    const std::string file = link != nullptr ? link->ProjectFile() : std::string();
    TProjectBackupFolder folder;
    DAL_PROJECT project;
    if (link == nullptr || link->DalGetProjectData(DAL_GET_BY_ID, projectId, &project) != DAL_OK
        || project.Identity.empty()) {
        folder.Name = BackupFolderNameOnDisk(projectId, file);
        return folder;
    }
    folder.Name = BackupFolderNameByIdentity(project.Identity, file);
    folder.MayOwnEarlier = project.MadeBeforeIdentity;
    if (project.MadeBeforeIdentity)
        folder.EarlierName = BackupFolderNameOnDisk(projectId, file);
    return folder;
}

void TakeOverEarlierBackupFolder(const std::string& root, const TProjectBackupFolder& folder)
{
    if (folder.EarlierName.empty() || folder.Name.empty())
        return;
    std::error_code error;
    const fs::path earlier = fs::path(root) / folder.EarlierName;
    const fs::path now = fs::path(root) / folder.Name;
    // A target that exists in any form, even a link, is never overwritten, and a failed status
    // reads as absent; a failed rename is only recorded in error.
    if (fs::exists(fs::symlink_status(now, error)) || !fs::is_directory(fs::symlink_status(earlier, error)))
        return;
    fs::rename(earlier, now, error);
}
