// The configuration window's quick-help pane: the help text of the grid row entered, in a
// dockable host window at the bottom of the right pane.

#include "views/FormVerw.h"

#include "platform/FileIo.h"
#include "platform/Color.h"
#include "texts/Spredit.h"
#include "outside/tablebox/Cell.h"
#include "platform/Cp1252.h"
#include "platform/CursorHourGlass.h"
#include "platform/SystemColors.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/DrawGridSEView.h"
#include "views/FDockMeld.h"
#include "views/QuickHelpSections.h"

#include <QMainWindow>
#include <QTextEdit>

#include <system_error>

namespace {

// Shows the rich edit again and makes it read-only when the load ends, however it ends.
class TRichEditRestore {
public:
    // The destructor also runs when LoadQuickHelpSection throws, so the edit is read-only and
    // visible again before the catch shows the message.
    explicit TRichEditRestore(QTextEdit& edit) : edit_(edit) {}
    ~TRichEditRestore()
    {
        edit_.setReadOnly(true);
        edit_.show();
    }
    TRichEditRestore(const TRichEditRestore&) = delete;
    TRichEditRestore& operator=(const TRichEditRestore&) = delete;

private:
    QTextEdit& edit_;
};

// An empty path counts as no file without asking the file system.
bool FileExists(const std::string& path)
{
    return !path.empty() && platform::IsFile(path);
}

} // namespace

// The pane exists once, while RichEditMeld is set; QuickHelpClosed clears both pointers, so a
// later call builds it afresh at the remembered height.
void TFormVerw::CreateMeldeFenster()
{
    LOG_FKT_START("TFormVerw::CreateMeldeFenster");
    if (RichEditMeld)
        return;
    DockMeld = new TFDockMeld(PanelInfoSeite);
    RichEditMeld = new QTextEdit(DockMeld);
    RichEditMeld->setObjectName(QStringLiteral("RichEditMeld"));
    RichEditMeld->setReadOnly(true);
    RichEditMeld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditMeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = RichEditMeld->palette();
    colours.setColor(QPalette::Base, platform::ToQColor(clInfoBk, colours));
    RichEditMeld->setPalette(colours);
    DockMeld->setWidget(RichEditMeld);
    DockMeld->setMinimumHeight(20);
    DockMeld->OnEndDock = [this](bool floating) { QuickHelpEndDock(floating); };
    DockMeld->OnClose = [this] { QuickHelpClosed(); };
    PanelInfoSeite->addDockWidget(Qt::BottomDockWidgetArea, DockMeld);
    // The dock takes the height remembered from its last docked state.
    PanelInfoSeite->resizeDocks({DockMeld}, {quickHelpHeight_}, Qt::Vertical);
    DockMeld->show();
}

QWidget* TFormVerw::MeldeFensterHost() const
{
    return DockMeld;
}

void TFormVerw::QuickHelpEndDock(bool floating)
{
    // Floating, the help leaves the right pane to the grid; docked again, it takes its height.
    if (!DockMeld)
        return;
    if (floating) {
        quickHelpHeight_ = DockMeld->height();
        return;
    }
    PanelInfoSeite->resizeDocks({DockMeld}, {quickHelpHeight_}, Qt::Vertical);
}

void TFormVerw::QuickHelpClosed()
{
    LOG_FKT_START("TFDockMeld::FormClose");
    if (!DockMeld)
        return;
    // Only a docked height is kept, so a floating window's size never becomes the docked height.
    if (!DockMeld->isFloating())
        quickHelpHeight_ = DockMeld->height();
    // deleteLater defers the deletion to the event loop; the pointers are cleared at once so every
    // other method sees no pane.
    DockMeld->deleteLater();
    DockMeld = nullptr;
    RichEditMeld = nullptr;
    // Zero makes the next entered cell load its text into the new pane, whatever its help number.
    lastHelpNumber_ = 0;
}

void TFormVerw::GridEnterCell(TObject*, TCell* cell, int, int)
{
    if (!cell || !RichEditMeld || !FileExists(quickHelpFile_))
        return;
    // Text is loaded only when the help number changes: entering rows with numbers 12, 12, 15
    // loads twice.
    if (cell->HelpNumber != lastHelpNumber_) {
        const int helpNumber = cell->HelpNumber;
        lastHelpNumber_ = helpNumber;
        ShowOnlineHilfe(helpNumber);
    }
    if (DockMeld && DockMeld->isFloating())
        DockMeld->raise();
}

void TFormVerw::GridEnterCell(TCell* cell, int column, int row)
{
    GridEnterCell(nullptr, cell, column, row);
}

void TFormVerw::ShowOnlineHilfe(int helpNumber)
{
    LOG_FKT_START("TFormVerw::ShowOnlineHilfe");
    if (!RichEditMeld || !FileExists(quickHelpFile_))
        return;
    // The edit is writable only for the load; the restore object sets it read-only again.
    RichEditMeld->setReadOnly(false);
    try {
        const TRichEditRestore restore(*RichEditMeld);
        const platform::TCursorHourGlass hourGlass;
        // A rich-text file is hidden while it loads and is shown again by the restore object only
        // after the section is in place.
        if (views::QuickHelpFormatOf(quickHelpFile_) == views::TQuickHelpFormat::RichText)
            RichEditMeld->hide(); // the whole file never shows
        views::LoadQuickHelpSection(quickHelpFile_, helpNumber, quickHelpIndex_, *RichEditMeld->document());
    } catch (const std::exception& failure) {
        platform::MessageBox(failure.what(), Spredit::Text9099, platform::MB_OK);
    }
}
