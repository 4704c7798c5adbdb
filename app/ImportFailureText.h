#pragma once

// An import or a restore that failed: it is taken back whole, so the device is as it was.
inline constexpr char ImportFailedUnchangedText[] =
    "Beim Import des Ger\xE4tes sind Fehler aufgetreten.\n"
    "Das Ger\xE4t ist unver\xE4ndert: seine Daten und das Projekt sind so, wie sie vor dem Import waren.";
