// Host events whose device block cannot be stored: etshost and the editor as two processes on a
// project that refuses every write of a block. The event answers 0, and the project and the
// host's input file are as they were before it.
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "platform/FileIo.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

constexpr char ExportedFile[] = "Export/1.bup";
// Where the host puts the file for the editor to import.
constexpr char ImportedCopy[] = "Import/1.bup";

// Every row of every table of the project, as text, by table; the bus the devices sit on is not
// the project, and the counters of ids given out are not its content.
std::map<std::string, std::string> Content(host::TSqlDatabase& db)
{
    std::vector<std::string> tables;
    {
        host::TSqlStatement query(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite_%' AND name NOT LIKE 'sim_%' ORDER BY name");
        while (query.Step())
            tables.push_back(query.Text(0));
    }
    std::map<std::string, std::string> content;
    for (const std::string& table : tables) {
        std::string row;
        {
            host::TSqlStatement columns(db, "SELECT name FROM pragma_table_info('" + table + "')");
            while (columns.Step())
                row += (row.empty() ? "quote(" : " || '|' || quote(") + columns.Text(0) + ")";
        }
        host::TSqlStatement dump(db, "SELECT " + row + " FROM " + table + " ORDER BY 1");
        std::string& rows = content[table];
        while (dump.Step())
            rows += dump.Text(0) + "\n";
    }
    return content;
}

struct BlockEvent {
    const char* name;
    // The script line of the event, with the answer expected; "@" stands for the test's folder.
    const char* line;
};

void PrintTo(const BlockEvent& event, std::ostream* out)
{
    *out << event.name;
}

class BlockNotStored : public ::testing::TestWithParam<BlockEvent> {
protected:
    BlockNotStored() : Folder(Dir.path().string() + "/"), Project(Folder + "demo.ets"), Home(Folder + "home/")
    {
        EXPECT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, Home), "");
        EXPECT_EQ(Etshost({"init", "--db", Project}).ExitCode, 0);
        // Device 1 made by the editor, with a link for the unlink to take away, and exported: the
        // host's file to import.
        const testsupport::TProgramRun made =
            Session("event EditParameters device=1 -> result=1 returnNow=0\n"
                    "ui trigger ABeenden\n"
                    "expect return kept=1\n"
                    "event LinkObjToSubGroup device=1 object=3 subGroup=2 -> result=1 returnNow=1\n"
                    "event ExportDevice device=1 -> result=1 returnNow=1 files=1\n"
                    "event Stop\n");
        EXPECT_EQ(made.ExitCode, 0) << made.Out << made.Err;
        // From here on no block is stored.
        host::TProjectDatabase project(Project);
        project.Sql().Execute("CREATE TRIGGER no_new_block BEFORE INSERT ON device_blob "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        project.Sql().Execute("CREATE TRIGGER no_changed_block BEFORE UPDATE ON device_blob "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }

    testsupport::TProgramRun Session(const std::string& lines) const
    {
        const std::string script = Folder + "session.txt";
        std::ofstream(script) << lines;
        return Etshost({"run", "--db", Project, "--editor", ALIGNED_EDITOR_PATH, "--script", script});
    }
    testsupport::TProgramRun Etshost(std::initializer_list<std::string> args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(Home));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), environment, 120000);
    }
    std::map<std::string, std::string> ProjectContent() const
    {
        host::TProjectDatabase project(Project);
        return Content(project.Sql());
    }

    testsupport::TempDir Dir;
    std::string Folder;
    std::string Project;
    std::string Home;
};

TEST_P(BlockNotStored, AnswersNotDoneAndLeavesProjectAndInputFile)
{
    const std::map<std::string, std::string> before = ProjectContent();
    ASSERT_NE(before.at("sub_to_object"), "") << "the link for the unlink";
    const std::string exported = platform::ReadWholeFile(Folder + ExportedFile);
    ASSERT_FALSE(exported.empty());
    std::string line = GetParam().line;
    for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@'))
        line.replace(at, 1, Folder);

    const testsupport::TProgramRun run =
        Session(line + "\nexpect box Beim Speichern der Daten ist ein Fehler aufgetreten.\n");

    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    const std::map<std::string, std::string> after = ProjectContent();
    for (const auto& [table, rows] : before)
        EXPECT_EQ(after.at(table), rows) << "table " << table;
    EXPECT_EQ(platform::ReadWholeFile(Folder + ExportedFile), exported);
    if (std::string_view(GetParam().name) == "ImportDevice") {
        EXPECT_EQ(platform::ReadWholeFile(Folder + ImportedCopy), exported) << "the import folder's copy stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, BlockNotStored,
    ::testing::Values(
        BlockEvent{"CreateDevice", "event CreateDevice kind=0 -> result=0 returnNow=1"},
        BlockEvent{"LinkObjToSubGroup", "event LinkObjToSubGroup device=1 object=3 subGroup=1 -> result=0 returnNow=1"},
        BlockEvent{"UnlinkObjFromSubGroup",
                   "event UnlinkObjFromSubGroup device=1 object=3 subGroup=2 -> result=0 returnNow=1"},
        BlockEvent{"ImportDevice", "event ImportDevice file=@Export/1.bup -> result=0 returnNow=1"},
        BlockEvent{"CopyDevice", "event CopyDevice source=1 flag=0 -> result=0 returnNow=1"},
        BlockEvent{"DoDownload2",
                   "event DoDownload2 device=1 newAddress=1.1.1 oldAddress=1.1.1 mode=2 -> result=0 returnNow=1"}),
    [](const ::testing::TestParamInfo<BlockEvent>& info) { return std::string(info.param.name); });

} // namespace
} // namespace hosttest
