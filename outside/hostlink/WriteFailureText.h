#pragma once

#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlError.h"

#include <optional>
#include <string>

namespace hostlink {

// Why a write into the project failed, in the user's words (German, code page 1252): a full
// disk (with the project's folder), a lock of another writer (with the time waited for it), a
// read-only folder or file, or another user's side file (which file, whose); empty for a cause
// the user cannot act on.
// The lock's holder is named when it is known.
std::string WriteFailureText(host::TSqlCause cause, int waitedMs, const std::string& projectPath,
                             const std::optional<host::TWriteObstacle>& obstacle,
                             const std::optional<host::TWriteHolder>& holder = std::nullopt);

// A write obstacle alone, in the same words.
std::string WriteObstacleText(const host::TWriteObstacle& obstacle);

} // namespace hostlink
