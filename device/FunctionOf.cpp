/*
 * Finds the function a data object belongs to by walking parent handles up the model's tree until
 * the parent is the device object.
 */
#include "device/FunctionOf.h"

#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"

#include <set>

TDataBasis* FunctionOf(const TDeviceInstanz& model, TDataBasis* object)
{
    const TDataBasis* const device = model.GetDevice();
    std::set<const TDataBasis*> seen;
    // seen ends the walk on a cycle of parent handles, and a parent handle that finds nothing ends
    // it with none.
    while (device && object && object != device && seen.insert(object).second) {
        TDataBasis* const parent = model.FindHandle(object->GetParentHandle());
        if (parent == device)
            return object;
        object = parent;
    }
    return nullptr;
}
