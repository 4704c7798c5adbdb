/*
 * Tests TBlockRecordWriter: it writes records between optional opening and closing tags, puts
 * settings held in a THeldSettings in place of the owner's edited chain, and writes back the lines
 * the section reader set aside, so that a second read finds the same records and lines. Records
 * come from a vector through a TWalk, and Live counts every record as live.
 */
#include "device/BlockRecordWriter.h"
#include "device/RecordSectionReader.h"
#include "records/CommaText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

TDatenStruktur Record(std::int32_t handle, std::int32_t parent, std::int32_t next, std::int32_t value)
{
    TDatenStruktur record;
    record.Handle = handle;
    // Only a record without a parent gets a type; chain records, with a parent, stay type 0.
    record.Typ = parent == 0 ? std::int16_t{6577} : std::int16_t{0};
    record.Parent = parent;
    record.Next = next;
    record.Param2 = value;
    record.Bool1 = true;
    return record;
}

// The field of a record line at that index (0 the handle, 6 Param1, 25 Bool1) holding the text.
std::string WithField(const TDatenStruktur& record, std::size_t index, const std::string& text)
{
    // Only one field changes; the others keep the record's own text, so the line fails to read
    // only because of that field.
    std::vector<std::string> fields = SplitCommaText(record.ToString());
    fields.at(index) = text;
    return JoinCommaText(fields);
}

using TRecords = std::vector<TDatenStruktur>;

TBlockRecordWriter::TWalk Walk(const TRecords& records)
{
    // The walk holds the vector by reference, so the vector must outlive every call of it.
    return [&records](const TBlockRecordWriter::TEach& each) {
        for (const TDatenStruktur& record : records)
            each(record);
    };
}

bool Live(const TDatenStruktur&)
{
    return true;
}

TEST(BlockRecordWriter, WritesTheRecordsThenTheLinesSetAsideAsTheyWereRead)
{
    const TRecords records{Record(1, 0, 0, 5), Record(2, 0, 0, 6)};
    const std::vector<std::string> aside{"#" + Record(3, 0, 0, 7).ToString(), "</DB>"};
    const THeldSettings none;
    const TBlockRecordWriter writer(none, aside);

    std::string text;
    writer.Append(text, Walk(records), Live, {"<DB>"}, {"</DB>"}, false);
    // Expected order: opening tag, both records, the commented line, the set-aside tag line after
    // a lone CR, then the real closing tag.
    EXPECT_EQ(text, "<DB>\r\n" + records[0].ToString() + "\r\n" + records[1].ToString() + "\r\n" + aside[0]
                        + "\r\n\r</DB>\r\n</DB>\r\n")
        << "a line that reads as a tag follows a lone CR";
    // Two records plus two set-aside lines make 4; the tags are not counted.
    EXPECT_EQ(writer.LineCount(Walk(records), Live), 4u);

    std::string table;
    writer.Append(table, Walk(records), Live, {}, {}, true);
    const TDatenStruktur prototype;
    EXPECT_EQ(table.rfind(prototype.GetHeaderLine() + "\r\n" + prototype.GetCommentLine() + "\r\n", 0), 0u)
        << "the column and comment lines of a record table first";
}

TEST(BlockRecordWriter, WritesTheHeldSettingsInPlaceOfWhatTheirOwnerWrote)
{
    THeldSettings held;
    // Record 10 is held with its chain record 11; the edited walk has 10 with a new chain record
    // 12.
    held.Hold(Record(10, 0, 11, 1), {Record(11, 10, 0, 2)});
    const TRecords edited{Record(10, 0, 12, 8), Record(12, 10, 0, 9), Record(20, 0, 0, 3)};
    const std::vector<std::string> aside{"#" + Record(13, 10, 0, 4).ToString()};
    const TBlockRecordWriter writer(held, aside);

    std::vector<std::string> written;
    writer.EachRecord(Walk(edited), Live, [&written](const TDatenStruktur& r) { written.push_back(r.ToString()); });
    // Walk order with the held 10 in place of the edited 10, edited 12 left out as part of 10's
    // chain, and the held chain record 11 after the walked ones.
    EXPECT_EQ(written, (std::vector<std::string>{Record(10, 0, 11, 1).ToString(), Record(20, 0, 0, 3).ToString(),
                                                 Record(11, 10, 0, 2).ToString()}));
    std::string text;
    writer.Append(text, Walk(edited), Live, {}, {}, false);
    EXPECT_EQ(writer.LineCount(Walk(edited), Live), 4u);
    EXPECT_NE(text.find("\r\n" + aside[0] + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find(Record(12, 10, 0, 9).ToString()), std::string::npos) << "a chain written since";
}

// A record line that cannot be read whole: read as the open reads it and written by the one
// writer, it comes back byte for byte, and the next read finds the same records and lines.
struct UnreadLineCase {
    const char* name;
    std::string line;
};

void PrintTo(const UnreadLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadLine : public ::testing::TestWithParam<UnreadLineCase> {};

TEST_P(UnreadLine, ComesBackAsItWasRead)
{
    const std::string& line = GetParam().line;
    const TRecords sound{Record(1, 0, 2, 5), Record(2, 1, 0, 6)};
    // The line under test sits between a parent and its chain record, so reading must step past it
    // and still find both records.
    const std::string section = sound[0].ToString() + "\r\n" + line + "\r\n" + sound[1].ToString() + "\r\n";
    const TRecordSectionRead read = ReadRecordSection(section);
    ASSERT_EQ(read.SetAside, std::vector<std::string>{line});
    TRecords records;
    for (const auto& [key, record] : read.Records)
        records.push_back(record);
    ASSERT_EQ(records.size(), 2u);

    const THeldSettings none;
    std::string text;
    TBlockRecordWriter(none, read.SetAside).Append(text, Walk(records), Live, {}, {}, false);
    EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << "not written as it was read";

    // A second read of the written text must give the same set-aside lines and the records at keys
    // 0 and 1 equal to the sound ones.
    const TRecordSectionRead again = ReadRecordSection(text);
    EXPECT_EQ(again.SetAside, read.SetAside);
    ASSERT_EQ(again.Records.size(), 2u);
    EXPECT_EQ(again.Records.at(0).ToString(), sound[0].ToString());
    EXPECT_EQ(again.Records.at(1).ToString(), sound[1].ToString());
}

constexpr std::size_t Param5Field = 10;
constexpr std::size_t Bool1Field = 25;

// Each line fails to read as a record: a commented record, a word in a yes/no field, numbers one
// past the 32-bit range on either side, too few fields, and an embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, UnreadLine,
    ::testing::Values(UnreadLineCase{"ARecordMadeAComment", "#" + Record(3, 0, 0, 7).ToString()},
                      UnreadLineCase{"TreeInAYesNoField", WithField(Record(4, 0, 0, 7), Bool1Field, "tree")},
                      UnreadLineCase{"ANumberBeyond32Bits", WithField(Record(5, 0, 0, 7), Param5Field, "2147483648")},
                      UnreadLineCase{"ANumberBelow32Bits", WithField(Record(5, 0, 0, 7), Param5Field, "-2147483649")},
                      UnreadLineCase{"TooFewFields", "6,kurz,1"},
                      UnreadLineCase{"ANul", Record(7, 0, 0, 7).ToString() + std::string(1, '\0') + "x"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
