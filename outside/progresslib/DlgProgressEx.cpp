/*
 * Drives the same UI-service progress display as the plain form, but from a RecDlgProgressEx and
 * with its own cancel message.
 */
#include "outside/progresslib/DlgProgressEx.h"

#include "platform/UiService.h"

void StartDlgProgressEx(const RecDlgProgressEx& progress)
{
    // The parent is copied for the cancel callback. The message is sent rather than posted, and a
    // parent of 0 gets none.
    const platform::HWND parent = progress.Parent;
    platform::Ui().StartProgress({progress.Caption, progress.Text, progress.StepCount}, [parent] {
        if (parent != 0)
            platform::SendMessage(parent, WM_USER_PROGRESSCANCELEX, 0, 0);
    });
}

void SetDlgProgressEx(const RecDlgProgressEx& progress, int position)
{
    platform::Ui().SetProgress(position, {progress.Caption, progress.Text, progress.StepCount});
}

void StopDlgProgressEx()
{
    platform::Ui().StopProgress();
}
