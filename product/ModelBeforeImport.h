#pragma once

#include "device/KeptTreePlaces.h"
#include "product/DeviceInstanzTalvo.h"

#include <cstdint>
#include <string>

// The edited device's model as it was before an import: its block as the model writes it, the
// marks of the block it was read from and the character table. Restore rebuilds the model from
// them once the import's project writes are taken back.
class TModelBeforeImport {
public:
    explicit TModelBeforeImport(TDeviceInstanzTalvo& device);
    TModelBeforeImport(const TModelBeforeImport&) = delete;
    TModelBeforeImport& operator=(const TModelBeforeImport&) = delete;

    // Rebuilds the records, data objects, streams and windows from the block kept, aligned with
    // the project as an open aligns them; its damage is not told again. False when the model
    // could not be rebuilt.
    bool Restore() noexcept;
    // The model kept is one the judge of the program's own writes refuses: Restore rebuilds it
    // without aligning the project with it.
    void RefusedByTheJudge() { align_ = false; }

private:
    TDeviceInstanzTalvo& device_;
    std::string block_;
    TDeviceInstanz::TCharTable charTable_;
    std::uint64_t storedStamp_;
    bool blockReadWhole_;
    std::string blockDamage_;
    bool warnBlockDamage_;
    std::string blockSource_;
    bool convertedData_;
    bool dataModified_;
    bool align_ = true;
    // Where the person stood in the trees, put back with the rebuilt windows.
    TKeptTreePlaces treePlaces_;
};
