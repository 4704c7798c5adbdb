/*
 * Renders the main window, each of its menus and three small dialogs, checks their pixels and
 * saves them as PNG files in MAINWINDOW_SCREENSHOT_DIR. SetUp writes settings that enable the tool
 * and reconstruction menus, starts the frame with one device, fixes the title and status counts
 * and waits until the window is exposed. Each dialog test grabs the widget, checks that the grab
 * has the dialog's size, then uses the PictureChecks helpers: PlaceIn maps a widget rectangle into
 * the picture, and DarkPixels and PixelsOf count matching pixels in it.
 */
#include "app/ProgressLibRecords.h"
#include "tests/app/FrameFixture.h"

#include "platform/InputQueryDialog.h"
#include "tests/support/PictureChecks.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

using testsupport::DarkPixels;
using testsupport::LogicalSize;
using testsupport::PixelsOf;
using testsupport::PlaceIn;

// The main window, its menus and its small dialogs as a person sees them, saved as pictures.
class MainWindowScreenshotTest : public frametest::FrameFixture {
protected:
    void SetUp() override
    {
        // mkpath creates the folder and any missing parents; saving into a missing folder would
        // fail.
        QDir().mkpath(FolderName());
        UsePlaceholders = true;
        Dm = std::make_unique<TDM>(nullptr);
        // These settings are written before Start so the menus are built with the tool and
        // reconstruction entries shown.
        Setting("Options", "ToolAccess", "1");
        Setting("Tools", "ToolName0", "Texteditor");
        Setting("Tools", "ToolName1", "Projektordner");
        Setting("Options", "EnableReconstruction", "1");
        Setting("Reconstruction", "MenueReadAndReconstructDeviceImage", "1");
        Start();
        AddDevice(1);
        Main->setWindowTitle(QStringLiteral("Talvo Tastsensor 4fach mit RTR + Display"));
        // The counts 5 and 40 show up in status field 2 as "5/40".
        Main->UpdateObjektAnzahl(5, 40);
        Main->ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        Pump();
    }

    static QString FolderName() { return QStringLiteral(MAINWINDOW_SCREENSHOT_DIR); }
    static bool Save(const QPixmap& picture, const char* name)
    {
        // A null pixmap fails without a write being tried.
        return !picture.isNull() && picture.save(FolderName() + QLatin1Char('/') + QLatin1String(name));
    }
};

TEST_F(MainWindowScreenshotTest, MainWindow)
{
    EXPECT_EQ(Main->GetStatusText(2), "5/40");
    EXPECT_TRUE(Save(Main->grab(), "main_window.png"));
}

TEST_F(MainWindowScreenshotTest, EveryMenuOpened)
{
    const std::pair<const char*, const char*> menus[] = {
        {"MDatei", "menu_datei.png"},
        {"MProjektierung", "menu_projektierung.png"},
        {"MSchaltuhrEditoren", "menu_schaltuhreditoren.png"},
        {"MEinstellung", "menu_einstellung.png"},
        {"MTool", "menu_tool.png"},
        {"MRekonstruktion", "menu_rekonstruktion.png"},
        {"MFenster", "menu_fenster.png"},
        {"MHilfe", "menu_hilfe.png"},
    };
    for (const auto& [name, file] : menus) {
        QMenu* menu = Main->GetMenu(name);
        ASSERT_NE(menu, nullptr) << name;
        ASSERT_TRUE(menu->menuAction()->isVisible()) << name;
        QMenuBar* bar = Main->menuBar();
        // The bottom-left of the menu's title in the bar, in main window coordinates, is where the
        // popup opens.
        const QPoint at = bar->mapTo(Main.get(), bar->actionGeometry(menu->menuAction()).bottomLeft());
        // Highlights the title so the grab shows which menu is open.
        bar->setActiveAction(menu->menuAction());
        menu->popup(Main->mapToGlobal(at));
        Pump();
        QPixmap picture = Main->grab();
        {
            // The popup drawn where it opens, moved left as the screen's edge would move it.
            const QPixmap popup = menu->grab();
            // Example: a picture 800 wide, a popup 200 wide and at.x 700 draw the popup at x 600,
            // flush with the right edge.
            const QPoint place(std::min(at.x(), picture.width() - popup.width()), at.y());
            QPainter painter(&picture);
            painter.drawPixmap(place, popup);
        }
        EXPECT_FALSE(menu->actions().isEmpty()) << name;
        EXPECT_TRUE(Save(picture, file)) << name;
        // The popup is closed before the next menu so each picture holds only one.
        menu->hide();
        Pump();
    }
}

TEST_F(MainWindowScreenshotTest, ModuleQuery)
{
    platform::TInputQueryDialog dialog("Devicetype", "Set module name, e.g. 244_ID", "");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPixmap picture = dialog.grab();
    // LogicalSize must match the dialog size, so the grab covers the whole dialog.
    EXPECT_EQ(LogicalSize(picture), dialog.size());
    // The prompt drawn, and the field empty: its right half (clear of the cursor) all ground.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    const auto prompt = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("Set module name, e.g. 244_ID");
    });
    ASSERT_NE(prompt, labels.end());
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, dialog, **prompt)), 20) << "the prompt is not drawn";
    const QLineEdit& edit = *dialog.Edit();
    // The right half of the edit, inset 5 pixels at top, bottom and right; for a 200 by 24 edit
    // this is QRect(100, 5, 95, 14).
    const QRect right(edit.width() / 2, 5, edit.width() / 2 - 5, edit.height() - 10);
    const QRect field = PlaceIn(picture, dialog, edit, right);
    // Every pixel in the rectangle must be the Base colour: the count equals the area.
    EXPECT_EQ(PixelsOf(picture, field, edit.palette().color(QPalette::Base)), field.width() * field.height());
    EXPECT_TRUE(Save(picture, "module_query.png"));
}

TEST_F(MainWindowScreenshotTest, About)
{
    // Three module lines, each ending in a newline, must give three list rows.
    Dm->InfoExModules = "keyplan 1.4.0.2\nsysfunc 1.3.1.0\nclimalib 1.0.0.0\n";
    TDlgInfoEx dialog(MakeRecDlgInfoEx(*Dm));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPixmap picture = dialog.grab();
    EXPECT_EQ(LogicalSize(picture), dialog.size());
    // One row drawn for each module, nothing below the last.
    const QListWidget* modules = dialog.findChild<QListWidget*>();
    ASSERT_NE(modules, nullptr);
    ASSERT_EQ(modules->count(), 3);
    const QWidget& rows = *modules->viewport();
    for (int row = 0; row < modules->count(); ++row)
        EXPECT_GT(DarkPixels(picture, PlaceIn(picture, dialog, rows, modules->visualItemRect(modules->item(row)))), 20)
            << "row " << row << " is not drawn";
    // The checked strip starts two pixels under the last row and must leave more than two pixels
    // before the viewport ends.
    const int below = modules->visualItemRect(modules->item(2)).bottom() + 2;
    ASSERT_LT(below, rows.height() - 2) << "no room below the rows";
    // No dark pixel may appear in the strip below the last row.
    EXPECT_EQ(DarkPixels(picture, PlaceIn(picture, dialog, rows, QRect(0, below, rows.width(), rows.height() - below))),
              0);
    EXPECT_TRUE(Save(picture, "about.png"));
}

TEST_F(MainWindowScreenshotTest, Language)
{
    Setting("Sprache", "Count", "3");
    Setting("Sprache", "Sprache0", "Deutsch");
    Setting("Sprache", "SprachExt0", "DEU");
    Setting("Sprache", "Sprache1", "English");
    Setting("Sprache", "SprachExt1", "ENU");
    Setting("Sprache", "Sprache2",
            "Fran\xE7"
            "ais"); // the settings file holds Windows-1252
    Setting("Sprache", "SprachExt2", "FRA");
    // "DEU" is passed as the current language, so its row should start selected.
    TDlgSpracheinstellung dialog(MakeRecDlgDprache(SettingsFile()), "DEU");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPixmap picture = dialog.grab();
    EXPECT_EQ(LogicalSize(picture), dialog.size());
    // The three languages, the current one marked: its row drawn on the selection's colour, the
    // others on the list's ground.
    QListWidget& list = *dialog.List();
    ASSERT_EQ(list.count(), 3);
    ASSERT_EQ(dialog.Selected(), "DEU");
    const QColor ground = list.palette().color(QPalette::Base);
    for (int row = 0; row < list.count(); ++row) {
        const QRect place = PlaceIn(picture, dialog, *list.viewport(), list.visualItemRect(list.item(row)));
        const int area = place.width() * place.height();
        if (list.item(row)->isSelected()) {
            // A selected row is drawn on the selection colour, so fewer than half its pixels are
            // the list's ground.
            EXPECT_LT(PixelsOf(picture, place, ground), area / 2) << "the current language is not marked";
        } else {
            EXPECT_GT(PixelsOf(picture, place, ground), area / 2) << "row " << row << " is marked";
            EXPECT_GT(DarkPixels(picture, place), 20) << "row " << row << " holds no text";
        }
    }
    EXPECT_TRUE(Save(picture, "language.png"));
}

} // namespace
