// The program as it opens a device: the configuration window is the active one beside the
// preview. The language command: offered only with languages to choose, its OK only with one chosen.

#include "tests/focus/FocusTour.h"

#include "app/DataModule.h"
#include "app/FormMain.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

using tour::TTour;
using tour::TTourStart;
using tour::TTourUi;

TEST(OpeningADevice, TheConfigurationWindowIsActiveBesideThePreview)
{
    focustest::TFocusTour program;
    QMdiArea* area = program.tour.Main().GetMdiArea();
    // Waits until a subwindow named FDlgPreviewSensitive is visible, then pumps so any activation
    // change still queued takes place before the check.
    EXPECT_TRUE(QTest::qWaitFor([area] {
        const auto windows = area->subWindowList();
        return std::any_of(windows.begin(), windows.end(), [](const QMdiSubWindow* sub) {
            return sub->objectName() == QLatin1String("FDlgPreviewSensitive") && sub->isVisible();
        });
    })) << "the preview did not open";
    TTour::Pump();
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), &program.Window()) << "the preview took the activation";
}

// Opens the menu "Einstellung" as a person does and closes it again.
void OpenSettingsMenu(TTour& tour)
{
    QMenu* menu = tour.Main().GetMenu("MEinstellung");
    ASSERT_NE(menu, nullptr);
    // Popping up and hiding the menu goes through what a person's opening does; the tests read
    // ASprache's enabled state only after this.
    menu->popup(tour.Main().mapToGlobal(QPoint(100, 30)));
    TTour::Pump();
    menu->hide();
    TTour::Pump();
}

TEST(LanguageCommand, IsDisabledWithoutALanguageToChoose)
{
    focustest::TFocusTour program;
    OpenSettingsMenu(program.tour);
    // With no "Sprache" settings there is no language to choose.
    EXPECT_FALSE(program.tour.Dm().ASprache->isEnabled());
}

TEST(LanguageCommand, ListsTheLanguagesAndOffersOkOnlyForAChosenOne)
{
    TTourStart start;
    // Count says how many numbered pairs of Sprache and SprachExt entries follow, here 0 and 1.
    start.Settings = {{"Sprache", "Count", "2"},
                      {"Sprache", "Sprache0", "Deutsch"},
                      {"Sprache", "SprachExt0", "DEU"},
                      {"Sprache", "Sprache1", "English"},
                      {"Sprache", "SprachExt1", "ENU"}};
    focustest::TFocusTour program(start);
    OpenSettingsMenu(program.tour);
    ASSERT_TRUE(program.tour.Dm().ASprache->isEnabled());
    int rows = 0;
    bool okBefore = true;
    bool okAfter = false;
    // Records what the dialog offers: the count of its list, and whether the accept button is
    // enabled before and after a click on the list's second item; the dialog is then closed with
    // Escape.
    program.tour.Ui().OnModal([&](QWidget& shown) {
        auto* list = shown.findChild<QListWidget*>();
        auto* buttons = shown.findChild<QDialogButtonBox*>();
        if (list == nullptr || buttons == nullptr)
            return TTourUi::Escape;
        QPushButton* ok = nullptr;
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                ok = qobject_cast<QPushButton*>(button);
        if (ok == nullptr)
            return TTourUi::Escape;
        rows = list->count();
        okBefore = ok->isEnabled();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        okAfter = ok->isEnabled();
        return TTourUi::Escape;
    });
    // Trigger's result has to be true for the language command.
    EXPECT_TRUE(program.tour.Trigger("ASprache"));
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(okBefore) << "OK with no language chosen";
    EXPECT_TRUE(okAfter);
}

} // namespace
