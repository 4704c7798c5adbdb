#pragma once

#include "app/AutomationInput.h"
#include "platform/UiService.h"

#include <QObject>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QJsonObject;
class QWidget;
class TEts2Cdi_Extended1;

// The hooks through which the host drives a running editor, there only with
// PANELCONF_AUTOMATION=1. Two roads:
// - the person's: clicks, typed keys and captions, delivered as the window system delivers a
//   person's input. A box or dialog that such input opens is shown as the program shows it and
//   waits for the next commands; the command is answered once it shows.
// - the model's, for the tests that need it: commands triggered by name, objects selected by
//   name, answers and files queued for the boxes and file dialogs to come.
// While it lives it is the program's UI service: every message box is reported to the host.
// Outside the person's road a box takes a queued answer or its first button and none blocks, a
// file dialog takes a queued file, and a dialog a queued answer or Cancel.
class TAutomation : public QObject, public platform::TUiService {
public:
    // True when the environment asks for the hooks.
    static bool Enabled();
    // True when the environment asks that every box and dialog is shown to a person, as without
    // the hooks, unless a queued answer or file was given for it (PANELCONF_AUTOMATION_ASKS=person).
    static bool PersonAnswers();

    TAutomation(QWidget* mainWindow, TEts2Cdi_Extended1& link);
    ~TAutomation() override;

    // A ui message of the host, answered with uiDone {ok, text}:
    //   the person's road: click <caption>, type <text>, key <key name>, set <row caption>=<value>
    //   the model's road: trigger <action>, answers <n,m,…>, files <path|cancel>, select <object name>
    //   either: grab <png> (the whole screen), await <window title>
    void Command(const QJsonObject& message);

    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    int ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                             const std::string& file, std::int32_t line, const std::string& function,
                             unsigned style) override;
    platform::TCursor ScreenCursor() const override;
    void SetScreenCursor(platform::TCursor cursor) override;
    void StartProgress(const platform::TProgressInfo& info, std::function<void()> onCancel) override;
    void SetProgress(std::int32_t step, const platform::TProgressInfo& info) override;
    void StopProgress() override;
    int ShowModal(QDialog& dialog) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(platform::TFileDialogInfo& info) override;
    bool SaveFileDialog(platform::TFileDialogInfo& info) override;
    bool PrinterSetup(QPrinter& printer) override;
    bool PrintDialog(QPrinter& printer) override;
    bool ShellOpen(const std::string& file, const std::string& parameters) override;

    // The answer a box of the style gives without a queued one: its first button.
    static int FirstButton(unsigned style);

protected:
    // A box that a person's input opens past the service (one of Qt's own dialogs) is reported
    // and waited for as the service's are.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TakeFile(platform::TFileDialogInfo& info);
    // True while a person's input is delivered: what it opens is shown and waited for.
    bool PersonsInput() const { return !running_.empty(); }
    // Whether what opens now without a queued answer is shown to a person.
    bool ShownToPerson() const { return personAnswers_ || PersonsInput(); }
    // Called before a box or dialog opened by a person's input blocks: the commands that opened
    // it are answered from inside its loop, once it shows.
    void Showing();
    void Done(const std::string& failure);
    // Runs one command; the text says what went wrong (empty: done).
    std::string Run(const std::string& command, const std::string& argument);

    QWidget* mainWindow_;
    TEts2Cdi_Extended1& link_;
    platform::TUiService& inner_;
    platform::TScopedUiService installed_;
    std::deque<int> answers_;
    std::deque<std::string> files_; // "" = cancel
    TAutomationInput input_;
    // The person's commands being delivered, innermost last: whether each was answered.
    std::vector<std::shared_ptr<bool>> running_;
    bool reporting_ = false; // a box of the service's own is showing
    const bool personAnswers_ = PersonAnswers();
};
