/*
 * Keeps the state of the two-list group-address selection. A source list holds the addresses not
 * linked to the object and a destination list holds the linked ones; both point into entries owned
 * by the model. MakeAdrList fills both lists, and Include, Exclude and their All forms move
 * selected items between them under a maximum count. Sorting keeps each list in its column order,
 * with focus following the focused entry. Result returns the destination's ids plus the links that
 * were never shown.
 */
#include "dialogs/project/SelGrpAddrModel.h"

#include "texts/Spredit.h"
#include "dialogs/project/GrpAddrValue.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

#include <algorithm>
#include <unordered_set>

bool TSelGrpAddrList::HasSelection() const
{
    return std::any_of(Items.begin(), Items.end(), [](const TItem& item) { return item.Selected; });
}

int TSelGrpAddrList::IndexOf(const RAdr* adr) const
{
    const auto found = std::find_if(Items.begin(), Items.end(), [adr](const TItem& item) { return item.Adr == adr; });
    // Returns -1 when the entry is not in the list.
    return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
}

void TSelGrpAddrList::ClearSelection()
{
    for (TItem& item : Items)
        item.Selected = false;
}

void TSelGrpAddrList::SelectOnly(int index)
{
    ClearSelection();
    // There is no range check here; every caller passes an index inside a non-empty list.
    Items[static_cast<std::size_t>(index)].Selected = true;
    Focused = index;
}

namespace {

int CompareNames(const RAdr& a, const RAdr& b)
{
    // Names compare without regard to case after conversion to QString, and the result is reduced
    // to -1, 0 or 1.
    const int result = QString::compare(platform::ToQString(a.Name), platform::ToQString(b.Name), Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The address column is sorted at every opening: its compare is small enough to be inlined.
int Compare(const RAdr* a, const RAdr* b, int column, bool ascending)
{
    // A null entry compares as equal to anything.
    if (!a || !b)
        return 0;
    // Column 0 sorts by the numeric address and any other column by name; descending order negates
    // the result.
    const int result = column == 0 ? (a->Adr > b->Adr) - (a->Adr < b->Adr) : CompareNames(*a, *b);
    return ascending ? result : -result;
}

} // namespace

int CompareSelItems(const RAdr* a, const RAdr* b, int column, bool ascending)
{
    return Compare(a, b, column, ascending);
}

TSelGrpAddrModel::TSelGrpAddrModel(bool hasObject, int objTyp, int maxSelectable)
    : hasObject_(hasObject), objTyp_(objTyp), max_(maxSelectable)
{
}

// subGroups is taken by value so that its names and address texts can be moved into the entries.
void TSelGrpAddrModel::MakeAdrList(std::vector<TSubGroupEntry> subGroups, const TObjektBasis::TGrpAdrIdList& links)
{
    adrs_.clear();
    hidden_.clear();
    source_.Items.clear();
    dest_.Items.clear();
    // Without an object, both lists and the hidden links stay empty.
    if (!hasObject_)
        return;
    std::unordered_set<std::int32_t> linked;
    for (const TObjektBasis::RecGrpAdrId& link : links)
        linked.insert(link.SubGroupId);
    std::unordered_set<std::int32_t> shown;
    for (TSubGroupEntry& sub : subGroups) {
        if (!GrpAddrSuitsObjTyp(sub.SubAdrTyp, objTyp_))
            continue;
        // Only the first link can mark an address as sending, and only when that link's Flag is
        // set.
        const bool sending = !links.empty() && links.front().SubGroupId == sub.Id && links.front().Flag;
        if (linked.count(sub.Id) != 0)
            shown.insert(sub.Id);
        adrs_.push_back(
            RAdr{std::move(sub.Name), std::move(sub.AdrText), sub.Adr, linked.count(sub.Id) != 0, sub.Id, sending});
    }
    // Links whose sub group was not shown, because of its type or because it is absent, go to
    // hidden_, so Result still returns them.
    for (const TObjektBasis::RecGrpAdrId& link : links)
        if (shown.count(link.SubGroupId) == 0)
            hidden_.push_back(TObjektBasis::RecGrpAdrId{link.SubGroupId, 0, false});
    // Assigned entries start in the destination and the rest in the source, none of them selected.
    for (RAdr& adr : adrs_)
        (adr.Assigned ? dest_ : source_).Items.push_back({&adr, false});
    source_.Focused = source_.Items.empty() ? -1 : 0;
    dest_.Focused = dest_.Items.empty() ? -1 : 0;
    Sort(TSelSide::Source);
    Sort(TSelSide::Dest);
}

TMoveButtons TSelGrpAddrModel::Buttons() const
{
    if (!hasObject_)
        return {};
    // A max_ of 0 or less means no limit; otherwise adding is offered only while the destination
    // holds fewer than max_ items.
    const bool room = max_ <= 0 || dest_.Count() < max_;
    return TMoveButtons{source_.HasSelection() && room, source_.Count() > 0 && room, dest_.HasSelection(),
                        dest_.Count() > 0};
}

int TSelGrpAddrModel::MoveSelected(TSelGrpAddrList& from, TSelGrpAddrList& to, int max)
{
    int last = -1;
    bool full = false;
    std::vector<TSelGrpAddrList::TItem> kept;
    kept.reserve(from.Items.size());
    for (const TSelGrpAddrList::TItem& item : from.Items) {
        // Once the target reaches max, the message shows once and every later selected item stays
        // behind. For example, with max 3, two items in the target and three selected, one moves
        // and two stay.
        if (item.Selected && !full && max > 0 && to.Count() >= max) {
            platform::MessageBox(Spredit::Text9062, Spredit::Text9040, platform::MB_ICONHAND);
            full = true;
        }
        if (!item.Selected || full) {
            kept.push_back(item);
            continue;
        }
        to.Items.push_back({item.Adr, false});
        // last is the target index of the item appended last, or -1 when none moved.
        last = to.Count() - 1;
    }
    from.Items = std::move(kept);
    // Focus is clamped to the shortened list; an emptied list gets -1.
    if (from.Focused >= from.Count())
        from.Focused = from.Count() - 1;
    return last;
}

void TSelGrpAddrModel::Move(TSelSide from, TSelSide to, int max)
{
    if (!hasObject_)
        return;
    TSelGrpAddrList& source = List(from);
    TSelGrpAddrList& target = List(to);
    // The old focus index is kept, so that the item now at that place, or the last one, becomes
    // the source's selection.
    const int remembered = source.Focused;
    const int last = MoveSelected(source, target, max);
    target.ClearSelection();
    if (last >= 0)
        target.Focused = last;
    SetItem(from, remembered);
    // Only the target is re-sorted, because removing items leaves the source in order. Sort
    // carries the target's focus to the moved item's new place.
    Sort(to);
}

void TSelGrpAddrModel::MoveAll(TSelSide from, TSelSide to, int max)
{
    TSelGrpAddrList& source = List(from);
    if (source.Items.empty())
        return;
    // Selecting every item turns MoveAll into Move, so max can still hold part of the list back.
    for (TSelGrpAddrList::TItem& item : source.Items)
        item.Selected = true;
    Move(from, to, max);
    // Afterwards only the target's first item is selected.
    if (TSelGrpAddrList& target = List(to); !target.Items.empty())
        target.SelectOnly(0);
}

void TSelGrpAddrModel::Include()
{
    Move(TSelSide::Source, TSelSide::Dest, max_);
}

void TSelGrpAddrModel::Exclude()
{
    Move(TSelSide::Dest, TSelSide::Source, 0);
}

void TSelGrpAddrModel::IncludeAll()
{
    MoveAll(TSelSide::Source, TSelSide::Dest, max_);
}

void TSelGrpAddrModel::ExcludeAll()
{
    MoveAll(TSelSide::Dest, TSelSide::Source, 0);
}

void TSelGrpAddrModel::SetItem(TSelSide side, int index)
{
    TSelGrpAddrList& list = List(side);
    if (list.Items.empty() || index < 0)
        return;
    // An index past the end selects the last item; a negative index or an empty list selects
    // nothing.
    list.SelectOnly(std::min(index, list.Count() - 1));
}

void TSelGrpAddrModel::ClickColumn(TSelSide side, int column)
{
    TSelGrpAddrList& list = List(side);
    // A second click on the sort column flips the order, while a new column starts ascending.
    if (list.SortColumn == column) {
        list.Ascending = !list.Ascending;
    } else {
        list.SortColumn = column;
        list.Ascending = true;
    }
    Sort(side);
}

void TSelGrpAddrModel::Sort(TSelSide side)
{
    TSelGrpAddrList& list = List(side);
    // The focused entry is remembered by pointer, so after sorting the focus moves to that entry's
    // new place.
    const RAdr* focused = list.Focused >= 0 && list.Focused < list.Count()
                              ? list.Items[static_cast<std::size_t>(list.Focused)].Adr
                              : nullptr;
    // In the destination, sending entries always come first, whatever the column and direction.
    const bool sendingFirst = side == TSelSide::Dest;
    const auto before = [&list, sendingFirst](const TSelGrpAddrList::TItem& a, const TSelGrpAddrList::TItem& b) {
        if (sendingFirst && a.Adr && b.Adr && a.Adr->Sending != b.Adr->Sending)
            return a.Adr->Sending;
        return Compare(a.Adr, b.Adr, list.SortColumn, list.Ascending) < 0;
    };
    // stable_sort keeps items that compare equal in their former order.
    std::stable_sort(list.Items.begin(), list.Items.end(), before);
    if (focused)
        list.Focused = list.IndexOf(focused);
}

std::array<std::string, 2> TSelGrpAddrModel::Captions(TSelSide side) const
{
    std::array<std::string, 2> captions{Spredit::Text9055, Spredit::Text9276};
    // The caption of the sorted column is marked with " *".
    captions[List(side).SortColumn == 0 ? 0 : 1] += " *";
    return captions;
}

int TSelGrpAddrModel::AddCreated(const TSubGroupEntry& entry)
{
    // A newly created sub group starts unassigned in the source; it is sorted in and selected
    // alone, and its index after sorting is returned.
    adrs_.push_back(RAdr{entry.Name, entry.AdrText, entry.Adr, false, entry.Id});
    RAdr* adr = &adrs_.back();
    source_.Items.push_back({adr, false});
    Sort(TSelSide::Source);
    const int index = source_.IndexOf(adr);
    source_.SelectOnly(index);
    return index;
}

TObjektBasis::TGrpAdrIdList TSelGrpAddrModel::Result() const
{
    TObjektBasis::TGrpAdrIdList result;
    // Destination entries come first in their list order, followed by the hidden links.
    for (const TSelGrpAddrList::TItem& item : dest_.Items)
        if (item.Adr)
            result.push_back(TObjektBasis::RecGrpAdrId{item.Adr->Id, 0, false});
    result.insert(result.end(), hidden_.begin(), hidden_.end());
    return result;
}
