/*
 * Lists the group-address links that the host project holds on a device's objects and that a copy
 * being loaded would not keep. CopiedObjects reads the copy's database section into a record
 * table, numbers it as the device numbers an import, and gathers each object's name and the
 * addresses along its record chain. LinksTheCopyRemoves then reads each active host object that
 * has addresses and reports, as "name: address", every address that the copy's object lacks.
 */
#include "app/LinksTheCopyRemoves.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/DeviceInstanz.h"
#include "device/RecordSectionReader.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "product/DatenTyp.h"
#include "records/TextLines.h"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

// What the copy holds of each object, by object number: its name, and its group addresses in
// three-level form, in the object's record and the records chained to it.
struct TCopiedObject {
    std::string Name;
    std::set<std::string> Addresses;
};

// The copy's objects as its import numbers them (the device renumbers a predecessor's).
std::map<std::int32_t, TCopiedObject> CopiedObjects(TDeviceInstanz& device, std::string_view copy)
{
    std::map<std::int32_t, TCopiedObject> objects;
    // A copy without a database section yields no objects, so every host link on the device is
    // then reported.
    const auto db = TBlobSection::Find(copy, DataBlockNames::SectionDB);
    if (!db)
        return objects;
    TDeviceInstanz::TRecordTable table("", 0);
    table.GetRecords() = ReadRecordSection(copy.substr(db->ContentBegin, db->ContentSize())).Records;
    // Without a version section, the records keep the numbers they were stored with.
    if (const auto version = TBlobSection::Find(copy, DataBlockNames::SectionVersion))
        device.Product().NumberAsImported(
            table, KeyValue(copy.substr(version->ContentBegin, version->ContentSize()), DataBlockNames::KeyVersion));
    const auto& records = table.GetRecords();
    std::unordered_map<std::int32_t, const TDatenStruktur*> byHandle;
    // When handles repeat, try_emplace keeps the first record for each handle.
    for (const auto& [line, record] : records)
        byHandle.try_emplace(record.Handle, &record);
    for (const auto& [line, record] : records) {
        if (record.Typ != DT_ETS_OBJEKT)
            continue;
        TCopiedObject& own = objects[record.Param4];
        own.Name = record.Name;
        std::set<std::int32_t> visited;
        // The walk ends at a Next of zero or less, at a handle with no record, or at a handle
        // already visited, so a chain that loops back ends too.
        for (const TDatenStruktur* chained = &record; chained && visited.insert(chained->Handle).second;) {
            if (chained->Param15 > 0)
                own.Addresses.insert(
                    TDeviceInstanz::GetGroupAddressString(static_cast<std::uint16_t>(chained->Param15), true));
            const auto next = chained->Next > 0 ? byHandle.find(chained->Next) : byHandle.end();
            chained = next == byHandle.end() ? nullptr : next->second;
        }
    }
    return objects;
}

} // namespace

std::vector<std::string> LinksTheCopyRemoves(TEts2Cdi* link, TDeviceInstanz& device, std::string_view copy)
{
    std::vector<std::string> gone;
    // With no host link, nothing is read and nothing is reported.
    if (!link)
        return gone;
    const std::map<std::int32_t, TCopiedObject> kept = CopiedObjects(device, copy);
    std::vector<DAL_DEVICE_OBJECT> objects;
    {
        const THostReadSnapshot snapshot(link);
        DAL_DEVICE_OBJECT object;
        // The first call asks for the first object and each later call asks for the next, until
        // the host answers with anything but DAL_OK.
        for (int mode = DAL_GET_FIRST;
             link->DalGetDeviceObjectData(mode, DAL_ANY, device.EtsDeviceId, &object) == DAL_OK; mode = DAL_GET_NEXT)
            if (object.Active > 0 && !object.ObjectText3Levels.empty())
                objects.push_back(object);
    }
    for (const DAL_DEVICE_OBJECT& object : objects) {
        const auto copied = kept.find(object.ObjectNumber);
        // Named as the model names it; before the model is built (the open's question), as the copy
        // names it.
        const TEtsObjekt* model = device.GetObjectFromObjectNr(object.ObjectNumber);
        const std::string name = model ? model->GetName(false)
                                 : copied != kept.end() && !copied->second.Name.empty()
                                     ? copied->second.Name
                                     : "Objekt " + std::to_string(object.ObjectNumber);
        // The host's text is split at ", ". For "1/2/3, 1/2/4", the pieces are "1/2/3" and
        // "1/2/4". Each piece the copy's object lacks becomes a line such as "Name: 1/2/4", and
        // every piece does when the copy has no such object.
        std::size_t from = 0;
        while (from < object.ObjectText3Levels.size()) {
            std::size_t end = object.ObjectText3Levels.find(", ", from);
            if (end == std::string::npos)
                end = object.ObjectText3Levels.size();
            const std::string address = object.ObjectText3Levels.substr(from, end - from);
            if (copied == kept.end() || !copied->second.Addresses.contains(address)) {
                std::string line = name;
                line += ": ";
                line += address;
                gone.push_back(std::move(line));
            }
            from = end + 2;
        }
    }
    return gone;
}
