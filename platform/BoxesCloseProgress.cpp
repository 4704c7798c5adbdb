/*
 * Forwards every call to the service Ui() returned when this was built, and notes in progressOpen_
 * whether a progress it started is still open. Each box and dialog call runs GiveWay first, so the
 * inner service stops that progress before it shows anything.
 */
#include "platform/BoxesCloseProgress.h"

#include <utility>

namespace platform {

// The base reads Ui() before scope_ is built, so the wrapped service is the one in use before this
// object, not this object itself.
TBoxesCloseProgress::TBoxesCloseProgress() : TForwardingUiService(Ui()), scope_(*this) {}

void TBoxesCloseProgress::GiveWay()
{
    if (!progressOpen_)
        return;
    // Cleared first, so later boxes forward no further stop until StartProgress opens a progress
    // again.
    progressOpen_ = false;
    Inner().StopProgress();
}

int TBoxesCloseProgress::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    GiveWay();
    return Inner().MessageBox(text, caption, style);
}

int TBoxesCloseProgress::ShowDetailMessageBox(const std::string& text, const std::string& caption,
                                              const std::string& detail, const std::string& file, std::int32_t line,
                                              const std::string& function, unsigned style)
{
    GiveWay();
    return Inner().ShowDetailMessageBox(text, caption, detail, file, line, function, style);
}

void TBoxesCloseProgress::StartProgress(const TProgressInfo& info, std::function<void()> onCancel)
{
    progressOpen_ = true;
    Inner().StartProgress(info, std::move(onCancel));
}

void TBoxesCloseProgress::StopProgress()
{
    // Forwards even when no progress is marked open, unlike GiveWay.
    progressOpen_ = false;
    Inner().StopProgress();
}

int TBoxesCloseProgress::ShowModal(QDialog& dialog)
{
    GiveWay();
    return Inner().ShowModal(dialog);
}

bool TBoxesCloseProgress::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    GiveWay();
    return Inner().InputQuery(caption, prompt, value);
}

bool TBoxesCloseProgress::OpenFileDialog(TFileDialogInfo& info)
{
    GiveWay();
    return Inner().OpenFileDialog(info);
}

bool TBoxesCloseProgress::SaveFileDialog(TFileDialogInfo& info)
{
    GiveWay();
    return Inner().SaveFileDialog(info);
}

bool TBoxesCloseProgress::ChooseColor(QColor& color, const std::vector<QColor>& customColors)
{
    GiveWay();
    return Inner().ChooseColor(color, customColors);
}

bool TBoxesCloseProgress::PrinterSetup(QPrinter& printer)
{
    GiveWay();
    return Inner().PrinterSetup(printer);
}

bool TBoxesCloseProgress::PrintDialog(QPrinter& printer)
{
    GiveWay();
    return Inner().PrintDialog(printer);
}

} // namespace platform
