/*
 * Tests the record type that is written and read as one comma-separated line: writing with
 * ToString and AppendRecordLine, reading with Fill and FillAndCheck, the named-field comparisons
 * and the sort comparator. The writing tests check both writers against JoinedFields, a reference
 * that joins the fields with the comma-text writer, so all of them must agree byte for byte. The
 * reading tests build lines with LineOfFields and WithColumns. They cover out-of-range numbers,
 * odd spellings, short and overlong lines, and bytes that would break a line. Unknown field names
 * must raise E_DatenStruktur naming the field.
 */
#include "records/DatenStruktur.h"

#include "records/CommaText.h"
#include "records/RecordLine.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The line of a default-built record: 41 fields, the last being the end mark Ende. The empty name
// is written as the two-character text "", which the writer then quotes with each quote doubled,
// giving six quote bytes. Every number is 0, the ten flags are false and the five texts are empty.
const std::string kDefaultLine =
    "0,\"\"\"\"\"\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,false,false,false,false,false,false,"
    "false,false,false,false,,,,,,Ende";

// The line expected for the record built in the first test: handle 12, typ 6581, parent 3 and
// system 1. The name, which holds a blank, is written in quotes, and every other field keeps its
// default.
const std::string kRaumLine =
    "12,\"Raum 1\",6581,3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,false,false,false,false,false,false,"
    "false,false,false,false,,,,,,Ende";

// A line of n fields: Handle 7, Name N, the rest zeros.
std::string LineOfFields(int n)
{
    // Handle 7 and name N are the first two fields, and each pass adds one zero, so n = 39 gives
    // 39 fields, one short of the 40 that come before the end mark.
    std::string line = "7,N";
    for (int i = 3; i <= n; ++i)
        line += ",0";
    return line;
}

// ToString of a record with only its leading fields set, and of a default record, must match the
// fixed lines exactly.
TEST(DatenStrukturTest, WritesTheRecordLinesByteForByte)
{
    TDatenStruktur raum;
    raum.Handle = 12;
    raum.Name = "Raum 1";
    raum.Typ = 6581;
    raum.Parent = 3;
    raum.System = 1;
    EXPECT_EQ(raum.ToString(), kRaumLine);
    EXPECT_EQ(TDatenStruktur().ToString(), kDefaultLine);
}

// The line of the record as the fields joined by the comma-text writer: the reference the
// appender must meet byte for byte.
std::string JoinedFields(const TDatenStruktur& r)
{
    // Mirrors the writer's treatment of texts: CR, LF and NUL each become one blank, and every
    // other byte is kept.
    const auto safe = [](std::string text) {
        for (char& c : text)
            if (c == '\r' || c == '\n' || c == '\0')
                c = ' ';
        return text;
    };
    // An empty name is written as the text "" (two quotes), matching kDefaultLine. Numbers go
    // through std::to_string, so Typ and negative values appear signed.
    std::vector<std::string> f{std::to_string(r.Handle), r.Name.empty() ? std::string("\"\"") : safe(r.Name),
                               std::to_string(r.Typ),    std::to_string(r.Parent),
                               std::to_string(r.System), std::to_string(r.Next)};
    // Params, flags and texts are reached by 1-based index, so the reference follows the column
    // order Param1..Param19, Bool1..Bool10, String1..String5 without naming each field.
    for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
        f.push_back(std::to_string(r.ParamAt(n)));
    for (int n = 1; n <= TDatenStruktur::BoolCount; ++n)
        f.emplace_back(r.BoolAt(n) ? "true" : "false");
    for (int n = 1; n <= TDatenStruktur::StringCount; ++n)
        f.push_back(safe(r.StringAt(n)));
    // The end mark closes every line. JoinCommaText does all the quoting, so any difference
    // between its quoting and that of the record writers fails the test below.
    f.emplace_back("Ende");
    return JoinCommaText(f);
}

TEST(DatenStrukturTest, AppendedLineIsTheJoinedFieldsAfterWhatStoodBefore)
{
    // Record 0 stays default. The others probe the writer's edges: the lowest 32-bit handle and
    // 16-bit typ, the highest Param19, separators and quotes inside texts, bytes above 127, and
    // texts hundreds of bytes long.
    std::vector<TDatenStruktur> records(4);
    records[1].Handle = std::numeric_limits<std::int32_t>::min();
    records[1].Typ = std::numeric_limits<std::int16_t>::min();
    records[1].Param19 = std::numeric_limits<std::int32_t>::max();
    records[1].Name = "a,b \"c\"";
    records[1].Bool10 = true;
    records[2].Name = std::string("\r\n\0\x84x\x93", 6);
    records[2].String1 = ",";
    records[2].String3 = "\"";
    records[2].String5 = "\t";
    // A name that is already two quotes writes the same line as an empty name, because
    // JoinedFields turns an empty name into that text.
    records[3].Name = "\"\"";
    records[3].Next = -1;
    records[3].String2 = "</DB>";
    records[3].String4 = std::string(1000, 'x');
    records[2].String4 = std::string(700, '"') + " y";
    for (const TDatenStruktur& record : records) {
        // The text before the append must stay untouched: AppendRecordLine adds to the string
        // rather than replacing it, and adds no line end of its own.
        std::string text = "before\r\n";
        AppendRecordLine(text, record);
        EXPECT_EQ(text, "before\r\n" + JoinedFields(record));
        // ToString and the appender must give the same line for every record.
        EXPECT_EQ(record.ToString(), JoinedFields(record));
    }
}

TEST(DatenStrukturTest, LineBreaksAndNulInTextsAreWrittenAsBlanks)
{
    TDatenStruktur record;
    record.Handle = 3;
    // The explicit lengths keep the NUL inside the strings; a plain literal would stop at it.
    record.Name = std::string("a\r\nb\0c", 6);
    record.String2 = "x\ry";
    record.String5 = std::string("\n\0", 2);
    const std::string line = record.ToString();
    // The search set also has an explicit length of 3, so NUL is one of the bytes looked for.
    EXPECT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);

    TDatenStruktur back;
    back.Fill(line);
    // Each replaced byte becomes one blank: CR and LF give two blanks between a and b, and NUL
    // gives one between b and c.
    EXPECT_EQ(back.Name, "a  b c");
    EXPECT_EQ(back.String2, "x y");
    EXPECT_EQ(back.String5, "  ");
}

TEST(DatenStrukturTest, EveryOtherByteOfATextReadsBackByteForByte)
{
    std::string text;
    // Every byte from 1 to 255 except CR and LF; NUL is left out as well, since it would be
    // written as a blank.
    for (int c = 1; c <= 0xFF; ++c)
        if (c != '\r' && c != '\n')
            text += static_cast<char>(c);
    TDatenStruktur record;
    record.Name = text;
    // A text shaped like the end tag of the record section, and a text that starts and ends with
    // quotes, must both read back unchanged.
    record.String1 = "</DB>";
    record.String4 = "\"" + text + "\"";
    TDatenStruktur back;
    back.Fill(record.ToString());
    EXPECT_EQ(back.Name, text);
    EXPECT_EQ(back.String1, "</DB>");
    EXPECT_EQ(back.String4, record.String4);
}

TEST(DatenStrukturTest, DefaultRecordReadsBackWithQuotedEmptyName)
{
    TDatenStruktur read;
    read.Fill(kDefaultLine);
    // Reading the default line gives the two-character name "" rather than an empty one, and
    // writing it again reproduces the line.
    EXPECT_EQ(read.Name, "\"\"");
    EXPECT_EQ(read.ToString(), kDefaultLine);
}

TEST(DatenStrukturTest, EveryFieldSurvivesARoundTrip)
{
    TDatenStruktur r;
    r.Handle = -5;
    r.Name = "a, \"b\" c";
    r.Typ = -2;
    r.Parent = 2147483647;
    // The lowest int32 is spelled as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    r.System = -2147483647 - 1;
    r.Next = 9;
    // Each param gets i*1000-7, so Param19 reads back as 19*1000-7 = 18993. Flags are true where i
    // is a multiple of 3, so Bool9 is true and Bool10 is false.
    for (int i = 1; i <= TDatenStruktur::ParamCount; ++i)
        r.ParamAt(i) = i * 1000 - 7;
    for (int i = 1; i <= TDatenStruktur::BoolCount; ++i)
        r.BoolAt(i) = i % 3 == 0;
    r.String1 = "x,y";
    // Leading and trailing blanks must survive the round trip, so Fill must not trim fields.
    r.String2 = " leading and trailing ";
    r.String3 = "\"\"";
    r.String4 = "\xC4nderung"; // 1252 bytes pass unchanged
    r.String5 = "last";

    TDatenStruktur read;
    read.Fill(r.ToString());
    EXPECT_EQ(read.ToString(), r.ToString());
    EXPECT_EQ(read.Name, r.Name);
    EXPECT_EQ(read.String2, r.String2);
    EXPECT_EQ(read.String5, "last");
    EXPECT_EQ(read.Param19, 18993);
    EXPECT_TRUE(read.Bool9);
    EXPECT_FALSE(read.Bool10);
}

// One Fill case: the line plus the values expected in Typ, Bool1 and Param1. PrintTo shows the
// title in the test output instead of the whole line.
struct FillCase {
    const char* title;
    std::string line;
    int typ;
    bool bool1;
    std::int32_t param1;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.title; }
};

class FillConversionTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillConversionTest, ConvertsColumns)
{
    TDatenStruktur r;
    r.Fill(GetParam().line);
    EXPECT_EQ(r.Typ, GetParam().typ);
    EXPECT_EQ(r.Bool1, GetParam().bool1);
    EXPECT_EQ(r.Param1, GetParam().param1);
}

std::string WithColumns(const std::string& typ, const std::string& param1, const std::string& bool1)
{
    // Builds a full 41-field line. Typ is field 3, param1 is field 7 (after parent, system and
    // next) and bool1 is field 26 (after the 19 params); every other field keeps its default.
    return "1,N," + typ + ",0,0,0," + param1 + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," + bool1
           + ",false,false,false,false,false,false,false,false,false,,,,,,Ende";
}

// Typ must fit a signed 16-bit value or read as 0: 32767 and -32768 pass, while 32768, 65535,
// 70000 and -32769 become 0 rather than wrapping. Flags are true for the texts true and TRUE,
// while True reads false. A number with trailing letters, or one beyond 32 bits, reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillConversionTest,
    ::testing::Values(FillCase{"typ beyond 16 bits is 0, never wrapped", WithColumns("70000", "0", "false"), 0, false,
                               0},
                      FillCase{"typ 65535 is 0", WithColumns("65535", "0", "false"), 0, false, 0},
                      FillCase{"typ 32768 is 0", WithColumns("32768", "0", "false"), 0, false, 0},
                      FillCase{"typ -32769 is 0", WithColumns("-32769", "0", "false"), 0, false, 0},
                      FillCase{"typ 32767 fits", WithColumns("32767", "0", "false"), 32767, false, 0},
                      FillCase{"typ -32768 fits", WithColumns("-32768", "0", "false"), -32768, false, 0},
                      FillCase{"TRUE is true", WithColumns("1", "0", "TRUE"), 1, true, 0},
                      FillCase{"True is false", WithColumns("1", "0", "True"), 1, false, 0},
                      FillCase{"not a number is 0", WithColumns("x", "12a", "true"), 0, true, 0},
                      FillCase{"negative", WithColumns("-3", "-42", "false"), -3, false, -42},
                      FillCase{"beyond 32 bits is 0", WithColumns("1", "4294967296", "false"), 1, false, 0}));

TEST(DatenStrukturTest, TypWrittenBackAsSigned)
{
    TDatenStruktur r;
    r.Fill(WithColumns("-1", "0", "TRUE"));
    // A typ of -1 must be written back as -1, not 65535, and the flag read from TRUE is written
    // back as lowercase true.
    EXPECT_EQ(r.ToString().substr(0, 8), "1,N,-1,0");
    EXPECT_NE(r.ToString().find(",true,"), std::string::npos);
}

// A number that does not fit its column is damage the checked read names, never another number.
struct RangeCase {
    const char* title;
    std::string line;
    std::string doubts;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.title; }
};

class FillRangeTest : public ::testing::TestWithParam<RangeCase> {};

// FillAndCheck returns its doubts about the line as text; an empty result means every number fit
// its column.
TEST_P(FillRangeTest, NamesTheColumn)
{
    TDatenStruktur r;
    EXPECT_EQ(r.FillAndCheck(GetParam().line), GetParam().doubts);
}

// -0 counts as damage in both Typ and Param1, even though its value would be 0. When two columns
// are damaged, the doubts are joined by a semicolon and a blank, with the Param1 doubt before the
// Typ doubt.
INSTANTIATE_TEST_SUITE_P(Cases, FillRangeTest,
                         ::testing::Values(RangeCase{"typ 32767", WithColumns("32767", "0", "false"), ""},
                                           RangeCase{"typ 32768", WithColumns("32768", "0", "false"),
                                                     "Zahl au\xDF"
                                                     "erhalb des Wertebereichs in Typ (als 0 gelesen)"},
                                           RangeCase{"typ -32769", WithColumns("-32769", "0", "false"),
                                                     "Zahl au\xDF"
                                                     "erhalb des Wertebereichs in Typ (als 0 gelesen)"},
                                           RangeCase{"typ -0", WithColumns("-0", "0", "false"),
                                                     "Zahl au\xDF"
                                                     "erhalb des Wertebereichs in Typ (als 0 gelesen)"},
                                           RangeCase{"param -0", WithColumns("1", "-0", "false"),
                                                     "Zahl au\xDF"
                                                     "erhalb des Wertebereichs in Param1 (als 0 gelesen)"},
                                           RangeCase{"param beyond 32 bits", WithColumns("1", "2147483648", "false"),
                                                     "Zahl au\xDF"
                                                     "erhalb des Wertebereichs in Param1 (als 0 gelesen)"},
                                           RangeCase{"param -2147483648", WithColumns("1", "-2147483648", "false"), ""},
                                           RangeCase{"no number and one beyond", WithColumns("70000", "x", "false"),
                                                     "keine Zahl in Param1 (als 0 gelesen); Zahl au\xDF"
                                                     "erhalb des Wertebereichs in Typ (als 0 gelesen)"}));

// Fill accepts 39 fields: the missing last text reads as empty and replaces the former value old.
// With 40 fields no end mark is needed, and fields beyond the 40th are ignored, so both records
// write the same line.
TEST(DatenStrukturTest, AcceptsThirtyNineFortyAndMoreFields)
{
    TDatenStruktur r;
    r.String5 = "old";
    r.Fill(LineOfFields(39));
    EXPECT_EQ(r.Handle, 7);
    EXPECT_EQ(r.String5, "");

    TDatenStruktur forty;
    forty.Fill(LineOfFields(40));
    TDatenStruktur withMark;
    withMark.Fill(LineOfFields(40) + ",anything,extra,fields");
    EXPECT_EQ(forty.ToString(), withMark.ToString());
}

struct ShortLineCase {
    std::string line;
    std::string message;
    // Shows only the first 12 bytes of the line, which is enough to tell the cases apart.
    friend void PrintTo(const ShortLineCase& c, std::ostream* os) { *os << '"' << c.line.substr(0, 12) << '"'; }
};

class ShortLineTest : public ::testing::TestWithParam<ShortLineCase> {};

TEST_P(ShortLineTest, ThrowsAndKeepsFormerValues)
{
    TDatenStruktur r;
    // Handle and Name are set beforehand so the test can check that a failing Fill assigns
    // nothing.
    r.Handle = 99;
    r.Name = "kept";
    try {
        r.Fill(GetParam().line);
        FAIL() << "no exception";
    } catch (const E_DatenStruktur& e) {
        EXPECT_EQ(e.Message, GetParam().message);
    }
    EXPECT_EQ(r.Handle, 99);
    EXPECT_EQ(r.Name, "kept");
}

// An empty line throws with an empty message. A one-field line and a 38-field line both throw with
// a message naming Fill and the handle, plus the name when the line has one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortLineTest,
    ::testing::Values(ShortLineCase{"", ""}, ShortLineCase{"15", "TDatenStruktur::Fill(String Datensatz)\nHandle: 15"},
                      ShortLineCase{LineOfFields(38), "TDatenStruktur::Fill(String Datensatz)\nHandle: 7\nName  : N"}));

TEST(DatenStrukturTest, EqualsOperationsCompareNamedFields)
{
    TDatenStruktur r;
    r.Typ = 6581;
    r.Param4 = 3;
    r.Name = "Zone";
    r.String4 = "s4";
    r.Bool10 = true;
    // Each comparison looks up the field by its exact name and compares the stored value.
    EXPECT_TRUE(r.EqualsInt("Typ", 6581));
    EXPECT_TRUE(r.EqualsInt("Param4", 3));
    EXPECT_FALSE(r.EqualsInt("Param4", 4));
    EXPECT_TRUE(r.EqualsTyp("Typ", 6581));
    EXPECT_TRUE(r.EqualsString("Name", "Zone"));
    EXPECT_TRUE(r.EqualsString("String4", "s4"));
    EXPECT_TRUE(r.EqualsBool("Bool10", true));

    TDatenStruktur negative;
    negative.Typ = -1;
    // Typ compares as signed: -1 matches -1 but not 65535, its unsigned 16-bit reading.
    EXPECT_TRUE(negative.EqualsInt("Typ", -1));
    EXPECT_FALSE(negative.EqualsInt("Typ", 65535));
}

struct UnknownFieldCase {
    const char* operation;
    std::string field;
    friend void PrintTo(const UnknownFieldCase& c, std::ostream* os) { *os << c.operation << ' ' << c.field; }
};

class UnknownFieldTest : public ::testing::TestWithParam<UnknownFieldCase> {};

TEST_P(UnknownFieldTest, ThrowsNamingTheField)
{
    const TDatenStruktur r;
    // The operation text picks which lookup is tried; any other text builds the sort comparator.
    const std::string op = GetParam().operation;
    const std::string& field = GetParam().field;
    try {
        if (op == "EqualsString")
            r.EqualsString(field, "");
        else if (op == "EqualsInt")
            r.EqualsInt(field, 0);
        else if (op == "EqualsTyp")
            r.EqualsTyp(field, 0);
        else if (op == "EqualsBool")
            r.EqualsBool(field, false);
        else {
            // The unknown name may throw when the comparator is built or when it is called; both
            // are caught below.
            const TSortDaten<TDatenStruktur>::sort_daten byField(field);
            byField(r, r);
        }
        FAIL() << "no exception";
    } catch (const E_DatenStruktur& e) {
        EXPECT_EQ(e.Message, "Feld nicht vorhanden: " + field);
    }
}

// Names must match exactly, so Param0, Param20, Param01 and a lowercase name are unknown. A field
// of another kind is unknown too, as Handle is to EqualsTyp and Name to EqualsInt. The cases also
// expect String5 and Bool1 to be unknown to EqualsString and to sorting.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownFieldTest,
    ::testing::Values(UnknownFieldCase{"EqualsTyp", "Handle"}, UnknownFieldCase{"EqualsString", "String5"},
                      UnknownFieldCase{"EqualsString", "Bool1"}, UnknownFieldCase{"EqualsString", "name"},
                      UnknownFieldCase{"EqualsInt", "Param20"}, UnknownFieldCase{"EqualsInt", "Param0"},
                      UnknownFieldCase{"EqualsInt", "Param01"}, UnknownFieldCase{"EqualsInt", "Name"},
                      UnknownFieldCase{"EqualsBool", "Bool11"}, UnknownFieldCase{"Sort", "String5"},
                      UnknownFieldCase{"Sort", "Bool1"}, UnknownFieldCase{"Sort", "Typo"}));

TEST(SortDatenTest, ComparesTextsAsUnsignedBytes)
{
    const TSortDaten<TDatenStruktur>::sort_daten byName("Name");
    TDatenStruktur a, b;
    a.Name = "Raum 10";
    b.Name = "Raum 2";
    // Bytes compare one by one, and '1' is below '2', so "Raum 10" sorts before "Raum 2".
    EXPECT_TRUE(byName(a, b));
    a.Name = "Zone";
    b.Name = "raum";
    // Upper-case letters are below lower-case ones, so Z sorts before r.
    EXPECT_TRUE(byName(a, b));
    a.Name = "Raum";
    b.Name = "Raum 1";
    // A prefix sorts before the longer text, and the order is strict, so the reverse comparison is
    // false.
    EXPECT_TRUE(byName(a, b));
    EXPECT_FALSE(byName(b, a));
    a.Name = "z";
    b.Name = "\xE4"; // above 127 sorts after ASCII
    EXPECT_TRUE(byName(a, b));
}

TEST(SortDatenTest, ComparesTypAsSigned16Bit)
{
    const TSortDaten<TDatenStruktur>::sort_daten byTyp("Typ");
    TDatenStruktur a, b;
    a.Typ = -1;
    b.Typ = 806;
    // -1 sorts before 806, which holds only when Typ is compared as a signed value.
    EXPECT_TRUE(byTyp(a, b));
}

TEST(DatenStrukturTest, HeaderAndCommentLines)
{
    const TDatenStruktur r;
    // The header lists every column in write order after a #, ending with the end-mark column. The
    // comment line is a fixed text that also starts with #, so readers that skip #-lines, as
    // RecordOfLine does, pass over both.
    EXPECT_EQ(r.GetHeaderLine(),
              "#Handle,Name,Typ,Parent,System,Next,Param1,Param2,Param3,Param4,Param5,Param6,Param7,Param8,Param9,"
              "Param10,Param11,Param12,Param13,Param14,Param15,Param16,Param17,Param18,Param19,Bool1,Bool2,Bool3,"
              "Bool4,Bool5,Bool6,Bool7,Bool8,Bool9,Bool10,String1,String2,String3,String4,String5,Endekennung");
    EXPECT_EQ(r.GetCommentLine(), "#Kestrow Elektronik GmbH");
}

} // namespace
