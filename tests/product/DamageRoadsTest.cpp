// The damages of a configured device's block, generated: record x field x kind of damage x road,
// each judged by the invariants of DamageBench.h, not by expected outputs. The stratified sample of
// the seed printed runs by default (PANELCONF_DAMAGE_SEED chooses another); PANELCONF_DAMAGE_FULL=1
// runs the full cross product, for long runs. A combination that fails names itself: road, record,
// field and damage are the test's name.

#include "tests/support/DamageBench.h"
#include "tests/support/BlockLines.h"
#include "tests/support/DamageCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::TDamageBench;
using testsupport::TDamageCase;

TDamageBench& Bench()
{
    static TDamageBench bench;
    return bench;
}

// Combinations that fail for a cause beyond a small fix, by a part of their name, and why; they
// are left out of the rows (and named when the list is made), so that the rest runs green.
struct TKnownFailure {
    std::string_view NamePart;
    std::string_view Why;
};

// None at present; a combination added here is named when the list is made.
constexpr std::array<TKnownFailure, 0> KnownFailures{};

std::vector<TDamageCase> Cases()
{
    const std::uint32_t seed = testsupport::DamageSeed();
    const bool full = testsupport::DamageFull();
    std::vector<TDamageCase> cases = testsupport::DamageCases(Bench().SoundBlock(), full, seed);
    std::erase_if(cases, [](const TDamageCase& c) {
        for (const TKnownFailure& known : KnownFailures)
            if (c.Name().find(known.NamePart) != std::string::npos) {
                std::printf("damage roads: left out, a known failure: %s (%.*s)\n", c.Name().c_str(),
                            static_cast<int>(known.Why.size()), known.Why.data());
                return true;
            }
        return false;
    });
    std::printf("damage roads: %s of seed %u, %zu cases\n", full ? "full cross product" : "sample",
                static_cast<unsigned>(seed), cases.size());
    return cases;
}

} // namespace

namespace testsupport {
void PrintTo(const TDamageCase& c, std::ostream* os)
{
    *os << c.Name();
}
} // namespace testsupport

namespace {

class DamageRoads : public ::testing::TestWithParam<TDamageCase> {};

TEST_P(DamageRoads, KeepTheInvariants)
{
    const TDamageCase& c = GetParam();
    ASSERT_EQ(Bench().MadeFailure(), "") << "the configured device was not made";
    RecordProperty("seed", static_cast<int>(testsupport::DamageSeed()));
    const std::string failures = Bench().Run(c);
    EXPECT_EQ(failures, "") << "road " << testsupport::Name(c.Road) << ", record " << c.Record.Name << ", field "
                            << testsupport::FieldName(c.Field) << ", damage " << testsupport::Name(c.Damage)
                            << " (seed " << testsupport::DamageSeed() << ")";
}

INSTANTIATE_TEST_SUITE_P(Generated, DamageRoads, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TDamageCase>& info) { return info.param.Name(); });

// Combinations once found failing, run whatever the seed's sample: a held object line whose
// number the open would give to the object made anew; an object's line twice, whose second line
// stayed when its function was switched off; the device's record with a Parent beyond what its
// requests carry, which had a second record of its handle made at the first change; the device's
// line unreadable, whose record made anew from the defaults stands in for it.
struct TFound {
    std::string_view Record;
    int Field;
    testsupport::TDamageKind Damage;
    testsupport::TRoad Road;
    int Pair = 0; // the key pair of the KeyPair road
};

constexpr int NameField = 1;
constexpr int ParentField = 3;
constexpr int Param16Field = 21;
constexpr TFound FoundRows[] = {
    {"Taste1Objekt1H12", Param16Field, testsupport::TDamageKind::Unknown, testsupport::TRoad::GridValue},
    {"BetriebsmodusZwangEmpfangenH57", testsupport::WholeLine, testsupport::TDamageKind::Twice,
     testsupport::TRoad::FunctionSwitch},
    {"TalvoIRTastsensor5fachmitRTRDisplayUhrH1", ParentField, testsupport::TDamageKind::Dangling,
     testsupport::TRoad::FunctionSwitch},
    {"TalvoIRTastsensor5fachmitRTRDisplayUhrH1", NameField, testsupport::TDamageKind::Unreadable,
     testsupport::TRoad::KeyPair, 3},
};

std::vector<TDamageCase> FoundCases()
{
    std::vector<TDamageCase> cases;
    for (const testsupport::TDamageRecord& record : testsupport::DamageRecords(Bench().SoundBlock()))
        for (const TFound& found : FoundRows)
            if (record.Name == found.Record)
                cases.push_back(TDamageCase{record, found.Field, found.Damage, found.Road, found.Pair});
    return cases;
}

TEST(DamageFound, EveryCombinationOnceFoundIsARow)
{
    EXPECT_EQ(FoundCases().size(), std::size(FoundRows))
        << "a record of the combinations once found is no longer in the block";
}

INSTANTIATE_TEST_SUITE_P(Found, DamageRoads, ::testing::ValuesIn(FoundCases()),
                         [](const ::testing::TestParamInfo<TDamageCase>& info) { return info.param.Name(); });

// The sample covers what it promises: every field, every kind of damage and every road at least
// once, each key of every pair on its pair's road and opened with a number the device has none
// of; the same seed gives the same sample.
TEST(DamageSample, CoversEveryFieldDamageAndRoad)
{
    const std::string& block = Bench().SoundBlock();
    const std::vector<TDamageCase> sample = testsupport::DamageCases(block, false, testsupport::DamageSeed());
    std::set<int> fields;
    std::set<testsupport::TDamageKind> damages;
    std::set<testsupport::TRoad> roads;
    std::set<std::int32_t> pairRecords;
    std::set<std::int32_t> unheardOpened;
    std::set<testsupport::TRecordRole> roles;
    for (const TDamageCase& c : sample) {
        fields.insert(c.Field);
        damages.insert(c.Damage);
        roads.insert(c.Road);
        roles.insert(c.Record.Role);
        if (c.Road == testsupport::TRoad::KeyPair && c.Pair == c.Record.Pair)
            pairRecords.insert(c.Record.Handle);
        if (c.Road == testsupport::TRoad::Open && c.HeldByItsFunction())
            unheardOpened.insert(c.Record.Handle);
    }
    EXPECT_EQ(fields.size(), static_cast<std::size_t>(testsupport::FieldCount + 1));
    EXPECT_EQ(damages.size(), testsupport::AllDamages().size());
    EXPECT_EQ(roads.size(), testsupport::AllRoads().size());
    EXPECT_EQ(roles.size(), 3u);
    std::size_t pairs = 0;
    for (const testsupport::TDamageRecord& record : testsupport::DamageRecords(block))
        if (record.Role == testsupport::TRecordRole::Own && record.Pair > 0) {
            ++pairs;
            EXPECT_TRUE(pairRecords.contains(record.Handle)) << record.Name << " not on its pair's road";
            EXPECT_TRUE(unheardOpened.contains(record.Handle)) << record.Name << " not opened with a number unknown";
        }
    // Four pairs of two keys and the rocker of the fifth.
    EXPECT_EQ(pairs, 9u);
    std::vector<std::string> names;
    std::vector<std::string> again;
    for (const TDamageCase& c : sample)
        names.push_back(c.Name());
    for (const TDamageCase& c : testsupport::DamageCases(block, false, testsupport::DamageSeed()))
        again.push_back(c.Name());
    EXPECT_EQ(names, again);
}

// A held function's lines go back byte for byte as they were read, also a line that is not as the
// program writes its record: one field's text in another form that reads as the same value (or,
// with a plus sign, a line set aside). The chain is held by another of its records made unreadable.
struct TLineText {
    const char* Name;
    int Field; // of the record line: 0 the handle, 1 the name, 3 the parent, 5 the next, 6 Param1
    const char* Before;
    const char* After;
};

void PrintTo(const TLineText& text, std::ostream* os)
{
    *os << text.Name;
}

// The line with the field's text given a text before and after it.
std::string WithFieldText(const std::string& line, int field, const std::string& before, const std::string& after)
{
    std::size_t begin = 0;
    bool quoted = false;
    int at = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '"') {
            quoted = !quoted;
            continue;
        }
        if (i < line.size() && (line[i] != ',' || quoted))
            continue;
        if (at++ == field)
            return line.substr(0, begin) + before + line.substr(begin, i - begin) + after + line.substr(i);
        begin = i + 1;
    }
    return line;
}

constexpr int Param1 = 6;

class HeldLineText : public ::testing::TestWithParam<TLineText> {};

TEST_P(HeldLineText, IsWrittenBackAsRead)
{
    ASSERT_EQ(Bench().MadeFailure(), "") << "the configured device was not made";
    std::vector<std::string> lines = testsupport::BlockLines(Bench().SoundBlock());
    // An owner with two records chained at least: the first made unreadable holds the chain, the
    // second takes the text.
    std::map<std::int32_t, std::vector<std::size_t>> chained;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const auto record = testsupport::RecordOfLine(lines[i]); record && record->Typ == 0)
            chained[record->Parent].push_back(i);
    const auto owner = std::find_if(chained.begin(), chained.end(), [](const auto& c) { return c.second.size() >= 2; });
    ASSERT_NE(owner, chained.end()) << "no owner with two chained records";
    lines[owner->second[0]] = WithFieldText(lines[owner->second[0]], Param1, "", "x");
    std::string& line = lines[owner->second[1]];
    const std::int32_t handle = testsupport::RecordOfLine(line)->Handle;
    line = WithFieldText(line, GetParam().Field, GetParam().Before, GetParam().After);
    const std::string block = testsupport::JoinedBlock(lines);
    for (const testsupport::TRoad road : {testsupport::TRoad::End, testsupport::TRoad::GridValue})
        EXPECT_EQ(Bench().RunRoad(road, 0, handle, block), "") << testsupport::Name(road) << ", the line " << line;
}

INSTANTIATE_TEST_SUITE_P(Variants, HeldLineText,
                         ::testing::Values(TLineText{"HandleWithALeadingZero", 0, "0", ""},
                                           TLineText{"NameWithABlankAfterIt", 1, "", " "},
                                           TLineText{"ParentQuoted", 3, "\"", "\""},
                                           TLineText{"NextWithBlanksAround", 5, " ", "  "},
                                           TLineText{"ParamWithLeadingZeros", Param1 + 1, "00", ""},
                                           TLineText{"ParamWithAPlusSign", Param1 + 2, "+", ""}),
                         [](const ::testing::TestParamInfo<TLineText>& info) { return std::string(info.param.Name); });

} // namespace
