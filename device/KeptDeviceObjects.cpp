/*
 * Reads a device's objects from the host link in one first/next walk into a vector, and answers
 * flag reads by binary search over it. A read tells an object the project lacks apart from one the
 * walk never reached.
 */
#include "device/KeptDeviceObjects.h"

#include "outside/hostlink/Ets2Cdi.h"

#include <algorithm>

// Any nonzero project value counts as set; only these five entries of request.Flags are written.
void TakeObjectFlags(const DAL_DEVICE_OBJECT& object, RecObjektFlagsLesen& request)
{
    request.Flags[OBJEKT_FLAG_KOMMUNIKATION] = object.CommFlag != 0;
    request.Flags[OBJEKT_FLAG_LESEN] = object.ReadFlag != 0;
    request.Flags[OBJEKT_FLAG_SCHREIBEN] = object.WriteFlag != 0;
    request.Flags[OBJEKT_FLAG_UEBERTRAGEN] = object.TransFlag != 0;
    request.Flags[OBJEKT_FLAG_AKTUALISIEREN] = object.UpdateFlag != 0;
}

TKeptDeviceObjects::TKeptDeviceObjects(TEts2Cdi& link, std::int32_t deviceId)
{
    DAL_DEVICE_OBJECT object;
    // The walk stops at the first result other than DAL_OK; the one object buffer is refilled each
    // step and copied into the vector.
    int result = link.DalGetDeviceObjectData(DAL_GET_FIRST, DAL_ANY, deviceId, &object);
    for (; result == DAL_OK; result = link.DalGetDeviceObjectData(DAL_GET_NEXT, DAL_ANY, deviceId, &object))
        objects_.push_back(object);
    // Only DAL_END counts as a full walk; any other stopping code leaves complete_ false and keeps
    // the objects read so far.
    complete_ = result == DAL_END;
}

int TKeptDeviceObjects::Read(RecObjektFlagsLesen& request) const
{
    // lower_bound needs objects_ sorted by DeviceObjectId, which holds as long as the walk gives
    // ascending ids.
    const auto found =
        std::lower_bound(objects_.begin(), objects_.end(), request.DeviceObjectId,
                         [](const DAL_DEVICE_OBJECT& object, std::int32_t id) { return object.DeviceObjectId < id; });
    if (found != objects_.end() && found->DeviceObjectId == request.DeviceObjectId) {
        TakeObjectFlags(*found, request);
        return OBJEKT_LESEN_OK;
    }
    // The walk went past the id (or to its end) without meeting it: the project lacks it.
    if (complete_ || found != objects_.end())
        return OBJEKT_LESEN_FEHLT;
    // Example: with ids 1, 3, 5 kept from an unfinished walk, id 4 lands on 5 and is missing, but
    // id 7 runs past the end and may lie in the unread part, so the read fails.
    return OBJEKT_LESEN_FEHLER;
}
