/*
 * Screenshot and wiring tests of the options dialog. ThreePages shows each tab and checks that the
 * grab has the dialog's size and that the page area has over 100 dark pixels and differs from
 * every earlier page; each grab is then saved under OPTIONS_SCREENSHOT_DIR. The second test
 * restarts the program with the real dialog factory, triggers the options action and captures the
 * modal dialog's title and firmware entry count.
 */
#include "tests/dialogs/options/OptionsFixture.h"

#include "dialogs/options/OptionsDialogTalvoFactory.h"
#include "tests/support/PictureChecks.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTabWidget>

#include <vector>

namespace optionstest {
namespace {

// The three pages of the options dialog as a person sees them, saved as pictures.
class OptionsScreenshotTest : public OptionsFixture {
protected:
    static bool Save(const QPixmap& picture, const char* name)
    {
        // The folder is created first; a null picture gives false without saving.
        const QString folder = QStringLiteral(OPTIONS_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        return !picture.isNull() && picture.save(folder + QLatin1Char('/') + QLatin1String(name));
    }
};

TEST_F(OptionsScreenshotTest, ThreePages)
{
    Dm->fEnableGlobalParameter = true;
    const auto dialog = Open();
    dialog->show();
    const struct {
        int page;
        const char* name;
    } pages[] = {{0, "options_tabelle.png"}, {1, "options_optionen.png"}, {2, "options_hardware.png"}};
    // Each page drawn with something on it, and each unlike the others.
    std::vector<QImage> drawn;
    for (const auto& page : pages) {
        dialog->PageControl->setCurrentIndex(page.page);
        // The dialog is resized to each page's content before the grab, so the picture's logical
        // size must equal the dialog's size.
        dialog->adjustSize();
        const QPixmap picture = dialog->grab();
        EXPECT_EQ(testsupport::LogicalSize(picture), dialog->size()) << page.name;
        QWidget& shown = *dialog->PageControl->currentWidget();
        const QRect place = testsupport::PlaceIn(picture, *dialog, shown);
        EXPECT_GT(testsupport::DarkPixels(picture, place), 100) << page.name << " is empty";
        drawn.push_back(picture.toImage().copy(place));
        for (std::size_t other = 0; other + 1 < drawn.size(); ++other)
            EXPECT_NE(drawn[other], drawn.back()) << page.name << " looks like page " << other;
        EXPECT_TRUE(Save(picture, page.name)) << page.name;
    }
}

TEST_F(OptionsScreenshotTest, TheOptionsCommandShowsTheDialogForTheCurrentDevice)
{
    // The program's factory, as the running program has it.
    const TOptionsDialogTalvoFactory factory;
    Options = &factory;
    // The factory is set before the main window is dropped and Start runs again, so the restarted
    // program gets it.
    Main.reset();
    Start();
    Device = AddDevice(1);
    Dm->MainWindowHandle = Target.handle();
    QString title;
    int firmwareEntries = 0;
    // The modal hook records the title and, for an options dialog, its firmware entry count, then
    // answers IDCANCEL.
    Ui.OnModal([&](QDialog& dialog) {
        title = dialog.windowTitle();
        if (auto* options = dynamic_cast<TDlgOptionen*>(&dialog))
            firmwareEntries = options->CbxIdUserFirm->count();
        return platform::IDCANCEL;
    });
    Dm->AOption->trigger();
    EXPECT_EQ(title, "Optionen");
    EXPECT_EQ(firmwareEntries, 3);
}

} // namespace
} // namespace optionstest
