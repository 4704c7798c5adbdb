#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every data block and backup copy carries in its version section the write stamp of the stored
// block it follows (key DataBlockNames::KeyWriteStamp): the stored block's stamp plus one. So a
// backup whose stamp is higher than the stored block's holds changes the block has not; one with
// the same or a lower stamp is older.

// Why a block was not stored over one with another stamp than the one read.
inline constexpr char TextChangedSinceRead[] =
    "Ein anderes Programm hat das Ger\xE4t ge\xE4ndert, seit es hier ge\xF6"
    "ffnet wurde.\n"
    "Die Daten wurden nicht in die ETS-Datenbank geschrieben, damit dessen \xC4nderungen erhalten bleiben.";

// The write stamp of a data block or backup copy; 0 when it carries none (written before stamps
// were) or the value is no decimal number.
std::uint64_t ReadWriteStamp(std::string_view block);

// The write stamp as ReadWriteStamp reads it from the whole block, read from the block's first
// bytes; nothing when they do not tell (the version section does not end within them).
std::optional<std::uint64_t> ReadWriteStampFromHead(std::string_view head);

// The block with its write stamp set to the stamp: the stamp's line in the version section
// replaced, or added as the section's last line; unchanged without a version section.
std::string WithWriteStamp(std::string_view block, std::uint64_t stamp);

// Whether a backup with this stamp holds more than the stored block with that one. When neither
// carries a stamp nothing tells them apart and the backup counts as newer, as it always did.
bool BackupIsNewer(std::uint64_t backupStamp, std::uint64_t storedStamp);
