/*
 * Builds the group address tree of a device's project (main, middle and sub groups) from the host
 * link's records and lets callers walk it with First/Next calls. LoadAllMainGroups must run before
 * LoadMidSubGroups, because middle groups attach only to the main groups that the first one
 * loaded. Group objects live in maps by host id and are reused by later loads; the walk lists hold
 * pointers to them, with one cursor per list. CreateGroupAddress writes a new address through the
 * link and adds its three groups to the tree without a reload.
 */
#include "outside/hostdata/EtsGruppenAdressen.h"

#include "outside/hostdata/DalWalk.h"
#include "outside/hostlink/Ets2Cdi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace {

// Hands out the element at the cursor and advances it; past the end it returns null and leaves the
// cursor where it is.
template <class TGroup>
TGroup* Next(const std::vector<TGroup*>& groups, std::size_t& cursor)
{
    return cursor < groups.size() ? groups[cursor++] : nullptr;
}

// A linear search keeps each pointer in the list once, so a group that is already listed is not
// walked twice.
template <class TGroup>
void AppendOnce(std::vector<TGroup*>& groups, TGroup* group)
{
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
        groups.push_back(group);
}

} // namespace

TEtsGruppenAdressen::TEtsGruppenAdressen(TEts2Cdi* link, std::int32_t deviceId) : link_(link), deviceId_(deviceId) {}

TEtsGruppenAdressen::~TEtsGruppenAdressen() = default;

bool TEtsGruppenAdressen::FindProject()
{
    // A project id of zero or more counts as already found; a negative id forces the device record
    // to be read.
    if (projectId_ >= 0)
        return true;
    if (link_ == nullptr)
        return false;
    DAL_DEVICE device;
    if (link_->DalGetDeviceData(DAL_GET_BY_ID, deviceId_, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &device) != DAL_OK)
        return false;
    projectId_ = device.ProjectId;
    return true;
}

TEtsMainGroup& TEtsGruppenAdressen::MainGroupOf(std::int32_t id, std::int32_t projectId)
{
    // try_emplace constructs a group only for a new id; an existing group comes back unchanged for
    // the caller to Assign.
    return mainGroups_.try_emplace(id, id, projectId).first->second;
}

TEtsMiddleGroup& TEtsGruppenAdressen::MiddleGroupOf(std::int32_t id, std::int32_t mainGroupId)
{
    return middleGroups_.try_emplace(id, id, mainGroupId).first->second;
}

std::uint16_t TEtsGruppenAdressen::Address(const TEtsMainGroup& main, std::int32_t middleNumber, std::int32_t subNumber)
{
    // The middle number keeps three bits and the sub number keeps eight, so out-of-range numbers
    // wrap. For example, middle 9 gives 1. Middle 2 with sub 5 adds 0x205 to the main group's
    // address.
    return static_cast<std::uint16_t>(main.GetGrpAddr() | ((middleNumber & 7) << 8) | (subNumber & 255));
}

void TEtsGruppenAdressen::SetProject(std::int32_t deviceId, std::int32_t projectId)
{
    deviceId_ = deviceId;
    // Sets the project directly, with no read to check that it belongs to the device.
    projectId_ = projectId;
}

bool TEtsGruppenAdressen::LoadAllMainGroups(std::int32_t deviceId)
{
    if (deviceId != deviceId_) {
        deviceId_ = deviceId;
        // A different device may belong to a different project, so the cached project id is
        // dropped and FindProject reads it again.
        projectId_ = -1;
    }
    if (!FindProject())
        return false;
    std::vector<DAL_MAINGROUP> records;
    if (!ReadAll(records, [&](int mode, DAL_MAINGROUP* record) {
            return link_->DalGetMaingroupData(mode, DAL_ANY, projectId_, record);
        }))
        return false;

    // The loaded list is rebuilt only after a read that succeeded, so a failed read leaves the
    // previous list and its groups in place.
    loadedMainGroups_.clear();
    mainCursor_ = 0;
    for (const DAL_MAINGROUP& record : records) {
        TEtsMainGroup& group = MainGroupOf(record.MainGroupId, record.ProjectId);
        group.Assign(static_cast<std::int16_t>(record.Number), record.Name);
        loadedMainGroups_.push_back(&group);
    }
    return true;
}

bool TEtsGruppenAdressen::LoadMidSubGroups()
{
    if (link_ == nullptr)
        return false;
    // One walk per record kind, all records first, so that no walk runs inside another.
    std::vector<DAL_MIDDLEGROUP> middles;
    std::vector<DAL_SUBGROUP> subs;
    if (!ReadAll(middles, [&](int mode, DAL_MIDDLEGROUP* record) {
            return link_->DalGetMiddlegroupData(mode, DAL_ANY, DAL_ANY, record);
        }))
        return false;
    // A full read of the sub groups ends with DAL_END; any other answer counts as a failure.
    if (link_->DalGetEverySubgroup(subs) != DAL_END)
        return false;

    std::map<std::int32_t, TEtsMainGroup*> mains;
    for (TEtsMainGroup* main : loadedMainGroups_) {
        // The child lists are cleared before they are filled, so that a second load does not
        // append its middle groups twice.
        main->children_.clear();
        main->cursor_ = 0;
        mains[main->GetEtsId()] = main;
    }
    std::unordered_map<std::int32_t, std::pair<TEtsMainGroup*, TEtsMiddleGroup*>> loadedMiddles;
    loadedMiddles.reserve(middles.size());
    for (const DAL_MIDDLEGROUP& record : middles) {
        const auto main = mains.find(record.MainGroupId);
        // A middle group whose main group was not loaded by LoadAllMainGroups is skipped, and so
        // are its sub groups.
        if (main == mains.end())
            continue;
        TEtsMiddleGroup& middle = MiddleGroupOf(record.MiddleGroupId, record.MainGroupId);
        middle.Assign(static_cast<std::int16_t>(record.Number), Address(*main->second, record.Number, 0), record.Name);
        middle.children_.clear();
        middle.cursor_ = 0;
        main->second->children_.push_back(&middle);
        loadedMiddles[record.MiddleGroupId] = {main->second, &middle};
    }
    // The host hands the sub groups of one middle group over one after the other: its entry is
    // looked up once for them.
    auto middle = loadedMiddles.end();
    for (const DAL_SUBGROUP& record : subs) {
        // The cached entry is looked up again only when the middle group id changes from one
        // record to the next.
        if (middle == loadedMiddles.end() || middle->first != record.MiddleGroupId)
            middle = loadedMiddles.find(record.MiddleGroupId);
        if (middle == loadedMiddles.end())
            continue;
        const auto [main, middleGroup] = middle->second;
        TEtsSubGroup& sub = subGroups_.FindOrMake(record.SubGroupId, record.MiddleGroupId);
        sub.Assign(static_cast<std::int16_t>(record.Number), Address(*main, middleGroup->GetNumber(), record.Number),
                   record.Type, record.Name);
        middleGroup->children_.push_back(&sub);
    }
    return true;
}

TEtsMainGroup* TEtsGruppenAdressen::GetMainGroupFirst()
{
    mainCursor_ = 0;
    return GetMainGroupNext();
}

TEtsMainGroup* TEtsGruppenAdressen::GetMainGroupNext()
{
    return Next(loadedMainGroups_, mainCursor_);
}

TEtsMiddleGroup* TEtsGruppenAdressen::GetMiddleGroupFirst(TEtsMainGroup* main)
{
    if (main == nullptr)
        return nullptr;
    // Every main group has a single cursor, so starting a second walk of the same main group
    // restarts any walk already in progress.
    main->cursor_ = 0;
    return GetMiddleGroupNext(main);
}

TEtsMiddleGroup* TEtsGruppenAdressen::GetMiddleGroupNext(TEtsMainGroup* main)
{
    return main ? Next(main->children_, main->cursor_) : nullptr;
}

TEtsSubGroup* TEtsGruppenAdressen::GetSubGroupFirst(TEtsMiddleGroup* middle)
{
    if (middle == nullptr)
        return nullptr;
    middle->cursor_ = 0;
    return GetSubGroupNext(middle);
}

TEtsSubGroup* TEtsGruppenAdressen::GetSubGroupNext(TEtsMiddleGroup* middle)
{
    return middle ? Next(middle->children_, middle->cursor_) : nullptr;
}

bool TEtsGruppenAdressen::CreateGroupAddress(TEtsSubGroup*& sub, std::int16_t main, std::int16_t middle,
                                             std::int16_t subNumber, const std::string& name)
{
    // FindProject fails without a link, so link_ is known to be non-null past this point.
    if (!FindProject())
        return false;
    const std::int32_t subGroupId = link_->CoCreateGroupAddress(projectId_, main, middle, subNumber, name);
    if (subGroupId < 0)
        return false;

    DAL_SUBGROUP subRecord;
    DAL_MIDDLEGROUP middleRecord;
    DAL_MAINGROUP mainRecord;
    // The new sub group's record leads to its middle group, and the middle group's record leads to
    // its main group. If any of these three reads fails, the answer is false even though the
    // address was already created.
    if (link_->DalGetSubgroupData(DAL_GET_BY_ID, subGroupId, DAL_ANY, &subRecord) != DAL_OK
        || link_->DalGetMiddlegroupData(DAL_GET_BY_ID, subRecord.MiddleGroupId, DAL_ANY, &middleRecord) != DAL_OK
        || link_->DalGetMaingroupData(DAL_GET_BY_ID, middleRecord.MainGroupId, DAL_ANY, &mainRecord) != DAL_OK)
        return false;

    TEtsMainGroup& mainGroup = MainGroupOf(mainRecord.MainGroupId, mainRecord.ProjectId);
    mainGroup.Assign(static_cast<std::int16_t>(mainRecord.Number), mainRecord.Name);
    TEtsMiddleGroup& middleGroup = MiddleGroupOf(middleRecord.MiddleGroupId, middleRecord.MainGroupId);
    middleGroup.Assign(static_cast<std::int16_t>(middleRecord.Number), Address(mainGroup, middleRecord.Number, 0),
                       middleRecord.Name);
    TEtsSubGroup& subGroup = subGroups_.FindOrMake(subRecord.SubGroupId, subRecord.MiddleGroupId);
    subGroup.Assign(static_cast<std::int16_t>(subRecord.Number),
                    Address(mainGroup, middleGroup.GetNumber(), subRecord.Number), subRecord.Type, subRecord.Name);
    // The three groups are appended to the loaded lists so that the new address appears in later
    // walks without a reload.
    AppendOnce(loadedMainGroups_, &mainGroup);
    AppendOnce(mainGroup.children_, &middleGroup);
    AppendOnce(middleGroup.children_, &subGroup);
    sub = &subGroup;
    return true;
}

std::uint16_t TEtsGruppenAdressen::GetGrpAddr(std::int32_t subGroupId) const
{
    const TEtsSubGroup* sub = subGroups_.Find(subGroupId);
    // An id that is not known yields address 0.
    return sub ? sub->GetGrpAddr() : 0;
}

std::string TEtsGruppenAdressen::GrpAddrString(std::int32_t subGroupId) const
{
    const TEtsSubGroup* sub = subGroups_.Find(subGroupId);
    if (!sub)
        return {};
    const unsigned address = sub->GetGrpAddr();
    // Address 0 gives empty text, just as an unknown id does.
    if (address == 0)
        return {};
    // "main/middle/sub" or "main/sub"; each part has at most four digits.
    std::string text;
    const auto append = [&text](unsigned part) {
        std::array<char, 4> digits{};
        text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), part).ptr);
    };
    // For example, address 0x1A05 gives "3/2/5" in the three-level form and "3/517" in the
    // two-level form. The two-level form prints the low eleven bits as one number, at most 2047,
    // so the four-character buffer is always large enough.
    append((address >> 11) & 15);
    text += '/';
    if (ThreeLevels) {
        append((address >> 8) & 7);
        text += '/';
        append(address & 255);
    } else {
        append(address & 2047);
    }
    return text;
}
