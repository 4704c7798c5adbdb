// A reader of the project beside a writer of the same process: the reader goes through SQLite
// alone, so its going leaves the writer's locks and the project's side files as they were.
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// The file's id as the system's lock table writes it: "08:02:131090".
std::string LockTableId(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "missing";
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return id;
}

// This process's locks on the file: their kind, access and range, one line each.
std::set<std::string> OwnLocks(const std::string& path)
{
    const std::string file = LockTableId(path);
    const std::string self = std::to_string(::getpid());
    std::set<std::string> locks;
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, id, first, last;
        words >> number >> kind >> mode >> access >> pid >> id >> first >> last;
        if (kind != "->" && pid == self && id == file)
            locks.insert(kind + " " + access + " " + first + "-" + last);
    }
    return locks;
}

// The descriptors of this process open on the file.
int OwnDescriptors(const std::string& path)
{
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (fs::read_symlink(entry.path(), unreadable) == fs::path(path))
            ++count;
    }
    return count;
}

class ProjectReaderTest : public DemoProjectTest {
protected:
    ProjectReaderTest() : project_(fs::canonical(path_).string()) {}
    std::int64_t Devices(host::TProjectDatabase& project)
    {
        host::TSqlStatement count(project.Sql(), "SELECT count(*) FROM device");
        return count.Step() ? count.Int64(0) : -1;
    }

    const std::string project_;
};

// Only SQLite's own descriptor points at the project while a reader has it open.
TEST_F(ProjectReaderTest, HoldsNoDescriptorOfItsOwnOnTheProject)
{
    ASSERT_FALSE(fs::exists(project_ + "-wal")) << "the project has a log already";
    host::TProjectDatabase reader(project_, host::TProjectDatabase::TAccess::ReadOnly);
    EXPECT_GT(Devices(reader), 0);
    EXPECT_EQ(OwnDescriptors(project_), 1);
}

// A reader opened before a writer of the same process and gone before it: the writer's locks on
// the project and on its log's shared memory are held as before, and the side files stay.
TEST_F(ProjectReaderTest, GoesWithoutTakingTheWritersLocksOrSideFiles)
{
    ASSERT_FALSE(fs::exists(project_ + "-wal")) << "the project has a log already";
    auto reader = std::make_unique<host::TProjectDatabase>(project_, host::TProjectDatabase::TAccess::ReadOnly);
    EXPECT_GT(Devices(*reader), 0);
    host::TProjectDatabase writer(project_);
    writer.Sql().Execute("UPDATE project SET name = name || ' neu'");
    EXPECT_GT(Devices(writer), 0);
    const std::set<std::string> project = OwnLocks(project_);
    const std::set<std::string> shared = OwnLocks(project_ + "-shm");
    ASSERT_FALSE(project.empty() && shared.empty()) << "the writer holds no lock to watch";
    reader.reset();
    EXPECT_EQ(OwnLocks(project_), project);
    EXPECT_EQ(OwnLocks(project_ + "-shm"), shared);
    EXPECT_TRUE(fs::exists(project_ + "-wal"));
    EXPECT_TRUE(fs::exists(project_ + "-shm"));
    writer.Sql().Execute("UPDATE project SET name = name || ' danach'");
    EXPECT_GT(Devices(writer), 0);
}

// A reader that may write the project leaves no side files behind once it is the last to go.
TEST_F(ProjectReaderTest, LeavesNoSideFilesBehind)
{
    {
        host::TProjectDatabase reader(project_, host::TProjectDatabase::TAccess::ReadOnly);
        EXPECT_GT(Devices(reader), 0);
    }
    EXPECT_FALSE(fs::exists(project_ + "-wal"));
    EXPECT_FALSE(fs::exists(project_ + "-shm"));
}

} // namespace
} // namespace hosttest
