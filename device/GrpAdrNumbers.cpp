// The group addresses of a model's sub groups as text and as number, and the proposal of a free
// one.

#include "device/GrpAdrNumbers.h"

#include "texts/Spredit.h"
#include "device/DataModuleServices.h"
#include "device/DeviceInstanz.h"
#include "device/SharedTextConstants.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <set>

// The numeric address is cut to 16 bits before it is formatted. On a failed lookup, out is left
// untouched and an error box is shown before false is returned.
bool TGrpAdrNumbers::GetGrpAdrNr(std::int32_t subGroupId, std::string& out)
{
    LOG_FKT_START("TDeviceInstanz::GetGrpAdrNr");
    RecGroupAddress address;
    std::string message;
    if (model_.GetSubGroupAddressInfo(subGroupId, address, message)) {
        out = model_.GetGroupAddressString(static_cast<std::uint16_t>(address.GrpAdr), true);
        return true;
    }
    platform::ShowDetailMessageBox(Spredit::Text9115, TEXT_DISPLAY_CAPTION, Spredit::Text9325, __FILE__, __LINE__,
                                   "TDeviceInstanz::GetGrpAdrNr", platform::MB_ICONERROR);
    return false;
}

// This does the same lookup as GetGrpAdrNr but hands out the raw address number. On failure, out
// is left untouched.
bool TGrpAdrNumbers::GetGrpAdrNrAsZahl(std::int32_t subGroupId, int& out)
{
    LOG_FKT_START("TDeviceInstanz::GetGrpAdrNrAsZahl");
    RecGroupAddress address;
    std::string message;
    if (model_.GetSubGroupAddressInfo(subGroupId, address, message)) {
        out = address.GrpAdr;
        return true;
    }
    platform::ShowDetailMessageBox(Spredit::Text9115, TEXT_DISPLAY_CAPTION, Spredit::Text9325, __FILE__, __LINE__,
                                   "TDeviceInstanz::GetGrpAdrNrAsZahl", platform::MB_ICONERROR);
    return false;
}

std::string TGrpAdrNumbers::GetNextHighestAndFreeGrpAddr(int& level)
{
    LOG_FKT_START("TDeviceInstanz::GetNextHighestAndFreeGrpAddr");
    // The model's group addresses are loaded before the node map is walked below.
    model_.LoadGrpAdr();
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return {};
    // level is written only when a data module exists. It picks the text form of every proposal
    // below: three levels when it is 3.
    level = dataModule->GetGrpAdrLevel();
    const bool threeLevels = level == 3;

    // The ordered set drops duplicate addresses and keeps the highest at its end.
    std::set<std::uint16_t> used;
    for (const auto& [id, node] : model_.GrpAdrNodes.Map())
        if (const auto* sub = dynamic_cast<const TSorvGrpAdrSub*>(node))
            used.insert(sub->GetGroupAddress(sub->GetEtsId()));
    // With no sub group yet, address 1 is proposed.
    if (used.empty())
        return model_.GetGroupAddressString(1, threeLevels);

    // Example: with 0x0801 and 0x0A05 in use, the highest is 0x0A05 and 0x0A06 is proposed.
    const std::uint16_t highest = *used.rbegin();
    if (highest != 0x7FFF)
        return model_.GetGroupAddressString(static_cast<std::uint16_t>(highest + 1), threeLevels);
    // Only when 0x7FFF is taken are the numbers from 1 to 0xFFF searched for the lowest one not in
    // use. If none is free, the text is empty.
    for (std::uint16_t address = 1; address <= 0xFFF; ++address)
        if (!used.contains(address))
            return model_.GetGroupAddressString(address, threeLevels);
    return {};
}
