/*
 * Tests the two text parsers behind a stored block: the formatted scanner, which reads version
 * lines field by field and stops at the first mismatch, and the loader, which turns the S-records
 * of a character set into a map of eight rows per character. The scanner cases form a table that
 * runs as a parameterized suite, and Joined renders each result back to text. The loader's
 * refusals form a second table, and each case must leave the map as it was.
 */
#include "device/SharedTextConstants.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/FormattedScan.h"
#include "outside/viewkit/LoadS19.h"
#include "tests/product/StoredDataFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace storeddatatest {
namespace {

// --- The scanner of version lines ---

struct ScanCase {
    const char* label;
    std::string text;
    std::string format;
    std::string fields; // the fields read, joined by "|"
};

void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.label;
}

// Renders the fields read, in format order: for each '%' it skips the width digits to the
// conversion letter, takes Text for 's' and Int otherwise, and stops after Count fields, so a scan
// that failed early yields only the fields before the mismatch.
std::string Joined(const TFormattedScan& scan, const std::string& format)
{
    std::string joined;
    int n = 0;
    for (auto at = format.find('%'); at != std::string::npos && n < scan.Count(); at = format.find('%', at + 1)) {
        const std::size_t letter = format.find_first_not_of("0123456789", at + 1);
        // The separator also follows an empty first text field, so an empty field still keeps its
        // position.
        if (!joined.empty() || n > 0)
            joined += "|";
        joined += format[letter] == 's' ? scan.Text(n) : std::to_string(scan.Int(n));
        ++n;
    }
    return joined;
}

const std::string DataFormat = DATEN_VERSION_FORMAT;
const std::string TextFormat = DEVICE_TEXT_VERSION_FORMAT;

// Worked cases: 0x0407 is 1031. With 0x04071 the hex field takes four digits and the next literal
// meets '1', so only five fields come. In 0.050 the minor takes "05" and the literal after it
// meets '0'. 4294967296 is 2^32, so the first field fails.
const ScanCase ScanCases[] = {
    {"DataVersion", "SX Version:0.05 Typ:SORV/Vantu_18", DataFormat, "0|5|SORV/Vantu_18"},
    {"MinorOfOneDigit", "SX Version:0.5 Typ:SORV/Vantu_18", DataFormat, "0|5|SORV/Vantu_18"},
    {"MinorStopsAfterTwoDigits", "SX Version:0.050 Typ:SORV/Vantu_18", DataFormat, "0|5"},
    {"WordEndsAtWhiteSpace", "SX Version:2.01 Typ:sorv/Talvo_18 rest", DataFormat, "2|1|sorv/Talvo_18"},
    {"BlankMatchesAnyWhiteSpace", "SX Version:0.05 \t Typ:x", DataFormat, "0|5|x"},
    {"BlankMatchesNone", "SX Version:0.05Typ:x", DataFormat, "0|5|x"},
    {"NumbersSkipWhiteSpace", "SX Version: 1. 0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407 CPID: 1252", TextFormat,
     "1|0|SORV/DeviceText|Vantu|1031|1252"},
    {"HexOfAtMostFourDigits", "SX Version:1.0 Typ:T Device:D LCID:0x04071 CPID:1252", TextFormat, "1|0|T|D|1031"},
    {"SignedNumber", "SX Version:-1.+2 Typ:x", DataFormat, "-1|2|x"},
    {"LiteralMismatch", "SX version:0.05 Typ:x", DataFormat, ""},
    {"NoDigits", "SX Version:a.05 Typ:x", DataFormat, ""},
    {"WordMissingAtTheEnd", "SX Version:0.05 Typ:", DataFormat, "0|5"},
    {"NumberBeyond32Bits", "SX Version:4294967296.05 Typ:x", DataFormat, ""},
    {"Empty", "", DataFormat, ""},
};

class FormattedScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(FormattedScanTest, ReadsTheFieldsUntilTheFirstMismatch)
{
    const ScanCase& c = GetParam();
    const TFormattedScan scan(c.text, c.format);
    EXPECT_EQ(Joined(scan, c.format), c.fields);
}

INSTANTIATE_TEST_SUITE_P(Lines, FormattedScanTest, ::testing::ValuesIn(ScanCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FormattedScan, FieldsOfTheOtherKindOrBeyondTheCountAreEmpty)
{
    // A text field read by Int, an int field read by Text, and indices past the count or below
    // zero all give the empty value rather than failing.
    const TFormattedScan scan("SX Version:0.05 Typ:x", DataFormat);
    ASSERT_EQ(scan.Count(), 3);
    EXPECT_EQ(scan.Text(0), "");
    EXPECT_EQ(scan.Int(2), 0);
    EXPECT_EQ(scan.Int(3), 0);
    EXPECT_EQ(scan.Text(-1), "");
}

// --- The S-record loader of the character set ---

TEST(LoadS19, EightRowsPerCharacterFromItsAddress)
{
    // The extra record starts at 0x42 * 8 + 6 = 534: the character is the address divided by eight
    // and the row is its remainder, so the three bytes fill rows 6 and 7 of 0x42 and spill into
    // row 0 of 0x43.
    platform::TMemoryStream stream(ValidCharSet() + S1(0x42 * 8 + 6, {0x01, 0x02, 0x03}) + "\r\n");
    // The prefilled entry for 7 must be gone afterwards, so a successful load replaces the map
    // instead of merging into it.
    TCharacterMap map{{7, {1}}};

    ASSERT_TRUE(LoadS19StreamToMap(&stream, map));

    ASSERT_EQ(map.size(), 3u) << "the old content is replaced";
    EXPECT_EQ(RowsOf(map.at(0x41)), (std::vector<std::uint32_t>{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}));
    EXPECT_EQ(RowsOf(map.at(0x42)), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 0x01, 0x02}));
    EXPECT_EQ(RowsOf(map.at(0x43)), (std::vector<std::uint32_t>{0x03, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LoadS19, ReadsFromTheStreamsPosition)
{
    const std::string skipped = "not an S-record\r\n";
    platform::TMemoryStream stream(skipped + ValidCharSet());
    // The loader starts at the stream's current position, so it never sees the skipped line as a
    // bad record.
    stream.SetPosition(skipped.size());
    TCharacterMap map;
    EXPECT_TRUE(LoadS19StreamToMap(&stream, map));
    EXPECT_EQ(map.size(), 1u);
}

struct BadSet {
    const char* label;
    std::string text;
};

void PrintTo(const BadSet& c, std::ostream* os)
{
    *os << c.label;
}

class LoadS19Refuses : public ::testing::TestWithParam<BadSet> {};

TEST_P(LoadS19Refuses, AndLeavesTheMapAlone)
{
    platform::TMemoryStream stream(GetParam().text);
    // The test requires a failed load to leave this earlier content in place, whatever the reason
    // for the refusal.
    TCharacterMap map{{7, {1, 2}}};
    EXPECT_FALSE(LoadS19StreamToMap(&stream, map));
    EXPECT_EQ(map, (TCharacterMap{{7, {1, 2}}}));
}

INSTANTIATE_TEST_SUITE_P(Sets, LoadS19Refuses,
                         ::testing::Values(BadSet{"Empty", ""},
                                           BadSet{"VersionLineOnly", "SX Version: 1. 0 Typ:SORV/CharSet\r\n"},
                                           BadSet{"NoDataRecord", "S9030000FC\r\n"},
                                           BadSet{"WrongChecksum", "S107020800112233"
                                                                   "00\r\n"},
                                           BadSet{"WrongCount", "S10802080011223342\r\n"},
                                           BadSet{"NotHexadecimal", "S1070208001122GG00\r\n"},
                                           BadSet{"NoSRecord", ValidCharSet() + "hello\r\n"},
                                           BadSet{"UnknownType", "S4030000FC\r\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LoadS19, WithoutStream)
{
    TCharacterMap map;
    // A null stream is reported as a refusal.
    EXPECT_FALSE(LoadS19StreamToMap(nullptr, map));
}

} // namespace
} // namespace storeddatatest
