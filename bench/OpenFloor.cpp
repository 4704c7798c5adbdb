/*
 * Reproduces the floor of the editor's open of a device: a model read headless from the project,
 * the device's objects and their group-address links read with one SQL query, a plain Qt window
 * with a tree of the objects and a table of one node's children, shown and painted, and the
 * recovery mark written to a settings file. Prepare comes before each Step, and a step's model and
 * window live until the next Prepare drops them. Step runs Read, Show and MarkOpen in that order
 * and stops at the first that returns false.
 */
#include "bench/OpenFloor.h"

#include "projectdb/SqlStatement.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QTableWidget>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace bench {

namespace {

// The floors' recovery mark in a settings file of their own, written whole as the editor writes
// its mark: set at an open with the file and its folder synced, taken back without a sync.
void WriteMark(const std::string& file, std::string_view value, platform::TDurability durability)
{
    platform::TIniFileEdit settings(file);
    if (settings.SetValue("Options", "NotClosed", value))
        settings.Save(durability);
}

std::string MarkFile(const std::string& folder)
{
    // The folder is joined without a separator, so it must end in '/': "/tmp/p/" gives
    // "/tmp/p/home/floor.ini".
    return folder + "home/floor.ini";
}

// The nodes of the device's data objects in a bare Qt tree: one item per object below its
// parent's, the object's name its text. Hands back the first top-level item.
QTreeWidgetItem* FillTree(QTreeWidget& tree, const TDeviceInstanz& device)
{
    const auto& objects = device.GetDataPointerMap();
    QHash<std::int32_t, QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(objects.size()));
    // Every item is made before any is linked, so a child met before its parent in the map still
    // finds that parent.
    for (const auto& [handle, object] : objects)
        items.insert(handle, new QTreeWidgetItem({QString::fromStdString(object->GetName(false))}));
    QList<QTreeWidgetItem*> top;
    for (const auto& [handle, object] : objects) {
        QTreeWidgetItem* item = items.value(handle);
        // QHash::value gives null for a handle not in the map; such objects, and any object naming
        // itself as its parent, become top-level items.
        if (QTreeWidgetItem* parent = items.value(object->GetParentHandle()); parent && parent != item)
            parent->addChild(item);
        else
            top.append(item);
    }
    tree.addTopLevelItems(top);
    return top.isEmpty() ? nullptr : top.front();
}

} // namespace

void TakeOpenFloorMarkBack(const std::string& folder)
{
    WriteMark(MarkFile(folder), "", platform::TDurability::Replaced);
}

TOpenFloor::TOpenFloor(testsupport::DeviceProject& project)
    : project_(project), database_(project.ProjectPath()), markFile_(MarkFile(project.Folder()))
{
}

bool TOpenFloor::Prepare()
{
    window_.reset();
    // The window and the model are dropped before the new model is made, so no two models are
    // alive at once.
    device_.reset();
    device_ = project_.MakeDevice();
    WriteMark(markFile_, "", platform::TDurability::Replaced);
    return true;
}

bool TOpenFloor::Read()
{
    if (!device_->GetDataFromServer(project_.Window(), false))
        return Fail("the floor's open failed");
    host::TSqlStatement objects(database_.Sql(),
                                "SELECT o.id, o.number, o.comm_object_id, l.sub_group_id, l.send_flag, "
                                "(mg.number << 11) | (mi.number << 8) | sg.number "
                                "FROM device_object o LEFT JOIN sub_to_object l ON l.device_object_id = o.id "
                                "LEFT JOIN sub_group sg ON sg.id = l.sub_group_id "
                                "LEFT JOIN middle_group mi ON mi.id = sg.middle_group_id "
                                "LEFT JOIN main_group mg ON mg.id = mi.main_group_id "
                                "WHERE o.device_id = ?1 ORDER BY o.id");
    objects.Bind(1, static_cast<std::int64_t>(testsupport::DeviceProject::DeviceId));
    std::vector<std::array<std::int64_t, 6>> rows;
    while (objects.Step())
        rows.push_back({objects.Int64(0), objects.Int64(1), objects.Int64(2), objects.Int64(3), objects.Int64(4),
                        objects.Int64(5)});
    // Keeps the rows from being optimised away, since nothing else reads them.
    benchmark::DoNotOptimize(rows.data());
    return true;
}

bool TOpenFloor::Show()
{
    window_ = std::make_unique<QWidget>();
    // The layout and the widgets are children of window_, so the next Prepare's reset deletes them
    // all.
    auto* layout = new QHBoxLayout(window_.get());
    auto* tree = new QTreeWidget(window_.get());
    auto* grid = new QTableWidget(window_.get());
    layout->addWidget(tree);
    layout->addWidget(grid);
    window_->resize(800, 600);
    const QTreeWidgetItem* node = FillTree(*tree, *device_);
    tree->expandToDepth(0);
    // The node's rows beside the tree: its children, name and value.
    const int count = node != nullptr ? node->childCount() : 0;
    grid->setColumnCount(2);
    grid->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(node->child(row)->text(0)));
        grid->setItem(row, 1, new QTableWidgetItem(QString::number(row)));
    }
    window_->show();
    // Processing the pending events makes the show and the paint happen within the step rather
    // than after it.
    QApplication::processEvents();
    return true;
}

bool TOpenFloor::MarkOpen()
{
    WriteMark(markFile_, "1", platform::TDurability::Lasting);
    return true;
}

bool TOpenFloor::Fail(const std::string& failure)
{
    failure_ = failure;
    return false;
}

} // namespace bench
