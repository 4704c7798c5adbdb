#pragma once

#include <functional>
#include <optional>
#include <string>

namespace xtest {

// Asks the condition again and again until it holds or the time is up; true when it held.
bool WaitUntil(int timeoutMs, const std::function<bool()>& condition);

} // namespace xtest
