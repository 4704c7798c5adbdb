#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// While one lives, every modal window of the UI services (a box, a dialog, an input query, a file,
// colour or printer dialog, also one the automation answers) asks it whether a road of the program
// holds the project's write lock now. One shown then keeps every other writer of the project
// waiting while the person reads it (a road asks before its first write): the program's service
// logs it, a test's service fails the test; the window is shown all the same. One at a time; the program makes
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
// A modal window (what: the box's text or the dialog's title) opened now: while a road holds the
// write lock, the trace log's entry that says so, logged; otherwise none.
std::optional<std::string> ModalUnderWriteLock(const std::string& what);
// The program's services: a modal window opened while a road holds the write lock goes to the
// trace log and to stderr.
void NoteModalUnderWriteLock(const std::string& what);

} // namespace platform
