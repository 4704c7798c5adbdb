/*
 * Lists the devices that TGlobalParameterRun loads, lets the user pick some, and after one
 * confirmation has the run edit them and then opens the status report. The constructor builds and
 * wires the widgets, then fills the list through InitData. Each row keeps a pointer to its
 * SDeviceData from run_.Devices(), which DeviceOf reads back for sorting and for the chosen
 * devices. A window registration forwards the progress dialog's cancel message to Dispatch, which
 * cancels the run. running_ marks a run in progress, so SetButtons and BtnNextClick keep a second
 * run from starting while events are served.
 */
#include "dialogs/project/DlgSelectDevice.h"

#include "texts/Spraddrlink.h"
#include "texts/Spredit.h"
#include "dialogs/project/DlgGlobalParameterStatus.h"
#include "outside/progresslib/DlgProgressEx.h"
#include "platform/Cp1252.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Item data role under which column 0 holds the raw SDeviceData pointer; run_ keeps ownership, so
// the pointer is only good while run_ keeps its device list.
constexpr int DeviceRole = Qt::UserRole + 1;

} // namespace

TDlgSelectDevice::TDlgSelectDevice(QWidget* owner, TGlobalParameterMainWindow* mainWindow, TEts2Cdi* link,
                                   TDataBasis* object, std::int32_t ownDeviceId, const std::vector<std::string>& table,
                                   TStatusReportOpener openReport)
    : QDialog(owner),
      registration_([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          return Dispatch(message, wParam, lParam);
      }),
      mainWindow_(mainWindow),
      object_(object),
      table_(table),
      openReport_(std::move(openReport)),
      run_(link, object, mainWindow, ownDeviceId, registration_.Handle())
{
    LOG_FKT_START("TDlgSelectDevice::TDlgSelectDevice");
    setObjectName("DlgSelectDevice");
    resize(495, 327);
    setMinimumSize(495, 300);

    lvProjectDevices = new QTreeWidget(this);
    lvProjectDevices->setRootIsDecorated(false);
    lvProjectDevices->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvProjectDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvProjectDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProjectDevices->setSortingEnabled(false);
    lvProjectDevices->setColumnCount(3);
    lvProjectDevices->setColumnWidth(0, 65);
    lvProjectDevices->setColumnWidth(1, 150);
    lvProjectDevices->setColumnWidth(2, 250);
    // The header reacts to clicks, but Qt's own sort indicator stays hidden: the sort column is
    // marked in its caption with " *" instead.
    lvProjectDevices->header()->setSectionsClickable(true);
    lvProjectDevices->header()->setSortIndicatorShown(false);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(41);
    BtnAll = new QPushButton(Panel1);
    BtnBack = new QPushButton(Panel1);
    BtnNext = new QPushButton(Panel1);
    BtnCancel = new QPushButton(Panel1);
    for (QPushButton* button : {BtnAll, BtnBack, BtnNext, BtnCancel}) {
        button->setFixedSize(82, 25);
        // With autoDefault off, a focused button does not become the dialog's default, so Enter
        // does not trigger it.
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addWidget(BtnAll);
    buttons->addStretch();
    buttons->addWidget(BtnBack);
    buttons->addWidget(BtnNext);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lvProjectDevices);
    layout->addWidget(Panel1);

    connect(BtnAll, &QPushButton::clicked, this, [this] { BtnAllClick(); });
    // Result 3 means back to the previous step and 2 cancelled; 1 only comes from BtnNextClick
    // after the report.
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(3); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(lvProjectDevices, &QTreeWidget::itemSelectionChanged, this, [this] { SetButtons(); });
    // A double click acts like Next, including its confirmation.
    connect(lvProjectDevices, &QTreeWidget::itemDoubleClicked, this, [this] { BtnNextClick(); });
    connect(lvProjectDevices->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvProjectDevicesColumnClick(column); });

    // The list is still empty here, so Next starts disabled.
    SetButtons();
    // FormCreate
    LadeTexte();
    InitData();
}

TDlgSelectDevice::~TDlgSelectDevice() = default;

int TDlgSelectDevice::ShowModal()
{
    return platform::Ui().ShowModal(*this);
}

platform::LRESULT TDlgSelectDevice::Dispatch(platform::UINT message, platform::WPARAM, platform::LPARAM)
{
    // The progress dialog's cancel: the run is told to stop and the progress dialog is closed.
    // Every message, this one included, is answered with 0.
    if (message == WM_USER_PROGRESSCANCELEX) {
        run_.Cancel();
        StopDlgProgressEx();
    }
    return 0;
}

void TDlgSelectDevice::LadeTexte()
{
    setWindowTitle(platform::ToQString(Spredit::Text9257));
    // Captions start without the sort mark, although sortColumn_ starts at 1; the mark first
    // appears after a header click.
    SetColumnCaptions(false);
    BtnAll->setText(platform::ToQString(Spredit::Text9260));
    BtnBack->setText(platform::ToQString(Spredit::Text9261));
    BtnNext->setText(platform::ToQString(Spredit::Text9262));
    BtnCancel->setText(platform::ToQString(Spredit::Text9008));
}

void TDlgSelectDevice::SetColumnCaptions(bool withMark)
{
    const std::string captions[] = {Spraddrlink::Text1036, Spredit::Text9258, Spredit::Text9259};
    QStringList header;
    for (int column = 0; column < 3; ++column) {
        std::string caption = captions[column];
        // After a click on column 2, for example, only that caption reads "... *".
        if (withMark && column == sortColumn_)
            caption += " *";
        header << platform::ToQString(caption);
    }
    lvProjectDevices->setHeaderLabels(header);
}

bool TDlgSelectDevice::InitData()
{
    LOG_FKT_START("TDlgSelectDevice::InitData");
    const bool loaded = run_.InitData();
    // When loading fails the list is left as it is; SetButtons still runs, so Next matches the
    // list as it stands.
    if (loaded)
        FillListView();
    SetButtons();
    return loaded;
}

bool TDlgSelectDevice::FillListView()
{
    // clear deletes the old items; the new ones join the list in one batch below.
    lvProjectDevices->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(run_.Devices().size()));
    for (const auto& device : run_.Devices()) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, platform::ToQString(PhysAddressText(device->PhysAddress)));
        item->setText(1, platform::ToQString(device->Name));
        item->setText(2, platform::ToQString(device->Description));
        item->setData(0, DeviceRole, QVariant::fromValue(static_cast<void*>(device.get())));
        items.append(item);
    }
    lvProjectDevices->addTopLevelItems(items); // owned by the list
    // The first row becomes current without being selected (NoUpdate), so Next stays disabled
    // until the user selects a row.
    if (lvProjectDevices->topLevelItemCount() > 0)
        lvProjectDevices->setCurrentItem(lvProjectDevices->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    FitColumns();
    return true;
}

void TDlgSelectDevice::FitColumns()
{
    // Each column as wide as its caption and its widest entry; the dialog grows to show them all,
    // within its screen.
    int wanted = 2 * lvProjectDevices->frameWidth() + lvProjectDevices->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < lvProjectDevices->columnCount(); ++column) {
        lvProjectDevices->resizeColumnToContents(column);
        wanted += lvProjectDevices->columnWidth(column);
    }
    const QScreen* shown = screen();
    const int room = shown ? shown->availableGeometry().width() : wanted;
    // Example: frames of 1 px, a 17 px scroll bar and columns fitted to 80, 200 and 300 give 599;
    // a 495 px dialog grows to 599, or to the screen's available width if less. Without a screen
    // there is no limit, and a wider dialog never shrinks.
    if (width() < wanted)
        resize(std::min(wanted, room), height());
}

SDeviceData* TDlgSelectDevice::DeviceOf(const QTreeWidgetItem* item) const
{
    // A null item gives null.
    return item ? static_cast<SDeviceData*>(item->data(0, DeviceRole).value<void*>()) : nullptr;
}

void TDlgSelectDevice::SetButtons()
{
    // Next needs no run in progress, at least one row and a selection.
    BtnNext->setEnabled(!running_ && lvProjectDevices->topLevelItemCount() > 0
                        && lvProjectDevices->selectionModel()->hasSelection());
}

void TDlgSelectDevice::EnableButtons(bool enabled)
{
    // Next is left out: SetButtons sets it from running_, so it stays off during a run even when
    // the others come back.
    for (QPushButton* button : {BtnAll, BtnBack, BtnCancel})
        button->setEnabled(enabled);
    lvProjectDevices->setEnabled(enabled);
    SetButtons();
}

void TDlgSelectDevice::BtnAllClick()
{
    // One button toggles: any selection is cleared, otherwise every row is selected.
    if (lvProjectDevices->selectionModel()->hasSelection())
        lvProjectDevices->clearSelection();
    else
        lvProjectDevices->selectAll();
    SetButtons();
    lvProjectDevices->setFocus();
}

void TDlgSelectDevice::lvProjectDevicesColumnClick(int column)
{
    // The hourglass shows for the whole sort and ends when this scope ends.
    const platform::TCursorHourGlass hourGlass;
    // Clicking the same column again flips the direction; another column starts ascending.
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    // The rows leave the tree, are sorted and go back in one batch; stable_sort keeps the previous
    // order among equal rows.
    QList<QTreeWidgetItem*> items = lvProjectDevices->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const SDeviceData* x = DeviceOf(a);
        const SDeviceData* y = DeviceOf(b);
        // A row without a device never sorts before another row.
        return x && y && CompareDevices(*x, *y, sortColumn_, ascending_) < 0;
    });
    lvProjectDevices->addTopLevelItems(items);
    // Marks the new sort column's caption, then widens the columns to their new contents.
    SetColumnCaptions(true);
    FitColumns();
}

std::vector<SDeviceData*> TDlgSelectDevice::AddSelectedDevicesToList() const
{
    std::vector<SDeviceData*> devices;
    for (int i = 0; i < lvProjectDevices->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvProjectDevices->topLevelItem(i);
        // Selected items are collected top to bottom, so the devices follow the shown sort order;
        // items without a device are skipped.
        if (item->isSelected()) {
            if (SDeviceData* device = DeviceOf(item))
                devices.push_back(device);
        }
    }
    return devices;
}

void TDlgSelectDevice::BtnNextClick()
{
    LOG_FKT_START("TDlgSelectDevice::BtnNextClick");
    // Events are served during the run: a second click must not start another one.
    if (running_)
        return;
    const std::vector<SDeviceData*> devices = AddSelectedDevicesToList();
    if (devices.empty())
        return;
    // A Yes/No warning; any answer but Yes leaves everything as it was.
    if (platform::MessageBox(Spredit::Text9045, Spredit::Text9043, platform::MB_YESNO | platform::MB_ICONWARNING)
        != platform::IDYES)
        return;
    // running_ is set before EnableButtons, so SetButtons turns Next off as well.
    running_ = true;
    EnableButtons(false);
    // The run edits the chosen devices, then this dialog hides while the report is shown modally.
    run_.EditDevicesFromList(devices);
    hide();
    const int result = CreateDlgGlobalParameterStatus(devices);
    running_ = false;
    EnableButtons(true);
    // Only report result 1 ends this dialog, with 1.
    if (result == 1)
        done(1);
}

int TDlgSelectDevice::CreateDlgGlobalParameterStatus(const std::vector<SDeviceData*>& devices)
{
    // An opener given to the constructor takes the place of the program's report.
    if (openReport_)
        return openReport_(*this, devices, table_);
    return ShowDlgGlobalParameterStatus(this, mainWindow_, object_, devices, table_);
}

int ShowDlgSelectDevice(QWidget* owner, TGlobalParameterMainWindow* mainWindow, TEts2Cdi* link, TDataBasis* object,
                        std::int32_t ownDeviceId, const std::vector<std::string>& table)
{
    // An empty opener makes CreateDlgGlobalParameterStatus show the program's own report.
    TDlgSelectDevice dialog(owner, mainWindow, link, object, ownDeviceId, table, {});
    return dialog.ShowModal();
}
