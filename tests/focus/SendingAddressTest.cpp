// The address a communication object sends on, as the project marks it, comes first in the grid
// row "Gruppenadressen" and in the selection dialog's right list, and says so.

#include "tests/focus/FocusTour.h"

#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "views/EllipsisEdit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <string>

namespace {

using tour::TTour;
using tour::TTourUi;

// The object every case works on; the constructor selects it, so each grid read and each dialog
// below concerns its row "Gruppenadressen".
constexpr char TimeObject[] = "Uhrzeit [Empfangen]";

class SendingAddress : public ::testing::Test {
protected:
    SendingAddress() { program_.tour.Select(TimeObject); }

    // For example, Picture("Case") gives FOCUS_SCREENSHOT_DIR followed by "/Case.png".
    static std::string Picture(const char* name) { return std::string(FOCUS_SCREENSHOT_DIR) + "/" + name + ".png"; }

    std::string Addresses()
    {
        // Column 1 holds the row's value. With no cell the result is an empty string, so a check
        // fails on the compared text instead of dereferencing null.
        const TCell* value = program_.Grid().Grid().GetCell(1, program_.Row("Gruppenadressen"));
        return value ? value->Text : std::string();
    }
    // Links the object through "Mit Gruppenadresse verbinden" to the address, typed as a person does.
    void Link(const QString& address)
    {
        // Every modal window gets this answer. Any window that is not the link dialog is escaped.
        // In the link dialog, Ctrl+A selects what the field already holds so the typed address
        // replaces it, and Return closes the dialog with its result.
        program_.tour.Ui().OnModal([address](QWidget& shown) {
            auto* dialog = dynamic_cast<TDlgLinkToGrpAddr*>(&shown);
            if (dialog == nullptr)
                return TTourUi::Escape;
            dialog->EditGrpAddr->setFocus();
            QTest::keyClick(dialog->EditGrpAddr, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->EditGrpAddr, address);
            QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Return);
            return dialog->result();
        });
        ASSERT_TRUE(program_.tour.Trigger("ALinkObjToGrpAddr"));
        // Pump runs pending events before the caller reads the grid.
        TTour::Pump();
    }
    // Opens the selection with the row's ellipsis and hands it to the handler.
    void Select(const std::function<int(TDlgSelGrpAddr&)>& handler)
    {
        // This stays false if the ellipsis opens no selection dialog, which the check at the end
        // reports.
        bool shown = false;
        program_.tour.Ui().OnModal([&handler, &shown](QWidget& window) {
            auto* dialog = dynamic_cast<TDlgSelGrpAddr*>(&window);
            if (dialog == nullptr)
                return TTourUi::Escape;
            shown = true;
            return handler(*dialog);
        });
        // Back in the main window, as after the link dialog.
        program_.tour.Main().activateWindow();
        // Waiting for activation makes sure the editor opens and the ellipsis click lands in the
        // main window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&program_.tour.Main()));
        // qobject_cast yields null for an editor of another type, which the assertion reports.
        auto* edit = qobject_cast<TEllipsisEdit*>(program_.Open("Gruppenadressen"));
        ASSERT_NE(edit, nullptr) << "the row has no editor with an ellipsis";
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        TTour::Pump();
        EXPECT_TRUE(shown) << "the selection did not open";
    }

    // Each case its own picture: a program's start removes the picture of its name.
    focustest::TFocusTour program_{{}, Picture(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(SendingAddress, TheLinkDialogsSecondAddressSendsAndComesFirst)
{
    Link(QStringLiteral("4/1/6"));
    // With only one address linked, that address is the sending one.
    EXPECT_EQ(Addresses(), "4/1/6 (sendend)");
    Link(QStringLiteral("4/1/7"));
    // The second link becomes the sending address and moves ahead of the first one.
    EXPECT_EQ(Addresses(), "4/1/7 (sendend), 4/1/6") << "the project marks the new link as the sending one";
    program_.tour.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program_.tour.Main()));
    program_.Open("Gruppenadressen");
    // The picture shows the main window with the row's editor open.
    program_.tour.Grab(program_.tour.Main());
}

TEST_F(SendingAddress, AnAddressChosenInTheSelectionSendsAndTheSelectionShowsItFirst)
{
    Link(QStringLiteral("4/1/6"));
    std::string chosen;
    // Takes the first top-level address of the source list, includes it and confirms with OK; with
    // an empty list the dialog is escaped.
    Select([&chosen](TDlgSelGrpAddr& dialog) {
        QTreeWidget* source = dialog.lvGrpAddrSource;
        QTreeWidgetItem* first = source->topLevelItem(0);
        if (first == nullptr)
            return TTourUi::Escape;
        chosen = first->text(0).toStdString();
        // Clicking the centre of the item's rectangle selects it, so btnInclude has something to
        // move.
        QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, source->visualItemRect(first).center());
        QTest::mouseClick(dialog.btnInclude, Qt::LeftButton);
        QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
        return dialog.result();
    });
    // An empty string here means the handler escaped because the source list had no item.
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(Addresses(), chosen + " (sendend), 4/1/6");

    // The right list in both orders of the address column: the sending one stays on top.
    std::vector<std::vector<std::pair<std::string, std::string>>> orders;
    // Reads the right list, clicks the address column's header to sort it the other way, and reads
    // the list again. Escape then closes the dialog.
    Select([&orders](TDlgSelGrpAddr& dialog) {
        const auto lines = [&dialog] {
            std::vector<std::pair<std::string, std::string>> shown;
            for (int i = 0; i < dialog.lvGrpAddrDest->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = dialog.lvGrpAddrDest->topLevelItem(i);
                shown.emplace_back(item->text(0).toStdString(), item->text(1).toStdString());
            }
            return shown;
        };
        orders.push_back(lines());
        QHeaderView* header = dialog.lvGrpAddrDest->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        orders.push_back(lines());
        return TTourUi::Escape;
    });
    // There is one snapshot before the header click and one after it. Each must list exactly two
    // addresses: the chosen one marked sending, then 4/1/6 unmarked.
    ASSERT_EQ(orders.size(), 2u);
    for (const auto& assigned : orders) {
        ASSERT_EQ(assigned.size(), 2u);
        EXPECT_EQ(assigned[0].first, chosen) << "the sending address is first";
        EXPECT_NE(assigned[0].second.find("(sendend)"), std::string::npos) << assigned[0].second;
        EXPECT_EQ(assigned[1].first, "4/1/6");
        EXPECT_EQ(assigned[1].second.find("(sendend)"), std::string::npos) << assigned[1].second;
    }
}

} // namespace
