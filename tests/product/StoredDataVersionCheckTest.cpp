/*
 * Checks the device model's three version gates against stored input: the version string of saved
 * records, the header line of a device-text stream, and a character-set stream. Each table row
 * gives the input, the expected verdict, the expected warning text and any side effect. The
 * version table runs once with messages shown and once silent, so one row also proves that a
 * silent check raises no box. The warning boxes are read back from the fixture's scripted UI and
 * compared with the row's text.
 */
#include "texts/Spredit.h"
#include "product/DatenTyp.h"
#include "tests/product/StoredDataFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace storeddatatest {
namespace {

// Compared with the style field of every warning box these checks raise.
constexpr unsigned Warning = 48; // MB_OK | MB_ICONWARNING

// One row of the stored-version table: the string as saved, whether VersionCheck must call it
// usable, the text of the box shown when messages are on, and whether the check must mark the data
// as converted.
struct VersionCase {
    const char* label;
    std::string stored;
    bool usable;
    std::string message; // empty: none
    bool converted = false;
};

// googletest finds this by argument lookup and prints the row by its label instead of dumping the
// struct when an assertion fails.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.label;
}

// Every failure text ends with the version the device expects, so that string is built once from
// VersionFlur and appended to each row.
const std::string Expected = std::string(VersionFlur);

// The rows cover the current string and a one-digit minor that is still accepted. They also cover
// predecessor strings that convert and one predecessor version that does not, unknown or
// differently cased type names, wrong field or digit counts, and strings with no version at all. A
// wrong version is reported normalised, so "0.04" appears as "0.4".
const VersionCase VersionCases[] = {
    {"CurrentTypeAndVersion", VersionFlur, true, ""},
    {"MinorWithOneDigit", "SX Version:0.5 Typ:SORV/Vantu_18", true, ""},
    {"AnotherVersion", "SX Version:0.04 Typ:SORV/Vantu_18", false,
     "Falsche Versionsnummer: 0.4\nErwartete Version:\n" + Expected},
    {"PredecessorType", "SX Version:0.01 Typ:sorv/Talvo_18", true, "", true},
    {"PredecessorWithMinorOne", "SX Version:2.01 Typ:sorv/Talvo_18", true, "", true},
    {"PredecessorNotConvertible", "SX Version:2.00 Typ:sorv/Talvo_18", false,
     "Falsche Versionsnummer: 2.0\nErwartete Version:" + Expected},
    {"AnotherDeviceType", "SX Version:0.05 Typ:SORV/Vantu_52", false,
     "Unbekannter Versionstyp.\nErwartete Version:\n" + Expected},
    {"TypeInAnotherCase", "SX Version:0.05 Typ:SORV/VANTU_18", false,
     "Unbekannter Versionstyp.\nErwartete Version:\n" + Expected},
    {"PredecessorOfAnotherDevice", "SX Version:0.01 Typ:sorv/Talvo_52", false,
     "Unbekannter Versionstyp.\nErwartete Version:\n" + Expected},
    {"TooFewFields", "SX Version:0.05", false, "Unbekannte Version\nSX Version:0.05\nErwartete Version:\n" + Expected},
    {"MinorWithThreeDigits", "SX Version:0.050 Typ:SORV/Vantu_18", false,
     "Unbekannte Version\nSX Version:0.050 Typ:SORV/Vantu_18\nErwartete Version:\n" + Expected},
    {"Zero", "0", false, "Versionsinformation nicht gefunden.\nErwartete Version:\n" + Expected},
    {"Empty", "", false, "Versionsinformation nicht gefunden.\nErwartete Version:\n" + Expected},
};

// The parameter pairs a version row with the withMessages flag, so each row runs twice.
class VersionCheckTest : public StoredDataTest, public ::testing::WithParamInterface<std::tuple<VersionCase, bool>> {};

TEST_P(VersionCheckTest, AnswersAndTellsOnlyWhenAsked)
{
    const auto& [c, withMessages] = GetParam();
    auto device = MakeDevice(DeviceFlur);
    // The record table is empty, so the converted mark expected for predecessor rows cannot depend
    // on records being present.
    TDeviceInstanz::TRecordTable records("", 0);

    // VersionCheck answers an integer, and any nonzero value counts as usable.
    EXPECT_EQ(device->VersionCheck(&records, c.stored, withMessages) != 0, c.usable);

    // The conversion mark must be set for the predecessor rows only, whether or not messages are
    // shown.
    EXPECT_EQ(device->BlockRead().Marks.fDatenKonvertiert, c.converted);
    // A row without message, or a silent run, must leave the UI untouched even when the check
    // fails: Empty_Silent answers false and shows no box.
    if (c.message.empty() || !withMessages) {
        EXPECT_TRUE(ui_.boxes().empty());
    } else {
        // The ASSERT stops the test here, so the index below never reads from an empty list.
        ASSERT_EQ(ui_.boxes().size(), 1u);
        EXPECT_EQ(ui_.boxes()[0].text, c.message);
        EXPECT_EQ(ui_.boxes()[0].caption, Cp("Versions-Überprüfung"));
        EXPECT_EQ(ui_.boxes()[0].style, Warning);
    }
}

// Combine makes 13 rows × 2 flags = 26 tests, each named by its label plus a suffix, as in
// AnotherVersion_Shown.
INSTANTIATE_TEST_SUITE_P(Versions, VersionCheckTest,
                         ::testing::Combine(::testing::ValuesIn(VersionCases), ::testing::Bool()),
                         [](const auto& info) {
                             // googletest rejects duplicate names and names with characters other
                             // than letters, digits and underscores, so labels must stay unique
                             // identifiers.
                             return std::string(std::get<0>(info.param).label)
                                    + (std::get<1>(info.param) ? "_Shown" : "_Silent");
                         });

// Unlike the table tests, this one fills the record table with a system record (handle 1) and an
// object record (handle 2) under it, so the conversion has something to rewrite.
TEST_F(StoredDataTest, VersionCheckConvertsTheRecordsOfThePredecessor)
{
    auto device = MakeDevice(DeviceFlur);
    TDeviceInstanz::TRecordTable records("", 0);
    records.Add(Record(1, DT_TALVO_SYSTEM, 0, "Talvo"));
    TDatenStruktur object = Record(2, DT_ETS_OBJEKT, 1, "Uhrzeit");
    // These values make the rewrite visible: after the predecessor string is accepted, Param4 of
    // handle 2 must read 57 instead of 52.
    object.Param16 = 3300;
    object.Param4 = 52;
    records.Add(object);

    ASSERT_TRUE(device->VersionCheck(&records, "SX Version:0.01 Typ:sorv/Talvo_18", true));
    TDatenStruktur converted;
    // The record is read back from the table by its handle 2, where the conversion changed it.
    ASSERT_TRUE(records.Find("Handle", 2, converted));
    EXPECT_EQ(converted.Param4, 57);
}

// --- The device-text header ---

struct HeaderCase {
    // One device-text row: the stream text, the verdict, the expected box text and caption, and
    // whether the check must leave the stream empty.
    const char* label;
    std::string text;
    bool usable;
    std::string message; // empty: none
    std::string caption;
    bool emptied = false;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.label;
}

// The current header has blanks after the colons of version and CPID; AcceptedWithoutBlanks shows
// that the same header without blanks is also accepted.
const std::string Header = "SX Version: 1. 0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407 CPID: 1252";

// FiveFields lacks CPID and is reported as unknown, quoting the first line only. A different
// version is reported normalised, so "1. 1" becomes "1.1". Empty text and an empty first line fail
// without any box.
const HeaderCase HeaderCases[] = {
    {"Accepted", Header + "\r\nText\r\n", true, "", ""},
    {"AcceptedWithoutBlanks", "SX Version:1.0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407 CPID:1252", true, "", ""},
    {"PredecessorDevice", "SX Version: 1. 0 Typ:SORV/DeviceText Device:Talvo LCID:0x0407 CPID: 1252\r\nText\r\n", false,
     "", "", true},
    {"FiveFields", "SX Version: 1. 0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407\r\nText", false,
     "Unbekannte Version\nSX Version: 1. 0 Typ:SORV/DeviceText Device:Vantu LCID:0x0407", "Versions-Überprüfung"},
    {"AnotherDevice", "SX Version: 1. 0 Typ:SORV/DeviceText Device:Lumo LCID:0x0407 CPID: 1252", false,
     "Unbekannter Gerätetyp.\n", "Versions-Überprüfung"},
    {"AnotherType", "SX Version: 1. 0 Typ:SORV/CharSet Device:Vantu LCID:0x0407 CPID: 1252", false,
     "Unbekannter Versionstyp.\nErwartete Version:\n" + Expected, "Versions-Überprüfung"},
    {"AnotherVersion", "SX Version: 1. 1 Typ:SORV/DeviceText Device:Vantu LCID:0x0407 CPID: 1252", false,
     "Falsche Versionsnummer: 1.1\nErwartete Version:\n" + Expected, "Versions-Überprüfung"},
    {"Empty", "", false, "", ""},
    {"EmptyFirstLine", "\r\n" + Header, false, "", ""},
};

class DeviceTextCheckTest : public StoredDataTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(DeviceTextCheckTest, AcceptsOnlyTheCurrentHeader)
{
    const HeaderCase& c = GetParam();
    auto device = MakeDevice(DeviceFlur);
    // The LCID mark is seeded with 7 so the test can see whether the check wrote it: only an
    // accepted header stores 0x0407 from its LCID field.
    device->BlockRead().Marks.DeviceTextLcid = 7;
    platform::TMemoryStream stream(c.text);

    EXPECT_EQ(device->VersionCheckDeviceText(&stream), c.usable);

    EXPECT_EQ(device->BlockRead().Marks.DeviceTextLcid, c.usable ? 0x0407 : 7);
    // The stream must keep its bytes, except for the predecessor device, whose stream must come
    // back empty.
    EXPECT_EQ(stream.Bytes(), c.emptied ? "" : c.text);
    // There is no silent mode here: an empty message means no box at all.
    if (c.message.empty()) {
        EXPECT_TRUE(ui_.boxes().empty());
    } else {
        ASSERT_EQ(ui_.boxes().size(), 1u);
        EXPECT_EQ(ui_.boxes()[0].text, Cp(c.message));
        EXPECT_EQ(ui_.boxes()[0].caption, Cp(c.caption));
        EXPECT_EQ(ui_.boxes()[0].style, Warning);
    }
}

// Each row runs once, and its label alone names the test.
INSTANTIATE_TEST_SUITE_P(Headers, DeviceTextCheckTest, ::testing::ValuesIn(HeaderCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoredDataTest, DeviceTextCheckWithoutStream)
{
    auto device = MakeDevice(DeviceFlur);
    // A null stream is refused without raising a box.
    EXPECT_FALSE(device->VersionCheckDeviceText(nullptr));
    EXPECT_TRUE(ui_.boxes().empty());
}

// --- The character set ---

TEST_F(StoredDataTest, CharacterSetCheckFillsTheCharacterTable)
{
    // ValidCharSet gives a well-formed set, which a passing check must load into CharTable keyed
    // by character code.
    auto device = MakeDevice(DeviceFlur);
    platform::TMemoryStream stream(ValidCharSet());

    ASSERT_TRUE(device->VersionCheckCharData(&stream));

    // There must be exactly one entry for 0x41, whose eight row values, read through RowsOf, must
    // match the list below.
    ASSERT_EQ(device->CharTable.count(0x41), 1u);
    EXPECT_EQ(RowsOf(device->CharTable.at(0x41)),
              (std::vector<std::uint32_t>{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}));
    // A good set raises no detail box.
    EXPECT_TRUE(ui_.detailBoxes().empty());
}

TEST_F(StoredDataTest, CharacterSetThatCannotBeLoadedIsReportedInDetail)
{
    auto device = MakeDevice(DeviceFlur);
    std::string damaged = ValidCharSet();
    // The first "S1" marker is found by text, and the character six places after it is XORed with
    // 1, which changes only its lowest bit.
    damaged[damaged.find("S1") + 6] ^= 1; // a changed address: the checksum no longer fits
    platform::TMemoryStream stream(damaged);

    // There are two failing loads, one damaged and one null, yet exactly one detail box is
    // expected below.
    EXPECT_FALSE(device->VersionCheckCharData(&stream));
    EXPECT_FALSE(device->VersionCheckCharData(nullptr));

    ASSERT_EQ(ui_.detailBoxes().size(), 1u);
    const auto& box = ui_.detailBoxes()[0];
    // The detail box carries text, caption, detail, the reporting function's name and style 48,
    // the same value as Warning.
    EXPECT_EQ(box.text, "Zeichensatz konnte nicht geladen werden!");
    EXPECT_EQ(box.caption, "Talvo Tastsensor 2fach mit RTR + Display");
    EXPECT_EQ(box.detail, Cp("Importieren Sie im Zeichensatz-Editor einen gültigen Zeichensatz!"));
    EXPECT_EQ(box.function, "TDeviceInstanzTalvo::VersionCheckCharData");
    EXPECT_EQ(box.style, 48u);
}

} // namespace
} // namespace storeddatatest
