/*
 * Checks that ids in the listed tables are never handed out twice, and how project files of other
 * layouts are treated on open. The fixture fakes an earlier layout by editing the stored table
 * definitions directly. Opening through TProjectDatabase is what upgrades or refuses a file, so
 * each check first reads the file over a plain TSqlDatabase and then compares it after that open.
 * The last tests read each project's identity through the host link, before and after the file is
 * made anew or upgraded.
 */
#include "projectdb/ProjectDatabase.h"
#include "projectdb/ProjectSchema.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/DemoProject.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "platform/FileIo.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hosttest {
namespace {

// The tables whose ids must never come back.
const std::vector<std::string> IdTables = {
    "device", "device_parameter", "device_object", "main_group", "middle_group", "sub_group", "sub_to_object",
};

// Reads the first column of the first row; a query that yields no row is reported as a test
// failure naming the SQL.
std::int64_t Number(host::TSqlDatabase& db, const std::string& sql)
{
    host::TSqlStatement query(db, sql);
    EXPECT_TRUE(query.Step()) << sql;
    return query.Int64(0);
}

std::string Text(host::TSqlDatabase& db, const std::string& sql)
{
    host::TSqlStatement query(db, sql);
    return query.Step() ? query.Text(0) : std::string();
}

// Every row of every table, as text: what an upgrade must keep.
std::string Content(host::TSqlDatabase& db)
{
    // The table names are gathered in their own scope, so the listing statement is finished before
    // any per-table statement is prepared.
    std::vector<std::string> tables;
    {
        host::TSqlStatement query(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite_%' ORDER BY name");
        while (query.Step())
            tables.push_back(query.Text(0));
    }
    std::string content;
    for (const std::string& table : tables) {
        std::string row;
        {
            // Builds one text expression per row. For columns id and name it becomes quote(id) ||
            // '|' || quote(name). Using quote keeps NULL apart from the text 'NULL' and keeps
            // numbers apart from strings.
            host::TSqlStatement columns(db, "SELECT name FROM pragma_table_info('" + table + "')");
            while (columns.Step())
                row += (row.empty() ? "quote(" : " || '|' || quote(") + columns.Text(0) + ")";
        }
        content += "[" + table + "]\n";
        // ORDER BY 1 sorts on the first column, so the dump does not depend on how an upgrade
        // stored the rows physically.
        host::TSqlStatement dump(db, "SELECT " + row + " FROM " + table + " ORDER BY 1");
        while (dump.Step())
            content += dump.Text(0) + "\n";
    }
    return content;
}

class StableIdsTest : public DemoProjectTest {
protected:
    StableIdsTest() { AddObjects(); }

    // Turns the project back into one of layout 1, where ids were the highest plus one.
    void MakeEarlierLayout()
    {
        host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
        // With writable_schema on, the CREATE statements in sqlite_schema can be rewritten.
        // Without AUTOINCREMENT, SQLite gives a new row the highest rowid plus one again.
        db.Execute("PRAGMA writable_schema = ON");
        db.Execute("UPDATE sqlite_schema SET sql = replace(sql, ' AUTOINCREMENT', '') WHERE type = 'table'");
        db.Execute("PRAGMA writable_schema = OFF");
        // Clears the counters of ids already given out, as a file made without AUTOINCREMENT would
        // have none.
        db.Execute("DELETE FROM sqlite_sequence");
        // user_version 1 is what marks the file as the earlier layout.
        db.Execute("PRAGMA user_version = 1");
    }

    // Deletes the row of the highest id, reopens the project and puts the same row back with a
    // new id, which it answers with the deleted one.
    std::pair<std::int64_t, std::int64_t> DeleteHighestAndAddAgain(const std::string& table)
    {
        std::int64_t gone = 0;
        {
            host::TProjectDatabase project(path_);
            host::TSqlDatabase& db = project.Sql();
            // This connection is closed at the end of the scope, so the delete is committed before
            // the project is opened again.
            gone = Number(db, "SELECT max(id) FROM " + table);
            // CREATE TABLE AS keeps the column order, which the INSERT ... SELECT * below relies
            // on.
            db.Execute("CREATE TABLE kept AS SELECT * FROM " + table + " WHERE id = " + std::to_string(gone));
            db.Execute("DELETE FROM " + table + " WHERE id = " + std::to_string(gone));
        }
        host::TProjectDatabase project(path_);
        host::TSqlDatabase& db = project.Sql();
        // A NULL id makes SQLite pick the new id. Say ids 1 to 5 exist and 5 was deleted: with
        // AUTOINCREMENT the new id is 6, while the earlier layout would give 5 again.
        db.Execute("UPDATE kept SET id = NULL");
        db.Execute("INSERT INTO " + table + " SELECT * FROM kept");
        const std::int64_t made = db.LastInsertId();
        db.Execute("DROP TABLE kept");
        return {gone, made};
    }
};

TEST_F(StableIdsTest, NoIdComesBackAfterTheHighestRowWent)
{
    for (const std::string& table : IdTables) {
        const auto [gone, made] = DeleteHighestAndAddAgain(table);
        // The new id must lie above the deleted one, not merely differ from it.
        EXPECT_GT(made, gone) << table;
    }
}

TEST_F(StableIdsTest, AProjectOfTheEarlierLayoutIsUpgradedOnceAndKeepsEveryRow)
{
    MakeEarlierLayout();
    std::string before;
    {
        host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
        // Classified over a plain connection, because opening a TProjectDatabase would already
        // upgrade the file.
        ASSERT_EQ(host::ProjectSchema::TFileKind::Earlier, host::ProjectSchema::Classify(db));
        before = Content(db);
    }
    std::int64_t schema = 0;
    {
        // This open performs the upgrade.
        host::TProjectDatabase project(path_);
        host::TSqlDatabase& db = project.Sql();
        EXPECT_EQ(host::ProjectSchema::Version, Number(db, "PRAGMA user_version"));
        EXPECT_EQ(before, Content(db));
        for (const std::string& table : IdTables)
            EXPECT_NE(std::string::npos,
                      Text(db, "SELECT sql FROM sqlite_schema WHERE name = '" + table + "'").find("AUTOINCREMENT"))
                << table;
        // The upgrade must recreate these named indexes. The condition sql IS NOT NULL leaves out
        // the indexes SQLite makes by itself.
        EXPECT_EQ(3, Number(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL AND "
                                "name IN ('device_by_project', 'device_by_line', 'sub_to_object_by_object')"));
        EXPECT_EQ("ok", Text(db, "PRAGMA integrity_check"));
        EXPECT_EQ("", Text(db, "PRAGMA foreign_key_check"));
        // SQLite raises schema_version on every schema change, so an unchanged value on the next
        // open shows that nothing was rebuilt.
        schema = Number(db, "PRAGMA schema_version");
    }
    {
        host::TProjectDatabase again(path_);
        EXPECT_EQ(schema, Number(again.Sql(), "PRAGMA schema_version")) << "upgraded a second time";
    }
    // After the upgrade the tables must have AUTOINCREMENT behaviour, not just the keyword in
    // their definition.
    for (const std::string& table : IdTables) {
        const auto [gone, made] = DeleteHighestAndAddAgain(table);
        EXPECT_GT(made, gone) << table;
    }
}

TEST_F(StableIdsTest, AFailedUpgradeLeavesTheEarlierProjectAsItWas)
{
    MakeEarlierLayout();
    {
        // The last table to be upgraded has a layout the upgrade does not know.
        host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
        db.Execute("PRAGMA writable_schema = ON");
        db.Execute(
            "UPDATE sqlite_schema SET sql = replace(sql, 'INTEGER PRIMARY KEY,', 'INTEGER NOT NULL PRIMARY KEY,') "
            "WHERE name = 'sub_to_object'");
        db.Execute("PRAGMA writable_schema = OFF");
    }
    std::string before;
    {
        host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
        // The schema text is included, so a definition rewritten by a partial upgrade would show
        // up as a difference.
        before = Content(db) + Text(db, "SELECT group_concat(sql, ';') FROM sqlite_schema");
    }
    EXPECT_THROW(host::TProjectDatabase{path_}, host::E_ProjectDatabase);
    host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
    // The version must stay 1, so the next open tries the upgrade again.
    EXPECT_EQ(1, Number(db, "PRAGMA user_version"));
    EXPECT_EQ(before, Content(db) + Text(db, "SELECT group_concat(sql, ';') FROM sqlite_schema"));
}

TEST_F(StableIdsTest, AProjectOfANewerLayoutIsRefusedAndLeftAlone)
{
    {
        host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
        // One above the version this build knows.
        db.Execute("PRAGMA user_version = " + std::to_string(host::ProjectSchema::Version + 1));
    }
    // The raw bytes are compared, so even a header written by the refused open counts as a change.
    const std::string bytes = platform::ReadWholeFile(path_);
    try {
        host::TProjectDatabase project(path_);
        ADD_FAILURE() << "opened";
    } catch (const host::E_ProjectDatabase& e) {
        EXPECT_NE(std::string(e.what()).find("made by a newer etshost"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytes, platform::ReadWholeFile(path_));
}

// A project's identity, as the host link hands it over: what tells apart two projects made one
// after the other at the same path, whose ids are the same.
DAL_PROJECT ProjectRecord(const std::string& path)
{
    TEts2Cdi link(path);
    DAL_PROJECT project;
    // Reads project 1 through the host link, as the editor would see it.
    EXPECT_EQ(DAL_OK, link.DalGetProjectData(DAL_GET_BY_ID, 1, &project));
    return project;
}

TEST_F(StableIdsTest, AProjectMadeAnewAtThePathHasAnIdentityOfItsOwn)
{
    const DAL_PROJECT before = ProjectRecord(path_);
    EXPECT_EQ(32u, before.Identity.size()) << before.Identity;
    EXPECT_FALSE(before.MadeBeforeIdentity);
    // The identity is stored, not made anew on each read.
    EXPECT_EQ(before.Identity, ProjectRecord(path_).Identity) << "the identity changed on a second read";

    std::filesystem::remove(path_);
    // Made anew at the same path with the demo content, so project id 1 comes back while the
    // identity must not.
    host::TProjectDatabase::CreateFile(
        path_, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, dir_.path().string() + "/"); });
    const DAL_PROJECT after = ProjectRecord(path_);
    EXPECT_EQ(before.ProjectId, after.ProjectId);
    EXPECT_NE(before.Identity, after.Identity);
    EXPECT_FALSE(after.MadeBeforeIdentity);
}

TEST_F(StableIdsTest, AProjectOlderThanIdentitiesGetsOneOnceAndKeepsIt)
{
    {
        // Layout 4: the project table without the identity's columns.
        host::TSqlDatabase db(path_, host::TSqlDatabase::TOpenMode::Existing);
        // Dropping both columns and setting user_version 4 gives the file the layout that predates
        // identities.
        db.Execute("ALTER TABLE project DROP COLUMN identity");
        db.Execute("ALTER TABLE project DROP COLUMN made_before_identity");
        db.Execute("PRAGMA user_version = 4");
    }
    // Read first by a reader, as the editor's read-only link does.
    std::string identity;
    {
        // Even a read-only open upgrades the file, as the version check just below shows.
        host::TProjectDatabase reader(path_, host::TProjectDatabase::TAccess::ReadOnly);
        host::TSqlDatabase& db = reader.Sql();
        EXPECT_EQ(host::ProjectSchema::Version, Number(db, "PRAGMA user_version"));
        identity = Text(db, "SELECT identity FROM project WHERE id = 1");
        // The value 1 marks an identity given by the upgrade rather than at creation.
        EXPECT_EQ(1, Number(db, "SELECT made_before_identity FROM project WHERE id = 1"));
        EXPECT_EQ("", Text(db, "PRAGMA foreign_key_check"));
        // The rows that hang on the project are all there: its table was made anew under them.
        EXPECT_EQ(3, Number(db, "SELECT count(*) FROM device WHERE project_id = 1"));
        EXPECT_EQ(1, Number(db, "SELECT count(*) FROM area WHERE project_id = 1"));
    }
    EXPECT_EQ(32u, identity.size()) << identity;
    const DAL_PROJECT project = ProjectRecord(path_);
    EXPECT_EQ(identity, project.Identity);
    EXPECT_TRUE(project.MadeBeforeIdentity);
    {
        // Every row kept; a new project in the upgraded file gets an identity of its own.
        host::TProjectDatabase writer(path_);
        host::TSqlDatabase& db = writer.Sql();
        EXPECT_EQ(identity, Text(db, "SELECT identity FROM project WHERE id = 1"));
        // Neither identity column is given, so the project table itself has to supply a fresh
        // identity and a made_before_identity of 0.
        db.Execute("INSERT INTO project (id, name) VALUES (2, 'Other')");
        const std::string other = Text(db, "SELECT identity FROM project WHERE id = 2");
        EXPECT_EQ(32u, other.size());
        EXPECT_NE(identity, other);
        EXPECT_EQ(0, Number(db, "SELECT made_before_identity FROM project WHERE id = 2"));
    }
}

} // namespace
} // namespace hosttest
