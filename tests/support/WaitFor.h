#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace testsupport {

// Polls the condition until it holds, at most the time; false when it did not. The caller's
// message says what was awaited.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace testsupport
