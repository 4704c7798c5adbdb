// Reading blocks of the string table and loading a unit's slots.
#include "texts/StringTable.h"
#include "texts/TextUnit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

TEST(StringTable, ReadsIdTabTextLinesWithEscapesAndKeepsBlanks)
{
    TStringTable table;
    // Comment and blank lines hold no entry, so five ids come from seven lines; the text after the
    // tab keeps its leading and trailing spaces, and only the line break, including CRLF, is
    // dropped.
    table.AddBlock("# a comment\n"
                   "\n"
                   "7\t&Zur\xC3\xBC"
                   "ck\n"
                   "8\t two\\nlines \r\n"
                   "9\ttab\\there, CR\\r, backslash\\\\\n"
                   "10\t\n"
                   "11\tlast line without break");
    EXPECT_TRUE(table.Problems().empty());
    EXPECT_EQ(table.Count(), 5u);
    // The block is UTF-8, and Load returns code page 1252, one byte per umlaut.
    EXPECT_EQ(table.Load(7), "&Zur\xFC"
                             "ck");
    EXPECT_EQ(table.Load(8), " two\nlines ");
    EXPECT_EQ(table.Load(9), "tab\there, CR\r, backslash\\");
    EXPECT_TRUE(table.Contains(10));
    // Id 10 exists with an empty text, unlike 12, which Contains reports as absent though Load
    // gives the same empty string.
    EXPECT_EQ(table.Load(10), "");
    EXPECT_EQ(table.Load(11), "last line without break");
    EXPECT_FALSE(table.Contains(12));
    EXPECT_EQ(table.Load(12), "");
}

struct BadLine {
    const char* line;
    const char* why;
    const char* variant = nullptr; // tells apart rows with the same reason
};

// gtest uses this to name the parameter in failure output; the variant tells rows with the same
// reason apart.
void PrintTo(const BadLine& value, std::ostream* out)
{
    *out << value.why;
    if (value.variant != nullptr)
        *out << " (" << value.variant << ")";
}

class StringTableBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(StringTableBadLineTest, IsSkippedAndReported)
{
    TStringTable table;
    table.AddBlock(std::string("1\tkept\n") + GetParam().line + "\n");
    EXPECT_EQ(table.Ids(), std::vector<std::int32_t>{1});
    // For the duplicate row this shows that the first text of id 1 is kept.
    EXPECT_EQ(table.Load(1), "kept");
    ASSERT_EQ(table.Problems().size(), 1u);
    EXPECT_NE(table.Problems().front().find("line 2"), std::string::npos) << table.Problems().front();
    EXPECT_NE(table.Problems().front().find(GetParam().why), std::string::npos) << table.Problems().front();
}

INSTANTIATE_TEST_SUITE_P(Lines, StringTableBadLineTest,
                         ::testing::Values(BadLine{"2 no tab", "no tab"}, BadLine{"x2\ttext", "not a number", "letter"},
                                           BadLine{"-2\ttext", "not a number", "negative"},
                                           BadLine{"70000\ttext", "not a number", "too large"},
                                           BadLine{"2\tunknown \\q escape", "escape", "unknown"},
                                           BadLine{"2\ttrailing \\", "escape", "trailing backslash"},
                                           BadLine{"1\tsecond one", "twice"},
                                           BadLine{"2\t\xE2\x84\xA6 is not in the code page", "code page"},
                                           BadLine{"2\tbroken \xC3 UTF-8", "UTF-8"}));

// A source that counts how often the unit reads it.
int SourceReads = 0;

std::string_view CountingSource()
{
    // The counter shows whether Init read the source again or reused the loaded slots.
    ++SourceReads;
    return "100\tfirst\n102\tthird\n";
}

TEST(TextUnit, LoadsOnceAndFreesOnlyWithTheBalancingFinalisation)
{
    SourceReads = 0;
    std::array<std::string, 3> constants;
    // Slots are ids 100 to 102 in order, so the missing id 101 leaves the middle slot empty.
    TTextUnit unit(&CountingSource, 100, constants);

    unit.Init();
    EXPECT_EQ(SourceReads, 1);
    EXPECT_EQ(constants[0], "first");
    EXPECT_EQ(constants[1], ""); // the block lacks id 101
    EXPECT_EQ(constants[2], "third");
    // The counter starts at 0, goes down by one for each Init and up by one for each Fin.
    EXPECT_EQ(unit.Counter(), -1);

    unit.Init();
    EXPECT_EQ(SourceReads, 1);
    EXPECT_EQ(unit.Counter(), -2);

    unit.Fin();
    EXPECT_EQ(constants[0], "first");
    unit.Fin();
    // Back at 0, the second Fin frees the slots.
    EXPECT_EQ(unit.Counter(), 0);
    EXPECT_EQ(constants[0], "");
    EXPECT_EQ(constants[2], "");

    unit.Init();
    // After a full release the next Init reads the source again.
    EXPECT_EQ(SourceReads, 2);
    EXPECT_EQ(constants[2], "third");
    unit.Fin();
}

TEST(TextUnit, FinalisationWithoutInitialisationFreesNothing)
{
    std::array<std::string, 1> constants{"kept"};
    TTextUnit unit(&CountingSource, 100, constants);
    unit.Fin();
    EXPECT_EQ(constants[0], "kept");
    // A Fin without Init only moves the counter to 1 and leaves the slots alone.
    EXPECT_EQ(unit.Counter(), 1);
}

TEST(TextUnit, LifetimeInitialisesAndFinalises)
{
    std::array<std::string, 1> constants;
    TTextUnit unit(&CountingSource, 100, constants);
    {
        // The lifetime object calls Init when built and Fin at the end of its scope.
        const TTextUnitLifetime lifetime(unit);
        EXPECT_EQ(constants[0], "first");
    }
    EXPECT_EQ(constants[0], "");
    EXPECT_EQ(unit.Counter(), 0);
}

} // namespace
