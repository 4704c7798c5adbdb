// The link dialog as a window manager shows it: wide enough for its whole caption.
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "platform/CaptionWidth.h"
#include "tests/support/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

TEST(LinkDialogForm, IsWideEnoughForItsCaptionAndTheFieldsFollow)
{
    testsupport::ScriptedUi ui;
    std::int16_t main = -1, middle = -1, sub = -1;
    std::string name;
    TDlgLinkToGrpAddr dialog(nullptr, 3, &main, &middle, &sub, &name, "1/0/1");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << "the dialog was not shown";
    EXPECT_EQ("Mit Gruppenadresse verbinden", dialog.windowTitle());
    EXPECT_GE(dialog.width(), platform::CaptionWidth(dialog)) << "the caption is cut";
    EXPECT_GE(dialog.width(), 293);
    EXPECT_EQ(165, dialog.height());
    // The fields reach to the bevel's inner margin, the buttons stand at the right edge.
    for (const QWidget* field : std::initializer_list<const QWidget*>{dialog.EditGrpAddr, dialog.EditGrpAddrName})
        EXPECT_EQ(dialog.width() - 16, field->geometry().right() + 1) << field->objectName().toStdString();
    EXPECT_EQ(dialog.width() - 8, dialog.BtnCancel->geometry().right() + 1);
    EXPECT_EQ(dialog.BtnCancel->x() - 5, dialog.BtnOk->geometry().right() + 1);

    // Still a dialog a person types into: the proposal, a name, Enter.
    QTest::keyClicks(dialog.EditGrpAddrName, "Licht Flur");
    QTest::keyClick(dialog.EditGrpAddrName, Qt::Key_Return);
    EXPECT_EQ(1, dialog.result());
    EXPECT_EQ(1, main);
    EXPECT_EQ(0, middle);
    EXPECT_EQ(1, sub);
    EXPECT_EQ("Licht Flur", name);
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace
