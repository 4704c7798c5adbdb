// The wizard leaves a target alone whose function's settings an open would hold as read: the
// record of its settings damaged, the device is skipped with the reason in the report and its
// block stays as it was; a sound target beside it takes the parameters.
#include "records/CommaText.h"
#include "tests/dialogs/globalparam/RunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace globalparamtest;

using HeldTarget = RunFixture;

TEST_F(HeldTarget, IsSkippedWithItsReasonAndKeepsItsBlock)
{
    ASSERT_TRUE(run_->InitData());
    std::string held = Block(Records());
    const std::string chained = Records().at(1).ToString();
    std::string damaged = chained;
    const std::size_t at = damaged.find(",false,");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 7, ",tree,");
    held.replace(held.find(chained), chained.size(), damaged);
    Store(2, held);
    Store(3, Block(Records()));
    const std::string before = Stored(2);
    const std::string sound = Stored(3);

    run_->EditDevicesFromList({Device(2), Device(3)});

    // Refused, not "none found": the function named, its settings damaged and left as they were.
    EXPECT_EQ(Device(2)->Status, gpsFehler);
    EXPECT_EQ(Device(2)->Message,
              "Funktion \x84" + object_.GetName(false)
                  + "\x93 nicht \xFC"
                    "bernommen: ihre Einstellungen sind besch\xE4"
                    "digt, unver\xE4ndert gelassen; der Datenblock bleibt unver\xE4ndert (Handle 100)");
    EXPECT_EQ(Stored(2), before) << "the held target's block was written";
    EXPECT_EQ(Device(3)->Status, gpsOk) << Device(3)->Message;
    EXPECT_NE(Stored(3), sound) << "the sound target took nothing";
}

} // namespace
