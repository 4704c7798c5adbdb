#pragma once

namespace platform {

// Keeps the memory the program frees for its next use: the heap is not handed back to the system
// while less than 64 MiB of it are free, and blocks below 32 MiB come from the heap rather than
// from maps of their own. Opening and ending a device then reuse the pages of the last one
// instead of faulting new ones in. Called once, at the start of the program.
void KeepFreedHeap();

// Hands the free pages of the heap back to the system: for a moment when the program has freed
// what a large step needed and holds on to the rest for long (a device opened for editing).
void ReturnFreedHeap();

} // namespace platform
