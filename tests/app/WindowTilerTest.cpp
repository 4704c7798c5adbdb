/*
 * Checks the geometry helpers that place windows: tiling and cascading inside an area, the free
 * area beside a window, the first main window's place, whether a saved place or layout still suits
 * the screens, and where a table or the preview opens. Each test feeds fixed rectangles and
 * compares the exact result, so the expected numbers show the rounding and clamping rules.
 */
#include "app/WindowLayout.h"
#include "app/WindowTiler.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTilerTest, VerticalPutsWindowsSideBySide)
{
    // A width of 300 split three ways gives 100 each, so the third tile starts at x 200.
    const auto rects = TileRects(QRect(0, 0, 300, 100), 3, true);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], QRect(0, 0, 100, 100));
    EXPECT_EQ(rects[2], QRect(200, 0, 100, 100));
}

TEST(WindowTilerTest, HorizontalPutsWindowsOneAboveTheOther)
{
    // With the last argument false the height is split instead: 300 / 2 = 150 per window.
    const auto rects = TileRects(QRect(0, 0, 100, 300), 2, false);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], QRect(0, 0, 100, 150));
    EXPECT_EQ(rects[1], QRect(0, 150, 100, 150));
}

TEST(WindowTilerTest, ManyWindowsFormAGridThatCoversTheArea)
{
    // The odd width 301 cannot be split evenly, so some tile has to take the remainder.
    const QRect area(0, 0, 301, 200);
    const auto rects = TileRects(area, 5, true);
    ASSERT_EQ(rects.size(), 5u);
    int covered = 0;
    for (const QRect& rect : rects) {
        EXPECT_TRUE(area.contains(rect));
        covered += rect.width() * rect.height();
    }
    // The summed tile areas must equal 301 * 200 = 60200, so a leftover column or row may not be
    // dropped.
    EXPECT_EQ(covered, area.width() * area.height());
}

TEST(WindowTilerTest, NothingToTile)
{
    EXPECT_TRUE(TileRects(QRect(0, 0, 100, 100), 0, true).empty());
    EXPECT_TRUE(TileRects(QRect(), 2, true).empty());
}

TEST(WindowTilerTest, CascadedWindowsStepDownAndKeepOneSize)
{
    const auto rects = CascadeRects(QRect(0, 0, 600, 400), 3, 20);
    ASSERT_EQ(rects.size(), 3u);
    // Every window gets the area less two steps each way, 600 - 40 = 560 and 400 - 40 = 360, so
    // the last of the three ends exactly at the bottom right.
    EXPECT_EQ(rects[0], QRect(0, 0, 560, 360));
    EXPECT_EQ(rects[2], QRect(40, 40, 560, 360));
}

TEST(WindowTilerTest, ManyCascadedWindowsStartAgainAtTheTopLeft)
{
    const QRect area(0, 0, 300, 300);
    // Nineteen steps of 30 would move the last window 570 pixels, past the 300-pixel area, so
    // positions must wrap while every window keeps 200x200.
    const auto rects = CascadeRects(area, 20, 30);
    ASSERT_EQ(rects.size(), 20u);
    for (const QRect& rect : rects) {
        EXPECT_TRUE(area.contains(rect)) << rect.x() << "," << rect.y();
        EXPECT_EQ(rect.size(), QSize(200, 200));
    }
}

TEST(WindowTilerTest, TheAreaBesideAWindowIsItsLargerSide)
{
    const QRect area(0, 0, 1000, 600);
    // The strip left of the window, 700x600 = 420000, beats the 1000x200 strip below it.
    EXPECT_EQ(AreaBeside(area, QRect(700, 0, 300, 400)), QRect(0, 0, 700, 600));
    // The part above the window, 1000x450 = 450000, beats the 700x600 = 420000 to its right.
    EXPECT_EQ(AreaBeside(area, QRect(0, 450, 300, 150)), QRect(0, 0, 1000, 450));
    EXPECT_EQ(AreaBeside(area, QRect(1200, 0, 100, 100)), area) << "a window outside takes nothing";
}

TEST(WindowLayoutTest, TheFirstMainWindowTakesFourFifthsOfTheScreenCentred)
{
    // Four fifths of 1600x1000 is 1280x800, and centring leaves (1600 - 1280) / 2 = 160 and (1000
    // - 800) / 2 = 100 on each side.
    EXPECT_EQ(FirstMainWindowPlace(QRect(0, 0, 1600, 1000)), QRect(160, 100, 1280, 800));
    // This screen does not start at the origin, so centring must use its own offset.
    EXPECT_EQ(FirstMainWindowPlace(QRect(1600, 30, 1000, 700)).center(), QRect(1600, 30, 1000, 700).center());
}

struct TPlaceCase {
    QRect Place;
    bool Usable;
};

class UsablePlaceTest : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(UsablePlaceTest, OnTheScreensAndLargeEnough)
{
    const QList<QRect> screens{QRect(0, 0, 1024, 768), QRect(1024, 0, 1600, 1000)};
    EXPECT_EQ(UsablePlace(GetParam().Place, screens, QSize(400, 300)), GetParam().Usable);
}

// The sixth case, x 700 to 1500 and y 100 to 700, lies wholly on the two screens but straddles
// their border and is still refused; the last reaches past the second screen's right edge at 2624.
INSTANTIATE_TEST_SUITE_P(
    , UsablePlaceTest,
    ::testing::Values(TPlaceCase{QRect(10, 10, 800, 600), true}, TPlaceCase{QRect(1100, 100, 1200, 800), true},
                      TPlaceCase{QRect(5000, 4000, 800, 600), false}, TPlaceCase{QRect(10, 10, 120, 90), false},
                      TPlaceCase{QRect(10, -200, 800, 600), false}, TPlaceCase{QRect(700, 100, 800, 600), false},
                      TPlaceCase{QRect(2400, 100, 800, 600), false}));

struct TFitCase {
    const char* Name;
    QList<QRect> Windows;
    bool Fits;
};

class LayoutFitsTest : public ::testing::TestWithParam<TFitCase> {};

// The area of a main window of 1280x800; the layout the user made there: the configuration window
// beside the preview, which stands at the bottom left.
TEST_P(LayoutFitsTest, InsideTheAreaAndFillingIt)
{
    EXPECT_EQ(LayoutFits(GetParam().Windows, QRect(0, 0, 1276, 738)), GetParam().Fits);
}

// The user's layout passes though its widest window ends at 1261, 15 short of 1276; the
// smaller-area layout reaches 1276 across but only 600 of the 738 rows.
INSTANTIATE_TEST_SUITE_P(
    , LayoutFitsTest,
    ::testing::Values(TFitCase{"TheUsersLayout", {QRect(169, 5, 1092, 718), QRect(0, 338, 164, 400)}, true},
                      TFitCase{"TheFirstLayout", {QRect(0, 0, 1112, 738), QRect(1112, 0, 164, 400)}, true},
                      TFitCase{"NoWindow", {}, true},
                      // The same windows after the main window was maximised on 1600x1000.
                      TFitCase{"MadeForASmallerArea", {QRect(0, 0, 1112, 600), QRect(1112, 0, 164, 400)}, false},
                      // After it was made smaller.
                      TFitCase{"ReachingOutOfTheArea", {QRect(0, 0, 1400, 738), QRect(1400, 0, 164, 400)}, false}),
    [](const ::testing::TestParamInfo<TFitCase>& info) { return std::string(info.param.Name); });

TEST(WindowLayoutTest, ATableOpensOverTheWindowInsideTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    // The owner's centre is (300, 250), so a 200x100 table starts at (200, 200).
    EXPECT_EQ(CentredOver(QSize(200, 100), QRect(100, 100, 400, 300), screen), QRect(200, 200, 200, 100));
    // An owner hanging off the screen's top left would put the table at negative coordinates; it
    // is moved to the screen's corner instead.
    EXPECT_EQ(CentredOver(QSize(600, 500), QRect(-300, -200, 400, 300), screen).topLeft(), QPoint(0, 0));
    // QRect::bottomRight is inclusive, so a table pushed into the bottom right of a 1600x1000
    // screen ends at (1599, 999).
    EXPECT_EQ(CentredOver(QSize(600, 500), QRect(1500, 900, 400, 300), screen).bottomRight(), QPoint(1599, 999));
}

TEST(WindowLayoutTest, ThePreviewStandsAtTheAreasTopRight)
{
    // The preview's left edge is 1000 - 300 = 700.
    EXPECT_EQ(PreviewPlace(QRect(0, 0, 1000, 600), QSize(300, 400)), QRect(700, 0, 300, 400));
    // A preview wider than the area would start at x -100; its left edge stays at the area's left
    // instead.
    EXPECT_EQ(PreviewPlace(QRect(0, 0, 200, 600), QSize(300, 400)).left(), 0);
}

} // namespace
