// The settings chains of a damaged block where a handle stands twice: the second record of a
// handle is never repaired nor held, and it is written back as it was read beside the records
// held, whichever of the two the store gives first and whether or not the held one changed since;
// a held chain that holds a handle twice comes back with both records as read.
#include "device/RecordChains.h"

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

TEST(RecordChains, ASecondRecordOfAHandleIsNeitherJoinedNorHeld)
{
    // 50 chains to 51, then to nowhere; its second record chains to a line set aside.
    std::map<std::int32_t, TDatenStruktur> records{
        {0, Record(50, FunctionTyp, 1, 51, "Regler")},
        {1, Record(51, AdditionalTyp, 50, 4321, "Kette")},
        {2, Record(52, AdditionalTyp, 50, 0, "Kette, nicht genannt")},
        {3, Record(50, FunctionTyp, 1, 77, "Regler, zweiter Datensatz")},
    };
    const TChainRepair repair = RepairRecordChains(records, {77}, NoFunction);
    EXPECT_EQ(repair.Joined, std::vector<std::int32_t>{50});
    EXPECT_TRUE(repair.Held.empty()) << "the second record of handle 50 was held";
    EXPECT_EQ(records.at(1).Next, 52) << "the first record's chain was not joined";
    EXPECT_EQ(records.at(3).Next, 77) << "the second record of the handle was changed";
}

// What the store has of a second chain record of the held chain's handle 51.
enum class TChainTwin { None, Lost, Changed };

// The order in which the store gives the held owner and the second record of its handle, and
// whether the owner changed in the model since it was read.
struct TWalkCase {
    const char* Name;
    bool SecondFirst;
    bool OwnerChanged;
    TChainTwin Twin = TChainTwin::None;
};

class HeldWrite : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(HeldWrite, TheSecondRecordOfAHeldHandleIsWrittenAsItWasRead)
{
    const TWalkCase& c = GetParam();
    const TDatenStruktur owner = Record(50, FunctionTyp, 1, 51, "Regler");
    const TDatenStruktur chain = Record(51, AdditionalTyp, 50, 0, "Kette");
    const TDatenStruktur second = Record(50, AdditionalTyp, 0, 0, "Zweiter Datensatz 50");
    const TDatenStruktur chainSecond = Record(51, FunctionTyp, 2, 0, "Zweiter Datensatz 51");
    const TDatenStruktur twin = Record(51, AdditionalTyp, 50, 53, "Kette, zweiter Datensatz 51");
    THeldSettings held;
    held.Hold(owner, c.Twin == TChainTwin::None ? std::vector{chain} : std::vector{chain, twin});

    TDatenStruktur live = owner;
    if (c.OwnerChanged)
        live.Param1 = 99;
    std::vector<TDatenStruktur> store = {live, chain, chainSecond};
    store.insert(c.SecondFirst ? store.begin() : store.end(), second);
    if (c.Twin == TChainTwin::Changed) {
        TDatenStruktur changed = twin;
        changed.Next = 0;
        store.push_back(changed);
    }

    std::multiset<std::string> lines;
    held.WriteRecords(
        [&store](const std::function<void(const TDatenStruktur&)>& each) {
            for (const TDatenStruktur& record : store)
                each(record);
        },
        [](const TDatenStruktur&) { return true; },
        [&lines](const TDatenStruktur& record) { lines.insert(record.ToString()); });

    std::multiset<std::string> expected = {owner.ToString(), chain.ToString(), second.ToString(),
                                           chainSecond.ToString()};
    if (c.Twin != TChainTwin::None)
        expected.insert(twin.ToString());
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, HeldWrite,
                         ::testing::Values(TWalkCase{"HeldFirst", false, false}, TWalkCase{"SecondFirst", true, false},
                                           TWalkCase{"HeldFirstChanged", false, true},
                                           TWalkCase{"ChainTwinLost", false, true, TChainTwin::Lost},
                                           TWalkCase{"ChainTwinChanged", false, true, TChainTwin::Changed}),
                         [](const ::testing::TestParamInfo<TWalkCase>& info) { return info.param.Name; });

} // namespace
