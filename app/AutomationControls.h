#pragma once

#include <optional>
#include <string>

class QString;
class QWidget;
class TAutomationInput;

// The controls a person clicks by their caption outside a configuration window's tree and grid:
// an item of the open menu, a button of the open dialog or of another active window, a menu of
// the main window's menu bar.
namespace AutomationControls {

// The caption as a person reads it: without the accelerators' '&' and a shortcut after a tab.
QString Plain(const QString& caption);

// Clicks the control with that caption: what went wrong (empty: done), nullopt when no window
// shows such a control and nothing open keeps the person from the main window. With onlyToCheck
// a checked menu item or check box is left as it is (the menu closed with Escape), as a person
// who wants it on sees the check mark.
std::optional<std::string> Click(TAutomationInput& input, QWidget& mainWindow, const QString& caption,
                                 bool onlyToCheck = false);

// Waits until a window with that title is shown and active, as a person waits for a dialog;
// what was awaited when none came within the time (empty: there).
std::string Await(const QString& title, int timeoutMs);

} // namespace AutomationControls
