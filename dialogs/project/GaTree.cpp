/*
 * Turns the project's group-address nodes and the addresses queued for creation into a tree for
 * choosing an address. BuildGaLists flattens main, middle and sub nodes into RecGA lists linked by
 * parent id. AddQueuedGroups appends the queued addresses through TGaList, which finds groups by
 * number and parent and hands out unused ids. BuildGaTree hangs the lists into a TGaNode tree
 * sorted by number at each level. FindGaPath and FindGaSub search the finished tree, and AddGaPath
 * adds a typed address to it, creating missing main and middle nodes.
 */
#include "dialogs/project/GaTree.h"

#include "texts/Spraddrlink.h"
#include "texts/Sprcheckga.h"
#include "dialogs/project/GrpAddrValue.h"
#include "outside/addrlink/SorvGrpAdrMain.h"
#include "outside/addrlink/SorvGrpAdrMiddle.h"
#include "outside/addrlink/SorvGrpAdrSub.h"

#include <algorithm>

namespace {

std::string Numbered(const std::string& format, std::int32_t number)
{
    std::string text = format;
    // Only the first "%d" is replaced, so a format "x %d" with 4 gives "x 4", and a format without
    // "%d" comes back unchanged.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

std::string SubText(std::int32_t number, const std::string& name)
{
    // E.g. number 5 and name "Licht" give "[5]Licht".
    return "[" + std::to_string(number) + "]" + name;
}

// The groups of a list by the id of their parent, each parent's in list order.
class TGaChildren {
public:
    explicit TGaChildren(const std::vector<RecGA>& groups)
    {
        // Holds pointers into the vector, so the vector must not grow or move while this index is
        // in use.
        for (const RecGA& group : groups)
            children_[group.Parent].push_back(&group);
    }
    const std::vector<const RecGA*>& Of(std::int32_t parent) const
    {
        static const std::vector<const RecGA*> none;
        const auto found = children_.find(parent);
        return found == children_.end() ? none : found->second;
    }

private:
    std::unordered_map<std::int32_t, std::vector<const RecGA*>> children_;
};

} // namespace

// taken_ marks the ids in use; negative ids and ids beyond its size are not marked. With n groups
// the size is n + room + 2. After at most room appends, at most n + room ids are marked, so FreeId
// still finds an unmarked index.
TGaList::TGaList(std::vector<RecGA>& groups, std::size_t room)
    : groups_(groups), taken_(groups.size() + room + 2, false)
{
    for (const RecGA& group : groups)
        if (group.Id >= 0 && static_cast<std::size_t>(group.Id) < taken_.size())
            taken_[static_cast<std::size_t>(group.Id)] = true;
}

std::uint64_t TGaList::Key(std::int32_t number, std::int32_t parent)
{
    // The parent goes in the high 32 bits and the number in the low 32. Parent 3 and number 5 give
    // 0x0000000300000005, and a negative parent fills the high half with its two's-complement
    // bits.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(parent)) << 32 | static_cast<std::uint32_t>(number);
}

std::optional<std::int32_t> TGaList::Find(std::int32_t number, std::int32_t parent)
{
    // The index is built on the first Find only. try_emplace keeps the first group with a repeated
    // number and parent, in list order.
    if (!indexed_) {
        first_.reserve(groups_.size());
        for (const RecGA& group : groups_)
            first_.try_emplace(Key(group.Number, group.Parent), group.Id);
        indexed_ = true;
    }
    const auto found = first_.find(Key(number, parent));
    return found == first_.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

std::int32_t TGaList::FreeId()
{
    // Ids are only ever added, so the smallest free one never goes down.
    while (static_cast<std::size_t>(free_) < taken_.size() && taken_[static_cast<std::size_t>(free_)])
        ++free_;
    return free_;
}

std::int32_t TGaList::Append(RecGA group)
{
    // Any id already in the passed group is replaced by the smallest free one.
    group.Id = FreeId();
    if (static_cast<std::size_t>(group.Id) < taken_.size())
        taken_[static_cast<std::size_t>(group.Id)] = true;
    // Before the first Find there is no index yet, and building it later will include this group;
    // once the index exists, it has to be updated here.
    if (indexed_)
        first_.try_emplace(Key(group.Number, group.Parent), group.Id);
    groups_.push_back(std::move(group));
    // The vector may reallocate on this push, so pointers taken into the list earlier are no
    // longer valid.
    return groups_.back().Id;
}

bool BuildGaLists(const TGrpAdrNodes::TMap& mainNodes, const TGrpAdrNodes::TMap& midSubNodes, bool threeLevels,
                  const TNewGroupAddrList& queued, TGaLists& out)
{
    // The lists are built in a local and moved to out only at the end, so a return of false leaves
    // out untouched.
    TGaLists lists;
    for (const auto& [key, node] : mainNodes) {
        const auto* main = dynamic_cast<const TSorvGrpAdrMain*>(node);
        if (!main)
            continue;
        if (!main->GetGroup())
            return false;
        lists.Main.push_back({main->GetGroup()->GetEtsId(), 0, main->GetGroupNumber(), main->GetName(true), 0, 0});
    }
    lists.Sub.reserve(midSubNodes.size() + queued.size());
    // With two levels a sub group hangs below the main group of its host middle group.
    std::unordered_map<std::int32_t, std::int32_t> mainOfMiddle;
    // Middle groups are gathered in a first pass, so the middle-to-main map is complete before any
    // sub group is placed, whatever the node order.
    for (const auto& [key, node] : midSubNodes) {
        if (const auto* middle = dynamic_cast<const TSorvGrpAdrMiddle*>(node)) {
            if (!middle->GetGroup())
                return false;
            const TEtsMiddleGroup& group = *middle->GetGroup();
            lists.Middle.push_back(
                {group.GetEtsId(), group.GetParentId(), middle->GetGroupNumber(), middle->GetName(true), 0, 0});
            mainOfMiddle[group.GetEtsId()] = group.GetParentId();
        }
    }
    for (const auto& [key, node] : midSubNodes) {
        if (const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node)) {
            if (!sub->GetGroup())
                return false;
            const TEtsSubGroup& group = *sub->GetGroup();
            const std::uint16_t address = sub->GetGroupAddress(key);
            std::int32_t parent = group.GetParentId();
            auto number = static_cast<std::int16_t>(sub->GetGroupNumber());
            // With two levels a sub group takes the main group of its middle group as parent,
            // keeping its own parent if that middle group is unknown. Its number becomes the low
            // 11 bits of the address: 0x0A05 gives 0x205, which is 517.
            if (!threeLevels) {
                if (const auto main = mainOfMiddle.find(parent); main != mainOfMiddle.end())
                    parent = main->second;
                number = static_cast<std::int16_t>(address & 0x7FF);
            }
            lists.Sub.push_back({group.GetEtsId(), parent, number, sub->GetName(true), sub->GetSubAdrTyp(), address});
        }
    }

    AddQueuedGroups(queued, threeLevels, lists);
    out = std::move(lists);
    return true;
}

void AddQueuedGroups(const TNewGroupAddrList& queued, bool threeLevels, TGaLists& lists)
{
    // Each list gets room for one append per queued address, the most it can receive.
    TGaList mains(lists.Main, queued.size());
    TGaList middles(lists.Middle, queued.size());
    TGaList subs(lists.Sub, queued.size());
    for (const RecNewGroupAddr& address : queued) {
        const TGrpAddrParts parts =
            GetMainMiddleAndSubGroupAddr(static_cast<std::uint16_t>(address.Address), threeLevels);
        // Main groups are matched by number under parent 0, the parent BuildGaLists gives them. A
        // missing one is appended with a numbered text, and its new id becomes the parent.
        const std::optional<std::int32_t> main = mains.Find(parts.Main, 0);
        std::int32_t parent =
            main ? *main : mains.Append({0, 0, parts.Main, Numbered(Sprcheckga::Text8019, parts.Main), 0, 0});
        if (threeLevels) {
            const std::int32_t mainId = parent;
            const std::optional<std::int32_t> middle = middles.Find(parts.Middle, mainId);
            parent =
                middle ? *middle
                       : middles.Append({0, mainId, parts.Middle, Numbered(Sprcheckga::Text8020, parts.Middle), 0, 0});
        }
        // The sub group is always appended, even when one with the same number already exists.
        subs.Append({0, parent, parts.Sub, SubText(parts.Sub, address.Name), address.SubAdrTyp,
                     static_cast<std::uint16_t>(address.Address)});
    }
}

TGaNode* TGaNode::Add(TGaNode node)
{
    // Parent is set before the move, so it points at this node. The returned pointer stays valid
    // when the vector grows, because children are held by unique_ptr.
    node.Parent = this;
    Children.push_back(std::make_unique<TGaNode>(std::move(node)));
    return Children.back().get();
}

TGaNode* TGaNode::FindChild(std::int32_t number) const
{
    // Nodes without data are skipped; when several children have the same number, the first one
    // wins.
    for (const auto& child : Children)
        if (child->HasData && child->Number == number)
            return child.get();
    return nullptr;
}

void TGaNode::Sort()
{
    const auto byNumber = [](const auto& a, const auto& b) { return a->Number < b->Number; };
    // stable_sort keeps list order among equal numbers, and the check skips levels already in
    // order. Every level below is then sorted in turn.
    if (!std::is_sorted(Children.begin(), Children.end(), byNumber))
        std::stable_sort(Children.begin(), Children.end(), byNumber);
    for (const auto& child : Children)
        child->Sort();
}

std::unique_ptr<TGaNode> BuildGaTree(const TGaLists& lists, bool threeLevels)
{
    auto root = std::make_unique<TGaNode>();
    root->Text = Spraddrlink::Text1023;
    const auto group = [](const RecGA& ga, int image) {
        TGaNode node;
        node.Text = ga.Text;
        node.Image = image;
        node.HasData = true;
        node.Number = ga.Number;
        // Only sub nodes carry a type and an address; main and middle nodes get 0 for both.
        node.SubAdrTyp = image == TGaNode::ImageSub ? ga.SubAdrTyp : 0;
        node.Address = image == TGaNode::ImageSub ? ga.Address : 0;
        return node;
    };
    const TGaChildren middles(lists.Middle);
    const TGaChildren subs(lists.Sub);
    const auto addSubs = [&](TGaNode& parent, std::int32_t parentId) {
        const std::vector<const RecGA*>& below = subs.Of(parentId);
        parent.Children.reserve(below.size());
        for (const RecGA* sub : below)
            parent.Add(group(*sub, TGaNode::ImageSub));
    };
    root->Children.reserve(lists.Main.size());
    for (const RecGA& main : lists.Main) {
        TGaNode* mainNode = root->Add(group(main, TGaNode::ImageMain));
        // With two levels, sub groups hang under main ids; with three, only under middle ids. A
        // sub group whose parent id matches no group placed here never enters the tree.
        if (!threeLevels) {
            addSubs(*mainNode, main.Id);
            continue;
        }
        const std::vector<const RecGA*>& below = middles.Of(main.Id);
        mainNode->Children.reserve(below.size());
        for (const RecGA* middle : below)
            addSubs(*mainNode->Add(group(*middle, TGaNode::ImageMiddle)), middle->Id);
    }
    // Sorting once at the end puts every level of the tree in ascending number order.
    root->Sort();
    return root;
}

TGaNode* FindGaPath(const TGaNode& root, std::int32_t main, std::int32_t middle, std::int32_t subNumber,
                    bool threeLevels)
{
    // With two levels the middle number is ignored; a missing step anywhere gives null.
    TGaNode* node = root.FindChild(main);
    if (node && threeLevels)
        node = node->FindChild(middle);
    return node ? node->FindChild(subNumber) : nullptr;
}

const TGaNode* FindGaSub(const TGaNode& node, std::uint32_t address)
{
    // The search goes depth first, parent before children, so it returns the first sub node with
    // the address in the tree's current order.
    if (node.IsSub() && node.Address == address)
        return &node;
    for (const auto& child : node.Children)
        if (const TGaNode* found = FindGaSub(*child, address))
            return found;
    return nullptr;
}

TGaNode* AddGaPath(TGaNode& root, std::int32_t main, std::int32_t middle, std::int32_t subNumber,
                   const std::string& name, std::int32_t subAdrTyp, std::uint16_t address, bool threeLevels,
                   std::vector<TGaNode*>& added)
{
    const auto group = [](const std::string& text, int image, std::int32_t number) {
        TGaNode node;
        node.Text = text;
        node.Image = image;
        node.HasData = true;
        node.Number = number;
        return node;
    };
    // Existing main and middle nodes are reused by number; only missing ones are created.
    TGaNode* parent = root.FindChild(main);
    if (!parent) {
        parent = root.Add(group(Numbered(Sprcheckga::Text8019, main), TGaNode::ImageMain, main));
        added.push_back(parent);
    }
    if (threeLevels) {
        TGaNode* middleNode = parent->FindChild(middle);
        if (!middleNode) {
            middleNode = parent->Add(group(Numbered(Sprcheckga::Text8020, middle), TGaNode::ImageMiddle, middle));
            added.push_back(middleNode);
        }
        parent = middleNode;
    }
    TGaNode sub = group(SubText(subNumber, name), TGaNode::ImageSub, subNumber);
    sub.SubAdrTyp = subAdrTyp;
    sub.Address = address;
    // The sub node is always new, so a number already present ends up on two nodes. added lists
    // the new nodes in creation order, parents before children, and the tree owns all of them.
    TGaNode* subNode = parent->Add(std::move(sub));
    added.push_back(subNode);
    return subNode;
}
