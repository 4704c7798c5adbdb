#pragma once

#include "device/DeviceObjectReads.h"
#include "device/RecGroupAddress.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class TDeviceInstanz;
class TEtsObjekt;

// The links of a device's communication objects as the project holds them: read with the one the
// project marks as sending first, taken into the objects' own lists, counted; and the reads of
// the objects' flags (ObjectReads). Owned by the model whose objects they are.
class TProjectObjectLinks {
public:
    explicit TProjectObjectLinks(TDeviceInstanz& model) : model_(model), objectReads_(model) {}

    // The reads of the device's objects in the project, kept for an alignment while it runs.
    TDeviceObjectReads& ObjectReads() { return objectReads_; }

    // The object's own links in the project's order of sending: the link the project marks as
    // sending first and marked, the others unmarked in their order; which links it holds stays.
    // A mark alone changes only its own record, a new order its whole chain. False when the
    // project's links could not be read (nothing changes then).
    bool FollowSendingLink(TEtsObjekt& object);
    // The same for every communication object; false when one could not be read.
    bool FollowSendingLinks();
    // The links of the device's communication objects in the project (what an import without
    // group addresses removes); links that cannot be read are not counted.
    std::size_t CountProjectLinks();
    // The device object's addresses as GetEtsAssociationTable reads them; linksRead false when its
    // links themselves could not be read, sendingFirst (when given) whether the list's first entry
    // is the link the project marks as sending.
    bool ReadEtsAssociations(std::int32_t deviceObjectId, std::list<RecGroupAddress>& list, std::string& message,
                             bool& linksRead, bool* sendingFirst = nullptr);
    // The object's links from the project as UpdateObjectAssociations takes them; the failure's
    // text appended to message.
    bool TakeObjectLinks(TEtsObjekt& object, std::string& message);

private:
    TDeviceInstanz& model_;
    TDeviceObjectReads objectReads_;
};
