#pragma once

#include <cstdint>

namespace T_DB_EnumSchaltuhr {

// Day code of a switching time; 0 marks a free slot. The time switches and the room-temperature
// time switch store the same codes.
enum TEnumWochentag : std::int16_t {
    wtUnbenutzt = 0,
    wtMontag = 1,
    wtDienstag = 2,
    wtMittwoch = 3,
    wtDonnerstag = 4,
    wtFreitag = 5,
    wtSamstag = 6,
    wtSonntag = 7,
    wtWerktage = 8,
    wtWochenende = 9,
    wtTaeglich = 10,
};

} // namespace T_DB_EnumSchaltuhr
