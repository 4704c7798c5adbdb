// The host's export names each link by its group address and sending mark, so that an import
// into another project links the same addresses; a link it cannot make is named and nothing is
// imported; an older export by row ids is read only in its own project. etshost as built, with
// the editor it starts.

#include "tests/support/ProgramHome.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include "host/ExportedLinks.h"
#include "host/HostDeviceRows.h"
#include "projectdb/GroupAddresses.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace exportbyaddress {
namespace {

namespace fs = std::filesystem;

// Device and object number are the same in both demo projects; only the row ids of their addresses
// are made to differ.
constexpr std::int32_t Device = 1;
constexpr std::int32_t ObjectNumber = 3;

// A link as the comparison sees it: object, address, sending, name.
using TLink = std::tuple<std::int32_t, std::string, bool, std::string>;

// Two demo projects, "first" and "second", in folders of their own, and the editor's data folder.
class ExportByAddress : public ::testing::Test {
protected:
    // Members are built in declaration order: dir_ before root_, which reads its path, and root_
    // before first_ and second_, which Project builds from it; reordering the fields would read a
    // TempDir not yet made.
    ExportByAddress() : root_(dir_.path().string() + "/"), first_(Project("first")), second_(Project("second"))
    {
        // Each test gets its own program home under the temporary folder, which Etshost then names
        // in PANELCONF_HOME.
        EXPECT_EQ(testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, root_ + "home/"), "");
        for (const std::string& project : {first_, second_}) {
            fs::create_directories(fs::path(project).parent_path());
            EXPECT_EQ(Etshost({"init", "--db", project}).ExitCode, 0);
        }
    }

    std::string Project(const std::string& name) const { return root_ + name + "/demo.ets"; }

    testsupport::TProgramRun Etshost(const std::vector<std::string>& args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Every run shares this home and draws on no display (offscreen), with a time limit of
        // 120000 passed to RunProgram.
        environment.insert(QStringLiteral("PANELCONF_HOME"), QString::fromStdString(root_ + "home/"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args), environment, 120000);
    }
    testsupport::TProgramRun Session(const std::string& project, const std::string& lines) const
    {
        const std::string script = root_ + "session.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before etshost reads it; each session overwrites the one before.
        std::ofstream(script) << lines;
        return Etshost({"run", "--db", project, "--editor", ALIGNED_EDITOR_PATH, "--script", script});
    }

    // Device 1 of the first project, its objects made by the editor, object 3 linked to 1/0/2
    // (sending) and 1/0/1, and exported.
    void LinkAndExport()
    {
        // Opening device 1 once lets the editor make its objects, which the project must hold
        // before DeviceObjectId can find object 3; ABeenden closes it again and the kept return is
        // expected.
        const testsupport::TProgramRun opened =
            Session(first_, "event EditParameters device=1 -> result=1 returnNow=0\n"
                            "ui trigger ABeenden\n"
                            "expect return kept=1\n"
                            "event Stop\n");
        ASSERT_EQ(opened.ExitCode, 0) << opened.Out << opened.Err;
        {
            // The database is opened in a block so it is closed before the export session runs
            // etshost on the same file.
            host::TProjectDatabase db(first_);
            const auto object = host::DeviceObjectId(db.Sql(), Device, ObjectNumber);
            ASSERT_TRUE(object);
            // Make marks 1/0/2 as the sending link; WhenNoneYet on 1/0/1 then leaves it not
            // sending, as one already sends.
            ASSERT_EQ(host::LinkObjectToSubGroup(db.Sql(), *object, SubGroup(db, 1, 0, 2), host::TSendingLink::Make),
                      host::TLinkResult::Linked);
            ASSERT_EQ(
                host::LinkObjectToSubGroup(db.Sql(), *object, SubGroup(db, 1, 0, 1), host::TSendingLink::WhenNoneYet),
                host::TLinkResult::Linked);
        }
        // files=1 expects one exported file; the export lands in first/Export as 1.bup, the file
        // Import reads.
        const testsupport::TProgramRun exported =
            Session(first_, "event ExportDevice device=1 -> result=1 returnNow=1 files=1\nevent Stop\n");
        ASSERT_EQ(exported.ExitCode, 0) << exported.Out << exported.Err;
    }

    static std::int32_t SubGroup(host::TProjectDatabase& db, int main, int middle, int sub)
    {
        host::TSqlStatement query(db.Sql(), "SELECT sg.id FROM sub_group sg "
                                            "JOIN middle_group md ON md.id = sg.middle_group_id "
                                            "JOIN main_group mg ON mg.id = md.main_group_id "
                                            "WHERE mg.number = ?1 AND md.number = ?2 AND sg.number = ?3");
        query.Bind(1, main).Bind(2, middle).Bind(3, sub);
        return query.Step() ? query.Int(0) : 0;
    }
    static std::vector<TLink> Links(const std::string& project, std::int32_t device)
    {
        host::TProjectDatabase db(project, host::TProjectDatabase::TAccess::ReadOnly);
        std::vector<TLink> links;
        // Each link becomes a tuple in the order DeviceAddressLinks gives, so the comparisons
        // below also check that order.
        for (const host::TAddressLink& link : host::DeviceAddressLinks(db.Sql(), device))
            links.emplace_back(link.ObjectNumber, link.AddressText(), link.Sending, link.Name);
        return links;
    }
    static std::int32_t NewestDevice(const std::string& project)
    {
        host::TProjectDatabase db(project, host::TProjectDatabase::TAccess::ReadOnly);
        // The highest device id is taken as the device the last import made.
        host::TSqlStatement newest(db.Sql(), "SELECT MAX(id) FROM device");
        return newest.Step() ? newest.Int(0) : 0;
    }
    std::string Import(const std::string& expected) const
    {
        // Every import reads the first project's export, whichever project the session runs on;
        // expected is the answer the script awaits, such as "result=1 returnNow=1" or "refused".
        return "event ImportDevice file=" + root_ + "first/Export/1.bup -> " + expected + "\nevent Stop\n";
    }

    testsupport::TempDir dir_;
    std::string root_;
    std::string first_;
    std::string second_;
};

TEST_F(ExportByAddress, TheLinksLandOnTheSameAddressesWhereTheRowIdsDiffer)
{
    LinkAndExport();
    std::int32_t otherId = 0;
    {
        // The second project lacks 1/0/1, and holds 1/0/2 under another row id and name.
        host::TProjectDatabase db(second_);
        // Deleting sub groups 1/0/1 and 1/0/2, then making 1/0/2 anew as Wohnzimmer, gives it
        // another row id; the assertion below makes sure it differs from the first project's.
        db.Sql().Execute("DELETE FROM sub_group WHERE id IN (SELECT sg.id FROM sub_group sg "
                         "JOIN middle_group md ON md.id = sg.middle_group_id JOIN main_group mg ON mg.id = "
                         "md.main_group_id WHERE mg.number = 1 AND md.number = 0 AND sg.number IN (1, 2))");
        otherId = *host::CreateGroupAddress(db.Sql(), 1, 1, 0, 2, "Wohnzimmer");
    }
    {
        host::TProjectDatabase db(first_, host::TProjectDatabase::TAccess::ReadOnly);
        ASSERT_NE(SubGroup(db, 1, 0, 2), otherId) << "the row ids differ";
    }
    const testsupport::TProgramRun run = Session(second_, Import("result=1 returnNow=1"));
    ASSERT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    // The import adds a new device, so the newest id is the imported one.
    const std::int32_t imported = NewestDevice(second_);
    // 1/0/2 keeps the sending mark and the second project's name, while 1/0/1, absent there, is
    // made under the name it had in the first project.
    EXPECT_EQ(Links(second_, imported), (std::vector<TLink>{{ObjectNumber, "1/0/2", true, "Wohnzimmer"},
                                                            {ObjectNumber, "1/0/1", false, "Flur Licht"}}))
        << "the sender kept; the missing address made with its exported name, the other keeps its own";
    // The export leaves the first project's links as they were.
    EXPECT_EQ(Links(first_, Device), (std::vector<TLink>{{ObjectNumber, "1/0/2", true, "Wohnen Licht"},
                                                         {ObjectNumber, "1/0/1", false, "Flur Licht"}}));
}

TEST_F(ExportByAddress, ALinkTheTargetCannotMakeIsNamedAndNothingIsImported)
{
    LinkAndExport();
    {
        // The second project's 1/0/2 carries objects of another type than object 3.
        host::TProjectDatabase db(second_);
        // Type 15 on the second project's 1/0/2 is checked below to differ from object 3's type,
        // so the sending link cannot be made there while 1/0/1 still can.
        db.Sql().Execute("UPDATE sub_group SET type = 15 WHERE id = " + std::to_string(SubGroup(db, 1, 0, 2)));
    }
    host::TProjectDatabase first(first_, host::TProjectDatabase::TAccess::ReadOnly);
    host::TSqlStatement type(first.Sql(), "SELECT type FROM device_object WHERE device_id = 1 AND number = 3");
    ASSERT_TRUE(type.Step());
    ASSERT_NE(type.Int(0), 15);
    const std::int32_t before = NewestDevice(second_);
    // result=0 is the editor's answer for an import it drops; the session itself still ends with
    // exit code 0.
    const testsupport::TProgramRun run = Session(second_, Import("result=0 returnNow=1"));
    ASSERT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("the link of object 3 to 1/0/2 \"Wohnen Licht\" (sending): the project's address carries "
                           "objects of another type"),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("1 of the 2 exported links cannot be made"), std::string::npos) << run.Err;
    // An unchanged newest device id shows no part of the device was added before the failure was
    // found.
    EXPECT_EQ(NewestDevice(second_), before) << "no device is left of the import";
}

TEST_F(ExportByAddress, AnOlderExportByRowIdsIsReadInItsOwnProjectAndRefusedInAnother)
{
    LinkAndExport();
    {
        // The links file as the older export wrote it: "object subGroupId", the sending one first.
        host::TProjectDatabase db(first_, host::TProjectDatabase::TAccess::ReadOnly);
        // std::ios::trunc replaces the export's links file with two lines of object number and sub
        // group row id, the sending 1/0/2 first.
        std::ofstream(root_ + "first/Export/1.links", std::ios::trunc)
            << ObjectNumber << " " << SubGroup(db, 1, 0, 2) << "\n"
            << ObjectNumber << " " << SubGroup(db, 1, 0, 1) << "\n";
    }
    const std::int32_t before = NewestDevice(second_);
    // In another project the row ids cannot stand for addresses, so the import is refused and no
    // device is added.
    const testsupport::TProgramRun refused = Session(second_, Import("refused"));
    ASSERT_EQ(refused.ExitCode, 0) << refused.Out << refused.Err;
    EXPECT_NE(refused.Err.find("names its links by the row ids of the project it was exported from"), std::string::npos)
        << refused.Err;
    EXPECT_EQ(NewestDevice(second_), before);

    // In its own project the same row ids are read as they stand, and the new device gets the
    // links device 1 has.
    const testsupport::TProgramRun own = Session(first_, Import("result=1 returnNow=1"));
    ASSERT_EQ(own.ExitCode, 0) << own.Out << own.Err;
    EXPECT_EQ(Links(first_, NewestDevice(first_)), Links(first_, Device));
}

} // namespace
} // namespace exportbyaddress
