// The conversion of the predecessor program's records.
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "platform/TraceLog.h"
#include "records/ObjectNumbering.h"

#include <cstdint>
#include <memory>

namespace {

constexpr std::int32_t LOG_LEVEL_CONVERSION = 1536;

// The communication objects below the first record of a type (and, for time switches, of a
// time-switch number), whose rows are those of the function in the numbering table.
struct TConversionBlock {
    std::int16_t ParentTyp;
    std::int32_t SwitchNumber; // Param3 of the time switch; 0 for the other types
    TNumberedFunction Function;
};

constexpr TConversionBlock ConversionBlocks[] = {
    {DT_TALVO_SYSTEM, 0, TNumberedFunction::System},
    {DT_RAUMTEMPERATUR_SCHALTUHR, 0, TNumberedFunction::RoomTimeSwitch},
    {DT_REGLER_RAUMTEMPERATUR_MESSUNG, 0, TNumberedFunction::Measurement},
    {DT_SZENEN_FUNKTION, 0, TNumberedFunction::Scenes},
    {DT_SCHALTUHR, 1, TNumberedFunction::TimeSwitch1},
    {DT_SCHALTUHR, 2, TNumberedFunction::TimeSwitch2},
};

// The Handle of the block's parent record, the first in table order; -1 when there is none.
std::int32_t ParentHandle(const TDeviceInstanz::TRecordTable& records, const TConversionBlock& block)
{
    for (const auto& [key, record] : records.GetRecords()) {
        if (record.Typ == block.ParentTyp && (block.SwitchNumber == 0 || record.Param3 == block.SwitchNumber))
            return record.Handle;
    }
    return -1;
}

// A row whose old display order (and value 1, where it asks for it) the object has moves the
// object to the row's display order, and to its number when the object had the old one.
void ApplyRows(TDatenStruktur& object, const TConversionBlock& block)
{
    for (const TObjectNumbering& row : ObjectNumberings) {
        if (row.Function != block.Function || object.Param16 != row.OldDisplayOrder
            || (row.OldWhenOn && object.Param17 != 1))
            continue;
        if (object.Param4 == row.OldNumber)
            object.Param4 = row.Number;
        object.Param16 = row.DisplayOrder;
    }
}

// A filtered table writes its records back into the table it came from when it is deleted.
using TFiltered = std::unique_ptr<TDeviceInstanz::TRecordTable>;

void ConvertBlock(TDeviceInstanz::TRecordTable& records, const TConversionBlock& block)
{
    const std::int32_t parent = ParentHandle(records, block);
    if (parent == -1)
        return; // no such parent: nothing below it to convert
    const TFiltered children(records.Filter("Parent", parent));
    if (!children || children->Count() == 0)
        return;
    // Declared after its parent table: deleted first, so that its changes reach the records.
    const TFiltered objects(children->Filter("Typ", static_cast<std::int16_t>(DT_ETS_OBJEKT)));
    if (!objects)
        return;
    for (TDatenStruktur* object = objects->First(); object; object = objects->Next())
        ApplyRows(*object, block);
}

} // namespace

bool TDeviceInstanzTalvo::VersionConvertDBData(TRecordTable* /*records*/, int& /*major*/, int& /*minor*/)
{
    LOG_FKT_START_LEVEL("TDeviceInstanzTalvo::VersionConvertDBData", LOG_LEVEL_CONVERSION);
    return false;
}

bool TDeviceInstanzTalvo::VersionConvertTalvoDBData(TRecordTable* records, int& major, int& minor)
{
    LOG_FKT_START_LEVEL("TDeviceInstanzTalvo::VersionConvertTalvoDBData", LOG_LEVEL_CONVERSION);
    if (!records)
        return false;
    if (major != 0 && minor != 1)
        return false;
    try {
        for (const TConversionBlock& block : ConversionBlocks)
            ConvertBlock(*records, block);
    } catch (...) {
        return false;
    }
    major = DATEN_VERSION_MAJOR;
    minor = DATEN_VERSION_MINOR;
    return true;
}
