#include "tests/x11/Waiting.h"

#include <QElapsedTimer>
#include <QThread>

namespace xtest {

bool WaitUntil(int timeoutMs, const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    // Asked at once, then every 50 ms: the editor and the X server answer between the asks.
    constexpr int PollMs = 50;
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

} // namespace xtest
