#include "outside/viewkit/LoadS19.h"
#include "platform/MemoryStream.h"
#include "tests/views/preview/TalvoDeviceFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace previewtest {
namespace {

// The preview of a ten-key device with the demo's pictures and character set, saved as a
// picture for a person to look at.
class PreviewScreenshot : public TalvoDeviceFixture {
protected:
    PreviewScreenshot()
    {
        imageFolder = PANELCONF_DEMO_DATA_DIR "/PreviewImages";
        QFile file(PANELCONF_DEMO_DATA_DIR "/CharacterSet/Cs01252.ezs");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        platform::TMemoryStream stream;
        stream.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        stream.SetPosition(0);
        EXPECT_TRUE(LoadS19StreamToMap(&stream, device.CharTable));
        BuildKeys(10, {1, 2, 1, 1, 2});
        system->SetValueOfTastenHilfeFunktion(0);
    }

    void Save(TPreviewManagerTalvo& preview, const char* name)
    {
        preview.Show();
        QDir().mkpath(PREVIEW_SCREENSHOT_DIR);
        EXPECT_TRUE(preview.GetWindow()->grab().save(QString(PREVIEW_SCREENSHOT_DIR "/") + name));
    }
};

TEST_F(PreviewScreenshot, Full)
{
    auto preview = MakePreview();
    ASSERT_TRUE(preview->Init(device.FindHandle(25)));
    EXPECT_EQ(LineText(*preview, 1), "21.0 \xB0"
                                     "C");
    EXPECT_TRUE(ButtonOf(*preview, 8)->IsSelected());
    Save(*preview, "preview_full.png");
}

TEST_F(PreviewScreenshot, DisplayOnly)
{
    system->SetValueOfTastenHilfeFunktion(1);
    auto preview = MakePreview();
    ASSERT_TRUE(preview->InitSmall(device.FindHandle(42)));
    EXPECT_EQ(LineText(*preview, 2), "Wippe 2 links");
    Save(*preview, "preview_display_only.png");
}

// The device pictures the build makes: a key face in each of the device's key places (the
// preview's ten places, two to a row), the bare housing in the places of keys it lacks, and the
// housing round all places, also right of the right ones and below the lowest.
struct DevicePictureCase {
    const char* TypeNumber;
    int Keys;
};

class DevicePicture : public ::testing::TestWithParam<DevicePictureCase> {};

TEST_P(DevicePicture, ShowsTheDevicesKeys)
{
    const QImage picture(QString(PANELCONF_DEMO_DATA_DIR "/PreviewImages/") + GetParam().TypeNumber + ".bmp");
    ASSERT_FALSE(picture.isNull()) << "no picture for type " << GetParam().TypeNumber;
    const QColor keyFace(0xF6, 0xF6, 0xF4);
    const QColor housing(0xE4, 0xE4, 0xE0);
    for (int n = 1; n <= 10; ++n) {
        // The middle of key place n, away from its LED.
        const QPoint middle(n % 2 == 1 ? 5 + 38 : 83 + 38, 51 + 50 * ((n - 1) / 2) + 12);
        EXPECT_EQ(picture.pixelColor(middle).rgb(), (n <= GetParam().Keys ? keyFace : housing).rgb())
            << "key place " << n << " of the " << GetParam().Keys << "-key device";
    }
    // Key place 10 (left 83, top 251, 77 x 48) is the right one of the lowest row.
    const QRect lastPlace(83, 251, 77, 48);
    const QPoint right(lastPlace.right() + 3, lastPlace.center().y());
    const QPoint below(lastPlace.center().x(), lastPlace.bottom() + 3);
    for (const QPoint& beyond : {right, below}) {
        ASSERT_TRUE(picture.valid(beyond)) << "the picture ends at the key places";
        EXPECT_EQ(picture.pixelColor(beyond).rgb(), housing.rgb())
            << "no housing beyond the key places at " << beyond.x() << "," << beyond.y();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoDevices, DevicePicture,
                         ::testing::Values(DevicePictureCase{"18", 4}, DevicePictureCase{"52", 8},
                                           DevicePictureCase{"117", 10}),
                         [](const auto& info) { return std::string("Type") + info.param.TypeNumber; });

} // namespace
} // namespace previewtest
