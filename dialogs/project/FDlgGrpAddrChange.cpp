/*
 * Lets the user choose the target group address for one checked entry, from a tree of main, middle
 * and sub groups or by typing an address, and can queue a missing address for creation. The tree
 * is built once, on the first show or activation, through BuildGaLists and BuildGaTree. root_ owns
 * the TGaNode tree, and the QTreeWidget items mirror it child for child, so NodeOf and ItemOf
 * translate between them by sibling positions alone. Only sub groups whose type matches
 * requiredTyp_, or whose type is -1, enable OK. OK writes the chosen address into the caller's int
 * through result_, and new addresses go onto the caller's creation list.
 */
#include "dialogs/project/FDlgGrpAddrChange.h"

#include "texts/Sprcheckga.h"
#include "texts/Spredit.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "dialogs/project/GrpAddrImages.h"
#include "dialogs/project/GrpAddrValue.h"
#include "dialogs/project/SelGrpAddrSearch.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// A null entry throws before any member that reads the entry is set up.
const TRecGroupAddrInfo& Required(const TRecGroupAddrInfo* entry)
{
    if (!entry)
        throw std::runtime_error("TFDlgGrpAddrChange::TFDlgGrpAddrChange: FEHLER, Gruppenadress-Daten sind leer!");
    return *entry;
}

} // namespace

// requiredTyp_ is the entry's Typ less one, compared with each node's SubAdrTyp in Suits.
TFDlgGrpAddrChange::TFDlgGrpAddrChange(QWidget* owner, const TRecGroupAddrInfo* entry,
                                       const TGrpAdrNodes::TMap& mainNodes, const TGrpAdrNodes::TMap& midSubNodes,
                                       bool threeLevels, TNewGroupAddrList& toCreate, int& result,
                                       TGrpAddrNameQuery nameQuery)
    : QDialog(owner),
      entry_(Required(entry)),
      mainNodes_(mainNodes),
      midSubNodes_(midSubNodes),
      threeLevels_(threeLevels),
      toCreate_(toCreate),
      result_(result),
      nameQuery_(std::move(nameQuery)),
      requiredTyp_(entry_.Typ - 1),
      startTarget_(entry_.Target)
{
    LOG_FKT_START("TFDlgGrpAddrChange::TFDlgGrpAddrChange");
    const std::vector<QPixmap> images = MakeGaChangeImages();
    icons_ = MakeIcons(images);
    // The crossed icon is made by WithOverlay from the sub-group image and image 0; it marks sub
    // groups of another type.
    crossedIcon_ = QIcon(WithOverlay(images.at(TGaNode::ImageSub), images.at(0)));
    setObjectName("FDlgGrpAddrChange");
    setWindowTitle(platform::ToQString(Sprcheckga::Text8010));
    setFixedSize(469, 478);

    gbIstGroupAddr = new QGroupBox(platform::ToQString(Sprcheckga::Text8011), this);
    gbIstGroupAddr->setGeometry(8, 4, 453, 66);
    lblIstGa =
        new QLabel(platform::ToQString(FormatText(
                       Sprcheckga::Text8012, GrpAddrString(static_cast<std::uint16_t>(entry_.Current), threeLevels_))),
                   gbIstGroupAddr);
    lblIstGa->setGeometry(12, 22, 430, 17);
    lblSatusIstGa =
        new QLabel(platform::ToQString(FormatText(Sprcheckga::Text8013, entry_.StatusText)), gbIstGroupAddr);
    lblSatusIstGa->setGeometry(12, 42, 430, 17);

    gbSollGroupAddr = new QGroupBox(platform::ToQString(Sprcheckga::Text8014), this);
    gbSollGroupAddr->setGeometry(8, 74, 453, 358);
    lblGrpAddrEditText =
        new QLabel(platform::ToQString(FormatText(Sprcheckga::Text8015, entry_.TypText)), gbSollGroupAddr);
    lblGrpAddrEditText->setGeometry(12, 22, 429, 17);
    EditSollGa = new TGrpAddrEdit(false, gbSollGroupAddr);
    EditSollGa->setGeometry(12, 42, 120, 23);
    btnSearchAdd = new QPushButton(platform::ToQString(Sprcheckga::Text8016), gbSollGroupAddr);
    btnSearchAdd->setGeometry(138, 41, 140, 25);
    // Search stays off until the edit holds text.
    btnSearchAdd->setEnabled(false);
    btnNoGroupAddr = new QPushButton(platform::ToQString(Sprcheckga::Text8017), gbSollGroupAddr);
    btnNoGroupAddr->setGeometry(284, 41, 157, 25);
    TreeView = new QTreeWidget(gbSollGroupAddr);
    TreeView->setGeometry(12, 74, 429, 272);
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    TreeView->setIndentation(19);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);

    ButtonOk = new QPushButton(platform::ToQString(Spredit::Text9011), this);
    ButtonOk->setGeometry(301, 442, 75, 25);
    ButtonCancel = new QPushButton(platform::ToQString(Spredit::Text9008), this);
    ButtonCancel->setGeometry(386, 442, 75, 25);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // OK starts enabled: with nothing selected, OK answers 1 with address 0.
    ButtonOk->setEnabled(true);

    // Typing turns OK off until a tree choice or a search turns it on again.
    EditSollGa->OnKeyPress = [this] { ButtonOk->setEnabled(false); };
    EditSollGa->OnAction = [this] { btnSearchAddClick(); };
    connect(EditSollGa, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnSearchAdd->setEnabled(!text.isEmpty()); });
    connect(btnSearchAdd, &QPushButton::clicked, this, [this] { btnSearchAddClick(); });
    connect(btnNoGroupAddr, &QPushButton::clicked, this, [this] { btnNoGroupAddrClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { TreeViewChange(item); });
}

int TFDlgGrpAddrChange::ShowModal()
{
    return platform::Ui().ShowModal(*this);
}

bool TFDlgGrpAddrChange::Suits(const TGaNode& node) const
{
    // A node type of -1 suits any required type.
    return node.SubAdrTyp == requiredTyp_ || node.SubAdrTyp == -1;
}

// The items mirror the nodes, child for child: an item's node and a node's item are found by
// the places on their path from the root.
const TGaNode* TFDlgGrpAddrChange::NodeOf(const QTreeWidgetItem* item) const
{
    // No item, an item of another tree, or no tree built yet gives null.
    if (!item || !root_ || item->treeWidget() != TreeView)
        return nullptr;
    std::vector<int> places;
    const QTreeWidgetItem* top = item;
    // Example: the second child of the root's first child gives places [1, 0], which are read back
    // to front: Children[0], then Children[1].
    for (; top->parent(); top = top->parent())
        places.push_back(top->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(top)));
    // The top item must be the first top-level item, which is the root.
    if (TreeView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(top)) != 0)
        return nullptr;
    const TGaNode* node = root_.get();
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        // A place the node tree does not have gives null.
        if (*place < 0 || static_cast<std::size_t>(*place) >= node->Children.size())
            return nullptr;
        node = node->Children[static_cast<std::size_t>(*place)].get();
    }
    return node;
}

QTreeWidgetItem* TFDlgGrpAddrChange::ItemOf(const TGaNode* node) const
{
    if (!node)
        return nullptr;
    std::vector<std::size_t> places;
    for (; node->Parent; node = node->Parent) {
        const auto& siblings = node->Parent->Children;
        std::size_t place = 0;
        // If the node is not among its parent's children, place ends at size(), and child() then
        // gives null.
        while (place < siblings.size() && siblings[place].get() != node)
            ++place;
        places.push_back(place);
    }
    // The walk must end at root_; a node from another tree gives null.
    if (node != root_.get())
        return nullptr;
    QTreeWidgetItem* item = TreeView->topLevelItem(0);
    for (auto place = places.rbegin(); item && place != places.rend(); ++place)
        item = item->child(static_cast<int>(*place));
    return item;
}

QTreeWidgetItem* TFDlgGrpAddrChange::MakeItem(const TGaNode& node)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::ToQString(node.Text));
    // Only sub groups of another type are crossed; every other node shows the image it names.
    const bool crossed = node.IsSub() && !Suits(node);
    item->setIcon(0, crossed ? crossedIcon_ : icons_.at(static_cast<std::size_t>(node.Image)));
    return item;
}

void TFDlgGrpAddrChange::AddItems(QTreeWidgetItem* parent, const TGaNode& node)
{
    // Filled before the items join the tree, each level in one batch.
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(node.Children.size()));
    for (const auto& child : node.Children) {
        QTreeWidgetItem* item = MakeItem(*child);
        AddItems(item, *child);
        children.append(item);
    }
    parent->addChildren(children);
}

void TFDlgGrpAddrChange::InitTreeView()
{
    LOG_FKT_START("TFDlgGrpAddrChange::InitTreeView");
    // treeBuilt_ is set before building, so if BuildGaLists fails the tree stays empty and root_
    // null for the rest of the dialog's life.
    if (treeBuilt_)
        return;
    treeBuilt_ = true;
    TGaLists lists;
    if (!BuildGaLists(mainNodes_, midSubNodes_, threeLevels_, toCreate_, lists))
        return;
    root_ = BuildGaTree(lists, threeLevels_);
    QTreeWidgetItem* rootItem = MakeItem(*root_);
    AddItems(rootItem, *root_);
    TreeView->addTopLevelItem(rootItem);

    // The start target is looked up only when it is not 0; if it is not found, nothing is
    // preselected.
    QTreeWidgetItem* selected = startTarget_ != 0 ? ItemOf(FindGaSub(*root_, startTarget_)) : nullptr;
    if (selected)
        for (QTreeWidgetItem* up = selected->parent(); up; up = up->parent())
            up->setExpanded(true);
    rootItem->setExpanded(true);
    // The tree gets the focus when a target is preselected; otherwise the edit gets it.
    if (selected) {
        TreeView->setCurrentItem(selected);
        TreeView->setFocus();
    } else {
        EditSollGa->setFocus();
    }
}

void TFDlgGrpAddrChange::TreeViewChange(QTreeWidgetItem* item)
{
    const TGaNode* node = NodeOf(item);
    // No node, or the root (no data), leaves everything as it is.
    if (!node || !node->HasData)
        return;
    // A main or middle group cannot be the answer, so OK goes off.
    if (!node->IsSub()) {
        ButtonOk->setEnabled(false);
        return;
    }
    // A sub group fills the edit with its address; OK follows its type.
    EditSollGa->setText(platform::ToQString(GrpAddrString(node->Address, threeLevels_)));
    ButtonOk->setEnabled(Suits(*node));
}

void TFDlgGrpAddrChange::SelectItem(QTreeWidgetItem* item)
{
    TreeView->setCurrentItem(item);
    TreeView->scrollToItem(item);
    TreeView->setFocus();
}

void TFDlgGrpAddrChange::btnSearchAddClick()
{
    LOG_FKT_START("TFDlgGrpAddrChange::btnSearchAddClick");
    TGrpAddrParts parts;
    // The text is parsed with three or two levels; text that does not parse does nothing.
    if (!StringToGrpAddr(platform::FromQString(EditSollGa->text()), threeLevels_ ? 3 : 2, true, parts))
        return;
    // With two levels the middle and sub parts form one sub number: Middle 1 and Sub 44 give 1 *
    // 256 + 44 = 300.
    const std::int32_t subNumber = threeLevels_ ? parts.Sub : parts.Middle * 256 + parts.Sub;
    if (!root_)
        return;
    // An existing address is only selected; OK follows its type.
    if (const TGaNode* found = FindGaPath(*root_, parts.Main, parts.Middle, subNumber, threeLevels_)) {
        SelectItem(ItemOf(found));
        ButtonOk->setEnabled(Suits(*found));
        return;
    }
    const std::uint16_t address =
        GetCompleteGroupAddress(parts.Main, parts.Middle, static_cast<std::int16_t>(subNumber), threeLevels_);
    const std::string search = GrpAddrString(address, threeLevels_);
    // If the address cannot be formatted, nothing is asked or created.
    if (search.empty())
        return;
    // The user confirms creating the address; any other answer turns OK off.
    if (platform::MessageBox(FormatText(Spredit::Text9064, search), Spredit::Text9017,
                             platform::MB_YESNO | platform::MB_ICONQUESTION)
        != platform::IDYES) {
        ButtonOk->setEnabled(false);
        return;
    }
    std::string name;
    // Without a name query, or when it is declined, nothing is created and OK goes off.
    if (!nameQuery_ || !nameQuery_(name)) {
        ButtonOk->setEnabled(false);
        return;
    }
    // An empty name takes the default text.
    if (name.empty())
        name = Sprcheckga::Text8018;
    std::vector<TGaNode*> added;
    // AddGaPath adds the missing main, middle and sub nodes and lists them in added.
    const TGaNode* sub =
        AddGaPath(*root_, parts.Main, parts.Middle, subNumber, name, requiredTyp_, address, threeLevels_, added);
    // After the sort, each new node's item is inserted at that node's index, which keeps the items
    // mirroring the nodes; ItemOf needs the parent's item to be in the tree already.
    root_->Sort();
    for (const TGaNode* node : added) {
        QTreeWidgetItem* parent = ItemOf(node->Parent);
        int index = 0;
        while (node->Parent->Children[static_cast<std::size_t>(index)].get() != node)
            ++index;
        parent->insertChild(index, MakeItem(*node));
    }
    // Selecting the new sub group goes through TreeViewChange, which fills the edit and sets OK.
    SelectItem(ItemOf(sub));
    // The address is queued with its name and the required type.
    toCreate_.push_back(RecNewGroupAddr{address, name, requiredTyp_});
}

void TFDlgGrpAddrChange::btnNoGroupAddrClick()
{
    EditSollGa->clear();
    TreeView->setCurrentItem(nullptr);
    TreeView->clearSelection();
    // 0 stands for no group address; OK is enabled for it.
    result_ = 0;
    ButtonOk->setEnabled(true);
}

void TFDlgGrpAddrChange::ButtonOkClick()
{
    LOG_FKT_START("TFDlgGrpAddrChange::ButtonOkClick");
    QTreeWidgetItem* item = TreeView->currentItem();
    // Only a current item that is also selected counts.
    const TGaNode* node = item && item->isSelected() ? NodeOf(item) : nullptr;
    // OK on the root leaves the dialog open.
    if (node && !node->HasData)
        return; // the root
    // With nothing selected the answer is 0.
    result_ = node ? node->Address : 0;
    done(1);
}

void TFDlgGrpAddrChange::ButtonCancelClick()
{
    done(3);
}

void TFDlgGrpAddrChange::reject()
{
    done(2);
}

void TFDlgGrpAddrChange::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Activation also builds the tree; the treeBuilt_ guard makes later calls do nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        InitTreeView();
}

void TFDlgGrpAddrChange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    InitTreeView();
}
