// The floor program of a new editor's open: the open's floor (bench/OpenFloor.h) as a new
// process's first, its reads of the project and its window the program's first.
//
//   bench_window_floor FOLDER   makes a model of the device of the benchmark's project in FOLDER,
//                               says "ready", does the open's floor on a line from standard input,
//                               says "shown" and ends at the next line or at the input's end
#include "bench/OpenFloor.h"

#include "platform/KeptHeap.h"
#include "platform/ProcessLocale.h"

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Say(const char* word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    // The heap and the locale the editor runs with.
    platform::KeepFreedHeap();
    platform::UseGermanProcessLocale();
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    testsupport::DeviceProject project(argv[1]);
    bench::TOpenFloor floor(project);
    if (!floor.Prepare())
        return 3;
    std::string line;
    Say("ready");
    if (!std::getline(std::cin, line))
        return 0;
    if (!floor.Step()) {
        std::fprintf(stderr, "%s\n", floor.Failure().c_str());
        return 4;
    }
    Say("shown");
    std::getline(std::cin, line);
    return 0;
}
