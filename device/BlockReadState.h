#pragma once

#include "device/BlockMarks.h"

#include <string>

// What the open found of the block a model was last built from: where it came from, whether it
// read whole, its damage and the box that tells of it. A plain record of the model's.
struct TBlockReadState {
    // The name of the device's block in the messages, where no file is named.
    static inline const std::string DeviceBlockName = "Datenblock des Ger\xE4ts";

    // The file whose data the next import or restore takes, named in its messages.
    std::string ImportFile;
    // What the block last read came from, as its messages name it.
    std::string Source = DeviceBlockName;
    // False when the block last opened failed the whole-file check (TDataBlockCheck): the
    // project is then neither cut nor switched off on its word, and the backup a session makes
    // of it is written beside a sound one (the lines held as read).
    bool Whole = true;
    // What the whole-file check found wrong with the block last opened; empty when it passed.
    std::string Damage;
    // Whether the warnings about the damage of the block last opened are to be shown: once for
    // each state of its records.
    bool Warn = true;
    // The box about the damage of the block being read (CopyDBDatenToStruktur writes it), shown
    // once the model is built and its chains are fitted to their layouts; empty when there is
    // nothing to tell.
    std::string Report;
    // What the block last read (or the device made) says of its making; written into every block.
    TBlockMarks Marks;
    // The open made the device anew with its defaults in place of a damaged block: the backup
    // it replaces first is kept beside it.
    bool MadeAnew = false;
    // True while the open aligns the device just read with the project (DatenAbgleich): an
    // alignment that refuses the device then leaves the project as it was, as the open drops
    // the model.
    bool Aligning = false;

    // The block read whole: no damage, and its warnings to be shown.
    void SetWhole()
    {
        Whole = true;
        Damage.clear();
        Warn = true;
    }
};
