// Each road a person takes that changes the project reaches the project whole or not at all: the
// project refuses each of the road's writes in turn (a trigger of its own), and afterwards its
// objects, links, parameters and blocks are as before, the backup is untouched and a box says
// that the device is unchanged. And while a road asks the person, another writer can write.
#include "tests/tour/Tour.h"

#include "app/AutomationEditing.h"
#include "app/AutomationInput.h"
#include "app/FormMain.h"
#include "platform/Cp1252.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using tour::TTour;

// The project's tables a road writes.
constexpr const char* Written[] = {"device_blob",  "device_parameter", "device_object", "main_group",
                                   "middle_group", "sub_group",        "sub_to_object"};

const std::string Unchanged = "Das Ger\xE4t ist unver\xE4ndert.";

// What a road leaves in the project, row by row.
std::string ProjectRows(const std::string& path)
{
    host::TProjectDatabase project(path);
    std::string rows;
    for (const char* table : Written) {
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

// Counts the project's row writes; refuses the one of that number (0: none).
void PlanRefusal(const std::string& path, int refused)
{
    host::TProjectDatabase project(path);
    project.Sql().Execute("CREATE TABLE IF NOT EXISTS refusal_plan (refused INTEGER, seen INTEGER)");
    project.Sql().Execute("DELETE FROM refusal_plan");
    project.Sql().Execute("INSERT INTO refusal_plan VALUES (" + std::to_string(refused) + ", 0)");
    for (const char* table : Written)
        for (const char* write : {"INSERT", "UPDATE", "DELETE"}) {
            const std::string name = std::string("refusal_") + table + "_" + write;
            project.Sql().Execute("DROP TRIGGER IF EXISTS " + name);
            project.Sql().Execute("CREATE TRIGGER " + name + " BEFORE " + write + " ON " + table
                                  + " BEGIN UPDATE refusal_plan SET seen = seen + 1;"
                                    " SELECT RAISE(ABORT, 'refused by the project') FROM refusal_plan"
                                    " WHERE seen = refused; END");
        }
}

int WritesSeen(const std::string& path)
{
    host::TProjectDatabase project(path);
    host::TSqlStatement query(project.Sql(), "SELECT seen FROM refusal_plan");
    return query.Step() ? query.Int(0) : -1;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "[" + text + "] ";
    return joined;
}

struct Road {
    const char* name;
    // The person's steps, on a tour that shows the device.
    std::function<void(TTour&)> take;
    // What the person did before, stored in the project before the road.
    std::function<void(TTour&)> prepare = {};
};

// The window fills the main window, which is active, as a person works with it.
void Show(TTour& tour)
{
    // The first click of this program is no double click with the last one of the program
    // before at the same place: a person's pause between the two.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    tour.Main().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    tour.Window().parentWidget()->showMaximized();
    tour.Main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tour.Main())) << "the main window did not become active";
    TTour::Pump();
}

void SwitchOn(TTour& tour, const char* assignment)
{
    TAutomationInput input(tour.Main());
    ASSERT_EQ(AutomationEditing::Click(tour.Main(), input, tour.Main().AktDevInst->GetDevice()->GetName(true)), "");
    TTour::Pump();
    EXPECT_EQ(AutomationEditing::SetCell(tour.Main(), input, assignment), "") << assignment;
}

class WholeRoad : public ::testing::TestWithParam<Road> {
protected:
    // The road on a fresh program whose project refuses the write of that number (0: none);
    // whether the project then holds the road.
    struct Outcome {
        bool Changed = false;
        int Seen = 0;
        std::vector<std::string> Boxes;
    };
    Outcome Take(int refused)
    {
        TTour tour(tour::TTourStart{}, "unused");
        Show(tour);
        const std::string project = tour.Project();
        if (GetParam().prepare) {
            tour.Ui().OnModal([](QWidget&) { return static_cast<int>(platform::IDYES); });
            GetParam().prepare(tour);
            TTour::Pump();
        }
        PlanRefusal(project, refused);
        const std::string before = ProjectRows(project);
        const std::string backup = tour.Main().AktDevInst->AutoSaveFile;
        const bool backupThere = platform::IsFile(backup);
        const std::string backupBefore = backupThere ? platform::ReadWholeFile(backup) : std::string();
        Outcome outcome;
        tour.Ui().OnModal([&outcome](QWidget& shown) {
            if (const auto* box = qobject_cast<QMessageBox*>(&shown))
                outcome.Boxes.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
            return static_cast<int>(platform::IDYES);
        });
        GetParam().take(tour);
        TTour::Pump();
        outcome.Changed = ProjectRows(project) != before;
        outcome.Seen = WritesSeen(project);
        if (refused > 0 && !outcome.Changed) {
            EXPECT_EQ(platform::IsFile(backup), backupThere) << "write " << refused;
            if (backupThere) {
                EXPECT_EQ(platform::ReadWholeFile(backup), backupBefore) << "write " << refused;
            }
        }
        tour.Ui().OnModal({});
        return outcome;
    }
};

TEST_P(WholeRoad, EachRefusedWriteLeavesTheProjectAsBefore)
{
    const Outcome whole = Take(0);
    ASSERT_TRUE(whole.Changed) << "the road writes nothing";
    const int writes = whole.Seen;
    ASSERT_GT(writes, 0);
    // Every write of a short road; of a long one the first ones, the last and some between.
    std::vector<int> rows;
    for (int row = 1; row <= writes; row += row < 4 ? 1 : std::max(1, writes / 4))
        rows.push_back(row);
    if (rows.back() != writes)
        rows.push_back(writes);
    for (const int row : rows) {
        const Outcome refused = Take(row);
        EXPECT_FALSE(refused.Changed) << "write " << row << " of " << writes << " refused, the rest stayed";
        EXPECT_TRUE(std::any_of(refused.Boxes.begin(), refused.Boxes.end(),
                                [](const std::string& text) { return text.find(Unchanged) != std::string::npos; }))
            << "write " << row << ": no box says the device is unchanged; boxes: "
            << platform::ToQString(Joined(refused.Boxes)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FunctionSwitch, WholeRoad,
                         ::testing::Values(Road{"Scenes", [](TTour& tour) { SwitchOn(tour, "Szenen-Funktion=Ja"); }},
                                           Road{"TimeSwitch", [](TTour& tour) { SwitchOn(tour, "Schaltuhr 1=Ja"); }},
                                           Road{"ExtensionUnit",
                                                [](TTour& tour) { SwitchOn(tour, "Reglernebenstellen-Funktion=Ja"); }}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Reset, WholeRoad,
                         ::testing::Values(Road{"Defaults", [](TTour& tour) { tour.Trigger("ADefault"); },
                                                [](TTour& tour) { SwitchOn(tour, "Szenen-Funktion=Ja"); }}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// While the road asks, the project is free: another writer writes without waiting.
TEST(QuestionBeforeTheLock, AnotherWriterWritesWhileTheKeyAsksToKeepItsLinks)
{
    TTour tour(tour::TTourStart{}, "unused");
    Show(tour);
    ASSERT_TRUE(tour.Select("Taste 3"));
    TDataBasis* key = tour.Object("Taste 3");
    ASSERT_NE(key, nullptr);
    TEtsObjekt* object = nullptr;
    for (const auto& [handle, data] : tour.Main().AktDevInst->GetDataPointerMap())
        if (auto* candidate = dynamic_cast<TEtsObjekt*>(data);
            candidate && candidate->GetParentHandle() == key->GetHandle())
            object = candidate;
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(tour.Main().AktDevInst->LinkToSubGroup(2, object->GetHandle(), true));
    int asked = 0;
    std::vector<std::string> refusals;
    tour.Ui().OnModal([&](QWidget&) {
        ++asked;
        host::TProjectDatabase other(tour.Project());
        sqlite3_busy_timeout(other.Sql().Handle(), 0);
        try {
            other.Sql().Execute("UPDATE project SET name = name");
        } catch (const host::E_Sql& e) {
            refusals.push_back(e.what());
        }
        return static_cast<int>(platform::IDYES);
    });
    tour.SetCell("Funktion der Taste=Keine Funktion");
    TTour::Pump();
    tour.Ui().OnModal({});
    EXPECT_GT(asked, 0) << "no question came";
    EXPECT_TRUE(refusals.empty()) << refusals.front();
}

} // namespace
