/*
 * Helpers for tour tests that read and write the project database beside the editor, raise the
 * host's events, and drive the editor with a person's input. Every write the host makes goes
 * through a HostWrites, which keeps a test's refusal plan out of the way while it lives and puts
 * the plan back when it goes. A host road writes its own rows first and then raises the event;
 * when the editor's reply result is not 1, it takes those rows back. Person and the free helpers
 * pump the event loop after each input, so the next step sees its effects.
 */
#include "tests/tour/PersonRoads.h"

#include "app/AutomationEditing.h"
#include "app/FormMain.h"
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/DlgGlobalParameterStatus.h"
#include "dialogs/project/DlgSelectDevice.h"
#include "host/HostDeviceRows.h"
#include "platform/Cp1252.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/SqlStatement.h"
#include "views/FormVerw.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tour {

// Each row is written as the table name, then each column's bytes after a '|', then a newline; a
// row (1, 'a') of table t gives "t|1|a\n". Reading the columns as blobs gives numbers in their
// text form and NULL as an empty field. A table whose query fails to prepare adds a test failure
// and is skipped, so the other tables are still read.
std::string ProjectRows(const std::string& path, std::span<const char* const> tables)
{
    host::TProjectDatabase project(path);
    std::string rows;
    for (const char* table : tables) {
        sqlite3_stmt* query = nullptr;
        const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
        if (sqlite3_prepare_v2(project.Sql().Handle(), sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql;
            continue;
        }
        while (sqlite3_step(query) == SQLITE_ROW) {
            rows += table;
            for (int column = 0; column < sqlite3_column_count(query); ++column) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, column));
                rows +=
                    "|"
                    + std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(query, column)));
            }
            rows += "\n";
        }
        sqlite3_finalize(query);
    }
    return rows;
}

// When refusal_plan exists and has a row, its first row's refused and seen are kept and refused is
// set to -1 while this object lives. Without the table nothing changes, and planned_ stays false.
HostWrites::HostWrites(const std::string& path) : project_(path)
{
    host::TSqlStatement table(project_.Sql(),
                              "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'refusal_plan'");
    if (!table.Step())
        return;
    host::TSqlStatement plan(project_.Sql(), "SELECT refused, seen FROM refusal_plan");
    if (plan.Step()) {
        refused_ = plan.Int(0);
        seen_ = plan.Int(1);
        planned_ = true;
    }
    project_.Sql().Execute("UPDATE refusal_plan SET refused = -1");
}

// Both kept columns are written back, so any change to seen made while this object lived is
// dropped as well as the -1.
HostWrites::~HostWrites()
{
    if (planned_)
        project_.Sql().Execute("UPDATE refusal_plan SET refused = " + std::to_string(refused_)
                               + ", seen = " + std::to_string(seen_));
}

// The triggers are created IF NOT EXISTS, so calling again keeps them and only empties the log.
// The mark trigger fires only on a value update of RoadDevice's parameter named DeviceId. The
// block triggers fire on an insert or an update of RoadDevice's device_blob row. The seq primary
// key keeps the log in write order.
void LogMarkAndBlock(const std::string& path)
{
    host::TProjectDatabase project(path);
    host::TSqlDatabase& sql = project.Sql();
    sql.Execute("CREATE TABLE IF NOT EXISTS seen_writes (seq INTEGER PRIMARY KEY, what TEXT)");
    sql.Execute("DELETE FROM seen_writes");
    sql.Execute("CREATE TRIGGER IF NOT EXISTS seen_mark AFTER UPDATE OF value ON device_parameter "
                "WHEN NEW.device_id = "
                + std::to_string(RoadDevice)
                + " AND (SELECT name FROM parameter WHERE id = NEW.parameter_id) = 'DeviceId' "
                  "BEGIN INSERT INTO seen_writes (what) VALUES ('DeviceId=' || NEW.value); END");
    for (const char* write : {"INSERT", "UPDATE"})
        sql.Execute(std::string("CREATE TRIGGER IF NOT EXISTS seen_block_") + write + " AFTER " + write
                    + " ON device_blob WHEN NEW.device_id = " + std::to_string(RoadDevice)
                    + " BEGIN INSERT INTO seen_writes (what) VALUES ('block'); END");
}

// Entries are joined in seq order with single blanks; the result is empty when nothing was logged.
std::string SeenMarkAndBlock(const std::string& path)
{
    host::TProjectDatabase project(path);
    host::TSqlStatement seen(project.Sql(), "SELECT what FROM seen_writes ORDER BY seq");
    std::string writes;
    while (seen.Step())
        writes += (writes.empty() ? "" : " ") + seen.Text(0);
    return writes;
}

std::int32_t DeviceObjectId(TTour& tour)
{
    HostWrites host(tour.Project());
    host::TSqlStatement object(host.Sql(),
                               "SELECT id FROM device_object WHERE device_id = " + std::to_string(RoadDevice)
                                   + " AND number = " + std::to_string(RoadObjectNumber) + " AND active = 1");
    EXPECT_TRUE(object.Step()) << "the device has no object " << RoadObjectNumber;
    return object.Int(0);
}

// The host's own link or unlink of the object, before its event; answers the link as it stood.
host::TLinkState HostChangesLink(TTour& tour, std::int32_t object, bool link)
{
    // The link is read before the write, so a caller can restore it exactly when the editor
    // refuses the event.
    HostWrites host(tour.Project());
    host::TLinkState before = host::ReadLinkState(host.Sql(), object, RoadSubGroup);
    if (link)
        host::LinkObjectToSubGroup(host.Sql(), object, RoadSubGroup, host::TSendingLink::WhenNoneYet);
    else
        host::UnlinkObjectFromSubGroup(host.Sql(), object, RoadSubGroup);
    return before;
}

// The event arguments are device, object number and subgroup; toInt gives 0 when the reply has no
// "result".
int RaiseLinkEvent(TTour& tour, bool link)
{
    return tour
        .Raise(link ? "LinkObjToSubGroup" : "UnlinkObjFromSubGroup", {RoadDevice, RoadObjectNumber, RoadSubGroup})
        .value("result")
        .toInt();
}

void HostLinks(TTour& tour, bool link)
{
    const std::int32_t object = DeviceObjectId(tour);
    const host::TLinkState before = HostChangesLink(tour, object, link);
    // Any result other than 1 means the editor did not take the link, so the host's own write is
    // undone.
    if (RaiseLinkEvent(tour, link) != 1) {
        HostWrites host(tour.Project());
        host::RestoreLinkState(host.Sql(), before);
    }
}

std::optional<std::int32_t> HostAddsDevice(TTour& tour, bool copy)
{
    // The device rows are added inside HostWrites, so a refusal plan neither refuses nor counts
    // them.
    HostWrites host(tour.Project());
    return host::AddDevice(host.Sql(), RoadDevice, copy);
}

void RaiseMadeEvent(TTour& tour, std::int32_t made, bool copy)
{
    // The two events take different arguments: CopyDevice gets the new id, the source RoadDevice
    // and 0; CreateDevice gets 0 and the new id.
    const QJsonObject reply =
        copy ? tour.Raise("CopyDevice", {made, RoadDevice, 0}) : tour.Raise("CreateDevice", {0, made});
    if (reply.value("result").toInt() != 1) {
        HostWrites host(tour.Project());
        host::RemoveDevice(host.Sql(), made);
    }
}

void HostMakes(TTour& tour, bool copy)
{
    const std::optional<std::int32_t> made = HostAddsDevice(tour, copy);
    // ASSERT_TRUE in a void helper returns only from HostMakes; the caller's test goes on after
    // the recorded failure.
    ASSERT_TRUE(made.has_value());
    RaiseMadeEvent(tour, *made, copy);
}

// Answers every modal window with Ja and keeps the text of each box shown.
void AnswerYesKeepingBoxes(TTour& tour, std::vector<std::string>& boxes)
{
    // Every modal window gets IDYES, not only message boxes. The lambda holds boxes by reference,
    // so the vector must outlive the handler. The box text is converted to Cp1252, so tests can
    // compare it with the editor's own strings.
    tour.Ui().OnModal([&boxes](QWidget& shown) {
        if (const auto* box = qobject_cast<QMessageBox*>(&shown))
            boxes.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
        return static_cast<int>(platform::IDYES);
    });
}

void EndEdit(TTour& tour)
{
    // Pumping after the trigger lets the end of the edit finish before the next step raises an
    // event.
    ASSERT_TRUE(tour.Trigger("ABeenden"));
    TTour::Pump();
}

// The window fills the main window, which is active, as a person works with it.
void Show(TTour& tour)
{
    // The first click of this program is no double click with the last one of the program
    // before at the same place: a person's pause between the two.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The main window is set to the screen's free area before maximizing, so the view's geometry
    // matches what a person sees.
    tour.Main().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    tour.Window().parentWidget()->showMaximized();
    tour.Main().activateWindow();
    // A window that does not become active fails the test but does not stop it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tour.Main())) << "the main window did not become active";
    TTour::Pump();
}

void SwitchOn(TTour& tour, const char* assignment)
{
    TAutomationInput input(tour.Main());
    // Clicking the device's own name selects its grid; the pump shows that grid before SetCell
    // looks for the assignment's row.
    ASSERT_EQ(AutomationEditing::Click(tour.Main(), input, tour.Main().AktDevInst->GetDevice()->GetName(true)), "");
    TTour::Pump();
    EXPECT_EQ(AutomationEditing::SetCell(tour.Main(), input, assignment), "") << assignment;
}

// RoadDevice 2 edited once, so that it has a block to copy into; device 1 edited again.
void SecondDeviceEdited(TTour& tour)
{
    // The first edit ends, device 2 is opened and closed so it stores a block, and then RoadDevice
    // is opened again and shown.
    EndEdit(tour);
    ASSERT_EQ(tour.Raise("EditParameters", {2}).value("result").toInt(), 1);
    EndEdit(tour);
    ASSERT_EQ(tour.Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
    Show(tour);
}

void GlobalParameterWizard(TTour& tour)
{
    ASSERT_TRUE(tour.Select("Sollwerte"));
    ASSERT_TRUE(tour.Trigger("AGlobalParameter"));
}

// Every parameter marked, every device chosen, the report confirmed.
int AllIntoEveryDevice(QWidget& shown)
{
    // The pump between BtnAll and BtnNext lets the marking take effect before the step moves on.
    const auto allThenNext = [](auto& step) {
        step.BtnAll->click();
        TTour::Pump();
        step.BtnNext->click();
    };
    // Windows are told apart by dynamic type. The first two steps return Escape after their
    // clicks, as does any window of another type; only the status report returns IDOK.
    if (auto* step1 = dynamic_cast<TDlgGlobalParameter*>(&shown))
        allThenNext(*step1);
    else if (auto* step2 = dynamic_cast<TDlgSelectDevice*>(&shown))
        allThenNext(*step2);
    else if (dynamic_cast<TDlgGlobalParameterStatus*>(&shown) != nullptr)
        return static_cast<int>(platform::IDOK);
    return tour::TTourUi::Escape;
}

Person::Person(TTour& tour) : tour_(tour), input_(tour.Main()) {}

void Person::Click(const std::string& caption)
{
    EXPECT_EQ(AutomationEditing::Click(tour_.Main(), input_, caption), "") << caption;
    TTour::Pump();
}

void Person::Set(const std::string& assignment)
{
    EXPECT_EQ(AutomationEditing::SetCell(tour_.Main(), input_, assignment), "") << assignment;
    TTour::Pump();
}

void Person::ExpandAll()
{
    // Ctrl+A is sent to the tree widget itself, so it reaches the tree whatever has focus.
    QTest::keyClick(tour_.Window().Tree, Qt::Key_A, Qt::ControlModifier);
    TTour::Pump();
}

void Person::Key(const std::string& key)
{
    // The input's Key returns an empty string when the key was taken; anything else is a reason
    // and fails the check.
    EXPECT_EQ(input_.Key(key), "") << key;
    TTour::Pump();
}

void PasteKeyOnto(TTour& tour, const char* from, const char* onto)
{
    Person person(tour);
    person.ExpandAll();
    person.Click(from);
    person.Key("Ctrl+C");
    person.Click(onto);
    person.Key("Ctrl+V");
}

bool TypeSwitchingTime(QWidget& dialog, const QString& time)
{
    // The field is found by object name. Ctrl+A selects the old text, so the typed time replaces
    // it, and Return takes the value.
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("EdtUhrzeit"));
    if (field == nullptr)
        return false;
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, time);
    QTest::keyClick(field, Qt::Key_Return);
    TTour::Pump();
    return true;
}

void KeyFunction(TTour& tour, const char* key, const char* function)
{
    Person person(tour);
    person.ExpandAll();
    person.Click(key);
    person.Set(std::string("Funktion der Taste=") + function);
}

} // namespace tour
