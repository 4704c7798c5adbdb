// The group-address dialogs of an import on large projects: the change dialog made with its tree
// of the project's groups and the queued addresses, shown until painted; and the check after the
// import (its list of the records' addresses shown, "Fehlende GA erzeugen" pressed and the list
// shown again). Each at 16,384 project addresses with 100 and 8,000 queued, and at a tenth of
// the larger (1,640 with 800) for the growth; against a bare QTreeWidget that shows the same
// items, made from a prepared list.
#include "bench/RunFailure.h"
#include "dialogs/project/FDlgGaCheck.h"
#include "dialogs/project/FDlgGrpAddrChange.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/DeviceProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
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

// The change dialog of an address with no target yet, its tree built as it is shown.
void GaChangeDialog(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    TNewGroupAddrList toCreate = project.Queued(queued);
    TRecGroupAddrInfo entry;
    entry.Current = static_cast<std::uint32_t>(project.FirstFree);
    entry.Typ = 1;
    entry.TypText = "1 Bit";
    entry.StatusText = "fehlt";
    int items = 0;
    int result = 0;
    for (auto _ : state) {
        auto dialog = std::make_unique<TFDlgGrpAddrChange>(nullptr, &entry, project.Device->MainGroupNodes.Map(),
                                                           project.Device->GrpAdrNodes.Map(), true, toCreate, result,
                                                           TGrpAddrNameQuery());
        dialog->show();
        QApplication::processEvents();
        const QTreeWidgetItem* root = dialog->TreeView->topLevelItem(0);
        items = root != nullptr ? root->childCount() : 0;
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (items == 0)
        state.SkipWithError("the dialog shows no tree");
    SetWork(state, project, queued);
}

// The floor: the same tree's items in a bare tree of the dialog's size, root expanded, shown.
void GaChangeDialogFloor(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    std::vector<TPreparedItem> prepared;
    std::vector<QIcon> icons;
    {
        TNewGroupAddrList toCreate = project.Queued(queued);
        TRecGroupAddrInfo entry;
        entry.Typ = 1;
        int result = 0;
        TFDlgGrpAddrChange dialog(nullptr, &entry, project.Device->MainGroupNodes.Map(),
                                  project.Device->GrpAdrNodes.Map(), true, toCreate, result, {});
        dialog.InitTreeView();
        if (const QTreeWidgetItem* root = dialog.TreeView->topLevelItem(0))
            Prepare(*root, -1, icons, prepared);
    }
    if (prepared.empty())
        return bench::FailBeforeLoop(state, "the dialog made no tree");
    for (auto _ : state) {
        auto tree = std::make_unique<QTreeWidget>();
        tree->setHeaderHidden(true);
        tree->setIndentation(19);
        tree->resize(429, 272);
        Fill(*tree, prepared, icons);
        tree->topLevelItem(0)->setExpanded(true);
        tree->show();
        QApplication::processEvents();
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

// The floor: the check's rows (before and after the press) in a bare list of the dialog's size
// and columns, filled and shown, filled again and shown.
void GaCheckDialogFloor(benchmark::State& state)
{
    const TGaProject& project = GaProject(static_cast<int>(state.range(0)));
    const int queued = static_cast<int>(state.range(1));
    std::vector<std::vector<TPreparedItem>> lists;
    std::vector<QIcon> icons;
    {
        const auto records = project.Records(queued);
        TUsedGroupAddrMap used;
        TNewGroupAddrList toCreate;
        TPressedGaCheck dialog(nullptr, project.Device->MainGroupNodes.Map(), project.Device->GrpAdrNodes.Map(), true,
                               used, toCreate);
        dialog.Shown = [&](const QTreeWidget& list) {
            std::vector<TPreparedItem>& rows = lists.emplace_back();
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                Prepare(*list.topLevelItem(row), -1, icons, rows);
        };
        dialog.CheckGaConsistence(records.get());
    }
    if (lists.size() != 2)
        return bench::FailBeforeLoop(state, "the check showed no list");
    for (auto _ : state) {
        auto list = std::make_unique<QTreeWidget>();
        list->resize(544, 409);
        list->setHeaderLabels({"Ist-Adresse *", "Soll-Adresse", "Typ", "Status"});
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        for (const std::vector<TPreparedItem>& rows : lists) {
            list->clear();
            Fill(*list, rows, icons);
            list->show();
            QApplication::processEvents();
        }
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

} // namespace
