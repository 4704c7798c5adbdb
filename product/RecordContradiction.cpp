// Records no edit can have written: the open and the imports refuse them, and the project is
// never realigned to them.
#include "device/RecordSectionReader.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "device/MainWindowServices.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/keyplan/FunktionBasis.h"
#include "records/CommaText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// Which records every edit writes with communication objects below them (by Parent, at any
// depth), from the record layouts of the functions: the controller and the extension unit, the
// scenes, each time switch, the status of a key or rocker, and a key or rocker whose function is
// other than "no function". The infrared remote control, the display page, the date and time
// and the room-temperature time switch have none of their own; the device record's fixed
// objects are the device-alone case below.
enum class TObjectsWhen : std::uint8_t { Always, WithKeyFunction };

struct TObjectOwner {
    int Typ;
    TObjectsWhen When;
};

constexpr std::array ObjectOwners = {
    TObjectOwner{DT_REGLER_FUNKTION, TObjectsWhen::Always},
    TObjectOwner{DT_REGLERNEBENSTELLEN_FUNKTION, TObjectsWhen::Always},
    TObjectOwner{DT_SZENEN_FUNKTION, TObjectsWhen::Always},
    TObjectOwner{DT_SCHALTUHR, TObjectsWhen::Always},
    TObjectOwner{DT_TS_TASTE_STATUS, TObjectsWhen::Always},
    TObjectOwner{DT_TS_WIPPE_STATUS, TObjectsWhen::Always},
    TObjectOwner{DT_TS_TASTE, TObjectsWhen::WithKeyFunction},
    TObjectOwner{DT_TS_WIPPE, TObjectsWhen::WithKeyFunction},
};

using TRecords = std::map<std::int32_t, TDatenStruktur>;
using TChildren = std::multimap<std::int32_t, const TDatenStruktur*>;

// Whether a record below the one of that handle (by Parent, at any depth) is a communication
// object.
bool HoldsObjects(const TChildren& children, std::int32_t handle)
{
    std::vector<std::int32_t> open{handle};
    std::set<std::int32_t> seen{handle};
    while (!open.empty()) {
        const std::int32_t parent = open.back();
        open.pop_back();
        for (auto [it, end] = children.equal_range(parent); it != end; ++it) {
            if (it->second->Typ == DT_ETS_OBJEKT)
                return true;
            if (seen.insert(it->second->Handle).second)
                open.push_back(it->second->Handle);
        }
    }
    return false;
}

// Whether the key or rocker of that handle has a function that makes communication objects.
bool HasKeyFunction(const TChildren& children, std::int32_t handle)
{
    for (auto [it, end] = children.equal_range(handle); it != end; ++it) {
        const int typ = it->second->Typ;
        if ((KeyplanFunktionen::IsTastenFunktion(typ) && typ != DT_TASTEN_FUNKTION_KEINE_FKT)
            || (KeyplanFunktionen::IsWippenFunktion(typ) && typ != DT_WIPPEN_FUNKTION_KEINE_FKT))
            return true;
    }
    return false;
}

std::optional<std::int32_t> Number(const std::string& field)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// The Parent of each line set aside, as far as it reads; none when a line's Parent cannot be
// read, for such a line may belong to any record.
std::optional<std::set<std::int32_t>> SetAsideParents(const std::vector<std::string>& lines)
{
    constexpr std::size_t ParentField = 3;
    std::set<std::int32_t> parents;
    for (const std::string& line : lines) {
        const std::string_view text = !line.empty() && line.front() == '#' ? std::string_view(line).substr(1) : line;
        const std::vector<std::string> fields = SplitCommaText(text);
        const std::optional<std::int32_t> parent =
            fields.size() > ParentField ? Number(fields[ParentField]) : std::nullopt;
        if (!parent)
            return std::nullopt;
        parents.insert(*parent);
    }
    return parents;
}

std::string OwnerWithoutObjects(const TRecords& records, const std::set<std::int32_t>& setAsideParents)
{
    TChildren children;
    for (const auto& [key, record] : records)
        children.emplace(record.Parent, &record);
    for (const auto& entry : records) {
        const TDatenStruktur& record = entry.second;
        const auto owner = std::find_if(ObjectOwners.begin(), ObjectOwners.end(),
                                        [&record](const TObjectOwner& o) { return o.Typ == record.Typ; });
        if (owner == ObjectOwners.end())
            continue;
        if (owner->When == TObjectsWhen::WithKeyFunction && !HasKeyFunction(children, record.Handle))
            continue;
        // A line set aside below it may be the object that seems missing.
        if (setAsideParents.contains(record.Handle) || HoldsObjects(children, record.Handle))
            continue;
        return "Funktion ohne ihre Kommunikationsobjekte: Handle " + std::to_string(record.Handle) + ", " + record.Name;
    }
    return {};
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

} // namespace

std::string TDeviceInstanzTalvo::RecordContradiction(const TRecordSectionRead& records) const
{
    // The device record with nothing else of the device (whole, or set aside as one line): no
    // edit writes it so while the project holds the device's objects.
    const bool deviceAlone =
        records.SetAside.size() + records.Records.size() > 0 && records.SetAside.size() <= 1
        && std::all_of(records.Records.begin(), records.Records.end(), [](const auto& entry) {
               return entry.second.Typ == DT_TALVO_SYSTEM || entry.second.Typ == DT_ADDITIONAL_RECORD;
           });
    if (deviceAlone) {
        if (ProjectHoldsObjects(MainForm ? MainForm->GetEts2Cdi() : nullptr, EtsDeviceId))
            return "Nur der Ger\xE4tedatensatz, obwohl das Ger\xE4t im Projekt Objekte hat";
        return {};
    }
    // Lines set aside whose Parent cannot be read may hold whatever seems missing.
    const std::optional<std::set<std::int32_t>> parents = SetAsideParents(records.SetAside);
    if (!parents)
        return {};
    return OwnerWithoutObjects(records.Records, *parents);
}
