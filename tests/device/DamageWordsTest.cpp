// What the boxes of a damaged block say of a damaged record: the function by the name the tree
// shows, the setting by the grid row that shows it, and the handle and field beside them for
// support.
#include "device/DataBlockCheck.h"
#include "device/RecordSectionReader.h"
#include "records/CommaText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The index of Bool1 in a record line.
constexpr std::size_t BoolField = 25;

std::string Line(std::int32_t handle, const std::string& name, std::int16_t typ, std::int32_t parent,
                 std::int32_t next = 0)
{
    TDatenStruktur record;
    record.Handle = handle;
    record.Name = name;
    record.Typ = typ;
    record.Parent = parent;
    record.Next = next;
    return record.ToString();
}

// The line with the yes/no fields of those numbers (1 = Bool1) read as no yes/no.
std::string DamagedBools(const std::string& line, const std::vector<int>& bools)
{
    std::vector<std::string> fields = SplitCommaText(line);
    for (const int number : bools)
        fields.at(BoolField + static_cast<std::size_t>(number) - 1) = "tree";
    return JoinCommaText(fields);
}

struct TWordsCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::string Named; // the start of the first finding
};

void PrintTo(const TWordsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DamagedRecordWords : public ::testing::TestWithParam<TWordsCase> {};

TEST_P(DamagedRecordWords, NameTheFunctionAndTheSettingAsThePersonSeesThem)
{
    std::string section;
    for (const std::string& line : GetParam().Lines)
        section += line + "\r\n";
    const TRecordSectionRead read = ReadRecordSection(section);
    ASSERT_FALSE(read.Findings.empty());
    EXPECT_EQ(read.Findings.front().substr(0, GetParam().Named.size()), GetParam().Named) << read.Findings.front();
}

constexpr std::int16_t TimeSwitch = 6584;
constexpr std::int16_t Scene = 6583;
constexpr std::int16_t Controller = 6576;

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedRecordWords,
    ::testing::Values(
        TWordsCase{"TimeSwitchLock",
                   {Line(1, "Ger\xE4t", 111, 0), DamagedBools(Line(7, "Schaltuhr 1", TimeSwitch, 1), {1})},
                   "\x84Schaltuhr 1\x93, Einstellung \x84Sperren \xFC"
                   "ber Objekt\x93 (Handle 7: kein Wahrheitswert in Bool1)\n    7,"},
        TWordsCase{"SceneOutput",
                   {DamagedBools(Line(9, "Szene 2", Scene, 1), {3})},
                   "\x84Szene 2\x93, Einstellung \x84"
                   "Ausgang 3\x93 (Handle 9: kein Wahrheitswert in Bool3)"},
        TWordsCase{"TwoControllerSettings",
                   {DamagedBools(Line(12, "Regler", Controller, 1), {3, 5})},
                   "\x84Regler\x93, Einstellungen \x84Ventilschutz\x93 und \x84Sperrobjekt Zusatzstufe\x93 (Handle 12: "
                   "kein Wahrheitswert in Bool3, Bool5)"},
        // A field without a row of its own is named by the field alone.
        TWordsCase{"FieldWithoutARow",
                   {DamagedBools(Line(7, "Schaltuhr 1", TimeSwitch, 1), {2})},
                   "\x84Schaltuhr 1\x93 (Handle 7: kein Wahrheitswert in Bool2)"},
        // A record of a settings chain has no name: its function's, which stands below it.
        TWordsCase{"ChainRecordByItsOwner",
                   {DamagedBools(Line(8, "", 0, 7), {1}), Line(7, "Schaltuhr 1", TimeSwitch, 1, 8)},
                   "\x84Schaltuhr 1\x93 (Handle 8: kein Wahrheitswert in Bool1)"},
        TWordsCase{"NoNameAnywhere", {DamagedBools(Line(8, "", 0, 0), {1})}, "Handle 8: kein Wahrheitswert in Bool1"}),
    [](const ::testing::TestParamInfo<TWordsCase>& info) { return std::string(info.param.Name); });

// A chain that breaks off, runs into another chain's records or into its own: the function
// named, what is lost and what is kept said plainly, its handle and Next in brackets.
TEST(DamagedChainWords, NameTheFunctionAndSayWhatIsKeptAndWhatIsLost)
{
    const std::string device = Line(1, "Ger\xE4t", 111, 0);
    const std::string owner = Line(7, "Schaltuhr 1", TimeSwitch, 1, 8);
    const auto problem = [&device](const std::string& lines) {
        const std::string block =
            "<Version>\r\nVersion=1\r\n</Version>\r\n<DB>\r\n" + device + "\r\n" + lines + "</DB>\r\n";
        return TDataBlockCheck(111).Problem(block);
    };
    const std::string damaged = "Die Einstellungen von \x84Schaltuhr 1\x93 sind besch\xE4"
                                "digt. ";
    const std::string missing = "Ein Teil von ihnen fehlt im Datenblock und ist verloren; was da ist, geht nicht "
                                "verloren";
    EXPECT_EQ(problem(Line(7, "Schaltuhr 1", TimeSwitch, 1, 77) + "\r\n"),
              damaged + missing + " (Handle: 7, Next: 77).");
    EXPECT_EQ(problem(owner + "\r\n" + Line(8, "", 0, 7, 77) + "\r\n"), damaged + missing + " (Handle: 8, Next: 77).");
    // The chain's last record names its second again.
    EXPECT_EQ(problem(owner + "\r\n" + Line(8, "", 0, 7, 9) + "\r\n" + Line(9, "", 0, 7, 8) + "\r\n"),
              damaged
                  + "Einer ihrer Teile verweist auf Daten, die schon zu anderen Einstellungen geh\xF6ren. Nichts "
                    "davon geht verloren, auch die anderen Einstellungen nicht (Handle: 9, Next: 8).");
    // Without a name anywhere the function is named as such.
    EXPECT_EQ(problem(Line(8, "", 0, 0, 77) + "\r\n"), "Die Einstellungen einer Funktion sind besch\xE4"
                                                       "digt. "
                                                           + missing + " (Handle: 8, Next: 77).");
}

// A block whose sections are not whole: each finding says in words which section is missing or
// open, in one line, its tags in brackets only.
struct TSectionCase {
    const char* Name;
    std::string Block;
    std::string Named;
};

void PrintTo(const TSectionCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DamagedSectionWords : public ::testing::TestWithParam<TSectionCase> {};

TEST_P(DamagedSectionWords, NameTheSectionInWordsWithItsTagInBrackets)
{
    TBlockDemands demands;
    demands.SystemTyp = 111;
    demands.WritesEverySection = [](const std::string&) { return true; };
    const std::string problem = TDataBlockCheck(demands).Problem(GetParam().Block);
    EXPECT_EQ(problem, GetParam().Named);
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
}

const std::string Version = "<Version>\r\nVersion=1\r\n</Version>\r\n";
const std::string Records = "<DB>\r\n" + Line(1, "Ger\xE4t", 111, 0) + "\r\n</DB>\r\n";

INSTANTIATE_TEST_SUITE_P(
    Sections, DamagedSectionWords,
    ::testing::Values(
        TSectionCase{"NoRecordSection", Version, "Der Bereich der Datens\xE4tze fehlt im Datenblock (<DB>)."},
        TSectionCase{"NoVersionSection", Records, "Der Bereich der Versionsangaben fehlt im Datenblock (<Version>)."},
        TSectionCase{"RecordSectionOpen", Version + "<DB>\r\n" + Line(1, "Ger\xE4t", 111, 0) + "\r\n",
                     "Ein Bereich des Datenblocks ist nicht abgeschlossen: der Datenblock ist unvollst\xE4ndig (<DB> "
                     "ohne </DB>)."},
        TSectionCase{"CutAfterTheCharacterSet",
                     Version + Records + "<CompData>\r\n\r\n</CompData>\r\n<CharSet>\r\nS1\r\n</CharSet>\r\n",
                     "Der Datenblock ist unvollst\xE4ndig: Der Bereich der Ger\xE4tetexte fehlt (<DeviceText>). Wird "
                     "das Ger\xE4t aus diesem Datenblock ge\xF6"
                     "ffnet, verwendet es stattdessen die Ger\xE4tetexte des Programms."},
        TSectionCase{"CutInTheLastLine",
                     Version + Records
                         + "<CompData>\r\n\r\n</CompData>\r\n<CharSet>\r\nS1\r\n</CharSet>\r\n<DeviceText>\r\nT\r\n"
                           "</DeviceText>",
                     "Der Datenblock ist unvollst\xE4ndig: Er bricht nach seiner letzten Zeile ab, was danach stand, "
                     "fehlt (letzte Zeile: \x84</DeviceText>\x93)."}),
    [](const ::testing::TestParamInfo<TSectionCase>& info) { return std::string(info.param.Name); });

} // namespace
