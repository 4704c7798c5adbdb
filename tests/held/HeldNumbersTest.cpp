// A held function keeps every number its records name: the record its chain links to may be gone
// or unreadable, and still no new record of another function takes that number, so that the held
// link never comes to name another function's data; and a change of another function is not
// refused for the held one.
#include "tests/held/HeldRoads.h"

#include "app/FormMain.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using heldtest::THeldRoad;
using tour::TTour;

// How the record that the held chain's first link names is damaged in the stored block.
struct TLinkDamage {
    const char* Name;
    bool Gone;          // the line is gone
    const char* Handle; // else its handle field reads so
};

void PrintTo(const TLinkDamage& damage, std::ostream* os)
{
    *os << damage.Name;
}

class HeldNumbers : public ::testing::TestWithParam<TLinkDamage> {
protected:
    THeldRoad road;
};

// The lines of the block whose record has that handle.
std::size_t LinesOfHandle(const std::string& block, std::int32_t handle)
{
    const std::vector<std::string> lines = heldtest::BlockLines(block);
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [handle](const std::string& line) {
        const auto record = heldtest::RecordOfLine(line);
        return record && record->Handle == handle;
    }));
}

TEST_P(HeldNumbers, NoNewRecordTakesTheNumberTheHeldLinkNames)
{
    const TLinkDamage& damage = GetParam();
    if (damage.Gone)
        road.alsoStored = [this](std::vector<std::string>& lines) { std::erase(lines, road.damaged); };
    ASSERT_NO_FATAL_FAILURE(road.Hold(
        DT_RAUMTEMPERATUR_SCHALTUHR, heldtest::NextColumn,
        [this] {
            ASSERT_TRUE(road.tour.Select("Raumtemperatur-Schaltuhr"));
            ASSERT_TRUE(road.tour.SetCell("Raumtemperatur-Schaltuhr=Ein"));
        },
        {},
        [&damage](std::string& line) {
            if (!damage.Gone)
                line = heldtest::WithField(line, 0, damage.Handle);
        }));
    std::int32_t named = 0;
    for (const std::string& line : heldtest::BlockLines(road.storedBefore))
        if (const auto record = heldtest::RecordOfLine(line); record && record->Handle == road.owner)
            named = record->Next;
    ASSERT_GT(named, 0) << "the held function links to nothing";
    ASSERT_EQ(LinesOfHandle(road.Stored(), named), 0u) << "the record the link names still reads";
    const std::string held = road.Owner()->GetName(false);
    ASSERT_NE(road.tour.Main().AktDevInst->EibHandle, nullptr);
    EXPECT_TRUE(road.tour.Main().AktDevInst->EibHandle->IsInUse(named))
        << "the handle table gives out the number " << named << " that the held link names";

    // The set points' settings changed: their chain is written anew, with new records.
    TDataBasis* setPoints = road.tour.Object("Sollwerte");
    ASSERT_NE(setPoints, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(setPoints));
    QWidget* editor = road.person.Open("Absenken der Solltemperatur im Nacht-Betrieb (Heizen)");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("-30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TTour::Pump();
    // The scenes switched on: their records take many new numbers.
    ASSERT_NO_FATAL_FAILURE(road.ClickNode(road.tour.Main().AktDevInst->GetDevice()));
    ASSERT_NO_FATAL_FAILURE(road.Choose("Szenen-Funktion", QStringLiteral("Ja")));
    for (const std::string& box : road.TakeBoxes())
        EXPECT_FALSE(heldtest::NamesRefusal(box, held)) << "the change of another function was refused: " << box;
    ASSERT_NE(road.tour.Object("Szene 8"), nullptr) << "the scenes were not switched on";

    ASSERT_TRUE(road.tour.Trigger("ABeenden"));
    EXPECT_EQ(LinesOfHandle(road.Stored(), named), 0u)
        << "a new record took the number " << named << " that the held link names";
}

INSTANTIATE_TEST_SUITE_P(Links, HeldNumbers,
                         ::testing::Values(TLinkDamage{"RecordGone", true, ""},
                                           TLinkDamage{"HandleUnreadable", false, "4x7"}),
                         [](const ::testing::TestParamInfo<TLinkDamage>& info) { return info.param.Name; });

} // namespace
