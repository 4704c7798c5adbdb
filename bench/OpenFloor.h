// The floor of the editor's open of a device: the headless open, the device's objects and their
// links read from the project as the alignment must read them, a bare tree of the device's nodes
// with the first node's rows in a table beside it, shown and painted, and the recovery mark's
// whole write. The benchmark runs it in its own process (warm, beside a running editor's open);
// the floor program (bench_window_floor) runs it as a new process's first (beside a new editor's).
#pragma once

#include "projectdb/ProjectDatabase.h"
#include "tests/support/DeviceProject.h"

#include <QWidget>

#include <memory>
#include <string>

namespace bench {

// Takes the floors' recovery mark back, as an end of the floor's open would (a whole write
// without a sync), outside the time: the next step's mark is a change, as the editor's is.
void TakeOpenFloorMarkBack(const std::string& folder);

class TOpenFloor {
public:
    explicit TOpenFloor(testsupport::DeviceProject& project);

    // Outside the time: the last window and model gone, a new model made, the mark taken back
    // where no end's floor took it back.
    bool Prepare();
    // The floor's step: the reads, the window and the mark.
    bool Step() { return Read() && Show() && MarkOpen(); }

    // Why the last step failed.
    const std::string& Failure() const { return failure_; }

private:
    // The headless open and the reads of the alignment.
    bool Read();
    // The window shown and painted.
    bool Show();
    // The editor marks the open device in its settings file, with the file and its folder synced.
    bool MarkOpen();
    bool Fail(const std::string& failure);

    testsupport::DeviceProject& project_;
    host::TProjectDatabase database_;
    std::unique_ptr<testsupport::ProjectDevice> device_;
    std::unique_ptr<QWidget> window_;
    std::string markFile_;
    std::string failure_;
};

} // namespace bench
