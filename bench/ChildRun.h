// A program run to its end by a benchmark.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs the program with the settings ("NAME=value") before the inherited environment and waits
// for its end; true when it ended with 0. Its CPU time (user and system) into cpuNs when given.
bool RunChild(const char* program, std::vector<std::string> settings, double* cpuNs = nullptr);

} // namespace bench
