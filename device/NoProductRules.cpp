/*
 * Implements the product rules for a model without a product. Most answers are empty; three
 * methods do real work, through the model's held functions, a chain repair of a record section and
 * a plain link road.
 */
#include "device/NoProductRules.h"

#include "device/DeviceInstanz.h"
#include "device/LinkRoad.h"
#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "outside/hostlink/Ets2CdiExtended1.h"

TDataBasis* TNoProductRules::HeldFunctionOfRow(TDataBasis* object, int /*tag*/) const
{
    // The row tag is ignored; every row is asked with false.
    return model_.HeldFunctions().HeldFunctionOf(object, false);
}

std::set<std::int32_t> TNoProductRules::HeldOwnersOf(std::string_view recordSection) const
{
    const TRecordSectionRead read = ReadRecordSection(recordSection);
    // Without the product's knowledge no record names a function record apart from its chain.
    const TChainRepair repair = RepairRecordChains(read.Records, SetAsideHandles(read.SetAside),
                                                   [](const TDatenStruktur&) { return std::int32_t{0}; });
    // The set sorts the held handles and drops duplicates.
    return {repair.Held.begin(), repair.Held.end()};
}

std::unique_ptr<TUserRoad> TNoProductRules::BeginUserRoad() const
{
    // Without a main form the road is begun with a null link.
    return std::make_unique<TLinkRoad>(model_.MainForm != nullptr ? model_.MainForm->GetEts2Cdi() : nullptr);
}
