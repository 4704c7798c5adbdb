#pragma once

#include <string>
#include <vector>

namespace bench {

// The filters of the running and new editors' runs, one run each, in a fixed order. The table
// runs them first, each alone: their floors run in this process, and what it holds then (its heap,
// what earlier runs left) is the same in every table.
std::vector<std::string> EditorRunFilters();

// Ends the editor the benchmark of opening a device in the editor started, if any; before the
// application object goes.
void EndEditor();

} // namespace bench
