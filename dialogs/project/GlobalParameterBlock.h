#pragma once

#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "outside/datacore/DataBasis.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// The record section of another device's block as the global-parameter copy takes it: read as
// the open reads it (a line that is no whole record is set aside, never read with a 0 or false in
// place of what it holds), and written back through the one block writer, with every line set
// aside as it was read and every other record as it was read unless the copy wrote it. A target
// whose settings cannot be written whole is refused with the reason.
class TGlobalParameterBlock {
public:
    using TRecordTable = TDataBasis::TRecordTable;

    // The content of the block's DB section.
    explicit TGlobalParameterBlock(std::string_view section);
    TGlobalParameterBlock(const TGlobalParameterBlock&) = delete;
    TGlobalParameterBlock& operator=(const TGlobalParameterBlock&) = delete;

    // The whole records, for the data object to write into.
    TRecordTable& Table() { return table_; }

    // The function's record: the first whole record of the type whose Param1 is the position.
    enum class TFind { Found, None, Refused };
    // Found: target is the record. Refused: its settings cannot be written whole (held as the
    // open holds them, its chain broken, a handle of it twice, or a line that may be its record
    // cannot be read), reason says why, naming the function by its tree name. held: the owners
    // whose settings an open of the block holds (TProductRules::HeldOwnersOf).
    TFind Target(std::int16_t typ, std::int32_t posId, const std::string& function, const std::set<std::int32_t>& held,
                 TDatenStruktur*& target, std::string& reason);

    // The number of lines set aside.
    std::size_t SetAsideCount() const { return read_.SetAside.size(); }
    // The section's content as the writer writes it, each line followed by CR LF.
    std::string Text() const;

private:
    // The copy's one held check: why the function's settings are held as the open holds them
    // (its record set aside, or it, an owner above it or one below it held); empty when not.
    // target: its whole record, none when it has none.
    std::string HeldRefusal(std::int16_t typ, std::int32_t posId, const TDatenStruktur* target,
                            const std::set<std::int32_t>& held, const std::string& function) const;
    std::string ChainProblem(const TDatenStruktur& target, const std::string& function) const;

    TRecordSectionRead read_;
    TRecordTable table_;
    THeldSettings held_; // none: the copy refuses a target whose settings would be held
};
