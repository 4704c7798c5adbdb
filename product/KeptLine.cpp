/*
 * Gives a kept line its type number, the ETS object icon, and a name made from its stored name
 * plus a note that the line is kept unchanged.
 */
#include "product/KeptLine.h"

#include "product/DatenTyp.h"

TKeptLine::TKeptLine(platform::HWND window, std::int32_t system, std::int32_t parent, const std::string& name,
                     std::int32_t handle)
    : TDataBasis(window, system, parent, name, handle)
{
}

std::string TKeptLine::GetName(bool /*qualified*/) const
{
    // What the line named it, and that it is a line kept as read.
    constexpr char Kept[] = "besch\xE4"
                            "digte Zeile, bleibt unver\xE4ndert erhalten";
    const std::string name = TDataBasis::GetName(false);
    // An empty stored name, or a pair of quotes alone, counts as no name, and a note of its own
    // takes the name's place.
    if (name.empty() || name == "\"\"")
        return std::string("Besch\xE4") + "digte Zeile (bleibt unver\xE4ndert erhalten)";
    return name + " (" + Kept + ")";
}

int TKeptLine::GetTyp() const
{
    return DT_KEPT_LINE;
}

int TKeptLine::GetIcon() const
{
    return ICON_ETS_OBJEKT;
}
