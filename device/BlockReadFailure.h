#pragma once

#include "device/BlockReadState.h"
#include "texts/Spredit.h"

#include <string>

// The head of a message about a source that could not be read whole: the device's block named
// as such, a file by its name.
inline std::string ReadFailureHead(const std::string& source)
{
    if (source == TBlockReadState::DeviceBlockName)
        return "Fehler beim Lesen des Datenblocks des Ger\xE4ts:";
    return Spredit::Text9125 + source;
}
