// The group-address selection dialog of a communication object on a project of 8,192 and 32,768
// free sub groups: the dialog made with its rows and shown until its first page is painted,
// against a bare Qt list of the same rows (address and name) filled, its address column sized to
// the texts as the dialog's is, and shown alike.
#include "bench/FirstOpen.h"
#include "bench/RunFailure.h"
#include "bench/Repetitions.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/SubGroupEntry.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/addrlink/AddrlinkFactory.h"
#include "outside/hostdata/EtsGruppenAdressen.h"
#include "tests/support/DeviceProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A project whose sub groups all suit any object: main groups 0 to mains - 1, each with middle
// groups 0-7 of sub groups 0-255; the device's tree of them loaded and an object to select for.
struct TSelectionProject {
    explicit TSelectionProject(int rows)
    {
        testsupport::FillAddressSpace(Project.ProjectPath());
        {
            host::TProjectDatabase database(Project.ProjectPath());
            database.Sql().Execute("UPDATE sub_group SET type = -1");
            database.Sql().Execute("DELETE FROM main_group WHERE number >= " + std::to_string(rows / (8 * 256)));
        }
        Device = Project.MakeDevice();
        Device->LoadGrpAdr();
        Object = TAddrlinkFactory::Default().CreateEtsObjekt(Project.Window(), 0, 0, "Schalten", 1000, 2000, 0, 3000,
                                                             3300, 1, 0, 2, 1, 0, 1);
        Object->SetNumberSelectableGrpAdr(10);
        for (const TSubGroupEntry& sub : CollectSubGroups(Device->GrpAdrNodes.Map(), *Device->EtsGruppenAdressen))
            Rows.emplace_back(sub.AdrText, sub.Name);
        SubGroups = static_cast<int>(Rows.size());
    }

    testsupport::DeviceProject Project;
    std::unique_ptr<testsupport::ProjectDevice> Device;
    std::unique_ptr<TEtsObjekt> Object;
    std::vector<std::pair<std::string, std::string>> Rows; // for the floor: address and name as stored
    int SubGroups = 0;
};

// Made on first use; each goes after the window registry its main window joins.
TSelectionProject& SelectionProject(int rows)
{
    if (rows <= 8192) {
        static TSelectionProject quarter(8192);
        return quarter;
    }
    static TSelectionProject whole(32768);
    return whole;
}

// The dialog made with its rows and shown until its first page is painted.
std::unique_ptr<TDlgSelGrpAddr> ShowSelection(TSelectionProject& project, TObjektBasis::TGrpAdrIdList& links)
{
    auto dialog = std::make_unique<TDlgSelGrpAddr>(nullptr, project.Device->EtsGruppenAdressen.get(),
                                                   &project.Device->GrpAdrNodes.Map(), links, project.Object.get(), 3,
                                                   TGrpAddrNameQuery(), TCreateGrpAddr());
    dialog->show();
    QApplication::processEvents();
    return dialog;
}

void SelGrpAddr(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TSelectionProject& project = SelectionProject(rows);
    if (project.SubGroups != rows) {
        bench::FailBeforeLoop(state, "the project has " + std::to_string(project.SubGroups) + " sub groups");
        return;
    }
    int shown = 0;
    for (auto _ : state) {
        TObjektBasis::TGrpAdrIdList links;
        auto dialog = ShowSelection(project, links);
        shown = dialog->lvGrpAddrSource->topLevelItemCount();
        state.PauseTiming();
        dialog->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (shown != rows)
        state.SkipWithError(("the dialog shows " + std::to_string(shown) + " rows").c_str());
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(SelGrpAddr)
    ->Name("SelGrpAddr")
    ->Arg(8192)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::WindowRepetitions);

// The floor: a two-column Qt list of the same rows, their texts made from the stored ones by Qt's
// own conversion, filled in one batch, its first column sized to its texts, and shown.
std::unique_ptr<QTreeWidget> ShowSelectionFloor(const TSelectionProject& project)
{
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->resize(302, 304);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(project.Rows.size()));
    for (const auto& [address, name] : project.Rows)
        items.append(new QTreeWidgetItem({QString::fromLatin1(address), QString::fromLatin1(name)}));
    list->addTopLevelItems(items);
    // Its address column sizes itself to the texts, as the dialog's must.
    list->resizeColumnToContents(0);
    list->show();
    QApplication::processEvents();
    return list;
}

void SelGrpAddrFloor(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const TSelectionProject& project = SelectionProject(rows);
    for (auto _ : state) {
        auto list = ShowSelectionFloor(project);
        state.PauseTiming();
        list->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(SelGrpAddrFloor)
    ->Name("SelGrpAddrFloor")
    ->Arg(8192)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::WindowRepetitions);

} // namespace

namespace {

// The first opening of the dialog on 8,192 rows in a new process, against its floor's first list
// in another.
void SelGrpAddrFirstOpen(benchmark::State& state)
{
    bench::RunFirstOpenRow(state, "selection", "selection-floor", {});
}
BENCHMARK(SelGrpAddrFirstOpen)
    ->Name("SelGrpAddrFirstOpen")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

std::optional<TFirstStep> SelectionFirstStep(const std::string& name, const std::string& /*folder*/)
{
    if (name != "selection" && name != "selection-floor")
        return std::nullopt;
    auto project = std::make_shared<TSelectionProject>(8192);
    // What the step shows stays until the process ends: its end is not in the time.
    auto shown = std::make_shared<std::unique_ptr<QWidget>>();
    if (name == "selection-floor")
        return TFirstStep([project, shown] {
            *shown = ShowSelectionFloor(*project);
            return true;
        });
    auto links = std::make_shared<TObjektBasis::TGrpAdrIdList>();
    return TFirstStep([project, shown, links] {
        auto dialog = ShowSelection(*project, *links);
        const bool all = dialog->lvGrpAddrSource->topLevelItemCount() == project->SubGroups;
        *shown = std::move(dialog);
        return all;
    });
}

} // namespace bench
