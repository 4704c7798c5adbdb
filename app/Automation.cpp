/*
 * Lets the host drive the editor. While TAutomation lives it is the UI service: it forwards
 * cursor, progress and any box or dialog shown to a person to inner_. Command runs each host
 * message through Run and answers with uiDone. A person-road command pushes a shared answered flag
 * onto running_ while it runs; a box that opens meanwhile calls Showing, which posts the uiDone
 * from inside that box's loop. Otherwise boxes and dialogs take answers_ and files_ from the
 * front, or a default, without blocking.
 */
#include "app/Automation.h"

#include "app/AutomationControls.h"
#include "app/AutomationEditing.h"
#include "app/DataModule.h"
#include "app/FormMain.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/Cp1252.h"
#include "platform/FlagScope.h"
#include "platform/ScreenPicture.h"
#include "platform/WriteLockWatch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QJsonObject>
#include <QMessageBox>
#include <QWidget>

#include <cstdlib>
#include <sstream>

namespace {

// Twenty seconds for the await command; its failure message reports this divided by 1000.
constexpr int AwaitTime = 20000; // milliseconds

} // namespace

bool TAutomation::Enabled()
{
    const char* value = std::getenv("PANELCONF_AUTOMATION");
    // Only the exact text 1 turns the hooks on; values such as true or 01 do not.
    return value != nullptr && std::string(value) == "1";
}

bool TAutomation::PersonAnswers()
{
    const char* value = std::getenv("PANELCONF_AUTOMATION_ASKS");
    return value != nullptr && std::string(value) == "person";
}

TAutomation::TAutomation(QWidget* mainWindow, TEts2Cdi_Extended1& link)
    : QObject(mainWindow),
      mainWindow_(mainWindow),
      link_(link),
      inner_(platform::Ui()),
      installed_(*this),
      input_(*mainWindow)
{
    qApp->installEventFilter(this);
}

bool TAutomation::eventFilter(QObject* watched, QEvent* event)
{
    // Only a widget's Show event during a person's command matters; false always lets the event
    // reach the box.
    if (event->type() != QEvent::Show || !PersonsInput() || !watched->isWidgetType())
        return false;
    const auto* box = qobject_cast<const QMessageBox*>(watched);
    // reporting_ is set while MessageBox shows its own box, which has already sent its report.
    if (box == nullptr || reporting_)
        return false;
    // The style is unknown here and the person has not answered yet, so flags and answer are 0.
    link_.SendToHost(QJsonObject{
        {"type", "box"}, {"text", box->text()}, {"caption", box->windowTitle()}, {"flags", 0}, {"answer", 0}});
    Showing();
    return false;
}

TAutomation::~TAutomation() = default;

int TAutomation::FirstButton(unsigned style)
{
    // The low four bits pick the button set: a yes-no-cancel box answers IDYES, and any set not
    // listed answers IDOK.
    switch (style & 0x0F) {
    case platform::MB_ABORTRETRYIGNORE:
        return platform::IDABORT;
    case platform::MB_YESNOCANCEL:
    case platform::MB_YESNO:
        return platform::IDYES;
    case platform::MB_RETRYCANCEL:
        return platform::IDRETRY;
    default:
        return platform::IDOK;
    }
}

int TAutomation::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    // A queued answer wins over showing. After answers 6,7 the first box returns 6 and the second
    // 7, unblocked and reported with unasked false; a third is shown or takes its first button.
    const bool queued = !answers_.empty();
    const bool shown = !queued && ShownToPerson();
    int answer = FirstButton(style);
    if (queued) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // A shown box is reported before the person answers it (answer 0). One outside a person's
    // input that no queued answer expected is marked: the host says so.
    link_.SendToHost(QJsonObject{{"type", "box"},
                                 {"text", platform::ToQString(text)},
                                 {"caption", platform::ToQString(caption)},
                                 {"flags", static_cast<int>(style)},
                                 {"answer", shown ? 0 : answer},
                                 {"unasked", !queued && !PersonsInput()}});
    // Not shown: the answer is returned at once.
    if (!shown) {
        platform::NoteModalUnderWriteLock(text); // the shown one is the service's to note
        return answer;
    }
    // Before inner_ blocks, Showing posts the answers of the person's commands that opened the
    // box.
    Showing();
    const platform::TFlagScope reported(reporting_); // the box reported itself
    return inner_.MessageBox(text, caption, style);
}

int TAutomation::ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                                      const std::string& /*file*/, std::int32_t /*line*/,
                                      const std::string& /*function*/, unsigned style)
{
    // A non-empty detail goes on its own line under the text.
    return MessageBox(detail.empty() ? text : text + "\n" + detail, caption, style);
}

// Cursor and progress pass straight to the inner service in every mode.
platform::TCursor TAutomation::ScreenCursor() const
{
    return inner_.ScreenCursor();
}

void TAutomation::SetScreenCursor(platform::TCursor cursor)
{
    inner_.SetScreenCursor(cursor);
}

void TAutomation::StartProgress(const platform::TProgressInfo& info, std::function<void()> onCancel)
{
    inner_.StartProgress(info, std::move(onCancel));
}

void TAutomation::SetProgress(std::int32_t step, const platform::TProgressInfo& info)
{
    inner_.SetProgress(step, info);
}

void TAutomation::StopProgress()
{
    inner_.StopProgress();
}

int TAutomation::ShowModal(QDialog& dialog)
{
    // A queued answer is used even on the person's road; the dialog is shown only when none waits.
    if (answers_.empty() && ShownToPerson()) {
        Showing();
        return inner_.ShowModal(dialog);
    }
    platform::NoteModalUnderWriteLock(platform::FromQString(dialog.windowTitle()));
    // Not shown and nothing queued: the dialog is never opened and counts as cancelled.
    if (answers_.empty())
        return platform::IDCANCEL;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool TAutomation::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    // This asks only personAnswers_, so during a person's command without it the query returns
    // false.
    if (!personAnswers_) {
        platform::NoteModalUnderWriteLock(caption);
        return false;
    }
    Showing();
    return inner_.InputQuery(caption, prompt, value);
}

bool TAutomation::TakeFile(platform::TFileDialogInfo& info)
{
    platform::NoteModalUnderWriteLock(info.Title);
    if (files_.empty())
        return false;
    const std::string file = files_.front();
    files_.pop_front();
    // An empty entry, from files cancel, is used up and answers as Cancel.
    if (file.empty())
        return false;
    info.FileName = file;
    return true;
}

bool TAutomation::OpenFileDialog(platform::TFileDialogInfo& info)
{
    // A queued file wins over showing the dialog.
    if (files_.empty() && ShownToPerson()) {
        Showing();
        return inner_.OpenFileDialog(info);
    }
    return TakeFile(info);
}

bool TAutomation::SaveFileDialog(platform::TFileDialogInfo& info)
{
    if (files_.empty() && ShownToPerson()) {
        Showing();
        return inner_.SaveFileDialog(info);
    }
    return TakeFile(info);
}

bool TAutomation::PrinterSetup(QPrinter& printer)
{
    if (!ShownToPerson())
        return TUiService::PrinterSetup(printer);
    Showing();
    return inner_.PrinterSetup(printer);
}

bool TAutomation::PrintDialog(QPrinter& printer)
{
    if (!ShownToPerson())
        return TUiService::PrintDialog(printer);
    Showing();
    return inner_.PrintDialog(printer);
}

bool TAutomation::ShellOpen(const std::string& /*file*/, const std::string& /*parameters*/)
{
    return false;
}

std::string TAutomation::Run(const std::string& command, const std::string& argument)
{
    if (command == "trigger") {
        QAction* action = DM != nullptr ? DM->ActionList1.Find(QString::fromStdString(argument)) : nullptr;
        if (action == nullptr)
            return "no command " + argument;
        if (!action->isEnabled())
            return "the command " + argument + " is disabled";
        action->trigger();
        return {};
    }
    if (command == "answers") {
        std::istringstream list(argument);
        // Each comma-separated item goes through atoi and is queued after any answers left: 6,,x
        // queues 6, 0, 0.
        for (std::string item; std::getline(list, item, ',');)
            answers_.push_back(std::atoi(item.c_str()));
        return {};
    }
    if (command == "files") {
        // cancel is queued as the empty string that TakeFile treats as Cancel.
        files_.push_back(argument == "cancel" ? std::string() : argument);
        return {};
    }
    if (command == "grab") {
        const QString path = QString::fromStdString(argument);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return platform::ScreenPicture().save(path) ? std::string() : "cannot write " + argument;
    }
    if (command == "await")
        return AutomationControls::Await(QString::fromStdString(argument), AwaitTime);
    if (command == "type")
        return input_.Type(QString::fromStdString(argument));
    if (command == "key")
        return input_.Key(argument);
    if (command == "check") {
        // With onlyToCheck an item already checked is left on; nullopt becomes a failure.
        const auto clicked = AutomationControls::Click(input_, *mainWindow_, QString::fromStdString(argument), true);
        return clicked ? *clicked : "nothing to check called " + argument;
    }
    if (command == "select" || command == "set" || command == "click" || command == "rightclick") {
        auto* main = dynamic_cast<TFormMain*>(mainWindow_);
        if (main == nullptr)
            return "no main window";
        // Names and captions are the program's text; the host sends UTF-8.
        const std::string text = platform::Utf8ToCp1252(argument);
        if (command == "select")
            return AutomationEditing::SelectObject(*main, text);
        if (command == "rightclick")
            return AutomationEditing::RightClick(*main, input_, text);
        if (command == "click") {
            // Open dialog and menu controls come first; only when Click finds none does the Cp1252
            // text go to tree nodes and grid rows.
            if (const auto clicked = AutomationControls::Click(input_, *main, QString::fromStdString(argument)))
                return *clicked;
            return AutomationEditing::Click(*main, input_, text);
        }
        return AutomationEditing::SetCell(*main, input_, text);
    }
    return "no ui command " + command;
}

void TAutomation::Showing()
{
    // Each unanswered command is marked, so Command sends nothing more for it, and gets exactly
    // one posted uiDone without failure.
    for (const std::shared_ptr<bool>& answered : running_) {
        if (*answered)
            continue;
        *answered = true;
        // Posted now, run by the box's or dialog's own loop once it shows.
        QMetaObject::invokeMethod(
            this, [this] { Done({}); }, Qt::QueuedConnection);
    }
}

void TAutomation::Done(const std::string& failure)
{
    link_.SendToHost(
        QJsonObject{{"type", "uiDone"}, {"ok", failure.empty()}, {"text", QString::fromStdString(failure)}});
}

void TAutomation::Command(const QJsonObject& message)
{
    const std::string command = message.value(QStringLiteral("command")).toString().toStdString();
    // These commands arrive as a person's input and may open boxes that block.
    const bool persons = command == "click" || command == "check" || command == "rightclick" || command == "type"
                         || command == "key" || command == "set";
    // Shared with running_ so that Showing, reached from inside Run, can mark this command
    // answered.
    const auto answered = std::make_shared<bool>(false);
    std::string failure;
    {
        // While it runs, what it opens is shown.
        struct TRunning {
            std::vector<std::shared_ptr<bool>>& list;
            const std::shared_ptr<bool>& item;
            ~TRunning() { std::erase(list, item); }
        } running{running_, answered};
        if (persons)
            running_.push_back(answered);
        failure = Run(command, message.value(QStringLiteral("arg")).toString().toStdString());
    }
    // Showing already posted this command's uiDone from inside a box's loop; the host gets one per
    // command.
    if (*answered)
        return;
    // Model-road commands answer at once with Run's result.
    if (!persons) {
        Done(failure);
        return;
    }
    // Answered once the program is back in an event loop: when the input closed a dialog, the
    // code that opened it has gone on (and printed, stored, opened the next dialog) by then.
    QMetaObject::invokeMethod(
        this, [this, failure] { Done(failure); }, Qt::QueuedConnection);
}
