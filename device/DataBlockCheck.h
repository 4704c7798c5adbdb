#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct TRecordSectionRead;

// The checks a data block passes before it may replace a device's data, and that tell a
// stored block read whole from a damaged one: every section it opens closed again, the
// Version and DB sections present, every record line read whole (numbers, Bools, no NUL, no
// record made a comment, a handle the device can carry), a system record, no handle twice,
// every Next naming a further record of its own chain (there, of its owner, named once), and
// no record below such a further record.
class TDataBlockCheck {
public:
    // systemTyp: the type of the record that must be there; 0 asks for none.
    explicit TDataBlockCheck(std::int16_t systemTyp) : systemTyp_(systemTyp) {}

    // Empty when the block is sound; else what is wrong, as the message names it.
    std::string Problem(std::string_view block) const;
    // The same, with the block's record section read already (ReadRecordSection of the content
    // of its DB section), so that a reader that goes on with that read parses the block once.
    std::string Problem(std::string_view block, const TRecordSectionRead& records) const;

private:
    std::string SectionProblem(std::string_view block) const;
    std::string RecordProblem(const TRecordSectionRead& records) const;

    std::int16_t systemTyp_;
};

// What a record section without the device's own record (of systemTyp) lacks, in plain words:
// any record at all, or the device's.
std::string MissingDeviceRecordText(std::int16_t systemTyp, bool anyRecord);

// Where the records read (in the order of their lines) hold the device's own record (of
// systemTyp): as the first record of its handle, behind another record of its handle (which is
// then the record of that handle, and the device has none), or not at all.
enum class TDevicePlace { Found, Behind, Missing };
TDevicePlace DevicePlace(const std::map<std::int32_t, TDatenStruktur>& records, std::int16_t systemTyp);
