// Records no edit can have written: the open and the imports refuse them, and the project is
// never realigned to them.
#include "device/RecordSectionReader.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "device/MainWindowServices.h"
#include "outside/hostlink/Ets2CdiExtended1.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace {

// The functions that make communication objects whenever they are there: their records always
// hold some.
constexpr std::array FunctionsWithObjects = {
    DT_REGLER_FUNKTION,
};

using TRecords = std::map<std::int32_t, TDatenStruktur>;

// Whether a record below the one of that handle (by Parent, at any depth) is a communication
// object.
bool HoldsObjects(const std::multimap<std::int32_t, const TDatenStruktur*>& children, std::int32_t handle)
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

std::string FunctionWithoutObjects(const TRecords& records)
{
    std::multimap<std::int32_t, const TDatenStruktur*> children;
    for (const auto& [key, record] : records)
        children.emplace(record.Parent, &record);
    for (const auto& [key, record] : records) {
        if (std::find(FunctionsWithObjects.begin(), FunctionsWithObjects.end(), record.Typ)
            == FunctionsWithObjects.end())
            continue;
        if (!HoldsObjects(children, record.Handle))
            return "Funktion ohne ihre Kommunikationsobjekte: Handle " + std::to_string(record.Handle) + ", "
                   + record.Name;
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
    // Lines set aside may hold what seems missing: such a block is damaged, and opens so.
    if (!records.SetAside.empty() || records.Records.empty())
        return {};
    const bool deviceAlone = std::all_of(records.Records.begin(), records.Records.end(), [](const auto& entry) {
        return entry.second.Typ == DT_TALVO_SYSTEM || entry.second.Typ == DT_ADDITIONAL_RECORD;
    });
    if (deviceAlone) {
        if (ProjectHoldsObjects(MainForm ? MainForm->GetEts2Cdi() : nullptr, EtsDeviceId))
            return "Nur der Ger\xE4tedatensatz, obwohl das Ger\xE4t im Projekt Objekte hat";
        return {};
    }
    return FunctionWithoutObjects(records.Records);
}
