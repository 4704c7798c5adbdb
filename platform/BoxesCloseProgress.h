#pragma once

#include "platform/UiService.h"

namespace platform {

// Installed over the service in use for its own lifetime: every box and modal dialog first
// closes the progress dialog, so that none lies under it, out of the user's reach.
class TBoxesCloseProgress final : public TUiService {
public:
    TBoxesCloseProgress();
    TBoxesCloseProgress(const TBoxesCloseProgress&) = delete;
    TBoxesCloseProgress& operator=(const TBoxesCloseProgress&) = delete;

    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    int ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                             const std::string& file, std::int32_t line, const std::string& function,
                             unsigned style) override;
    TCursor ScreenCursor() const override;
    void SetScreenCursor(TCursor cursor) override;
    void StartProgress(const TProgressInfo& info, std::function<void()> onCancel) override;
    void SetProgress(std::int32_t step, const TProgressInfo& info) override;
    void StopProgress() override;
    int ShowModal(QDialog& dialog) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(TFileDialogInfo& info) override;
    bool SaveFileDialog(TFileDialogInfo& info) override;
    bool ChooseColor(QColor& color, const std::vector<QColor>& customColors) override;
    bool PrinterSetup(QPrinter& printer) override;
    void ShowWindow(QWidget& window) override;
    bool PrintDialog(QPrinter& printer) override;
    bool ShellOpen(const std::string& file, const std::string& parameters) override;

private:
    // Closes the progress dialog when it is open.
    void GiveWay();

    TUiService& inner_;
    bool progressOpen_ = false;
    // Declared last: installed once the rest stands, taken out first.
    TScopedUiService scope_;
};

} // namespace platform
