/*
 * Builds the warning texts for running out of TEibHandle numbers, and shows the text for a refused
 * open. Both texts share one explanation, which inserts TEibHandle::MaxHandle as a number, and
 * each appends its own advice. RefuseOpenForHandles logs, shows a modal warning box with OK and
 * returns false, so a caller can return its result directly.
 */
#include "device/NoFreeHandle.h"

#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "outside/datacore/EibHandle.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <string>

namespace {

// What a handle is for, in the user's words, and how many there are.
std::string HandlesExplained()
{
    return "Jede Funktion, jedes Objekt und jeder zus\xE4tzliche Datensatz braucht eine eigene interne Nummer; "
           "von den "
           + std::to_string(TEibHandle::MaxHandle) + " Nummern ist keine mehr frei.";
}

// The box of an open refused because the device's data leave no free handle.
std::string NoFreeHandleOpenText()
{
    // The literal is split right after \xF6 so that the letters that follow are not read as more
    // hex digits of that escape.
    return "Das Ger\xE4t kann nicht ge\xF6"
           "ffnet werden: Seine Daten enthalten zu viele Datens\xE4tze. "
           + HandlesExplained()
           + "\n\nEs wurde nichts gespeichert; das Projekt ist unver\xE4ndert.\n\nLegen Sie das Ger\xE4t in der ETS "
             "neu an (oder kopieren Sie ein Ger\xE4t mit weniger Funktionen) und richten Sie es mit weniger "
             "Funktionen und Verkn\xFCpfungen ein.";
}

} // namespace

std::string NoFreeHandleText()
{
    return "F\xFCr diese \xC4nderung sind neue Datens\xE4tze n\xF6tig, doch die Daten des Ger\xE4ts enthalten schon zu "
           "viele Datens\xE4tze. "
           + HandlesExplained()
           + "\n\nSchalten Sie nicht ben\xF6tigte Funktionen aus oder l\xF6sen Sie nicht ben\xF6tigte "
             "Verkn\xFCpfungen und versuchen Sie es dann erneut.";
}

bool RefuseOpenForHandles()
{
    LOG_FKT_START_TEXT("TDeviceInstanz::RefuseOpenForHandles", ::platform::LOG_LEVEL_NORMAL, "no free handle");
    platform::MessageBox(NoFreeHandleOpenText(), Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    // Always false: the open fails whatever the user clicks.
    return false;
}
