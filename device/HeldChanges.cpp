#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

TDataBasis* TDeviceInstanz::HeldFunctionOfRow(TDataBasis* object, int /*tag*/)
{
    return heldFunctions_.HeldFunctionOf(object, false);
}

std::set<std::int32_t> TDeviceInstanz::HeldOwnersOf(std::string_view recordSection) const
{
    const TRecordSectionRead read = ReadRecordSection(recordSection);
    // Without the product's knowledge no record names a function record apart from its chain.
    const TChainRepair repair = RepairRecordChains(read.Records, SetAsideHandles(read.SetAside),
                                                   [](const TDatenStruktur&) { return std::int32_t{0}; });
    return {repair.Held.begin(), repair.Held.end()};
}
