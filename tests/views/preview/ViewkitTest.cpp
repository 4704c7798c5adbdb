/*
 * Tests the viewkit drawing pieces. TDisplayZeile draws text on a TCanvas from a map of characters
 * to rows of pixel words, and CharacterPixel reads one pixel of such a character. The
 * TPreviewImage tests cover button ids, toggling, the transparent colour key, and painting at once
 * on a refresh. Row turns one canvas row into text so that drawings can be compared as strings.
 * TPaintCount counts the paint events a widget receives.
 */
#include "outside/viewkit/CharacterCell.h"
#include "outside/viewkit/DisplayZeile.h"
#include "outside/viewkit/PreviewImage.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace previewtest {
namespace {

// 'I': a bar in the leftmost column; 'L': the leftmost column and the bottom row of five.
const TCharacterMap Characters{{'I', std::vector<std::uint32_t>(8, 0x20)},
                               {'L', {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x3E}}};

// Writes '#' for each white pixel and '.' for any other colour, so "##.." means white in the first
// two columns.
std::string Row(const TCanvas& canvas, int y)
{
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x)
        row += canvas.Pixel(x, y) == ViewColorToRgb(clViewWhite) ? '#' : '.';
    return row;
}

// At offsets 1 and 1, the first row of 'L' lands on canvas row 1 at x 1, and 'I' starts 6 pixels
// further at x 7. L's last word 0x3E fills x 1 to 5 on row 8, and the unlit corner keeps the
// background colour.
TEST(DisplayZeile, DrawsEachCharacterFromItsPixelWordsAtTheOffsets)
{
    TCanvas canvas(20, 10);
    TDisplayZeile line(&canvas, -1, 1, Characters, clViewWhite, clViewFuchsia);
    line.SetText("LIx"); // x is not in the table: it stays empty
    line.SetOffset(1);
    line.SetOffsetTop(1);
    line.Draw();
    EXPECT_EQ(Row(canvas, 0), "....................");
    EXPECT_EQ(Row(canvas, 1), ".#.....#............");
    EXPECT_EQ(Row(canvas, 8), ".#####.#............");
    EXPECT_EQ(canvas.Pixel(0, 0), ViewColorToRgb(clViewFuchsia));
}

// With a limit of 1 only the first 'I' is drawn. Scale 2 makes its one-pixel bar two columns wide
// and its 8 rows 16 high, from row 0 to row 15.
TEST(DisplayZeile, DrawsNoMoreThanItsCharacterLimitAndScales)
{
    TCanvas canvas(24, 16);
    TDisplayZeile line(&canvas, 1, 2, Characters, clViewWhite, clViewFuchsia);
    line.SetText("II");
    line.Draw();
    EXPECT_EQ(Row(canvas, 0), "##......................");
    EXPECT_EQ(Row(canvas, 15), "##......................");
}

// Clear resets the text and the offset and paints over what Draw left.
TEST(DisplayZeile, ClearEmptiesTextOffsetsAndCanvas)
{
    TCanvas canvas(12, 8);
    TDisplayZeile line(&canvas, -1, 1, Characters, clViewWhite, clViewFuchsia);
    line.SetText("I");
    line.SetOffset(3);
    line.Draw();
    line.Clear();
    EXPECT_EQ(line.GetText(), "");
    EXPECT_EQ(line.GetOffset(), 0);
    EXPECT_EQ(Row(canvas, 0), "............");
}

TEST(DisplayZeile, WithoutCanvasNeitherDrawsNorFails)
{
    TDisplayZeile line(nullptr, -1, 1, Characters, clViewWhite, clViewFuchsia);
    line.SetText("LI");
    line.Draw();
    line.Clear();
    line.SetCharData({});
    line.Draw();
    EXPECT_FALSE(line.HasCanvas());
}

// 0x21 has bits 5 and 0 set: x 0 reads bit 5 and x 5 reads bit 0. x 6 lies beyond the cell, and y
// 1 lies beyond the one row given, so both are false.
TEST(CharacterCell, BitFiveIsTheLeftmostPixel)
{
    const std::vector<std::uint32_t> rows{0x21};
    EXPECT_TRUE(CharacterPixel(rows, 0, 0));
    EXPECT_FALSE(CharacterPixel(rows, 1, 0));
    EXPECT_TRUE(CharacterPixel(rows, 5, 0));
    EXPECT_FALSE(CharacterPixel(rows, 6, 0));
    EXPECT_FALSE(CharacterPixel(rows, 0, 1));
}

// A picture without an id refuses buttons. Once it has id 3, ids are 3 in the high word and a
// running count in the low word, and a deleted number is not reused: after deleting 0x00030001 the
// next id is 0x00030003.
TEST(PreviewImage, ButtonsReportIdIdentifierRectangleHintAndSelection)
{
    TPreviewImage image(nullptr);
    TButtonData data;
    data.Identifier = 9;
    data.Left = 5;
    data.Top = 6;
    data.Width = 7;
    data.Height = 8;
    data.Hint = "Taste 1";
    data.Flags[TButtonData::bfSelected] = 1;
    EXPECT_EQ(image.AddButtonToList(data), -1) << "no id yet";
    image.SetId(3);
    const int id = image.AddButtonToList(data);
    EXPECT_EQ(id, 0x00030001);
    const TImageButton* button = image.FindButton(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetIdentifier(), 9);
    EXPECT_EQ(button->GetRect(), QRect(5, 6, 7, 8));
    EXPECT_EQ(button->GetHint(), "Taste 1");
    EXPECT_TRUE(button->IsSelected());
    EXPECT_EQ(button->GetCanvas().Width(), 7);
    EXPECT_EQ(image.AddButtonToList(data), 0x00030002);
    EXPECT_TRUE(image.DeleteButton(id));
    EXPECT_EQ(image.AddButtonToList(data), 0x00030003) << "numbers are not given again";
}

// With the toggle flag, each click at 5,5 inside the 10 x 10 button flips its selection, and each
// click emits ButtonClick with the button as its argument.
TEST(PreviewImage, AToggleButtonChangesItsSelectionWithEachClick)
{
    TPreviewImage image(nullptr);
    image.resize(40, 20);
    image.SetId(1);
    TButtonData data;
    data.Flags[TButtonData::bfMouse] = 1;
    data.Flags[TButtonData::bfToggle] = 1;
    data.Width = 10;
    data.Height = 10;
    const int id = image.AddButtonToList(data);
    QSignalSpy clicks(&image, &TPreviewImage::ButtonClick);
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(image.FindButton(id)->IsSelected());
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(image.FindButton(id)->IsSelected());
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0][0].value<QObject*>(), image.FindButton(id));
}

// The fuchsia pixel becomes fully transparent and every other pixel keeps its colour.
TEST(PreviewImage, TheTransparentColourIsLeftOut)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, ViewColorToRgb(clViewFuchsia));
    picture.setPixel(1, 0, qRgb(1, 2, 3));
    const QImage shown = WithTransparentKey(picture, clViewFuchsia);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 0), qRgb(1, 2, 3));
}

// Counts the paints of a widget.
class TPaintCount : public QObject {
public:
    // Watches the widget through an event filter. Handing the event on to QObject::eventFilter,
    // which returns false, lets the widget still paint.
    explicit TPaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// A refresh "now" paints at once a picture that is on the screen; one just shown is left to the
// paint that is due, so that the new window is not painted twice.
TEST(PreviewImage, ARefreshNowPaintsAtOnceOnlyAPictureAlreadyPainted)
{
    TPreviewImage image(nullptr);
    image.resize(40, 20);
    TPaintCount count(image);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    // Waits for the first paint after the window is exposed, so the counts below start from a
    // window that has already been painted.
    ASSERT_TRUE(QTest::qWaitFor([&count] { return count.Paints > 0; }, 5000)) << "the first paint of the shown picture";

    const int painted = count.Paints;
    image.RefreshImage(true);
    EXPECT_EQ(count.Paints, painted + 1) << "painted before the event loop runs";

    // Hiding and showing again gives a paint that is due but not yet run, so a refresh now must
    // not add one of its own.
    image.hide();
    image.show();
    const int shownAgain = count.Paints;
    image.RefreshImage(true);
    EXPECT_EQ(count.Paints, shownAgain) << "left to the paint that is due";
    EXPECT_TRUE(QTest::qWaitFor([&count, shownAgain] { return count.Paints > shownAgain; }, 5000))
        << "the due paint of the picture shown again";
}

} // namespace
} // namespace previewtest
