#pragma once

#include "device/OpenDamage.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "platform/WindowMessages.h"

#include <cstdint>
#include <map>
#include <optional>

class TDeviceInstanz;
class TEts2Cdi;

// The open of a model's device: its block read from the project (or the backup copy, or a device
// made anew), the model built from it and judged, and aligned with the project; the body of
// TDeviceInstanz::GetDataFromServer. Owned by the model of the device.
class TBlockOpen {
public:
    // The box's text when a device could not be made anew.
    static constexpr char NotMadeText[] =
        "Das Ger\xE4t konnte nicht neu angelegt werden. Das Ger\xE4t ist unver\xE4ndert.";

    explicit TBlockOpen(TDeviceInstanz& model) : model_(model), damage_(model) {}

    // The damage of the block an open reads, and the device made anew in its place.
    TOpenDamage& Damage() { return damage_; }
    // The device's parameters as the open read them at its start (or an import before its
    // first write, ParametersBeforeImport), handed out once; none outside these, or when they
    // could not be read.
    std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> TakeParameters();

    // See TDeviceInstanz::GetDataFromServer.
    bool Open(platform::HWND mainWindow, bool reinitWindows);
    // Creates a new device and stores its block, one road: its parameters, objects and block are
    // in the project all together or not at all, with the device's changed mark for the host when
    // markChanged is set. False when there is no block to read then.
    bool CreateNewDeviceBlock(platform::HWND mainWindow, const char*& data, std::int32_t& size,
                              bool markChanged = false);

private:
    // The reads of the open, in one snapshot of the project: the block (false when it cannot be
    // read), the device's own records and the main groups.
    bool ReadOpenFromServer(TEts2Cdi* link, const char*& data, std::int32_t& size);
    // Whether no handle is left, or a request found none since the count was `before`.
    bool HandlesRanOut(std::uint64_t before) const;
    // Reads the backup copy into BlobStream; false, after a message, when it cannot be had.
    bool LoadBackupCopy();
    // Reads the backup copy into BlobStream in place of the stored block read; false, after a
    // message, when it cannot be read (BlobStream then holds the stored block still).
    bool LoadBackupInstead();

    TDeviceInstanz& model_;
    TOpenDamage damage_;
};
