// The configuration window: making it, filling its tree and the node operations, which its
// controls' wrappers carry out.

#include "views/FormVerw.h"

#include "device/DataModuleWindowServices.h"
#include "texts/Spredit.h"
#include "device/DeviceInstanz.h"
#include "outside/addrlink/GrpAdrOrdner.h"
#include "outside/datacore/DataBasis.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "views/CtrlGrid.h"
#include "views/CtrlListView.h"
#include "views/DrawGridSEView.h"
#include "views/FDockMeld.h"
#include "views/FormVerwRules.h"
#include "views/ListView.h"
#include "views/TreeNode.h"
#include "views/TreeWidthFit.h"
#include "views/ViewMessages.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstddef>

// The registration routes messages sent to the window's handle into Dispatch. FormCreate then
// builds the controls, binds them and loads settings and colours.
TFormVerw::TFormVerw(QWidget* owner, int windowNumber) : TFormVerwBase(owner), WindowNumber(windowNumber)
{
    LOG_FKT_START("TFormVerw::TFormVerw");
    setObjectName(QStringLiteral("FormVerw"));
    registration_ = std::make_unique<platform::TWindowRegistration>(
        [this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
            return Dispatch(message, wParam, lParam);
        });
    FormCreate();
}

TFormVerw::~TFormVerw()
{
    // The data module is fetched before teardown begins, because the destroyed message at the end
    // is sent through its main-window handle.
    TDataModuleWindowServices* const DM = CurrentDataModule();
    LOG_FKT_START("TFormVerw::FormDestroy");
    // This is the first step, so the application-wide filter installed in FormCreate stops calling
    // into a window that is being taken apart.
    qApp->removeEventFilter(this);
    // The controls go with the window; their wrappers first, so that no event reaches them.
    Tree->OnChange = nullptr;
    Tree->OnExpanding = nullptr;
    Tree->OnExpanded = nullptr;
    CtrlTree.reset();
    CtrlGrid.reset();
    CtrlListView.reset();
    // The main window is told synchronously, with the pointer cast to TFormVerwBase* so it matches
    // the pointers it keeps. Without a data module nothing is sent.
    if (DM)
        platform::SendMessage(DM->MainWindowHandle, WM_USER_FORMVERWDESTROYED, 0,
                              reinterpret_cast<platform::LPARAM>(static_cast<TFormVerwBase*>(this)));
}

void TFormVerw::FormCreate()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    building_ = false;
    quickHelpIndex_ = false;
    dragScrollDirection_ = 0;
    lastHelpNumber_ = 0;
    // The order matters: Init makes the controls and their wrappers, BindControls hooks their
    // events, and LoadColor needs the CtrlGrid that Init made.
    Init();
    InitTexte();
    BindControls();
    GetRegData();
    if (DM)
        LoadColor(DM->GridColorCommon, DM->GridColorCell, DM->GridColorTitle, DM->GridColorCellReadOnly,
                  DM->GridLineWidth);
    // The main window announces the window when it has taken it into its area.
    if (DM) {
        const bool globalParameter = DM->fEnableGlobalParameter;
        DM->AGlobalParameter->setVisible(globalParameter);
        // Index 4 is the second separator Init added. The actions are AExpand 0, ACollapse 1,
        // separator 2, ALinkObjToGrpAddr 3, separator 4 and AGlobalParameter 5. Both the separator
        // and the action follow the global-parameter switch.
        PopupMenu1->actions().at(4)->setVisible(globalParameter); // MGlobalParamSeparator
    }
    // The filter lets the window see events of every object in the application until the
    // destructor removes it.
    qApp->installEventFilter(this);
}

void TFormVerw::Init()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    LOG_FKT_START("TFormVerw::Init");
    // The nesting is window, then Panel1, then Splitter1, with the tree on the left and
    // PanelInfoSeite on the right.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(panel1);
    auto* panelLayout = new QHBoxLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    panelLayout->addWidget(Splitter1);

    Tree = new TTreeView(Splitter1);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setMinimumWidth(50);
    Tree->setIndentation(21);
    PanelInfoSeite = new QMainWindow(Splitter1);
    PanelInfoSeite->setObjectName(QStringLiteral("PanelInfoSeite"));
    // A main window only for its dock area: a plain child of the splitter.
    PanelInfoSeite->setWindowFlags(Qt::Widget);
    PanelInfoSeite->show();
    PanelInfoSeite->setDockOptions(QMainWindow::AnimatedDocks);
    // Factors 0 and 1 give all extra width to the right pane when the window is resized, so the
    // tree keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The fitter is given the splitter and the tree. It is run again after each fill of the tree
    // (InitData, Assign).
    treeWidthFit_ = new TTreeWidthFit(*Splitter1, *Tree);

    // The list and the grid share the central widget of PanelInfoSeite. The list starts hidden,
    // and which one shows is decided when the pane is built.
    auto* pane = new QWidget(PanelInfoSeite);
    auto* paneLayout = new QHBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    ListView = new TListView(pane);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setMinimumWidth(50);
    GridView = new TDrawGridSEView(pane);
    GridView->setObjectName(QStringLiteral("Grid"));
    paneLayout->addWidget(ListView);
    paneLayout->addWidget(GridView);
    PanelInfoSeite->setCentralWidget(pane);

    if (DM) {
        // Both views use the data module's tree images; without a module they have none.
        Tree->SetImages(&DM->TreeImages());
        ListView->SetSmallImages(&DM->TreeImages());
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    if (DM) {
        PopupMenu1->addAction(DM->AExpand);
        PopupMenu1->addAction(DM->ACollapse);
        PopupMenu1->addSeparator();
        PopupMenu1->addAction(DM->ALinkObjToGrpAddr);
        PopupMenu1->addSeparator()->setObjectName(QStringLiteral("MGlobalParamSeparator"));
        PopupMenu1->addAction(DM->AGlobalParameter);
    }

    TimerTreeScroll = new QTimer(this);
    // The timer fires every 50 ms and drives TimerTreeScrollTimer while a drag is running over the
    // tree.
    TimerTreeScroll->setInterval(50);

    // The wrappers take the controls just made, so they must come after them and before
    // BindControls uses them.
    CtrlTree = std::make_unique<TCtrlTree>(Tree);
    CtrlListView = std::make_unique<TCtrlListView>(ListView);
    CtrlGrid = std::make_unique<TCtrlGrid>(GridView);
    GridView->Grid().OnEnterCell.Bind(
        [this](TObject* sender, TCell* cell, int column, int row) { GridEnterCell(sender, cell, column, row); });
    // What the user puts into the grid is one road: its project writes all reach the project or none.
    GridView->Grid().OnRaising = [this] { road_ = device_ ? device_->Product().BeginUserRoad() : nullptr; };
    GridView->Grid().OnRaised = [this] {
        // The road is moved out of road_, so the next raise starts empty. If the commit succeeds,
        // the road is destroyed at the end of this statement. If it fails, the road is kept in
        // refused_.
        if (std::unique_ptr<TUserRoad> road = std::move(road_); road && !road->CommitKeepingModel()) {
            // Rebuilt once the grid's input has returned: its editor may still be at work.
            refused_ = std::move(road);
            QTimer::singleShot(0, this, [this] { RebuildRefused(); });
        }
        // A change that arrived during the raise was only noted. It is shown now for the
        // remembered cell, still queued.
        if (!changePending_)
            return;
        changePending_ = false;
        QueueShowChange(pendingColumn_, pendingRow_);
    };
    Tree->SetSortType(stData);
    ListView->hide();
    // The default size is 620 by 300; GetRegData ran first, and the stored geometry is applied
    // later, once the window has its frame.
    resize(620, 300);
}

void TFormVerw::InitTexte()
{
    LOG_FKT_START("TFormVerw::InitTexte");
    // For window number 2 the title is Text9246 followed by ":2".
    setWindowTitle(platform::ToQString(Spredit::Text9246 + ":" + std::to_string(WindowNumber)));
}

void TFormVerw::BindControls()
{
    Tree->OnChange = [this](TTreeNode* node) { TreeChange(node); };
    Tree->OnCompare = [this](QObject* sender, TTreeNode* node1, TTreeNode* node2, int sortData, int& compare) {
        CtrlTree->Compare(sender, node1, node2, sortData, compare);
    };
    Tree->OnExpanding = [this](TTreeNode* node, bool& allow) { TreeExpanding(node, allow); };
    Tree->OnExpanded = [this](TTreeNode* node) { TreeExpanded(node); };
    // Starting and ending a drag clear the scroll direction and start or stop the scroll timer.
    Tree->OnStartDrag = [this] {
        dragScrollDirection_ = 0;
        TimerTreeScroll->start();
    };
    Tree->OnEndDrag = [this] {
        dragScrollDirection_ = 0;
        TimerTreeScroll->stop();
    };
    Tree->OnDragOver = [this](QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept) {
        // The direction is cleared on every drag-over, and the timer is restarted if something
        // stopped it.
        dragScrollDirection_ = 0;
        if (!TimerTreeScroll->isActive())
            TimerTreeScroll->start();
        CtrlTree->DragOver(sender, source, x, y, state, accept);
    };
    Tree->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) {
        CtrlTree->DragDrop(sender, source, x, y);
    };
    // Mouse events on the tree's viewport also pass through this window's eventFilter.
    Tree->viewport()->installEventFilter(this);
    ListView->OnDragOver = [this](QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept) {
        CtrlListView->DragOver(sender, source, x, y, state, accept);
    };
    ListView->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) {
        CtrlListView->DragDrop(sender, source, x, y);
    };
    connect(ListView, &QListWidget::itemDoubleClicked, this, [this] { ListViewDblClick(); });
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        // When the splitter moves, focus leaves the grid for the tree first, and then a visible
        // grid's cell editor is removed.
        if (GridHasFocus())
            Tree->setFocus();
        if (GridView->isVisible())
            DeleteZellenKomponente();
    });
    connect(TimerTreeScroll, &QTimer::timeout, this, [this] { TimerTreeScrollTimer(); });
}

QMdiSubWindow* TFormVerw::SubWindow() const
{
    // This is null while the window is not inside a QMdiSubWindow.
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

platform::HWND TFormVerw::GetHandle() const
{
    return registration_ ? registration_->Handle() : 0;
}

platform::HWND TFormVerw::MainWindow() const
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    // The handle InitData was given takes precedence. Otherwise the data module's main window is
    // used, and 0 is returned when neither exists.
    if (mainWindow_ != 0)
        return mainWindow_;
    return DM ? DM->MainWindowHandle : 0;
}

platform::LRESULT TFormVerw::Dispatch(platform::UINT message, platform::WPARAM wParam, platform::LPARAM)
{
    switch (message) {
    case WM_USER_DELETEZELLENKOMPONENTE:
        GridView->DeleteZellenKomponente();
        return 0;
    case views::WM_KEYDOWN:
        // wParam carries the virtual key. The modifiers are not part of the message, so the key is
        // replayed without any.
        FormKeyDown(static_cast<int>(wParam), Qt::NoModifier);
        return 0;
    // The LPARAM is unused, and every message answers 0, including the ones not handled.
    default:
        return 0;
    }
}

void TFormVerw::SetDeviceInstanz(TDeviceInstanz* device)
{
    LOG_FKT_START("TFormVerw::SetDeviceInstanz");
    device_ = device;
    // The tree wrapper gets the same device; Shows compares against device_.
    CtrlTree->SetDeviceInstanz(device);
}

void TFormVerw::InitData(const std::map<std::int32_t, TDataBasis*>& map, platform::HWND mainWindow)
{
    LOG_FKT_START("TFormVerw::InitData");
    mainWindow_ = mainWindow;
    // building_ is true only while InitTree fills the tree. The held marks, the width fit and the
    // pane (no cell, -1, -1) come after it is cleared.
    building_ = true;
    CtrlTree->InitTree(map);
    building_ = false;
    MarkHeldNodes();
    treeWidthFit_->Fit();
    AktualisiereAnsicht(nullptr, -1, -1);
}

void TFormVerw::InitGrpAdr(platform::HWND, TGrpAdrOrdner* folder, const TGrpAdrNodes& mainGroups,
                           const TGrpAdrNodes& midSubGroups)
{
    LOG_FKT_START("TFormVerw::InitGrpAdr");
    // The node lists are kept by address, not copied, so they must outlive this window or the next
    // InitGrpAdr. The mainWindow argument is ignored.
    grpAdrFolder_ = folder;
    mainGroupNodes_ = &mainGroups;
    grpAdrNodes_ = &midSubGroups;
    CtrlTree->MakeGrpAdrFolder(mainGroups.Map(), grpAdrFolder_);
}

TTreeNode* TFormVerw::NodeOf(const TDataBasis* object) const
{
    return object ? CtrlTree->GetNodeFromData(object) : nullptr;
}

TTreeNode* TFormVerw::AddChildNode2Data(TDataBasis* parent, TDataBasis* object, bool makeVisible)
{
    LOG_FKT_START("TFormVerw::AddChildNode2Data");
    // When the parent has no node in this tree, nothing is added and null is returned.
    if (!NodeOf(parent))
        return nullptr;
    TTreeNode* node = CtrlTree->AddChildNode(parent, object);
    if (node && makeVisible)
        node->MakeVisible();
    return node;
}

void TFormVerw::DeleteNode(TTreeNode*, TDataBasis* object)
{
    LOG_FKT_START("TFormVerw::DeleteNode");
    TTreeNode* node = NodeOf(object);
    bool selectionWithin = false;
    // The loop walks from the selection up to the root and finds out whether the doomed node is
    // the selection or one of its ancestors. With A/B/C selected and A deleted, the walk meets C,
    // B and then A. A null node skips the loop.
    for (const TTreeNode* n = Tree->Selected(); n && node; n = n->Parent())
        selectionWithin = selectionWithin || n == node;
    if (selectionWithin) {
        // The selection goes to the nearest surviving parent, without building the pane while
        // the device is changing; the pane follows once the change is done.
        const QScopedValueRollback building(building_, true);
        // The rollback restores building_ to its prior value at the end of the block, even if it
        // was already true.
        Tree->SetSelected(node->Parent());
        QueueShowChange();
    }
    // The node goes only after the selection has left it, so the tree never selects a deleted
    // node. The node argument is ignored, and the lookup is by object.
    CtrlTree->DeleteNode(nullptr, object);
}

TTreeNode* TFormVerw::GetNodeFromData(TDataBasis* object) const
{
    return NodeOf(object);
}

TDataBasis* TFormVerw::GetSelData() const
{
    return CtrlTree->GetSelData();
}

TTreeNode* TFormVerw::GetSelectedNode() const
{
    return Tree->Selected();
}

void TFormVerw::SelectNode(TDataBasis* object)
{
    LOG_FKT_START("TFormVerw::SelectNode");
    // A null object leaves the selection as it is.
    if (object)
        CtrlTree->SelectNode(object);
}

void TFormVerw::SetNodeImageIndex(TDataBasis* object, int imageIndex)
{
    if (TTreeNode* node = NodeOf(object)) {
        // Image, state and selected images all get the same index.
        node->SetImageIndex(imageIndex);
        node->SetStateIndex(imageIndex);
        node->SetSelectedIndex(imageIndex);
    }
}

void TFormVerw::UpdateTreeNamesAndIcon()
{
    LOG_FKT_START("TFormVerw::UpdateTreeNamesAndIcon");
    // Nodes of objects that are gone go first: the names are read from the objects.
    if (FollowDevice().SelectionMoved)
        QueueShowChange();
    // Names and icons are refreshed, and then the held marks are put on again.
    CtrlTree->UpdateNamesAndIcon();
    MarkHeldNodes();
}

void TFormVerw::MarkHeldNodes()
{
    // Nothing is marked without a device or when no settings are held.
    if (!device_ || device_->DeviceData().HeldSettings().Empty())
        return;
    // The grey is the tree palette's disabled text colour. Owner handles with no object, or whose
    // object has no node here, are skipped.
    const QColor grey = Tree->palette().color(QPalette::Disabled, QPalette::Text);
    for (const std::int32_t handle : device_->DeviceData().HeldSettings().Owners())
        if (TDataBasis* object = device_->FindHandle(handle))
            if (TTreeNode* node = NodeOf(object)) {
                node->setForeground(0, grey);
                node->setToolTip(0, platform::ToQString(THeldFunctions::HeldChangeRefusal(*object)));
            }
}

void TFormVerw::UpdateIcon(TDataBasis* object)
{
    LOG_FKT_START("TFormVerw::UpdateIcon");
    if (TTreeNode* node = NodeOf(object))
        CtrlTree->UpdateIcon(node, object);
}

void TFormVerw::UpdateSystemNode()
{
    LOG_FKT_START("TFormVerw::UpdateSystemNode");
    if (!device_)
        return;
    // The system node is rebuilt under building_, and then the pane is shown with column 1, row 0.
    building_ = true;
    CtrlTree->UpdateSystemNode(device_->GetDataPointerMap());
    building_ = false;
    AktualisiereAnsicht(nullptr, 1, 0);
}

void TFormVerw::TreeBeginUpdate()
{
    Tree->BeginUpdate();
}

void TFormVerw::TreeEndUpdate()
{
    Tree->EndUpdate();
    // While an outer BeginUpdate is still open, nothing follows yet; only the last EndUpdate
    // reaches FollowDevice.
    if (Tree->IsUpdating())
        return;
    // What changed while the tree waited shows now: the changed subtrees are built again.
    const TCtrlTree::TFollowResult result = FollowDevice();
    // A moved selection always rebuilds the pane. A mere change does so only when the child list
    // is showing.
    if (result.SelectionMoved || (result.Changed && ListView->isVisible()))
        QueueShowChange();
}

TCtrlTree::TFollowResult TFormVerw::FollowDevice()
{
    // Without a device or tree wrapper, the result is empty: nothing changed, nothing moved.
    if (!device_ || !CtrlTree)
        return {};
    TCtrlTree::TFollowResult result;
    {
        const QScopedValueRollback building(building_, true);
        result = CtrlTree->FollowDevice(device_->GetDataPointerMap());
    }
    // Only a moved selection rechecks the actions, for the node now selected.
    if (result.SelectionMoved)
        CheckActionList(Tree->Selected());
    return result;
}

void TFormVerw::QueueShowChange(int column, int row)
{
    // The column and row are copied into the call, which runs after the current event handling
    // returns. The defaults -1, -1 name no cell.
    QMetaObject::invokeMethod(
        this, [this, column, row] { ShowChange(column, row); }, Qt::QueuedConnection);
}

void TFormVerw::SetTreeSorted(bool sorted)
{
    // Unsorted means stNone. SortTreeByText switches to stText instead.
    Tree->SetSortType(sorted ? stData : stNone);
}

void TFormVerw::SortTreeByText()
{
    Tree->SetSortType(stText);
}

void TFormVerw::TreeClear()
{
    Tree->Clear();
}

void TFormVerw::DeleteTreeViewNodes()
{
    LOG_FKT_START("TFormVerw::DeleteTreeViewNodes");
    // Clearing runs under building_, like the other rebuilds of the tree.
    building_ = true;
    Tree->Clear();
    building_ = false;
}

void TFormVerw::TreeExpandAll()
{
    CtrlTree->ExpandAll();
}

void TFormVerw::TreeCollapseAll()
{
    CtrlTree->CollapseAll();
}

void TFormVerw::TreeExpand()
{
    CtrlTree->Expand();
}

void TFormVerw::TreeCollapse()
{
    CtrlTree->Collapse();
}

void TFormVerw::LoadColor(std::int32_t common, std::int32_t cell, std::int32_t title, std::int32_t readOnly,
                          int lineWidth)
{
    CtrlGrid->LoadColor(common, cell, title, readOnly, lineWidth);
}

void TFormVerw::LoadSize(bool autoSize, int defaultColumnWidth)
{
    CtrlGrid->LoadSize(autoSize, defaultColumnWidth);
}

TDrawGridSE* TFormVerw::GetGrid() const
{
    return &GridView->Grid();
}

bool TFormVerw::GridHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus counts when it is the grid view itself or any widget inside it, such as a cell
    // editor.
    return focus && (focus == GridView || GridView->isAncestorOf(focus));
}

void TFormVerw::DeleteZellenKomponente()
{
    GridView->DeleteZellenKomponente();
    // The editor's input has returned: a road of it that failed is taken back now, before the
    // caller goes on with the model (the end of the edit writes it).
    if (!GridView->Grid().IsRaising())
        RebuildRefused();
}

void TFormVerw::RebuildRefused()
{
    // refused_ is emptied before the rebuild, so a re-entry cannot rebuild the same road twice.
    if (const std::unique_ptr<TUserRoad> road = std::move(refused_))
        road->RebuildModel();
}

void TFormVerw::ClearGrid()
{
    GridView->Grid().Clear();
}

void TFormVerw::Assign(TFormVerwBase* other)
{
    LOG_FKT_START("TFormVerw::Assign");
    // Anything but another TFormVerw, and the window itself, are ignored.
    auto* source = dynamic_cast<TFormVerw*>(other);
    if (!source || source == this)
        return;
    grpAdrNodes_ = source->grpAdrNodes_;
    mainGroupNodes_ = source->mainGroupNodes_;
    grpAdrFolder_ = source->grpAdrFolder_;
    mainWindow_ = source->mainWindow_;
    // The other window's group-address pointers and main window are taken over, its tree is
    // replayed with the true flag, the width is refitted, and the pane is shown at column 0, row
    // 0.
    CtrlTree->Abgleich(source->Tree, true);
    treeWidthFit_->Fit();
    AktualisiereAnsicht(nullptr, 0, 0);
}

void TFormVerw::Abgleich(TFormVerwBase* other)
{
    LOG_FKT_START("TFormVerw::Abgleich");
    auto* source = dynamic_cast<TFormVerw*>(other);
    if (!source || source == this || !CtrlTree)
        return;
    // With a device the tree follows the device itself, which the other window shows too; its
    // own expanded nodes and selection stay.
    if (!device_)
        CtrlTree->Abgleich(source->Tree, false);
    AktualisiereAnsicht(nullptr, -1, -1);
}

namespace {

// The nodes below a node, or the top nodes.
std::vector<TTreeNode*> ChildrenOf(const TTreeView& tree, const TTreeNode* node)
{
    // A null node stands for the root, whose children are the top-level nodes.
    if (!node)
        return tree.TopLevelNodes();
    std::vector<TTreeNode*> children;
    // A negative count is clamped to 0, so reserve never gets a huge unsigned size.
    children.reserve(static_cast<std::size_t>(std::max(node->Count(), 0)));
    for (int i = 0; i < node->Count(); ++i)
        children.push_back(node->Item(i));
    return children;
}

// A node's step in a path: its text, and which of the siblings of that text it is.
std::string StepOf(const TTreeView& tree, const TTreeNode* node)
{
    int same = 0;
    for (const TTreeNode* sibling : ChildrenOf(tree, node->Parent())) {
        if (sibling == node)
            break;
        if (sibling->Text() == node->Text())
            ++same;
    }
    // The '\0' keeps text and count apart: "A1" with 0 and "A" with 10 would both read "A10"
    // without it. For siblings "In", "Out", "In", the third one's step is "In", '\0', "1".
    return node->Text() + '\0' + std::to_string(same);
}

std::vector<std::string> PathOf(const TTreeView& tree, const TTreeNode* node)
{
    std::vector<std::string> path;
    // Each parent's step is inserted at the front, so the path runs from the top-level node down
    // to the node.
    for (; node; node = node->Parent())
        path.insert(path.begin(), StepOf(tree, node));
    return path;
}

TTreeNode* NodeAt(const TTreeView& tree, const std::vector<std::string>& path)
{
    TTreeNode* node = nullptr;
    // Each step goes one level down, taking the first child whose step matches. A missing step
    // gives null, and so does an empty path.
    for (const std::string& step : path) {
        TTreeNode* found = nullptr;
        for (TTreeNode* child : ChildrenOf(tree, node))
            if (StepOf(tree, child) == step) {
                found = child;
                break;
            }
        if (!found)
            return nullptr;
        node = found;
    }
    return node;
}

} // namespace

TConfigWindowServices::TTreePlace TFormVerw::GetTreePlace() const
{
    TTreePlace place;
    // The expanded paths keep the order ExpandedNodes gives them, which SetTreePlace relies on.
    for (const TTreeNode* node : Tree->ExpandedNodes())
        place.Expanded.push_back(PathOf(*Tree, node));
    if (const TTreeNode* selected = Tree->Selected())
        place.Selected = PathOf(*Tree, selected);
    if (GridView->isVisible()) {
        // The active cell is recorded, and GridFocus is set when the focus widget or any of its
        // parents is the grid view.
        GridView->Grid().GetActiveCell(place.GridColumn, place.GridRow);
        // The focus may be in the list of the grid's open choice, a window of its own.
        for (const QWidget* focus = QApplication::focusWidget(); focus && !place.GridFocus;
             focus = focus->parentWidget())
            place.GridFocus = focus == GridView;
    }
    return place;
}

void TFormVerw::SetTreePlace(const TTreePlace& place)
{
    LOG_FKT_START("TFormVerw::SetTreePlace");
    // Parents come first: expanding one fills in the nodes below it that are made on demand.
    for (const std::vector<std::string>& path : place.Expanded)
        if (TTreeNode* node = NodeAt(*Tree, path))
            node->Expand(false);
    // With no selection stored, only the expansions are restored.
    if (place.Selected.empty())
        return;
    TTreeNode* node = NodeAt(*Tree, place.Selected);
    if (!node)
        return;
    Tree->SetSelected(node);
    node->MakeVisible();
    // The grid of the node is shown anew: the person goes on in the cell they were in, once the
    // activation the grid's build asked for has been had.
    if (place.GridRow < 0)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, column = place.GridColumn, row = place.GridRow, focus = place.GridFocus] {
            const TDrawGridSE& grid = GridView->Grid();
            // The check is made again when the queued call runs, because the grid may now be
            // hidden or smaller than when the place was taken.
            if (!GridView->isVisible() || row >= grid.GetRowCount() || column >= grid.GetColCount())
                return;
            GridView->SetActiveCell(column, row);
            // The grid keeps the keys, as after Return: they walk the rows from there, and none
            // changes the value put back unasked.
            if (focus)
                GridView->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

std::vector<TConfigWindowServices::TExpandedTreeNode> TFormVerw::GetExpandedTreeNodes() const
{
    std::vector<TExpandedTreeNode> expanded;
    const TTreeNode* selected = Tree->Selected();
    // Each expanded node is listed with its data pointer and is flagged when it is the selected
    // one.
    for (TTreeNode* node : Tree->ExpandedNodes())
        expanded.push_back({node->Data(), node == selected});
    return expanded;
}

TFormVerwBase* TFormVerwWindows::Create(QWidget* owner, int windowNumber) const
{
    // Each call makes a new TFormVerw under the given owner with the given number.
    return new TFormVerw(owner, windowNumber);
}
