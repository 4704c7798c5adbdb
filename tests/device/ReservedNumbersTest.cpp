// Every number a held line or a line set aside names is reserved: its handle, Next and Parent as
// far as they still read, and a communication object's number; the handle table of the device's
// data keeps every reserved handle in use, also when a chain is held after the table was made.
#include "device/ReservedNumbers.h"

#include "device/DeviceData.h"
#include "device/RecordChains.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/datacore/EibHandle.h"
#include "records/CommaText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t ObjectNumber = 61;

// A communication object's line: Handle 40, Parent 30, Next 50, object number 61.
std::string ObjectLine()
{
    TDatenStruktur record;
    record.Handle = 40;
    record.Name = "Szene [Nebenstelle]";
    record.Typ = static_cast<std::int16_t>(DT_ETS_OBJEKT);
    record.Parent = 30;
    record.Next = 50;
    record.Param4 = ObjectNumber;
    return record.ToString();
}

std::string WithField(const std::string& line, std::size_t field, const std::string& value)
{
    std::vector<std::string> fields = SplitCommaText(line);
    fields.at(field) = value;
    return JoinCommaText(fields);
}

struct TAsideLine {
    const char* Name;
    std::string Line;
    std::set<std::int32_t> Handles;
    std::set<std::int32_t> Numbers;
};

void PrintTo(const TAsideLine& line, std::ostream* os)
{
    *os << line.Name;
}

class ReservedNumbersOfALineSetAside : public ::testing::TestWithParam<TAsideLine> {};

TEST_P(ReservedNumbersOfALineSetAside, AreWhatItsFieldsStillRead)
{
    const TAsideLine& aside = GetParam();
    const TReservedNumbers reserved(THeldSettings(), {aside.Line});
    EXPECT_EQ(reserved.Handles(), aside.Handles);
    EXPECT_EQ(reserved.ObjectNumbers(), aside.Numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReservedNumbersOfALineSetAside,
    ::testing::Values(TAsideLine{"ParamUnreadable", WithField(ObjectLine(), 12, "x"), {30, 40, 50}, {ObjectNumber}},
                      TAsideLine{"HandleUnreadable", WithField(ObjectLine(), 0, "4x0"), {30, 50}, {ObjectNumber}},
                      TAsideLine{"CommentedOut", "#" + ObjectLine(), {30, 40, 50}, {ObjectNumber}},
                      TAsideLine{"TooFewFields", "40,\"Szene\",806,30", {30, 40}, {}},
                      TAsideLine{"NoObject", WithField(ObjectLine(), 2, "6558"), {30, 40, 50}, {}},
                      TAsideLine{"ObjectNumberUnreadable", WithField(ObjectLine(), 9, "6x1"), {30, 40, 50}, {}}),
    [](const ::testing::TestParamInfo<TAsideLine>& info) { return info.param.Name; });

TEST(ReservedNumbers, HeldObjectRecordsKeepTheirObjectNumbers)
{
    THeldSettings held;
    TDatenStruktur owner;
    owner.Handle = 20;
    owner.Typ = static_cast<std::int16_t>(DT_ETS_OBJEKT);
    owner.Param4 = ObjectNumber;
    owner.Next = 21;
    held.Hold(owner, {});
    const TReservedNumbers reserved(held, {});
    EXPECT_TRUE(reserved.HoldsObjectNumber(ObjectNumber));
    EXPECT_TRUE(reserved.HoldsHandle(20));
    EXPECT_TRUE(reserved.HoldsHandle(21)) << "the held record's Next is not reserved";
}

// The device's data as an open fills it: the lines set aside and held settings taken, the handle
// table made; then a chain held as the data objects state their layouts.
TEST(ReservedNumbers, TheHandleTableKeepsEveryHandleReservedWhenItWasTaken)
{
    TDeviceData data;
    data.TakeRead({WithField(ObjectLine(), 12, "x")}, THeldSettings());
    data.SetHandleTable(std::make_unique<TEibHandle>(std::list<int>{1, 40}));
    for (const std::int32_t named : {30, 40, 50})
        EXPECT_TRUE(data.EibHandle()->IsInUse(named)) << "the handle table gives out " << named;

    TDatenStruktur owner;
    owner.Handle = 60;
    owner.Next = 70;
    data.Hold(owner, {});
    EXPECT_TRUE(data.Reserved().HoldsHandle(70));
    EXPECT_TRUE(data.EibHandle()->IsInUse(70)) << "a chain held after the table was made lost its link's number";

    data.ClearSetAsideLines();
    EXPECT_FALSE(data.Reserved().HoldsHandle(50)) << "a line no longer set aside still reserves its numbers";
}

} // namespace
