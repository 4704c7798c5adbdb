/*
 * Tests the real room-temperature measurement class in the global parameter flow. The copy test
 * runs TGlobalParameterRun over two stored device blocks, shows that a lower limit which is not
 * below a target's upper limit is refused there, and shows the reason in the report. The marking
 * test opens step 1 over the real object and checks its marks, the All button and the table for
 * step 2.
 */
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/GlobalParameterReport.h"
#include "dialogs/project/GlobalParameterTable.h"
#include "outside/tablebox/DrawGridSE.h"
#include "tests/support/RecordingWindow.h"
#include "views/DrawGridSEView.h"
#include "views/TreeNode.h"
#include "platform/Cp1252.h"
#include "tests/dialogs/globalparam/RunFixture.h"

#include <QPushButton>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace globalparamtest;
using Messung = TReglernebenstellenRaumtemperaturMessung;

using MeasurementCopy = RunFixture;

// A lower alarm limit copied alone must not reach the target's upper one: that device keeps its
// block and is reported as not changed, with the reason.
TEST_F(MeasurementCopy, ALowerLimitAboveTheTargetsUpperOneIsRefusedAndReported)
{
    // Only the lower limit is marked, so the run copies that value alone into each device.
    Messung messung(0, 1, 0, "Raumtemperaturmessung", 10);
    messung.SetPosId(1);
    messung.UntererTemperaturwert = 34.0;
    messung.SetGlobalParameterValue(Messung::tagUntererTemperaturwert, gpvAendern);
    TGlobalParameterRun run(&link_, &messung, &main_, 1, 0);
    ASSERT_TRUE(run.InitData());

    // Param10 and Param11 hold the lower and upper limits in tenths. For example, 300 is 30,0, and
    // 340 below is the copied 34.0.
    auto record = [](std::int32_t upper) {
        TDatenStruktur target;
        target.Handle = 100;
        target.Typ = Messung::Typ;
        target.Param1 = 1;
        target.Param10 = 70;
        target.Param11 = upper;
        return target;
    };
    // Device 2's target has an upper limit of 30,0, so 34.0 is refused there. Device 3's upper
    // limit of 38,0 lets it through.
    const std::string refused = Block({record(300)});
    Store(2, refused);
    Store(3, Block({record(380)}));
    std::vector<SDeviceData*> chosen;
    // chosen[0] is expected to be device 2 and chosen[1] device 3, in the order the run lists
    // them.
    for (const auto& device : run.Devices()) {
        if (device->DeviceId == 2 || device->DeviceId == 3)
            chosen.push_back(device.get());
    }
    run.EditDevicesFromList(chosen);

    const std::string reason = "Unterer Temperaturwert 34,0 nicht unter oberem 30,0: nicht \xFC"
                               "bernommen";
    EXPECT_EQ(chosen[0]->Status, gpsFehler);
    EXPECT_EQ(chosen[0]->Message, reason);
    // A refused device's stored block must be unchanged byte for byte.
    EXPECT_EQ(Stored(2), refused);
    EXPECT_EQ(chosen[1]->Status, gpsOk);
    EXPECT_EQ(StoredRecords(3).at(0).Param10, 340);

    QTextDocument document;
    TGlobalParameterReport(document).Fill({}, messung.GetName(false), {}, chosen);
    const std::string text = platform::FromQString(document.toPlainText());
    const std::size_t others = text.find("Nicht ge\xE4nderte Produkte:\n");
    ASSERT_NE(others, std::string::npos);
    // The search starts after the heading of the devices not changed, so the line must appear in
    // that section.
    EXPECT_NE(text.find("01.01.002 Tastsensor Wohnen     Fehler  " + reason, others), std::string::npos);
}

} // namespace

namespace {

using namespace globalparamtest;
using Messung = TReglernebenstellenRaumtemperaturMessung;

// Step 1 over the extension unit's measurement as the program shows it.
TEST(MeasurementMarking, TheRealPageShowsItsMarksAndAllMarksThem)
{
    testsupport::ScriptedUi ui;
    FakeMainWindow main;
    Messung messung(0, 1, 0, "Raumtemperaturmessung", 10);
    TTreeNode node;
    node.SetData(&messung);
    TDlgGlobalParameter dialog(nullptr, &main, &node, 1, nullptr, TGlobalParameterGridLook{},
                               [](TDlgGlobalParameter&, const std::vector<std::string>&) { return 2; });
    main.Dialog = &dialog;
    const TDrawGridSE& grid = dialog.Grid->Grid();
    // Three columns because the dialog shows the object in global-parameter mode.
    EXPECT_EQ(grid.GetColCount(), 3);
    ASSERT_GT(grid.GetRowCount(), 0);
    int marks = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        marks += grid.GetCell(2, row) != nullptr;
    EXPECT_GT(marks, 0);
    EXPECT_FALSE(dialog.BtnNext->isEnabled());

    dialog.BtnAll->click();
    testsupport::DeliverPostedMessages();
    // After All, the real object reports at least one parameter to change, so Next turns on.
    EXPECT_TRUE(messung.ChangeGlobalParameter());
    EXPECT_TRUE(dialog.BtnNext->isEnabled());
    std::vector<std::string> table;
    ASSERT_TRUE(ParamTableToStringList(&grid, &table));
    // The table has a border line above each row and one closing line, for example 7 lines for 3
    // rows.
    EXPECT_EQ(table.size(), static_cast<std::size_t>(2 * grid.GetRowCount() + 1));
}

} // namespace
