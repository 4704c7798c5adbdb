/*
 * Declares a TUiService that wraps another service held by reference and overrides every virtual
 * call to forward it. Copying is deleted, and derived classes reach the wrapped service through
 * Inner().
 */
#pragma once

#include "platform/UiService.h"

namespace platform {

// A service that hands every call on to another one; a derived service overrides the calls it
// changes.
class TForwardingUiService : public TUiService {
public:
    // Only a reference is kept, so the inner service must outlive this one.
    explicit TForwardingUiService(TUiService& inner) : inner_(inner) {}
    // Copies are deleted, so two wrappers cannot silently share one inner service.
    TForwardingUiService(const TForwardingUiService&) = delete;
    TForwardingUiService& operator=(const TForwardingUiService&) = delete;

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

protected:
    // An override calls Inner() for the work it does not change itself, for example to show the
    // real dialog after adjusting its arguments.
    TUiService& Inner() const { return inner_; }

private:
    // Fixed for the object's lifetime, since a reference cannot be reseated.
    TUiService& inner_;
};

} // namespace platform
