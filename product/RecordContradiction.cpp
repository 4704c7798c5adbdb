// Records no edit can have written: the open and the imports refuse them, and the project is
// never realigned to them.
#include "device/ObjectClaims.h"
#include "device/FunctionOf.h"
#include "device/RecordSectionReader.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "device/MainWindowServices.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "records/CommaText.h"

#include <algorithm>
#include <list>
#include <string_view>
#include <utility>
#include <charconv>
#include <cstdint>
#include <string>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

std::optional<std::int32_t> Number(const std::string& field)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

constexpr char FunctionWithoutObjectsText[] =
    "Diesen Funktionen fehlen im Datenblock Kommunikationsobjekte, die das Projekt f\xFCr sie hat (Funktion ohne "
    "ihre Kommunikationsobjekte):";
constexpr char TwoRecordsText[] = "Zwei Datens\xE4tze f\xFCr ein Kommunikationsobjekt: ";
constexpr char NoObjectText[] = "keines ihrer Kommunikationsobjekte im Datenblock";
constexpr char TwoFunctionsText[] = "Zwei Funktionen verlangen die Kommunikationsobjekte eines Parameters: Parameter ";
constexpr char ObjectsWithoutFunctionText[] =
    "Diese Kommunikationsobjekte des Datenblocks verlangt keine Funktion (ihre Funktion fehlt oder ist eine "
    "andere geworden):";

// One request for communication objects: of a function's creation, or of an object the block holds.
struct TObjectDemand {
    std::int32_t Owner = 0;
    std::int16_t DisplayOrder = 0;
    std::int32_t Value = 0;
};

// A line set aside that may be a communication object's record: it stands for one object at
// most, the one of its number where that reads, below the record of its Parent where that reads.
struct TAsideObject {
    std::optional<std::int32_t> Number;
    std::optional<std::int32_t> Parent;
};

// The lines set aside that may be an object's record: of an object's type, or of a type that
// cannot be read (beyond 16 bits, "-0", no number); a line too short for its type may be any.
// The lines set aside whose handle cannot be read (handle 0): each may be one missing record, the
// record of one handle, and no more.
class TUnreadHandleLines {
public:
    explicit TUnreadHandleLines(const std::vector<std::string>& lines)
    {
        for (std::size_t at = 0; at < lines.size(); ++at)
            if (SetAsideLineHandle(lines[at]) == 0)
                free_.push_back(at);
    }
    // Whether such a line stands for the missing record of that handle: one that stands for it
    // already, else one not taken yet, which stands for it from now on.
    bool StandFor(std::int32_t handle)
    {
        if (missing_.contains(handle))
            return true;
        if (free_.empty())
            return false;
        taken_.insert(free_.back());
        free_.pop_back();
        missing_.insert(handle);
        return true;
    }
    // Whether the line (by its place among the lines set aside) stands for a missing record.
    bool Taken(std::size_t line) const { return taken_.contains(line); }

private:
    std::vector<std::size_t> free_;
    std::set<std::size_t> taken_;
    std::set<std::int32_t> missing_;
};

std::vector<TAsideObject> AsideObjects(const std::vector<std::string>& lines, const TUnreadHandleLines& unread)
{
    constexpr std::size_t TypField = 2;
    constexpr std::size_t ParentField = 3;
    constexpr std::size_t ObjectNumberField = 9;
    std::vector<TAsideObject> objects;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // A line that stands for a missing function's record is no object's as well.
        if (unread.Taken(at))
            continue;
        const std::string& line = lines[at];
        const std::string_view text = !line.empty() && line.front() == '#' ? std::string_view(line).substr(1) : line;
        const std::vector<std::string> fields = SplitCommaText(text);
        std::optional<std::int32_t> typ = fields.size() > TypField ? Number(fields[TypField]) : std::nullopt;
        if (typ && (*typ < INT16_MIN || *typ > INT16_MAX || std::to_string(*typ) != fields[TypField]))
            typ.reset();
        if (typ && *typ != DT_ETS_OBJEKT)
            continue;
        TAsideObject object;
        if (fields.size() > ObjectNumberField)
            object.Number = Number(fields[ObjectNumberField]);
        if (fields.size() > ParentField)
            object.Parent = Number(fields[ParentField]);
        objects.push_back(object);
    }
    return objects;
}

// Whether the project holds an active object of the device; false when it cannot tell.
bool ProjectHoldsObjects(TEts2Cdi* link, std::int32_t deviceId)
{
    if (!link)
        return false;
    DAL_DEVICE_OBJECT object;
    for (int mode = DAL_GET_FIRST; link->DalGetDeviceObjectData(mode, DAL_ANY, deviceId, &object) == DAL_OK;
         mode = DAL_GET_NEXT)
        if (object.Active > 0)
            return true;
    return false;
}

// Whether the record of the handle, or one above it, is kept as it was read: one whose settings
// are held, or a line set aside, which may be the function that asks for an object below it (a
// line whose handle cannot be read may be one missing record).
bool KeptAsRead(const TDeviceInstanzTalvo& device, std::int32_t handle, const std::set<std::int32_t>& setAsideHandles,
                TUnreadHandleLines& unread)
{
    const std::size_t depth = device.GetDataPointerMap().size();
    for (std::size_t step = 0; handle > 0 && step <= depth; ++step) {
        if (device.DeviceData().HeldSettings().HoldsOwner(handle) || setAsideHandles.contains(handle))
            return true;
        const TDataBasis* record = device.FindHandle(handle);
        if (!record)
            return unread.StandFor(handle);
        if (record->GetParentHandle() == handle)
            return false;
        handle = record->GetParentHandle();
    }
    return false;
}

// The objects made for a parameter's value that no data object asks for: their function's record
// is gone or became another kind. Empty when there are none.
std::string ObjectsOfNoFunction(const TDeviceInstanzTalvo& device,
                                const std::vector<std::pair<std::int32_t, const TEtsObjekt*>>& commObjects,
                                const TObjectClaims& claims, const std::set<std::int32_t>& setAsideHandles,
                                TUnreadHandleLines& unread)
{
    std::string unclaimed;
    for (const auto& [handle, object] : commObjects)
        if (object->GetDisplayOrder() > 0 && object->GetParameterValue() != 0
            && !claims.Find(static_cast<std::int16_t>(object->GetDisplayOrder()))
            && !KeptAsRead(device, object->GetParentHandle(), setAsideHandles, unread))
            unclaimed += "\n\x84" + object->GetName(false) + "\x93 (Objekt " + std::to_string(object->GetObjectNumber())
                         + ", Handle " + std::to_string(handle) + ")";
    return unclaimed.empty() ? unclaimed : ObjectsWithoutFunctionText + unclaimed;
}

// What each data object of the model states it makes for its current values, noted in the
// claims; a communication object makes none and goes to commObjects. The first data object that
// asks for each number; a second one of the same kind (a copy of the function), neither kept as
// read, makes a block no edit writes: its text, else empty. Functions of two kinds may both ask
// for a number after an earlier version's edit: its objects are the holder's.
std::string NoteClaims(const TDeviceInstanzTalvo& device,
                       std::vector<std::pair<std::int32_t, const TEtsObjekt*>>& commObjects, TObjectClaims& claims,
                       const std::set<std::int32_t>& setAsideHandles, TUnreadHandleLines& unread)
{
    std::map<std::int16_t, const TDataBasis*> askedBy;
    std::string askedTwice;
    // The objects in ascending handle order, where they stand: nothing here makes or removes one.
    for (const auto& [handle, object] : device.GetDataPointerMap()) {
        if (!object)
            continue;
        if (const auto* commObject = dynamic_cast<const TEtsObjekt*>(object)) {
            commObjects.emplace_back(handle, commObject);
            continue;
        }
        for (const TDataBasis::TObjectRequest& request : object->GetOwnFacts().Objects) {
            claims.Note(request.DisplayOrder, request.Value, request.PositionBase, handle);
            const auto [first, fresh] = askedBy.try_emplace(request.DisplayOrder, object);
            if (!fresh && first->second != object && first->second->GetTyp() == object->GetTyp() && askedTwice.empty()
                && !KeptAsRead(device, handle, setAsideHandles, unread)
                && !KeptAsRead(device, first->second->GetHandle(), setAsideHandles, unread))
                askedTwice = TwoFunctionsText + std::to_string(request.DisplayOrder) + ": \x84"
                             + first->second->GetName(true) + "\x93 und \x84" + object->GetName(true) + "\x93";
        }
    }
    return askedTwice;
}

// Of the entries in the order they were met (Number, then their place), the first one met whose
// Number an entry before it holds with another Key (any Key when keyed is false), with the first
// entry of its Number; none when there is none. Sorted by Number, keeping the order met.
template <class TEntry>
std::optional<std::pair<const TEntry*, const TEntry*>> FirstOfANumberTwice(std::vector<TEntry>& entries, bool keyed)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Number < b.Number; });
    std::optional<std::pair<const TEntry*, const TEntry*>> found;
    for (std::size_t from = 0; from < entries.size();) {
        const TEntry& first = entries[from];
        std::size_t to = from + 1;
        // The first one of the Number that counts is the earliest met of it.
        for (; to < entries.size() && entries[to].Number == first.Number; ++to)
            if (!keyed || entries[to].Key != first.Key) {
                if (!found || entries[to].Place < found->first->Place)
                    found.emplace(&entries[to], &first);
                break;
            }
        while (to < entries.size() && entries[to].Number == first.Number)
            ++to;
        from = to;
    }
    return found;
}

// One communication object, one data object: the text of an object's number that two objects or
// two records of the block hold, else empty. numbers gets the numbers of the block's objects,
// sorted.
std::string ObjectsTwice(const TRecordStore& records,
                         const std::vector<std::pair<std::int32_t, const TEtsObjekt*>>& commObjects,
                         std::vector<std::int32_t>& numbers)
{
    struct TObjectEntry {
        std::int32_t Number;
        std::size_t Place;
        std::int32_t Key;
    };
    std::vector<TObjectEntry> objects;
    objects.reserve(commObjects.size());
    for (std::size_t at = 0; at < commObjects.size(); ++at)
        objects.push_back({commObjects[at].second->GetObjectNumber(), at, 0});
    if (const auto twice = FirstOfANumberTwice(objects, false)) {
        const auto& [handle, object] = commObjects[twice->first->Place];
        const TEtsObjekt* first = commObjects[twice->second->Place].second;
        return TwoRecordsText + ("\x84" + object->GetName(false) + "\x93 (Objekt ")
               + std::to_string(object->GetObjectNumber()) + ", Handle " + std::to_string(first->GetHandle()) + " und "
               + std::to_string(handle) + ")";
    }
    numbers.reserve(objects.size());
    for (const TObjectEntry& entry : objects)
        numbers.push_back(entry.Number);
    // A record kept as the second of its handle is made into no data object, but it stays in the
    // block: with another record of its object's number there, the block holds that object twice.
    struct TRecordEntry {
        std::int32_t Number;
        std::size_t Place;
        std::int32_t Key;
        const TDatenStruktur* Record;
    };
    std::vector<TRecordEntry> objectRecords;
    objectRecords.reserve(commObjects.size());
    for (const auto& [system, table] : records)
        for (const auto& [parent, record] : table)
            if (record.Typ == DT_ETS_OBJEKT)
                objectRecords.push_back({record.Param4, objectRecords.size(), record.Handle, &record});
    if (const auto twice = FirstOfANumberTwice(objectRecords, true)) {
        const TDatenStruktur& record = *twice->first->Record;
        return TwoRecordsText + ("\x84" + record.Name + "\x93 (Objekt ") + std::to_string(record.Param4) + ", Handle "
               + std::to_string(twice->second->Record->Handle) + " und " + std::to_string(record.Handle) + ")";
    }
    return {};
}

// What the project must hold objects for: the functions' claims, and each object the block
// holds, which was made with all the others of its parameter's value.
std::vector<TObjectDemand> Demands(const TObjectClaims& claims,
                                   const std::vector<std::pair<std::int32_t, const TEtsObjekt*>>& commObjects)
{
    std::vector<TObjectDemand> demands;
    for (const auto& [displayOrder, claim] : claims.All())
        demands.push_back({claim.Claimant, displayOrder, claim.Value});
    for (const auto& [handle, object] : commObjects)
        if (object->GetDisplayOrder() > 0 && object->GetParameterValue() != 0)
            demands.push_back({object->GetParentHandle(), static_cast<std::int16_t>(object->GetDisplayOrder()),
                               object->GetParameterValue()});
    return demands;
}

// The display orders of the block's objects, sorted, each once.
std::vector<std::int32_t> DisplayOrders(const std::vector<std::pair<std::int32_t, const TEtsObjekt*>>& commObjects)
{
    std::vector<std::int32_t> displayOrders;
    displayOrders.reserve(commObjects.size());
    for (const auto& [handle, object] : commObjects)
        displayOrders.push_back(object->GetDisplayOrder());
    std::sort(displayOrders.begin(), displayOrders.end());
    displayOrders.erase(std::unique(displayOrders.begin(), displayOrders.end()), displayOrders.end());
    return displayOrders;
}

} // namespace

std::string TTalvoProductRules::RecordContradiction(const TRecordLines& records) const
{
    // The device record with nothing else of the device (whole, or set aside as one line): no
    // edit writes it so while the project holds the device's objects.
    const bool deviceAlone =
        records.SetAside + records.Records.size() > 0 && records.SetAside <= 1
        && std::all_of(records.Records.begin(), records.Records.end(), [](const auto& entry) {
               return entry.second->Typ == DT_TALVO_SYSTEM || entry.second->Typ == DT_ADDITIONAL_RECORD;
           });
    if (deviceAlone) {
        if (ProjectHoldsObjects(model_.MainForm ? model_.MainForm->GetEts2Cdi() : nullptr, model_.EtsDeviceId))
            return "Nur der Ger\xE4tedatensatz, obwohl das Ger\xE4t im Projekt Objekte hat";
        return {};
    }
    return {};
}

std::string TTalvoProductRules::FunctionsWithoutTheirObjects() const
{
    // A function's creation asks for objects the project lacks too after an earlier version's
    // edit: only what the project holds for the block's values must be in the block.
    TEtsDeviceParam* parameters = model_.GetEtsDeviceParam();
    if (!parameters)
        return {};
    // The block's communication objects (handle, object), which NoteClaims sets apart.
    std::vector<std::pair<std::int32_t, const TEtsObjekt*>> commObjects;
    commObjects.reserve(model_.DataPointerMap.Map().size());
    std::set<std::int32_t> setAsideHandles;
    for (const std::string& line : model_.SetAsideLines)
        setAsideHandles.insert(SetAsideLineHandle(line));
    TUnreadHandleLines unread(model_.SetAsideLines);
    TObjectClaims claims;
    if (std::string askedTwice = NoteClaims(model_, commObjects, claims, setAsideHandles, unread); !askedTwice.empty())
        return askedTwice;
    std::vector<std::int32_t> numbers;
    if (std::string twice = ObjectsTwice(model_.SystemMaps, commObjects, numbers); !twice.empty())
        return twice;
    if (std::string unclaimed = ObjectsOfNoFunction(model_, commObjects, claims, setAsideHandles, unread);
        !unclaimed.empty())
        return unclaimed;
    std::vector<TObjectDemand> demands = Demands(claims, commObjects);
    const std::vector<std::int32_t> displayOrders = DisplayOrders(commObjects);
    // A line set aside that may be an object's record stands for one object at most: the one of
    // its number where that reads, else one below the function its Parent names. Objects missing
    // beyond what those lines can be are damage.
    const std::vector<TAsideObject> aside = AsideObjects(model_.SetAsideLines, unread);
    std::vector<bool> used(aside.size(), false);
    const TDataBasis* const device = model_.GetDevice();
    const auto mayLieBelow = [this, device](const TAsideObject& line, const TDataBasis* function) {
        if (!line.Parent)
            return true;
        TDataBasis* parent = model_.FindHandle(*line.Parent);
        return !parent || parent == device || FunctionOf(model_, parent) == function;
    };
    // Takes a line not taken yet that may be an object of the function; numbered: one whose
    // number reads may be taken too.
    const auto takeLine = [&](const TDataBasis* function, bool numbered) {
        for (std::size_t i = 0; i < aside.size(); ++i)
            if (!used[i] && (numbered || !aside[i].Number) && mayLieBelow(aside[i], function)) {
                used[i] = true;
                return true;
            }
        return false;
    };
    const auto name = [this](std::int32_t handle) {
        const TDataBasis* owner = model_.FindHandle(handle);
        return owner ? owner->GetName(true) : "Handle " + std::to_string(handle);
    };
    // The project read once, in one read transaction (the open's, which read it at its start):
    // each parameter's value and the numbers of the objects it switches on now. Without the
    // open's, the last read stands while the project has not changed since.
    std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> whole = model_.Open().TakeParameters();
    std::optional<TEtsDeviceParam::TProjectObjects> opened;
    const TEtsDeviceParam::TProjectObjects* project = nullptr;
    if (whole) {
        opened = TEtsDeviceParam::ObjectsOf(*whole);
        project = &*opened;
    } else {
        const THostReadSnapshot snapshot = model_.HostReadSnapshot();
        project = parameters->ProjectObjects();
    }
    // A missing object's name, the project read whole only for the finding that names it.
    const auto objectName = [&](std::int16_t displayOrder, std::int32_t number) -> std::string {
        if (!whole) {
            const THostReadSnapshot snapshot = model_.HostReadSnapshot();
            whole = parameters->AllDeviceParamData();
        }
        if (!whole)
            return {};
        const auto parameter = whole->find(displayOrder);
        if (parameter == whole->end())
            return {};
        for (const tagDAL_OBJECT_INFO& object : parameter->second.Objects)
            if (object.ObjectNumber == number)
                return object.Name;
        return {};
    };
    // The objects the project holds for the block's values that the block lacks, each with its
    // function; a line set aside of the object's number is that object.
    struct TMissingObject {
        const TDataBasis* Function;
        std::string Text; // its name follows
        std::int16_t DisplayOrder;
        std::int32_t Number;
    };
    std::vector<TMissingObject> objectsMissing;
    std::set<const TDataBasis*> withObjectsMissing;
    std::set<std::pair<std::int16_t, std::int32_t>> asked;
    for (const TObjectDemand& demand : project ? demands : std::vector<TObjectDemand>()) {
        if (demand.Value == 0)
            continue;
        // The objects the project holds for the same value are those the function's creation
        // made; after another value (an edit the block does not hold) the block is followed.
        const auto parameter = project->find(demand.DisplayOrder);
        if (parameter == project->end() || parameter->second.Value != demand.Value
            || !asked.emplace(demand.DisplayOrder, demand.Value).second)
            continue;
        for (const std::int32_t number : parameter->second.ObjectNumbers) {
            if (std::binary_search(numbers.begin(), numbers.end(), number))
                continue;
            const TDataBasis* function = FunctionOf(model_, model_.FindHandle(demand.Owner));
            withObjectsMissing.insert(function);
            const auto line = std::find_if(aside.begin(), aside.end(),
                                           [number](const TAsideObject& a) { return a.Number == number; });
            if (line != aside.end()) {
                used[static_cast<std::size_t>(line - aside.begin())] = true;
                continue;
            }
            objectsMissing.push_back({function, "\n" + name(demand.Owner) + ": Objekt " + std::to_string(number) + " ",
                                      demand.DisplayOrder, number});
        }
    }
    bool damaged = false;
    for (const TMissingObject& object : objectsMissing)
        damaged = !takeLine(object.Function, false) || damaged;
    // A function that has none of the objects its creation asks for lost them, whatever the
    // project holds (an import reads the block after the device's objects went). One without
    // some of them may be an earlier version's, which let another function take them.
    std::map<const TDataBasis*, bool> hasObjects;
    for (const auto& [displayOrder, claim] : claims.All())
        if (const TDataBasis* function = FunctionOf(model_, model_.FindHandle(claim.Claimant)))
            hasObjects[function] =
                hasObjects[function] || std::binary_search(displayOrders.begin(), displayOrders.end(), displayOrder);
    std::string missing;
    for (const auto& [function, has] : hasObjects) {
        if (has || withObjectsMissing.contains(function) || takeLine(function, true))
            continue;
        damaged = true;
        missing += "\n" + function->GetName(true) + ": " + NoObjectText;
    }
    if (!damaged)
        return {};
    for (const TMissingObject& object : objectsMissing)
        missing += object.Text + objectName(object.DisplayOrder, object.Number);
    return FunctionWithoutObjectsText + missing;
}
