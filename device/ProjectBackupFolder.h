#pragma once

#include <cstdint>
#include <string>

class TEts2Cdi;

// The folder below the backup folder that holds a project's backups, named by the project's
// identity as the host tells it, so that a project made anew at the same path never finds the
// backups of the one before. A project older than identities (its identity given later) kept its
// backups in the folder named by its id: that folder is its earlier one. Without the project's
// record (no link) the folder is named by the id, as before identities.
struct TProjectBackupFolder {
    std::string Name;
    std::string EarlierName; // empty: none (a project made with its identity), or not known
    // What was kept before identities (the earlier folder, backups and recovery marks named by the
    // device id alone) may be the project's: false for a project made with its identity.
    bool MayOwnEarlier = true;
};
TProjectBackupFolder ProjectBackupFolder(TEts2Cdi* link, std::int32_t projectId);

// Renames the earlier folder below root to the project's folder, once: when the project's folder
// is not there yet. So the backups of a project older than identities stay findable, and are
// taken by it alone.
void TakeOverEarlierBackupFolder(const std::string& root, const TProjectBackupFolder& folder);
