/*
 * Builds time switches and switching-time entries for the time-switch tests.
 */
#pragma once

#include "records/DatenStruktur.h"
#include "outside/clockfunc/Schaltuhr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace schaltzeit {

// A time switch with that number, data format and value type, and no switching times.
inline std::unique_ptr<TSchaltuhr> MachSchaltuhr(int nummer, int format, int typ)
{
    // Number 3 gives the name "Schaltuhr 3" and 43 as the last argument.
    auto schaltuhr = std::make_unique<TSchaltuhr>(0, 0, 0, "Schaltuhr " + std::to_string(nummer), nummer, 40 + nummer);
    TDatenStruktur record;
    record.Typ = TSchaltuhr::Typ;
    record.Param2 = format;
    record.Param3 = nummer;
    record.Param4 = typ;
    record.Param5 = 1;
    // Format, number and value type reach the switch only through this record.
    schaltuhr->InitFromDB(record);
    return schaltuhr;
}

inline tagSchaltuhrDaten Zeit(int stunde, int minute, int tag, int format = 0, int wert = 1)
{
    // Fields go in the order hour, minute, day, format, value, each narrowed to int16_t; format
    // defaults to 0 and value to 1.
    return {static_cast<std::int16_t>(stunde), static_cast<std::int16_t>(minute), static_cast<std::int16_t>(tag),
            static_cast<std::int16_t>(format), static_cast<std::int16_t>(wert)};
}

} // namespace schaltzeit
