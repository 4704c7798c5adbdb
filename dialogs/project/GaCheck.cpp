/*
 * Builds and checks the table of group addresses used by imported records. CollectUsedGroupAddr
 * files the address of each communication object, and those of its child records, into the map
 * through CheckAndSaveGroupAddr. AbgleichStatusUsedGroupAddr and CreateFailedGa then look each
 * entry up among the project's sub groups, through an address index built once per call, and set
 * its status and target. Status changes here go through SetStatus, so the status text always
 * matches the status. CompareGaRows orders the rows for the list.
 */
#include "dialogs/project/GaCheck.h"

#include "texts/Spraddrlink.h"
#include "texts/Sprcheckga.h"
#include "dialogs/project/GrpAddrValue.h"
#include "outside/addrlink/SorvGrpAdrSub.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::int16_t TypKommunikationsObjekt = 806;

// The returned reference must outlive the call. The texts are static, and the invalid case copies
// the character array once into a function-local static string. gsFehlt, and any value outside the
// enum, get the missing text.
const std::string& StatusText(TEnumGaStatus status)
{
    switch (status) {
    case gsOk:
        return Sprcheckga::Text8004;
    case gsFalscherTyp:
        return Sprcheckga::Text8005;
    case gsUngueltig: {
        static const std::string imported = ImportedInvalidAddressText;
        return imported;
    }
    case gsFehlt:
        break;
    }
    return Sprcheckga::Text8006;
}

void SetStatus(TRecGroupAddrInfo& entry, TEnumGaStatus status)
{
    entry.Status = status;
    entry.StatusText = StatusText(status);
}

// Three-way comparison using only operator<, e.g. Order(3, 7) gives -1 and Order(7, 7) gives 0.
template <class T>
int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

std::string GetObjTypText(int typ)
{
    static const std::array<const std::string*, 17> texts{
        &Spraddrlink::Text1000, &Spraddrlink::Text1001, &Spraddrlink::Text1002, &Spraddrlink::Text1003,
        &Spraddrlink::Text1004, &Spraddrlink::Text1005, &Spraddrlink::Text1006, &Spraddrlink::Text1007,
        &Spraddrlink::Text1008, &Spraddrlink::Text1009, &Spraddrlink::Text1010, &Spraddrlink::Text1011,
        &Spraddrlink::Text1013, &Spraddrlink::Text1015, &Spraddrlink::Text1016, &Spraddrlink::Text1033,
        &Spraddrlink::Text1017,
    };
    // The code is read as a signed byte, so 255 becomes -1 and 263 becomes 7. Negative codes and
    // codes from 17 up get the unknown-type text followed by that signed number.
    const int code = static_cast<std::int8_t>(typ);
    if (code >= 0 && code < static_cast<int>(texts.size()))
        return *texts[static_cast<std::size_t>(code)];
    return Spraddrlink::Text1018 + " " + std::to_string(code);
}

void CheckAndSaveGroupAddr(TUsedGroupAddrMap& map, const TDatenStruktur& r, const TDatenStruktur& o)
{
    // The raw value is kept whole as the key, so values beyond 16 bits still get an entry of their
    // own.
    const auto address = static_cast<unsigned long>(static_cast<std::uint32_t>(r.Param15));
    if (address == 0)
        return;
    const std::string line = "Objekt" + std::to_string(o.Param4) + ": " + o.Name;
    // An address already filed keeps the type and status of the object that filed it first. Each
    // later object only adds its line, inserting the heading first if the text is still empty.
    if (const auto found = map.find(address); found != map.end()) {
        if (found->second.ObjectsText.empty())
            found->second.ObjectsText = Sprcheckga::Text8007;
        found->second.ObjectsText += "\r\n" + line;
        return;
    }
    TRecGroupAddrInfo entry;
    entry.Current = static_cast<std::uint32_t>(address);
    entry.Typ = o.Param8;
    entry.TypText = GetObjTypText(o.Param8);
    entry.ObjectsText = Sprcheckga::Text8007 + "\r\n" + line;
    if (!IsGroupAddress(r.Param15))
        SetStatus(entry, gsUngueltig);
    map.emplace(address, std::move(entry));
}

bool CollectUsedGroupAddr(const TDatenManager<TDatenStruktur>* table, TUsedGroupAddrMap& map)
{
    if (!table)
        return false;
    // The records below each record, in table order, found once.
    std::unordered_map<std::int32_t, std::vector<const TDatenStruktur*>> children;
    // One pass builds the child index, so each object's children take one lookup instead of a scan
    // of the table; each list keeps table order.
    for (const auto& [key, record] : table->GetRecords())
        children[record.Parent].push_back(&record);
    bool any = false;
    for (const auto& [key, object] : table->GetRecords()) {
        if (object.Typ != TypKommunikationsObjekt)
            continue;
        // This becomes true for every communication object, even one whose addresses are all 0, so
        // the result says objects exist, not that anything was filed.
        any = true;
        // The object's own address is filed first, then each child's; all of them carry the
        // object's line and type.
        CheckAndSaveGroupAddr(map, object, object);
        if (const auto below = children.find(object.Handle); below != children.end())
            for (const TDatenStruktur* child : below->second)
                CheckAndSaveGroupAddr(map, *child, object);
    }
    return any;
}

std::string GaCurrentText(const TRecGroupAddrInfo& entry, bool threeLevels)
{
    // The raw number is shown because the 16-bit cast below would wrap it: 70000 would print as
    // 4464.
    if (entry.Status == gsUngueltig)
        return std::to_string(static_cast<std::int32_t>(entry.Current));
    return GrpAddrString(static_cast<std::uint16_t>(entry.Current), threeLevels);
}

namespace {

// The sub groups of one address, in the order of the node map.
using TSubs = std::vector<const TSorvGrpAdrSub*>;

// The first suiting sub group wins and sets id; otherwise id is left untouched. An empty list
// stays missing, and a non-empty list with no suiting sub group gives wrong type.
TEnumGaStatus StatusAmong(const TSubs& subs, int typ, std::int32_t& id)
{
    TEnumGaStatus status = gsFehlt;
    for (const TSorvGrpAdrSub* sub : subs) {
        if (GrpAddrSuitsObjTyp(sub->GetSubAdrTyp(), typ)) {
            id = sub->GetEtsId();
            return gsOk;
        }
        status = gsFalscherTyp;
    }
    return status;
}

// The project's sub groups by address, made once for a check of many addresses.
class TSubsByAddress {
public:
    explicit TSubsByAddress(const TGrpAdrNodes::TMap& nodes)
    {
        // Pointers into the node map are kept, so the map must outlive the index. For each address
        // they follow map order, so the chosen sub group is the one KonvertEtsGAId would pick.
        for (const auto& [key, node] : nodes)
            if (const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node))
                subs_[sub->GetGroupAddress(key)].push_back(sub);
    }
    TEnumGaStatus Status(std::uint32_t address, int typ, std::int32_t& id) const
    {
        const auto found = subs_.find(address);
        return found == subs_.end() ? gsFehlt : StatusAmong(found->second, typ, id);
    }

private:
    std::unordered_map<std::uint32_t, TSubs> subs_;
};

} // namespace

TEnumGaStatus KonvertEtsGAId(const TGrpAdrNodes::TMap& nodes, std::uint32_t address, int typ, std::int32_t& id)
{
    TSubs subs;
    for (const auto& [key, node] : nodes) {
        const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node);
        if (sub && sub->GetGroupAddress(key) == address)
            subs.push_back(sub);
    }
    return StatusAmong(subs, typ, id);
}

bool AbgleichStatusUsedGroupAddr(TUsedGroupAddrMap& map, const TGrpAdrNodes::TMap& nodes, bool copy)
{
    const TSubsByAddress subs(nodes);
    bool allOk = true;
    for (auto& [address, entry] : map) {
        // An invalid entry loses its target and fails the check, but its status is not rewritten.
        if (entry.Status == gsUngueltig) {
            entry.Target = 0;
            allOk = false;
            continue;
        }
        // Only an entry whose target is 0 and differs from its current address reaches the lookup;
        // any set target counts as Ok.
        if (entry.Target == entry.Current || entry.Target != 0) {
            SetStatus(entry, gsOk);
            continue;
        }
        std::int32_t id = 0;
        const TEnumGaStatus status = subs.Status(entry.Current, entry.Typ, id);
        SetStatus(entry, status);
        // Copying the address into the target makes later calls skip the lookup for this entry.
        if (status == gsOk && copy)
            entry.Target = entry.Current;
        if (status != gsOk)
            allOk = false;
    }
    return allOk;
}

void CreateFailedGa(TUsedGroupAddrMap& map, const TGrpAdrNodes::TMap& nodes, TNewGroupAddrList& toCreate)
{
    const TSubsByAddress subs(nodes);
    for (auto& [address, entry] : map) {
        if (entry.Status == gsUngueltig || entry.Target == entry.Current || entry.Target != 0)
            continue;
        std::int32_t id = 0;
        // Only an address that no sub group has is queued; one held by a sub group of the wrong
        // type is left as it is.
        if (subs.Status(entry.Current, entry.Typ, id) != gsFehlt)
            continue;
        // The target now equals the address, so a later call on the same map skips this entry
        // instead of queuing it again.
        entry.Target = entry.Current;
        SetStatus(entry, gsOk);
        toCreate.push_back(RecNewGroupAddr{entry.Current, Sprcheckga::Text8018, entry.Typ - 1});
    }
}

int CompareGaRows(const TRecGroupAddrInfo* a, const TRecGroupAddrInfo* b, int column, bool ascending)
{
    if (!a || !b)
        return 0;
    int result = 0;
    switch (column) {
    case 0:
        result = Order(a->Current, b->Current);
        break;
    case 1:
        result = Order(a->Target, b->Target);
        break;
    case 2:
        result = Order(a->Typ, b->Typ);
        break;
    // Column 3, and every other value including negative ones, sorts by status.
    default:
        result = Order(static_cast<int>(a->Status), static_cast<int>(b->Status));
        break;
    }
    return ascending ? result : -result;
}
