#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TRecordLines;

// What a device asks of its blocks beyond their form.
struct TBlockDemands {
    // The type of the record that must be there; 0 asks for none.
    std::int16_t SystemTyp = 0;
    // The host device whose copy the block must be: a block that names another one (its
    // DeviceId) is not its copy. 0 asks for none.
    std::int32_t DeviceId = 0;
    // Whether the writer of blocks of that stored version (the Version key) writes every section
    // (CompData, CharSet and DeviceText after the records) into each and ends each with a line
    // break; none: no such writer known.
    std::function<bool(const std::string& storedVersion)> WritesEverySection;
    // Why a block of that stored version is another product type's, or of a version the device
    // cannot read or convert, in plain words; empty when it is of this device's type (or its
    // predecessor's) and a version it takes. None: every version is the device's.
    std::function<std::string(const std::string& storedVersion)> OtherProduct;
    // Whether the chain of that owner, whose Next names no record, reads whole by its records
    // that nothing names: nothing of it is lost. None: no chain does.
    std::function<bool(std::int32_t owner)> ChainJoins;
};

// What the check found, by kind; each empty when nothing of its kind is wrong. The records are
// judged only when the sections are whole.
struct TBlockFindings {
    std::string OtherProduct; // another product type's, or a version not read: nothing else is judged
    std::string Sections;     // a section cut, broken or missing
    std::string Records;      // a record line, or the records together
    std::string OtherDevice;  // the block names another device

    // The first finding, in this order; empty when the block is sound.
    const std::string& First() const;
};

// The checks a data block passes before it may replace a device's data, and that tell a
// stored block read whole from a damaged one: a version of the device's product type, every
// section it opens closed again, the Version and DB sections present, and the sections and the
// last line break its version's writer always writes (a cut block is damaged wherever it was
// cut); every record line read whole (numbers, Bools, no NUL,
// no record made a comment, a handle the device can carry), a system record, no handle twice,
// every Next naming a further record of its own chain (there, of its owner, named once), and
// no record below such a further record; and the device it names, when it names one, the
// device asked for.
class TDataBlockCheck {
public:
    // systemTyp: the type of the record that must be there; 0 asks for none.
    explicit TDataBlockCheck(std::int16_t systemTyp) : demands_{systemTyp, 0, {}, {}, {}} {}
    explicit TDataBlockCheck(TBlockDemands demands) : demands_(std::move(demands)) {}

    // Empty when the block is sound; else what is wrong, as the message names it.
    std::string Problem(std::string_view block) const;
    // The same, with the block's record section read already (ReadRecordSection of the content
    // of its DB section), so that a reader that goes on with that read parses the block once.
    std::string Problem(std::string_view block, const TRecordLines& records) const;
    // What is wrong, by kind.
    TBlockFindings Findings(std::string_view block, const TRecordLines& records) const;

private:
    // closed: the names of the sections opened and closed again, in the block's order.
    std::string SectionProblem(std::string_view block, std::vector<std::string>& closed) const;
    std::string MissingSection(std::string_view block, const std::vector<std::string>& closed,
                               std::string_view versionLines) const;
    std::string DeviceProblem(std::string_view versionLines) const;
    std::string RecordProblem(const TRecordLines& records) const;

    TBlockDemands demands_;
};

// A section the block must have that it lacks, in plain words, its tag in brackets.
std::string MissingSectionText(std::string_view section);

// What a record section without the device's own record (of systemTyp) lacks, in plain words:
// any record at all, or the device's.
std::string MissingDeviceRecordText(std::int16_t systemTyp, bool anyRecord);

// Two records of one handle, the one named as it reads, the handle for support; it starts with
// the head (a finding told where the records are read).
inline constexpr char TwoRecordsOfOneNumberHead[] = "Zwei Datens\xE4tze tragen dieselbe Nummer: ";
std::string TwoRecordsOfOneNumber(const std::string& name, std::int32_t handle);

// Where the records read (in the order of their lines) hold the device's own record (of
// systemTyp): as the first record of its handle, behind another record of its handle (which is
// then the record of that handle, and the device has none), or not at all.
enum class TDevicePlace { Found, Behind, Missing };
TDevicePlace DevicePlace(const std::map<std::int32_t, TDatenStruktur>& records, std::int16_t systemTyp);
