#include "platform/QtUiService.h"

#include "platform/ActiveWindowKeeper.h"
#include "platform/CursorHourGlass.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Presses a button of the message box as soon as it runs its own loop.
void PressWhenShown(QMessageBox::StandardButton button, QString* shownText = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            PressWhenShown(button, shownText); // not up yet: try again on the next turn
            return;
        }
        if (shownText != nullptr)
            *shownText = box->windowTitle() + "|" + box->text();
        box->button(button)->click();
    });
}

// Runs the check while the message box is up, then presses its button.
void PressWhenShownThen(QMessageBox::StandardButton button, std::function<void()> check)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            PressWhenShownThen(button, check);
            return;
        }
        check();
        box->button(button)->click();
    });
}

TEST(QtUiService, MessageBoxAnswersWithTheWindowsCodes)
{
    platform::TQtUiService service;
    platform::TScopedUiService scope(service);

    QString shown;
    PressWhenShown(QMessageBox::No, &shown);
    EXPECT_EQ(platform::MessageBox("Gruppenadresse anlegen?", "Hinweis", platform::MB_YESNO), platform::IDNO);
    EXPECT_EQ(shown, "Hinweis|Gruppenadresse anlegen?");

    PressWhenShown(QMessageBox::Yes);
    EXPECT_EQ(platform::MessageBox("?", "Best\xE4tigen", platform::MB_YESNOCANCEL), platform::IDYES);

    PressWhenShown(QMessageBox::Ok, &shown);
    EXPECT_EQ(platform::ShowDetailMessageBox("Zeichensatz konnte nicht geladen werden!", "Talvo", "detail", "f.cpp", 3,
                                             "TDeviceInstanz::LoadCharSetData", platform::MB_ICONERROR),
              platform::IDOK);
    EXPECT_EQ(shown, "Talvo|Zeichensatz konnte nicht geladen werden!");
}

TEST(QtUiService, HourglassSetsTheOverrideCursorOnceAndTakesItBack)
{
    platform::TQtUiService service;
    platform::TScopedUiService scope(service);
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        platform::TCursorHourGlass outer;
        platform::TCursorHourGlass inner;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUiService, ProgressDialogShowsStepsAndReportsCancel)
{
    platform::TQtUiService service{std::chrono::milliseconds{0}};
    int cancelled = 0;
    service.StartProgress({"Anwendung schliessen", "Bitte warten.", 9}, [&] {
        ++cancelled;
        service.StopProgress(); // the cancel handler may close the dialog at once
    });
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    service.SetProgress(3, {"Anwendung schliessen", "Schritt", 9});
    EXPECT_EQ(dialog->value(), 3);
    EXPECT_EQ(dialog->maximum(), 9);
    EXPECT_EQ(dialog->labelText(), "Schritt");

    const auto buttons = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    buttons.front()->click(); // the user cancels
    EXPECT_EQ(cancelled, 1);
    service.SetProgress(4, {}); // closed now: ignored
    service.StopProgress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtUiService, QuickWorkShowsNoProgressAndRunsNoEvents)
{
    platform::TQtUiService service{std::chrono::seconds{30}}; // far longer than the steps, even under load
    QWidget behind;
    behind.show();
    bool ranDuringSteps = false;
    QTimer::singleShot(0, &behind, [&] { ranDuringSteps = true; });
    service.StartProgress({"Anwendung schliessen", "Bitte warten.", 9}, [] {});
    for (int step = 1; step <= 9; ++step)
        service.SetProgress(step, {"Anwendung schliessen", "Schritt", 9});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    service.StopProgress();
    EXPECT_FALSE(ranDuringSteps) << "the steps let pending events run";
}

// A dialog stopped before its delay is gone at once: nothing is left whose pending show could
// put it over the box that follows the work (a box runs its own loop, in which deferred deletes
// of the caller's loop do not run).
TEST(QtUiService, QuickWorkLeavesNoProgressDialogBehind)
{
    platform::TQtUiService service{std::chrono::seconds{30}};
    service.StartProgress({"Import", "Bitte warten.", 9}, [] {});
    service.SetProgress(1, {"Import", "Schritt", 9});
    service.StopProgress();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog*>(window), nullptr) << "a progress dialog is left to show later";
}

TEST(QtUiService, LongWorkShowsTheProgressDialog)
{
    platform::TQtUiService service{std::chrono::milliseconds{50}};
    service.StartProgress({"Anwendung schliessen", "Bitte warten.", 9}, [] {});
    QProgressDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        service.SetProgress(1, {"Anwendung schliessen", "Schritt", 9});
        dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr;
    });
    ASSERT_TRUE(shown) << "the progress dialog did not show after its delay";
    EXPECT_EQ(dialog->labelText(), "Schritt");
    service.StopProgress();
}

// Work that waits in an event loop (a host's answer) shows its dialog once the delay ran out,
// with the texts and the step it has reached.
TEST(QtUiService, WaitingWorkShowsTheProgressDialogAfterItsDelay)
{
    platform::TQtUiService service{std::chrono::milliseconds{50}};
    service.StartProgress({"Anwendung schliessen", "Bitte warten.", 9}, [] {});
    service.SetProgress(4, {"Anwendung schliessen", "Schritt", 9});
    QProgressDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr;
    });
    ASSERT_TRUE(shown) << "the progress dialog did not show while the work waited";
    EXPECT_EQ(dialog->labelText(), "Schritt");
    EXPECT_EQ(dialog->value(), 4);
    EXPECT_EQ(dialog->maximum(), 9);
    service.StopProgress();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A box opened while the progress dialog waits for its delay stays the window that takes the
// clicks: the dialog does not come up over it while it runs, only after it closed.
TEST(QtUiService, ABoxOverWaitingWorkKeepsTheProgressDialogUnderIt)
{
    constexpr std::chrono::milliseconds delay{50};
    platform::TQtUiService service{delay};
    platform::TScopedUiService scope(service);
    service.StartProgress({"Plug-In starten", "Lade Ets Daten...", 6}, [] {});
    service.SetProgress(4, {"Plug-In starten", "Lade Ets Daten...", 6});
    bool boxKeptTheTurn = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the box is not up";
        QElapsedTimer waited;
        waited.start();
        // The box runs its loop well past the progress dialog's delay.
        EXPECT_TRUE(QTest::qWaitFor([&] { return waited.elapsed() > 8 * delay.count(); }));
        boxKeptTheTurn = QApplication::activeModalWidget() == box;
        box->button(QMessageBox::Ok)->click();
    });
    platform::MessageBox("Die Datei ist defekt.", "Talvo", platform::MB_OK);
    EXPECT_TRUE(boxKeptTheTurn) << "the progress dialog came up over the box while it ran";
    const bool shown =
        QTest::qWaitFor([] { return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()) != nullptr; });
    EXPECT_TRUE(shown) << "the progress dialog did not show once the box closed";
    service.StopProgress();
}

// A box opened while the progress dialog is up belongs to it and so lies above it.
TEST(QtUiService, ABoxOverShownProgressBelongsToIt)
{
    platform::TQtUiService service{std::chrono::milliseconds{0}};
    platform::TScopedUiService scope(service);
    service.StartProgress({"Plug-In starten", "Lade Ets Daten...", 6}, [] {});
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(progress, nullptr);
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the box is not up";
        owner = box->parentWidget();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(platform::MessageBox("Sicherung laden?", "Talvo", platform::MB_YESNO), platform::IDYES);
    EXPECT_EQ(owner, progress);
    service.StopProgress();
}

// A control whose drawing waits for a change to end is drawn while a box is up over it, and
// waits again once the box is gone.
TEST(QtUiService, AControlHeldForAChangeIsDrawnBehindABox)
{
    platform::TQtUiService service;
    platform::TScopedUiService scope(service);
    QWidget window;
    auto* pane = new QWidget(&window);
    window.show();
    pane->setUpdatesEnabled(false);
    bool drawnMeanwhile = false;
    PressWhenShownThen(QMessageBox::Ok, [&] { drawnMeanwhile = pane->updatesEnabled(); });
    platform::MessageBox("Import fehlgeschlagen.", "Import", platform::MB_OK);
    EXPECT_TRUE(drawnMeanwhile) << "the pane was not drawn behind the box";
    EXPECT_FALSE(pane->updatesEnabled()) << "the pane's change was not left waiting";
}

// A box shown while a combo box's list is open belongs to the window under the list: the list
// goes with its combo box, which may be deleted while the box is open.
TEST(QtUiService, ABoxOverAComboBoxsListBelongsToTheWindow)
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Schalten"), QStringLiteral("Dimmen")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window is not shown";
    combo->showPopup();
    QWidget* list = combo->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list)) << "the list is not shown";
    ASSERT_EQ(list->windowType(), Qt::Popup);
    EXPECT_EQ(platform::DialogOwnerFor(list), &window);
    EXPECT_EQ(platform::DialogOwnerFor(&window), &window);
    EXPECT_EQ(platform::DialogOwnerFor(nullptr), nullptr);
    combo->hidePopup();
}

} // namespace
