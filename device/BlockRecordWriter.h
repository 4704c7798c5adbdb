#pragma once

#include "device/RecordChains.h"
#include "records/DatenStruktur.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The one writer of a data block's record lines. Every road that writes a block writes its
// records through it: the end of an edit and the backup, a new device, the import, the restore
// and the copy (all through the device model), and the global-parameter copy into the block of
// another device. It writes the records it is handed with the settings held in place of what
// their owners wrote (each as the line it was read from), and after them the lines set aside,
// byte for byte as they were read. A line whose numbers or Bools could not be read is such a
// line: it is never written as a record with 0 or false in their place.
class TBlockRecordWriter {
public:
    using TEach = std::function<void(const TDatenStruktur&)>;
    // Hands every record of the store to the writer it is given.
    using TWalk = std::function<void(const TEach&)>;
    // Whether the store still has the record of a handle.
    using TIsLive = std::function<bool(const TDatenStruktur&)>;
    // Whether a record stands where a second record of its handle was read.
    using TIsSecond = std::function<bool(const TDatenStruktur&)>;
    using TLines = std::vector<std::string>;

    TBlockRecordWriter(const THeldSettings& held, const TLines& setAside, TIsSecond isSecond = {})
        : held_(held), setAside_(setAside), isSecond_(std::move(isSecond))
    {
    }

    // Every record to write, in the order it is written.
    void EachRecord(const TWalk& walk, const TIsLive& isLive, const TEach& write) const;
    // The number of lines Append writes between before and after.
    std::size_t LineCount(const TWalk& walk, const TIsLive& isLive) const;
    // Appends the lines, each followed by CR LF: the column and comment lines of a record table
    // when asked for, the lines before, the records, the lines set aside, the lines after. Each
    // record written is handed to written as well, when it is given.
    void Append(std::string& text, const TWalk& walk, const TIsLive& isLive, const TLines& before, const TLines& after,
                bool columnLines, const TEach& written = {}) const;

private:
    const THeldSettings& held_;
    const TLines& setAside_;
    TIsSecond isSecond_;
};
