#pragma once

#include "host/EditorSession.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// The commands that drive an editor (each ends with no editor running):
//   edit <area.line.device|id>   opens the editor on the device, waits for the user to leave
//                                it and prints kept or discarded with the block's size and
//                                hash before and after
//   event <Name> key=value…      raises one event and prints its answers ("-> result=R
//                                returnNow=N"; "-> refused" when the host refuses it unraised);
//                                what the host could not take back of a road that failed ends
//                                it non-zero, as it fails a script's line
//   run --script FILE            runs a session script; the first mismatch ends it non-zero
//                                (its "expect bus address=A matches=RE|none" reads the bus,
//                                its "expect links device=N matches=RE" the device's links, one
//                                a line: "1/2/3 name: object 4 sends|listens")
//
// A script's ui commands take one of two roads. The person's road acts only as a person can; what
// a person could not do (a hidden or disabled control, one covered or behind an open dialog or
// menu) fails the step with the reason. A box or dialog the step opens is shown and waits for the
// next steps; the box is reported at once ("expect box TEXT" reads it):
//   ui click CAPTION    a click on the item of the open menu, the button (or the field beside the
//                       label) of the open dialog or of another active window, a button of the
//                       focused field (the "…" of a grid cell), the main window's menu, the configuration window's
//                       tree node or the value cell of its grid row, looked for in that order
//   ui check CAPTION    a click on the menu item or check box unless it shows its check mark
//                       (the menu is closed with Escape then)
//   ui rightclick CAPTION  a click with the right button on the tree node, which opens its menu
//   ui type TEXT        the characters typed into the focused widget
//   ui key NAME         one key (Enter, Escape, Tab, F4, Down, Ctrl+A…) to the focused widget
//   ui set CAPTION=VALUE  a click on the grid row's value cell, the value typed (or picked from
//                       the list) and Enter
// The model's road, kept for the sessions that test the program's reactions rather than a
// person's path: boxes outside the person's road take their first button or a queued answer,
// dialogs a queued answer or Cancel, file dialogs a queued file:
//   ui trigger ACTION   runs the command of that name, as long as it is enabled
//   ui select NAME      selects the data object of that name in the first configuration window
//   ui answers N,M…     the answers (1 OK, 2 Cancel, 6 Yes, 7 No…) of the boxes and dialogs to come
//   ui files PATH|cancel  the choice of the file dialog to come
// On either road:
//   ui await TITLE      waits until the window with that title is shown and active
//   ui grab FILE        the picture of the whole screen, as a person sees it
int EditCommand(const TEditorOptions& options, const std::string& device, std::ostream& out, std::ostream& err);
int EventCommand(const TEditorOptions& options, const std::string& name, const std::vector<std::string>& args,
                 std::ostream& out, std::ostream& err);
int RunScriptCommand(const TEditorOptions& options, const std::string& script, std::ostream& out, std::ostream& err);

// "key=value" words as a map; false for a word without "=".
bool KeyValues(const std::vector<std::string>& words, std::map<std::string, std::string>& out);

} // namespace host
