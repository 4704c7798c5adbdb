#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <string>
#include <string_view>

// The grid row that shows a yes/no field of a record of that type; empty where the field has
// no row of its own.
std::string BoolFieldRow(int typ, std::string_view field);

// What a damage box calls a stored record in the user's words: its name as the function tree
// shows it, or, for a record of a function's settings chain (type 0, no name of its own), its
// owner's name; empty when neither has one. ownerName is asked for the name of a handle.
// A record without a name is written with the name "" and read back so: no name either.
inline bool IsUnnamed(const std::string& name)
{
    return name.empty() || name == "\"\"";
}

template <class TOwnerName>
std::string RecordWords(const TDatenStruktur& record, TOwnerName ownerName)
{
    std::string name = IsUnnamed(record.Name) ? std::string() : record.Name;
    if (name.empty() && record.Typ == 0 && record.Parent > 0 && record.Parent != record.Handle)
        name = ownerName(record.Parent);
    return IsUnnamed(name) ? std::string() : "\x84" + name + "\x93";
}

// The fields of a doubt ("kein Wahrheitswert in Bool1, Bool2") that have a grid row of their
// own, named as the settings of those rows; empty when none has.
std::string DoubtedSettings(int typ, std::string_view doubts);
