#pragma once

#include "platform/MemoryStream.h"
#include "platform/WindowMessages.h"

#include <string>
#include <vector>

class TDeviceInstanz;

// The damage of the block an open reads: the whole-file check of the block and the judge of the
// model built from it, the offer of a sound copy in its place, the device made anew where none
// can stand in, and the box that tells of it. Owned by the model of the device; what it found is
// the model's TBlockReadState.
class TOpenDamage {
public:
    explicit TOpenDamage(TDeviceInstanz& model) : model_(model) {}

    // The whole-file check of the block just read from the project. A damaged block is named
    // and, when a sound copy is there, the copy is offered in its place. False, after its
    // message, when the block cannot be opened and no copy was taken: its records contradict
    // each other, and the project is never realigned to them.
    bool CheckStoredBlock();
    // The judge of the model just built from the block (BuiltModelDamage): a block that fails
    // it is damaged, and the sound copy is offered in its place (the model is then
    // built from it). False, after its message unless the open asks next whether the device is
    // made anew, when the model is of no edit's block.
    bool CheckFunctionObjects();
    // Whether the open of the damaged block read asks next whether the device is made anew
    // (no sound copy can stand in): that question then names the damage.
    bool MayCreateAnew();
    // A damaged block without a sound copy: asks whether the device is made anew with its
    // defaults, the damaged block first saved beside the backups. True when it was: the model's
    // BlobStream holds the new device's stored block then.
    bool CreateAnewForDamage(platform::HWND mainWindow);
    // A damaged data block (see TDataBlockCheck) about to be imported or restored is refused
    // with one message that names the import file and what is wrong: true then, and nothing has
    // changed.
    bool RefuseDamagedBlock(const platform::TMemoryStream& data, const std::string& caption);
    // Shows the model's damage report with the notes of the chains, in one box, and empties it.
    void TellDamage(const std::vector<std::string>& chainNotes);

private:
    // The block read cannot be opened for what: told, unless the open asks next whether the
    // device is made anew (that question names it). False.
    bool Refused(const std::string& what);
    // Offers the newest sound copy in place of the damaged block; true when the user took it:
    // BlobStream holds it then.
    bool TakeSoundBackupInstead();
    // Whether the warnings about this damage of the device's block (what the check names and
    // the lines that are no whole record) were shown before; the first call for a damage notes
    // it in the settings file.
    bool DamageWarnedBefore(const std::string& problem, const std::vector<std::string>& damagedLines);

    TDeviceInstanz& model_;
    // The damage named by the offer of the backup the person declined in this open: not asked again.
    std::string declinedDamage_;
};
