/*
 * Shows a read-only report of a global-parameter run and lets the user save or print it. The
 * constructor builds a text view and a button row, then fills the view's document through
 * TGlobalParameterReport. The report's header comes from the main window's device, the program
 * file's version and the data object's name; its body comes from the parameter table and the
 * device list passed in. Saving writes either RTF from the document or CR LF plain text, chosen by
 * the file's extension. Printing copies the report into a hidden second editor and prints a clone
 * of that copy laid out on the printer's page.
 */
#include "dialogs/project/DlgGlobalParameterStatus.h"

#include "settings/FileInfo.h"
#include "settings/ProgramPath.h"
#include "platform/Rtfprocs.h"
#include "texts/Spredit.h"
#include "device/DeviceInstanz.h"
#include "dialogs/project/GlobalParameterMainWindow.h"
#include "dialogs/project/GlobalParameterReport.h"
#include "outside/datacore/DataBasis.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/RichText.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

namespace {

// The number of version parts the report shows.
constexpr int VersionParts = 2;

// Lowers each byte with std::tolower. The cast to unsigned char keeps bytes above 127 from
// reaching it as negative values. Used only to compare file extensions, so ".TXT" and ".txt" count
// as the same.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The text with CR LF line ends, as the plain-text file holds it.
std::string PlainText(const QTextEdit& edit)
{
    std::string text = platform::FromQString(edit.toPlainText());
    std::string out;
    // Each '\n' becomes "\r\n" and every other byte is kept, so "a\nb" (3 bytes) comes out as
    // "a\r\nb" (4 bytes).
    for (const char c : text) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

} // namespace

// The widgets are created before LadeTexte and FillMemoWitchDeviceStatus run, because both write
// straight into them.
TDlgGlobalParameterStatus::TDlgGlobalParameterStatus(QWidget* owner, TGlobalParameterMainWindow* mainWindow,
                                                     TDataBasis* object, const std::vector<SDeviceData*>& devices,
                                                     const std::vector<std::string>& table)
    : QDialog(owner), mainWindow_(mainWindow), object_(object), devices_(devices), table_(table)
{
    LOG_FKT_START("TDlgGlobalParameterStatus::TDlgGlobalParameterStatus");
    setObjectName("DlgGlobalParameterStatus");
    resize(724, 434);
    setMinimumSize(340, 200);

    RichEdit = new QTextEdit(this);
    RichEdit->setReadOnly(true);
    RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    // No wrapping and permanent scroll bars keep each report line at its own width in the view.
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PanelButton = new QWidget(this);
    PanelButton->setFixedHeight(41);
    // RichEditDrucken stays hidden inside the button panel; it only receives the print copy in
    // BtnPrintClick.
    RichEditDrucken = new QTextEdit(PanelButton);
    RichEditDrucken->setReadOnly(true);
    RichEditDrucken->setLineWrapMode(QTextEdit::NoWrap);
    RichEditDrucken->hide();
    BtnOk = new QPushButton(PanelButton);
    BtnPrint = new QPushButton(PanelButton);
    BtnSaveAs = new QPushButton(PanelButton);
    BtnOk->setFixedSize(90, 25);
    BtnPrint->setFixedSize(90, 25);
    BtnSaveAs->setFixedSize(107, 25);
    // Save As and Print start disabled and are enabled below only for a non-empty device list.
    // FillMemoWitchDeviceStatus also returns early on an empty list, so an empty report can be
    // neither saved nor printed.
    BtnPrint->setEnabled(false);
    BtnSaveAs->setEnabled(false);
    auto* buttons = new QHBoxLayout(PanelButton);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch();
    buttons->addWidget(BtnSaveAs);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnOk);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RichEdit);
    layout->addWidget(PanelButton);

    connect(BtnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnSaveAs, &QPushButton::clicked, this, [this] { BtnSaveAsClick(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });

    // FormCreate
    LadeTexte();
    FillMemoWitchDeviceStatus();
    // The buttons depend only on the device list: with devices but no object or device the view
    // stays empty, yet both buttons are enabled.
    if (!devices_.empty()) {
        BtnSaveAs->setEnabled(true);
        BtnPrint->setEnabled(true);
    }
}

TDlgGlobalParameterStatus::~TDlgGlobalParameterStatus() = default;

// The UI service's result is ignored; the answer is 1, the same result that OK, closing and reject
// set.
int TDlgGlobalParameterStatus::ShowModal()
{
    platform::Ui().ShowModal(*this);
    return 1;
}

void TDlgGlobalParameterStatus::closeEvent(QCloseEvent* event)
{
    // Closing by the title bar sets result 1 before the base class handles the event.
    setResult(1);
    QDialog::closeEvent(event);
}

void TDlgGlobalParameterStatus::reject()
{
    // Escape and other rejections end with 1 instead of QDialog's usual 0.
    done(1);
}

void TDlgGlobalParameterStatus::LadeTexte()
{
    setWindowTitle(platform::ToQString(Spredit::Text9297));
    BtnOk->setText(platform::ToQString(Spredit::Text9011));
    BtnSaveAs->setText(platform::ToQString(Spredit::Text9282));
    BtnPrint->setText(platform::ToQString(Spredit::Text9200));
}

void TDlgGlobalParameterStatus::FillMemoWitchDeviceStatus()
{
    LOG_FKT_START("TDlgGlobalParameterStatus::FillMemoWitchDeviceStatus");
    // No main window means no device; then the report stays empty.
    TDeviceInstanz* device = mainWindow_ ? mainWindow_->GlobalParameterDevice() : nullptr;
    if (devices_.empty() || !object_ || !device)
        return;
    const tagRecDeviceEtsInfo info = device->GetDeviceEtsInfo();
    TGlobalParameterReportHeader header;
    MakeDateTimeStamp(header.TimeStamp);
    header.Project = info.ProjectName;
    header.Device = info.DeviceName;
    header.Description = info.DeviceDescription;
    // The program module's file info value 3 is formatted to VersionParts (2) parts for the
    // header.
    GetFormatedVersion(TFileInfo(ProgramModulePath().c_str()).GetValue(3), VersionParts, header.Version);
    header.DataVersion = device->GetVersion();
    // The editor's font becomes the document default before filling, so report text without its
    // own font matches the view.
    RichEdit->document()->setDefaultFont(RichEdit->font());
    TGlobalParameterReport(*RichEdit->document()).Fill(header, object_->GetName(false), table_, devices_);
}

void TDlgGlobalParameterStatus::BtnSaveAsClick()
{
    // The folder and the file name are joined as strings with no separator added, so the folder
    // has to end with one for the proposal to land inside it.
    const std::string folder = mainWindow_ ? mainWindow_->GlobalParameterProgramFolder() : std::string();
    OpenSaveAsDialog(folder + "GlobalParameterStatus.rtf");
}

bool TDlgGlobalParameterStatus::OpenSaveAsDialog(const std::string& proposal)
{
    platform::TFileDialogInfo info;
    info.Filter = Spredit::Text9280 + " (*.*)|*.*|" + Spredit::Text9299 + " (*.rtf)|*.rtf|" + Spredit::Text9281
                  + " (*.txt)|*.txt";
    info.FilterIndex = 2;
    info.DefaultExt = "rtf";
    info.InitialDir = std::filesystem::path(proposal).parent_path().string();
    info.FileName = proposal;
    if (!platform::Ui().SaveFileDialog(info))
        return false;
    std::filesystem::path file(info.FileName);
    // Only a ".txt" extension in any case gives plain text. Any other name is written as RTF and
    // gets ".rtf" unless it already has it: "Report.doc" and "Report" both become ".rtf" files,
    // while "R.RTF" keeps its name.
    const bool plainText = LowerCase(file.extension().string()) == ".txt";
    if (LowerCase(file.extension().string()) != (plainText ? ".txt" : ".rtf"))
        file.replace_extension(".rtf");
    // SaveReport's answer is not passed on: true means only that a file name was chosen.
    SaveReport(file.string(), plainText);
    return true;
}

bool TDlgGlobalParameterStatus::SaveReport(const std::string& fileName, bool plainText)
{
    try {
        // Any std::exception from building the text or writing the file shows the error box with
        // the file name and yields false.
        platform::WriteFileAtomically(fileName,
                                      plainText ? PlainText(*RichEdit) : platform::WriteRtf(*RichEdit->document()));
    } catch (const std::exception&) {
        platform::MessageBox(Spredit::Text9130 + "\n" + fileName, Spredit::Text9017, platform::MB_OK);
        return false;
    }
    return true;
}

void TDlgGlobalParameterStatus::BtnPrintClick()
{
    LOG_FKT_START("TDlgGlobalParameterStatus::BtnPrintClick");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A cancelled printer setup ends the click with nothing copied or printed.
    if (!platform::Ui().PrinterSetup(*printer))
        return;
    RichEditDrucken->clear();
    // The whole document is selected while CopyRTF runs from RichEdit into RichEditDrucken. A new
    // cursor at the start then leaves the view without a selection.
    QTextCursor all(RichEdit->document());
    all.select(QTextCursor::Document);
    RichEdit->setTextCursor(all);
    CopyRTF(*RichEdit, *RichEditDrucken);
    RichEdit->setTextCursor(QTextCursor(RichEdit->document()));
    // One inch on the left, half an inch elsewhere.
    printer->setPageMargins(QMarginsF(1.0, 0.5, 0.5, 0.5), QPageLayout::Inch);
    printer->setDocName(QStringLiteral("Status \"") + platform::ToQString(Spredit::Text9290) + QStringLiteral("\""));
    // The copy is laid out on the printer's area inside the margins (QTextDocument adds margins
    // of its own to a document without page size), its lines wrapping there as on paper.
    const std::unique_ptr<QTextDocument> paper(RichEditDrucken->document()->clone());
    const QPaintDevice* screen = paper->documentLayout()->paintDevice();
    // Without a paint device on the clone's layout, 96 dpi is assumed for both axes.
    const double dpiX = screen ? screen->logicalDpiX() : 96.0;
    const double dpiY = screen ? screen->logicalDpiY() : 96.0;
    const QRectF area = printer->pageLayout().paintRect(QPageLayout::Inch);
    // The document margin is set to 0 because the printer's own margins already bound the paint
    // area.
    paper->setDocumentMargin(0);
    // The page size is the printable area in inches times dpi. For example, a page 8.5 inches wide
    // less 1.5 inches of margin gives 7 × 96 = 672 units across.
    paper->setPageSize(QSizeF(area.width() * dpiX, area.height() * dpiY));
    QTextOption wrapped = paper->defaultTextOption();
    // Unlike the view, the paper copy wraps at words, or anywhere when a single word is wider than
    // the page.
    wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(wrapped);
    paper->print(printer.get());
    // The printer is kept after printing, replacing any earlier one held by the dialog.
    printer_ = std::move(printer);
}

// Runs the dialog on the stack and returns its ShowModal answer, which is always 1.
int ShowDlgGlobalParameterStatus(QWidget* owner, TGlobalParameterMainWindow* mainWindow, TDataBasis* object,
                                 const std::vector<SDeviceData*>& devices, const std::vector<std::string>& table)
{
    TDlgGlobalParameterStatus dialog(owner, mainWindow, object, devices, table);
    return dialog.ShowModal();
}
