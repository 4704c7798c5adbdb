// The model's reads of its device's objects in the project.

#include "device/DeviceObjectReads.h"

#include "device/DeviceInstanz.h"
#include "outside/addrlink/ObjektFlag.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "platform/TraceLog.h"

int TDeviceObjectReads::LeseObjektFlags(RecObjektFlagsLesen* request)
{
    LOG_FKT_START("TDeviceInstanz::LeseObjektFlags");
    TEts2Cdi* link = model_.GetEts2Cdi();
    // No request, or no link to the project, gives the error answer before anything is read.
    if (!request || !link)
        return OBJEKT_LESEN_FEHLER;
    // Within an alignment the objects kept by KeepDeviceObjects answer, and the link is not asked
    // again.
    if (kept_)
        return kept_->Read(*request);
    DAL_DEVICE_OBJECT object;
    switch (link->DalGetDeviceObjectData(DAL_GET_BY_ID, request->DeviceObjectId, model_.EtsDeviceId, &object)) {
    case DAL_OK:
        break;
    // DAL_END means the link has no such object for this device, and it is answered apart from
    // other failures.
    case DAL_END:
        return OBJEKT_LESEN_FEHLT;
    default:
        return OBJEKT_LESEN_FEHLER;
    }
    TakeObjectFlags(object, *request);
    return OBJEKT_LESEN_OK;
}

TKeptDeviceObjectsScope TDeviceObjectReads::KeepDeviceObjects()
{
    TEts2Cdi* link = model_.GetEts2Cdi();
    std::unique_ptr<TKeptDeviceObjects> kept;
    if (link) {
        const THostReadSnapshot snapshot = model_.HostReadSnapshot();
        kept = std::make_unique<TKeptDeviceObjects>(*link, model_.EtsDeviceId);
    }
    // Without a link no objects are read, and the scope is handed none.
    return TKeptDeviceObjectsScope(kept_, std::move(kept));
}

void TDeviceObjectReads::ForgetKeptDeviceObjects()
{
    // Dropping the kept objects sends the next reads to the project again, as after a change
    // within the alignment.
    kept_.reset();
}
