#pragma once

#include "platform/ForwardingUiService.h"

namespace platform {

// Installed over the service in use for its own lifetime: every box and modal dialog first
// closes the progress dialog, so that none lies under it, out of the user's reach.
class TBoxesCloseProgress final : public TForwardingUiService {
public:
    TBoxesCloseProgress();

    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    int ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                             const std::string& file, std::int32_t line, const std::string& function,
                             unsigned style) override;
    void StartProgress(const TProgressInfo& info, std::function<void()> onCancel) override;
    void StopProgress() override;
    int ShowModal(QDialog& dialog) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(TFileDialogInfo& info) override;
    bool SaveFileDialog(TFileDialogInfo& info) override;
    bool ChooseColor(QColor& color, const std::vector<QColor>& customColors) override;
    bool PrinterSetup(QPrinter& printer) override;
    bool PrintDialog(QPrinter& printer) override;

private:
    // Closes the progress dialog when it is open.
    void GiveWay();

    bool progressOpen_ = false;
    // Declared last: installed once the rest stands, taken out first.
    TScopedUiService scope_;
};

} // namespace platform
