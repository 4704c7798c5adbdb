/*
 * Implements the UI service for tests: each call is appended to one ordered log, and message
 * boxes, file dialogs, colour choices, shell opens and shown windows are also kept in lists of
 * their own that tests read back. Answers come from scripts taken front first, or from handlers
 * set by the test, with a fixed fallback when neither is there. Message boxes and the dialogs
 * first ask whether a write lock is held and add a test failure if so. Progress cancellation is
 * driven by the steps that the code under test reports.
 */
#include "tests/support/ScriptedUi.h"

#include "platform/WriteLockWatch.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace testsupport {

namespace {

// A modal window opened while a road holds the project's write lock fails the test.
void FailUnderWriteLock(const std::string& what)
{
    // The text that ModalUnderWriteLock gives, when it gives one, becomes the failure message.
    if (const std::optional<std::string> entry = platform::ModalUnderWriteLock(what))
        ADD_FAILURE() << *entry;
}

} // namespace

int ScriptedUi::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    FailUnderWriteLock(text);
    boxes_.push_back({text, caption, style});
    calls_.push_back({CallKind::MessageBox, text, caption, style});
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // Without scripted answers the low four bits pick the button set: MB_YESNO | MB_DEFBUTTON2
    // gives IDNO, MB_YESNO alone gives IDYES, and a set not listed here, such as plain OK, gives
    // IDOK.
    switch (style & 0x0F) {
    case platform::MB_YESNO:
    case platform::MB_YESNOCANCEL:
        return (style & platform::MB_DEFBUTTON2) != 0 ? platform::IDNO : platform::IDYES;
    case platform::MB_ABORTRETRYIGNORE:
        return platform::IDABORT;
    case platform::MB_RETRYCANCEL:
        return platform::IDRETRY;
    default:
        return platform::IDOK;
    }
}

int ScriptedUi::ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                                     const std::string& file, std::int32_t line, const std::string& function,
                                     unsigned style)
{
    FailUnderWriteLock(text);
    detailBoxes_.push_back({text, caption, detail, file, line, function, style});
    calls_.push_back({CallKind::DetailBox, text, caption, style});
    // Detail boxes never take the scripted answers; they always answer OK.
    return platform::IDOK;
}

void ScriptedUi::SetScreenCursor(platform::TCursor cursor)
{
    cursor_ = cursor;
    calls_.push_back({CallKind::Cursor, {}, {}, 0, cursor});
}

void ScriptedUi::StartProgress(const platform::TProgressInfo& info, std::function<void()> onCancel)
{
    progressOpen_ = true;
    onCancel_ = std::move(onCancel);
    // Start and step calls record the info's step count; a step call also records its number as
    // value.
    calls_.push_back({CallKind::ProgressStart, info.text, info.caption, 0, 0, info.stepCount});
}

void ScriptedUi::SetProgress(std::int32_t step, const platform::TProgressInfo& info)
{
    calls_.push_back({CallKind::ProgressStep, info.text, info.caption, 0, step, info.stepCount});
    // Cancels only while a progress is open; the scripted step is cleared first, so a repeated or
    // nested step call does not cancel a second time.
    if (progressOpen_ && step == cancelAtStep_) {
        cancelAtStep_ = -1;
        // A copy of the callback is called, because the callback may call StopProgress, which
        // clears onCancel_ while the callback is still running.
        if (const auto cancel = onCancel_)
            cancel();
    }
}

void ScriptedUi::StopProgress()
{
    progressOpen_ = false;
    onCancel_ = nullptr;
    calls_.push_back({CallKind::ProgressStop, {}, {}, 0});
}

int ScriptedUi::ShowModal(QDialog& dialog)
{
    FailUnderWriteLock(dialog.windowTitle().toStdString());
    calls_.push_back({CallKind::Modal, {}, {}, 0});
    // Without a handler the dialog is not shown and answers IDCANCEL.
    return modal_ ? modal_(dialog) : platform::IDCANCEL;
}

namespace {

// The next scripted answer, or none (Cancel) when the script is empty.
std::optional<std::string> Next(std::deque<std::optional<std::string>>& script)
{
    if (script.empty())
        return std::nullopt;
    auto answer = std::move(script.front());
    script.pop_front();
    return answer;
}

} // namespace

bool ScriptedUi::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    FailUnderWriteLock(caption);
    calls_.push_back({CallKind::InputQuery, prompt, caption, 0});
    const auto answer = Next(queries_);
    // A cancel leaves value as it was.
    if (!answer)
        return false;
    value = *answer;
    return true;
}

bool ScriptedUi::OpenFileDialog(platform::TFileDialogInfo& info)
{
    FailUnderWriteLock(info.Title);
    calls_.push_back({CallKind::OpenFile, info.FileName, info.Title, 0});
    // The dialog is recorded before the answer overwrites FileName, so fileDialogs() holds it as
    // it was set up; open and save dialogs share one script.
    fileDialogs_.push_back(info);
    const auto answer = Next(files_);
    if (!answer)
        return false;
    info.FileName = *answer;
    return true;
}

bool ScriptedUi::ChooseColor(QColor& color, const std::vector<QColor>& customColors)
{
    FailUnderWriteLock("colour dialog");
    calls_.push_back({CallKind::ChooseColor, "", "", 0});
    colorStarts_.push_back(color);
    // Only the custom colours of the last colour dialog are kept.
    customColors_ = customColors;
    // An empty script or a scripted none cancels and leaves the colour unchanged.
    if (colors_.empty())
        return false;
    const std::optional<QColor> answer = colors_.front();
    colors_.pop_front();
    if (!answer)
        return false;
    color = *answer;
    return true;
}

bool ScriptedUi::PrinterSetup(QPrinter& printer)
{
    FailUnderWriteLock("printer setup");
    calls_.push_back({CallKind::PrinterSetup, "", "", 0});
    return printerSetup_ && printerSetup_(printer);
}

bool ScriptedUi::SaveFileDialog(platform::TFileDialogInfo& info)
{
    FailUnderWriteLock(info.Title);
    calls_.push_back({CallKind::SaveFile, info.FileName, info.Title, 0});
    fileDialogs_.push_back(info);
    const auto answer = Next(files_);
    if (!answer)
        return false;
    info.FileName = *answer;
    return true;
}

bool ScriptedUi::ShellOpen(const std::string& file, const std::string& parameters)
{
    calls_.push_back({CallKind::ShellOpen, file, parameters, 0});
    shellOpens_.emplace_back(file, parameters);
    return shellAnswer_;
}

void ScriptedUi::ShowWindow(QWidget& window)
{
    calls_.push_back({CallKind::ShowWindow, window.windowTitle().toStdString(), {}, 0});
    shownWindows_.emplace_back(&window);
}

bool ScriptedUi::PrintDialog(QPrinter&)
{
    FailUnderWriteLock("print dialog");
    calls_.push_back({CallKind::PrintDialog, {}, {}, 0});
    return printAnswer_;
}

std::vector<ScriptedUi::Call> ScriptedUi::calls(CallKind kind) const
{
    std::vector<Call> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [kind](const Call& call) { return call.kind == kind; });
    return found;
}

} // namespace testsupport
