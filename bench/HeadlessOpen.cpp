/*
 * Times repeated headless opens of a project's device inside a benchmark loop, and opens one
 * outside any timing. Each iteration builds a fresh model with the timer paused, so only
 * GetDataFromServer is measured. The project's message-box count taken before the loop reveals a
 * box shown during any open.
 */
#include "bench/HeadlessOpen.h"
#include "bench/RunFailure.h"

#include <string>

namespace bench {

std::unique_ptr<testsupport::ProjectDevice> TimeHeadlessOpens(benchmark::State& state,
                                                              testsupport::DeviceProject& project)
{
    const std::size_t boxes = project.Boxes();
    std::unique_ptr<testsupport::ProjectDevice> device;
    for (auto _ : state) {
        state.PauseTiming();
        // Dropping the old model before making the new one keeps only one model alive at a time.
        device.reset();
        device = project.MakeDevice();
        state.ResumeTiming();
        if (!device->GetDataFromServer(project.Window(), false)) {
            state.SkipWithError("GetDataFromServer failed");
            return nullptr;
        }
    }
    if (project.Boxes() != boxes) {
        state.SkipWithError(("a message box was shown: " + project.LastBox()).c_str());
        return nullptr;
    }
    return device;
}

std::unique_ptr<testsupport::ProjectDevice> OpenHeadless(benchmark::State& state, testsupport::DeviceProject& project)
{
    auto device = project.MakeDevice();
    if (device->GetDataFromServer(project.Window(), false))
        return device;
    FailBeforeLoop(state, "GetDataFromServer failed");
    return nullptr;
}

} // namespace bench
