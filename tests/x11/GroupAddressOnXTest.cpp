// The group-address cell on a real X server: a key typed into it, however the cell was reached
// (a click, or Tab round the rows back to it), shows the hint in the status bar that nothing is typed
// there and the dialog chooses the addresses.

#include "tests/x11/Waiting.h"
#include "tests/x11/XFixture.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The time object (the device's first communication object) has one row, its group addresses:
// Tab from there comes back to it.
constexpr int AddressRow = 0;
constexpr int HintMs = 30000;

// The dark pixels of the main window's status bar: its text.
int StatusText(const xtest::TXPerson& person, const std::string& mainWindow)
{
    const QRect inside = person.Inside(mainWindow);
    const QRect bar(inside.left(), inside.bottom() - 20, inside.width() / 2, 20);
    const QImage screen = person.Screen();
    int dark = 0;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            if (screen.valid(x, y) && screen.pixelColor(x, y).lightness() < 100)
                ++dark;
    return dark;
}

struct TReach {
    const char* Name;
    int Clicked;                   // the row clicked
    std::vector<const char*> Keys; // pressed after the click, before the typed key
};

std::ostream& operator<<(std::ostream& out, const TReach& reach)
{
    return out << reach.Name;
}

using xtest::XFixture;

class GroupAddressCellOnX : public XFixture, public ::testing::WithParamInterface<TReach> {};

TEST_P(GroupAddressCellOnX, ATypedKeyShowsTheHint)
{
    ASSERT_TRUE(screen_->ChooseNode("Uhrzeit")) << "choosing the time object marked no grid row";
    ASSERT_TRUE(screen_->ClickRow(GetParam().Clicked)) << "the click did not open row " << GetParam().Clicked;
    for (const char* key : GetParam().Keys)
        person_.Keys(key);
    Picture("reached");
    const int before = StatusText(person_, editor_->MainWindow());
    person_.Type("1");
    const bool hint =
        xtest::WaitUntil(HintMs, [&] { return StatusText(person_, editor_->MainWindow()) > before + 100; });
    Picture("typed");
    EXPECT_TRUE(hint) << "no hint came up in the status bar";
}

INSTANTIATE_TEST_SUITE_P(Reach, GroupAddressCellOnX,
                         ::testing::Values(TReach{"ByClick", AddressRow, {}},
                                           TReach{"ByTab", AddressRow, {"shift+Tab", "Tab"}}),
                         [](const ::testing::TestParamInfo<TReach>& info) { return std::string(info.param.Name); });

// The dark pixels of the screen's region: its text.
int DarkIn(const xtest::TXPerson& person, const QRect& region)
{
    const QImage screen = person.Screen();
    int dark = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (screen.valid(x, y) && screen.pixelColor(x, y).lightness() < 100)
                ++dark;
    return dark;
}

// The object linked through the link dialog that its menu opens: right after the dialog's Ok the
// cell shows the new address, without the node being chosen again.
class LinkDialogOnX : public XFixture {};

TEST_F(LinkDialogOnX, TheCellShowsTheAddressRightAfterItsOk)
{
    ASSERT_TRUE(screen_->ChooseNode("Uhrzeit")) << "choosing the time object marked no grid row";
    const QRect caption = screen_->FirstRow();
    const QRect cell(caption.right() + 6, caption.top() + 1, 300, caption.height() - 2);
    ASSERT_LT(DarkIn(person_, cell), 10) << "the object has an address already";
    const std::optional<std::string> dialog = screen_->OpenLinkDialog("Uhrzeit");
    ASSERT_TRUE(dialog);
    person_.Keys("ctrl+a");
    person_.Type("1/2/3");
    person_.Keys("Tab");
    person_.Type("Zeit");
    person_.Keys("Return");
    ASSERT_TRUE(xtest::WaitUntil(30000, [&] {
        return person_.ShownWindow("^Mit Gruppenadresse verbinden$") != dialog;
    })) << "the link dialog stayed after Enter";
    const bool shown = xtest::WaitUntil(HintMs, [&] { return DarkIn(person_, cell) > 30; });
    Picture("linked");
    EXPECT_TRUE(shown) << "the group-address cell stayed blank after the link dialog's Ok";
}

} // namespace
