// The one reader of lines and of "key=value" lines: the open, the import and the global-parameter
// run read the version section through it, whatever line ends the block was given.
#include "records/TextLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One line-end case: the label names the test instance, text is the block, and lines are what the
// split must give.
struct LineEndCase {
    const char* label;
    std::string text;
    std::vector<std::string> lines;
};

void PrintTo(const LineEndCase& c, std::ostream* os)
{
    *os << c.label;
}

// The three key=value lines that every case holds, joined by that case's line ends.
const std::string Version = "Version=SX Version:0.05 Typ:SORV/Vantu_117";
const std::string Created = "SW-Created-Version=1.1.0.3";
const std::string Date = "SW-Created-Date=02.03.2007";

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

// The split must give the expected lines, and KeyValue must find all three values whatever line
// ends separate them.
TEST_P(LineEnds, SplitIntoTheSameLinesAndGiveTheSameValues)
{
    const LineEndCase& c = GetParam();
    const std::vector<std::string_view> split = SplitRecordTextLines(c.text);
    EXPECT_EQ(std::vector<std::string>(split.begin(), split.end()), c.lines);
    EXPECT_EQ(KeyValue(c.text, "Version"), "SX Version:0.05 Typ:SORV/Vantu_117");
    EXPECT_EQ(KeyValue(c.text, "SW-Created-Version"), "1.1.0.3");
    EXPECT_EQ(KeyValue(c.text, "SW-Created-Date"), "02.03.2007");
}

// Instance names come from the labels through the lambda, so labels must stay unique and valid as
// test names.
INSTANTIATE_TEST_SUITE_P(
    Text, LineEnds,
    ::testing::Values(
        LineEndCase{"CrLf", Version + "\r\n" + Created + "\r\n" + Date + "\r\n", {Version, Created, Date}},
        LineEndCase{"Lf", Version + "\n" + Created + "\n" + Date + "\n", {Version, Created, Date}},
        LineEndCase{"LoneCr", Version + "\r" + Created + "\r" + Date + "\r", {Version, Created, Date}},
        LineEndCase{"Mixed", Version + "\r" + Created + "\n" + Date + "\r\n", {Version, Created, Date}},
        LineEndCase{"MixedWithoutTheLastEnd", Version + "\n" + Created + "\r\n" + Date, {Version, Created, Date}},
        // LF CR and CR CR LF are two line ends each, with an empty line between.
        LineEndCase{"EmptyLinesBetween",
                    "\r\n" + Version + "\n\r" + Created + "\r\r\n" + Date + "\r\n",
                    {"", Version, "", Created, "", Date}}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.label); });

TEST(KeyValue, TheFirstLineOfTheWholeKeyGivesTheValueAsItStands)
{
    // Versionen=2 must not answer Version. "Version=a=b " is the first Version line, so its value
    // keeps the inner = and the trailing blank, and the later Version line is never reached.
    const std::string lines = "Versionen=2\r\nno key here\r\nVersion=a=b \r\nVersion=second\r\n";
    EXPECT_EQ(KeyValue(lines, "Version"), "a=b ");
    EXPECT_EQ(KeyValue(lines, "Versionen"), "2");
    // A key must match whole, up to the = sign: Versio is a prefix of Version yet finds nothing.
    EXPECT_EQ(KeyValue(lines, "Versio"), "");
    EXPECT_EQ(KeyValue(lines, "SW-Name"), "");
    EXPECT_EQ(KeyValue("", "Version"), "");
    EXPECT_EQ(KeyValue("Version=\r\nVersion=later", "Version"), "") << "an empty value is the value";
}

TEST(SplitRecordTextLines, ANulIsPartOfItsLineAndNoTextIsNoLine)
{
    const std::string text("a\0b\r\nc", 6);
    const std::vector<std::string_view> lines = SplitRecordTextLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string_view("a\0b", 3));
    EXPECT_EQ(lines[1], "c");
    // Empty text yields no lines rather than one empty line, while a last line without a line end
    // still counts.
    EXPECT_TRUE(SplitRecordTextLines("").empty());
}

} // namespace
