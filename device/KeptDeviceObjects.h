#pragma once

#include "outside/addrlink/ObjektFlag.h"
#include "outside/hostlink/HostRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

class TEts2Cdi;

// The five flags the project keeps of the device object into the request; its sixth stays.
void TakeObjectFlags(const DAL_DEVICE_OBJECT& object, RecObjektFlagsLesen& request);

// A device's objects in the project, read in one walk and kept for one alignment: each object
// then answers as a read of it by id would have at the walk's time. A walk that fails keeps what
// it read before; the objects it did not come to are unreadable.
class TKeptDeviceObjects {
public:
    TKeptDeviceObjects(TEts2Cdi& link, std::int32_t deviceId);

    // A TEnumObjektLesen; with OBJEKT_LESEN_OK the request's flags are the project's.
    int Read(RecObjektFlagsLesen& request) const;
    // The walk came to its end: Objects are all of the device's.
    bool Complete() const { return complete_; }
    // In ascending id, as the walk gave them.
    const std::vector<DAL_DEVICE_OBJECT>& Objects() const { return objects_; }

private:
    std::vector<DAL_DEVICE_OBJECT> objects_;
    bool complete_ = false;
};

// Holds kept objects in their owner's place for its lifetime; the place is empty again after.
class TKeptDeviceObjectsScope {
public:
    TKeptDeviceObjectsScope(std::unique_ptr<TKeptDeviceObjects>& place, std::unique_ptr<TKeptDeviceObjects> kept)
        : place_(place)
    {
        place_ = std::move(kept);
    }
    ~TKeptDeviceObjectsScope() { place_.reset(); }
    TKeptDeviceObjectsScope(const TKeptDeviceObjectsScope&) = delete;
    TKeptDeviceObjectsScope& operator=(const TKeptDeviceObjectsScope&) = delete;

private:
    std::unique_ptr<TKeptDeviceObjects>& place_;
};
