#pragma once

namespace platform {

// Qt draws large areas on a pool of threads. The application joins them when it goes, but a
// joined thread still runs its own end for a moment, in which Qt frees the thread's data. Made
// before the application, this waits when it goes (two seconds at most) until no pooled thread
// runs, so that the process ends after them and the heap it leaves holds nothing half freed.
class TPoolThreadsEnded {
public:
    TPoolThreadsEnded() = default;
    ~TPoolThreadsEnded();
    TPoolThreadsEnded(const TPoolThreadsEnded&) = delete;
    TPoolThreadsEnded& operator=(const TPoolThreadsEnded&) = delete;
};

} // namespace platform
