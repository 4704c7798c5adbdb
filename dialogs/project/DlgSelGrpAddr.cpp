/*
 * Lets the user choose the group addresses linked to an object, moving them between a source list
 * and a destination list. The lists, their selections, focus and order live in model_. Each action
 * changes the model, refills both tree views from it and sets the move buttons from
 * model_.Buttons(), so the views only mirror the model. Selection changes in a view are read back
 * into the model, except while a view is being refilled. The address field runs search_ against
 * the model, which may create an address through the callback from CreateGrpAddrThrough. OK copies
 * model_.Result() into links_ and ends with 1; Cancel and Escape end with 2 without touching
 * links_.
 */
#include "dialogs/project/DlgSelGrpAddr.h"

#include "texts/Spredit.h"
#include "device/DeviceInstanz.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "outside/addrlink/ObjektBasis.h"
#include "outside/datacore/DataBasis.h"
#include "outside/hostdata/EtsGruppenAdressen.h"
#include "platform/Cp1252.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// A null object gives type 0.
int ObjTyp(const TObjektBasis* object)
{
    return object ? object->GetObjTyp() : 0;
}

// A null object gives 0.
int MaxSelectable(const TObjektBasis* object)
{
    return object ? object->GetNumberSelectableGrpAdr() : 0;
}

} // namespace

// model_ is told whether object is a TObjektBasis, plus its type and selectable count; any other
// object gives false, 0 and 0.
TDlgSelGrpAddr::TDlgSelGrpAddr(QWidget* owner, TEtsGruppenAdressen* groups, const TGrpAdrNodes::TMap* nodes,
                               TObjektBasis::TGrpAdrIdList& links, TDataBasis* object, int level,
                               TGrpAddrNameQuery nameQuery, TCreateGrpAddr create)
    : QDialog(owner),
      groups_(groups),
      nodes_(nodes),
      links_(links),
      model_(dynamic_cast<TObjektBasis*>(object) != nullptr, ObjTyp(dynamic_cast<TObjektBasis*>(object)),
             MaxSelectable(dynamic_cast<TObjektBasis*>(object))),
      search_(level, std::move(nameQuery), std::move(create))
{
    LOG_FKT_START("TDlgSelGrpAddr::TDlgSelGrpAddr");
    setObjectName("DlgSelGrpAddr");
    setWindowTitle(platform::ToQString(Spredit::Text9147));
    setFixedSize(706, 421);

    grpbxSourceGrpAddr = new QGroupBox(platform::ToQString(Spredit::Text9057), this);
    grpbxSourceGrpAddr->setGeometry(8, 6, 322, 368);
    lblGrpAddrEditText = new QLabel(platform::ToQString(Spredit::Text9059), grpbxSourceGrpAddr);
    lblGrpAddrEditText->setGeometry(10, 26, 104, 17);
    edtGrpAddr = new TGrpAddrEdit(false, grpbxSourceGrpAddr);
    edtGrpAddr->setGeometry(116, 23, 66, 23);
    btnSearchAdd = new QPushButton(platform::ToQString(Spredit::Text9056), grpbxSourceGrpAddr);
    btnSearchAdd->setGeometry(186, 22, 126, 25);
    btnSearchAdd->setEnabled(false);
    lvGrpAddrSource = MakeList(grpbxSourceGrpAddr, Spredit::Text9060);
    lvGrpAddrSource->setGeometry(10, 54, 302, 304);

    // Creates the narrow move buttons in the gap between the two group boxes at x 338.
    const auto moveButton = [this](const char* text, int top) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setGeometry(338, top, 32, 25);
        return button;
    };
    btnInclude = moveButton(">", 130);
    btnIncludeAll = moveButton(">>", 162);
    btnExclude = moveButton("<", 210);
    btnExcludeAll = moveButton("<<", 242);

    grpbxDestGrpAddr = new QGroupBox(platform::ToQString(Spredit::Text9058), this);
    grpbxDestGrpAddr->setGeometry(376, 6, 322, 368);
    lvGrpAddrDest = MakeList(grpbxDestGrpAddr, Spredit::Text9061);
    lvGrpAddrDest->setGeometry(10, 24, 302, 334);

    BtnOk = new QPushButton(platform::ToQString(Spredit::Text9011), this);
    BtnCancel = new QPushButton(platform::ToQString(Spredit::Text9008), this);
    BtnHelp = new QPushButton(platform::ToQString(Spredit::Text9012), this);
    BtnHelp->setEnabled(false);
    // Right-aligned on the bottom panel, 10 pixels apart.
    int right = width() - 10;
    for (QPushButton* button : {BtnHelp, BtnCancel, BtnOk}) {
        button->setGeometry(right - 75, 386, 75, 25);
        right -= 85;
    }
    // No push button becomes the default when it gets focus, so Enter in the address field reaches
    // its OnAction rather than a button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    edtGrpAddr->OnAction = [this] { btnSearchAddClick(); };
    // Search is possible only while the field holds some text.
    connect(edtGrpAddr, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnSearchAdd->setEnabled(!text.isEmpty()); });
    connect(btnSearchAdd, &QPushButton::clicked, this, [this] { btnSearchAddClick(); });
    connect(btnInclude, &QPushButton::clicked, this, [this] { btnIncludeClick(); });
    connect(btnIncludeAll, &QPushButton::clicked, this, [this] { btnIncludeAllClick(); });
    connect(btnExclude, &QPushButton::clicked, this, [this] { btnExcludeClick(); });
    connect(btnExcludeAll, &QPushButton::clicked, this, [this] { btnExcludeAllClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    for (const TSelSide side : {TSelSide::Source, TSelSide::Dest}) {
        QTreeWidget* list = View(side);
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, side] {
            // FillListView clears and reselects rows, which fires this signal; the filling_ guard
            // keeps a half-filled view from overwriting the model's selection.
            if (!filling_) {
                ReadSelection(side);
                SetButtons();
            }
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, side] { DoubleClick(side); });
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, side](int column) { ColumnClick(side, column); });
    }

    // The address lists are built only for a TObjektBasis with both groups and nodes given;
    // otherwise MakeAdrList is skipped before the first fill.
    if (dynamic_cast<TObjektBasis*>(object) && groups_ && nodes_)
        model_.MakeAdrList(CollectSubGroups(*nodes_, *groups_), links_);
    FillListView(TSelSide::Source);
    FillListView(TSelSide::Dest);
    SetButtons();
}

int TDlgSelGrpAddr::ShowModal()
{
    return platform::Ui().ShowModal(*this);
}

// Two columns, multi-row selection, no editing. Qt's sorting stays off because ColumnClick orders
// the rows in the model and then refills the view.
QTreeWidget* TDlgSelGrpAddr::MakeList(QWidget* parent, const std::string& hint)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setToolTip(platform::ToQString(hint));
    list->header()->setSectionsClickable(true);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(true);
    return list;
}

void TDlgSelGrpAddr::FillListView(TSelSide side)
{
    const TSelGrpAddrList& list = model_.List(side);
    QTreeWidget* view = View(side);
    filling_ = true;
    view->clear();
    // One insertion of all rows; only the selected ones touch the selection model.
    QList<QTreeWidgetItem*> items;
    items.reserve(list.Count());
    for (const TSelGrpAddrList::TItem& entry : list.Items) {
        // The address the object sends on says so beside its name.
        const bool sending = side == TSelSide::Dest && entry.Adr->Sending;
        const std::string name = sending ? SendingLinkText(entry.Adr->Name) : entry.Adr->Name;
        items.append(new QTreeWidgetItem({platform::ToQString(entry.Adr->AdrText), platform::ToQString(name)}));
    }
    view->addTopLevelItems(items);
    // Rows pair with model items by index, so selection is applied only after all rows are
    // inserted.
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Items[static_cast<std::size_t>(i)].Selected)
            items[i]->setSelected(true);
    }
    // A focused index outside the list, such as -1, leaves no current row. NoUpdate makes the
    // current row move without changing the selection.
    if (list.Focused >= 0 && list.Focused < list.Count())
        view->setCurrentItem(items[list.Focused], 0, QItemSelectionModel::NoUpdate);
    const std::array<std::string, 2> captions = model_.Captions(side);
    view->setHeaderLabels({platform::ToQString(captions[0]), platform::ToQString(captions[1])});
    view->resizeColumnToContents(0);
    // Column 0 fits its content within 50 to 80 pixels: content needing 120 gets 80, content
    // needing 30 gets 50.
    view->setColumnWidth(0, std::clamp(view->columnWidth(0), 50, 80));
    filling_ = false;
}

void TDlgSelGrpAddr::ReadSelection(TSelSide side)
{
    TSelGrpAddrList& list = model_.List(side);
    QTreeWidget* view = View(side);
    // Copies by index over the rows both sides have; a missing current row stores -1 as focused.
    for (int i = 0; i < list.Count() && i < view->topLevelItemCount(); ++i)
        list.Items[static_cast<std::size_t>(i)].Selected = view->topLevelItem(i)->isSelected();
    list.Focused = view->currentItem() ? view->indexOfTopLevelItem(view->currentItem()) : -1;
}

void TDlgSelGrpAddr::SetButtons()
{
    const TMoveButtons buttons = model_.Buttons();
    btnInclude->setEnabled(buttons.Include);
    btnIncludeAll->setEnabled(buttons.IncludeAll);
    btnExclude->setEnabled(buttons.Exclude);
    btnExcludeAll->setEnabled(buttons.ExcludeAll);
}

void TDlgSelGrpAddr::ShowFocused(TSelSide side)
{
    QTreeWidget* view = View(side);
    view->setFocus();
    if (QTreeWidgetItem* item = view->currentItem())
        view->scrollToItem(item);
}

// Each move button changes the model and then refreshes both views and all four buttons, since a
// move affects both sides.
void TDlgSelGrpAddr::btnIncludeClick()
{
    LOG_FKT_START("TDlgSelGrpAddr::btnIncludeClick");
    model_.Include();
    FillListView(TSelSide::Source);
    FillListView(TSelSide::Dest);
    SetButtons();
}

void TDlgSelGrpAddr::btnIncludeAllClick()
{
    LOG_FKT_START("TDlgSelGrpAddr::btnIncludeAllClick");
    model_.IncludeAll();
    FillListView(TSelSide::Source);
    FillListView(TSelSide::Dest);
    SetButtons();
}

void TDlgSelGrpAddr::btnExcludeClick()
{
    LOG_FKT_START("TDlgSelGrpAddr::btnExcludeClick");
    model_.Exclude();
    FillListView(TSelSide::Source);
    FillListView(TSelSide::Dest);
    SetButtons();
}

void TDlgSelGrpAddr::btnExcludeAllClick()
{
    LOG_FKT_START("TDlgSelGrpAddr::btnExcludeAllClick");
    model_.ExcludeAll();
    FillListView(TSelSide::Source);
    FillListView(TSelSide::Dest);
    SetButtons();
}

void TDlgSelGrpAddr::DoubleClick(TSelSide side)
{
    // A double-click moves only when its side has a selection: source rows are included,
    // destination rows excluded.
    if (!model_.List(side).HasSelection())
        return;
    if (side == TSelSide::Source)
        btnIncludeClick();
    else
        btnExcludeClick();
}

void TDlgSelGrpAddr::ColumnClick(TSelSide side, int column)
{
    // Only the clicked side is reordered and refilled, under an hourglass cursor; the buttons are
    // not recomputed.
    platform::TCursorHourGlass hourGlass;
    model_.ClickColumn(side, column);
    FillListView(side);
}

void TDlgSelGrpAddr::btnSearchAddClick()
{
    LOG_FKT_START("TDlgSelGrpAddr::btnSearchAddClick");
    std::vector<TSubGroupEntry> all;
    const bool haveAll = groups_ && nodes_;
    // The subgroups are collected afresh on each search. When groups or nodes are missing, null is
    // passed instead.
    if (haveAll)
        all = CollectSubGroups(*nodes_, *groups_);
    const TSelSearchResult result =
        search_.Run(model_, platform::FromQString(edtGrpAddr->text()), haveAll ? &all : nullptr);
    // The search may rewrite the field's text.
    if (result.EditText)
        edtGrpAddr->setText(platform::ToQString(*result.EditText));
    FillListView(TSelSide::Source);
    FillListView(TSelSide::Dest);
    SetButtons();
    // The outcome decides where focus goes: a row found in or created into the source list, or
    // found in the destination list, is focused and scrolled into view.
    switch (result.Outcome) {
    case TSelSearchOutcome::FoundSource:
    case TSelSearchOutcome::Created:
        ShowFocused(TSelSide::Source);
        break;
    case TSelSearchOutcome::FoundDest:
        ShowFocused(TSelSide::Dest);
        break;
    case TSelSearchOutcome::FocusEdit:
        edtGrpAddr->setFocus();
        break;
    case TSelSearchOutcome::None:
        break;
    }
}

void TDlgSelGrpAddr::BtnOkClick()
{
    LOG_FKT_START("TDlgSelGrpAddr::BtnOkClick");
    // links_ is replaced only here, so Cancel leaves the caller's list as it was.
    links_ = model_.Result();
    done(1);
}

void TDlgSelGrpAddr::reject()
{
    done(2);
}

void TDlgSelGrpAddr::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The address field takes focus again whenever the dialog becomes the active window, as it
    // does when shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        edtGrpAddr->setFocus();
}

void TDlgSelGrpAddr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edtGrpAddr->setFocus();
}

// Builds the create callback for the search. The device is looked up on each call, not when the
// callback is made. The callback yields nothing when there is no device getter, no device, no
// groups, or no created subgroup. Otherwise it yields the entry made from the created subgroup and
// the groups.
TCreateGrpAddr CreateGrpAddrThrough(std::function<TDeviceInstanz*()> currentDevice, TEtsGruppenAdressen* groups)
{
    return
        [currentDevice = std::move(currentDevice), groups](std::int16_t main, std::int16_t middle, std::int16_t sub,
                                                           const std::string& name) -> std::optional<TSubGroupEntry> {
            TDeviceInstanz* device = currentDevice ? currentDevice() : nullptr;
            if (!device || !groups)
                return std::nullopt;
            const TSorvGrpAdrSub* created = device->CreateGrpAddr(main, middle, sub, name);
            if (!created)
                return std::nullopt;
            return MakeSubGroupEntry(*created, *groups);
        };
}
