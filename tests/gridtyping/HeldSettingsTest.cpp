// A function whose settings could not be read whole (a record of its chain set aside as damaged)
// as a person meets it in the running program: a click on its node shows its rows, a click on a
// value opens no editor, the keys typed then change nothing, and the end of the edit writes its
// records back as they were read. Another function of the same open still takes a typed value.

#include "tests/focus/FocusTour.h"
#include "tests/support/BlockLines.h"
#include "tests/tour/Tour.h"

#include "app/DataModule.h"
#include "app/FormMain.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "records/CommaText.h"
#include "records/DatenStruktur.h"
#include "records/DatenManager.h"
#include "outside/datacore/DataBasis.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tour::TTour;
using tour::TTourUi;

constexpr std::int32_t Device = 1;
constexpr char NightCaption[] = "Absenken der Solltemperatur im Nacht-Betrieb (Heizen)";
constexpr std::size_t NextColumn = 5;
constexpr std::size_t Param4Column = 9;

// A function of the demo device: the type of its record and the column that names the first
// record of its settings.
struct THeldCase {
    const char* Name;
    int Typ;
    std::size_t Link;
};

void PrintTo(const THeldCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HeldSettings : public ::testing::TestWithParam<THeldCase> {
protected:
    // The function's record and the first record of its settings damaged in the stored block
    // (a Bool that reads as none), the edit ended before; the damaged line.
    std::string DamageTheStoredFunction()
    {
        const THeldCase& c = GetParam();
        host::TProjectDatabase project(tour_.Project());
        std::vector<std::string> lines =
            testsupport::BlockLines(host::ReadDeviceBlob(project.Sql(), Device).value_or(""));
        std::int32_t first = 0;
        for (const std::string& line : lines)
            if (const auto record = testsupport::RecordOfLine(line); record && record->Typ == c.Typ) {
                owner_ = record->Handle;
                first = std::stoi(SplitCommaText(line).at(c.Link));
                break;
            }
        EXPECT_GT(first, 0) << "the device has no " << c.Name << " with settings";
        for (std::string& line : lines)
            if (const auto record = testsupport::RecordOfLine(line); record && record->Handle == first) {
                const std::size_t at = line.find(",false,");
                if (at == std::string::npos) {
                    ADD_FAILURE() << "the first record of the settings has no Bool false: " << line;
                    return {};
                }
                line.replace(at, 7, ",tree,");
                host::WriteDeviceBlob(project.Sql(), Device, testsupport::JoinedBlock(lines));
                return line;
            }
        ADD_FAILURE() << "the device has no record " << first;
        return {};
    }

    // The host's next edit of the device; the backup offered in place of the damaged block is
    // declined, the box that names the damage read and closed.
    void EditAgain()
    {
        tour_.Ui().OnModal([this](QWidget& shown) {
            if (auto* box = dynamic_cast<QMessageBox*>(&shown)) {
                boxes_.push_back(box->text().toStdString());
                if (box->standardButtons().testFlag(QMessageBox::No))
                    return static_cast<int>(platform::IDNO);
            }
            return TTourUi::Escape;
        });
        tour_.Raise("EditParameters", {Device});
        tour_.Ui().OnModal({});
        tour_.Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tour_.Main())) << "the main window did not become active";
    }

    TFormVerw& Window() { return person_.Window(); }
    TDrawGridSEView& Grid() { return person_.Grid(); }

    void ClickNode(TDataBasis* object) { person_.ClickNode(object); }

    // The first row whose value is of a kind that has an editor (a text, a list, a number); -1
    // when there is none.
    int FirstValueRow()
    {
        TDrawGridSE& grid = Grid().Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row)
            if (const TCell* cell = grid.GetCell(1, row);
                cell && cell->Kind != TCell::ckText && cell->Kind != TCell::ckGroupTitle)
                return row;
        return -1;
    }

    // A click on the value of the row; the editor it opened, if any.
    QWidget* ClickValue(int row)
    {
        EXPECT_LT(row, Grid().Grid().GetRowCount()) << "the grid shows no such row";
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(1, row).center());
        TTour::Pump();
        return Grid().EditorWidget();
    }

    // Keys on the widget that has the focus, as the keyboard sends them: the whole text selected,
    // the value typed and taken with Enter.
    static void TypeAValue(const char* value)
    {
        const auto key = [](auto... args) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the focus";
            QTest::keyClick(focus, args...);
            TTour::Pump();
        };
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_A, Qt::ControlModifier));
        for (const char* c = value; *c != '\0'; ++c)
            ASSERT_NO_FATAL_FAILURE(key(*c));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    }

    std::string Stored()
    {
        host::TProjectDatabase project(tour_.Project());
        return host::ReadDeviceBlob(project.Sql(), Device).value_or("");
    }

    focustest::TFocusTour person_;
    tour::TTour& tour_ = person_.tour;
    std::int32_t owner_ = 0;
    std::vector<std::string> boxes_;
};

TEST_P(HeldSettings, AClickOnAValueOpensNoEditorAndTheKeysChangeNothing)
{
    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    const std::string damaged = DamageTheStoredFunction();
    ASSERT_FALSE(damaged.empty());
    const std::string before = Stored();
    ASSERT_NO_FATAL_FAILURE(EditAgain());
    ASSERT_NE(tour_.Main().AktDevInst, nullptr) << "the device did not open";
    EXPECT_TRUE(std::any_of(boxes_.begin(), boxes_.end(), [](const std::string& text) {
        return text.find("Handle ") != std::string::npos;
    })) << "no box named the function whose settings are held";

    ASSERT_NO_FATAL_FAILURE(ClickNode(tour_.Main().AktDevInst->FindHandle(owner_)));
    EXPECT_NE(Grid().toolTip().indexOf(QStringLiteral("nicht ge\u00e4ndert werden")), -1)
        << "the grid does not say why its values cannot be changed: " << Grid().toolTip().toStdString();
    const int row = FirstValueRow();
    ASSERT_GE(row, 0) << "the held function shows no value";
    EXPECT_EQ(ClickValue(row), nullptr) << "a value of the held function opened an editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // the next choice of a list
    TTour::Pump();
    ASSERT_NO_FATAL_FAILURE(TypeAValue("5"));

    // The road works: the set points, no part of the damage, take a typed value.
    ASSERT_NO_FATAL_FAILURE(ClickNode(tour_.Object("Sollwerte")));
    EXPECT_TRUE(Grid().toolTip().isEmpty());
    QWidget* editor = ClickValue(person_.Row(NightCaption));
    ASSERT_NE(editor, nullptr) << "a value of the set points opened no editor";
    EXPECT_EQ(editor, QApplication::focusWidget()) << "the set points' editor has no focus";
    ASSERT_NO_FATAL_FAILURE(TypeAValue("-30"));

    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    const std::string after = Stored();
    EXPECT_NE(after, before) << "the set points' change was not stored";
    EXPECT_NE(after.find(damaged), std::string::npos) << "the damaged line was not written back as it was";
    // The function's own record and the additional records of its settings as they were read.
    constexpr std::int16_t AdditionalRecord = 0;
    for (const std::string& line : testsupport::BlockLines(before)) {
        const auto record = testsupport::RecordOfLine(line);
        if (record && (record->Handle == owner_ || (record->Typ == AdditionalRecord && record->Parent == owner_))) {
            EXPECT_NE(after.find(line), std::string::npos) << "changed: " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, HeldSettings,
                         ::testing::Values(THeldCase{"Controller", DT_REGLER_FUNKTION, NextColumn},
                                           THeldCase{"RoomTemperatureTimeSwitch", DT_RAUMTEMPERATUR_SCHALTUHR,
                                                     NextColumn},
                                           THeldCase{"Key", DT_TS_TASTE, Param4Column}),
                         [](const ::testing::TestParamInfo<THeldCase>& info) { return info.param.Name; });

} // namespace
