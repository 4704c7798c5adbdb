/*
 * Tests the routing helpers that stand between window messages and a Talvo preview of two keys.
 * RoutePreviewEvent passes preview messages on only when a preview exists. RouteUpdatePreview
 * shows the selected object or a function's parent, and honours a skip flag.
 * RouteUpdatePreviewCharData loads the device's character set and hands it to the preview.
 */
#include "outside/keyplan/FunktionBasis.h"
#include "platform/MemoryStream.h"
#include "tests/views/preview/TalvoDeviceFixture.h"
#include "views/PreviewMessages.h"
#include "views/PreviewRouting.h"

#include <gtest/gtest.h>

namespace previewtest {
namespace {

class PreviewRouting : public TalvoDeviceFixture {
protected:
    // Every test starts from an initialised preview with one pair of keys in mode 1.
    PreviewRouting()
    {
        BuildKeys(2, {1});
        WritePictures();
        preview = MakePreview();
        EXPECT_TRUE(preview->Init(nullptr));
    }
    platform::LPARAM Object(std::int32_t handle)
    {
        return reinterpret_cast<platform::LPARAM>(device.FindHandle(handle));
    }

    std::unique_ptr<TPreviewManagerTalvo> preview;
    // Passed by reference. When set, the next update is skipped and the flag is cleared.
    bool skipOnce = false;
};

TEST_F(PreviewRouting, PreviewEventsReachThePreviewWhileThereIsOne)
{
    const platform::WPARAM button = static_cast<platform::WPARAM>(ButtonOf(*preview, 5)->GetId());
    // A missing preview, or a message that is not a preview event, gives 0 and changes nothing; a
    // handled click gives -1.
    EXPECT_EQ(RoutePreviewEvent(nullptr, WM_USER_PREVIEWBUTTONCLICK, button, 5), 0);
    EXPECT_EQ(RoutePreviewEvent(preview.get(), WM_USER_SELECTTREENODE, button, 5), 0);
    EXPECT_FALSE(ButtonOf(*preview, 5)->IsSelected());
    EXPECT_EQ(RoutePreviewEvent(preview.get(), WM_USER_PREVIEWBUTTONCLICK, button, 5), -1);
    EXPECT_TRUE(ButtonOf(*preview, 5)->IsSelected());
}

TEST_F(PreviewRouting, AnUpdateShowsTheObjectAndAFunctionByItsParent)
{
    // The function hangs under handle 22, key 2, so showing it selects key 2's button.
    auto& function = Make<TTastenFunktionSchalten>(22, "Schalten", 70);
    RouteUpdatePreview(preview.get(), &device, 0, Object(21), skipOnce);
    EXPECT_TRUE(ButtonOf(*preview, 4)->IsSelected());
    RouteUpdatePreview(preview.get(), &device, 0, reinterpret_cast<platform::LPARAM>(&function), skipOnce);
    EXPECT_TRUE(ButtonOf(*preview, 5)->IsSelected()) << "key 2, the function's parent";
    EXPECT_FALSE(ButtonOf(*preview, 4)->IsSelected());
}

TEST_F(PreviewRouting, AnUpdateRightAfterASelectionFromThePreviewIsSkippedOnce)
{
    skipOnce = true;
    RouteUpdatePreview(preview.get(), &device, 0, Object(21), skipOnce);
    EXPECT_FALSE(skipOnce);
    EXPECT_FALSE(ButtonOf(*preview, 4)->IsSelected());
    RouteUpdatePreview(preview.get(), &device, 0, Object(21), skipOnce);
    EXPECT_TRUE(ButtonOf(*preview, 4)->IsSelected());
    RouteUpdatePreview(nullptr, &device, 0, Object(21), skipOnce);
}

TEST_F(PreviewRouting, AWholeUpdateRebuildsTheButtons)
{
    const int before = ButtonOf(*preview, 4)->GetId();
    // A wParam of 1 rebuilds the buttons, so button 4 gets a new id, and key 2 is selected.
    RouteUpdatePreview(preview.get(), &device, 1, Object(22), skipOnce);
    EXPECT_NE(ButtonOf(*preview, 4)->GetId(), before);
    EXPECT_TRUE(ButtonOf(*preview, 5)->IsSelected());
}

TEST_F(PreviewRouting, ANewCharacterSetIsLoadedAndHandedToThePreview)
{
    // No device gives false, and so does a stream that is not a character set.
    EXPECT_FALSE(RouteUpdatePreviewCharData(preview.get(), nullptr));
    device.CharSetStream.Write("not a character set");
    EXPECT_FALSE(RouteUpdatePreviewCharData(preview.get(), &device));
    device.CharSetStream.Clear();
    device.CharSetStream.Write("SX Version: 1. 0 Typ:SORV/CharSet Device:Talvo CPID: 1252 CBU:0\r\n"
                               "S10B0208202020202020203ECC\r\n"); // 'A' at 0x41 * 8
    ASSERT_TRUE(RouteUpdatePreviewCharData(preview.get(), &device));
    EXPECT_EQ(device.CharTable.count('A'), 1u);
    EXPECT_EQ(preview->GetCharData(), device.CharTable);
    // Loading still succeeds without a preview to hand the table to.
    EXPECT_TRUE(RouteUpdatePreviewCharData(nullptr, &device));
}

} // namespace
} // namespace previewtest
