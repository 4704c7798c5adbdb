// The middle- and sub-group nodes of a model, below its main-group nodes.

#include "device/GrpAdrSubNodes.h"

#include "device/DeviceInstanz.h"
#include "device/DataModuleServices.h"
#include "device/GrpAdrGroupNode.h"
#include "outside/addrlink/SorvGrpAdrMain.h"
#include "outside/addrlink/SorvGrpAdrMiddle.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

namespace {

TGrpAdrNodes::TNodePtr<> MakeSubNode(TGrpAdrNodes& nodes, platform::HWND window, TEtsSubGroup* group, bool threeLevels)
{
    auto node = nodes.Make<TSorvGrpAdrSub>(window, 0, 0, "", GrpAdrNodeHandle, group);
    node->SetPosId(threeLevels ? node->GetGroupNumber() : node->GetGroupAddress(0) & 0x7FF);
    node->SetSubAdrTyp(group ? group->GetTyp() : -1);
    return node;
}

struct TSubById {
    std::int32_t Id;
    TEtsSubGroup* Group;
};

struct TMiddleById {
    std::int32_t Id;
    TEtsMiddleGroup* Group;
};

bool ById(const TSubById& a, const TSubById& b)
{
    return a.Id < b.Id;
}

// Sorts ids that lie close together (a project numbers its groups one after the other) by
// placing each at its distance from the smallest. False, with subs as they were, for ids spread
// wider than twice their number or for an id given twice.
bool PlaceById(std::vector<TSubById>& subs)
{
    if (subs.empty())
        return true;
    const auto [lowest, highest] = std::minmax_element(subs.begin(), subs.end(), ById);
    const std::int64_t low = lowest->Id;
    const auto span = static_cast<std::size_t>(std::int64_t{highest->Id} - low + 1);
    if (span / 2 > subs.size())
        return false;
    std::vector<TEtsSubGroup*> places(span, nullptr);
    for (const TSubById& sub : subs) {
        TEtsSubGroup*& place = places[static_cast<std::size_t>(sub.Id - low)];
        if (place)
            return false;
        place = sub.Group;
    }
    auto next = subs.begin();
    for (std::size_t offset = 0; offset < span; ++offset)
        if (places[offset])
            *next++ = {static_cast<std::int32_t>(low + static_cast<std::int64_t>(offset)), places[offset]};
    return true;
}

// Sorts by id: ids close together by their places, others a byte of the id at a time from the
// lowest (stable; a byte that all ids share takes no pass).
void SortById(std::vector<TSubById>& subs)
{
    if (std::is_sorted(subs.begin(), subs.end(), ById) || PlaceById(subs))
        return;
    const auto key = [](const TSubById& sub) { return static_cast<std::uint32_t>(sub.Id) ^ 0x80000000u; };
    constexpr unsigned Bytes = 4;
    std::array<std::array<std::size_t, 256>, Bytes> counts{};
    for (const TSubById& sub : subs)
        for (unsigned byte = 0; byte < Bytes; ++byte)
            ++counts[byte][(key(sub) >> (8 * byte)) & 0xFF];
    std::vector<TSubById> sorted(subs.size());
    for (unsigned byte = 0; byte < Bytes; ++byte) {
        std::array<std::size_t, 256>& start = counts[byte];
        if (std::find(start.begin(), start.end(), subs.size()) != start.end())
            continue;
        std::exclusive_scan(start.begin(), start.end(), start.begin(), std::size_t{0});
        for (const TSubById& sub : subs)
            sorted[start[(key(sub) >> (8 * byte)) & 0xFF]++] = sub;
        subs.swap(sorted);
    }
}

} // namespace

void TGrpAdrSubNodes::MakeMidSubAdrGrp()
{
    LOG_FKT_START("TDeviceInstanz::MakeMidSubAdrGrp");
    if (!model_.EtsGruppenAdressen)
        return;
    const platform::HWND window = model_.ModelWindow();
    // The middle groups by id, each with the group of its node: the node filed already, or the
    // one filed below among the sub nodes.
    std::map<int, TEtsMiddleGroup*> middles;
    std::vector<TMiddleById> newMiddles;
    for (const auto& [id, node] : model_.MainGroupNodes.Map()) {
        auto* mainNode = dynamic_cast<TSorvGrpAdrMain*>(node);
        if (!mainNode)
            continue;
        for (TEtsMiddleGroup* middle = model_.EtsGruppenAdressen->GetMiddleGroupFirst(mainNode->GetGroup()); middle;
             middle = model_.EtsGruppenAdressen->GetMiddleGroupNext(mainNode->GetGroup())) {
            const int middleId = middle->GetEtsId();
            if (TSorvGrpAdrBasis* filed = model_.GrpAdrNodes.Find(middleId)) {
                if (auto* middleNode = dynamic_cast<TSorvGrpAdrMiddle*>(filed))
                    middles.emplace(middleId, middleNode->GetGroup());
            } else if (middles.emplace(middleId, middle).second) {
                newMiddles.push_back({middleId, middle});
            }
        }
    }

    std::vector<TSubById> subs;
    for (const auto& [id, middle] : middles) {
        for (TEtsSubGroup* sub = model_.EtsGruppenAdressen->GetSubGroupFirst(middle); sub;
             sub = model_.EtsGruppenAdressen->GetSubGroupNext(middle))
            subs.push_back({sub->GetEtsId(), sub});
    }
    SortById(subs);
    std::sort(newMiddles.begin(), newMiddles.end(),
              [](const TMiddleById& a, const TMiddleById& b) { return a.Id < b.Id; });

    // The middle and sub nodes are filed in order of id, each at the end of those filed before it
    // without a search (a project may number its sub groups across its middle groups); a middle
    // node before a sub node of its id, which then is not made.
    // On a reload most of the sub nodes are filed already.
    model_.GrpAdrNodes.Reserve(std::max(model_.GrpAdrNodes.Map().size(), newMiddles.size() + subs.size()));
    const bool threeLevels = CurrentGrpAdrLevel() == 3;
    auto nextMiddle = newMiddles.begin();
    const auto fileMiddlesUpTo = [&](std::int32_t last) {
        for (; nextMiddle != newMiddles.end() && nextMiddle->Id <= last; ++nextMiddle) {
            TEtsMiddleGroup* group = nextMiddle->Group;
            model_.GrpAdrNodes.FindOrInsert(
                nextMiddle->Id, [&] { return MakeGroupNode<TSorvGrpAdrMiddle>(model_.GrpAdrNodes, window, group); });
        }
    };
    for (const TSubById& sub : subs) {
        fileMiddlesUpTo(sub.Id);
        model_.GrpAdrNodes.FindOrInsert(
            sub.Id, [&] { return MakeSubNode(model_.GrpAdrNodes, window, sub.Group, threeLevels); });
    }
    fileMiddlesUpTo(std::numeric_limits<std::int32_t>::max());
}

bool TGrpAdrSubNodes::InsertGrpAddr(std::uint16_t address, TEtsMainGroup* main, TEtsMiddleGroup* middle,
                                    TEtsSubGroup* sub)
{
    LOG_FKT_START("TDeviceInstanz::InsertGrpAddr");
    const int mainNumber = (address >> 11) & 15;
    const int middleNumber = (address >> 8) & 7;
    if (model_.EtsGruppenAdressen) {
        if (!main) {
            for (main = model_.EtsGruppenAdressen->GetMainGroupFirst(); main && main->GetNumber() != mainNumber;
                 main = model_.EtsGruppenAdressen->GetMainGroupNext()) {
            }
        }
        if (!middle && main) {
            for (middle = model_.EtsGruppenAdressen->GetMiddleGroupFirst(main);
                 middle && middle->GetNumber() != middleNumber;
                 middle = model_.EtsGruppenAdressen->GetMiddleGroupNext(main)) {
            }
        }
        if (!sub && middle) {
            for (sub = model_.EtsGruppenAdressen->GetSubGroupFirst(middle); sub && sub->GetGrpAddr() != address;
                 sub = model_.EtsGruppenAdressen->GetSubGroupNext(middle)) {
            }
        }
    }

    const platform::HWND window = model_.ModelWindow();
    TSorvGrpAdrBasis* mainNode = nullptr;
    if (main) {
        mainNode = model_.MainGroupNodes.Find(main->GetEtsId());
        if (!mainNode)
            mainNode = model_.mainNodes_.Insert(main);
    }
    const bool threeLevels = CurrentGrpAdrLevel() == 3;
    TSorvGrpAdrBasis* middleNode = nullptr;
    if (threeLevels && middle) {
        middleNode = model_.GrpAdrNodes.Find(middle->GetEtsId());
        if (!middleNode)
            middleNode =
                model_.GrpAdrNodes.Insert(MakeGroupNode<TSorvGrpAdrMiddle>(model_.GrpAdrNodes, window, middle));
    }
    TSorvGrpAdrBasis* subNode = nullptr;
    if (sub) {
        subNode = model_.GrpAdrNodes.Find(sub->GetEtsId());
        if (!subNode)
            subNode = model_.GrpAdrNodes.Insert(MakeSubNode(model_.GrpAdrNodes, window, sub, threeLevels));
    }
    if (model_.MainForm)
        model_.MainForm->CreateGroupAddressNodes(mainNode, middleNode, subNode);
    return true;
}
