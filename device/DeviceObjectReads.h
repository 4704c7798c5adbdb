#pragma once

#include "device/KeptDeviceObjects.h"

#include <memory>

class TDeviceInstanz;
struct RecObjektFlagsLesen;

// The model's reads of its device's objects in the project: the flags of one object, and the
// objects read in one walk and kept for one alignment. Owned by the model.
class TDeviceObjectReads {
public:
    explicit TDeviceObjectReads(TDeviceInstanz& model) : model_(model) {}

    // Reads the flags of the request's device object of this device, without a message;
    // answers a TEnumObjektLesen.
    int LeseObjektFlags(RecObjektFlagsLesen* request);
    // Reads the project's objects of this device in one walk; while the scope lives,
    // LeseObjektFlags and CreateEtsDBList answer from them. For one alignment only, up to its
    // first change of the project (ForgetKeptDeviceObjects then): the project is read anew.
    [[nodiscard]] TKeptDeviceObjectsScope KeepDeviceObjects();
    void ForgetKeptDeviceObjects();
    // The objects kept; none outside an alignment.
    const TKeptDeviceObjects* Kept() const { return kept_.get(); }

private:
    TDeviceInstanz& model_;
    std::unique_ptr<TKeptDeviceObjects> kept_;
};
