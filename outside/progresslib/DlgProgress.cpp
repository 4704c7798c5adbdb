/*
 * Wraps the UI service's progress display for callers that pass a RecDlgProgress. Start, Set and
 * Stop hand over only the caption, text and step count, while the owner is used only for the
 * cancel callback.
 */
#include "outside/progresslib/DlgProgress.h"

#include "platform/UiService.h"

#include <utility>

RecDlgProgress MakeDlgProgress(std::string caption, std::string text, std::int32_t stepCount, platform::HWND owner,
                               std::int32_t kind)
{
    RecDlgProgress progress;
    progress.Caption = std::move(caption);
    progress.Text = std::move(text);
    progress.StepCount = stepCount;
    progress.Owner = owner;
    progress.Kind = kind;
    return progress;
}

void StartDlgProgress(const RecDlgProgress& progress)
{
    // The owner is copied into the lambda, so the cancel callback does not need the record to
    // outlive this call. An owner of 0 gets no message.
    const platform::HWND owner = progress.Owner;
    platform::Ui().StartProgress({progress.Caption, progress.Text, progress.StepCount}, [owner] {
        if (owner != 0)
            platform::PostMessage(owner, WM_USER_PROGRESSCANCEL, 0, 1);
    });
}

void SetDlgProgress(int step, const RecDlgProgress& progress)
{
    // The texts are passed again with each step, so a changed record updates them along with the
    // position.
    platform::Ui().SetProgress(step, {progress.Caption, progress.Text, progress.StepCount});
}

void StopDlgProgress()
{
    platform::Ui().StopProgress();
}
