/*
 * Drives the device selection dialog over RunFixture's project. The tests check the list's
 * contents and order, that no column cuts its texts, and sorting by header clicks with the " *"
 * caption mark. They also cover the All toggle, the yes/no question before the copy runs, and the
 * progress cancel. A screenshot test checks texts and highlight pixel by pixel. Each test calls
 * Open first. The report callback keeps the devices and table it receives, so the tests can check
 * what the dialog passed on.
 */
#include "dialogs/project/DlgSelectDevice.h"
#include "outside/progresslib/DlgProgressEx.h"
#include "tests/dialogs/globalparam/RunFixture.h"
#include "tests/support/PictureChecks.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace globalparamtest;
using testsupport::DarkPixels;
using testsupport::PixelsOf;
using testsupport::PlaceIn;

// Step 2 on the project of the run's tests, with a report that records what it was given.
class SelectDevice : public RunFixture {
protected:
    void Open()
    {
        // The report callback's return value, 1, becomes the dialog's result.
        dialog_ = std::make_unique<TDlgSelectDevice>(
            nullptr, &main_, &link_, &object_, 1, std::vector<std::string>{"+-+", "|x|", "+-+"},
            [this](TDlgSelectDevice&, const std::vector<SDeviceData*>& devices, const std::vector<std::string>& table) {
                reported_ = devices;
                table_ = table;
                return 1;
            });
    }
    // Valid only after Open has created the dialog.
    QTreeWidget& List() { return *dialog_->lvProjectDevices; }
    // Texts of one column in the order the list currently shows its rows.
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            texts.push_back(List().topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    std::string Caption(int column) { return List().headerItem()->text(column).toStdString(); }

    std::unique_ptr<TDlgSelectDevice> dialog_;
    std::vector<SDeviceData*> reported_;
    std::vector<std::string> table_;
};

TEST_F(SelectDevice, ListsTheDevicesOfTheProgramInSearchOrder)
{
    Open();
    // Unsorted, the rows follow device ids 2, 3, 4, 5, 7, so 1.2.17 is third; these addresses
    // carry no leading zeros.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1.1.2", "1.1.3", "1.2.17", "1.1.4", "1.1.5"}));
    EXPECT_EQ(Column(1)[2], "Bad");
    EXPECT_EQ(Caption(0), "Phys.Adr.") << "no sort before the first click";
    EXPECT_FALSE(dialog_->BtnNext->isEnabled());
    List().topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dialog_->BtnNext->isEnabled());
}

TEST_F(SelectDevice, ColumnsShowAddressesAndCaptionsWhole)
{
    Open();
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get())) << "step 2 was not shown";
    const QFontMetrics metrics(List().font());
    for (int column = 0; column < 3; ++column) {
        // Each column must be at least as wide as its caption's size hint and as each of its
        // texts.
        EXPECT_GE(List().columnWidth(column), List().header()->sectionSizeHint(column))
            << "caption " << Caption(column);
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            EXPECT_GE(List().columnWidth(column), metrics.horizontalAdvance(List().topLevelItem(i)->text(column)))
                << "column " << column << " cuts " << List().topLevelItem(i)->text(column).toStdString();
    }
    // Waits up to 5000 ms, since the widths may settle only after the dialog is shown.
    EXPECT_TRUE(QTest::qWaitFor([this] { return List().horizontalScrollBar()->maximum() == 0; }, 5000))
        << "the list scrolls sideways by " << List().horizontalScrollBar()->maximum();
}

TEST_F(SelectDevice, ColumnClicksSort)
{
    Open();
    // The name column already sorts by default, so the first click on it sorts descending; a click
    // on a new column sorts ascending and moves the " *" mark.
    List().header()->sectionClicked(1);
    EXPECT_EQ(Column(1).front(), "Tastsensor Wohnen") << "the name column is the sort column: descending";
    EXPECT_EQ(Caption(1), "Produkt *");
    List().header()->sectionClicked(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.2.17"}));
    EXPECT_EQ(Caption(0), "Phys.Adr. *");
    EXPECT_EQ(Caption(1), "Produkt");
    // A second click on the same column reverses its order.
    List().header()->sectionClicked(0);
    EXPECT_EQ(Column(0).front(), "1.2.17");
}

TEST_F(SelectDevice, AllSelectsEverythingThenNothing)
{
    Open();
    // The first click selects all five rows and the second clears them, which disables Next again.
    dialog_->BtnAll->click();
    EXPECT_EQ(List().selectedItems().size(), 5);
    dialog_->BtnAll->click();
    EXPECT_TRUE(List().selectedItems().isEmpty());
    EXPECT_FALSE(dialog_->BtnNext->isEnabled());
}

TEST_F(SelectDevice, TheCopyRunsOnlyAfterYes)
{
    Open();
    Store(4, Block(Records()));
    // With nothing selected, Next neither asks nor reports.
    dialog_->BtnNextClick();
    EXPECT_TRUE(ui_.boxes().empty()) << "nothing chosen, nothing asked";

    // Sorted by address, row 0 is device 2 and row 4 is device 4.
    List().header()->sectionClicked(0); // 2, 3, 5, 7, 4
    List().topLevelItem(4)->setSelected(true);
    List().topLevelItem(0)->setSelected(true);
    // The answer is no, so the report is never called.
    ui_.Answer({platform::IDNO});
    dialog_->BtnNext->click();
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].caption, "Best\xE4tigen");
    EXPECT_EQ(ui_.boxes()[0].style, platform::MB_YESNO | platform::MB_ICONWARNING);
    EXPECT_TRUE(reported_.empty());

    ui_.Answer({platform::IDYES});
    dialog_->BtnNext->click();
    ASSERT_EQ(reported_.size(), 2u);
    // The reported devices follow the rows as shown. Device 4 has a stored block and ends with
    // gpsOk.
    EXPECT_EQ(reported_[0]->DeviceId, 2) << "in the shown order";
    EXPECT_EQ(reported_[1]->DeviceId, 4);
    EXPECT_EQ(reported_[1]->Status, gpsOk);
    // The table passed to the report has the three lines given in Open.
    EXPECT_EQ(table_.size(), 3u);
    EXPECT_EQ(dialog_->result(), 1);
}

TEST_F(SelectDevice, TheProgressCancelStopsTheRunAndClosesTheProgress)
{
    Open();
    StartDlgProgressEx({});
    // The cancel message goes to the dialog's own window, which must stop the run and close the
    // open progress.
    platform::SendMessage(dialog_->Handle(), WM_USER_PROGRESSCANCELEX, 0, 0);
    EXPECT_TRUE(dialog_->Run().Stopped());
    EXPECT_FALSE(ui_.progressOpen());
}

TEST_F(SelectDevice, Screenshot)
{
    Open();
    List().header()->sectionClicked(0);
    List().topLevelItem(1)->setSelected(true);
    List().topLevelItem(3)->setSelected(true);
    dialog_->show();
    const QPixmap picture = SaveScreenshot(*dialog_, "gp_step2.png");
    // Every device's row is drawn with its texts, the chosen ones (and only they) marked.
    QWidget& rows = *List().viewport();
    // Counts highlight pixels of both the active and the inactive palette, since the screenshot
    // may catch the list with or without focus.
    const auto marked = [&](const QRect& place) {
        return PixelsOf(picture, place, List().palette().color(QPalette::Active, QPalette::Highlight))
               + PixelsOf(picture, place, List().palette().color(QPalette::Inactive, QPalette::Highlight));
    };
    for (int i = 0; i < List().topLevelItemCount(); ++i) {
        const QRect place = PlaceIn(picture, *dialog_, rows, List().visualItemRect(List().topLevelItem(i)));
        ASSERT_FALSE(place.isEmpty()) << "row " << i << " is out of sight";
        // More than 20 dark or highlighted-text pixels count as a row whose texts were drawn.
        EXPECT_GT(DarkPixels(picture, place)
                      + PixelsOf(picture, place, List().palette().color(QPalette::HighlightedText)),
                  20)
            << "the texts of row " << i << " are not drawn";
        if (i == 1 || i == 3)
            EXPECT_GT(marked(place), place.width() * place.height() / 4) << "chosen row " << i << " is not marked";
        else
            EXPECT_EQ(marked(place), 0) << "row " << i << " is marked though not chosen";
    }
    // More than 30 dark pixels in the header count as captions drawn.
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog_, *List().header())), 30) << "the captions are not drawn";
}

} // namespace
