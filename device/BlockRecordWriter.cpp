/*
 * Writes a data block's record lines through the held settings. EachRecord and Append hand the
 * walk, the liveness test and a second-record test to held_, so the records LineCount counts are
 * the ones Append writes. The set-aside lines always follow the records.
 */
#include "device/BlockRecordWriter.h"

#include "device/RecordSectionReader.h"
#include "records/RecordLine.h"

void TBlockRecordWriter::EachRecord(const TWalk& walk, const TIsLive& isLive, const TEach& write) const
{
    // Without a second-record test given to the constructor, no record counts as a second one.
    const TIsSecond none = [](const TDatenStruktur&) { return false; };
    held_.WriteRecords(walk, isLive, isSecond_ ? isSecond_ : none, write);
}

std::size_t TBlockRecordWriter::LineCount(const TWalk& walk, const TIsLive& isLive) const
{
    // Starts at the set-aside lines, which Append writes after the records: 3 set aside and 10
    // records give 13.
    std::size_t count = setAside_.size();
    EachRecord(walk, isLive, [&count](const TDatenStruktur&) { ++count; });
    return count;
}

void TBlockRecordWriter::Append(std::string& text, const TWalk& walk, const TIsLive& isLive, const TLines& before,
                                const TLines& after, bool columnLines, const TEach& written) const
{
    const auto line = [&text](const std::string& l) {
        text += l;
        text += "\r\n";
    };
    // A default record supplies the column and comment lines, so they never depend on the records
    // written.
    if (columnLines) {
        const TDatenStruktur prototype;
        line(prototype.GetHeaderLine());
        line(prototype.GetCommentLine());
    }
    for (const std::string& l : before)
        line(l);
    // A held record read from a line it is not written as goes back as that line.
    const TIsSecond none = [](const TDatenStruktur&) { return false; };
    held_.WriteLines(walk, isLive, isSecond_ ? isSecond_ : none,
                     [&text, &written](const TDatenStruktur& record, const std::string& asRead) {
                         if (asRead.empty())
                             AppendRecordLine(text, record);
                         else
                             text += asRead;
                         text += "\r\n";
                         if (written)
                             written(record);
                     });
    for (const std::string& l : setAside_)
        line(SetAsideLineText(l));
    for (const std::string& l : after)
        line(l);
}
