#pragma once

#include <chrono>
#include <cstdlib>

namespace bench {

// The repetitions of a figure: n, or one in the short run (PANELCONF_BENCH_ONCE set, as
// scripts/bench --once runs it: every row once, to see that it runs, not to judge it).
inline int RepetitionsOf(int n)
{
    return std::getenv("PANELCONF_BENCH_ONCE") != nullptr ? 1 : n;
}

// A start-up is short and one busy moment of the machine spoils it: twice the repetitions of the
// other figures give a quiet stretch more chances, for the program and its floor alike.
inline const int StartupRepetitions = RepetitionsOf(60);

// The figures of the running editor and of the selection dialog last milliseconds each, with
// syncs and another process's paints in them: three times the repetitions, for the figure and its
// floor alike.
inline const int WindowRepetitions = RepetitionsOf(90);

// Each first open and each start through the host takes a new editor, which costs a second or
// more; fifteen of them let two runs of the table agree within 0.5.
inline const int FirstOpenRepetitions = RepetitionsOf(15);

// A person ends an edit a while after the last click. On a virtual processor that idled for a few
// milliseconds the first writes and syncs take up to twice as long as on a busy one (measured: a
// 16 KiB file written, synced and renamed in 0.37 ms right after work, 0.54 ms after 5 ms idle and
// 0.93 ms after 20 ms): the end of an edit and its floor both start after this pause.
inline constexpr std::chrono::milliseconds PersonsPause{30};

} // namespace bench
