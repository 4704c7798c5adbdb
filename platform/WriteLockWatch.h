#pragma once

#include <functional>
#include <string>

namespace platform {

// While one lives, every box of the UI services asks it whether a road of the program holds the
// project's write lock now. A box shown then keeps every other writer of the project waiting while
// the person reads it (a road asks before its first write): the program's service logs it, a
// test's service fails the test; the box is shown all the same. One at a time; the program makes
// it on its link to the project.
class TWriteLockWatch {
public:
    explicit TWriteLockWatch(std::function<bool()> held);
    ~TWriteLockWatch();
    TWriteLockWatch(const TWriteLockWatch&) = delete;
    TWriteLockWatch& operator=(const TWriteLockWatch&) = delete;

private:
    std::function<bool()> held_;
    TWriteLockWatch* previous_;
    friend bool WriteLockHeld();
};

// True when the watch that lives says a road holds the write lock now.
bool WriteLockHeld();
// The trace log's entry of a box shown while a road held the write lock; the text it logged.
std::string LogBoxUnderWriteLock(const std::string& text);

} // namespace platform
