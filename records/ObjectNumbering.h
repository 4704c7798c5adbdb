#pragma once

#include <cstdint>

// The communication objects that the predecessor program numbered otherwise: for each, the
// display order (Param16) and object number (Param4) of its record then and now. The conversion
// of predecessor data and the stand-in host's product data both read this one table.

// The function whose record the objects hang below.
enum class TNumberedFunction { System, RoomTimeSwitch, Measurement, Scenes, TimeSwitch1, TimeSwitch2 };

struct TObjectNumbering {
    TNumberedFunction Function;
    std::int32_t OldDisplayOrder;
    bool OldWhenOn; // the old record counts only with its parameter's value (Param17) 1
    std::int32_t OldNumber;
    std::int32_t DisplayOrder;
    std::int32_t Number;
};

// By function, each function's rows in the order the conversion applies them.
inline constexpr TObjectNumbering ObjectNumberings[] = {
    {TNumberedFunction::System, 3300, false, 52, 3300, 57},
    {TNumberedFunction::System, 3305, false, 53, 3305, 58},
    {TNumberedFunction::System, 3400, true, 68, 4100, 73},
    {TNumberedFunction::RoomTimeSwitch, 3350, true, 58, 3600, 63},
    {TNumberedFunction::Measurement, 3500, true, 69, 4500, 79},
    {TNumberedFunction::Measurement, 3550, true, 70, 4550, 80},
    {TNumberedFunction::Scenes, 4010, false, 59, 4010, 64},
    {TNumberedFunction::Scenes, 4020, false, 60, 4020, 65},
    {TNumberedFunction::Scenes, 4030, false, 61, 4030, 66},
    {TNumberedFunction::Scenes, 4040, false, 62, 4040, 67},
    {TNumberedFunction::Scenes, 4050, false, 63, 4050, 68},
    {TNumberedFunction::Scenes, 4060, false, 64, 4060, 69},
    {TNumberedFunction::Scenes, 4070, false, 65, 4070, 70},
    {TNumberedFunction::Scenes, 4080, false, 66, 4080, 71},
    {TNumberedFunction::Scenes, 4000, true, 67, 4090, 72},
    {TNumberedFunction::TimeSwitch1, 3310, false, 54, 3510, 59},
    {TNumberedFunction::TimeSwitch1, 3320, true, 55, 3520, 60},
    {TNumberedFunction::TimeSwitch2, 3330, false, 56, 3530, 61},
    {TNumberedFunction::TimeSwitch2, 3340, true, 57, 3540, 62},
};

// The object number of the display order now; 0 when the table has none.
constexpr std::int32_t ObjectNumberOf(std::int32_t displayOrder)
{
    for (const TObjectNumbering& row : ObjectNumberings)
        if (row.DisplayOrder == displayOrder)
            return row.Number;
    return 0;
}
