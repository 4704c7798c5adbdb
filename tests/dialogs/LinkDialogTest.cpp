/*
 * These tests drive the dialog that links an object to a group address, much as a person would,
 * with key presses and clicks. Each dialog gets a level count, pointers to three 16-bit outputs
 * and a name, and a proposed address text. The tests then check three things: the result code (1
 * for accepted, 2 for cancel or close, 0 while it is still open), what was written through the
 * pointers, and the message boxes that ScriptedUi recorded instead of showing them.
 */
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "tests/support/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string InvalidText = "Es wurde eine ung\xFCltige Gruppenadresse eingegeben!";

class LinkDialog : public ::testing::Test {
protected:
    void Open(int level, const std::string& proposal)
    {
        // The reset through make_unique destroys any earlier dialog, so a test may call Open
        // twice. The dialog writes straight into the fixture's main, middle, sub and name.
        dialog = std::make_unique<TDlgLinkToGrpAddr>(nullptr, level, &main, &middle, &sub, &name, proposal);
        dialog->show();
        // The window is activated and the address field focused so that key clicks reach the field
        // and Return and Escape are handled by the dialog.
        dialog->activateWindow();
        dialog->EditGrpAddr->setFocus();
    }
    void Type(QWidget* edit, const std::string& text)
    {
        // The field is cleared first because keyClicks inserts at the cursor; without it the
        // proposal would stay in front of the typed text.
        static_cast<QLineEdit*>(edit)->clear();
        // fromLatin1 maps each byte of the test string to exactly one character.
        QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
    }

    testsupport::ScriptedUi ui;
    // These sentinel values show when a refusal or a cancel left the outputs untouched.
    std::int16_t main = -1, middle = -1, sub = -1;
    std::string name = "vorher";
    std::unique_ptr<TDlgLinkToGrpAddr> dialog;
};

TEST_F(LinkDialog, EnterAcceptsTheProposal)
{
    Open(3, "1/0/1");
    EXPECT_EQ("1/0/1", dialog->EditGrpAddr->text());
    EXPECT_EQ("", dialog->EditGrpAddrName->text());
    // Return in the address field accepts the way the Ok button does, and it hides the dialog.
    QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Return);
    EXPECT_EQ(1, dialog->result());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(1, main);
    EXPECT_EQ(0, middle);
    EXPECT_EQ(1, sub);
    // The empty name field overwrites the fixture's "vorher", so accepting always writes the name.
    EXPECT_EQ("", name);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(LinkDialog, AnInvalidAddressKeepsTheDialogOpenWithItsText)
{
    Open(3, "1/0/1");
    Type(dialog->EditGrpAddr, "3/9/1");
    // After the refusal, result stays 0 and the typed text is kept so the user can correct it.
    QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
    ASSERT_EQ(1u, ui.boxes().size());
    EXPECT_EQ(InvalidText, ui.boxes()[0].text);
    EXPECT_EQ("Fehler", ui.boxes()[0].caption);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(0, dialog->result());
    EXPECT_EQ("3/9/1", dialog->EditGrpAddr->text());
    EXPECT_EQ(-1, main);
}

TEST_F(LinkDialog, EnterWithAnInvalidAddressShowsOneBox)
{
    Open(3, "3/9/1");
    // Only one box may appear, so Return must be judged once and not also by a second handler.
    QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Return);
    EXPECT_EQ(1u, ui.boxes().size());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LinkDialog, AddressZeroIsNeverLinked)
{
    // 0/0/0 is well formed but is refused with the same text as an invalid address; here Return
    // comes from the name field.
    Open(3, "0/0/0");
    QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_Return);
    ASSERT_EQ(1u, ui.boxes().size());
    EXPECT_EQ(InvalidText, ui.boxes()[0].text);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LinkDialog, AnEmptyAddressDoesNothing)
{
    Open(3, "");
    // An empty address produces no box and does not close the dialog.
    QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LinkDialog, TwoLevelsSplitTheSubGroup)
{
    // With two levels the second number is split into middle and sub. For example, 1000 = 3 * 256
    // + 232 gives middle 3 and sub 232.
    Open(2, "1/1");
    Type(dialog->EditGrpAddr, "2/1000");
    Type(dialog->EditGrpAddrName, " a b ");
    QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_Return);
    EXPECT_EQ(1, dialog->result());
    EXPECT_EQ(2, main);
    EXPECT_EQ(3, middle);
    EXPECT_EQ(232, sub);
    // The name is stored as typed, with its leading and trailing spaces kept.
    EXPECT_EQ(" a b ", name);
}

TEST_F(LinkDialog, CancelAndCloseAnswerTwo)
{
    Open(3, "1/0/1");
    // Both the Cancel button and close() answer 2 and leave the sentinels as they were.
    QTest::mouseClick(dialog->BtnCancel, Qt::LeftButton);
    EXPECT_EQ(2, dialog->result());
    Open(3, "1/0/1");
    dialog->close();
    EXPECT_EQ(2, dialog->result());
    EXPECT_EQ(-1, main);
    EXPECT_EQ("vorher", name);
}

TEST_F(LinkDialog, TheAddressFieldTakesOnlyDigitsAndSeparators)
{
    Open(3, "");
    // Letters and '+' are dropped while digits, '/', space, '.', ',' and '-' pass. So "1a/2+
    // 3.x,-4" becomes "1/2 3.,-4".
    QTest::keyClicks(dialog->EditGrpAddr, "1a/2+ 3.x,-4");
    EXPECT_EQ("1/2 3.,-4", dialog->EditGrpAddr->text());
    dialog->EditGrpAddr->clear();
    dialog->EditGrpAddr->insert("1/2/+3"); // pasted text is judged as typed
    EXPECT_EQ("1/2/3", dialog->EditGrpAddr->text());
    // Editing keys still work after the filter: Backspace removes the last character and Delete at
    // Home removes the first.
    QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Backspace);
    EXPECT_EQ("1/2/", dialog->EditGrpAddr->text());
    QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Home);
    QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Delete);
    EXPECT_EQ("/2/", dialog->EditGrpAddr->text());
}

TEST_F(LinkDialog, EscapeInTheAddressFieldCloses)
{
    Open(3, "1/0/1");
    QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(2, dialog->result());
}

TEST_F(LinkDialog, Form)
{
    Open(3, "1/0/1");
    // 293 is a lower bound only, because the dialog can grow to fit its caption.
    EXPECT_LE(293, dialog->width()); // wider where the caption needs it
    EXPECT_EQ(165, dialog->height());
    EXPECT_EQ("Mit Gruppenadresse verbinden", dialog->windowTitle());
    EXPECT_EQ("&Ok", dialog->BtnOk->text());
    EXPECT_EQ("Abbre&chen", dialog->BtnCancel->text());
}

} // namespace
