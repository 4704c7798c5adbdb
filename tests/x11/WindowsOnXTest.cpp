// The configuration window and the preview follow the main window on a real X server: at a second
// start, in the layout the first one left, maximising the main window and then making it smaller
// tile them as at the first start, the configuration window up to the preview at the right.

#include "tests/x11/XFixture.h"
#include "tests/x11/Waiting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using xtest::WaitUntil;

constexpr int FollowMs = 30000;
// The preview with its frame, beside which the configuration window ends.
constexpr int PreviewWidth = 250;

class MainWindowOnX : public xtest::XFixture {
protected:
    // True once the configuration window reaches from the area's left to the preview.
    bool Tiled(QRect& title) const
    {
        title = screen_->ConfigTitleBar();
        const QRect inside = person_.Inside(editor_->MainWindow());
        return !title.isEmpty() && title.left() - inside.left() < 20 && title.right() < inside.right()
               && title.right() >= inside.right() - PreviewWidth;
    }
};

TEST_F(MainWindowOnX, AtASecondStartTheWindowsFollowTheMainWindowsSize)
{
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    editor_->StartAgain();
    ASSERT_EQ(editor_->Failure(), "");
    Picture("second-start");
    QRect title;

    screen_->ClickTitleBar(2);
    EXPECT_TRUE(WaitUntil(FollowMs, [&] { return Tiled(title); }))
        << "the configuration window did not follow the maximised main window "
        << person_.Inside(editor_->MainWindow()).width() << " px wide: its title bar runs from " << title.left()
        << " to " << title.right();
    Picture("maximised");

    screen_->ClickTitleBar(2);
    person_.Resize(editor_->MainWindow(), QSize(1000, 700));
    EXPECT_TRUE(
        WaitUntil(FollowMs, [&] { return Tiled(title) && person_.Inside(editor_->MainWindow()).width() == 1000; }))
        << "the configuration window did not follow the main window made 1000 px wide: its title bar runs from "
        << title.left() << " to " << title.right();
    Picture("smaller");
}

} // namespace
