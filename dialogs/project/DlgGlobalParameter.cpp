/*
 * Step one of copying parameters to other devices. For a tree node it shows either the node's
 * children as a list or its data object's parameter grid, chosen by the object's list style. The
 * user marks parameters through the grid's combo boxes or the all button. Every change posts a
 * message to the main window, which rebuilds the view through InitData. "Weiter" turns the grid
 * into text rows and opens device selection; coming back from there reruns the modal loop through
 * ShowModal and reopen_. A header view above the grid mirrors the grid's column widths and scroll
 * offset.
 */
#include "dialogs/project/DlgGlobalParameter.h"

#include "device/HubMessages.h"
#include "texts/Spredit.h"
#include "product/UpdateGuard.h"
#include "dialogs/project/DlgSelectDevice.h"
#include "dialogs/project/GlobalParameterMainWindow.h"
#include "dialogs/project/GlobalParameterTable.h"
#include "outside/datacore/DataBasis.h"
#include "outside/tablebox/ComboBox.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/CtrlGrid.h"
#include "views/CtrlListView.h"
#include "views/DrawGridSEView.h"
#include "views/ListView.h"
#include "views/TreeNode.h"
#include "views/ViewMessages.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The index of the "Global anpassen" column, the third caption. The Tags of its cells name the
// parameters that BtnAllClick marks.
constexpr int MarkColumn = 2;
// The smallest caption width the child list's column is measured from.
constexpr int MinCaptionWidth = 60;
// What the user does here, and the captions of the grid's three columns.
constexpr char Instruction[] = "W\xE4hlen Sie in der Spalte \"Global anpassen\" \"\xC4ndern\" f\xFCr jeden Parameter, "
                               "der in andere Ger\xE4te des Projekts kopiert werden soll, und dann \"Weiter\".";
constexpr char CaptionParameter[] = "Parameter";
constexpr char CaptionMark[] = "Global anpassen";

} // namespace

TDlgGlobalParameter::TDlgGlobalParameter(QWidget* owner, TGlobalParameterMainWindow* mainWindow, TTreeNode* node,
                                         std::int32_t deviceId, TEts2Cdi* link, const TGlobalParameterGridLook& look,
                                         TSelectDeviceOpener openSelectDevice)
    : QDialog(owner),
      mainWindow_(mainWindow),
      node_(node),
      object_(node ? node->Data() : nullptr),
      deviceId_(deviceId),
      link_(link),
      look_(look),
      openSelectDevice_(std::move(openSelectDevice)),
      mode_(object_),
      registration_([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          // Messages reaching this dialog's registration are handled by Dispatch.
          return Dispatch(message, wParam, lParam);
      })
{
    LOG_FKT_START("TDlgGlobalParameter::TDlgGlobalParameter");
    setObjectName("DlgGlobalParameter");
    resize(610, 373);
    setMinimumSize(300, 300);

    // Above the views the instruction and the grid's column captions; the grid fills its parent
    // (alClient): both views share one area above the buttons.
    auto* client = new QWidget(this);
    LblInstruction = new QLabel(client);
    LblInstruction->setWordWrap(true);
    LblInstruction->setContentsMargins(8, 6, 8, 6);
    Header = new QHeaderView(Qt::Horizontal, client);
    // A header with a three-column model and no rows; LadeTexte fills in its captions.
    Header->setModel(new QStandardItemModel(0, 3, Header));
    Header->setSectionResizeMode(QHeaderView::Fixed);
    Header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With an ignored horizontal policy the header never widens the form by itself; the layout
    // gives it the client's width.
    Header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Header->setSectionsClickable(false);
    auto* views = new QWidget(client);
    ListView = new TListView(views);
    Grid = new TDrawGridSEView(views);
    Header->setFixedHeight(Grid->RowHeight()); // as high as a row of the grid below
    auto* viewsLayout = new QVBoxLayout(views);
    viewsLayout->setContentsMargins(0, 0, 0, 0);
    viewsLayout->addWidget(ListView);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(LblInstruction);
    clientLayout->addWidget(Header);
    clientLayout->addWidget(views, 1);
    // Whenever the grid's columns change, the header sections are resized to match.
    connect(Grid, &TDrawGridSEView::ColumnsChanged, this, [this] { FollowColumns(); });
    // Scrolling the grid sideways shifts the captions by the same amount.
    connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, Header, &QHeaderView::setOffset);
    PanelButton = new QWidget(this);
    PanelButton->setFixedHeight(42);
    BtnAll = new QPushButton(PanelButton);
    BtnNext = new QPushButton(PanelButton);
    BtnCancel = new QPushButton(PanelButton);
    for (QPushButton* button : {BtnAll, BtnNext, BtnCancel}) {
        button->setFixedSize(82, 25);
        button->setAutoDefault(false);
    }
    // Next stays off until ShowGrid finds a parameter marked for change.
    BtnNext->setEnabled(false);
    auto* buttons = new QHBoxLayout(PanelButton);
    buttons->setContentsMargins(8, 8, 8, 9);
    buttons->addWidget(BtnAll);
    buttons->addStretch();
    buttons->addWidget(BtnNext);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client);
    layout->addWidget(PanelButton);

    connect(BtnAll, &QPushButton::clicked, this, [this] { BtnAllClick(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] {
        // The result is preset to 1; BtnNextClick sets it back to 0 when the user returns from
        // step two.
        setResult(1);
        BtnNextClick();
    });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });

    // FormCreate
    LadeTexte();
    Init();
    InitData(1, 0);
    LoadColor(look_.Common, look_.Cell, look_.Title, look_.ReadOnly, look_.LineWidth);
}

TDlgGlobalParameter::~TDlgGlobalParameter()
{
    LOG_FKT_START("TDlgGlobalParameter::~TDlgGlobalParameter");
    // The grid's events must not reach this dialog while the form goes.
    Grid->Grid().ClearCellEvents();
    Grid->Grid().OnEnterCell.Unbind();
}

int TDlgGlobalParameter::ShowModal()
{
    // Hiding a running modal dialog ends its loop: coming back from step 2 runs it again.
    int result = 0;
    // BtnNextClick sets reopen_ only when the dialog was visible, so each return from step two
    // shows the dialog again.
    do {
        reopen_ = false;
        result = platform::Ui().ShowModal(*this);
    } while (reopen_);
    return result;
}

void TDlgGlobalParameter::LadeTexte()
{
    setWindowTitle(platform::ToQString(Spredit::Text9290));
    BtnNext->setText(platform::ToQString(Spredit::Text9262));
    BtnCancel->setText(platform::ToQString(Spredit::Text9008));
    BtnAll->setText(platform::ToQString(Spredit::Text9260));
    LblInstruction->setText(platform::ToQString(Instruction));
    // The cast holds because the constructor gave the header a QStandardItemModel.
    auto* captions = static_cast<QStandardItemModel*>(Header->model());
    captions->setHorizontalHeaderLabels({platform::ToQString(CaptionParameter), platform::ToQString(Spredit::Text9026),
                                         platform::ToQString(CaptionMark)});
    // Each column at least as wide as its caption.
    std::vector<int> widths;
    widths.reserve(static_cast<std::size_t>(Header->count()));
    // Each caption's size hint becomes the smallest width the grid may give that column.
    for (int column = 0; column < Header->count(); ++column)
        widths.push_back(Header->sectionSizeHint(column));
    Grid->SetMinColWidths(std::move(widths));
}

void TDlgGlobalParameter::FollowColumns()
{
    // The captions and the instruction are shown only while the grid is shown, not while the child
    // list is.
    const bool shown = !Grid->isHidden();
    Header->setVisible(shown);
    LblInstruction->setVisible(shown);
    const int line = std::max(0, Grid->Grid().GridLineWidth);
    for (int column = 0; column < Header->count(); ++column)
        Header->resizeSection(column, Grid->ColWidth(column) + line);
    Header->setOffset(Grid->horizontalScrollBar()->value());
}

void TDlgGlobalParameter::Init()
{
    ctrlListView_ = std::make_unique<TCtrlListView>(ListView);
    ctrlGrid_ = std::make_unique<TCtrlGrid>(Grid);
    ctrlGrid_->Init();
    // Entering a cell does nothing here.
    Grid->Grid().OnEnterCell.Bind([](TObject*, TCell*, int, int) {}, life_);
}

// Takes the column and row in the message-parameter types that PostInitData sends them in.
void TDlgGlobalParameter::InitData(platform::WPARAM column, platform::LPARAM row)
{
    InitData(static_cast<int>(column), static_cast<int>(row));
}

void TDlgGlobalParameter::InitData(int column, int row)
{
    LOG_FKT_START("TDlgGlobalParameter::InitData");
    if (!node_)
        return;
    AktualisiereAnsicht(node_, column, row);
    // The form grows to show every column of the grid whole (the grid's columns fit their texts).
    if (Grid->isHidden())
        return;
    // The grid's frame on both sides, plus a vertical scroll bar, plus every column. With frame 1,
    // scroll bar 17 and columns 200, 100 and 120, the wanted width is 439.
    int wanted = 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int gridColumn = 0; gridColumn < Grid->Grid().GetColCount(); ++gridColumn)
        wanted += Grid->ColWidth(gridColumn);
    FitWidth(wanted);
}

void TDlgGlobalParameter::FitWidth(int wanted)
{
    const QScreen* shown = screen();
    const int room = shown ? shown->availableGeometry().width() : wanted;
    // The form only ever grows, and never past the screen's available width. Without a screen the
    // wanted width is used as it is.
    if (width() < wanted)
        resize(std::min(wanted, room), height());
}

void TDlgGlobalParameter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Deferred until the layout has settled. If the grid still scrolls sideways, the form grows by
    // the scroll range: a maximum of 40 adds 40 pixels, up to the screen width.
    QTimer::singleShot(0, this, [this] {
        if (!Grid->isHidden() && Grid->horizontalScrollBar()->maximum() > 0)
            FitWidth(width() + Grid->horizontalScrollBar()->maximum());
    });
}

void TDlgGlobalParameter::LoadColor(std::int32_t common, std::int32_t cell, std::int32_t title, std::int32_t readOnly,
                                    int lineWidth)
{
    ctrlGrid_->LoadColor(common, cell, title, readOnly, lineWidth);
}

// Only the message that deletes the cell component is acted on, and every message returns 0.
platform::LRESULT TDlgGlobalParameter::Dispatch(platform::UINT message, platform::WPARAM, platform::LPARAM)
{
    if (message == WM_USER_DELETEZELLENKOMPONENTE)
        Grid->DeleteZellenKomponente();
    return 0;
}

void TDlgGlobalParameter::AktualisiereAnsicht(TTreeNode* node, int column, int row)
{
    LOG_FKT_START("TDlgGlobalParameter::AktualisiereAnsicht");
    if (!node)
        return;
    TDrawGridSE& grid = Grid->Grid();
    // Clears the grid and its handlers before either view is rebuilt. A style other than 0 or 1
    // shows nothing new, and with no data object style 0 applies.
    grid.Clear();
    grid.ClearCellEvents();
    const int style = object_ ? object_->ListStyle() : 0;
    if (style == 0)
        ShowChildList(node);
    else if (style == 1)
        ShowGrid(column, row);
    FollowColumns();
}

void TDlgGlobalParameter::ShowChildList(TTreeNode* node)
{
    const TUpdateGuard<TListView*> guard(ListView);
    ListView->Clear();
    ListView->show();
    ListView->setDragEnabled(true);
    Grid->Grid().Clear();
    Grid->hide();
    const QFontMetrics metrics(ListView->font());
    // The column fits the longest child text plus 50 pixels, measured from at least 60: a longest
    // text of 130 gives 180, and short texts give 110.
    int widest = MinCaptionWidth;
    for (int i = 0; i < node->Count(); ++i) {
        TTreeNode* child = node->Item(i);
        TListItem* item = ListView->Add(child->Text());
        item->SetImageIndex(child->ImageIndex());
        item->SetData(child->Data());
        widest = std::max(widest, metrics.horizontalAdvance(platform::ToQString(child->Text())));
    }
    ListView->SetColumnWidth(widest + 50);
}

void TDlgGlobalParameter::ShowGrid(int column, int row)
{
    TDrawGridSE& grid = Grid->Grid();
    {
        // The inner block ends the guard before BuildInfoWindow fills the grid.
        const TUpdateGuard<TDrawGridSE*> guard(&grid);
        grid.Clear();
        grid.SetAutoSizeColumns(look_.AutoSize);
        // With automatic sizing the default width is set to 1 and the columns are sized to their
        // texts.
        grid.DefaultColWidth = look_.AutoSize ? 1 : look_.ColDefWidth;
        Grid->show();
        ListView->hide();
        ListView->setDragEnabled(false);
        grid.Clear();
        grid.SetFixedRows(0);
        grid.SetRowCount(0);
        grid.SetColCount(2);
        grid.SetFixedCols(0);
    }
    // object_ cannot be null here, since only a data object gives style 1. BuildInfoWindow
    // installs the object's cell handlers, which the next line replaces.
    object_->BuildInfoWindow(&grid, ListView, false, column, row);
    ReplaceCellHandlers();
    BtnNext->setEnabled(object_->ChangeGlobalParameter());
}

void TDlgGlobalParameter::ReplaceCellHandlers()
{
    // Only the marks are edited here: every handler of the data object goes but the spin
    // editor's limit handlers.
    TDrawGridSE& grid = Grid->Grid();
    // The two limit handlers are copied out before ClearCellEvents drops them, then put back.
    const TDrawGridSE::TSpinLimitEvent overflow = grid.OnSpinEditOverflow;
    const TDrawGridSE::TSpinLimitEvent underflow = grid.OnSpinEditUnderflow;
    grid.ClearCellEvents();
    grid.OnSpinEditOverflow = overflow;
    grid.OnSpinEditUnderflow = underflow;
    grid.OnComboBoxChange.Bind(
        [this](TObject* sender, TCell& cell, int column, int row) { GridComboBoxChange(sender, cell, column, row); },
        life_);
}

void TDlgGlobalParameter::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TDlgGlobalParameter::GridComboBoxChange");
    // The value is stored only when both a sender and a data object exist. The rebuild is posted
    // either way.
    if (sender && object_)
        object_->SetGlobalParameterValue(cell.Tag, dynamic_cast<TComboBox*>(sender));
    // The whole view is rebuilt once the grid's event has returned.
    PostInitData(column, row);
}

void TDlgGlobalParameter::PostInitData(int column, int row)
{
    // Without a main window nothing is posted and the view stays as it is.
    if (mainWindow_)
        platform::PostMessage(mainWindow_->GlobalParameterWindow(), WM_USER_GLOBALPARAMETERINITDATA,
                              static_cast<platform::WPARAM>(column), static_cast<platform::LPARAM>(row));
}

void TDlgGlobalParameter::BtnAllClick()
{
    LOG_FKT_START("TDlgGlobalParameter::BtnAllClick");
    if (!object_)
        return;
    const TDrawGridSE& grid = Grid->Grid();
    bool marked = false;
    // The first pass stops at the first row whose parameter is already marked for change.
    for (int row = 0; row < grid.GetRowCount() && !marked; ++row) {
        if (const TCell* cell = grid.GetCell(MarkColumn, row))
            marked = object_->ChangeParameter(cell->Tag);
    }
    // This toggles the marks: if any row is marked, every row is set to gpvNichtAendern, and only
    // when none is marked are all set to gpvAendern. Dependent parameters follow each row's value.
    const tagEnumGlobalParameterValue value = marked ? gpvNichtAendern : gpvAendern;
    bool set = false;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        if (const TCell* cell = grid.GetCell(MarkColumn, row)) {
            const int tag = cell->Tag;
            object_->SetGlobalParameterValue(tag, value);
            object_->SetGlobalParameterDependenciesToValue(tag, value);
            set = true;
        }
    }
    // The view is rebuilt only when at least one row had a mark cell.
    if (set)
        PostInitData(MarkColumn, 0);
}

void TDlgGlobalParameter::BtnNextClick()
{
    LOG_FKT_START("TDlgGlobalParameter::BtnNextClick");
    // Read before hide, which makes the dialog invisible.
    const bool wasShown = isVisible();
    hide();
    std::vector<std::string> table;
    // A grid that cannot be turned into text rows closes the dialog with 1, the same as finishing
    // step two with 1.
    if (!ParamTableToStringList(&Grid->Grid(), &table)) {
        done(1);
        return;
    }
    if (CreateDlgSelectDevice(table) == 1) {
        done(1);
        return;
    }
    // Coming back from step two, the dialog shows again with result 0, and reopen_ makes ShowModal
    // run the loop once more.
    show();
    setResult(0);
    reopen_ = wasShown;
}

int TDlgGlobalParameter::CreateDlgSelectDevice(const std::vector<std::string>& table)
{
    // A given opener takes the place of the standard device-selection dialog.
    if (openSelectDevice_)
        return openSelectDevice_(*this, table);
    return ShowDlgSelectDevice(this, mainWindow_, link_, object_, deviceId_, table);
}
