/*
 * Checks the group addresses of imported records and, when the check finds something, lists them
 * so a row can get another target address or the missing addresses can be queued for creation.
 * CheckGaConsistence fills the caller's map through CollectUsedGroupAddr and returns 1 without a
 * window when that fails or when AbgleichStatusUsedGroupAddr returns true. Each row is a
 * TGaCheckItem holding a copy of its map entry and producing texts, icon and tooltip on demand.
 * The map stays the master: an edit writes the map first and then copies the entry back into the
 * row. Header clicks only reorder rows, and RefreshListView restores address order after creation.
 */
#include "dialogs/project/FDlgGaCheck.h"

#include "texts/Sprcheckga.h"
#include "texts/Spredit.h"
#include "dialogs/project/FDlgGrpAddrChange.h"
#include "dialogs/project/GaCheck.h"
#include "dialogs/project/GrpAddrImages.h"
#include "dialogs/project/GrpAddrValue.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int ColumnCount = 4;
// Index of the blank header icon; status icons start at index 3, as StatusImage computes.
constexpr int ImageBlank = 0;

int StatusImage(TEnumGaStatus status)
{
    // gsUngueltig gets gsFehlt's icon; every other status maps to 3 plus its enum value.
    return 3 + static_cast<int>(status == gsUngueltig ? gsFehlt : status);
}

QString Display(const std::string& text)
{
    QString shown = platform::ToQString(text);
    // The tooltip turns CRLF pairs into single newlines; texts without '\r' skip the replace.
    if (text.find('\r') != std::string::npos)
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// A row of the list with the entry it shows. Its texts, icon and hint are made from the entry when
// the view asks for them (for the rows it paints), so that a list of thousands of rows is filled
// without making each row's texts first.
class TGaCheckItem final : public QTreeWidgetItem {
public:
    // The item holds a reference to the dialog's icon vector, not a copy, so that vector must
    // outlive the row's use of it.
    TGaCheckItem(bool threeLevels, const std::vector<QIcon>& icons) : threeLevels_(threeLevels), icons_(icons)
    {
        // The item has its columns, as one with texts set has them (columnCount()).
        setData(ColumnCount - 1, Qt::UserRole, QVariant());
    }

    QVariant data(int column, int role) const override
    {
        // Only the four columns are answered from the entry; other columns and roles, such as the
        // placeholder set in the constructor, come from the base class.
        if (column >= 0 && column < ColumnCount) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return Text(column);
            case Qt::ToolTipRole:
                return Display(Entry.ObjectsText);
            case Qt::DecorationRole:
                if (column == 0)
                    return icons_.at(static_cast<std::size_t>(StatusImage(Entry.Status)));
                break;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    // Shows the entry; a view that holds the row paints it anew.
    void Show(const TRecGroupAddrInfo& entry)
    {
        Entry = entry;
        emitDataChanged();
    }

    TRecGroupAddrInfo Entry;

private:
    QString Text(int column) const
    {
        switch (column) {
        case 0:
            return platform::ToQString(GaCurrentText(Entry, threeLevels_));
        case 1:
            // Target is stored wider; the cast keeps only its low 16 bits for formatting.
            return platform::ToQString(GrpAddrString(static_cast<std::uint16_t>(Entry.Target), threeLevels_));
        case 2:
            return platform::ToQString(Entry.TypText);
        default:
            // Column 3, and any other value, shows the status text.
            return platform::ToQString(Entry.StatusText);
        }
    }

    bool threeLevels_;
    const std::vector<QIcon>& icons_;
};

} // namespace

TFDlgGaCheck::TFDlgGaCheck(QWidget* owner, const TGrpAdrNodes::TMap& mainNodes, const TGrpAdrNodes::TMap& midSubNodes,
                           bool threeLevels, TUsedGroupAddrMap& used, TNewGroupAddrList& toCreate)
    : QDialog(owner),
      mainNodes_(mainNodes),
      midSubNodes_(midSubNodes),
      threeLevels_(threeLevels),
      used_(used),
      toCreate_(toCreate),
      icons_(MakeIcons(MakeGaCheckImages()))
{
    LOG_FKT_START("TFDlgGaCheck::TFDlgGaCheck");
    setObjectName("FDlgGaCheck");
    setWindowTitle(platform::ToQString(Sprcheckga::Text8009));
    // The dialog has a fixed size, and its widgets are placed at fixed positions.
    setFixedSize(544, 450);

    ListView = new QTreeWidget(this);
    ListView->setGeometry(0, 0, 544, 409);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSortingEnabled(false);
    ListView->header()->setSectionsClickable(true);
    ListView->header()->setSectionsMovable(false);
    ListView->header()->setStretchLastSection(false);

    ButtonCreateFailedGa = new QPushButton(platform::ToQString(Sprcheckga::Text8021), this);
    ButtonCreateFailedGa->setGeometry(8, 417, 150, 25);
    ButtonChange = new QPushButton(platform::ToQString(Sprcheckga::Text8008), this);
    ButtonChange->setGeometry(166, 417, 130, 25);
    ButtonOk = new QPushButton(platform::ToQString(Spredit::Text9011), this);
    ButtonOk->setGeometry(378, 417, 75, 25);
    ButtonCancel = new QPushButton(platform::ToQString(Spredit::Text9008), this);
    ButtonCancel->setGeometry(461, 417, 75, 25);
    // No button becomes default when focused, so Enter triggers none of them.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    connect(ButtonCreateFailedGa, &QPushButton::clicked, this, [this] { ButtonCreateFailedGaClick(); });
    connect(ButtonChange, &QPushButton::clicked, this, [this] { EditGroupAddress(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditGroupAddress(); });
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int column) { ColumnClick(column); });
}

int TFDlgGaCheck::CheckGaConsistence(const TDatenManager<TDatenStruktur>* records)
{
    LOG_FKT_START("TFDlgGaCheck::CheckGaConsistence");
    // A failing collection or a status check returning true both let the import go on with 1,
    // without a window.
    if (!CollectUsedGroupAddr(records, used_))
        return 1;
    if (AbgleichStatusUsedGroupAddr(used_, midSubNodes_, true))
        return 1;
    // The list is built only when there is something to show; the result is the modal result.
    InitListView();
    FillListView();
    return ShowModal();
}

int TFDlgGaCheck::ShowModal()
{
    return platform::Ui().ShowModal(*this);
}

int TFDlgGaCheck::ShowChangeDialog(TFDlgGrpAddrChange& dialog)
{
    return dialog.ShowModal();
}

const TRecGroupAddrInfo* TFDlgGaCheck::EntryOf(const QTreeWidgetItem* item) const
{
    // dynamic_cast gives null for a null item or one that is not a TGaCheckItem.
    const auto* row = dynamic_cast<const TGaCheckItem*>(item);
    return row ? &row->Entry : nullptr;
}

void TFDlgGaCheck::SetCaptions(int marked)
{
    const std::string* captions[ColumnCount] = {&Sprcheckga::Text8000, &Sprcheckga::Text8001, &Sprcheckga::Text8002,
                                                &Sprcheckga::Text8003};
    QStringList labels;
    for (int column = 0; column < ColumnCount; ++column)
        labels << platform::ToQString(*captions[column] + (column == marked ? " *" : ""));
    ListView->setHeaderLabels(labels);
    for (int column = 0; column < ColumnCount; ++column)
        ListView->headerItem()->setIcon(column, icons_.at(ImageBlank));
}

void TFDlgGaCheck::InitListView()
{
    // clear deletes every row before the header is set up again.
    ListView->clear();
    InitHeader();
}

void TFDlgGaCheck::InitHeader()
{
    ListView->setColumnCount(ColumnCount);
    // A new list is in address order, whatever the sort state says.
    SetCaptions(0);
    ListView->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < ColumnCount; ++column)
        ListView->setColumnWidth(column, std::max(100, ListView->header()->sectionSizeHint(column)));
}

void TFDlgGaCheck::SetRow(QTreeWidgetItem* item, const TRecGroupAddrInfo& entry)
{
    // Precondition: the item is a TGaCheckItem, as every row FillListView makes is.
    static_cast<TGaCheckItem*>(item)->Show(entry);
}

void TFDlgGaCheck::FillListView()
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(used_.size()));
    // One row per map entry, in the map's order; each row gets its own copy of the entry.
    for (const auto& [address, entry] : used_) {
        auto* item = new TGaCheckItem(threeLevels_, icons_);
        SetRow(item, entry);
        rows.append(item);
    }
    ListView->addTopLevelItems(rows);
}

void TFDlgGaCheck::RefreshListView()
{
    // The rows leave the view while they change (a row set in the shown list tells the view of
    // every column it sets) and come back in address order, as the entries are kept.
    QList<QTreeWidgetItem*> rows = ListView->invisibleRootItem()->takeChildren();
    const auto entryOf = [](const QTreeWidgetItem* row) -> const TRecGroupAddrInfo& {
        return static_cast<const TGaCheckItem*>(row)->Entry;
    };
    std::sort(rows.begin(), rows.end(), [&entryOf](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return entryOf(a).Current < entryOf(b).Current;
    });
    // The rows are reused only when, sorted by current address, there are as many as map entries
    // and the n-th row's address is the n-th key; if the map gained or lost an entry (3 rows, 4
    // entries, say), every row is deleted and the list is built anew.
    const bool rowPerEntry = static_cast<std::size_t>(rows.size()) == used_.size()
                             && std::equal(rows.begin(), rows.end(), used_.begin(),
                                           [&entryOf](const QTreeWidgetItem* row, const auto& entry) {
                                               return entryOf(row).Current == entry.first;
                                           });
    if (!rowPerEntry) {
        qDeleteAll(rows);
        InitListView();
        FillListView();
        return;
    }
    auto entry = used_.begin();
    for (QTreeWidgetItem* row : rows) {
        // The whole entry is compared, and unchanged rows are left alone.
        if (!(entryOf(row) == entry->second))
            SetRow(row, entry->second);
        ++entry;
    }
    ListView->addTopLevelItems(rows);
    // InitHeader marks column 0 and resets the widths; sortColumn_ and ascending_ are not touched.
    InitHeader();
}

void TFDlgGaCheck::SetFocusListView()
{
    // On an empty list nothing is selected; the list still gets the focus.
    if (QTreeWidgetItem* first = ListView->topLevelItem(0)) {
        ListView->clearSelection();
        ListView->setCurrentItem(first);
        first->setSelected(true);
    }
    ListView->setFocus();
}

void TFDlgGaCheck::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog shows, the first row is selected and current.
    SetFocusListView();
}

void TFDlgGaCheck::ColumnClick(int column)
{
    // The same column again flips the direction; another column starts ascending.
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    QList<QTreeWidgetItem*> rows = ListView->invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        // CompareGaRows receives the entries' pointers, null for a row that is not a TGaCheckItem.
        return CompareGaRows(EntryOf(a), EntryOf(b), sortColumn_, ascending_) < 0;
    });
    ListView->addTopLevelItems(rows);
    SetCaptions(sortColumn_);
}

void TFDlgGaCheck::EditGroupAddress()
{
    LOG_FKT_START("TFDlgGaCheck::EditGroupAddress");
    QTreeWidgetItem* item = ListView->currentItem();
    // A row counts only when it is current and selected; invalid rows (gsUngueltig) cannot be
    // changed.
    const TRecGroupAddrInfo* row = item && item->isSelected() ? EntryOf(item) : nullptr;
    if (!row || row->Status == gsUngueltig)
        return;
    // target starts at the row's target, and the change dialog writes the chosen address into it,
    // 0 for none.
    int target = static_cast<int>(row->Target);
    TFDlgGrpAddrChange dialog(this, row, mainNodes_, midSubNodes_, threeLevels_, toCreate_, target, NameQuery);
    // Nothing changes unless the dialog answers 1 with another address; choosing "no group
    // address" on a row whose target is already 0 changes nothing.
    if (ShowChangeDialog(dialog) != 1 || static_cast<std::uint32_t>(target) == row->Target)
        return;
    // row is the item's copy; the master entry is found in the map by its current address, and a
    // missing key ends here.
    const auto entry = used_.find(row->Current);
    if (entry == used_.end())
        return;
    entry->second.Target = static_cast<std::uint32_t>(target);
    // The status is evaluated again over the whole map, and the row then takes the map's updated
    // entry.
    AbgleichStatusUsedGroupAddr(used_, midSubNodes_, false);
    SetRow(item, entry->second);
}

void TFDlgGaCheck::ButtonCreateFailedGaClick()
{
    LOG_FKT_START("TFDlgGaCheck::ButtonCreateFailedGaClick");
    // CreateFailedGa works on the map and the creation list; RefreshListView brings the rows in
    // line with the map again.
    CreateFailedGa(used_, midSubNodes_, toCreate_);
    RefreshListView();
    ListView->scrollToTop();
    SetFocusListView();
}

void TFDlgGaCheck::ButtonOkClick()
{
    done(1);
}

void TFDlgGaCheck::ButtonCancelClick()
{
    // Cancel answers 3; closing the window (reject) answers 2.
    done(3);
}

void TFDlgGaCheck::reject()
{
    done(2);
}
