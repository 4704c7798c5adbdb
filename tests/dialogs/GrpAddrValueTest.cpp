/*
 * Table tests for the group address text and value helpers. They cover parsing typed text into
 * parts per level with an error box on refusal, packing and unpacking 16-bit values, and writing
 * both text forms. They also cover building search text, matching address types to object types,
 * and filtering keys in the address field. A ScriptedUi records message boxes instead of showing
 * them, so tests can check their text, caption and style.
 */
#include "dialogs/project/GrpAddrValue.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const std::string InvalidText = "Es wurde eine ung\xFCltige Gruppenadresse eingegeben!";

// One parse input with its part count (3 or 2), whether 0/0/0 is refused (Strict), and the parts
// expected when it is valid.
struct ParseCase {
    std::string Text;
    int Level;
    bool Strict;
    bool Valid;
    int Main, Middle, Sub;
};

// googletest uses this to name a failing parameter; only the input fields are printed.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << "\"" << c.Text << "\" level " << c.Level << (c.Strict ? " strict" : "");
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, AcceptsOrRefusesWithTheMessage)
{
    const ParseCase& c = GetParam();
    testsupport::ScriptedUi ui;
    // -9 lies outside every valid part, so the failure branch can tell the parts were left
    // unwritten.
    TGrpAddrParts parts{-9, -9, -9};
    EXPECT_EQ(c.Valid, StringToGrpAddr(c.Text, c.Level, c.Strict, parts));
    if (c.Valid) {
        EXPECT_EQ(c.Main, parts.Main);
        EXPECT_EQ(c.Middle, parts.Middle);
        EXPECT_EQ(c.Sub, parts.Sub);
        EXPECT_TRUE(ui.boxes().empty());
    } else {
        ASSERT_EQ(1u, ui.boxes().size());
        EXPECT_EQ(InvalidText, ui.boxes()[0].text);
        EXPECT_EQ("Fehler", ui.boxes()[0].caption);
        EXPECT_EQ(platform::MB_OK, ui.boxes()[0].style);
        EXPECT_EQ(-9, parts.Main); // untouched on failure
    }
}

// Three levels: main 0–15, middle 0–7, sub 0–255, with space, dot, comma, dash or slash as
// separator. Surrounding whitespace and leading zeros are accepted. Empty parts, signs, hex, a
// space after a separator, a fourth part and overflowing numbers are refused, and strict mode also
// refuses 0/0/0.
INSTANTIATE_TEST_SUITE_P(
    ThreeLevels, ParseTest,
    ::testing::Values(ParseCase{"1/2/3", 3, false, true, 1, 2, 3}, ParseCase{"1 2 3", 3, false, true, 1, 2, 3},
                      ParseCase{"1.2.3", 3, false, true, 1, 2, 3}, ParseCase{"1,2,3", 3, false, true, 1, 2, 3},
                      ParseCase{"1-2-3", 3, false, true, 1, 2, 3}, ParseCase{"  4/7/255 \t", 3, false, true, 4, 7, 255},
                      ParseCase{"01/02/003", 3, false, true, 1, 2, 3}, ParseCase{"15/7/255", 3, true, true, 15, 7, 255},
                      ParseCase{"0/0/0", 3, false, true, 0, 0, 0}, ParseCase{"0/0/0", 3, true, false, 0, 0, 0},
                      ParseCase{"16/0/0", 3, false, false, 0, 0, 0}, ParseCase{"1/8/0", 3, false, false, 0, 0, 0},
                      ParseCase{"1/2/256", 3, false, false, 0, 0, 0}, ParseCase{"1/2", 3, false, false, 0, 0, 0},
                      ParseCase{"5", 3, false, false, 0, 0, 0}, ParseCase{"/2/3", 3, false, false, 0, 0, 0},
                      ParseCase{"1//3", 3, false, false, 0, 0, 0}, ParseCase{"-5/3/4", 3, false, false, 0, 0, 0},
                      ParseCase{"1/2/3/4", 3, false, false, 0, 0, 0}, ParseCase{"1/2/x", 3, false, false, 0, 0, 0},
                      ParseCase{"1/2/0x1", 3, false, false, 0, 0, 0},
                      ParseCase{"1/2/99999999999", 3, false, false, 0, 0, 0},
                      ParseCase{"1/2/+3", 3, false, false, 0, 0, 0}, ParseCase{"+1/2/3", 3, false, false, 0, 0, 0},
                      ParseCase{"1/ 2/3", 3, false, false, 0, 0, 0}));

// With two levels the second part, 0–2047, is split into middle and sub: 300 = 1*256 + 44 gives
// 1/1/44, and 2047 gives 7/255. 2048 and a third part are refused.
INSTANTIATE_TEST_SUITE_P(
    TwoLevels, ParseTest,
    ::testing::Values(ParseCase{"1/300", 2, false, true, 1, 1, 44}, ParseCase{"1 300", 2, false, true, 1, 1, 44},
                      ParseCase{"15/2047", 2, false, true, 15, 7, 255}, ParseCase{"0/0", 2, false, true, 0, 0, 0},
                      ParseCase{"0/0", 2, true, false, 0, 0, 0}, ParseCase{"1/2048", 2, false, false, 0, 0, 0},
                      ParseCase{"1/2/3", 2, false, false, 0, 0, 0}, ParseCase{"1", 2, false, false, 0, 0, 0}));

TEST(GrpAddrValueTest, EmptyOrBlankTextIsRefusedSilently)
{
    testsupport::ScriptedUi ui;
    TGrpAddrParts parts;
    EXPECT_FALSE(StringToGrpAddr("", 3, false, parts));
    // Empty or blank text fails without a message box, unlike malformed text, whatever the level
    // or strictness.
    EXPECT_FALSE(StringToGrpAddr(" \t\r\n ", 2, true, parts));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(GrpAddrValueTest, TwoLevelPartsPackToTheSameValueAsTheText)
{
    testsupport::ScriptedUi ui;
    TGrpAddrParts parts;
    ASSERT_TRUE(StringToGrpAddr("1/300", 2, false, parts));
    // Packing with the three-level flag gives 1*2048 + 1*256 + 44 = 2348, the same as 1*2048 + 300
    // for the text.
    const std::uint16_t value = GetCompleteGroupAddress(parts.Main, parts.Middle, parts.Sub, true);
    EXPECT_EQ(1 * 2048 + 300, value);
    EXPECT_EQ("1/300", GrpAddrString(value, false));
    EXPECT_EQ(4 * 2048 + 7 * 256 + 255, GetCompleteGroupAddress(4, 7, 255, true));
    // Without the flag the value is main*2048 + sub, so sub must already hold the whole remainder.
    EXPECT_EQ(4 * 2048 + 44, GetCompleteGroupAddress(4, 7, 44, false)); // middle ignored
}

struct TextCase {
    std::uint16_t Address;
    std::string Three;
    std::string Two;
};

// Addresses print as four hex digits, such as 0x110A.
void PrintTo(const TextCase& c, std::ostream* os)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(c.Address));
    *os << hex;
}

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, WritesBothLevelForms)
{
    EXPECT_EQ(GetParam().Three, GrpAddrString(GetParam().Address, true));
    EXPECT_EQ(GetParam().Two, GrpAddrString(GetParam().Address, false));
}

// 0x110A = 4362 = 2*2048 + 266 and 266 = 1*256 + 10, giving 2/1/10 and 2/266. Value 0 writes empty
// text in both forms, and 0x8801 drops bit 15 to become 0x0801 = 2049, which is 1/0/1.
INSTANTIATE_TEST_SUITE_P(Addresses, TextTest,
                         ::testing::Values(TextCase{0, "", ""}, TextCase{2049, "1/0/1", "1/1"},
                                           TextCase{32767, "15/7/255", "15/2047"}, TextCase{0x110A, "2/1/10", "2/266"},
                                           TextCase{0x8801, "1/0/1", "1/1"})); // bit 15 ignored

TEST(GrpAddrValueTest, UnpackingSplitsByLevel)
{
    const TGrpAddrParts three = GetMainMiddleAndSubGroupAddr(0x110A, true);
    EXPECT_EQ(2, three.Main);
    EXPECT_EQ(1, three.Middle);
    EXPECT_EQ(10, three.Sub);
    const TGrpAddrParts two = GetMainMiddleAndSubGroupAddr(0x110A, false);
    EXPECT_EQ(2, two.Main);
    // In the two-level split the middle part is 0 and the whole remainder, 266, goes to Sub.
    EXPECT_EQ(0, two.Middle);
    EXPECT_EQ(266, two.Sub);
}

struct SearchCase {
    std::string Text;
    int Level;
    std::string Search;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << "\"" << c.Text << "\" level " << c.Level;
}

class SearchTextTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTextTest, RejoinsThePartsAsTyped)
{
    EXPECT_EQ(GetParam().Search, StringToSearchGrpAddr(GetParam().Text, "/", GetParam().Level));
}

// Parts are trimmed and rejoined with the given separator as typed, keeping leading zeros. A
// single part comes back as "/5" at either level, a two-part text at level 3 stays two parts, and
// blank text or level 4 gives empty text.
INSTANTIATE_TEST_SUITE_P(Texts, SearchTextTest,
                         ::testing::Values(SearchCase{" 01.2,3 ", 3, "01/2/3"}, SearchCase{"1/2/3", 3, "1/2/3"},
                                           SearchCase{"1 300", 2, "1/300"}, SearchCase{"\t4-7-255\r\n", 3, "4/7/255"},
                                           SearchCase{"2/3", 3, "2/3"}, SearchCase{"5", 3, "/5"},
                                           SearchCase{"5", 2, "/5"}, SearchCase{"   ", 3, ""}, SearchCase{"", 2, ""},
                                           SearchCase{"1/2/3", 4, ""}));

struct SuitCase {
    int SubAdrTyp;
    int ObjTyp;
    bool Suits;
};

class SuitabilityTest : public ::testing::TestWithParam<SuitCase> {};

TEST_P(SuitabilityTest, TypeOneBelowTheCodeOrMinusOne)
{
    EXPECT_EQ(GetParam().Suits, GrpAddrSuitsObjTyp(GetParam().SubAdrTyp, GetParam().ObjTyp));
}

// A sub address type suits an object when it is -1 or one below the object type: 7 suits 8 and 15
// suits 16, while 1 does not suit 1 and 7 does not suit 1.
INSTANTIATE_TEST_SUITE_P(Types, SuitabilityTest,
                         ::testing::Values(SuitCase{0, 1, true}, SuitCase{-1, 1, true}, SuitCase{7, 1, false},
                                           SuitCase{1, 1, false}, SuitCase{7, 8, true}, SuitCase{-1, 0, true},
                                           SuitCase{-1, 16, true}, SuitCase{15, 16, true}));

struct KeyCase {
    char Key;
    bool EnterPassesOn;
    TGrpAddrKeyDecision Decision;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << "key " << static_cast<int>(static_cast<unsigned char>(c.Key)) << (c.EnterPassesOn ? " link" : "");
}

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, PassesDropsOrRunsTheAction)
{
    EXPECT_EQ(GetParam().Decision, FilterGrpAddrKey(GetParam().Key, GetParam().EnterPassesOn));
}

// Both constants leave the first flag clear; a key passes when the second flag is true, and only
// Enter sets the first.
constexpr TGrpAddrKeyDecision Pass{false, true};
constexpr TGrpAddrKeyDecision Drop{false, false};

// Digits, backspace and the five separators pass. Enter always sets the first flag and passes on
// only when EnterPassesOn is set. Letters, plus, tab, line feed, other control bytes, bytes above
// 127 and ':' are dropped, even with EnterPassesOn set.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTest,
    ::testing::Values(KeyCase{'0', false, Pass}, KeyCase{'9', true, Pass}, KeyCase{'\b', false, Pass},
                      KeyCase{'/', false, Pass}, KeyCase{' ', false, Pass}, KeyCase{'.', false, Pass},
                      KeyCase{',', false, Pass}, KeyCase{'-', false, Pass}, KeyCase{'\r', true, {true, true}},
                      KeyCase{'\r', false, {true, false}}, KeyCase{'a', false, Drop}, KeyCase{'+', false, Drop},
                      KeyCase{'\t', false, Drop}, KeyCase{'\n', false, Drop}, KeyCase{'\x16', false, Drop},
                      KeyCase{'\xB2', false, Drop}, KeyCase{':', true, Drop}));

} // namespace
