/*
 * Builds the dialogs' flat view of a project's sub groups: the host id, the name, the address
 * value looked up by that id, the type, and the address text at the groups' level.
 */
#include "dialogs/project/SubGroupEntry.h"

#include "dialogs/project/GrpAddrValue.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "outside/hostdata/EtsGruppenAdressen.h"

TSubGroupEntry MakeSubGroupEntry(const TSorvGrpAdrSub& sub, const TEtsGruppenAdressen& groups)
{
    const std::int32_t id = sub.GetEtsId();
    const std::uint16_t address = sub.GetGroupAddress(id);
    return TSubGroupEntry{id, sub.GetName(false), GrpAddrString(address, groups.ThreeLevels), address,
                          sub.GetSubAdrTyp()};
}

std::vector<TSubGroupEntry> CollectSubGroups(const TGrpAdrNodes::TMap& nodes, const TEtsGruppenAdressen& groups)
{
    std::vector<TSubGroupEntry> entries;
    entries.reserve(nodes.size());
    // Nodes of any other type are skipped, so the reserve is only an upper bound.
    for (const auto& [id, node] : nodes)
        if (const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node))
            entries.push_back(MakeSubGroupEntry(*sub, groups));
    return entries;
}
