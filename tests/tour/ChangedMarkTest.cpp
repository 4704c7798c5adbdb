// The host learns that a device needs a download from its changed mark: the device's "DeviceId"
// parameter set to 1 and back to the id, written by the end of the edit with the block. Every
// change of the device's data the person keeps writes it once, in the end's road; opening,
// browsing, a change refused or taken back and an edit without a change write none. The project's
// own triggers log what it sees written, as the host would see it.
#include "tests/tour/PersonRoads.h"

#include "app/DataModule.h"
#include "app/FDlgImport.h"
#include "app/FormMain.h"
#include "dialogs/options/DlgOptionen.h"
#include "climalib/ReglerSollwerte.h"
#include "views/DrawGridSEView.h"
#include "device/DeviceInstanz.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tour;

constexpr char NightCaption[] = "Absenken der Solltemperatur im Nacht-Betrieb (Heizen) (-128..0) * 0.1 K";

// What the host sees of the end of an edit that marked the device changed, and of one that did not.
const std::string Marked = "DeviceId=1 DeviceId=1 block";
const std::string Unmarked = "block";

// One kind of session: what the person does before the counted session (then the edit ends and
// opens again), what they do in it, and whether that is a change they keep.
struct TSession {
    const char* Name;
    std::function<void(TTour&)> Before;
    std::function<void(TTour&)> Act;
    bool Marks;
};

void PrintTo(const TSession& session, std::ostream* os)
{
    *os << session.Name;
}

void SelectAndSet(TTour& tour, const std::string& node, const std::string& assignment)
{
    Person person(tour);
    person.ExpandAll();
    person.Click(node);
    person.Set(assignment);
}

std::string DeviceNode(TTour& tour)
{
    return platform::Cp1252ToUtf8(tour.Main().AktDevInst->GetDevice()->GetName(true));
}

// The switching-time dialog of the command: a time typed and taken with Enter, then OK.
void AddSwitchingTime(TTour& tour, const char* command)
{
    tour.Ui().OnModal([](QWidget& shown) {
        auto* dialog = dynamic_cast<QDialog*>(&shown);
        if (dialog == nullptr || qobject_cast<QMessageBox*>(dialog) != nullptr) {
            if (const auto* box = qobject_cast<QMessageBox*>(dialog))
                ADD_FAILURE() << "a box: " << box->text().toStdString();
            return static_cast<int>(platform::IDYES);
        }
        if (auto* monday = dialog->findChild<QCheckBox*>(QStringLiteral("ChkBoxMontag")))
            QTest::mouseClick(monday, Qt::LeftButton);
        EXPECT_TRUE(TypeSwitchingTime(*dialog, QStringLiteral("0600"))) << "the dialog has no time field";
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("LvSchaltzeiten"));
        EXPECT_TRUE(list && list->model() && list->model()->rowCount() == 1) << "the time was not added";
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BtnOk")))
            QTest::mouseClick(ok, Qt::LeftButton);
        TTour::Pump();
        return dialog->result();
    });
    ASSERT_TRUE(tour.Trigger("ASchaltuhrEditoren")); // what opening the menu does
    ASSERT_TRUE(tour.Trigger(command)) << "no command " << command;
    TTour::Pump();
}

// The options dialog opened from its command, the change made in it, then OK.
void InOptions(TTour& tour, const std::function<void(TDlgOptionen&)>& change)
{
    tour.Ui().OnModal([change](QWidget& shown) {
        auto* options = dynamic_cast<TDlgOptionen*>(&shown);
        if (options == nullptr)
            return static_cast<int>(platform::IDYES);
        change(*options);
        QTest::mouseClick(options->BtnOk, Qt::LeftButton);
        TTour::Pump();
        return options->result();
    });
    ASSERT_TRUE(tour.Trigger("AOption"));
    TTour::Pump();
}

// The tab that holds the control, opened with a click on it as a person opens it.
void OpenTabOf(QWidget& dialog, const QWidget* control)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(control)) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                TTour::Pump();
            }
}

// Another language of the device's texts chosen in the options' list.
void ChooseOtherDeviceLanguage(TTour& tour)
{
    InOptions(tour, [](TDlgOptionen& options) {
        QComboBox* languages = options.CbxDeviceLanguageName;
        OpenTabOf(options, languages);
        EXPECT_TRUE(languages->isVisible() && languages->count() > 1) << "no other language to choose";
        const int was = languages->currentIndex();
        languages->setFocus();
        QTest::keyClick(languages, was + 1 < languages->count() ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(languages->currentIndex(), was) << "the key did not choose another language";
    });
}

// The options' switch that transfers everything on a download turned over.
void TurnTransferSwitch(TTour& tour)
{
    InOptions(tour, [](TDlgOptionen& options) {
        QCheckBox* box = options.CheckBoxAllTransfer;
        OpenTabOf(options, box);
        EXPECT_TRUE(box->isVisible() && box->isEnabled()) << "the switch is not shown, or disabled";
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_NE(box->isChecked(), was) << "the click did not turn the switch over";
    });
}

// The person reads: clicks on nodes and rows, Tab and Shift+Tab in the grid.
void Browse(TTour& tour)
{
    Person person(tour);
    person.ExpandAll();
    person.Click("Sollwerte");
    person.Key("Tab");
    person.Key("Tab");
    person.Key("Backtab");
    person.Click("Taste 3");
    person.Click(DeviceNode(tour));
}

class ChangedMark : public ::testing::TestWithParam<TSession> {
protected:
    void SetUp() override
    {
        tour_ = std::make_unique<TTour>(TTourStart{}, "unused");
        Show(tour());
        AnswerYes();
    }
    void TearDown() override
    {
        if (tour_)
            tour().Ui().OnModal({});
    }

    TTour& tour() { return *tour_; }
    // Boxes and questions are answered Ja, the import's dialog confirmed.
    void AnswerYes()
    {
        tour().Ui().OnModal([this](QWidget& shown) {
            if (const auto* box = qobject_cast<QMessageBox*>(&shown))
                boxes_.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
            if (auto* import = dynamic_cast<TFDlgImport*>(&shown)) {
                QTest::mouseClick(import->ButtonOk, Qt::LeftButton);
                return import->result();
            }
            return static_cast<int>(platform::IDYES);
        });
    }
    void Reopen()
    {
        EndEdit(tour());
        ASSERT_EQ(tour().Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
        Show(tour());
        AnswerYes();
    }

    std::unique_ptr<TTour> tour_;
    std::vector<std::string> boxes_;
};

TEST_P(ChangedMark, IsWrittenWithTheEndsBlockForAKeptChangeOnly)
{
    const TSession& session = GetParam();
    if (session.Before) {
        ASSERT_NO_FATAL_FAILURE(session.Before(tour()));
        ASSERT_NO_FATAL_FAILURE(Reopen());
    }
    LogMarkAndBlock(tour().Project());
    if (session.Act) {
        ASSERT_NO_FATAL_FAILURE(session.Act(tour()));
    }
    AnswerYes(); // a dialog's own answers are done
    TTour::Pump();
    const std::string during = SeenMarkAndBlock(tour().Project());
    EXPECT_EQ(during.find("DeviceId"), std::string::npos) << "marked before the end: " << during;
    LogMarkAndBlock(tour().Project());
    EndEdit(tour());
    EXPECT_EQ(SeenMarkAndBlock(tour().Project()), session.Marks ? Marked : Unmarked);
    EXPECT_EQ(tour().Returns().back(), 1) << "the end did not keep the edit";
}

INSTANTIATE_TEST_SUITE_P(
    Kept, ChangedMark,
    ::testing::Values(
        TSession{
            "SetPoint", {}, [](TTour& t) { SelectAndSet(t, "Sollwerte", std::string(NightCaption) + "=-30"); }, true},
        TSession{"ValveProtection",
                 {},
                 [](TTour& t) { SelectAndSet(t, "Raumtemperaturregler-Funktion", "Ventilschutz=Ja"); },
                 true},
        TSession{"KeyFunction", {}, [](TTour& t) { KeyFunction(t, "Taste 3", "Dimmen"); }, true},
        TSession{"SceneFunction", {}, [](TTour& t) { SelectAndSet(t, DeviceNode(t), "Szenen-Funktion=Ja"); }, true},
        TSession{"SceneNumber", [](TTour& t) { SelectAndSet(t, DeviceNode(t), "Szenen-Funktion=Ja"); },
                 [](TTour& t) { SelectAndSet(t, "Szene 1", "Szenennummer (1..64)=7"); }, true},
        TSession{"SwitchingTimes", [](TTour& t) { SelectAndSet(t, DeviceNode(t), "Schaltuhr 1=Ja"); },
                 [](TTour& t) { AddSwitchingTime(t, "ASchaltuhrEditor"); }, true},
        TSession{"RoomTemperatureSwitchingTimes",
                 [](TTour& t) { SelectAndSet(t, "Raumtemperatur-Schaltuhr", "Raumtemperatur-Schaltuhr=Ein"); },
                 [](TTour& t) { AddSwitchingTime(t, "ARaumtempSchaltuhrEditor"); }, true},
        TSession{"OptionsSwitch", {}, TurnTransferSwitch, true},
        TSession{"DeviceLanguage", {}, ChooseOtherDeviceLanguage, true},
        TSession{"Paste", [](TTour& t) { KeyFunction(t, "Taste 3", "Dimmen"); },
                 [](TTour& t) { PasteKeyOnto(t, "Taste 3", "Taste 1"); }, true},
        TSession{"Reset", [](TTour& t) { KeyFunction(t, "Taste 3", "Dimmen"); },
                 [](TTour& t) { ASSERT_TRUE(t.Trigger("ADefault")); }, true},
        TSession{"Restore", [](TTour& t) { KeyFunction(t, "Taste 3", "Dimmen"); },
                 [](TTour& t) {
                     KeyFunction(t, "Taste 3", "Schalten");
                     ASSERT_TRUE(t.Trigger("AAutoSave"));
                     ASSERT_TRUE(t.Trigger("ARestoreSaveCopy"));
                 },
                 true},
        TSession{"Import",
                 [](TTour& t) {
                     KeyFunction(t, "Taste 3", "Dimmen");
                     host::TProjectDatabase project(t.Project());
                     platform::WriteFileAtomically(t.File("Daten.bu18"),
                                                   host::ReadDeviceBlob(project.Sql(), RoadDevice).value_or(""));
                 },
                 [](TTour& t) {
                     KeyFunction(t, "Taste 3", "Schalten");
                     t.Ui().AnswerOpenFile(t.File("Daten.bu18"));
                     ASSERT_TRUE(t.Trigger("AImport"));
                 },
                 true},
        TSession{"NoChange", {}, {}, false}, TSession{"Browsing", {}, Browse, false},
        TSession{"SameValue", {}, [](TTour& t) { SelectAndSet(t, DeviceNode(t), "Szenen-Funktion=Nein"); }, false},
        TSession{"TimesDialogWithoutAChange", [](TTour& t) { SelectAndSet(t, DeviceNode(t), "Schaltuhr 1=Ja"); },
                 [](TTour& t) {
                     t.Ui().OnModal([](QWidget& shown) {
                         auto* dialog = dynamic_cast<QDialog*>(&shown);
                         if (auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("BtnOk")) : nullptr)
                             QTest::mouseClick(ok, Qt::LeftButton);
                         return dialog ? dialog->result() : static_cast<int>(platform::IDYES);
                     });
                     ASSERT_TRUE(t.Trigger("ASchaltuhrEditoren"));
                     ASSERT_TRUE(t.Trigger("ASchaltuhrEditor"));
                 },
                 false}),
    [](const ::testing::TestParamInfo<TSession>& info) { return std::string(info.param.Name); });

// A change the project refuses (another writer holds its write lock past the wait) is taken back
// whole, its mark with it: the end writes none.
TEST_F(ChangedMark, RefusedUnderAnotherWritersLockWritesNone)
{
    LogMarkAndBlock(tour().Project());
    {
        host::TProjectDatabase other(tour().Project());
        other.Sql().Execute("BEGIN IMMEDIATE");
        other.Sql().Execute("UPDATE project SET name = name");
        SelectAndSet(tour(), DeviceNode(tour()), "Szenen-Funktion=Ja");
        TTour::Pump();
        other.Sql().Execute("ROLLBACK");
    }
    ASSERT_FALSE(boxes_.empty()) << "the refusal was not told";
    EXPECT_NE(boxes_.back().find("unver\xE4ndert"), std::string::npos) << boxes_.back();
    EndEdit(tour());
    EXPECT_EQ(SeenMarkAndBlock(tour().Project()), Unmarked);
}

// A value typed into a cell and discarded with Escape changes nothing: the end writes no mark.
TEST_F(ChangedMark, AnEditDiscardedWithEscapeWritesNone)
{
    LogMarkAndBlock(tour().Project());
    Person person(tour());
    person.ExpandAll();
    person.Click("Sollwerte");
    ASSERT_TRUE(tour().Select("Sollwerte"));
    TDrawGridSEView& grid = *tour().Window().GridView;
    const int row = grid.Grid().FindRow(TReglerSollwerte::tagAbsenkenNachtHeizen);
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, row).center());
    TTour::Pump();
    ASSERT_NE(grid.EditorWidget(), nullptr) << "no editor on the row";
    person.Key("Ctrl+A");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-30"));
    person.Key("Escape");
    person.Click("Taste 3");
    EndEdit(tour());
    EXPECT_EQ(SeenMarkAndBlock(tour().Project()), Unmarked);
}

} // namespace
