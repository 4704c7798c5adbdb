#pragma once

#include "device/RecordSectionReader.h"
#include "platform/MemoryStream.h"

#include <optional>
#include <string>

class TDeviceInstanz;

// The copies of a device beside its stored block, its backup and the copy kept beside it, as the
// judge calls them in an open: sound or not. Owned by the model of the device.
class TSoundCopies {
public:
    // A copy of this device that the judge calls sound: its file, its bytes and its records.
    struct TSoundCopy {
        std::string File;
        platform::TMemoryStream Block;
        TRecordSectionRead Records;
    };

    explicit TSoundCopies(TDeviceInstanz& model) : model_(model) {}

    // Whether the file is a copy of this device of this project: its backup, or a copy kept beside
    // it ("<id>.<tag>.bus"), in the folder of this project's identity. A copy of another project's
    // device, whatever its path, is none: it is never offered and says nothing about an edit.
    bool CopyOfThisDevice(const std::string& file) const;
    // The copy in that file when it is this device's (CopyOfThisDevice) and sound (JudgeCopy);
    // the model's BlobStream and CheckedRecords are as they were afterwards.
    std::optional<TSoundCopy> SoundCopyIn(const std::string& file, bool linesMayBeHeld);
    // The newest sound copy: the backup, else the one kept beside it; none when neither is sound.
    std::optional<TSoundCopy> NewestSoundCopy();
    // The file of the device's newest sound copy, as the judge calls it now; none when neither
    // is sound.
    std::optional<std::string> NewestSoundBackupFile();
    // Judges the backup and the copy kept beside it (JudgedAtOpen), as long as the open may still
    // build the model from another copy.
    void JudgeBackupCopies();

private:
    TDeviceInstanz& model_;
};
