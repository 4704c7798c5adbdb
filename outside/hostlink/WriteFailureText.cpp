/*
 * Turns a failed project write into one sentence for the user. WriteFailureText picks the text by
 * the cause, and for a read-only project or an unsorted cause hands a known obstacle to
 * WriteObstacleText, which names the folder or file, or the side file's owner and the current
 * user.
 */
#include "outside/hostlink/WriteFailureText.h"

#include <filesystem>

namespace hostlink {

std::string WriteObstacleText(const host::TWriteObstacle& obstacle)
{
    const std::string readOnly = " Das Projekt kann nur gelesen werden.";
    switch (obstacle.Kind) {
    case host::TWriteObstacle::TKind::Folder:
        return "Der Ordner " + obstacle.Path + " ist schreibgesch\xFCtzt." + readOnly;
    case host::TWriteObstacle::TKind::File:
        return "Die Datei " + obstacle.Path + " ist schreibgesch\xFCtzt." + readOnly;
    case host::TWriteObstacle::TKind::SideFile:
        // SideFile leaves the switch for the owner-and-user text below.
        break;
    }
    return "Die Datei " + obstacle.Path + " geh\xF6rt dem Benutzer " + obstacle.Owner + " und kann vom Benutzer "
           + obstacle.User + " nicht beschrieben werden (ein Programm dieses Benutzers hat sie hinterlassen)."
           + readOnly;
}

std::string WriteFailureText(host::TSqlCause cause, int waitedMs, const std::string& projectPath,
                             const std::optional<host::TWriteObstacle>& obstacle,
                             const std::optional<host::TWriteHolder>& holder)
{
    switch (cause) {
    case host::TSqlCause::DiskFull: {
        // The folder is the parent of the project path made absolute: "proj/p.db" read from
        // /home/x gives /home/x/proj.
        const std::string folder = std::filesystem::absolute(projectPath).parent_path().string();
        return "Der Datentr\xE4ger ist voll: im Ordner " + folder
               + " ist kein Platz mehr. Bitte Platz schaffen und erneut speichern.";
    }
    case host::TSqlCause::Locked:
        // The wait is rounded to whole seconds: 1499 ms shows as 1 s, 1500 ms as 2 s. An empty
        // program name shows as "?".
        return "Das Projekt ist von "
               + (holder ? "dem Programm " + (holder->Program.empty() ? std::string("?") : holder->Program)
                               + " (Prozess " + std::to_string(holder->Pid) + ")"
                         : std::string("einem anderen Programm"))
               + " zum Schreiben gesperrt; nach " + std::to_string((waitedMs + 500) / 1000)
               + " s Warten wurde aufgegeben.";
    case host::TSqlCause::ReadOnly:
        return obstacle ? WriteObstacleText(*obstacle) : "Das Projekt kann nicht beschrieben werden.";
    case host::TSqlCause::Other:
        break;
    }
    // Other without an obstacle gives the empty text.
    return obstacle ? WriteObstacleText(*obstacle) : std::string();
}

} // namespace hostlink
