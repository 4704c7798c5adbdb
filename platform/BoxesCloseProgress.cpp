#include "platform/BoxesCloseProgress.h"

#include <utility>

namespace platform {

TBoxesCloseProgress::TBoxesCloseProgress() : inner_(Ui()), scope_(*this) {}

void TBoxesCloseProgress::GiveWay()
{
    if (!progressOpen_)
        return;
    progressOpen_ = false;
    inner_.StopProgress();
}

int TBoxesCloseProgress::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    GiveWay();
    return inner_.MessageBox(text, caption, style);
}

int TBoxesCloseProgress::ShowDetailMessageBox(const std::string& text, const std::string& caption,
                                              const std::string& detail, const std::string& file, std::int32_t line,
                                              const std::string& function, unsigned style)
{
    GiveWay();
    return inner_.ShowDetailMessageBox(text, caption, detail, file, line, function, style);
}

TCursor TBoxesCloseProgress::ScreenCursor() const
{
    return inner_.ScreenCursor();
}

void TBoxesCloseProgress::SetScreenCursor(TCursor cursor)
{
    inner_.SetScreenCursor(cursor);
}

void TBoxesCloseProgress::StartProgress(const TProgressInfo& info, std::function<void()> onCancel)
{
    progressOpen_ = true;
    inner_.StartProgress(info, std::move(onCancel));
}

void TBoxesCloseProgress::SetProgress(std::int32_t step, const TProgressInfo& info)
{
    inner_.SetProgress(step, info);
}

void TBoxesCloseProgress::StopProgress()
{
    progressOpen_ = false;
    inner_.StopProgress();
}

int TBoxesCloseProgress::ShowModal(QDialog& dialog)
{
    GiveWay();
    return inner_.ShowModal(dialog);
}

bool TBoxesCloseProgress::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    GiveWay();
    return inner_.InputQuery(caption, prompt, value);
}

bool TBoxesCloseProgress::OpenFileDialog(TFileDialogInfo& info)
{
    GiveWay();
    return inner_.OpenFileDialog(info);
}

bool TBoxesCloseProgress::SaveFileDialog(TFileDialogInfo& info)
{
    GiveWay();
    return inner_.SaveFileDialog(info);
}

bool TBoxesCloseProgress::ChooseColor(QColor& color, const std::vector<QColor>& customColors)
{
    GiveWay();
    return inner_.ChooseColor(color, customColors);
}

bool TBoxesCloseProgress::PrinterSetup(QPrinter& printer)
{
    GiveWay();
    return inner_.PrinterSetup(printer);
}

void TBoxesCloseProgress::ShowWindow(QWidget& window)
{
    inner_.ShowWindow(window);
}

bool TBoxesCloseProgress::PrintDialog(QPrinter& printer)
{
    GiveWay();
    return inner_.PrintDialog(printer);
}

bool TBoxesCloseProgress::ShellOpen(const std::string& file, const std::string& parameters)
{
    return inner_.ShellOpen(file, parameters);
}

} // namespace platform
