/*
 * Prints a report of a tree view's items to one of three outputs: a PDF file, a print preview or a
 * printer. The constructor copies everything it prints into ReportContent, so the tree, grid,
 * images and character pictures need not outlive it. Every output renders that copy through a
 * fresh TReportPainter with the same 15 mm margins. Start picks the output, and a file name takes
 * precedence over the preview flag.
 */
#include "report/SorvReport.h"

#include "report/ReportPainter.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FileName.h"
#include "platform/UiService.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QMarginsF Margins(15, 15, 15, 15);

} // namespace

TSorvReport::TSorvReport(const TTreeView* items, TDrawGridSE* grid, platform::HWND mainWindow, TRecReportInfo info,
                         const TImageList* images, const TCharBitmaps* characters, TRecCharTabInfo charTab,
                         QWidget* owner)
    : ReportInfo(std::move(info)), CharTab(std::move(charTab)), MainWindowHandle(mainWindow), Owner(owner)
{
    // Gathered once here; SetHeader adds the header later, before rendering.
    ReportContent.Items = GatherReportItems(items, grid, images);
    if (characters != nullptr)
        ReportContent.Characters = *characters;
}

TSorvReport::~TSorvReport() = default;

void TSorvReport::SetHeader(const std::string& header)
{
    ReportContent.Header = header;
}

bool TSorvReport::Render(QPagedPaintDevice& device) const
{
    device.setPageMargins(Margins, QPageLayout::Millimeter);
    TReportPainter painter(device, ReportInfo, CharTab);
    return painter.Paint(ReportContent);
}

void TSorvReport::Start()
{
    if (!ReportInfo.OutputFile.empty())
        StartFile();
    else if (ReportInfo.Preview)
        StartPreview();
    else
        StartPrinter();
}

void TSorvReport::StartPreview()
{
    // The old dialog is destroyed first, because it refers to the printer that the next line
    // replaces.
    PreviewDialog.reset();
    PreviewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreviewPrinter->setDocName(platform::ToQString(ReportInfo.Title));
    PreviewDialog = std::make_unique<QPrintPreviewDialog>(PreviewPrinter.get(), Owner.data());
    PreviewDialog->setWindowTitle(platform::ToQString(ReportInfo.Title));
    // The dialog may ask for its pages many times; each request renders the stored content afresh.
    QObject::connect(PreviewDialog.get(), &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter* printer) { Render(*printer); });
    platform::Ui().ShowWindow(*PreviewDialog);
}

void TSorvReport::StartPrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(platform::ToQString(ReportInfo.Title));
    // A cancelled dialog prints nothing.
    if (!platform::Ui().PrintDialog(printer))
        return;
    // Printed to a PDF file, the report is written whole like every file of the program.
    const QString file = printer.outputFileName();
    // Anything other than a PDF file goes straight to the printer.
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
        Render(printer);
        return;
    }
    const std::optional<std::string> name = platform::ProgramName(file);
    // A file name that cannot be turned into the program's form stops with a message.
    if (!name) {
        platform::MessageBox(platform::UnusableNameText(file), "Drucken", platform::MB_ICONERROR);
        return;
    }
    // The file name stays set, so a later Start writes this file again without showing the dialog.
    ReportInfo.OutputFile = *name;
    const QPageLayout page = printer.pageLayout();
    // The page layout chosen in the dialog carries over to the PDF writer.
    StartFile(&page);
}

void TSorvReport::StartFile(const QPageLayout* page)
{
    const QString path = platform::ToQString(ReportInfo.OutputFile);
    // Only the suffix "pdf", in any case, passes: "Report.PDF" is accepted.
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) {
        platform::MessageBox("Dieses Dateiformat kann nicht gedruckt werden:\n" + ReportInfo.OutputFile, "Drucken",
                             platform::MB_ICONERROR);
        return;
    }
    // Drawn in memory and written whole through the atomic writer.
    QBuffer document;
    // Written tracks every step, so any failure ends in the same single message.
    bool written = document.open(QIODevice::WriteOnly);
    if (written) {
        // The writer's block closes before the buffer is read, so the writer is gone by then.
        QPdfWriter writer(&document);
        if (page != nullptr)
            writer.setPageLayout(*page);
        writer.setTitle(platform::ToQString(ReportInfo.Title));
        writer.setCreator(QStringLiteral("panelconf"));
        written = Render(writer);
    }
    if (written) {
        try {
            platform::WriteFileAtomically(
                ReportInfo.OutputFile,
                std::string_view(document.data().constData(), static_cast<std::size_t>(document.data().size())));
        } catch (const std::exception&) {
            // A failed atomic write turns into the same message as a failed rendering.
            written = false;
        }
    }
    if (!written)
        platform::MessageBox("Die Datei kann nicht geschrieben werden:\n" + ReportInfo.OutputFile, "Drucken",
                             platform::MB_ICONERROR);
}
