/*
 * Checks the product template, the list of parameters each with a display order, a default and the
 * objects of each value, and the code that uses it. FillProductTemplate writes the template into a
 * project whole or not at all; a temporary trigger that refuses one insert tests this.
 * TEtsDeviceParam reads and sets the parameters of device 2 through a TEts2CdiFaults link: it
 * makes the objects of a chosen value and drops those of the old value together with their links,
 * and injected read and write failures check its error codes. The progress dialogs are checked
 * against a scripted UI, and the etshost program's init and dump commands are run as a separate
 * process.
 */
#include "projectdb/DemoProject.h"
#include "projectdb/ProductTemplate.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostdata/EtsProgressDialog.h"
#include "outside/hostlink/Ets2CdiFaults.h"
#include "outside/progresslib/DlgProgress.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlTransaction.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <sqlite3.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using CallKind = testsupport::ScriptedUi::CallKind;

// The device the parameter tests work on; DeviceParamId and the dump name it as device 2.
constexpr std::int32_t Wohnen = 2;

// Returns the template parameter with that display order, the first one if several match, or
// nullptr.
const host::TTemplateParameter* Find(int displayOrder)
{
    for (const host::TTemplateParameter& parameter : host::ProductTemplate())
        if (parameter.DisplayOrder == displayOrder)
            return &parameter;
    return nullptr;
}

// The objects of one value of a parameter: number -> type.
std::map<int, int> ObjectsOf(int displayOrder, int value)
{
    // An unknown display order, or a value with no objects, gives an empty map, so the checks fail
    // on content instead of on a null parameter.
    std::map<int, int> objects;
    if (const host::TTemplateParameter* parameter = Find(displayOrder))
        for (const host::TTemplateObject& object : parameter->Objects)
            if (object.Value == value)
                objects[object.Number] = object.Type;
    return objects;
}

TEST(ProductTemplate, TheDisplayOrdersAreUniqueAndAscendingWithDefaultsOfNoObjects)
{
    // previous starts at 0, so the first display order must be positive. The default value is 0
    // while every object's value is above 0, so a new device's defaults bring no objects.
    int previous = 0;
    for (const host::TTemplateParameter& parameter : host::ProductTemplate()) {
        EXPECT_LT(previous, parameter.DisplayOrder);
        previous = parameter.DisplayOrder;
        EXPECT_EQ(0, parameter.DefaultValue) << parameter.DisplayOrder;
        EXPECT_FALSE(parameter.Objects.empty()) << parameter.DisplayOrder;
        std::set<std::pair<int, int>> seen; // value, number
        for (const host::TTemplateObject& object : parameter.Objects) {
            EXPECT_GT(object.Value, 0);
            // A value may not list one object number twice.
            EXPECT_TRUE(seen.insert({object.Value, object.Number}).second) << parameter.DisplayOrder;
            EXPECT_GE(object.Type, 0);
            EXPECT_LE(object.Type, 15);
        }
    }
}

TEST(ProductTemplate, TheObjectsTheFunctionsRelyOnAreThere)
{
    // The fixed objects of a new device; time and date with and without the clock.
    EXPECT_EQ((std::map<int, int>{{57, 9}}), ObjectsOf(3300, 1));
    EXPECT_EQ((std::map<int, int>{{57, 9}}), ObjectsOf(3300, 2));
    EXPECT_EQ((std::map<int, int>{{58, 9}}), ObjectsOf(3305, 1));
    EXPECT_EQ((std::map<int, int>{{58, 9}}), ObjectsOf(3305, 2));
    EXPECT_FALSE(ObjectsOf(4100, 1).empty());
    // The objects whose flag cells the extension unit enables.
    const std::map<int, int> flagCells = {{3050, 28}, {3060, 32}, {3260, 52}, {3070, 33},
                                          {3100, 36}, {3110, 37}, {3120, 38}, {3240, 50}};
    // 3050 and 3100 carry their flag-cell objects at value 3, the others at value 2.
    for (const auto& [displayOrder, number] : flagCells)
        EXPECT_TRUE(ObjectsOf(displayOrder, displayOrder == 3050 || displayOrder == 3100 ? 3 : 2).contains(number))
            << displayOrder;
    // The fan stages' display: "3 x 1 Bit" (value 1) three 1-bit objects, "1 Byte" (value 2) one
    // 1-byte object.
    EXPECT_EQ((std::map<int, int>{{54, 0}, {55, 0}, {56, 0}}), ObjectsOf(3280, 1));
    // Value 2 of the fan stages is one object, 54, of type 7.
    EXPECT_EQ((std::map<int, int>{{54, 7}}), ObjectsOf(3280, 2));
    // The temperature alarms.
    EXPECT_TRUE(ObjectsOf(4500, 1).contains(79));
    EXPECT_TRUE(ObjectsOf(4550, 1).contains(80));
    // Every value the controller sets has its objects.
    for (int value = 1; value <= 12; ++value)
        EXPECT_EQ(1u, ObjectsOf(3160, value).size()) << value;
    for (int value = 1; value <= 7; ++value)
        EXPECT_EQ(1u, ObjectsOf(3200, value).size()) << value;
    for (int value = 1; value <= 6; ++value) {
        EXPECT_EQ(1u, ObjectsOf(3170, value).size()) << value;
        EXPECT_EQ(1u, ObjectsOf(3180, value).size()) << value;
    }
    for (int value = 1; value <= 5; ++value)
        EXPECT_EQ(1u, ObjectsOf(3220, value).size()) << value;
    // Keys, rockers, their states, time switches, the room-temperature time switch, the scenes.
    for (int key = 1; key <= 10; ++key) {
        // Key k sits at display order 100·k with two objects, and its state at 4610 + 10·(k-1):
        // key 1 at 4610, key 10 at 4700.
        EXPECT_EQ(2u, ObjectsOf(100 * key, 1).size()) << key;
        EXPECT_EQ(1u, ObjectsOf(4610 + 10 * (key - 1), 1).size()) << key;
    }
    for (int rocker = 1; rocker <= 5; ++rocker) {
        // Rocker r sits at 2100 + 100·(r-1) with two objects and its state at 1700 + 10·(r-1), so
        // rocker 5 is at 2500 and 1740.
        EXPECT_EQ(2u, ObjectsOf(2100 + 100 * (rocker - 1), 1).size()) << rocker;
        EXPECT_EQ(1u, ObjectsOf(1700 + 10 * (rocker - 1), 1).size()) << rocker;
    }
    for (int displayOrder : {3510, 3520, 3530, 3540, 3600, 4060, 3000, 3010, 3030, 3040, 3080,
                             3090, 3130, 3140, 3150, 3190, 3210, 3230, 3250, 3270, 3280})
        EXPECT_FALSE(ObjectsOf(displayOrder, 1).empty()) << displayOrder;
}

// A statement of the template that fails: the table whose insert a trigger refuses, and after
// how many rows of it.
struct FailingInsert {
    // The table name, pasted unquoted into the trigger's SQL.
    const char* Table;
    // How many inserts into Table succeed before the refused one.
    int After;
};

// Names a case for gtest; for example, parameter and 40 give parameterAfter40.
std::string CaseName(const FailingInsert& insert)
{
    return std::string(insert.Table) + "After" + std::to_string(insert.After);
}

// The demo project without the template; a trigger makes one insert of the template fail.
class TemplateFailure : public ::testing::TestWithParam<FailingInsert> {
protected:
    // Count runs while the SQL text is built, before the trigger exists, so the limit is the
    // table's present rows plus After. With 100 rows and After 40, inserts succeed until the table
    // holds 140, and the 141st is refused. The trigger is TEMP and lives only on project_'s
    // connection, so the template must be filled through project_->Sql() for it to fire.
    TemplateFailure() : path_(dir_.file("demo.ets"))
    {
        host::TProjectDatabase::CreateFile(
            path_, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, dir_.path().string() + "/"); });
        project_ = std::make_unique<host::TProjectDatabase>(path_);
        const FailingInsert& insert = GetParam();
        project_->Sql().Execute(std::string("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.") + insert.Table
                                + " WHEN (SELECT count(*) FROM main." + insert.Table
                                + ") >= " + std::to_string(Count(insert.Table) + insert.After)
                                + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    // Returns -1 if the count yields no row.
    std::int64_t Count(const std::string& table)
    {
        host::TSqlStatement query(project_->Sql(), "SELECT count(*) FROM " + table);
        return query.Step() ? query.Int64(0) : -1;
    }
    // The rows of the tables the template fills.
    std::vector<std::int64_t> Rows()
    {
        // The counts come in a fixed order, so the results of two calls compare as vectors.
        std::vector<std::int64_t> rows;
        for (const char* table : {"parameter", "comm_object", "device_parameter", "device_object"})
            rows.push_back(Count(table));
        return rows;
    }

    testsupport::TempDir dir_;
    std::string path_;
    std::unique_ptr<host::TProjectDatabase> project_;
};

TEST_P(TemplateFailure, LeavesNoPartOfTheTemplate)
{
    const std::vector<std::int64_t> before = Rows();
    // The refused insert surfaces as E_Sql; every table keeps its count, and autocommit is back
    // on.
    EXPECT_THROW(host::FillProductTemplate(project_->Sql(), 1), host::E_Sql);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(sqlite3_get_autocommit(project_->Sql().Handle())) << "a transaction was left open";
}

TEST_P(TemplateFailure, WithinATransactionLeavesNoPartOfItAndTheTransactionGoesOn)
{
    const std::vector<std::int64_t> before = Rows();
    // An outer transaction with a write of its own: the failed fill must undo only its own rows
    // and leave the transaction open, so the commit still stores version 7.
    host::TSqlTransaction transaction(project_->Sql());
    project_->Sql().Execute("UPDATE host_info SET version = 7 WHERE id = 1");
    EXPECT_THROW(host::FillProductTemplate(project_->Sql(), 1), host::E_Sql);
    EXPECT_EQ(Rows(), before);
    transaction.Commit();
    host::TSqlStatement version(project_->Sql(), "SELECT version FROM host_info WHERE id = 1");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int64(0), 7);
}

// The insert is refused at the first parameter row, after 40 parameters, after 100 comm objects,
// or after 30 device parameters.
INSTANTIATE_TEST_SUITE_P(Table, TemplateFailure,
                         ::testing::Values(FailingInsert{"parameter", 0}, FailingInsert{"parameter", 40},
                                           FailingInsert{"comm_object", 100}, FailingInsert{"device_parameter", 30}),
                         [](const auto& info) { return CaseName(info.param); });

TEST(ProductTemplate, IsFilledWholeOnce)
{
    const testsupport::TempDir dir;
    const std::string path = dir.file("demo.ets");
    host::TProjectDatabase::CreateFile(
        path, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, dir.path().string() + "/"); });
    host::TProjectDatabase project(path);
    const auto parameters = [&project] {
        host::TSqlStatement count(project.Sql(), "SELECT count(*) FROM parameter WHERE program_id = 1");
        return count.Step() ? count.Int64(0) : -1;
    };
    const std::int64_t before = parameters();
    // A fill with no trigger adds one parameter row of program 1 for each template entry.
    host::FillProductTemplate(project.Sql(), 1);
    EXPECT_EQ(parameters() - before, static_cast<std::int64_t>(host::ProductTemplate().size()));
    EXPECT_TRUE(sqlite3_get_autocommit(project.Sql().Handle())) << "a transaction was left open";
}

// A project as etshost init makes it, with its host link and device-parameter object.
class DeviceParamTest : public ::testing::Test {
protected:
    // The project is filled with the demo and the template inside CreateFile. parameters_ keeps
    // the raw pointer link_.get(), and members are destroyed in reverse order, so parameters_ goes
    // before the link it uses.
    DeviceParamTest() : path_(dir_.file("demo.ets"))
    {
        host::TProjectDatabase::CreateFile(path_, [&](host::TSqlDatabase& db) {
            host::FillDemoProject(db, dir_.path().string() + "/");
            host::FillProductTemplate(db, 1);
        });
        link_ = std::make_unique<TEts2CdiFaults>(path_);
        parameters_ = std::make_unique<TEtsDeviceParam>(link_.get(), Wohnen);
    }

    // Opens a connection of its own for each query; returns -99 when no row comes back.
    std::int64_t Query(const std::string& sql)
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(), sql);
        return query.Step() ? query.Int64(0) : -99;
    }
    void Execute(const std::string& sql)
    {
        host::TProjectDatabase project(path_);
        project.Sql().Execute(sql);
    }
    // The object numbers, in list order.
    std::vector<int> Numbers(const std::list<tagDAL_OBJECT_INFO>& objects)
    {
        std::vector<int> numbers;
        for (const tagDAL_OBJECT_INFO& object : objects)
            numbers.push_back(object.ObjectNumber);
        return numbers;
    }
    // The device_parameter row of device 2 for that display order.
    std::int64_t DeviceParamId(int displayOrder)
    {
        return Query("SELECT dp.id FROM device_parameter dp JOIN parameter p ON p.id = dp.parameter_id "
                     "WHERE dp.device_id = 2 AND p.display_order = "
                     + std::to_string(displayOrder));
    }

    testsupport::TempDir dir_;
    std::string path_;
    std::unique_ptr<TEts2CdiFaults> link_;
    std::unique_ptr<TEtsDeviceParam> parameters_;
};

TEST_F(DeviceParamTest, EveryDeviceHasTheParametersWithoutObjects)
{
    // Device 1 has three parameter rows beyond the template's.
    EXPECT_EQ(static_cast<std::int64_t>(host::ProductTemplate().size()) + 3,
              Query("SELECT count(*) FROM device_parameter WHERE device_id = 1"));
    // Every default is 0, a value with no objects, so no device object exists.
    EXPECT_EQ(0, Query("SELECT count(*) FROM device_object"));
    std::int32_t value = -1;
    std::list<tagDAL_OBJECT_INFO> objects;
    // 3300 reads its default 0 and no objects.
    EXPECT_EQ(DEVICE_PARAM_OK, parameters_->GetDeviceParamData(3300, value, objects));
    EXPECT_EQ(0, value);
    EXPECT_TRUE(objects.empty());
}

TEST_F(DeviceParamTest, SettingAValueMakesItsObjectsAndDeliversThem)
{
    std::list<tagDAL_OBJECT_INFO> objects;
    // Value 1 of 4100 makes objects 73 and 74 for device 2 and delivers them with their names,
    // function texts, type and the ids of their rows.
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(4100, 1, objects));
    ASSERT_EQ((std::vector<int>{73, 74}), Numbers(objects));
    const tagDAL_OBJECT_INFO& text = objects.front();
    EXPECT_EQ("Anzeige Text", text.Name);
    EXPECT_EQ("Empfangen", text.FunctionText);
    EXPECT_EQ(1, text.ParameterValue);
    EXPECT_EQ(14, text.ObjectType);
    EXPECT_EQ(DeviceParamId(4100), text.DeviceParamId);
    EXPECT_EQ(Query("SELECT id FROM parameter WHERE display_order = 4100"), text.ParameterId);
    EXPECT_EQ(Query("SELECT id FROM device_object WHERE number = 73"), text.DeviceObjectId);
    EXPECT_EQ(Query("SELECT comm_object_id FROM device_object WHERE number = 73"), text.CommObjectId);
    // A new object is made with its comm flag set and active.
    EXPECT_EQ(1, Query("SELECT comm_flag FROM device_object WHERE number = 73"));
    EXPECT_EQ(1, Query("SELECT active FROM device_object WHERE number = 73"));
    EXPECT_EQ(0, Query("SELECT count(*) FROM device_object WHERE device_id <> 2"));

    std::int32_t value = 0;
    std::list<tagDAL_OBJECT_INFO> again{tagDAL_OBJECT_INFO{}};
    // The read appends to the list: the empty entry put in first stays at the front with number 0.
    EXPECT_EQ(DEVICE_PARAM_OK, parameters_->GetDeviceParamData(4100, value, again));
    EXPECT_EQ(1, value);
    EXPECT_EQ((std::vector<int>{0, 73, 74}), Numbers(again)); // appended
}

TEST_F(DeviceParamTest, AnotherValueReplacesTheObjectsAndTheirLinks)
{
    std::list<tagDAL_OBJECT_INFO> objects;
    // Value 1 of 3300 makes object 57; the next line adds a link from sub group 1 to it by hand.
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(3300, 1, objects));
    const std::int32_t first = objects.front().DeviceObjectId;
    Execute("INSERT INTO sub_to_object (sub_group_id, device_object_id) VALUES (1, " + std::to_string(first) + ")");
    // Setting value 1 again through the link answers CO_PARAMETER_SET and keeps the link.
    EXPECT_EQ(CO_PARAMETER_SET,
              link_->CoSetDeviceParameterValueLong(static_cast<std::int32_t>(DeviceParamId(3300)), 1, false, false));
    EXPECT_EQ(1, Query("SELECT count(*) FROM sub_to_object"));

    objects.clear();
    // Value 2 replaces the object with its Senden object and drops the old object's link.
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(3300, 2, objects));
    ASSERT_EQ(1u, objects.size());
    EXPECT_EQ("Senden", objects.front().FunctionText);
    EXPECT_EQ(2, objects.front().ParameterValue);
    EXPECT_EQ(0, Query("SELECT count(*) FROM sub_to_object"));
    EXPECT_EQ(1, Query("SELECT count(*) FROM device_object WHERE device_id = 2"));

    objects.clear();
    // Value 0 has no objects: the device's object is removed and the stored value is 0.
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(3300, 0, objects));
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(0, Query("SELECT count(*) FROM device_object"));
    EXPECT_EQ(0, Query("SELECT value FROM device_parameter WHERE id = " + std::to_string(DeviceParamId(3300))));
}

TEST_F(DeviceParamTest, InactiveObjectsAreNotReported)
{
    std::list<tagDAL_OBJECT_INFO> objects;
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(4100, 1, objects));
    // An object made inactive stays in the table, but the read does not deliver it.
    Execute("UPDATE device_object SET active = 0 WHERE number = 74");
    objects.clear();
    std::int32_t value = 0;
    EXPECT_EQ(DEVICE_PARAM_OK, parameters_->GetDeviceParamData(4100, value, objects));
    EXPECT_EQ((std::vector<int>{73}), Numbers(objects));
}

TEST_F(DeviceParamTest, FailuresGiveTheirCodesAndLeaveTheOutputsAlone)
{
    std::int32_t value = 7;
    std::list<tagDAL_OBJECT_INFO> objects;
    // 1234 is no display order and Unbekannt is no name; value keeps 7.
    EXPECT_EQ(DEVICE_PARAM_NOT_FOUND, parameters_->GetDeviceParamData(1234, value, objects));
    EXPECT_EQ(DEVICE_PARAM_NOT_FOUND, parameters_->SetDeviceParamData(1234, 1, objects));
    EXPECT_EQ(DEVICE_PARAM_NOT_FOUND, parameters_->SetDeviceParamData("Unbekannt", 1));
    EXPECT_EQ(7, value);

    // A failing parameter write gives DEVICE_PARAM_CREATE_ERROR.
    link_->FailWrites(TCoCall::SetParameter, CO_PARAMETER_FAILED);
    EXPECT_EQ(DEVICE_PARAM_CREATE_ERROR, parameters_->SetDeviceParamData(4100, 1, objects));
    link_->Heal();
    // A failing read of device objects or of parameters gives DEVICE_PARAM_ERROR and writes
    // nothing to value or objects.
    link_->FailReads(TDalKind::DeviceObject, DAL_ERR);
    EXPECT_EQ(DEVICE_PARAM_ERROR, parameters_->GetDeviceParamData(4100, value, objects));
    link_->Heal();
    link_->FailReads(TDalKind::Parameter, DAL_ERR);
    EXPECT_EQ(DEVICE_PARAM_ERROR, parameters_->GetDeviceParamData(4100, value, objects));
    EXPECT_EQ(7, value);
    EXPECT_TRUE(objects.empty());

    // A TEtsDeviceParam without a link fails its read.
    const TEtsDeviceParam unlinked(nullptr, Wohnen);
    EXPECT_EQ(DEVICE_PARAM_ERROR, unlinked.GetDeviceParamData(4100, value, objects));
    // 999999 names no device parameter row.
    EXPECT_EQ(CO_PARAMETER_FAILED, link_->CoSetDeviceParameterValueLong(999999, 1, false, false));
}

// The whole device read at once gives, for every display order, what the read of that one gives;
// a parameter of another program as well.
TEST_F(DeviceParamTest, AllParametersAtOnceAreWhatEachReadAloneGives)
{
    std::list<tagDAL_OBJECT_INFO> made;
    // 4100 is set to value 1 and 3300 to value 2. Object 74 is then made inactive, and 3300's
    // parameter is moved to a new program, so the whole read must not depend on program 1.
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(4100, 1, made));
    ASSERT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData(3300, 2, made));
    Execute("UPDATE device_object SET active = 0 WHERE number = 74");
    Execute("INSERT INTO program (id, product_id, name) SELECT MAX(id) + 1, MIN(product_id), 'Anderes' FROM program");
    Execute("UPDATE parameter SET program_id = (SELECT MAX(id) FROM program) WHERE display_order = 3300");

    // AllDeviceParamData maps each display order of device 2 to its value and objects, or holds
    // nothing when a read fails.
    const auto all = parameters_->AllDeviceParamData();
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(static_cast<std::int64_t>(all->size()),
              Query("SELECT count(DISTINCT p.display_order) FROM device_parameter dp "
                    "JOIN parameter p ON p.id = dp.parameter_id WHERE dp.device_id = 2"));
    for (const auto& [displayOrder, data] : *all) {
        std::int32_t value = -1;
        std::list<tagDAL_OBJECT_INFO> objects;
        ASSERT_EQ(DEVICE_PARAM_OK, parameters_->GetDeviceParamData(displayOrder, value, objects)) << displayOrder;
        EXPECT_EQ(data.Value, value) << displayOrder;
        ASSERT_EQ(data.Objects.size(), objects.size()) << displayOrder;
        // Walks the single read's list alongside the whole read's objects; the sizes were checked
        // equal first.
        auto one = objects.begin();
        for (const tagDAL_OBJECT_INFO& object : data.Objects) {
            EXPECT_EQ(object.DeviceObjectId, one->DeviceObjectId) << displayOrder;
            EXPECT_EQ(object.DeviceParamId, one->DeviceParamId) << displayOrder;
            EXPECT_EQ(object.CommObjectId, one->CommObjectId) << displayOrder;
            EXPECT_EQ(object.Name, one->Name) << displayOrder;
            ++one;
        }
    }
    // The moved parameter still reads 2, and the inactive object 74 is left out.
    EXPECT_EQ(all->at(3300).Value, 2);
    EXPECT_EQ(Numbers(all->at(4100).Objects), std::vector<int>{73});

    // A failing read of comm objects or of parameters makes the whole read give nothing.
    link_->FailReads(TDalKind::CommObject, DAL_ERR);
    EXPECT_FALSE(parameters_->AllDeviceParamData().has_value());
    link_->Heal();
    link_->FailReads(TDalKind::Parameter, DAL_ERR);
    EXPECT_FALSE(parameters_->AllDeviceParamData().has_value());
}

TEST_F(DeviceParamTest, AParameterIsSetByNameToo)
{
    // The name DeviceId sets the parameter read back here at display order 62.
    EXPECT_EQ(DEVICE_PARAM_OK, parameters_->SetDeviceParamData("DeviceId", 1));
    std::int32_t value = 0;
    EXPECT_FALSE(parameters_->GetDeviceParamData(62, value));
    EXPECT_EQ(1, value);
}

TEST(EtsProgressDialog, ShowsPositionsWithTheTextsAndKeepsTheCancel)
{
    testsupport::ScriptedUi ui;
    // The scripted UI cancels when the progress reaches step 30.
    ui.CancelProgressAtStep(30);
    {
        // Creating the meter opens the progress; leaving the scope closes it.
        TEtsProgressDialog meter(nullptr, 2);
        EXPECT_TRUE(ui.progressOpen());
        meter.EtsMeterSetText("Import");
        meter.EtsMeterSetPosition(10);
        // The texts join as lines in a fixed order, Text, then Text1, then Text2, whatever order
        // they were set in.
        meter.EtsMeterSetText2("Objekt 1");
        meter.EtsMeterSetPosition(20);
        EXPECT_FALSE(meter.EtsGetAbortFlag());
        meter.EtsMeterSetText1("Ger\xE4t");
        meter.EtsMeterSetPosition(30);
        // The cancel at 30 sets the abort flag, and it stays set at later positions.
        EXPECT_TRUE(meter.EtsGetAbortFlag());
        meter.EtsMeterSetPosition(400);
        EXPECT_TRUE(meter.EtsGetAbortFlag());
    }
    EXPECT_FALSE(ui.progressOpen());
    const auto steps = ui.calls(CallKind::ProgressStep);
    ASSERT_EQ(4u, steps.size());
    EXPECT_EQ(10, steps[0].value);
    EXPECT_EQ("Import", steps[0].text);
    EXPECT_EQ("Import\nObjekt 1", steps[1].text);
    EXPECT_EQ("Import\nGer\xE4t\nObjekt 1", steps[2].text);
    // Position 400 is shown as 100 of 100 steps.
    EXPECT_EQ(100, steps[3].value);
    EXPECT_EQ(100, steps[3].stepCount);
}

TEST(DlgProgress, ShowsTheRecordsTextsAndTellsTheOwnerOfACancel)
{
    testsupport::ScriptedUi ui;
    testsupport::RecordingWindow owner;
    RecDlgProgress progress;
    progress.Caption = "Import";
    progress.Text = "Lade Daten";
    progress.StepCount = 6;
    progress.Owner = owner.handle();
    // The step at 2 is the one the scripted UI cancels.
    ui.CancelProgressAtStep(2);
    StartDlgProgress(progress);
    progress.Text = "Lade Daten...\nErzeuge ETS-Objekte";
    SetDlgProgress(2, progress);
    StopDlgProgress();
    const auto calls = ui.calls();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(CallKind::ProgressStart, calls[0].kind);
    EXPECT_EQ("Import", calls[0].caption);
    EXPECT_EQ(6, calls[0].stepCount);
    EXPECT_EQ("Lade Daten...\nErzeuge ETS-Objekte", calls[1].text);
    EXPECT_EQ(2, calls[1].value);
    EXPECT_EQ(CallKind::ProgressStop, calls[2].kind);
    // The cancel reaches the owner as a posted message, so it shows only after the posted messages
    // are delivered: WM_USER_PROGRESSCANCEL with lParam 1.
    testsupport::DeliverPostedMessages();
    ASSERT_EQ(1u, owner.messages().size());
    EXPECT_EQ(WM_USER_PROGRESSCANCEL, owner.messages()[0].message);
    EXPECT_EQ(1, owner.messages()[0].lParam);
}

struct TRun {
    // Stays -1 until the process has run.
    int ExitCode = -1;
    std::string Out;
};

// Runs the built etshost at ETSHOST_PATH, waiting without a time limit, and keeps its exit code
// and standard output.
TRun RunEtsHost(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ETSHOST_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(-1));
    return {process.exitCode(), process.readAllStandardOutput().toStdString()};
}

TEST(EtsHostTemplate, ADumpListsTheParametersAndTheObjectsOfTheirValues)
{
    testsupport::TempDir dir;
    const QString path = QString::fromStdString(dir.file("demo.ets"));
    ASSERT_EQ(0, RunEtsHost({"init", "--db", path}).ExitCode);
    {
        // The link lives in a scope of its own, so it is closed before the dump runs in the other
        // process.
        TEts2Cdi_Extended1 link(path.toStdString());
        const TEtsDeviceParam parameters(&link, Wohnen);
        std::list<tagDAL_OBJECT_INFO> objects;
        ASSERT_EQ(DEVICE_PARAM_OK, parameters.SetDeviceParamData(3300, 1, objects));
        ASSERT_EQ(DEVICE_PARAM_OK, parameters.SetDeviceParamData(4100, 1, objects));
    }
    const TRun run = RunEtsHost({"dump", "--db", path, "device", "2"});
    ASSERT_EQ(0, run.ExitCode);
    // Parameters print as display order, name and value; objects print as number, name, function
    // text, type, flags and device object.
    for (const char* line :
         {"  60 Typnummer = 52", "  100 Taste 1 = 0", "  3300 Uhrzeit = 1", "  3305 Datum = 0", "  4100 Anzeige = 1",
          "  4700 Status Taste 10 = 0", "  57 Uhrzeit [Empfangen]  type 9, flags C----, device object 1\n",
          "  73 Anzeige Text [Empfangen]  type 14, flags C----", "  74 Anzeige Beleuchtung [Ein/Aus]  type 0"})
        EXPECT_NE(run.Out.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << run.Out;
    // Device 1 has no objects, and its 3300 keeps the default 0.
    const TRun other = RunEtsHost({"dump", "--db", path, "device", "1"});
    EXPECT_NE(other.Out.find("Objects:\n  none\n"), std::string::npos) << other.Out;
    EXPECT_NE(other.Out.find("  3300 Uhrzeit = 0"), std::string::npos) << other.Out;
}

} // namespace
