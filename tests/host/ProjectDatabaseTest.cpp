/*
 * Checks the project database layer against real files in a temporary folder. Opening refuses
 * anything that is not an existing project, and creating never replaces a file and leaves none
 * behind when it fails. A new project has every table and runs in WAL mode. On the demo project
 * fixture, the tests cover transactions, schema rules and cascading deletes. Each test builds a
 * TProjectDatabase on a path, reaches the raw connection through Sql(), and runs statements,
 * transactions and the device-block helpers on it, while Count gives the row totals the assertions
 * compare.
 */
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"
#include "platform/FileIo.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// Pastes the table name straight into the SQL, so it suits only the fixed names the tests pass.
// count(*) yields one row even for an empty table, which is why Step is expected to succeed.
std::int64_t Count(host::TSqlDatabase& db, const std::string& table)
{
    host::TSqlStatement count(db, "SELECT count(*) FROM " + table);
    EXPECT_TRUE(count.Step());
    return count.Int64(0);
}

TEST(ProjectFile, OpeningAMissingFileFailsAndCreatesNothing)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("none.ets");
    // The path-only constructor must treat a missing file as an error, not as a new empty
    // database, and must not create the file.
    EXPECT_THROW(host::TProjectDatabase{path}, host::E_ProjectDatabase);
    EXPECT_FALSE(fs::exists(path));
}

TEST(ProjectFile, OpeningAFileThatIsNotAProjectFails)
{
    testsupport::TempDir dir;
    const std::string text = dir.file("text.ets");
    // Plain text and a sound SQLite database that lacks the project's tables must both be refused
    // with the same project error.
    platform::WriteFileAtomically(text, "not a database at all, just some text that is long enough");
    EXPECT_THROW(host::TProjectDatabase{text}, host::E_ProjectDatabase);

    const std::string other = dir.file("other.db");
    {
        host::TSqlDatabase db(other, host::TSqlDatabase::TOpenMode::CreateNew);
        db.Execute("CREATE TABLE device (id INTEGER PRIMARY KEY)");
    }
    EXPECT_THROW(host::TProjectDatabase{other}, host::E_ProjectDatabase);
}

TEST(ProjectFile, CreatingNeverReplacesWhatIsThere)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("taken.ets");
    platform::WriteFileAtomically(path, "keep me");
    // A null filler asks for an empty project. The existing file must cause an error and keep its
    // bytes.
    EXPECT_THROW(host::TProjectDatabase::CreateFile(path, nullptr), host::E_ProjectDatabase);
    EXPECT_EQ("keep me", platform::ReadWholeFile(path));

    // Not through a dangling symbolic link either.
    const std::string link = dir.file("link.ets");
    // The link points at a file that does not exist, so following it would create target.ets.
    fs::create_symlink(dir.file("target.ets"), link);
    EXPECT_THROW(host::TProjectDatabase::CreateFile(link, nullptr), host::E_ProjectDatabase);
    EXPECT_FALSE(fs::exists(dir.file("target.ets")));
}

TEST(ProjectFile, AFailedCreationLeavesNoFileBehind)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("broken.ets");
    // The filler's SQL error reaches the caller as E_Sql, not wrapped as E_ProjectDatabase.
    // Afterwards the folder must be empty: neither the project nor any side file may remain.
    EXPECT_THROW(host::TProjectDatabase::CreateFile(
                     path, [](host::TSqlDatabase& db) { db.Execute("INSERT INTO nowhere VALUES (1)"); }),
                 host::E_Sql);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ProjectFile, ANewProjectHasEveryTableAndIsInWalMode)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("empty.ets");
    host::TProjectDatabase::CreateFile(path, nullptr);
    host::TProjectDatabase project(path);
    // All 17 tables must exist and be empty, since no filler ran.
    for (const char* table : {"host_info", "profile", "project", "area", "line", "product", "program", "device",
                              "device_blob", "parameter", "device_parameter", "comm_object", "device_object",
                              "main_group", "middle_group", "sub_group", "sub_to_object"})
        EXPECT_EQ(0, Count(project.Sql(), table)) << table;
    host::TSqlStatement journal(project.Sql(), "PRAGMA journal_mode");
    ASSERT_TRUE(journal.Step());
    EXPECT_EQ("wal", journal.Text(0));
}

class ProjectDatabaseTest : public DemoProjectTest {};

TEST_F(ProjectDatabaseTest, AReaderIsNotBlockedByAnOpenWriteTransaction)
{
    // Two connections on one file in one process. In WAL mode the reader keeps reading the last
    // committed state while the writer's transaction is open.
    host::TProjectDatabase writer(path_);
    host::TProjectDatabase reader(path_);
    {
        host::TSqlTransaction transaction(writer.Sql());
        host::TSqlStatement store(writer.Sql(), "INSERT INTO device_blob (device_id, data) VALUES (1, x'00FF')");
        store.Run();
        // Before the commit the reader sees device 1 without a block, given back as an empty
        // string rather than nullopt. After the commit it sees the two stored bytes. One of them
        // is a zero, so the expected string is built with its length.
        EXPECT_EQ(std::optional<std::string>(""), host::ReadDeviceBlob(reader.Sql(), FlurDevice));
        transaction.Commit();
    }
    EXPECT_EQ(std::optional<std::string>(std::string("\0\xFF", 2)), host::ReadDeviceBlob(reader.Sql(), FlurDevice));
}

TEST_F(ProjectDatabaseTest, ATransactionThatIsNotCommittedLeavesNoTrace)
{
    host::TProjectDatabase project(path_);
    try {
        // The exception leaves the scope without Commit, so the transaction's destructor must roll
        // the delete back and all 9 rows of the demo project stay.
        host::TSqlTransaction transaction(project.Sql());
        project.Sql().Execute("DELETE FROM device_parameter");
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(9, Count(project.Sql(), "device_parameter"));
}

TEST_F(ProjectDatabaseTest, FailingStatementsThrowWithSqlitesMessage)
{
    host::TProjectDatabase project(path_);
    EXPECT_THROW(host::TSqlStatement(project.Sql(), "SELECT nothing FROM nowhere"), host::E_Sql);
    // Values out of range and references to nothing are refused.
    EXPECT_THROW(project.Sql().Execute("INSERT INTO area (project_id, number) VALUES (1, 16)"), host::E_Sql);
    EXPECT_THROW(project.Sql().Execute("INSERT INTO device_blob (device_id, data) VALUES (99, x'00')"), host::E_Sql);
    try {
        // The demo project already has main group 1, so this insert breaks a uniqueness rule. The
        // test expects SQLite's own word UNIQUE to reach what().
        project.Sql().Execute("INSERT INTO main_group (project_id, number) VALUES (1, 1)");
        FAIL() << "a second main group 1 was accepted";
    } catch (const host::E_Sql& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos) << e.what();
    }
}

TEST_F(ProjectDatabaseTest, RemovingADeviceRemovesItsParametersObjectsLinksAndBlock)
{
    AddObjects();
    host::TProjectDatabase project(path_);
    ASSERT_TRUE(host::WriteDeviceBlob(project.Sql(), WohnenDevice, "block"));
    // Deleting only device 2 must cascade. Its one parameter goes (9 − 1 = 8 remain), one object
    // row of another device stays, and its links and block vanish. Reading its block then gives
    // nullopt, not an empty string.
    project.Sql().Execute("DELETE FROM device WHERE id = 2");
    EXPECT_EQ(8, Count(project.Sql(), "device_parameter"));
    EXPECT_EQ(1, Count(project.Sql(), "device_object"));
    EXPECT_EQ(0, Count(project.Sql(), "sub_to_object"));
    EXPECT_EQ(0, Count(project.Sql(), "device_blob"));
    EXPECT_EQ(std::nullopt, host::ReadDeviceBlob(project.Sql(), WohnenDevice));
}

} // namespace
} // namespace hosttest
