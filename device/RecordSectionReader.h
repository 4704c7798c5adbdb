#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The handles a stored record may carry: requests hold a handle in 16 bits, and a data object
// of handle 0 would take a new one and leave its record behind.
constexpr std::int32_t MinRecordHandle = 1;
constexpr std::int32_t MaxRecordHandle = 0xFFFE;

// The record section of a stored block as the open of a device takes it: every line that is
// a whole record becomes one; every other line that holds (or held) a record is set aside as
// it stood, to be written back unchanged, and named.
struct TRecordSectionRead {
    // The whole records in the order of their lines, under the keys 0, 1, 2, ... (as a record
    // table files them, so that one can take them over as they are).
    std::map<std::int32_t, TDatenStruktur> Records;
    // The lines that are no whole record, byte for byte.
    std::vector<std::string> SetAside;
    // One entry for each line set aside: its handle, what is wrong and the line's start.
    std::vector<std::string> Findings;
};

TRecordSectionRead ReadRecordSection(std::string_view text);
// The record section of a whole block, read; empty without a DB section.
TRecordSectionRead ReadBlockRecordSection(std::string_view block);

// The records a check of a record section reads, in the order of their lines, wherever they
// stand: those of a section read (each one of them), or the live model's as a block is written
// from them, without a copy of each. They must outlive it.
struct TRecordLines {
    TRecordLines() = default;
    // The records of the section read, by line; not explicit: every read is such lines.
    TRecordLines(const TRecordSectionRead& read);
    // Line and record, by line.
    std::vector<std::pair<std::int32_t, const TDatenStruktur*>> Records;
    // The number of lines that are no whole record, and one finding for each of them.
    std::size_t SetAside = 0;
    std::vector<std::string> Findings;
};

// The Params (by number) of a record read whole that hold a number too wide for the field the
// project or the record's data object keeps it in: a line with one is set aside.
std::vector<int> TooWideParams(const TDatenStruktur& record);
// Whether the record holds such a number, without naming the Params.
bool HasTooWideParam(const TDatenStruktur& record);
// Whether a read sets aside the line of this record, which its text does not doubt: its handle,
// its place (System, Parent) or a number too wide for its field.
bool ReadSetsAside(const TDatenStruktur& record);

// The handle a line set aside holds, of a record commented out too; 0 when it holds none.
std::int32_t SetAsideLineHandle(std::string_view line);

// The text a line set aside is written back as, followed by the writer's CR LF: the line as it
// stands, after a lone CR when it reads as a tag of the block's sections (as "</DB>" can stand
// after a lone CR in a damaged block). After CR LF such a line would end the record section or
// open another; after a lone CR it is no tag, and the reader finds the same line again.
std::string SetAsideLineText(std::string_view line);
