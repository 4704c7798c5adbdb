// The configuration window's right pane: the child list or the grid of the selected node, and
// the commands that follow the selection.

#include "views/FormVerw.h"

#include "device/DataModuleWindowServices.h"
#include "device/DeviceInstanz.h"
#include "product/UpdateGuard.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerwRules.h"
#include "views/ListView.h"
#include "views/ViewMessages.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QTextEdit>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

void TFormVerw::AktualisiereAnsicht(TTreeNode* node, int column, int row)
{
    LOG_FKT_START("TFormVerw::AktualisiereAnsicht");
    const bool treeHadFocus = Tree->hasFocus();
    if (!node) {
        // A refresh without a node follows the device: the tree first, then the pane.
        FollowDevice();
        node = Tree->Selected();
    }
    if (!node)
        return;
    if (GridView->isVisible() && GridView->isEnabled() && column >= 0 && row >= 0)
        GridView->setFocus();
    TDrawGridSE& grid = GridView->Grid();
    grid.Clear();
    grid.ClearCellEvents();
    grid.OnEnterCell.Bind([this](TObject* sender, TCell* cell, int cellColumn, int cellRow) {
        GridEnterCell(sender, cell, cellColumn, cellRow);
    });

    TDataBasis* object = node->Data();
    const int style = object ? object->ListStyle() : 0;
    if (style == 0)
        ShowChildList(node);
    else if (style == 1)
        ShowGrid(object, column, row);

    platform::PostMessage(MainWindow(), WM_USER_INFOWINDOWBUILT, 0, reinterpret_cast<platform::LPARAM>(object));
    if (treeHadFocus && Tree->isEnabled() && Tree->isVisible())
        Tree->setFocus();
}

void TFormVerw::ShowChange(int column, int row)
{
    LOG_FKT_START("TFormVerw::ShowChange");
    TDrawGridSE& grid = GridView->Grid();
    if (grid.IsRaising()) {
        // A box of the change's handler runs this; the editor that raised it is still at work.
        changePending_ = true;
        pendingColumn_ = column;
        pendingRow_ = row;
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    const bool inGrid = GridHasFocus();
    // The user works in the tree or the list: the pane follows, the focus and the cell stay away.
    if (focus && !inGrid && isAncestorOf(focus)) {
        AktualisiereAnsicht(nullptr, -1, -1);
        return;
    }
    int userColumn = -1;
    int userRow = -1;
    const bool editing = GridView->isVisible() && grid.GetActiveCell(userColumn, userRow);
    const TCell* userCell = editing ? grid.GetCell(userColumn, userRow) : nullptr;
    if (!userCell) {
        AktualisiereAnsicht(nullptr, column, row);
        return;
    }
    // The cell the person is in: the pane is built again under its editor, which stays as the
    // person has it, with what was typed, caret, selection and focus.
    const int tag = userCell->Tag;
    const int top = GridView->TopRow();
    const bool valueSelected = GridView->EditorValueSelected();
    if (GridView->RebuildUnderEditor([this] { AktualisiereAnsicht(nullptr, -1, -1); }))
        return;
    // Its row is gone or changed: the row of the same tag, if any, is opened anew.
    if (!GridView->isVisible())
        return;
    const TCell* same = grid.GetCell(userColumn, userRow);
    const int again = same && same->Tag == tag ? userRow : grid.FindRow(tag);
    if (again < 0)
        return;
    if (inGrid)
        GridView->setFocus();
    GridView->SetTopRow(top);
    GridView->SetActiveCell(userColumn, again, valueSelected ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void TFormVerw::ShowChildList(TTreeNode* node)
{
    if (RichEditMeld) {
        RichEditMeld->clear();
        lastHelpNumber_ = 0;
    }
    if (Tree->isEnabled() && Tree->isVisible())
        Tree->setFocus();
    const TUpdateGuard<TListView*> guard(ListView);
    ListView->Clear();
    ListView->show();
    GridView->Grid().Clear();
    GridView->hide();
    ListView->setDragEnabled(true);
    const QFontMetrics metrics(ListView->font());
    int widest = 0;
    for (int i = 0; i < node->Count(); ++i) {
        TTreeNode* child = node->Item(i);
        TListItem* item = ListView->Add(child->Text());
        item->SetImageIndex(child->ImageIndex());
        item->SetData(child->Data());
        widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    }
    // A group address lists the objects linked to it; a node without children or objects names
    // itself rather than leave the pane empty.
    if (node->Count() == 0) {
        std::vector<std::string> lines = LinkedObjectLines(node->Data());
        if (lines.empty())
            lines.push_back(node->Text());
        for (const std::string& line : lines) {
            TListItem* item = ListView->Add(line);
            item->SetImageIndex(node->ImageIndex());
            widest = std::max(widest, metrics.horizontalAdvance(item->text()));
        }
    }
    ListView->SetColumnWidth(widest + 50);
}

std::vector<std::string> TFormVerw::LinkedObjectLines(TDataBasis* object) const
{
    auto* group = dynamic_cast<TSorvGrpAdrSub*>(object);
    std::list<RecSubGroupObjekt> linked;
    if (!group || !device_ || !device_->GetObjektDataFromSubGroup(group, linked))
        return {};
    std::vector<std::string> lines;
    for (const RecSubGroupObjekt& entry : linked)
        lines.push_back(views::SubGroupObjectLine(entry));
    return lines;
}

void TFormVerw::ShowGrid(TDataBasis* object, int column, int row)
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    TDrawGridSE& grid = GridView->Grid();
    {
        const TUpdateGuard<TDrawGridSE*> guard(&grid);
        const bool autoSize = DM ? DM->fGridAutoSize : true;
        grid.SetAutoSizeColumns(autoSize);
        grid.DefaultColWidth = autoSize ? 1 : (DM ? DM->GridColDefWidth : grid.DefaultColWidth);
        GridView->show();
        ListView->hide();
        ListView->setDragEnabled(false);
        grid.Clear();
        grid.SetColCount(2);
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetRowCount(0);
    }
    if (column >= 0 && row >= 0)
        GridView->setFocus();
    object->BuildInfoWindow(&grid, ListView, false, column, row);
    // A value whose change would touch a function whose settings could not be read whole is
    // shown, never changed: the device names the rows (all of such a function, a switch that
    // would remove it) and says why.
    std::string refusal;
    std::map<int, std::string> refusals;
    if (device_ && !device_->DeviceData().HeldSettings().Empty()) {
        const TUpdateGuard<TDrawGridSE*> guard(&grid);
        for (int r = 0; r < grid.GetRowCount(); ++r) {
            const TCell* caption = grid.GetCell(0, r);
            const TDataBasis* held = caption ? device_->Product().HeldFunctionOfRow(object, caption->Tag) : nullptr;
            if (!held)
                continue;
            const std::string why = THeldFunctions::HeldChangeRefusal(*held);
            for (int c = 0; c < grid.GetColCount(); ++c)
                if (TCell* cell = grid.GetCell(c, r))
                    cell->ReadOnly = true;
            refusals.emplace(caption->Tag, why);
            if (refusal.empty())
                refusal = why;
        }
    }
    GridView->SetRefusals(std::move(refusals));
    GridView->setToolTip(platform::ToQString(refusal));
}

void TFormVerw::TreeChange(TTreeNode* node)
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    LOG_FKT_START("TFormVerw::TreeChange");
    if (!building_) {
        if (DM && DM->fTableAutoCellActivate)
            AktualisiereAnsicht(node, 1, DM->TableAutoCellActivateRow);
        else
            AktualisiereAnsicht(node, -1, -1);
    }
    CheckActionList(node);
    if (node)
        platform::PostMessage(MainWindow(), WM_USER_UPDATEPREVIEW, 0, reinterpret_cast<platform::LPARAM>(node->Data()));
}

void TFormVerw::CheckActionList(TTreeNode* node)
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    LOG_FKT_START("TFormVerw::CheckActionList");
    if (!node || !DM)
        return;
    DM->ALinkObjToGrpAddr->setEnabled(false);
    DM->AGlobalParameter->setEnabled(false);
    TDataBasis* object = node->Data();
    if (!object)
        return;
    const views::TActionStates states = views::ActionStatesFor(object->GetTyp(), object->GlobalParameterEnabled());
    if (states.DisableCopy)
        DM->ACopy->setEnabled(false);
    DM->ALinkObjToGrpAddr->setEnabled(states.LinkObjToGrpAddr);
    DM->AGlobalParameter->setEnabled(states.GlobalParameter);
}

void TFormVerw::ListViewDblClick()
{
    LOG_FKT_START("TFormVerw::ListViewDblClick");
    const QPoint at = ListView->viewport()->mapFromGlobal(QCursor::pos());
    TListItem* item = ListView->GetItemAt(at.x(), at.y());
    if (!item)
        item = ListView->Selected();
    if (!item || !item->Data())
        return;
    if (TTreeNode* node = NodeOf(item->Data()))
        Tree->SetSelected(node);
}
