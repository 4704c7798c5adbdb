#pragma once

#include "platform/UiService.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <chrono>
#include <optional>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform {

// Caption, text, icon and buttons of a message box of the style (MB_…), the first button the
// default one.
void SetUpMessageBox(QMessageBox& box, const std::string& text, const std::string& caption, unsigned style);
// Widens the box so that its caption is not cut off; again after anything that lays it out anew
// (a detail text).
void FitMessageBoxCaption(QMessageBox& box);

// The program's UI service: Qt message boxes, the override cursor and a modal progress dialog.
// Needs a QApplication.
class TQtUiService final : public TUiService {
public:
    // Work that ends within this time shows no progress dialog and lets no events run.
    static constexpr std::chrono::milliseconds DefaultProgressDelay{500};

    explicit TQtUiService(std::chrono::milliseconds progressDelay = DefaultProgressDelay);
    ~TQtUiService() override;
    TQtUiService(const TQtUiService&) = delete;
    TQtUiService& operator=(const TQtUiService&) = delete;

    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    int ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                             const std::string& file, std::int32_t line, const std::string& function,
                             unsigned style) override;
    TCursor ScreenCursor() const override { return cursor_; }
    void SetScreenCursor(TCursor cursor) override;
    void StartProgress(const TProgressInfo& info, std::function<void()> onCancel) override;
    void SetProgress(std::int32_t step, const TProgressInfo& info) override;
    void StopProgress() override;
    int ShowModal(QDialog& dialog) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(TFileDialogInfo& info) override;
    bool PrinterSetup(QPrinter& printer) override;
    bool SaveFileDialog(TFileDialogInfo& info) override;
    bool ChooseColor(QColor& color, const std::vector<QColor>& customColors) override;
    void ShowWindow(QWidget& window) override;
    bool PrintDialog(QPrinter& printer) override;
    bool ShellOpen(const std::string& file, const std::string& parameters) override;

private:
    // Held while a box or dialog of the service runs: the progress dialog stays under it, so
    // that the box takes the first click and key. A progress dialog that is up is the modal
    // window the box opens over (its owner, see TActiveWindowKeeper); one whose delay runs out
    // meanwhile shows only after the last box closed. The windows behind the box are drawn
    // while it is up, also the controls whose drawing waits for a change to end.
    class TBoxTurn final {
    public:
        explicit TBoxTurn(TQtUiService& service);
        ~TBoxTurn();
        TBoxTurn(const TBoxTurn&) = delete;
        TBoxTurn& operator=(const TBoxTurn&) = delete;

        // A dialog with an owner of its own brought above the progress dialog once it shows.
        void Raise(QDialog& dialog) const;

    private:
        TQtUiService& service_;
        std::vector<QPointer<QWidget>> held_; // drawing again only while the box is up
    };

    // The progress of work whose dialog is not made yet: made only once the work has lasted the
    // delay, at a step or when the delay runs out in an event loop.
    struct TPendingProgress {
        TProgressInfo info;
        std::int32_t step = 0;
    };

    void ShowPendingProgress();
    void ShowProgressTexts(const TProgressInfo& info);

    const std::chrono::milliseconds progressDelay_;
    TCursor cursor_ = crDefault;
    std::optional<TPendingProgress> pending_;
    QElapsedTimer pendingSince_;
    QTimer pendingShow_;
    QPointer<QProgressDialog> progress_;
    std::function<void()> onCancel_;
    bool cancelling_ = false; // the dialog's own cancel signal runs
    int boxes_ = 0;           // boxes and dialogs of the service that run now
};

} // namespace platform
