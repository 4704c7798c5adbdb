#pragma once

#include <string>
#include <system_error>

// Why a file in the program's folders could not be written, in the user's words (German, code
// page 1252), and what that costs.

// The backup copy of a device: a full disk, a read-only folder or one that cannot be made, named
// with its folder; empty for another cause.
std::string BackupFailureText(const std::string& file, const std::error_code& error);

// An export: a name too long for the file system in the user's words; otherwise "Can not create
// file :" with the name.
std::string ExportFailureText(const std::string& file, const std::error_code& error);

// The settings file (with the list of devices not closed): its folder is read-only or full, so
// crash recovery is off until it can be written.
std::string SettingsFailureText(const std::string& file);
