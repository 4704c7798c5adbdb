#pragma once

#include <functional>

class QObject;

// Work of a step that nobody waits for: done once the program is idle after the step's answer,
// or first thing when the next step comes sooner. The work of one step waits at most.
class TAfterAnswer {
public:
    // The work runs through `run` (which may guard it) while `context` lives.
    TAfterAnswer(QObject& context, std::function<void(const std::function<void()>&)> run);
    TAfterAnswer(const TAfterAnswer&) = delete;
    TAfterAnswer& operator=(const TAfterAnswer&) = delete;
    ~TAfterAnswer() = default;

    // Work still waiting is done first.
    void Defer(std::function<void()> work);
    // Done after the work waiting already, as part of it (alone when none waits).
    void Append(std::function<void()> work);
    // Does the waiting work now; false when none waited.
    bool Finish();
    bool Waiting() const { return static_cast<bool>(work_); }

private:
    QObject& context_;
    std::function<void(const std::function<void()>&)> run_;
    std::function<void()> work_;
};
