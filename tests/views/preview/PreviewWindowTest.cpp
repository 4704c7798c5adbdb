/*
 * Tests the preview window and its id rules: first the pure id functions, then a fixture that
 * builds a TFDlgPreviewSensitive as an MDI child of a Frame, sending its messages to a
 * RecordingWindow, while a ScriptedUi catches message boxes. AddImage numbers each picture, and
 * AddButton gives each button an id whose high word is its picture's id. The tests drive
 * selection, bounds, mouse messages, closing, staying on top and printing through those ids. The
 * fixture's Image and Button helpers fill TImageData and TButtonData and return the window's ids,
 * and Selected goes from a button id back to its picture. Posted messages reach the target only
 * after DeliverPostedMessages.
 */
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/views/preview/PreviewTestSupport.h"
#include "views/FDlgPreviewSensitive.h"
#include "views/PreviewIds.h"
#include "views/PreviewMessages.h"

#include <QMenu>
#include <QPrinter>
#include <QStatusBar>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace previewtest {
namespace {

using testsupport::RecordingWindow;

// One case of NextImageIdOf: name becomes the test's name, ids are the taken picture ids, and next
// is the expected answer.
struct IdCase {
    const char* name;
    std::vector<int> ids;
    int next;
};

class NextImageId : public ::testing::TestWithParam<IdCase> {};

TEST_P(NextImageId, FillsTheFirstGapOrCountsOn)
{
    EXPECT_EQ(NextImageIdOf(GetParam().ids), GetParam().next);
}

// The cases show the rule: a gap between taken ids is filled ({1,3} gives 2, {1,65535} gives 2),
// but an id below the smallest is not ({2,3} gives 4, not 1). Otherwise the answer is the highest
// plus one, and the order of the list does not matter ({3,1,2} gives 4). Because 65535 is the
// highest id, {65535} with no gap gives -1.
INSTANTIATE_TEST_SUITE_P(Ids, NextImageId,
                         ::testing::Values(IdCase{"none", {}, 1}, IdCase{"gap", {1, 3}, 2}, IdCase{"noGap", {2, 3}, 4},
                                           IdCase{"highestTaken", {1, 65535}, 2}, IdCase{"onlyHighest", {65535}, -1},
                                           IdCase{"unsorted", {3, 1, 2}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A button id carries its picture's id in the high word, so 0x00020001 gives picture 2. Zero and
// negative ids name no picture and give -1.
TEST(ImageIdOfButton, IsTheHighWordOfAPositiveId)
{
    EXPECT_EQ(GetImageIdOfButton(0x00020001), 2);
    EXPECT_EQ(GetImageIdOfButton(0), -1);
    EXPECT_EQ(GetImageIdOfButton(-5), -1);
}

class PreviewWindow : public ::testing::Test {
protected:
    // The window is built with the frame and the target's handle, so Frame and RecordingWindow
    // must be members declared before window, which they are. MakeMdiChild puts it into the
    // frame's MDI area.
    PreviewWindow() : window(new TFDlgPreviewSensitive(&frame, target.handle())) { window->MakeMdiChild(); }
    ~PreviewWindow() override
    {
        // close() returns false until closing is allowed, as the close test shows, so the fixture
        // allows it before deleting the window.
        window->SetCloseAllowed(true);
        delete window;
    }

    // Adds a picture of the given size at left/top and returns its id. The rect's -1 width and
    // height let the bitmap decide the size: the bounds test gets 150 x 99 from bitmaps alone.
    int Image(int left, int top, int width, int height)
    {
        const QImage bitmap = Picture(width, height);
        TImageData data;
        // The bitmap is a local, so this pointer is valid only for the duration of the AddImage
        // call.
        data.Bitmap = &bitmap;
        data.Rect = TRect{left, top, -1, -1};
        return window->AddImage(data);
    }
    // Adds a framed, visible button to picture imageId and returns its id, or -1 when no picture
    // has that id. With mouse false, clicks on it go to the picture instead (see the mouse test).
    int Button(int imageId, int identifier, QRect rect = {0, 0, 10, 10}, bool mouse = true)
    {
        TButtonData data;
        data.Flags[TButtonData::bfMouse] = mouse ? 1 : 0;
        data.Flags[TButtonData::bfFrame] = 1;
        data.Flags[TButtonData::bfVisible] = 1;
        data.Identifier = identifier;
        data.Left = rect.left();
        data.Top = rect.top();
        data.Width = rect.width();
        data.Height = rect.height();
        return window->AddButton(imageId, data);
    }
    // Uses the high word of the button id to find the picture, and reports false when that picture
    // is gone.
    bool Selected(int buttonId) const
    {
        const TPreviewImage* image = window->FindImage(GetImageIdOfButton(buttonId));
        return image && image->FindButton(buttonId)->IsSelected();
    }

    testsupport::ScriptedUi ui;
    RecordingWindow target;
    Frame frame;
    // Owned raw pointer, deleted in the fixture's destructor after closing is allowed.
    TFDlgPreviewSensitive* window;
};

// Before SetWindowBounds places it, the window sits at minus its own size minus 10 on both axes,
// so it is visible but off screen. Its popup holds only the frame's AlwaysOnTop action, and its
// stay-on-top timer is set to 100 ms but is not running.
TEST_F(PreviewWindow, IsAToolWindowOfTheMdiAreaCalledVorschauOutOfSightUntilPlaced)
{
    EXPECT_EQ(window->mdiArea(), frame.Area());
    EXPECT_EQ(window->windowTitle(), "Vorschau");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->x(), -window->width() - 10);
    EXPECT_EQ(window->y(), -window->height() - 10);
    EXPECT_EQ(window->TimerStayOnTop.interval(), 100);
    EXPECT_FALSE(window->TimerStayOnTop.isActive());
    ASSERT_EQ(window->PopupMenuPreview->actions().size(), 1);
    EXPECT_EQ(window->PopupMenuPreview->actions().front(), frame.AlwaysOnTop());
    EXPECT_EQ(window->GetPopupMenu(), nullptr);
}

// Ids run 1, 2, 3. Buttons on picture 2 count 0x00020001, 0x00020002, while picture 4 does not
// exist, so its button gets -1. Id 0 finds nothing, and Images() is in id order here (index 2
// holds id 3).
TEST_F(PreviewWindow, TheFirstPicturesAreNumberedFromOneAndButtonsCarryTheirPicture)
{
    EXPECT_EQ(Image(0, 0, 10, 10), 1);
    EXPECT_EQ(Image(0, 0, 10, 10), 2);
    EXPECT_EQ(Image(0, 0, 10, 10), 3);
    EXPECT_EQ(Button(2, 7), 0x00020001);
    EXPECT_EQ(Button(2, 8), 0x00020002);
    EXPECT_EQ(Button(4, 9), -1);
    EXPECT_EQ(window->FindImage(0), nullptr);
    EXPECT_EQ(window->FindImage(3), window->Images()[2]);
    const TImageButton* button = window->FindImage(2)->FindButton(0x00020002);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetIdentifier(), 8);
}

TEST_F(PreviewWindow, APictureIsRefusedWhenNoIdIsLeft)
{
    Image(0, 0, 10, 10);
    // Renumbering the only picture to 65535 leaves no free id (as in the onlyHighest case), so the
    // next AddImage fails and the list keeps one picture.
    window->Images().front()->SetId(65535);
    EXPECT_EQ(Image(0, 0, 10, 10), -1);
    EXPECT_EQ(window->Images().size(), 1u);
}

TEST_F(PreviewWindow, ButtonOperationsIgnoreIdsThatNameNoButton)
{
    const int image = Image(0, 0, 50, 50);
    const int button = Button(image, 4);
    window->SetButtonHint(button, "Taste 1");
    EXPECT_EQ(window->FindImage(image)->FindButton(button)->GetHint(), "Taste 1");
    EXPECT_NE(window->GetButtonCanvas(button), nullptr);
    // The ids are zero, negative, a picture that does not exist (9), and the next unused number on
    // a real picture. Each operation must return null or false or do nothing, without touching the
    // real button.
    for (const int none : {0, -1, 0x00090001, button + 1}) {
        EXPECT_EQ(window->GetButtonCanvas(none), nullptr) << none;
        EXPECT_FALSE(window->DeleteButton(none)) << none;
        window->SetButtonHint(none, "x");
        window->RefreshButton(none);
        window->SelectButton(none, true);
    }
    EXPECT_TRUE(window->DeleteButton(button));
    EXPECT_TRUE(window->FindImage(image)->Buttons().empty());
}

// RefreshImage takes a picture id: 0, -2 and 7 name none and repaint nothing, 2 repaints only the
// second picture, and -1 repaints every picture once.
TEST_F(PreviewWindow, RefreshImageRepaintsOneOrAll)
{
    Image(0, 0, 10, 10);
    Image(0, 20, 10, 10);
    const auto counts = [this] {
        return std::vector<int>{window->Images()[0]->RefreshCount(), window->Images()[1]->RefreshCount()};
    };
    const std::vector<int> before = counts();
    window->RefreshImage(0);
    window->RefreshImage(-2);
    window->RefreshImage(7);
    EXPECT_EQ(counts(), before);
    window->RefreshImage(2);
    EXPECT_EQ(counts(), (std::vector<int>{before[0], before[1] + 1}));
    window->RefreshImage(-1);
    EXPECT_EQ(counts(), (std::vector<int>{before[0] + 1, before[1] + 2}));
}

// Selecting a button deselects the buttons of every other picture, and without multi-select it
// also deselects the others on the same picture.
TEST_F(PreviewWindow, SelectingAButtonDeselectsTheOtherPictures)
{
    const int first = Image(0, 0, 50, 50);
    const int second = Image(0, 60, 50, 50);
    const int a = Button(first, 4);
    const int b = Button(second, 5);
    const int c = Button(second, 6, {20, 0, 10, 10});
    window->SelectButton(a, true);
    window->SelectButton(b, true);
    EXPECT_FALSE(Selected(a));
    EXPECT_TRUE(Selected(b));
    window->SelectButton(c, true); // one picture without multi-select: b goes too
    EXPECT_FALSE(Selected(b));
    EXPECT_TRUE(Selected(c));
    window->SelectButton(a, true);
    // b is already off after c was selected. Deselecting it must leave a, on the first picture,
    // selected.
    window->SelectButton(b, false);
    EXPECT_TRUE(Selected(a)) << "deselecting touches no other picture";
    EXPECT_FALSE(Selected(c));
}

// Without a size in the rect, the client size covers the pictures: width 150 from the widest one,
// height 99 from 51 + 48. Only the position 10,20 is taken from the rect. With the first argument
// true, the rect's 200 x 100 is used and the window is centred in the MDI viewport within one
// pixel.
TEST_F(PreviewWindow, BoundsFitThePicturesAndPlaceTheWindow)
{
    Image(0, 0, 120, 48);
    Image(0, 51, 150, 48);
    window->SetWindowBounds(false, TRect{10, 20, -1, -1});
    EXPECT_EQ(window->ClientWidth(), 150);
    EXPECT_EQ(window->ClientHeight(), 99);
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    EXPECT_TRUE(ui.boxes().empty());

    window->SetWindowBounds(true, TRect{0, 0, 200, 100});
    EXPECT_EQ(window->ClientWidth(), 200);
    EXPECT_EQ(window->ClientHeight(), 100);
    const QPoint centre = frame.Area()->viewport()->rect().center();
    EXPECT_LE(std::abs(window->geometry().center().x() - centre.x()), 1);
    EXPECT_LE(std::abs(window->geometry().center().y() - centre.y()), 1);
}

// A shown status bar lies below the pictures, so its height is added: 48 plus its height.
TEST_F(PreviewWindow, BoundsWithAVisibleStatusBarAddItsHeight)
{
    Image(0, 0, 120, 48);
    window->StatusBar->show();
    window->SetWindowBounds(false, TRect{0, 0, -1, -1});
    EXPECT_EQ(window->ClientHeight(), 48 + window->StatusBar->height());
}

// The first call gives a size, so no box appears. The second asks for the pictures' size with no
// pictures, which shows one "Fehler" box with OK only, keeps the 70 x 30 from before, and still
// moves the window to 10,20.
TEST_F(PreviewWindow, BoundsWithoutPicturesReportTheSizeAndKeepIt)
{
    window->SetWindowBounds(false, TRect{0, 0, 70, 30});
    window->SetWindowBounds(false, TRect{10, 20, -1, -1});
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Error: Incorrect Windowsize!");
    EXPECT_EQ(ui.boxes()[0].caption, "Fehler");
    EXPECT_EQ(ui.boxes()[0].style, platform::MB_OK);
    EXPECT_EQ(window->ClientWidth(), 70);
    EXPECT_EQ(window->ClientHeight(), 30);
    EXPECT_EQ(window->pos(), QPoint(10, 20)) << "the position is still applied";
}

// (20,20) lies in the mouse button's rect 10,10,30,20, so the button messages carry the button id
// and its identifier 9. (60,20) lies on the display-line button, so the picture gets down, up and
// click with its id 1 and 0.
TEST_F(PreviewWindow, TheMouseOnPicturesAndButtonsIsSentToTheTarget)
{
    const int image = Image(0, 0, 100, 60);
    const int button = Button(image, 9, {10, 10, 30, 20});
    Button(image, 2, {50, 10, 30, 20}, false); // a display line: the mouse goes to the picture
    TPreviewImage* picture = window->FindImage(image);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(60, 20));
    using M = RecordingWindow::Message;
    const auto b = static_cast<platform::WPARAM>(button);
    EXPECT_EQ(target.messages(), (std::vector<M>{{WM_USER_PREVIEWBUTTONMOUSEDOWN, b, 9},
                                                 {WM_USER_PREVIEWBUTTONMOUSEUP, b, 9},
                                                 {WM_USER_PREVIEWBUTTONCLICK, b, 9},
                                                 {WM_USER_PREVIEWIMAGEMOUSEDOWN, 1, 0},
                                                 {WM_USER_PREVIEWIMAGEMOUSEUP, 1, 0},
                                                 {WM_USER_PREVIEWIMAGECLICK, 1, 0}}));
    target.clear();
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(90, 50));
    // A double click also brings single-click messages, so only the presence of the two
    // double-click kinds is checked, not the whole order.
    std::vector<platform::UINT> kinds;
    for (const M& message : target.messages())
        kinds.push_back(message.message);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), WM_USER_PREVIEWBUTTONDBLCLICK), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), WM_USER_PREVIEWIMAGEDBLCLICK), kinds.end());
}

// The handlers send only for a sender of the right kind: a plain QObject, a picture given to
// ButtonClick and a button given to ImageClick all send nothing.
TEST_F(PreviewWindow, SendersOfAnotherKindSendNothing)
{
    const int image = Image(0, 0, 50, 50);
    const int button = Button(image, 4);
    QObject stranger;
    window->ImageClick(&stranger);
    window->ImageMouseDown(&stranger, Qt::LeftButton);
    window->ButtonClick(&stranger);
    window->ButtonClick(window->FindImage(image));
    window->ImageClick(window->FindImage(image)->FindButton(button));
    EXPECT_TRUE(target.messages().empty());
}

// Without a popup menu, a right press is sent as an ordinary picture mouse-down. Once a menu is
// set, the press opens it and nothing is sent.
TEST_F(PreviewWindow, RightButtonDownOpensThePopupMenuInsteadOfSending)
{
    const int image = Image(0, 0, 100, 60);
    TPreviewImage* picture = window->FindImage(image);
    QTest::mousePress(picture, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_FALSE(target.messages().empty()) << "without popup menu the message is sent";
    EXPECT_EQ(target.messages().front().message, WM_USER_PREVIEWIMAGEMOUSEDOWN);

    target.clear();
    window->SetPopupMenu(window->PopupMenuPreview);
    QTest::mousePress(picture, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window->PopupMenuPreview->isVisible());
    EXPECT_TRUE(target.messages().empty());
    // Closed so that the open menu does not stay up beyond this test.
    window->PopupMenuPreview->hide();
}

// Pressing close is refused: the request is posted, so the target sees WM_USER_PREVIEWCLOSED only
// after the posted messages are delivered, and the window stays shown until closing is allowed.
TEST_F(PreviewWindow, TheCloseButtonPostsTheRequestAndTheWindowStays)
{
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(target.messages().empty()) << "posted, not sent";
    testsupport::DeliverPostedMessages();
    EXPECT_EQ(target.messages(), (std::vector<RecordingWindow::Message>{{WM_USER_PREVIEWCLOSED, 0, 0}}));
    EXPECT_TRUE(window->isVisible());
    window->SetCloseAllowed(true);
    EXPECT_TRUE(window->close());
}

TEST_F(PreviewWindow, StayingOnTopRaisesWithoutActivating)
{
    Image(0, 0, 50, 50);
    // The window is placed first. Another sub-window is then made active and topmost, so raising
    // the preview can be told apart from activating it.
    window->SetWindowBounds(false, TRect{0, 0, -1, -1});
    QMdiSubWindow* other = frame.Area()->addSubWindow(new QWidget);
    other->show();
    frame.Area()->setActiveSubWindow(other);
    ASSERT_EQ(frame.Area()->subWindowList(QMdiArea::StackingOrder).back(), other);

    window->SetStayOnTop(true);
    EXPECT_TRUE(window->TimerStayOnTop.isActive());
    // The timer slot is called directly instead of waiting 100 ms: it puts the preview at the top
    // of the stacking order while the other window stays active.
    window->TimerStayOnTopTimer();
    EXPECT_EQ(frame.Area()->subWindowList(QMdiArea::StackingOrder).back(), window);
    EXPECT_EQ(frame.Area()->activeSubWindow(), other);
    window->SetStayOnTop(false);
    EXPECT_FALSE(window->TimerStayOnTop.isActive());
}

TEST_F(PreviewWindow, PrintsItsPicturesIntoAPdf)
{
    Image(0, 0, 120, 48);
    window->SetWindowBounds(false, TRect{0, 0, -1, -1});
    const testsupport::TempDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("preview.pdf")));
    window->Print(printer);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with "%PDF", so these four bytes show that a PDF was written.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}

} // namespace
} // namespace previewtest
