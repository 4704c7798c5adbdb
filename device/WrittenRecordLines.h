#pragma once

#include "device/RecordSectionReader.h"
#include "records/DatenStruktur.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The record section of a block as a read of it finds it, gathered while its records are written
// (or walked in the order they are written): the records that read whole are the live records
// themselves, by pointer; the others and the lines set aside are read from their text. Valid while
// the records taken are.
class TWrittenRecordLines {
public:
    // Room for that many records.
    void Reserve(std::size_t records) { lines_.Records.reserve(records); }
    // The next record written.
    void Take(const TDatenStruktur& record);
    // Said by the serializer once every record of a block it wrote was taken.
    void MarkWhole() { whole_ = true; }
    bool Whole() const { return whole_; }
    // The section's lines, the lines set aside after the records; what is read from text is kept
    // in kept. Once.
    TRecordLines Finish(const std::vector<std::string>& setAside, TRecordSectionRead& kept);

private:
    TRecordLines lines_;
    std::string aside_;
    std::int32_t line_ = 0;
    bool whole_ = false;
};
