// A program run to its end by a benchmark.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The environment of a child as posix_spawn takes it: the settings ("NAME=value") before the
// inherited environment, ended by a null. It points into the settings, which must outlive it.
std::vector<char*> ChildEnvironment(std::vector<std::string>& settings);

// Runs the program with the settings ("NAME=value") before the inherited environment and waits
// for its end; true when it ended with 0. Its CPU time (user and system) into cpuNs when given.
bool RunChild(const char* program, std::vector<std::string> settings, double* cpuNs = nullptr);

} // namespace bench
