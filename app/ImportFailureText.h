#pragma once

#include <string>

// An import or a restore that failed: it is taken back whole, so the device is as it was.
inline constexpr char ImportFailedUnchangedText[] =
    "Beim Import des Ger\xE4tes sind Fehler aufgetreten.\n"
    "Das Ger\xE4t ist unver\xE4ndert: seine Daten und das Projekt sind so, wie sie vor dem Import waren.";

// The same, followed by why the project refused the writes, when it did.
inline std::string ImportFailedText(const std::string& writeFailure)
{
    return writeFailure.empty() ? std::string(ImportFailedUnchangedText)
                                : std::string(ImportFailedUnchangedText) + "\n\n" + writeFailure;
}
