// The settings chains of a damaged block. Where a handle stands twice, the second record of a
// handle is never repaired nor held, and it is written back as it was read beside the records
// held, whichever of the two the store gives first and whether or not the held one changed since;
// a held chain that holds a handle twice comes back with both records as read. A chain against
// the layout its owner states: joined only where exactly one way fits.
#include "device/RecordChains.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/DeviceInvariants.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "projectdb/ProjectDatabase.h"
#include "records/CommaText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t FunctionTyp = 6576;
constexpr std::int16_t AdditionalTyp = 0;

TDatenStruktur Record(std::int32_t handle, std::int16_t typ, std::int32_t parent, std::int32_t next, const char* name)
{
    TDatenStruktur record;
    record.Handle = handle;
    record.Typ = typ;
    record.Parent = parent;
    record.Next = next;
    record.Name = name;
    return record;
}

std::int32_t NoFunction(const TDatenStruktur&)
{
    return 0;
}

// A line whose handle cannot be read: a record's line with the handle "x".
std::string UnreadHandleLine(const TDatenStruktur& record)
{
    std::vector<std::string> fields = SplitCommaText(record.ToString());
    fields.at(0) = "x";
    return JoinCommaText(fields);
}

// A line set aside whose handle cannot be read stands for one missing record, not for every one.
struct UnreadCase {
    const char* Name;
    int UnreadLines;
    std::vector<std::int32_t> Held; // the owners whose chain runs into a missing record, held
    std::string Orphans;            // the object records below no function, as the invariants name them
};

void PrintTo(const UnreadCase& c, std::ostream* os)
{
    *os << c.Name;
}

class UnreadHandle : public ::testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadHandle, StandsForOneMissingRecord)
{
    const UnreadCase& c = GetParam();
    // The chains of 50 and 60 run into the missing records 51 and 61; the objects 70 and 71 lie
    // below the missing functions 80 and 81.
    const std::map<std::int32_t, TDatenStruktur> records{
        {0, Record(50, FunctionTyp, 1, 51, "Regler")},
        {1, Record(60, FunctionTyp, 1, 61, "Andere")},
        {2, Record(70, DT_ETS_OBJEKT, 80, 0, "Objekt 1")},
        {3, Record(71, DT_ETS_OBJEKT, 81, 0, "Objekt 2")},
    };
    const std::vector<std::int32_t> aside(static_cast<std::size_t>(c.UnreadLines), 0);
    EXPECT_EQ(RepairRecordChains(records, aside, NoFunction).Held, c.Held);

    std::string section;
    for (const auto& [key, record] : records)
        section += record.ToString() + "\r\n";
    for (int line = 0; line < c.UnreadLines; ++line)
        section += UnreadHandleLine(Record(90 + line, FunctionTyp, 1, 0, "Unlesbar")) + "\r\n";
    const std::string block = DataBlockNames::OpenTag(DataBlockNames::SectionDB) + "\r\n" + section
                              + DataBlockNames::CloseTag(DataBlockNames::SectionDB) + "\r\n";
    const testsupport::TempDir dir;
    host::TProjectDatabase::CreateFile(dir.file("projekt.db"), {});
    host::TProjectDatabase project(dir.file("projekt.db"));
    const std::string failures = DeviceInvariantFailures(project.Sql(), 1, block);
    const std::string named = "Objektdatensaetze ohne ihre Funktion im Block (Handle): ";
    const std::size_t at = failures.find(named);
    EXPECT_EQ(at == std::string::npos ? std::string() : failures.substr(at + named.size(), c.Orphans.size() + 1),
              c.Orphans.empty() ? std::string() : c.Orphans + "\n")
        << failures;
}

INSTANTIATE_TEST_SUITE_P(RecordChains, UnreadHandle,
                         ::testing::Values(UnreadCase{"NoLine", 0, {}, "70, 71"}, UnreadCase{"OneLine", 1, {50}, "71"},
                                           UnreadCase{"TwoLines", 2, {50, 60}, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RecordChains, ASecondRecordOfAHandleIsNeitherChangedNorHeld)
{
    // 50 chains to 51, then to nowhere; its second record chains to a line set aside.
    std::map<std::int32_t, TDatenStruktur> records{
        {0, Record(50, FunctionTyp, 1, 51, "Regler")},
        {1, Record(51, AdditionalTyp, 50, 4321, "Kette")},
        {2, Record(52, AdditionalTyp, 50, 0, "Kette, nicht genannt")},
        {3, Record(50, FunctionTyp, 1, 77, "Regler, zweiter Datensatz")},
    };
    const std::map<std::int32_t, TDatenStruktur> before = records;
    const TChainRepair repair = RepairRecordChains(records, {77}, NoFunction);
    EXPECT_TRUE(repair.Held.empty()) << "the second record of handle 50 was held";
    for (const auto& [key, record] : before)
        EXPECT_EQ(records.at(key).ToString(), record.ToString()) << "a record was changed: " << record.Name;
}

// A controller's chain of three settings records (51, 52, 53) against its layout, damaged as a
// block may be: it walks, is joined where exactly one way fits, and is off in every other case.
struct FitCase {
    const char* Name;
    std::map<std::int32_t, std::int32_t> Next; // the Next of a handle, changed
    std::vector<std::int32_t> Gone;            // handles removed
    std::vector<TDatenStruktur> Added;         // further records
    TChainFit Fit;
    std::vector<std::int32_t> Walk = {}; // the chain after a join, from the owner's Next
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ChainLayoutFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ChainLayoutFit, WalksJoinsOnlyWhereOneWayFitsElseIsOff)
{
    const FitCase& c = GetParam();
    std::map<std::int32_t, TDatenStruktur> store{
        {50, Record(50, FunctionTyp, 1, 51, "Regler")}, {51, Record(51, AdditionalTyp, 50, 52, "1")},
        {52, Record(52, AdditionalTyp, 50, 53, "2")},   {53, Record(53, AdditionalTyp, 50, 0, "3")},
        {60, Record(60, FunctionTyp, 1, 61, "Andere")}, {61, Record(61, AdditionalTyp, 60, 0, "Andere 1")},
    };
    for (const std::int32_t handle : c.Gone)
        store.erase(handle);
    for (const TDatenStruktur& record : c.Added)
        store[record.Handle] = record;
    for (const auto& [handle, next] : c.Next)
        store.at(handle).Next = next;
    const auto find = [&store](std::int32_t handle) -> TDatenStruktur* {
        const auto found = store.find(handle);
        return found != store.end() ? &found->second : nullptr;
    };
    std::vector<TDatenStruktur*> additional;
    for (auto& [handle, record] : store)
        if (record.Parent == 50)
            additional.push_back(&record);
    const std::map<std::int32_t, TDatenStruktur> before = store;

    const TChainFit fit =
        FitChain(store.at(50), {FunctionTyp, AdditionalTyp, AdditionalTyp, AdditionalTyp}, false, find, additional);

    EXPECT_EQ(fit, c.Fit);
    if (fit != TChainFit::Joined) {
        for (const auto& [handle, record] : before)
            EXPECT_EQ(store.at(handle).ToString(), record.ToString()) << "changed without a join: " << handle;
        return;
    }
    std::vector<std::int32_t> walk;
    for (std::int32_t next = store.at(50).Next; next > 0 && walk.size() < 5; next = store.at(next).Next)
        walk.push_back(next);
    EXPECT_EQ(walk, c.Walk);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ChainLayoutFit,
    ::testing::Values(
        FitCase{"Sound", {}, {}, {}, TChainFit::Walks},
        FitCase{"NextToNowhereWithTheRestUnnamed", {{51, 4321}}, {}, {}, TChainFit::Joined, {51, 52, 53}},
        FitCase{"EndedEarlyWithTheRestUnnamed", {{52, 0}}, {}, {}, TChainFit::Joined, {51, 52, 53}},
        FitCase{"Loop", {{53, 51}}, {}, {}, TChainFit::Off},
        FitCase{"NextToItsOwnRecord", {{50, 50}}, {}, {}, TChainFit::Off},
        FitCase{"NextToTheChainsLaterRecord", {{50, 52}}, {}, {}, TChainFit::Off},
        FitCase{"NextToAnotherFunctionsRecord", {{52, 61}}, {}, {}, TChainFit::Off},
        FitCase{"ARecordReallyRemoved", {}, {51}, {}, TChainFit::Off},
        FitCase{"TheLastRecordRemoved", {{52, 0}}, {53}, {}, TChainFit::Off},
        FitCase{"OneTooMany", {{53, 54}}, {}, {Record(54, AdditionalTyp, 50, 0, "4")}, TChainFit::Off},
        FitCase{"TwoCandidateUnnamedChains", {{51, 4321}}, {}, {Record(54, AdditionalTyp, 50, 0, "4")}, TChainFit::Off},
        FitCase{"AChainedRecordOfAnotherType",
                {},
                {},
                {Record(52, FunctionTyp, 50, 53, "2 als Funktion")},
                TChainFit::Off}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.Name; });

// What the store has of a second chain record of the held chain's handle 51.
enum class TChainTwin { None, Lost, Changed };

// The order in which the store gives the held owner and the second record of its handle, and
// whether the owner changed in the model since it was read; the second record may be a copy of
// the owner's line as read, in the owner's place. The model's write may have dropped the held
// chain record from the store, leaving only another record of its handle: one in use (the held
// one was read behind it) or a second record (the held one was in use): the held one goes behind
// or before it, so that the next read takes the same record.
struct TWalkCase {
    const char* Name;
    bool SecondFirst;
    bool OwnerChanged;
    TChainTwin Twin = TChainTwin::None;
    bool SecondIsCopy = false;
    bool ChainGone = false;
    bool OtherIsSecond = false;
};

class HeldWrite : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(HeldWrite, TheSecondRecordOfAHeldHandleIsWrittenAsItWasRead)
{
    const TWalkCase& c = GetParam();
    const TDatenStruktur owner = Record(50, FunctionTyp, 1, 51, "Regler");
    const TDatenStruktur chain = Record(51, AdditionalTyp, 50, 0, "Kette");
    const TDatenStruktur second = c.SecondIsCopy ? owner : Record(50, AdditionalTyp, 0, 0, "Zweiter Datensatz 50");
    const TDatenStruktur chainSecond = Record(51, FunctionTyp, 2, 0, "Zweiter Datensatz 51");
    const TDatenStruktur twin = Record(51, AdditionalTyp, 50, 53, "Kette, zweiter Datensatz 51");
    THeldSettings held;
    held.Hold(owner, c.Twin == TChainTwin::None ? std::vector{chain} : std::vector{chain, twin});

    TDatenStruktur live = owner;
    if (c.OwnerChanged)
        live.Param1 = 99;
    std::vector<TDatenStruktur> store = {live, chain, chainSecond};
    if (c.ChainGone)
        store = {live, chainSecond};
    store.insert(c.SecondFirst ? store.begin() : store.end(), second);
    if (c.Twin == TChainTwin::Changed) {
        TDatenStruktur changed = twin;
        changed.Next = 0;
        store.push_back(changed);
    }

    std::multiset<std::string> lines;
    std::vector<std::string> of51; // the records of handle 51 in the order written
    held.WriteRecords(
        [&store](const std::function<void(const TDatenStruktur&)>& each) {
            for (const TDatenStruktur& record : store)
                each(record);
        },
        [](const TDatenStruktur&) { return true; },
        [&](const TDatenStruktur& record) { return c.OtherIsSecond && record.ToString() == chainSecond.ToString(); },
        [&](const TDatenStruktur& record) {
            lines.insert(record.ToString());
            if (record.Handle == 51)
                of51.push_back(record.Name);
        });

    std::multiset<std::string> expected = {owner.ToString(), chain.ToString(), second.ToString(),
                                           chainSecond.ToString()};
    if (c.Twin != TChainTwin::None)
        expected.insert(twin.ToString());
    EXPECT_EQ(lines, expected);
    if (c.ChainGone) {
        ASSERT_FALSE(of51.empty());
        EXPECT_EQ(of51.front(), c.OtherIsSecond ? chain.Name : chainSecond.Name);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, HeldWrite,
                         ::testing::Values(TWalkCase{"HeldFirst", false, false}, TWalkCase{"SecondFirst", true, false},
                                           TWalkCase{"HeldFirstChanged", false, true},
                                           TWalkCase{"ChainTwinLost", false, true, TChainTwin::Lost},
                                           TWalkCase{"ChainTwinChanged", false, true, TChainTwin::Changed},
                                           TWalkCase{"CopyOfTheOwnerAfterIt", false, true, TChainTwin::None, true},
                                           TWalkCase{"ChainGoneAnotherFunctionsRecordOfItsHandleLeft", false, true,
                                                     TChainTwin::None, false, true},
                                           TWalkCase{"ChainGoneASecondRecordOfItsHandleLeft", false, true,
                                                     TChainTwin::None, false, true, true}),
                         [](const ::testing::TestParamInfo<TWalkCase>& info) { return info.param.Name; });

// A held owner whose handle is also a chain record of another held owner: each held record comes
// back as read, whatever the model wrote in its place.
TEST(HeldWrite, AnOwnerThatIsAlsoAnotherOwnersChainRecordIsWrittenAsRead)
{
    const TDatenStruktur owner = Record(50, FunctionTyp, 1, 51, "Regler");
    const TDatenStruktur chain = Record(51, AdditionalTyp, 50, 0, "Kette");
    const TDatenStruktur inner = Record(51, FunctionTyp, 50, 52, "Sperren");
    THeldSettings held;
    held.Hold(owner, {chain});
    held.Hold(inner, {});
    TDatenStruktur rewritten = inner;
    rewritten.Param1 = 99;
    const std::vector<TDatenStruktur> store = {owner, chain, rewritten};

    std::multiset<std::string> lines;
    held.WriteRecords(
        [&store](const std::function<void(const TDatenStruktur&)>& each) {
            for (const TDatenStruktur& record : store)
                each(record);
        },
        [](const TDatenStruktur&) { return true; }, [](const TDatenStruktur&) { return false; },
        [&lines](const TDatenStruktur& record) { lines.insert(record.ToString()); });

    EXPECT_EQ(lines, (std::multiset<std::string>{owner.ToString(), chain.ToString(), inner.ToString()}));
}

} // namespace
