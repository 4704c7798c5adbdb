#pragma once

#include "device/GrpAdrNodes.h"
#include "platform/WindowMessages.h"

// A node of class TNode (a main or middle group's) over the group, placed by its group number;
// it takes the constant handle of every group node.
template <class TNode, class TGroup>
TGrpAdrNodes::TNodePtr<> MakeGroupNode(TGrpAdrNodes& nodes, platform::HWND window, TGroup* group)
{
    auto node = nodes.Make<TNode>(window, 0, 0, "", GrpAdrNodeHandle, group);
    node->SetPosId(node->GetGroupNumber());
    return node;
}
