#pragma once

#include "device/ProjectBackupFolder.h"

#include <string>

// The names of a device's backups beside its backup file (TDeviceInstanz::AutoSaveFile), formed
// once with the model.
struct TDeviceBackupNames {
    // The project's folder below the backup folder (its name, see ProjectBackupFolder); the
    // project's folder before projects had identities (its recovery marks name it), empty for a
    // project made with its identity; and whether marks of the device id alone may be its.
    TProjectBackupFolder Folder;
    // Where backups were kept before they were kept per project: in the backup folder, named by
    // the device id alone (empty for a project made with its identity, which nothing earlier is
    // of).
    std::string LegacyFile;
};
