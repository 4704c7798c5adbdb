// The hub's message that a cell was entered, sent to the running program's main window: the quick
// help of the active configuration window follows it.

#include "tests/tour/Tour.h"

#include "app/FormMain.h"
#include "device/HubMessages.h"
#include "outside/tablebox/Cell.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using tour::TTour;

class QuickHelpMessage : public ::testing::Test {
protected:
    // Selects the controller function and triggers the quick-help action, so each test starts with
    // its configuration window open.
    QuickHelpMessage() : tour_({}, "unused")
    {
        tour_.Select("Raumtemperaturregler-Funktion");
        tour_.Trigger("AQuickHelp");
    }

    TFormVerw& Window() { return tour_.Window(); }
    // The value cell of the grid row with that caption.
    const TCell* ValueCell(const char* caption)
    {
        TDrawGridSE& grid = Window().GridView->Grid();
        // Scans the captions in column 0 and returns column 1 of the first matching row; gives
        // nullptr when no caption matches.
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            const TCell* cell = grid.GetCell(0, row);
            if (cell && cell->Text == caption)
                return grid.GetCell(1, row);
        }
        return nullptr;
    }
    platform::LRESULT Send(const TCell* cell)
    {
        // SendMessage delivers synchronously, with the cell pointer carried in the LPARAM, so the
        // answer is the handler's own return value.
        const platform::LRESULT answer = platform::SendMessage(tour_.Main().GetHandle(), WM_USER_GRIDENTERCELL, 0,
                                                               reinterpret_cast<platform::LPARAM>(cell));
        // Runs pending events so the checks after Send see what the handler's work left in the
        // window.
        TTour::Pump();
        return answer;
    }
    QString Shown() { return Window().RichEditMeld->toPlainText(); }

    TTour tour_;
};

TEST_F(QuickHelpMessage, ShowsTheHelpOfTheCellItNames)
{
    ASSERT_TRUE(Window().HasMeldeFenster());
    const TCell* cell = ValueCell("Betriebsmodus-Umschaltung");
    ASSERT_NE(cell, nullptr) << "no row Betriebsmodus-Umschaltung in the grid";
    // The help number must differ before the send, or a passing check could not show that the
    // message changed it.
    ASSERT_NE(cell->HelpNumber, Window().LastHelpNumber());
    const QString help = QStringLiteral("Legt fest, ob der Regler seinen Betriebsmodus");
    EXPECT_FALSE(Shown().contains(help));
    EXPECT_EQ(Send(cell), 0);
    EXPECT_EQ(Window().LastHelpNumber(), cell->HelpNumber);
    EXPECT_TRUE(Shown().contains(help)) << Shown().toStdString();
}

TEST_F(QuickHelpMessage, WithoutACellLeavesTheHelp)
{
    // Snapshot of the help number and text, which a null cell must leave untouched.
    const int shownNumber = Window().LastHelpNumber();
    const QString before = Shown();
    EXPECT_EQ(Send(nullptr), 0);
    EXPECT_EQ(Window().LastHelpNumber(), shownNumber);
    EXPECT_EQ(Shown(), before);
}

} // namespace
