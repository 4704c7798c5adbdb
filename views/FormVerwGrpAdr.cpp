// The configuration window's group-address levels: loaded when the folder opens, filled one
// level ahead when a node opens, and the nodes of a new group address.

#include "views/FormVerw.h"

#include "device/DataModuleServices.h"
#include "device/DeviceInstanz.h"
#include "product/UpdateGuard.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/SorvGrpAdrBasis.h"
#include "outside/datacore/DataBasis.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwRules.h"
#include "views/ViewMessages.h"

#include <algorithm>

namespace {

// Whether the project's group addresses have a middle group.
bool ThreeLevels()
{
    // With no current data module the answer is three levels; otherwise only a level setting of
    // exactly 3 gives a middle group.
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    return !dataModule || dataModule->GetGrpAdrLevel() == 3;
}

} // namespace

// Only a group-address folder asks the main window, synchronously, to load the group addresses,
// and it opens only on a nonzero answer; for any other node, or none, allow keeps the value it
// came with.
void TFormVerw::TreeExpanding(TTreeNode* node, bool& allow)
{
    LOG_FKT_START("TFormVerw::TreeExpanding");
    TDataBasis* object = node ? node->Data() : nullptr;
    if (object && object->GetTyp() == DT_GRP_ADR_ORDNER)
        allow = platform::SendMessage(MainWindow(), WM_USER_LOADGRPADR, 0, 0) != 0;
}

void TFormVerw::TreeExpanded(TTreeNode* node)
{
    LOG_FKT_START("TFormVerw::TreeExpanded");
    if (!node)
        return;
    // The children are collected first, so the loop walks a fixed list while nodes are made below
    // them; std::max keeps a negative count from reaching reserve.
    std::vector<TTreeNode*> children;
    children.reserve(static_cast<std::size_t>(std::max(node->Count(), 0)));
    for (int i = 0; i < node->Count(); ++i)
        children.push_back(node->Item(i));
    const TUpdateGuard<TTreeView*> guard(Tree);
    const platform::TCursorHourGlass hourGlass;
    // The sort type is saved here and put back at the end only when some child switched sorting
    // off.
    const TSortType sortType = Tree->SortType();
    bool sortChanged = false;
    const bool threeLevels = ThreeLevels();
    for (TTreeNode* child : children) {
        TDataBasis* object = child->Data();
        const int typ = object ? object->GetTyp() : 0;
        // Types outside DT_SORV_GRP_ADR_MAIN up to 5006 are skipped; inside that range sorting
        // goes off, even for types above DT_SORV_GRP_ADR_SUB that make no nodes.
        if (typ < DT_SORV_GRP_ADR_MAIN || typ > 5006)
            continue;
        Tree->SetSortType(stNone);
        sortChanged = true;
        if (typ > DT_SORV_GRP_ADR_SUB)
            continue;
        // Without the node map the whole loop ends after one message; the sort type is still
        // restored below.
        if (!grpAdrNodes_) {
            platform::MessageBox("Group address map not found.\nAbort function", "TFormVerw::TreeExpanding",
                                 platform::MB_OK);
            break;
        }
        // A sub group has no level below it, and without the device's ETS group addresses there is
        // nothing to look up.
        if (typ == DT_SORV_GRP_ADR_SUB || !device_ || !device_->EtsGruppenAdressen)
            continue;
        // The map holds only the groups one level below the child that already have entries in the
        // node map, so each opened node is filled one level ahead.
        TCtrlTree::TGrpAdrMap below =
            views::GroupsBelow(object, *device_->EtsGruppenAdressen, grpAdrNodes_->Map(), threeLevels);
        CtrlTree->MakeGrpAdrNode(&below, child);
    }
    if (sortChanged)
        Tree->SetSortType(sortType);
}

void TFormVerw::CreateGroupAddressNodes(TSorvGrpAdrBasis* main, TSorvGrpAdrBasis* middle, TSorvGrpAdrBasis* sub,
                                        bool makeVisible)
{
    LOG_FKT_START("TFormVerw::CreateGroupAddressNodes");
    // Without the group-address folder no node is added and nothing is posted.
    if (!grpAdrFolder_) {
        platform::MessageBox("Can't find Groupaddress folder.", "error (TDeviceInstanz::InsertGrpAdr)",
                             platform::MB_OK);
        return;
    }
    TDataBasis* mainObject = main;
    TDataBasis* middleObject = middle;
    TDataBasis* subObject = sub;
    TDataBasis* reported = nullptr;
    // Objects that are null or already have a node are skipped; reported keeps the parent of the
    // first node added, e.g. with main already shown and middle new it is the main object.
    const auto add = [&](TDataBasis* parent, TDataBasis* object) {
        if (!object || NodeOf(object))
            return;
        AddChildNode2Data(parent, object, makeVisible);
        if (!reported)
            reported = parent;
    };
    add(grpAdrFolder_, mainObject);
    // Three levels chain folder, main, middle, sub; with two levels sub hangs directly under main
    // and middle is ignored.
    if (ThreeLevels()) {
        add(mainObject, middleObject);
        add(middleObject, subObject);
    } else {
        add(mainObject, subObject);
    }
    if (!reported)
        return;
    if (makeVisible) {
        // Expanding a new group may have made the nodes below it already: the new address shows
        // all the same, and the node the user works on stays in view.
        if (TTreeNode* node = NodeOf(subObject))
            node->MakeVisible();
        if (TTreeNode* selected = Tree->Selected())
            Tree->scrollToItem(selected);
    }
    // wParam 1 and lParam the parent of the topmost node added tell the main window where the new
    // nodes start.
    platform::PostMessage(MainWindow(), WM_USER_GRPADRNODESCREATED, 1, reinterpret_cast<platform::LPARAM>(reported));
}
