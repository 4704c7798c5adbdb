/*
 * Keeps at most one piece of pending work, run on the next pass of the context's event loop or
 * earlier through Finish, and through the guard when one was given.
 */
#include "app/AfterAnswer.h"

#include <QObject>
#include <QTimer>

#include <utility>

TAfterAnswer::TAfterAnswer(QObject& context, std::function<void(const std::function<void()>&)> run)
    : context_(context), run_(std::move(run))
{
}

void TAfterAnswer::Defer(std::function<void()> work)
{
    // The older work runs first; a timer left over from it later finds nothing to run.
    Finish();
    work_ = std::move(work);
    QTimer::singleShot(0, &context_, [this] { Finish(); });
}

void TAfterAnswer::Append(std::function<void()> work)
{
    if (!work_) {
        Defer(std::move(work));
        return;
    }
    work_ = [first = std::move(work_), then = std::move(work)] {
        first();
        then();
    };
}

bool TAfterAnswer::Finish()
{
    if (!work_)
        return false;
    // Taken before it runs: work that ends in a failure is not done twice.
    const std::function<void()> work = std::exchange(work_, nullptr);
    if (run_)
        run_(work);
    else
        work();
    return true;
}
