// The group-address dialogs of an import on large projects: the change dialog made with its tree
// of the project's groups and the queued addresses, shown until painted; and the check after the
// import (its list of the records' addresses shown, "Fehlende GA erzeugen" pressed and the list
// shown again). Each at 16,384 project addresses with 100 and 8,000 queued, and at a tenth of
// the larger (1,640 with 800) for the growth; against a bare QTreeWidget that shows the same
// items, made from a prepared list.
#include "bench/FirstOpen.h"
#include "bench/RunFailure.h"
#include "dialogs/project/FDlgGaCheck.h"
#include "dialogs/project/FDlgGrpAddrChange.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/DeviceProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int16_t CommunicationObject = 806;

// A project of main groups 0-7 with all their middle and sub groups (16,384), or of main group 0
// with 205 sub groups in each middle group (1,640); the queued addresses lie above them, from
// main group 8 (or 1) on, none of them in the project.
struct TGaProject {
    explicit TGaProject(int subGroups)
    {
        testsupport::FillAddressSpace(Project.ProjectPath());
        {
            host::TProjectDatabase database(Project.ProjectPath());
            if (subGroups >= 16384) {
                database.Sql().Execute("DELETE FROM main_group WHERE number >= 8");
            } else {
                database.Sql().Execute("DELETE FROM main_group WHERE number >= 1");
                database.Sql().Execute("DELETE FROM sub_group WHERE number >= 205");
            }
        }
        Device = Project.MakeDevice();
        Device->LoadGrpAdr();
        for (const auto& [key, node] : Device->GrpAdrNodes.Map())
            if (const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node))
                Addresses.push_back(sub->GetGroupAddress(key));
        FirstFree = subGroups >= 16384 ? 8 << 11 : 1 << 11;
    }

    // The queued addresses (the check's missing ones).
    TNewGroupAddrList Queued(int count) const
    {
        TNewGroupAddrList queued;
        for (int i = 0; i < count; ++i)
            queued.push_back(RecNewGroupAddr{static_cast<std::uint32_t>(FirstFree + i), "Neue Untergruppe", 0});
        return queued;
    }

    // A communication object for each project address and each queued one, a 1-bit object each.
    std::unique_ptr<TDatenManager<TDatenStruktur>> Records(int queued) const
    {
        auto records = std::make_unique<TDatenManager<TDatenStruktur>>("", 0);
        int handle = 0;
        const auto add = [&](std::uint32_t address) {
            TDatenStruktur record;
            record.Handle = ++handle;
            record.Typ = CommunicationObject;
            record.Parent = 1;
            record.Name = "Objekt " + std::to_string(handle);
            record.Param4 = handle;
            record.Param8 = 1;
            record.Param15 = static_cast<std::int32_t>(address);
            records->Add(record);
        };
        for (const std::uint32_t address : Addresses)
            add(address);
        for (int i = 0; i < queued; ++i)
            add(static_cast<std::uint32_t>(FirstFree + i));
        return records;
    }

    testsupport::DeviceProject Project;
    std::unique_ptr<testsupport::ProjectDevice> Device;
    std::vector<std::uint32_t> Addresses;
    int FirstFree = 0;
};

// Made on first use; each goes after the window registry its main window joins.
TGaProject& GaProject(int subGroups)
{
    if (subGroups >= 16384) {
        static TGaProject large(16384);
        return large;
    }
    static TGaProject small(1640);
    return small;
}

// One item of a prepared list: its texts, its icon and the index of its parent (-1: top level).
struct TPreparedItem {
    QStringList Texts;
    int Icon = 0;
    int Parent = -1;
    QString Hint;
};

// A tree's items in order, parents before their children, with the index of their icon among
// the icons met (items that share an icon share its index).
void Prepare(const QTreeWidgetItem& item, int parent, std::vector<QIcon>& icons, std::vector<TPreparedItem>& out)
{
    QStringList texts;
    for (int column = 0; column < item.columnCount(); ++column)
        texts << item.text(column);
    int icon = 0;
    const QIcon shown = item.icon(0);
    while (icon < static_cast<int>(icons.size())
           && icons[static_cast<std::size_t>(icon)].cacheKey() != shown.cacheKey())
        ++icon;
    if (icon == static_cast<int>(icons.size()))
        icons.push_back(shown);
    out.push_back({texts, icon, parent, item.toolTip(0)});
    const int self = static_cast<int>(out.size()) - 1;
    for (int child = 0; child < item.childCount(); ++child)
        Prepare(*item.child(child), self, icons, out);
}

// The floor's list: its items made from the prepared ones, each level in one batch, with shared
// icons and the hints.
void Fill(QTreeWidget& tree, const std::vector<TPreparedItem>& prepared, const std::vector<QIcon>& icons)
{
    std::vector<QTreeWidgetItem*> items;
    items.reserve(prepared.size());
    std::vector<QList<QTreeWidgetItem*>> children(prepared.size());
    QList<QTreeWidgetItem*> top;
    for (const TPreparedItem& entry : prepared) {
        auto* item = new QTreeWidgetItem(entry.Texts);
        item->setIcon(0, icons[static_cast<std::size_t>(entry.Icon)]);
        if (!entry.Hint.isEmpty())
            for (int column = 0; column < entry.Texts.size(); ++column)
                item->setToolTip(column, entry.Hint);
        items.push_back(item);
        (entry.Parent < 0 ? top : children[static_cast<std::size_t>(entry.Parent)]).append(item);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!children[i].isEmpty())
            items[i]->addChildren(children[i]);
    tree.addTopLevelItems(top);
}

void SetWork(benchmark::State& state, const TGaProject& project, int queued)
{
    state.counters["work"] = static_cast<double>(project.Addresses.size()) + queued;
}

// The change dialog of an address with no target yet, as the check opens it.
struct TChangeEntry {
    TChangeEntry(const TGaProject& project, int queued) : ToCreate(project.Queued(queued))
    {
        Entry.Current = static_cast<std::uint32_t>(project.FirstFree);
        Entry.Typ = 1;
        Entry.TypText = "1 Bit";
        Entry.StatusText = "fehlt";
    }

    // The dialog made with its tree and shown until painted; the items below its root into items.
    std::unique_ptr<TFDlgGrpAddrChange> Show(const TGaProject& project, int& items)
    {
        auto dialog = std::make_unique<TFDlgGrpAddrChange>(nullptr, &Entry, project.Device->MainGroupNodes.Map(),
                                                           project.Device->GrpAdrNodes.Map(), true, ToCreate, Result,
                                                           TGrpAddrNameQuery());
        dialog->show();
        QApplication::processEvents();
        const QTreeWidgetItem* root = dialog->TreeView->topLevelItem(0);
        items = root != nullptr ? root->childCount() : 0;
        return dialog;
    }

    TNewGroupAddrList ToCreate;
    TRecGroupAddrInfo Entry;
    int Result = 0;
};

// The floor's items of the change dialog: the dialog's own tree, prepared.
bool PrepareChangeFloor(const TGaProject& project, int queued, std::vector<TPreparedItem>& prepared,
                        std::vector<QIcon>& icons)
{
    TNewGroupAddrList toCreate = project.Queued(queued);
    TRecGroupAddrInfo entry;
    entry.Typ = 1;
    int result = 0;
    TFDlgGrpAddrChange dialog(nullptr, &entry, project.Device->MainGroupNodes.Map(), project.Device->GrpAdrNodes.Map(),
                              true, toCreate, result, {});
    dialog.InitTreeView();
    if (const QTreeWidgetItem* root = dialog.TreeView->topLevelItem(0))
        Prepare(*root, -1, icons, prepared);
    return !prepared.empty();
}

// The change dialog's floor: the same tree's items in a bare tree of the dialog's size, root
// expanded, shown until painted.
std::unique_ptr<QTreeWidget> ShowChangeFloor(const std::vector<TPreparedItem>& prepared,
                                             const std::vector<QIcon>& icons)
{
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->resize(429, 272);
    Fill(*tree, prepared, icons);
    tree->topLevelItem(0)->setExpanded(true);
    tree->show();
    QApplication::processEvents();
    return tree;
}

// The change dialog of an address with no target yet, its tree built as it is shown.
void GaChangeDialog(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    TChangeEntry entry(project, queued);
    int items = 0;
    for (auto _ : state) {
        auto dialog = entry.Show(project, items);
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (items == 0)
        state.SkipWithError("the dialog shows no tree");
    SetWork(state, project, queued);
}

void GaChangeDialogFloor(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    std::vector<TPreparedItem> prepared;
    std::vector<QIcon> icons;
    if (!PrepareChangeFloor(project, queued, prepared, icons))
        return bench::FailBeforeLoop(state, "the dialog made no tree");
    for (auto _ : state) {
        auto tree = ShowChangeFloor(prepared, icons);
        state.PauseTiming();
        tree.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    SetWork(state, project, queued);
}

// The check dialog shown without a modal loop: shown and painted, "Fehlende GA erzeugen" pressed
// and the new list painted, then ended with OK. Shown, when set, sees the list after each paint.
class TPressedGaCheck final : public TFDlgGaCheck {
public:
    using TFDlgGaCheck::TFDlgGaCheck;

    std::function<void(const QTreeWidget&)> Shown;

protected:
    int ShowModal() override
    {
        show();
        QApplication::processEvents();
        if (Shown)
            Shown(*ListView);
        ButtonCreateFailedGa->click();
        QApplication::processEvents();
        if (Shown)
            Shown(*ListView);
        return 1;
    }
};

// The check of the records in a first opening: the dialog made, shown, pressed and shown again,
// kept until the process ends.
struct TCheckRun {
    // True when the check queued that many addresses.
    bool Run(const TGaProject& project, TDatenManager<TDatenStruktur>& records, std::size_t queued)
    {
        Dialog = std::make_unique<TPressedGaCheck>(nullptr, project.Device->MainGroupNodes.Map(),
                                                   project.Device->GrpAdrNodes.Map(), true, Used, ToCreate);
        Dialog->CheckGaConsistence(&records);
        return ToCreate.size() == queued;
    }

    TUsedGroupAddrMap Used;
    TNewGroupAddrList ToCreate;
    std::unique_ptr<TPressedGaCheck> Dialog;
};

// The check after an import of objects on every project address and on the queued ones.
void GaCheckDialog(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    const auto records = project.Records(queued);
    std::size_t created = 0;
    for (auto _ : state) {
        TUsedGroupAddrMap used;
        TNewGroupAddrList toCreate;
        auto dialog = std::make_unique<TPressedGaCheck>(nullptr, project.Device->MainGroupNodes.Map(),
                                                        project.Device->GrpAdrNodes.Map(), true, used, toCreate);
        dialog->CheckGaConsistence(records.get());
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        created = toCreate.size();
        used.clear();
        state.ResumeTiming();
    }
    if (created != static_cast<std::size_t>(queued))
        state.SkipWithError(("the check queued " + std::to_string(created) + " addresses").c_str());
    SetWork(state, project, queued);
}

// The check's rows before and after the press, prepared from the dialog's own lists, and the rows
// the press changed.
struct TCheckFloorRows {
    std::vector<TPreparedItem> Before;
    std::vector<TPreparedItem> After;
    std::vector<std::size_t> Changed;

    // The rows the press changes (the dialog compares its entries); false for lists of different rows.
    bool FindChanged()
    {
        if (Before.empty() || Before.size() != After.size())
            return false;
        Changed.clear();
        for (std::size_t row = 0; row < Before.size(); ++row)
            if (Before[row].Texts != After[row].Texts || Before[row].Icon != After[row].Icon
                || Before[row].Hint != After[row].Hint)
                Changed.push_back(row);
        return true;
    }
};

bool PrepareCheckFloor(const TGaProject& project, int queued, TCheckFloorRows& rows, std::vector<QIcon>& icons)
{
    const auto records = project.Records(queued);
    TUsedGroupAddrMap used;
    TNewGroupAddrList toCreate;
    TPressedGaCheck dialog(nullptr, project.Device->MainGroupNodes.Map(), project.Device->GrpAdrNodes.Map(), true, used,
                           toCreate);
    int shown = 0;
    dialog.Shown = [&](const QTreeWidget& list) {
        std::vector<TPreparedItem>& into = shown++ == 0 ? rows.Before : rows.After;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            Prepare(*list.topLevelItem(row), -1, icons, into);
    };
    dialog.CheckGaConsistence(records.get());
    return shown == 2 && rows.FindChanged();
}

// The dialog makes its first row current and selected at each show.
void MakeFirstCurrent(QTreeWidget& list)
{
    if (QTreeWidgetItem* first = list.topLevelItem(0)) {
        list.clearSelection();
        list.setCurrentItem(first);
        first->setSelected(true);
    }
}

// The check dialog's floor: the rows before the press in a bare list of the dialog's size and
// columns, filled and shown; then, as the dialog does for the press, the rows taken out in one
// batch, put in address order, the rows that changed set again (texts, icon, hints), put back in
// one batch, the first row made current and shown.
std::unique_ptr<QTreeWidget> ShowCheckFloor(const TCheckFloorRows& rows, const std::vector<QIcon>& icons)
{
    auto list = std::make_unique<QTreeWidget>();
    list->resize(544, 409);
    list->setHeaderLabels({"Ist-Adresse *", "Soll-Adresse", "Typ", "Status"});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    Fill(*list, rows.Before, icons);
    MakeFirstCurrent(*list);
    list->show();
    QApplication::processEvents();
    QList<QTreeWidgetItem*> taken = list->invisibleRootItem()->takeChildren();
    std::vector<std::pair<std::size_t, QTreeWidgetItem*>> ordered;
    ordered.reserve(static_cast<std::size_t>(taken.size()));
    for (QTreeWidgetItem* row : taken)
        ordered.emplace_back(ordered.size(), row);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const std::size_t row : rows.Changed) {
        const TPreparedItem& entry = rows.After[row];
        QTreeWidgetItem* item = ordered[row].second;
        for (int column = 0; column < entry.Texts.size(); ++column)
            item->setText(column, entry.Texts[column]);
        item->setIcon(0, icons[static_cast<std::size_t>(entry.Icon)]);
        for (int column = 0; column < entry.Texts.size(); ++column)
            item->setToolTip(column, entry.Hint);
    }
    list->addTopLevelItems(taken);
    list->scrollToTop();
    MakeFirstCurrent(*list);
    QApplication::processEvents();
    return list;
}

void GaCheckDialogFloor(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    TCheckFloorRows rows;
    std::vector<QIcon> icons;
    if (!PrepareCheckFloor(project, queued, rows, icons))
        return bench::FailBeforeLoop(state, "the check showed no list, or lists of different rows");
    for (auto _ : state) {
        auto list = ShowCheckFloor(rows, icons);
        state.PauseTiming();
        list.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    SetWork(state, project, queued);
}

void Sizes(benchmark::internal::Benchmark* run)
{
    run->Args({16384, 100})->Args({16384, 8000})->Args({1640, 800})->Unit(benchmark::kMillisecond);
}
BENCHMARK(GaChangeDialog)->Name("GaChangeDialog")->Apply(Sizes);
BENCHMARK(GaChangeDialogFloor)->Name("GaChangeDialogFloor")->Apply(Sizes);
BENCHMARK(GaCheckDialog)->Name("GaCheckDialog")->Apply(Sizes);
BENCHMARK(GaCheckDialogFloor)->Name("GaCheckDialogFloor")->Apply(Sizes);

// The first openings, at 16,384 addresses with 100 queued: the floors' prepared items and icons
// go into files for the floor's process, which reads its items before the time and its icons
// within it (as the dialog makes its own).
constexpr int FirstOpenQueued = 100;

void WriteItems(QDataStream& out, const std::vector<TPreparedItem>& items)
{
    out << static_cast<qint64>(items.size());
    for (const TPreparedItem& item : items)
        out << item.Texts << static_cast<qint32>(item.Icon) << static_cast<qint32>(item.Parent) << item.Hint;
}

bool ReadItems(QDataStream& in, std::vector<TPreparedItem>& items)
{
    qint64 count = 0;
    in >> count;
    for (qint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        TPreparedItem& item = items.emplace_back();
        qint32 icon = 0;
        qint32 parent = 0;
        in >> item.Texts >> icon >> parent >> item.Hint;
        item.Icon = icon;
        item.Parent = parent;
    }
    return in.status() == QDataStream::Ok;
}

QString DataFile(const std::string& folder, const char* name)
{
    return QString::fromStdString(folder) + QLatin1String(name);
}

bool WriteFloorData(const std::string& folder, const char* name,
                    const std::vector<const std::vector<TPreparedItem>*>& lists, const std::vector<QIcon>& icons)
{
    QFile items(DataFile(folder, name) + QLatin1String(".items"));
    QFile iconFile(DataFile(folder, name) + QLatin1String(".icons"));
    if (!items.open(QIODevice::WriteOnly) || !iconFile.open(QIODevice::WriteOnly))
        return false;
    QDataStream itemStream(&items);
    for (const auto* list : lists)
        WriteItems(itemStream, *list);
    QDataStream iconStream(&iconFile);
    iconStream << QList<QIcon>(icons.begin(), icons.end());
    return itemStream.status() == QDataStream::Ok && iconStream.status() == QDataStream::Ok;
}

bool ReadIcons(const std::string& folder, const char* name, std::vector<QIcon>& icons)
{
    QFile file(DataFile(folder, name) + QLatin1String(".icons"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    QList<QIcon> read;
    in >> read;
    icons.assign(read.begin(), read.end());
    return in.status() == QDataStream::Ok;
}

// The first opening of the change dialog (arg 0) or of the check (arg 1) in a new process,
// against its floor's first list in another.
void GaFirstOpen(benchmark::State& state)
{
    const bool check = state.range(0) != 0;
    const TGaProject& project = GaProject(16384);
    std::vector<QIcon> icons;
    bool prepared = false;
    if (check) {
        TCheckFloorRows rows;
        prepared = PrepareCheckFloor(project, FirstOpenQueued, rows, icons)
                   && WriteFloorData(project.Project.Folder(), "check", {&rows.Before, &rows.After}, icons);
    } else {
        std::vector<TPreparedItem> items;
        prepared = PrepareChangeFloor(project, FirstOpenQueued, items, icons)
                   && WriteFloorData(project.Project.Folder(), "change", {&items}, icons);
    }
    if (!prepared)
        return bench::FailBeforeLoop(state, "the floor's items could not be prepared");
    const std::string step = check ? "check" : "change";
    bench::RunFirstOpenRow(state, step, step + "-floor", project.Project.Folder());
}
BENCHMARK(GaFirstOpen)
    ->Name("GaFirstOpen")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

std::optional<TFirstStep> GaDialogFirstStep(const std::string& name, const std::string& folder)
{
    // What the step shows stays until the process ends: its end is not in the time.
    auto shown = std::make_shared<std::unique_ptr<QWidget>>();
    if (name == "change" || name == "check") {
        auto project = std::make_shared<TGaProject>(16384);
        if (name == "check") {
            std::shared_ptr<TDatenManager<TDatenStruktur>> records = project->Records(FirstOpenQueued);
            auto run = std::make_shared<TCheckRun>();
            return TFirstStep([project, records, run] { return run->Run(*project, *records, FirstOpenQueued); });
        }
        auto entry = std::make_shared<TChangeEntry>(*project, FirstOpenQueued);
        return TFirstStep([project, entry, shown] {
            int items = 0;
            *shown = entry->Show(*project, items);
            return items > 0;
        });
    }
    if (name != "change-floor" && name != "check-floor")
        return std::nullopt;
    const bool check = name == "check-floor";
    const char* file = check ? "check" : "change";
    // The process holds what the dialog's holds before its time: the same heap to start from.
    auto project = std::make_shared<TGaProject>(16384);
    std::shared_ptr<TDatenManager<TDatenStruktur>> records = check ? project->Records(FirstOpenQueued) : nullptr;
    auto rows = std::make_shared<TCheckFloorRows>();
    QFile items(DataFile(folder, file) + QLatin1String(".items"));
    if (!items.open(QIODevice::ReadOnly))
        return TFirstStep([] { return false; });
    QDataStream in(&items);
    if (!ReadItems(in, rows->Before) || (check && (!ReadItems(in, rows->After) || !rows->FindChanged())))
        return TFirstStep([] { return false; });
    return TFirstStep([project, records, rows, check, folder, file, shown] {
        std::vector<QIcon> icons;
        if (!ReadIcons(folder, file, icons))
            return false;
        if (check)
            *shown = ShowCheckFloor(*rows, icons);
        else
            *shown = ShowChangeFloor(rows->Before, icons);
        return *shown != nullptr;
    });
}

} // namespace bench
