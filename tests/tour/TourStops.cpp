/*
 * Defines every stop of the tour. Each stop has a file name, a German caption, the start it needs,
 * and an action that brings the program to one window and grabs it. Helpers build the common kinds
 * of stop: a menu opened, a command's first modal window, an options page and a serial-download
 * dialog. Other helpers prepare the state a stop needs, such as switching time switches on,
 * changing the project database between host events, or damaging a device's stored block.
 * TourStops gathers the five groups once, in a fixed order that PictureName numbers from 01.
 */
#include "tests/tour/TourStops.h"

#include "tests/tour/ModalWatch.h"

#include "app/DataModule.h"
#include "app/DlgJumpToObj.h"
#include "dialogs/DlgMyInputQuery.h"
#include "app/FDlgImport.h"
#include "app/FormMain.h"
#include "product/DeviceInstanzTalvo.h"
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/DlgGlobalParameterStatus.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/DlgSelectDevice.h"
#include "dialogs/project/FDlgGaCheck.h"
#include "dialogs/project/FDlgGrpAddrChange.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlDatabase.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "outside/tablebox/DrawGridSE.h"
#include "outside/viewkit/Zeichentabelle.h"
#include "platform/ScreenPicture.h"
#include "platform/UiService.h"
#include "views/DrawGridSEView.h"
#include "views/FDockMeld.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"
#include "tests/support/BlockLines.h"
#include "tests/support/PictureChecks.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace tour {
namespace {

// Names of the demo devices' data objects, as the tree shows them (Windows-1252).
const char* const SystemDevice3 = "Talvo IR-Tastsensor 5fach mit RTR + Display + Uhr";
// TTour::Select and TTour::Object match this name against the object names exactly.
const char* const TimeObject = "Uhrzeit [Empfangen]";

// For example, OnDevice(3) makes the host hand over device 3 instead of the default 1; every other
// value stays at its default.
TTourStart OnDevice(std::int32_t device)
{
    TTourStart start;
    start.Device = device;
    return start;
}

// Every other start value stays at its default, so the host hands over device 1 with the standard
// arguments.
TTourStart WithSettings(std::vector<TTourStart::TSetting> settings)
{
    TTourStart start;
    start.Settings = std::move(settings);
    return start;
}

// A stop that opens one menu of the main menu.
TTourStop Menu(const char* name, const char* menu, const char* caption, TTourStart start = {})
{
    // menu is a pointer to a string literal, so copying it into the stop keeps it valid as long as
    // the stop exists.
    return {name, caption, std::move(start), [menu](TTour& tour) { tour.GrabMenu(menu); }};
}

// A stop that runs a command and grabs the first window it shows modally.
TTourStop Modal(const char* name, const char* action, const char* caption, std::function<void(TTour&)> before = {},
                std::function<void(QWidget&)> prepare = {}, TTourStart start = {})
{
    // [=] copies action, before and prepare into the stop. before runs first, so it can bring the
    // program into the state the command needs.
    return {name, caption, std::move(start), [=](TTour& tour) {
                if (before)
                    before(tour);
                tour.GrabModal(action, prepare);
            }};
}

// A page of the options dialog.
TTourStop OptionsPage(const char* name, int page, const char* caption)
{
    // The options dialog is prepared by switching its first QTabWidget to the page index (0, 1 or
    // 2 in the stops below). A dialog without tabs fails the stop before the grab.
    return Modal(name, "AOption", caption, {}, [page](QWidget& dialog) {
        auto* pages = dialog.findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        pages->setCurrentIndex(page);
    });
}

// Makes the value cell of the grid row with the caption the active one, as a click on it does.
void ActivateRow(TTour& tour, const std::string& caption)
{
    // Searches column 0 for the caption and activates column 1 of that row, the value cell. The
    // grid gets the focus first, so the cell shows as active.
    TDrawGridSE& grid = tour.Window().GridView->Grid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* cell = grid.GetCell(0, row); cell != nullptr && cell->Text == caption) {
            tour.Window().GridView->setFocus();
            grid.SetActiveCell(1, row);
            TTour::Pump();
            return;
        }
    // When no row matches, the failure lists every caption of column 0 in single quotes, so a
    // changed caption can be spotted.
    std::string rows;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* cell = grid.GetCell(0, row))
            rows += " '" + cell->Text + "'";
    ADD_FAILURE() << "no grid row " << caption << " among" << rows;
}

// The places of a session in which the user made the main window smaller, moved the
// configuration window, widened the tree and dragged the preview to the bottom left.
const std::vector<TTourStart::TSetting> MovedWindows = {
    {"Window", "MainLeft", "60"},      {"Window", "MainTop", "40"},        {"Window", "MainWidth", "1300"},
    {"Window", "MainHeight", "860"},   {"Window", "VerwLeft", "330"},      {"Window", "VerwTop", "0"},
    {"Window", "VerwWidth", "960"},    {"Window", "VerwHeight", "780"},    {"Window", "TreeWidth", "330"},
    {"Window", "PreviewPosLeft", "0"}, {"Window", "PreviewPosTop", "380"},
};

// The preview's window in the main window's area; null when it is not shown.
QMdiSubWindow* ShownPreview(const TTour& tour)
{
    // The first visible sub-window named FDlgPreviewSensitive is the preview; a hidden one counts
    // as none.
    const auto windows = tour.Main().GetMdiArea()->subWindowList();
    const auto preview = std::find_if(windows.begin(), windows.end(), [](const QMdiSubWindow* sub) {
        return sub->objectName() == QLatin1String("FDlgPreviewSensitive") && sub->isVisible();
    });
    return preview != windows.end() ? *preview : nullptr;
}

// Waits for the preview that opens after the device was handed over.
void WaitForPreview(TTour& tour)
{
    // qWaitFor processes events while it polls, up to its default timeout, so the preview has time
    // to open after the hand-over.
    EXPECT_TRUE(QTest::qWaitFor([&tour] { return ShownPreview(tour) != nullptr; })) << "the preview did not open";
    TTour::Pump();
}

// The colours of the device pictures: the faces of its keys and the housing round them.
const QColor PreviewKeyFace(0xF6, 0xF6, 0xF4);
// Areas compares these colours exactly, so a small change in the device pictures' colours makes
// the preview checks find nothing.
const QColor PreviewHousing(0xE4, 0xE4, 0xE0);

// The screen's picture shows the preview whole: its window inside the main window's area and on
// the screen, and the device's housing left of its left keys and right of its right ones.
void ExpectPreviewWhole(const TTour& tour, const QPixmap& screen)
{
    const QMdiSubWindow* preview = ShownPreview(tour);
    ASSERT_NE(preview, nullptr) << "no preview shown";
    const QWidget* area = tour.Main().GetMdiArea()->viewport();
    // The frame in global coordinates is compared with the viewport of the main window's area and
    // with the screen's logical size.
    const QRect frame(preview->mapToGlobal(QPoint(0, 0)), preview->size());
    EXPECT_TRUE(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).contains(frame))
        << "the preview leaves the main window's area";
    EXPECT_TRUE(QRect(QPoint(0, 0), testsupport::LogicalSize(screen)).contains(frame))
        << "the preview leaves the screen";
    const QWidget* content = preview->widget();
    ASSERT_NE(content, nullptr);
    const QRect client(content->mapToGlobal(QPoint(0, 0)), content->size());
    const auto column = [&client](int x) { return QRect(x, client.top(), 1, client.height()); };
    // Scans inward from both edges for the first and the last pixel column holding any key-face
    // pixel. For example, with keys from client.left()+40 to client.left()+250, left stops at the
    // first and right at the second.
    int left = client.left();
    while (left <= client.right() && testsupport::PixelsOf(screen, column(left), PreviewKeyFace) == 0)
        ++left;
    int right = client.right();
    while (right >= left && testsupport::PixelsOf(screen, column(right), PreviewKeyFace) == 0)
        --right;
    // left not less than right means that no key-face column, or only one, was found.
    ASSERT_LT(left, right) << "the preview shows no keys";
    // Beyond a key's face lies its edge, then the housing: some columns of it along the picture.
    constexpr int beyond = 4;
    const QRect leftOfTheKeys(left - beyond, client.top(), beyond, client.height());
    const QRect rightOfTheKeys(right + 1, client.top(), beyond, client.height());
    EXPECT_GT(testsupport::PixelsOf(screen, leftOfTheKeys, PreviewHousing), client.height())
        << "no housing left of the preview's keys";
    EXPECT_GT(testsupport::PixelsOf(screen, rightOfTheKeys, PreviewHousing), client.height())
        << "no housing right of the preview's keys: the preview is cut at its right edge";
}

// The main window with the preview, which shows whole.
void GrabWithThePreview(TTour& tour)
{
    // The preview is checked on one screen picture, and then the main window is grabbed on
    // another.
    ExpectPreviewWhole(tour, platform::ScreenPicture());
    tour.Grab(tour.Main());
}

// The first configuration window drawn larger by the user, as far as the main window allows.
void Enlarge(TTour& tour)
{
    // The geometry is set on the configuration window's parent, the sub-window frame, at the
    // area's top left with 1000×620.
    tour.Window().parentWidget()->setGeometry(0, 0, 1000, 620);
    TTour::Pump();
}

// The first configuration window with the quick help docked below the grid, showing the help
// of the controller's switching of operating modes.
void QuickHelpOnTheModeSwitching(TTour& tour)
{
    // The window is enlarged first so that the grid and the docked help below it both have room.
    // The row is activated after the quick help is switched on.
    Enlarge(tour);
    tour.Select("Raumtemperaturregler-Funktion");
    tour.Trigger("AQuickHelp");
    ActivateRow(tour, "Betriebsmodus-Umschaltung");
}

// Switches the time switch of the first demo device's controller on, as the user does in its grid.
void RoomTimeSwitchOn(TTour& tour)
{
    tour.Select("Raumtemperatur-Schaltuhr");
    tour.SetCell("Raumtemperatur-Schaltuhr=Ein");
    tour.Trigger("ASchaltuhrEditoren"); // what opening the menu does
}

void TimeSwitchesOn(TTour& tour)
{
    // Works on device 3's object, so the stop that uses it starts with OnDevice(3). Both switches
    // are set to Ja before ASchaltuhrEditoren runs.
    tour.Select(SystemDevice3);
    tour.SetCell("Schaltuhr 1=Ja");
    tour.SetCell("Schaltuhr 2=Ja");
    tour.Trigger("ASchaltuhrEditoren");
}

// The selection of a communication object's group addresses: its grid row's ellipsis.
void OpenGroupAddressSelection(TTour& tour)
{
    // The ellipsis opens the selection dialog modally, so a stop must arm its modal handler before
    // calling this.
    tour.Select(TimeObject);
    ActivateRow(tour, "Gruppenadressen");
    tour.Window().GridView->Grid().ClickEllipsis();
    TTour::Pump();
}

// The backup copy of device 1 restored (Gerät > Sicherungskopie wiederherstellen) after the group
// address its time object is linked to has gone from the project: the check of the group
// addresses opens. The host raises its events in its own order: between two edits it links the
// time object and exports the device (the editor reads the group addresses afresh at its next
// need); the backup copy of the next edit holds the link. The handler gets every window the
// restore shows after its question.
void RestoreWithAMissingGroupAddress(TTour& tour, TTourUi::TModalHandler handler)
{
    // Group address id 2 is the one linked here and deleted below; both steps use this id.
    constexpr std::int32_t subGroup = 2;
    // The current edit is ended first, so the host can change the project; a missing or disabled
    // command ends the stop.
    ASSERT_TRUE(tour.Trigger("ABeenden"));
    {
        // The host links the object, then tells the editor.
        host::TProjectDatabase project(tour.Project());
        // The time object is device 1's active object number 57; a project without it fails the
        // stop.
        host::TSqlStatement object(project.Sql(),
                                   "SELECT id FROM device_object WHERE device_id = 1 AND number = 57 AND active = 1");
        ASSERT_TRUE(object.Step()) << "the device has no object 57";
        // The link is written straight into the project file, then the LinkObjToSubGroup event
        // tells the program, and a result of 1 is expected in its reply.
        ASSERT_EQ(host::LinkObjectToSubGroup(project.Sql(), object.Int(0), subGroup, host::TSendingLink::WhenNoneYet),
                  host::TLinkResult::Linked);
    }
    const QJsonObject linked = tour.Raise("LinkObjToSubGroup", {1, 57, subGroup});
    ASSERT_EQ(linked.value("result").toInt(), 1);
    // The next edit's AAutoSave stores a backup copy that holds the link. ABeenden and
    // ExportDevice then close that edit, as the host does.
    tour.Raise("EditParameters", {1});
    tour.Trigger("AAutoSave");
    tour.Trigger("ABeenden");
    tour.Raise("ExportDevice", {1});
    // The address goes while the device is not edited: the next open reads the project without it.
    {
        host::TProjectDatabase project(tour.Project());
        // The address is deleted while the device is not open, so only the backup copy still
        // refers to it.
        project.Sql().Execute("DELETE FROM sub_group WHERE id = " + std::to_string(subGroup));
    }
    tour.Raise("EditParameters", {1});
    // Armed after EditParameters, so windows shown by that open do not reach it. Every box with a
    // Yes button, the restore's question included, is answered Yes; every other window goes to the
    // stop's handler.
    tour.Ui().OnModal([handler = std::move(handler)](QWidget& shown) {
        if (auto* box = dynamic_cast<QMessageBox*>(&shown);
            box != nullptr && box->standardButtons().testFlag(QMessageBox::Yes))
            return static_cast<int>(platform::IDYES);
        return handler(shown);
    });
    tour.Trigger("ARestoreSaveCopy");
}

// The global-parameter wizard on the controller's set points: step 1 with all parameters
// marked; "Weiter" goes to step 2, where "Alle" and "Weiter" copy into every device and show the
// status report. The handler gets each step and what else the wizard shows.
// A wizard step with everything marked, then on to the next.
template <class Step>
void AllThenNext(Step& step)
{
    // Step needs BtnAll and BtnNext buttons, as both wizard steps have. The pump between the
    // clicks lets the marking take effect before the next step opens.
    step.BtnAll->click();
    TTour::Pump();
    step.BtnNext->click();
}

void GlobalParameterWizard(TTour& tour, TTourUi::TModalHandler handler)
{
    // The set points are selected first, and the handler is armed before the command opens the
    // first step modally.
    tour.Select("Sollwerte");
    tour.Ui().OnModal(std::move(handler));
    tour.Trigger("AGlobalParameter");
}

// Each of these lists is written into the settings file before the main window is made. For
// example, GlobalParameters sets EnableGlobalParameter to 1, which the wizard stops need.
const std::vector<TTourStart::TSetting> GlobalParameters = {{"Options", "EnableGlobalParameter", "1"}};

const std::vector<TTourStart::TSetting> Tools = {
    {"Options", "ToolAccess", "1"},
    {"Tools", "ToolName0", "Texteditor"},
    {"Tools", "ToolName1", "Projektordner"},
};
const std::vector<TTourStart::TSetting> Rebuild = {
    {"Options", "EnableReconstruction", "1"},
    {"Reconstruction", "MenueReadAndReconstructDeviceImage", "1"},
};
const std::vector<TTourStart::TSetting> Languages = {
    {"Sprache", "Count", "2"},          {"Sprache", "Sprache0", "Deutsch"}, {"Sprache", "SprachExt0", "DEU"},
    {"Sprache", "Sprache1", "English"}, {"Sprache", "SprachExt1", "ENU"},
};

// The first page of the PDF file drawn as a picture, as a person sees it on paper (100 dpi).
QPixmap FirstPageOf(const std::string& pdf)
{
    // -r 100 renders at 100 dpi, -f 1 -l 1 limits the output to page 1, and -singlefile drops the
    // page number from the output name. So printed.pdf gives printed.pdf-1.png.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    EXPECT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is missing: run scripts/setup";
    const QString page = QString::fromStdString(pdf + "-1");
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                             QStringLiteral("-singlefile"), QString::fromStdString(pdf), page});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // If the output is missing, the pixmap is null, and Grab then reports that the picture cannot
    // be saved.
    return QPixmap(page + QStringLiteral(".png"));
}

// The serial download as Ctrl+Alt+F12 in the configuration window starts it: its options, the
// request to connect the device, the transfer's progress and its result. The serial-download
// library shows them through the program's UI service, as every modal window; the handler gets
// each of them.
void SerialDownload(TTour& tour, TTourUi::TModalHandler handler)
{
    tour.Ui().OnModal(std::move(handler));
    // The tree gets the focus so that the key chord reaches the configuration window, as a user's
    // key press does.
    QWidget* tree = tour.Window().Tree;
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
    TTour::Pump();
}

// A serial-download stop: every dialog before the one of that class is confirmed, that one is
// grabbed (the progress beside the result, since it stays open until the result is confirmed).
TTourStop SerialDialog(const char* name, const char* dialogClass, const char* caption)
{
    // For the progress stop, the grab waits for the status dialog and then finds the progress
    // window, still open beside it, by class; the status dialog is then accepted like every dialog
    // before it. Any other target is grabbed when it shows and closed with Escape; the dialogs
    // before it are accepted.
    return {name, caption, {}, [dialogClass](TTour& tour) {
                SerialDownload(tour, [&tour, dialogClass](QWidget& shown) {
                    if (std::string_view(dialogClass) == "TDlgDownloadRs232Progress"
                        && TModalWatch::IsA(shown, "TDlgDownloadRs232Status")) {
                        QWidget* progress = TModalWatch::ShownWindow(dialogClass);
                        EXPECT_NE(progress, nullptr) << "no progress beside the result";
                        if (progress != nullptr)
                            tour.Grab(*progress);
                    } else if (TModalWatch::IsA(shown, dialogClass)) {
                        tour.Grab(shown);
                        return TTourUi::Escape;
                    }
                    return static_cast<int>(QDialog::Accepted);
                });
                // Fails the stop when no dialog of that class was grabbed during the download.
                EXPECT_TRUE(tour.Grabbed()) << "the serial download showed no " << dialogClass;
            }};
}

// The device's block as the edit stored it, its record lines changed by damage, stored again;
// the host hands the device over anew. Each box of the open goes to answer: the box's answer,
// none for a box the stop has seen enough of (closed as Escape does).
void OpenDamaged(TTour& tour, const std::function<void(std::vector<std::string>&)>& damage,
                 const std::function<int(QMessageBox&)>& answer)
{
    // The edit is ended first, so the stored block is the one the edit wrote. Block 1 is read,
    // split into lines, damaged and written back whole.
    ASSERT_TRUE(tour.Trigger("ABeenden"));
    {
        host::TProjectDatabase project(tour.Project());
        // A device without a stored block gives an empty text and so no lines; the damage
        // functions then report their own failure.
        std::vector<std::string> lines = testsupport::BlockLines(host::ReadDeviceBlob(project.Sql(), 1).value_or(""));
        damage(lines);
        ASSERT_TRUE(host::WriteDeviceBlob(project.Sql(), 1, testsupport::JoinedBlock(lines)));
    }
    // Armed before the hand-over, so every box the open shows reaches answer; any window that is
    // not a box is closed with Escape.
    tour.Ui().OnModal([answer](QWidget& shown) {
        auto* box = dynamic_cast<QMessageBox*>(&shown);
        return box != nullptr ? answer(*box) : TTourUi::Escape;
    });
    tour.Raise("EditParameters", {1});
}

// The box's text is drawn in full: dark pixels of its text all over the label, on a grab of the
// box as it shows.
void ExpectTextDrawn(QMessageBox& box)
{
    // qt_msgbox_label is the object name Qt gives a message box's text label.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QPixmap picture = box.grab();
    const QRect place = testsupport::PlaceIn(picture, box, *label);
    // Each quarter of the label's height holds text: none is cut off or left blank.
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The label's place is split into four horizontal bands. For example, a 40-pixel-high
        // label gives bands starting at 0, 10, 20 and 30, each 10 high, and each needs more than
        // 20 dark pixels.
        const QRect band(place.left(), place.top() + place.height() * quarter / 4, place.width(), place.height() / 4);
        EXPECT_GT(testsupport::DarkPixels(picture, band), 20) << "quarter " << quarter << " of the box's text is blank";
    }
}

// The first record of the controller's settings chain with a yes/no field that reads as none.
void HoldTheController(std::vector<std::string>& lines)
{
    // Only the first line whose record has Typ 0 is changed, and then the function returns.
    for (std::string& line : lines)
        if (const auto record = testsupport::RecordOfLine(line); record && record->Typ == 0) {
            // Before the yes/no fields stand only numbers: the first "false" is Bool1's.
            const std::size_t at = line.find(",false,");
            ASSERT_NE(at, std::string::npos) << line;
            // Replaces the 7 characters of ",false," with ",tree,", which is neither of the yes/no
            // words. The commas keep the neighbouring fields apart.
            line.replace(at, 7, ",tree,");
            return;
        }
    ADD_FAILURE() << "the block has no settings chain";
}

// The chain of the first function that has one runs to a record that is not there.
void BreakAChain(std::vector<std::string>& lines)
{
    for (std::string& line : lines)
        if (auto record = testsupport::RecordOfLine(line); record && record->Typ != 0 && record->Next > 0) {
            record->Next = 4321;
            line = record->ToString();
            return;
        }
    ADD_FAILURE() << "the block has no chain";
}

// The places of the rectangles of the colour on the picture, each at least that many pixels: the
// key faces on a preview.
int Areas(const QImage& picture, const QColor& colour, int atLeast)
{
    // Counts connected areas of exactly that colour with a flood fill over the four neighbours,
    // using an explicit stack. For example, four key faces of 30×20 pixels with atLeast 400 count
    // 4, while a stray 5-pixel patch counts nothing.
    std::vector<bool> seen(static_cast<std::size_t>(picture.width() * picture.height()));
    const auto index = [&picture](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) + static_cast<std::size_t>(x);
    };
    int areas = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // seen marks each pixel once it belongs to an area, so no pixel is counted twice. It
            // holds one flag per pixel, row by row, as index computes it.
            if (seen[index(x, y)] || picture.pixelColor(x, y).rgb() != colour.rgb())
                continue;
            int size = 0;
            std::vector<QPoint> open{{x, y}};
            seen[index(x, y)] = true;
            while (!open.empty()) {
                const QPoint at = open.back();
                open.pop_back();
                ++size;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (picture.valid(next) && !seen[index(next.x(), next.y())]
                        && picture.pixelColor(next).rgb() == colour.rgb()) {
                        seen[index(next.x(), next.y())] = true;
                        open.push_back(next);
                    }
                }
            }
            if (size >= atLeast)
                ++areas;
        }
    return areas;
}

// The first start and the question of a restore.
std::vector<TTourStop> StartStops()
{
    return {
        {"main_window",
         "Erster Start: Hauptfenster, nachdem der Host Gerät 1.1.1 (Tastsensor Flur) zum Bearbeiten übergeben "
         "hat, ohne gespeicherte Fensterplätze: Projektierungsfenster mit dem Gerät gewählt, rechts daneben die "
         "Vorschau",
         {},
         [](TTour& tour) {
             // The preview opens after the hand-over, so the grab waits for it first.
             WaitForPreview(tour);
             GrabWithThePreview(tour);
         }},
        {"second_start",
         "Zweiter Start nach einer Sitzung, in der das Hauptfenster verkleinert, das Projektierungsfenster "
         "verschoben, der Baum verbreitert und die Vorschau nach links unten gezogen wurde: alles wieder dort",
         WithSettings(MovedWindows),
         [](TTour& tour) {
             WaitForPreview(tour);
             GrabWithThePreview(tour);
         }},
        {"restore_question",
         "Frage vor dem Wiederherstellen der Sicherungskopie (Gerät > Sicherungskopie wiederherstellen, nach "
         "Gerät > Sichern) mit dem Datum der Sicherung, Antworten Ja und Nein",
         {},
         [](TTour& tour) {
             // AAutoSave makes the backup copy that the restore then asks about.
             ASSERT_TRUE(tour.Trigger("AAutoSave"));
             tour.Ui().OnModal([&tour](QWidget& shown) {
                 // Only the first box is checked and grabbed; every window, this one included, is
                 // closed with Escape.
                 if (auto* box = dynamic_cast<QMessageBox*>(&shown); box != nullptr && !tour.Grabbed()) {
                     // A missing button gives an empty text, which fails the comparison instead of
                     // dereferencing null.
                     EXPECT_EQ(box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->text() : QString(),
                               QStringLiteral("&Ja"));
                     EXPECT_EQ(box->button(QMessageBox::No) ? box->button(QMessageBox::No)->text() : QString(),
                               QStringLiteral("&Nein"));
                     tour.Grab(shown);
                 }
                 return TTourUi::Escape;
             });
             tour.Trigger("ARestoreSaveCopy");
         }},
        Menu("menu_geraet", "MDatei", "Hauptfenster, Menü Gerät geöffnet"),
        Menu("menu_projektierung", "MProjektierung", "Hauptfenster, Menü Projektierung geöffnet"),
        Menu("menu_schaltuhr_editoren", "MSchaltuhrEditoren",
             "Hauptfenster, Menü Schaltuhr-Editoren geöffnet (keine Schaltuhr eingeschaltet: beide Einträge gesperrt)"),
        Menu("menu_einstellung", "MEinstellung", "Hauptfenster, Menü Einstellung geöffnet"),
        Menu("menu_tool", "MTool", "Hauptfenster, Menü Tool geöffnet (zwei Werkzeuge in den Einstellungen eingetragen)",
             WithSettings(Tools)),
        Menu("menu_rekonstruktion", "MRekonstruktion",
             "Hauptfenster, Menü Rekonstruktion geöffnet (in den Einstellungen freigeschaltet)", WithSettings(Rebuild)),
        Menu("menu_fenster", "MFenster", "Hauptfenster, Menü Fenster geöffnet, mit dem einen Projektierungsfenster"),
        Menu("menu_hilfe", "MHilfe", "Hauptfenster, Menü Hilfe geöffnet"),
    };
}

// The configuration window and the preview.
std::vector<TTourStop> ConfigWindowStops()
{
    return {
        {"config_tree_grid",
         "Projektierungsfenster: Funktionsbaum aufgeklappt, die Sollwerte des Raumtemperaturreglers gewählt, "
         "ihr Parameterraster rechts",
         {},
         [](TTour& tour) {
             Enlarge(tour);
             tour.Trigger("AExpandAll");
             tour.Select("Sollwerte");
             // The grab is of the configuration window's parent, the sub-window frame with its
             // title.
             tour.Grab(*tour.Window().parentWidget());
         }},
        {"config_child_list",
         "Projektierungsfenster: der Ordner Gruppenadressen gewählt, rechts die Liste seiner Hauptgruppen",
         {},
         [](TTour& tour) {
             Enlarge(tour);
             TDeviceInstanzTalvo* device = tour.Main().AktDevInst;
             ASSERT_NE(device, nullptr);
             // The folder node is reached through the device's GrpAdrOrdner rather than selected
             // by name.
             tour.Window().SelectNode(device->GrpAdrOrdner.get());
             TTour::Pump();
             tour.Grab(*tour.Window().parentWidget());
         }},
        {"config_quickhelp_docked",
         "Projektierungsfenster mit angedockter Schnellhilfe (Hilfe > Schnellhilfe): Zeile Betriebsmodus-Umschaltung "
         "des Raumtemperaturreglers aktiv, ihre Hilfe unten",
         {},
         [](TTour& tour) {
             QuickHelpOnTheModeSwitching(tour);
             tour.Grab(*tour.Window().parentWidget());
         }},
        {"config_quickhelp_floating",
         "Hauptfenster mit schwebender Schnellhilfe (vom Projektierungsfenster gelöst), Zeile "
         "Betriebsmodus-Umschaltung aktiv",
         {},
         [](TTour& tour) {
             QuickHelpOnTheModeSwitching(tour);
             TFDockMeld* help = tour.Window().DockMeld;
             ASSERT_NE(help, nullptr);
             // The help floats, sized 420×200 and moved to 560,380 in the main window's
             // coordinates, so it lies over the main window in the screen grab.
             help->setFloating(true);
             help->resize(420, 200);
             help->move(tour.Main().mapToGlobal(QPoint(560, 380)));
             TTour::Pump();
             tour.GrabWith(tour.Main(), *help);
         }},
        {"config_two_cascaded",
         "Zwei Projektierungsfenster (Projektierung > Neues Fenster), überlappend angeordnet (Fenster > "
         "Überlappend); im vorderen der Raumtemperaturregler gewählt",
         {},
         [](TTour& tour) {
             tour.Trigger("AProjektierungsfenster");
             tour.Trigger("AUeberlappend");
             // The last window in the list is taken as the front one after cascading, and its
             // selection is set.
             auto* front = dynamic_cast<TFormVerw*>(tour.Main().GetFormVerwList().back());
             ASSERT_NE(front, nullptr);
             front->SelectNode(tour.Object("Raumtemperaturregler-Funktion"));
             TTour::Pump();
             tour.Grab(tour.Main());
         }},
        {"config_popup",
         "Projektierungsfenster: Kontextmenü des Funktionsbaums, mit der rechten Maustaste auf dem Objekt Uhrzeit "
         "geöffnet",
         {},
         [](TTour& tour) {
             TFormVerw& window = tour.Window();
             TTreeNode* node = window.GetNodeFromData(tour.Object(TimeObject));
             ASSERT_NE(node, nullptr);
             // A right press at the centre of the node's row opens the tree's popup menu. The menu
             // is then moved to that point in global coordinates, so the grab shows it beside the
             // node.
             const QPoint at = window.Tree->visualItemRect(node).center();
             QTest::mousePress(window.Tree->viewport(), Qt::RightButton, {}, at);
             TTour::Pump();
             ASSERT_TRUE(window.PopupMenu1->isVisible());
             window.PopupMenu1->move(window.Tree->viewport()->mapToGlobal(at));
             TTour::Pump();
             tour.GrabWith(tour.Main(), *window.PopupMenu1);
             window.PopupMenu1->hide();
         }},
        {"preview_full",
         "Vorschau (Projektierung > Vorschau): Bild des Geräts mit Anzeige und Tasten, im Hauptfenster",
         {},
         [](TTour& tour) {
             tour.Trigger("APreview");
             GrabWithThePreview(tour);
         }},
        {"preview_display_only",
         "Vorschau nur mit der Anzeige (Vorschau-Menü: nur Anzeige), im Hauptfenster",
         {},
         [](TTour& tour) {
             tour.Trigger("APreview");
             tour.Trigger("APreviewShowDisplayOnly");
             tour.Grab(tour.Main());
         }},
        Modal("schaltuhr_editor", "ASchaltuhrEditor",
              "Schaltuhr-Editor (Schaltuhr-Editoren > Schaltuhr) von Gerät 1.1.3 mit Uhr, nachdem im Raster des "
              "Geräts Schaltuhr 1 und 2 eingeschaltet wurden",
              TimeSwitchesOn, {}, OnDevice(3)),
        Modal("raumtemp_schaltuhr_editor", "ARaumtempSchaltuhrEditor",
              "Editor der Raumtemperatur-Schaltuhr (Schaltuhr-Editoren > Raumtemperatur-Schaltuhr), nachdem sie im "
              "Raster des Reglers eingeschaltet wurde",
              RoomTimeSwitchOn),
        OptionsPage("options_tabelle", 0, "Optionen (Einstellung > Optionen), Seite Tabelle"),
        OptionsPage("options_optionen", 1, "Optionen, Seite Optionen"),
        OptionsPage("options_hardware", 2, "Optionen, Seite Hardware"),
        Modal("grpaddr_link", "ALinkObjToGrpAddr",
              "Objekt mit neuer Gruppenadresse verknüpfen (Kontextmenü des Baums) für das Objekt Uhrzeit, mit der "
              "vorgeschlagenen nächsten freien Adresse",
              [](TTour& tour) { tour.Select(TimeObject); }),
    };
}

// The group-address dialogs, the input query and the wizard.
std::vector<TTourStop> GrpAddrAndWizardStops()
{
    return {
        {"grpaddr_link_result",
         "Nach OK im Dialog Objekt mit neuer Gruppenadresse verkn\u00fcpfen: die Rasterzeile Gruppenadressen des "
         "Objekts Uhrzeit zeigt die neue Adresse, der Baum bleibt auf dem Objekt",
         {},
         [](TTour& tour) {
             tour.Select(TimeObject);
             tour.Ui().OnModal([](QWidget& shown) {
                 // A window other than the link dialog gets 2. The link dialog gets a name typed
                 // in and OK clicked, then returns its own result.
                 auto* dialog = dynamic_cast<TDlgLinkToGrpAddr*>(&shown);
                 EXPECT_NE(dialog, nullptr) << "not the link dialog";
                 if (dialog == nullptr)
                     return 2;
                 QTest::keyClicks(dialog->EditGrpAddrName, QStringLiteral("Uhrzeit Flur"));
                 QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
                 return dialog->result();
             });
             tour.Trigger("ALinkObjToGrpAddr");
             TTour::Pump();
             ActivateRow(tour, "Gruppenadressen");
             tour.Grab(tour.Main());
         }},
        {"grpaddr_select",
         "Gruppenadressen des Objekts Uhrzeit wählen (Schaltfläche der Rasterzeile Gruppenadressen): links die "
         "passenden Adressen des Projekts, rechts die verknüpften (noch keine)",
         {},
         [](TTour& tour) {
             tour.Ui().OnModal([&tour](QWidget& shown) {
                 tour.Grab(shown);
                 return TTourUi::Escape;
             });
             OpenGroupAddressSelection(tour);
         }},
        {"input_query",
         "Eingabeabfrage: Name einer neuen Gruppenadresse, nachdem in der Gruppenadressen-Auswahl eine Adresse "
         "eingegeben wurde, die das Projekt nicht hat",
         {},
         [](TTour& tour) {
             tour.Ui().OnModal([&tour](QWidget& shown) {
                 // The selection gets an address the project lacks and the search-add click. That
                 // click shows the box, answered Yes, and then the input query, which is typed
                 // into and grabbed. The selection is closed with Escape once its button has
                 // opened the rest.
                 if (auto* selection = dynamic_cast<TDlgSelGrpAddr*>(&shown)) {
                     selection->edtGrpAddr->setText(QStringLiteral("3/7/99"));
                     selection->btnSearchAdd->click();
                     return TTourUi::Escape;
                 }
                 if (dynamic_cast<QMessageBox*>(&shown) != nullptr)
                     return static_cast<int>(platform::IDYES);
                 if (auto* query = dynamic_cast<TDlgMyInputQuery*>(&shown)) {
                     QTest::keyClicks(query->EditText, "Heizung Bad");
                     tour.Grab(shown);
                 }
                 return TTourUi::Escape;
             });
             OpenGroupAddressSelection(tour);
         }},
        {"wizard_step1",
         "Globale Parameter, Schritt 1 (Kontextmenü des Baums > Globale Parameter, in den Einstellungen "
         "freigeschaltet): die Sollwerte des Reglers, alle Parameter markiert (Alle)",
         WithSettings(GlobalParameters),
         [](TTour& tour) {
             GlobalParameterWizard(tour, [&tour](QWidget& shown) {
                 // The first step is grabbed with everything marked and then closed with Escape,
                 // so the wizard goes no further.
                 if (auto* step1 = dynamic_cast<TDlgGlobalParameter*>(&shown)) {
                     step1->BtnAll->click();
                     TTour::Pump();
                     tour.Grab(shown);
                 }
                 return TTourUi::Escape;
             });
         }},
        {"wizard_step2",
         "Globale Parameter, Schritt 2 (Weiter): die Geräte des Projekts, in die die markierten Parameter "
         "kopiert werden können",
         WithSettings(GlobalParameters),
         [](TTour& tour) {
             GlobalParameterWizard(tour, [&tour](QWidget& shown) {
                 // The first step goes on to the second, which is grabbed and escaped without
                 // copying anything.
                 if (auto* step1 = dynamic_cast<TDlgGlobalParameter*>(&shown)) {
                     AllThenNext(*step1);
                 } else if (dynamic_cast<TDlgSelectDevice*>(&shown) != nullptr) {
                     tour.Grab(shown);
                 }
                 return TTourUi::Escape;
             });
         }},
        {"wizard_step3",
         "Globale Parameter, Schritt 3: Statusbericht nach dem Kopieren in alle Geräte (Alle, Weiter); die "
         "beiden anderen Geräte des frischen Demo-Projekts, noch nie bearbeitet, stehen unter nicht geändert",
         WithSettings(GlobalParameters),
         [](TTour& tour) {
             GlobalParameterWizard(tour, [&tour](QWidget& shown) {
                 // The status report is grabbed and closed with IDOK, Yes/No boxes are answered
                 // Yes, and every other window is closed with Escape.
                 if (auto* step1 = dynamic_cast<TDlgGlobalParameter*>(&shown)) {
                     AllThenNext(*step1);
                 } else if (auto* step2 = dynamic_cast<TDlgSelectDevice*>(&shown)) {
                     AllThenNext(*step2);
                 } else if (dynamic_cast<TDlgGlobalParameterStatus*>(&shown) != nullptr) {
                     tour.Grab(shown);
                     return static_cast<int>(platform::IDOK);
                 } else if (auto* box = dynamic_cast<QMessageBox*>(&shown);
                            box != nullptr && box->standardButtons().testFlag(QMessageBox::Yes)) {
                     return static_cast<int>(platform::IDYES);
                 }
                 return TTourUi::Escape;
             });
         }},
        {"grpaddr_import_check",
         "Prüfung der Gruppenadressen beim Wiederherstellen der Sicherungskopie (Gerät > Sicherungskopie "
         "wiederherstellen): die Adresse 1/0/2 des Objekts Uhrzeit fehlt inzwischen im Projekt",
         {},
         [](TTour& tour) {
             RestoreWithAMissingGroupAddress(tour, [&tour](QWidget& shown) {
                 if (dynamic_cast<TFDlgGaCheck*>(&shown) != nullptr)
                     tour.Grab(shown);
                 return TTourUi::Escape;
             });
         }},
        {"grpaddr_change",
         "Gruppenadresse ändern: aus der Prüfung der Gruppenadressen für die fehlende Adresse 1/0/2 geöffnet "
         "(Schaltfläche Adresse ändern)",
         {},
         [](TTour& tour) {
             RestoreWithAMissingGroupAddress(tour, [&tour](QWidget& shown) {
                 if (auto* check = dynamic_cast<TFDlgGaCheck*>(&shown)) {
                     // The check list's first row is made current and selected before Adresse
                     // ändern is clicked. An empty list opens no change dialog, and the stop then
                     // grabs nothing.
                     QTreeWidgetItem* first = check->ListView->topLevelItem(0);
                     if (first != nullptr) {
                         check->ListView->setCurrentItem(first);
                         first->setSelected(true);
                         check->ButtonChange->click();
                     }
                 } else if (dynamic_cast<TFDlgGrpAddrChange*>(&shown) != nullptr) {
                     tour.Grab(shown);
                 }
                 return TTourUi::Escape;
             });
         }},
        Modal("goto_object", "ASearchCommObject",
              "Gehe zu Kommunikationsobjekt (Projektierung > Objekt suchen), Nummer 57 eingegeben", {},
              [](QWidget& dialog) {
                  // 57 is the number of the time object used in RestoreWithAMissingGroupAddress.
                  if (auto* goTo = dynamic_cast<TDlgJumpToObj*>(&dialog))
                      QTest::keyClicks(goTo->EditObjNr, "57");
              }),
    };
}

// The character table, the print and the import.
std::vector<TTourStop> PrintAndImportStops()
{
    return {
        {"char_table",
         "Zeichentabelle des Zeichensatzes des Geräts (Projektierung > Zeichensatz)",
         {},
         [](TTour& tour) {
             ASSERT_TRUE(tour.Trigger("AZeichensatz"));
             TTour::Pump();
             // The character table is looked up among all top-level widgets as a visible
             // TZeichentabelle, then closed after the grab.
             const auto windows = QApplication::topLevelWidgets();
             const auto table = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
                 return qobject_cast<const TZeichentabelle*>(window) != nullptr && window->isVisible();
             });
             ASSERT_NE(table, windows.end());
             tour.Grab(**table);
             (*table)->close();
             TTour::Pump();
         }},
        {"print_preview",
         "Seitenansicht (Gerät > Seitenansicht): der Bericht des Geräts mit seinen Funktionen und der "
         "Zeichentabelle",
         {},
         [](TTour& tour) {
             bool shown = false;
             tour.Ui().OnModal([&tour, &shown](QWidget& window) {
                 // The window is resized to 900×700 and pumped before the grab, so the picture
                 // shows its new size.
                 window.resize(900, 700);
                 TTour::Pump();
                 tour.Grab(window);
                 shown = true;
                 return TTourUi::Escape;
             });
             ASSERT_TRUE(tour.Trigger("APrintPreview"));
             EXPECT_TRUE(shown);
         }},
        {"printed_page",
         "Gedruckte Seite (Gerät > Drucken, im Druckdialog in eine PDF-Datei gedruckt): die erste Seite des Berichts "
         "von Gerät 1.1.1, als Bild mit 100 dpi",
         {},
         [](TTour& tour) {
             const std::string pdf = tour.File("printed.pdf");
             // The print dialog's answer is printing to this PDF in the stop's temporary folder;
             // FirstPageOf then renders the file's first page.
             tour.Ui().AnswerPrintToFile(pdf);
             ASSERT_TRUE(tour.Trigger("APrint"));
             ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf))) << "nothing printed";
             tour.Grab(FirstPageOf(pdf));
         }},
        {"import_choice",
         "Import von Gerätedaten (Gerät > Vorlage-Importieren..., Frage bejaht, Datei gewählt): die Wahl mit oder ohne "
         "ETS-Gruppenadressen, wie sie sich öffnet",
         {},
         [](TTour& tour) {
             bool chosen = false;
             // The file dialog answers Import.bup, the question box is answered Yes, and the
             // import choice is grabbed and closed with Escape.
             tour.Ui().AnswerOpenFile("Import.bup");
             tour.Ui().OnModal([&tour, &chosen](QWidget& shown) {
                 if (dynamic_cast<QMessageBox*>(&shown) != nullptr)
                     return static_cast<int>(platform::IDYES);
                 if (dynamic_cast<TFDlgImport*>(&shown) != nullptr) {
                     tour.Grab(shown);
                     chosen = true;
                 }
                 return TTourUi::Escape;
             });
             ASSERT_TRUE(tour.Trigger("AImport"));
             EXPECT_TRUE(chosen);
         }},
    };
}

// The boxes and the progress of the program, and the damaged open.
std::vector<TTourStop> BoxStops()
{
    return {
        {"message_box",
         "Meldung: das gesuchte Kommunikationsobjekt (Nummer 999) hat das Gerät nicht",
         {},
         [](TTour& tour) {
             tour.Ui().OnModal([&tour](QWidget& shown) {
                 if (auto* goTo = dynamic_cast<TDlgJumpToObj*>(&shown)) {
                     // The jump dialog gets 999 and is accepted with IDOK; the window that follows
                     // is grabbed and closed with Escape.
                     goTo->EditObjNr->setText(QStringLiteral("999"));
                     return static_cast<int>(platform::IDOK);
                 }
                 tour.Grab(shown);
                 return TTourUi::Escape;
             });
             tour.Trigger("ASearchCommObject");
         }},
        Modal("about", "AAbout", "Info (Hilfe > Info): Version des Programms und seiner Module"),
        Modal("language", "ASprache",
              "Spracheinstellung (Einstellung > Sprache) mit zwei Sprachen in den Einstellungen", {}, {},
              WithSettings(Languages)),
        {"progress",
         "Fortschrittsanzeige beim Beenden der Bearbeitung (Gerät > Beenden), Schritt 3 von 9",
         {},
         [](TTour& tour) {
             // The handler receives each step of the progress; only step 3 is grabbed.
             tour.Ui().OnProgress([&tour](QWidget& progress, std::int32_t step) {
                 if (step == 3)
                     tour.Grab(progress);
             });
             tour.Trigger("ABeenden");
         }},
        SerialDialog("serial_options", "TDlgDownloadRs232Options",
                     "Serieller Download, Optionen (Strg+Alt+F12 im Projektierungsfenster, Bibliothek seriallink.dll "
                     "neben dem Programm): Schnittstelle, Übertragung und Ablauf, wie serialsetup.ini sie hält"),
        SerialDialog("serial_connect", "TDlgDownloadRs232ConnectDevice",
                     "Serieller Download: Aufforderung, das Gerät 1.1.1 anzuschließen (nach OK in den Optionen)"),
        SerialDialog("serial_progress", "TDlgDownloadRs232Progress",
                     "Serieller Download: Fortschritt der Übertragung an Gerät 1.1.1 (nach OK beim Anschließen)"),
        SerialDialog("serial_status", "TDlgDownloadRs232Status",
                     "Serieller Download: Ergebnis der Übertragung an Gerät 1.1.1 (auf den simulierten Bus)"),
        {"damage_backup_offer",
         "Gerät 1.1.1 wieder geöffnet, nachdem im Projekt die Kette der Einstellungen einer Funktion auf einen "
         "fehlenden Datensatz zeigt: die Frage, ob die heile Sicherungskopie an seine Stelle treten soll, nennt "
         "die Funktion mit ihrem Namen im Baum",
         {},
         [](TTour& tour) {
             OpenDamaged(tour, BreakAChain, [&tour](QMessageBox& box) {
                 // Every box is answered No, so the backup copy is refused. Only the first box is
                 // checked and grabbed.
                 if (tour.Grabbed())
                     return static_cast<int>(platform::IDNO);
                 EXPECT_NE(box.text().indexOf(QStringLiteral("Die Einstellungen von \u201E")), -1)
                     << box.text().toStdString();
                 ExpectTextDrawn(box);
                 tour.Grab(box);
                 return static_cast<int>(platform::IDNO);
             });
         }},
        {"damage_box_held",
         "Gerät 1.1.1 wieder geöffnet, nachdem im Projekt ein Datensatz der Einstellungen des Reglers beschädigt "
         "ist (Sicherungskopie abgelehnt): die Meldung nennt den Regler mit seinem Namen im Baum, die Nummer des "
         "Datensatzes in Klammern, und sagt, dass seine Einstellungen erhalten bleiben, aber nicht geändert "
         "werden können",
         {},
         [](TTour& tour) {
             OpenDamaged(tour, HoldTheController, [&tour](QMessageBox& box) {
                 // A box with a No button is the backup offer and is refused. The next box is
                 // checked and grabbed once, and every such box is acknowledged with IDOK.
                 if (box.standardButtons().testFlag(QMessageBox::No))
                     return static_cast<int>(platform::IDNO); // the backup copy offered
                 if (!tour.Grabbed()) {
                     EXPECT_NE(box.text().indexOf(QStringLiteral("\u201ERaumtemperaturregler-Funktion\u201C (Handle")),
                               -1)
                         << box.text().toStdString();
                     ExpectTextDrawn(box);
                     tour.Grab(box);
                 }
                 return static_cast<int>(platform::IDOK);
             });
         }},
        {"preview_four_keys",
         "Vorschau des Geräts 1.1.1 (Tastsensor 2fach: vier Tasten): vier Tastenflächen, wo das Gerät Tasten hat, "
         "das Gehäuse an den übrigen Plätzen",
         {},
         [](TTour& tour) {
             WaitForPreview(tour);
             QMdiSubWindow* preview = ShownPreview(tour);
             ASSERT_NE(preview, nullptr);
             // Counts the key-face areas of at least 400 pixels on the preview's own grab, not on
             // the screen; exactly 4 are expected.
             EXPECT_EQ(Areas(preview->grab().toImage(), PreviewKeyFace, 400), 4)
                 << "the preview does not show four keys";
             GrabWithThePreview(tour);
         }},
    };
}

} // namespace

const std::vector<TTourStop>& TourStops()
{
    // Built once, on the first call. Each group is copied out of the initializer list into part,
    // and its stops are then moved into all.
    static const std::vector<TTourStop> stops = [] {
        std::vector<TTourStop> all;
        for (std::vector<TTourStop> part :
             {StartStops(), ConfigWindowStops(), GrpAddrAndWizardStops(), PrintAndImportStops(), BoxStops()})
            for (TTourStop& stop : part)
                all.push_back(std::move(stop));
        return all;
    }();
    return stops;
}

std::string PictureName(std::size_t index, const TTourStop& stop)
{
    char number[8];
    // The index is zero-based and numbered from 1 with at least two digits. For example, index 0
    // with main_window gives 01_main_window.png, and index 99 gives 100_....
    std::snprintf(number, sizeof number, "%02zu", index + 1);
    return std::string(number) + "_" + stop.Name + ".png";
}

} // namespace tour
