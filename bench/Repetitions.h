#pragma once

namespace bench {

// A start-up is short and one busy moment of the machine spoils it: twice the repetitions of the
// other figures give a quiet stretch more chances, for the program and its floor alike.
inline constexpr int StartupRepetitions = 60;

// The figures of the running editor and of the selection dialog last milliseconds each, with
// syncs and another process's paints in them: three times the repetitions, for the figure and its
// floor alike.
inline constexpr int WindowRepetitions = 90;

// Each first open and each start through the host takes a new editor, which costs a second or
// more; fifteen of them let two runs of the table agree within 0.5.
inline constexpr int FirstOpenRepetitions = 15;

} // namespace bench
