/*
 * Implements every TUiService call by passing its arguments unchanged to the wrapped service and
 * returning that service's result. A derived service overrides only the calls it changes and
 * inherits the rest from here. Output parameters (the input value, the dialog info, the colour,
 * the printer) are passed by reference, so whatever the inner service writes into them reaches the
 * caller directly.
 */
#include "platform/ForwardingUiService.h"

#include <utility>

namespace platform {

int TForwardingUiService::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    return inner_.MessageBox(text, caption, style);
}

int TForwardingUiService::ShowDetailMessageBox(const std::string& text, const std::string& caption,
                                               const std::string& detail, const std::string& file, std::int32_t line,
                                               const std::string& function, unsigned style)
{
    return inner_.ShowDetailMessageBox(text, caption, detail, file, line, function, style);
}

TCursor TForwardingUiService::ScreenCursor() const
{
    return inner_.ScreenCursor();
}

void TForwardingUiService::SetScreenCursor(TCursor cursor)
{
    inner_.SetScreenCursor(cursor);
}

void TForwardingUiService::StartProgress(const TProgressInfo& info, std::function<void()> onCancel)
{
    // onCancel is taken by value, so it is moved on rather than copied a second time.
    inner_.StartProgress(info, std::move(onCancel));
}

void TForwardingUiService::SetProgress(std::int32_t step, const TProgressInfo& info)
{
    inner_.SetProgress(step, info);
}

void TForwardingUiService::StopProgress()
{
    inner_.StopProgress();
}

int TForwardingUiService::ShowModal(QDialog& dialog)
{
    return inner_.ShowModal(dialog);
}

// value is the caller's own string; the inner service reads its start value from it and writes the
// answer into it.
bool TForwardingUiService::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    return inner_.InputQuery(caption, prompt, value);
}

// What the inner dialog writes into info reaches the caller unchanged.
bool TForwardingUiService::OpenFileDialog(TFileDialogInfo& info)
{
    return inner_.OpenFileDialog(info);
}

bool TForwardingUiService::SaveFileDialog(TFileDialogInfo& info)
{
    return inner_.SaveFileDialog(info);
}

bool TForwardingUiService::ChooseColor(QColor& color, const std::vector<QColor>& customColors)
{
    return inner_.ChooseColor(color, customColors);
}

bool TForwardingUiService::PrinterSetup(QPrinter& printer)
{
    return inner_.PrinterSetup(printer);
}

void TForwardingUiService::ShowWindow(QWidget& window)
{
    inner_.ShowWindow(window);
}

bool TForwardingUiService::PrintDialog(QPrinter& printer)
{
    return inner_.PrintDialog(printer);
}

bool TForwardingUiService::ShellOpen(const std::string& file, const std::string& parameters)
{
    return inner_.ShellOpen(file, parameters);
}

} // namespace platform
