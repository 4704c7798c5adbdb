/*
 * Carries out the program's UI service with Qt. Message boxes turn the MB_ style bits into Qt
 * icons and buttons, and turn the clicked button back into an ID answer. File dialogs share
 * RunFileDialog, which asks again until the chosen name is usable. The progress dialog first waits
 * in pending_ and is made only once the work has lasted the delay. It is never made while a box of
 * the service runs: the TBoxTurn around each box counts boxes_, and the last turn to end restarts
 * pendingShow_ with the rest of the delay.
 */
#include "platform/QtUiService.h"

#include "platform/WriteLockWatch.h"

#include "platform/ActiveWindowKeeper.h"
#include "platform/CaptionWidth.h"
#include "platform/Cp1252.h"
#include "platform/FileFilter.h"
#include "platform/FileName.h"
#include "platform/InputQueryDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QMessageBox>

#include <cstdio>
#include <QProcess>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The least size of a file dialog, for its list's columns.
constexpr int FileDialogWidth = 820;
// If the dialog is already larger, it keeps its size.
constexpr int FileDialogHeight = 480;

// The icon bits of the style pick the icon; any value that is not one of the four MB_ICON
// constants shows no icon.
QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(unsigned style)
{
    // Only the button bits count; MB_OK and any unknown value give a lone OK.
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// MB_DEFBUTTON2 is looked at only for the Yes/No sets, where it moves the default to No; OK/Cancel
// falls to the default case and keeps OK.
QMessageBox::StandardButton DefaultButtonOf(unsigned style)
{
    switch (style & 0x0F) {
    case MB_ABORTRETRYIGNORE:
        return QMessageBox::Abort;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return (style & MB_DEFBUTTON2) != 0 ? QMessageBox::No : QMessageBox::Yes;
    case MB_RETRYCANCEL:
        return QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

// Maps the button exec returned to the MB answer; Ok and every value not listed become IDOK.
int AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

Qt::CursorShape ShapeOf(TCursor cursor)
{
    // Only the hourglass has a shape of its own; every other cursor shows as the arrow.
    return cursor == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor;
}

// The detail columns of the dialog's file list as wide as their contents, the name taking the
// rest of a dialog wide enough for all of them.
void FitFileList(QFileDialog& dialog)
{
    // The list is looked up by object name in Qt's own dialog; when no such child exists, columns
    // and size are left as they are.
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr)
        return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The size only grows, e.g. 600 by 700 becomes 820 by 700.
    dialog.resize(std::max(dialog.width(), FileDialogWidth), std::max(dialog.height(), FileDialogHeight));
}

// Runs the file dialog set up from info; true, with the choice in info, on OK.
bool RunFileDialog(QFileDialog::AcceptMode mode, TFileDialogInfo& info)
{
    // The keeper supplies the dialog's owner and lives until the dialog has closed.
    const TActiveWindowKeeper keeper;
    QFileDialog dialog(keeper.Owner(), ToQString(info.Title), ToQString(info.InitialDir));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A name with a leading dot is a file like any other, as the program knows it.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    // The converted filter is split at ";;" and empty pieces are dropped, so "Text (*.txt);;;;All
    // (*)" gives two filters.
    const QStringList filters =
        ToQString(ConvertFileFilter(info.Filter)).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 and is clamped into the list: 0 picks the first filter, and 7
        // with three filters picks the third.
        const int index = std::clamp(info.FilterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!info.DefaultExt.empty())
        dialog.setDefaultSuffix(ToQString(info.DefaultExt));
    if (mode == QFileDialog::AcceptSave) {
        // The name typed so far takes the extension of the chosen file type.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The dialog is both sender and context, so the connection ends together with the dialog.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(ToQString(NameWithFilterExtension(FromQString(edit->text()), FromQString(filter))));
        });
    }
    if (!info.FileName.empty())
        dialog.selectFile(ToQString(info.FileName));
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (info.Options & ofOverwritePrompt) == 0);
    FitFileList(dialog);
    QString chosen;
    // Each refused name reopens the same dialog; only cancel, or an empty selection, leaves
    // without a choice.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        chosen = dialog.selectedFiles().front();
        // A name the program's text cannot hold would be looked up under another name.
        if (!ProgramName(chosen)) {
            QMessageBox::warning(&dialog, dialog.windowTitle(), UnusableNameMessage(chosen));
            continue;
        }
        const QFileInfo file(chosen);
        // A name is accepted when ofNoReadOnlyReturn is off, when the file does not exist yet, or
        // when it is writable. Only an existing write-protected file is refused, and only under
        // that option.
        if ((info.Options & ofNoReadOnlyReturn) == 0 || !file.exists() || file.isWritable())
            break;
        QMessageBox::warning(&dialog, dialog.windowTitle(),
                             chosen + QStringLiteral("\nThe file is write-protected. Choose another name."));
    }
    // The name is stored in the program's own form, which ProgramName has just confirmed can be
    // made.
    info.FileName = ProgramNameOf(chosen);
    // indexOf answers -1 for a filter that is not in the list, so FilterIndex becomes 0 in that
    // case; otherwise it counts from 1 again.
    info.FilterIndex = static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

} // namespace

void SetUpMessageBox(QMessageBox& box, const std::string& text, const std::string& caption, unsigned style)
{
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setIcon(IconOf(style));
    box.setStandardButtons(ButtonsOf(style));
    box.setDefaultButton(DefaultButtonOf(style));
    // Fitting comes last, after the text and buttons have given the box its layout.
    FitMessageBoxCaption(box);
}

void FitMessageBoxCaption(QMessageBox& box)
{
    const int wanted = CaptionWidth(box);
    // The caption width is enforced by a spacer in a new row below the grid that spans every
    // column. A box whose layout is not a grid is not widened, and each call adds one more such
    // row.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

TQtUiService::TQtUiService(std::chrono::milliseconds progressDelay) : progressDelay_(progressDelay)
{
    // The single-shot timer shows a pending progress only when no box of the service runs at the
    // moment it fires. Otherwise TBoxTurn's destructor starts it again once the last box has
    // closed.
    pendingShow_.setSingleShot(true);
    QObject::connect(&pendingShow_, &QTimer::timeout, &pendingShow_, [this] {
        if (pending_ && boxes_ == 0)
            ShowPendingProgress();
    });
}

TQtUiService::~TQtUiService()
{
    onCancel_ = nullptr;
    // progress_ is a QPointer, so data() is null when the dialog has already gone, and deleting
    // null does nothing.
    delete progress_.data();
    // At most one override cursor is on Qt's stack (SetScreenCursor replaces it in place), so one
    // restore removes it.
    if (cursor_ != crDefault)
        QApplication::restoreOverrideCursor();
}

int TQtUiService::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    NoteModalUnderWriteLock(text);
    // The turn is made before the keeper, so it ends after the box and the keeper are gone.
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    QMessageBox box(keeper.Owner());
    SetUpMessageBox(box, text, caption, style);
    return AnswerOf(box.exec());
}

int TQtUiService::ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                                       const std::string& file, std::int32_t line, const std::string& function,
                                       unsigned style)
{
    NoteModalUnderWriteLock(text);
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    QMessageBox box(keeper.Owner());
    SetUpMessageBox(box, text, caption, style);
    // Below the detail, the function and file:line follow after a blank line, e.g. detail, then
    // "Load", then "io.cpp:42".
    box.setDetailedText(ToQString(detail + "\n\n" + function + "\n" + file + ":" + std::to_string(line)));
    // Setting a detail text lays the box out anew, so the caption is fitted a second time.
    FitMessageBoxCaption(box);
    return AnswerOf(box.exec());
}

void TQtUiService::SetScreenCursor(TCursor cursor)
{
    // Qt's stack holds at most one override cursor. The first cursor that is not the default
    // pushes it, later ones replace it in place, and crDefault pops it.
    if (cursor == cursor_)
        return;
    if (cursor == crDefault)
        QApplication::restoreOverrideCursor();
    else if (cursor_ == crDefault)
        QApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    else
        QApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    cursor_ = cursor;
}

void TQtUiService::StartProgress(const TProgressInfo& info, std::function<void()> onCancel)
{
    // The handler is replaced even when a dialog is already up; a second StartProgress then uses
    // that dialog again, with new texts, starting at 0.
    onCancel_ = std::move(onCancel);
    if (progress_) {
        ShowProgressTexts(info);
        progress_->setValue(0);
        return;
    }
    // With no dialog yet, the progress waits from now on. With a zero delay and no box running it
    // shows at once; otherwise the timer shows it once the delay has run out.
    pending_ = TPendingProgress{info, 0};
    pendingSince_.start();
    if (progressDelay_.count() == 0 && boxes_ == 0)
        ShowPendingProgress();
    else
        pendingShow_.start(progressDelay_);
}

void TQtUiService::SetProgress(std::int32_t step, const TProgressInfo& info)
{
    if (pending_) {
        pending_->info = info;
        pending_->step = step;
        // Work that reports steps can show its dialog without an event loop, at the first step
        // after the delay. With 500 ms, a step at 600 ms shows it, while a step at 300 ms only
        // updates the pending values.
        if (pendingSince_.elapsed() >= progressDelay_.count() && boxes_ == 0)
            ShowPendingProgress();
        return;
    }
    if (!progress_)
        return;
    ShowProgressTexts(info);
    // ShowProgressTexts has just set the maximum from info.stepCount; a larger step raises it,
    // e.g. step 12 of 10 gives a maximum of 12.
    progress_->setMaximum(std::max(step, progress_->maximum()));
    progress_->setValue(step); // a modal dialog lets pending events run here
}

void TQtUiService::ShowPendingProgress()
{
    pendingShow_.stop();
    // pending_ must hold a value here. Taking it empties pending_, so from now on SetProgress
    // updates the dialog directly.
    const TPendingProgress pending = *std::exchange(pending_, std::nullopt);
    // The dialog's parent is the active window. If that window deletes it first, the QPointer
    // turns null, and StopProgress and the destructor skip it.
    progress_ = new QProgressDialog(QApplication::activeWindow());
    progress_->setWindowModality(Qt::ApplicationModal);
    // No reset, close or delay of Qt's own at the maximum: the service alone decides when the
    // dialog shows and when it goes.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    progress_->setMinimum(0);
    // cancelling_ marks that the handler is running, so that a StopProgress called from it defers
    // the deletion. The handler is copied before the call, so it still exists after StopProgress
    // has cleared onCancel_.
    QObject::connect(progress_, &QProgressDialog::canceled, progress_, [this] {
        cancelling_ = true;
        if (const auto cancel = onCancel_)
            cancel();
        cancelling_ = false;
    });
    ShowProgressTexts(pending.info);
    progress_->setMaximum(std::max(pending.step, progress_->maximum()));
    // The dialog first shows at 0 and is then moved to the step reached during the delay, e.g. 5.
    progress_->setValue(0);
    progress_->show();
    if (pending.step > 0)
        progress_->setValue(pending.step);
}

void TQtUiService::StopProgress()
{
    // A pending dialog and its timer are dropped too, so work that ends within the delay never
    // shows a dialog.
    onCancel_ = nullptr;
    pendingShow_.stop();
    pending_.reset();
    if (!progress_)
        return;
    // Gone at once, so that a show it still has pending cannot put it over the next box while
    // that box runs its own loop; from inside the dialog's own cancel signal it goes later.
    progress_->hide();
    if (cancelling_)
        progress_->deleteLater();
    else
        delete progress_.data();
    progress_ = nullptr;
}

int TQtUiService::ShowModal(QDialog& dialog)
{
    NoteModalUnderWriteLock(FromQString(dialog.windowTitle()));
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    // The dialog may have an owner of its own; if a progress dialog is up, it is brought above
    // that dialog once it shows.
    turn.Raise(dialog);
    return dialog.exec();
}

void TQtUiService::ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

bool TQtUiService::PrintDialog(QPrinter& printer)
{
    NoteModalUnderWriteLock("print dialog");
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    QPrintDialog dialog(&printer, keeper.Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtUiService::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    NoteModalUnderWriteLock(caption);
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    TInputQueryDialog dialog(caption, prompt, value, keeper.Owner());
    // The value is written back only on IDOK; on any other answer the caller's text stays as it
    // was.
    if (dialog.exec() != IDOK)
        return false;
    value = dialog.Value();
    return true;
}

bool TQtUiService::OpenFileDialog(TFileDialogInfo& info)
{
    NoteModalUnderWriteLock(info.Title);
    const TBoxTurn turn(*this);
    return RunFileDialog(QFileDialog::AcceptOpen, info);
}

bool TQtUiService::PrinterSetup(QPrinter& printer)
{
    NoteModalUnderWriteLock("printer setup");
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    QPrintDialog dialog(&printer, keeper.Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtUiService::SaveFileDialog(TFileDialogInfo& info)
{
    NoteModalUnderWriteLock(info.Title);
    const TBoxTurn turn(*this);
    return RunFileDialog(QFileDialog::AcceptSave, info);
}

bool TQtUiService::ChooseColor(QColor& color, const std::vector<QColor>& customColors)
{
    NoteModalUnderWriteLock("colour dialog");
    // Every custom colour slot of Qt's dialog is filled, and slots beyond customColors turn white,
    // so nothing from an earlier call stays in them.
    for (int index = 0; index < QColorDialog::customCount(); ++index)
        QColorDialog::setCustomColor(index, index < static_cast<int>(customColors.size())
                                                ? customColors[static_cast<std::size_t>(index)]
                                                : QColor(Qt::white));
    const TBoxTurn turn(*this);
    const TActiveWindowKeeper keeper;
    QColorDialog dialog(color, keeper.Owner());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = dialog.selectedColor();
    return true;
}

bool TQtUiService::ShellOpen(const std::string& file, const std::string& parameters)
{
    const QString program = ToQString(file);
    // An executable file is started detached, with the parameters split as a shell would split
    // them. Otherwise, or when the start fails, the file goes to the desktop's handler for its
    // type, and the parameters are not used.
    if (QFileInfo(program).isExecutable()
        && QProcess::startDetached(program, QProcess::splitCommand(ToQString(parameters))))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(program));
}

TQtUiService::TBoxTurn::TBoxTurn(TQtUiService& service) : service_(service)
{
    // boxes_ counts the turns that are nested now; the pending progress stays hidden while it is
    // above zero.
    ++service_.boxes_;
    // A control whose drawing is held for a change would show as a black hole behind the box.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Only controls that had updates turned off on themselves are switched on again. They
            // are remembered through QPointer, so any deleted meanwhile are skipped when drawing
            // is turned off again.
            if (control->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
                held_.emplace_back(control);
                control->setUpdatesEnabled(true);
            }
        }
    }
}

TQtUiService::TBoxTurn::~TBoxTurn()
{
    for (const QPointer<QWidget>& control : held_)
        if (control)
            control->setUpdatesEnabled(false);
    // Only the last turn to end restarts the timer, with whatever is left of the delay. With 500
    // ms, 800 ms already waited gives 0 and the dialog shows at the next event loop; 200 ms waited
    // gives 300.
    if (--service_.boxes_ > 0 || !service_.pending_)
        return;
    const auto waited = std::chrono::milliseconds(service_.pendingSince_.elapsed());
    service_.pendingShow_.start(std::max(service_.progressDelay_ - waited, std::chrono::milliseconds{0}));
}

void TQtUiService::TBoxTurn::Raise(QDialog& dialog) const
{
    // Without a visible progress dialog, nothing has to be raised.
    if (!service_.progress_ || !service_.progress_->isVisible())
        return;
    // The raise is posted, so it runs only inside exec's loop, after the dialog has shown.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
}

void TQtUiService::ShowProgressTexts(const TProgressInfo& info)
{
    progress_->setWindowTitle(ToQString(info.caption));
    progress_->setLabelText(ToQString(info.text));
    // The maximum is at least 1, so a step count of 0 still gives a bar rather than Qt's busy
    // indicator, which shows when minimum and maximum are both 0.
    progress_->setMaximum(std::max(info.stepCount, 1));
    progress_->setMinimumWidth(CaptionWidth(*progress_));
}

} // namespace platform
