/*
 * These are the global-parameter test helpers. FakeMainWindow passes the init-data message on to
 * the dialog while Dialog is set, counting each call. It stores the backups it is asked to write
 * both in Backups and on disk, unless FailBackups is set. SaveScreenshot saves a grab of a widget,
 * once it is exposed, into the build-time folder GLOBALPARAM_SCREENSHOT_DIR.
 */
#include "tests/dialogs/globalparam/GlobalParamFixture.h"

#include "device/HubMessages.h"
#include "platform/FileIo.h"

#include <QDir>
#include <QTest>
#include <filesystem>
#include <QWidget>

namespace globalparamtest {

FakeMainWindow::FakeMainWindow()
    : registration_([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          // Only this message is passed on, and only while a dialog is registered; every message
          // answers 0.
          if (message == WM_USER_GLOBALPARAMETERINITDATA && Dialog) {
              ++InitDataCalls;
              Dialog->InitData(wParam, lParam);
          }
          return platform::LRESULT{0};
      })
{
}

bool FakeMainWindow::SaveGlobalParameterToFile(const platform::TMemoryStream& stream, const std::string& fileName)
{
    if (FailBackups)
        return false;
    // The bytes are recorded before the write, and the parent folders are created so that nested
    // backup names can be written.
    Backups[fileName] = stream.Bytes();
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
    platform::WriteFileAtomically(fileName, stream.Bytes());
    return true;
}

std::string ScreenshotFolder()
{
    return GLOBALPARAM_SCREENSHOT_DIR;
}

QPixmap SaveScreenshot(QWidget& widget, const char* name)
{
    // Waiting for exposure makes the grab show the drawn window. A failure is only an EXPECT, so
    // the picture is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget)) << name << ": the window was not shown";
    const QPixmap picture = widget.grab();
    const QString folder = QStringLiteral(GLOBALPARAM_SCREENSHOT_DIR);
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(folder + "/" + name));
    return picture;
}

} // namespace globalparamtest
