#pragma once

#include <optional>
#include <string>

// The full path of the running program. Its folder is the executable's, unless the environment
// variable PANELCONF_HOME names another folder; the program's file name is kept either way.
// Empty when the platform cannot tell the executable. The path is the program's text
// (Windows-1252); it is empty as well when that cannot hold the folder's name.
std::string ProgramModulePath();

// The message naming the folder PANELCONF_HOME names when the program cannot use its name; none
// when it can (or the variable is not set).
std::optional<std::string> UnusableProgramFolder();
