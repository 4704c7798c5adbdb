/*
 * Records every setter and operation call in the journal and keeps the set values for the three
 * bus operations. Each operation first asks Allowed, which opens the project's simulated bus on
 * first use and applies the outcome the project forces on that operation: an exception is thrown,
 * any other outcome but Ok answers false, and only Ok lets the bus do the work. Programming uses
 * the old and new address; read-out and download use only the new one.
 */
#include "outside/devicelink/TalvoZielsystem.h"

#include "projectdb/ProjectDatabase.h"
#include "outside/devicelink/ZielsystemFaults.h"
#include "outside/hostlink/Ets2CdiExtended1.h"

namespace {

// The leading space lets the entries join, so SetFlags(true, false, …) journals "SetFlags 1 0 …".
std::string Flag(bool value)
{
    return value ? " 1" : " 0";
}

} // namespace

TTalvoZielsystem::TTalvoZielsystem(TEts2Cdi_Extended1* link, TEtsDeviceParam* deviceParam)
    : link_(link), deviceParam_(deviceParam)
{
    Note("TTalvoZielsystem");
}

// Members are destroyed in reverse order, so the bus goes before the project database whose
// connection it was built on.
TTalvoZielsystem::~TTalvoZielsystem() = default;

void TTalvoZielsystem::SetMedium(std::int32_t medium)
{
    Note("SetMedium " + std::to_string(medium));
    medium_ = medium;
}

void TTalvoZielsystem::SetWndSupport(platform::HWND window)
{
    Note("SetWndSupport " + std::to_string(window));
    window_ = window;
}

void TTalvoZielsystem::SetDeviceId(std::int32_t deviceId)
{
    Note("SetDeviceId " + std::to_string(deviceId));
    deviceId_ = deviceId;
}

void TTalvoZielsystem::SetNewPhysAddr(std::uint16_t address)
{
    Note("SetNewPhysAddr " + host::PhysicalAddressText(address));
    newAddress_ = address;
}

void TTalvoZielsystem::SetOldPhysAddr(std::uint16_t address)
{
    Note("SetOldPhysAddr " + host::PhysicalAddressText(address));
    oldAddress_ = address;
}

void TTalvoZielsystem::SetProg(const tagEIB_BASE_PROGRAMMING* programming)
{
    Note(programming ? "SetProg" : "SetProg null");
    programming_ = programming;
}

void TTalvoZielsystem::SetMode(std::int16_t mode)
{
    Note("SetMode " + std::to_string(mode));
    mode_ = mode;
}

std::int16_t TTalvoZielsystem::GetMode()
{
    Note("GetMode");
    return mode_;
}

void TTalvoZielsystem::SetFlags(bool all, bool userParameters, bool scenes, bool roomTimeSwitch, bool timeSwitch1,
                                bool timeSwitch2)
{
    Note("SetFlags" + Flag(all) + Flag(userParameters) + Flag(scenes) + Flag(roomTimeSwitch) + Flag(timeSwitch1)
         + Flag(timeSwitch2));
    flags_ = {all, userParameters, scenes, roomTimeSwitch, timeSwitch1, timeSwitch2};
}

void TTalvoZielsystem::SetRS232Options(const tagRS232Options& options)
{
    Note("SetRS232Options " + std::to_string(options.ComPort) + " " + std::to_string(options.Baud) + " "
         + std::to_string(options.LineSetting));
    rs232Options_ = options;
}

void TTalvoZielsystem::SetClientBufferSize(std::int32_t size)
{
    Note("SetClientBufferSize " + std::to_string(size));
    clientBufferSize_ = size;
}

void TTalvoZielsystem::SetProgressDialog(void* dialog)
{
    Note(dialog ? "SetProgressDialog" : "SetProgressDialog null");
    progressDialog_ = dialog;
}

bool TTalvoZielsystem::ProgPhysAddress()
{
    Note("ProgPhysAddress");
    // The call is journaled before Allowed, so a failed or thrown attempt still shows in the
    // journal.
    if (!Allowed("ProgPhysAddress"))
        return false;
    return Bus()->ProgramAddress(oldAddress_, newAddress_, deviceId_);
}

bool TTalvoZielsystem::Auslesen()
{
    Note("Auslesen");
    if (!Allowed("Auslesen"))
        return false;
    return Bus()->Device(newAddress_).has_value();
}

bool TTalvoZielsystem::Download()
{
    Note("Download");
    // Allowed runs first, so a forced exception is thrown even without an image; an empty image
    // then answers false without touching the bus.
    if (!Allowed("Download") || image_.empty())
        return false;
    return Bus()->StoreImage(newAddress_, deviceId_, image_);
}

// Kept without a journal entry, unlike the setters.
void TTalvoZielsystem::SetImage(std::string image)
{
    image_ = std::move(image);
}

// Reads the forced outcome without throwing or journaling, though it may open the bus.
host::TSimOutcome TTalvoZielsystem::ForcedOutcome(std::string_view operation)
{
    host::TSimulatedBus* bus = Bus();
    return bus ? bus->Outcome(operation) : host::TSimOutcome::Ok;
}

host::TSimulatedBus* TTalvoZielsystem::Bus()
{
    // Tried again on each call while no bus exists: a null link or an empty project file name
    // keeps returning null.
    if (!bus_ && link_ && !link_->ProjectFile().empty()) {
        project_ = std::make_unique<host::TProjectDatabase>(link_->ProjectFile());
        bus_ = std::make_unique<host::TSimulatedBus>(project_->Sql());
    }
    return bus_.get();
}

bool TTalvoZielsystem::Allowed(const char* operation)
{
    if (!Bus())
        return false;
    const host::TSimOutcome outcome = bus_->Outcome(operation);
    RaiseForcedException(outcome, operation);
    return outcome == host::TSimOutcome::Ok;
}
