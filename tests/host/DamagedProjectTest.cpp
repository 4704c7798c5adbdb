// Files that are no sound project, and requests that would damage one, given to etshost and to
// the host link: a clear message, a failure, and the file as it was.
#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "tests/host/HostFixture.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace hosttest {
namespace {

namespace fs = std::filesystem;

using TRun = testsupport::TProgramRun;

// Runs the etshost program built at ETSHOST_PATH; a crash is recorded as a test failure, but the
// run is still returned so the caller can check the exit code and the error text.
TRun RunEtsHost(const std::vector<std::string>& args)
{
    TRun run = testsupport::RunProgram(QStringLiteral(ETSHOST_PATH), testsupport::Arguments(args));
    EXPECT_FALSE(run.Crashed);
    return run;
}

// One message line of etshost's own words: no SQL text in it.
void ExpectOneClearMessage(const std::string& err)
{
    // rfind with start 0 can only match at the very beginning, so this checks that the text begins
    // with the program's prefix; npos fails too.
    EXPECT_EQ(0u, err.rfind("etshost: ", 0)) << err;
    // Exactly one newline in the whole error text, so two messages, or one spread over several
    // lines, fail.
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    // Neither SQL keywords nor the ' in: ' fragment may appear anywhere in the text.
    for (const char* sql : {"SELECT", "PRAGMA", "INSERT", "CREATE", " in: "})
        EXPECT_EQ(std::string::npos, err.find(sql)) << err;
}

std::string RandomBytes(std::size_t size)
{
    // Fixed seed 18 gives every run and every case the same bytes, so a failure can be repeated.
    std::mt19937 random(18);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Opens an existing project, runs one query and returns its first column as a number, or -1 when
// the query yields no row.
std::int64_t Number(const std::string& path, const std::string& sql)
{
    host::TSqlDatabase db(path, host::TSqlDatabase::TOpenMode::Existing);
    host::TSqlStatement query(db, sql);
    return query.Step() ? query.Int64(0) : -1;
}

// A damaged file, made from the sound demo project at the path.
struct DamageCase {
    const char* label;
    // Takes the project's path and either changes that file in place or replaces it.
    std::function<void(const std::string& path)> damage;
};

// gtest prints a parameter through this overload, so failure messages show the case label instead
// of the raw bytes of the std::function.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.label;
}

class DamagedProjectTest : public DemoProjectTest, public ::testing::WithParamInterface<DamageCase> {};

// Each case damages the demo project first; after that, two etshost commands and two link calls
// must all fail without changing one byte of the file.
TEST_P(DamagedProjectTest, IsRefusedWithAClearMessageAndLeftAsItWas)
{
    GetParam().damage(path_);
    // The bytes after damage are the reference: whatever the refused requests do, the file must
    // still equal them at the end.
    const std::string bytes = platform::ReadWholeFile(path_);
    const std::string out = dir_.file("block.out");

    const TRun dump = RunEtsHost({"dump", "--db", path_, "device", "1"});
    EXPECT_EQ(1, dump.ExitCode);
    ExpectOneClearMessage(dump.Err);
    const TRun get = RunEtsHost({"blob", "--db", path_, "--device", "1", "--get", out});
    EXPECT_EQ(1, get.ExitCode);
    ExpectOneClearMessage(get.Err);
    // A refused get must not leave even an empty output file behind.
    EXPECT_FALSE(fs::exists(out));

    {
        // The braces end the link before the last comparison, so the file is read only once the
        // link is gone.
        TEts2Cdi_Extended1 link(path_);
        const char* data = nullptr;
        std::int32_t size = 0;
        // Reading the block and writing one byte to device 1 must both be refused on the damaged
        // file.
        EXPECT_FALSE(link.BlobRead(data, size, 1));
        EXPECT_FALSE(link.BlobWrite("x", 1, 1));
    }
    EXPECT_EQ(bytes, platform::ReadWholeFile(path_));
}

void Replace(const std::string& path, const std::string& bytes)
{
    // Removes the file, then writes the given bytes at the same path in its place.
    fs::remove(path);
    platform::WriteFileAtomically(path, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProjectTest,
    ::testing::Values(DamageCase{"RandomBytes", [](const std::string& path) { Replace(path, RandomBytes(8192)); }},
                      DamageCase{"EmptyFile", [](const std::string& path) { Replace(path, ""); }},
                      DamageCase{"AnotherProgramsDatabase",
                                 [](const std::string& path) {
                                     // A fresh SQLite file holding a device table with a row for
                                     // id 1, but nothing else of a project.
                                     fs::remove(path);
                                     host::TSqlDatabase db(path, host::TSqlDatabase::TOpenMode::CreateNew);
                                     db.Execute("CREATE TABLE device (id INTEGER PRIMARY KEY, name TEXT)");
                                     db.Execute("INSERT INTO device VALUES (1, 'not ours')");
                                 }},
                      DamageCase{"NoLayoutVersion",
                                 [](const std::string& path) {
                                     host::TSqlDatabase db(path, host::TSqlDatabase::TOpenMode::Existing);
                                     // Only the user_version header field changes; every table
                                     // stays as it was.
                                     db.Execute("PRAGMA user_version = 0");
                                 }},
                      DamageCase{"ANewerLayout",
                                 [](const std::string& path) {
                                     host::TSqlDatabase db(path, host::TSqlDatabase::TOpenMode::Existing);
                                     // A layout number above what etshost knows: the file must be
                                     // refused and left unaltered, as the final byte comparison
                                     // checks.
                                     db.Execute("PRAGMA user_version = 99");
                                 }},
                      DamageCase{"OverwrittenPage",
                                 [](const std::string& path) {
                                     // The page the device table starts on.
                                     const std::int64_t page =
                                         Number(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'device'");
                                     const std::int64_t pageSize = Number(path, "PRAGMA page_size");
                                     std::string bytes = platform::ReadWholeFile(path);
                                     const std::string noise = RandomBytes(static_cast<std::size_t>(pageSize));
                                     // SQLite numbers pages from 1, so page n starts at byte (n -
                                     // 1) * pageSize; with page 2 and a page size of 4096, the
                                     // noise covers bytes 4096 to 8191.
                                     bytes.replace(static_cast<std::size_t>((page - 1) * pageSize), noise.size(),
                                                   noise);
                                     Replace(path, bytes);
                                 }},
                      DamageCase{"CutFile",
                                 [](const std::string& path) {
                                     const std::string bytes = platform::ReadWholeFile(path);
                                     // Keeps only the first 1500 bytes, cutting the database off
                                     // partway.
                                     Replace(path, bytes.substr(0, 1500));
                                 }}),
    [](const auto& info) { return std::string(info.param.label); });

class EtsHostRequestTest : public DemoProjectTest {};

// Each id must be refused by dump and by blob get with 'no device' followed by the id exactly as
// typed: zero, a negative, text, 2^32 (one past the 32-bit unsigned range) and 99, a plain number
// with no device behind it.
TEST_F(EtsHostRequestTest, ADeviceIdThatNamesNoDeviceIsToldAsSuch)
{
    const std::string out = dir_.file("block.out");
    for (const std::string& id : std::vector<std::string>{"0", "-1", "abc", "4294967296", "99"}) {
        const TRun dump = RunEtsHost({"dump", "--db", path_, "device", id});
        EXPECT_EQ(1, dump.ExitCode) << id;
        ExpectOneClearMessage(dump.Err);
        EXPECT_NE(std::string::npos, dump.Err.find("no device " + id)) << dump.Err;
        const TRun get = RunEtsHost({"blob", "--db", path_, "--device", id, "--get", out});
        EXPECT_EQ(1, get.ExitCode) << id;
        EXPECT_NE(std::string::npos, get.Err.find("no device " + id)) << get.Err;
    }
    // None of the refused gets may have created the output file.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(EtsHostRequestTest, TheProjectOrItsSideFilesAreNeverTheOutputOfABlock)
{
    const std::string bytes = platform::ReadWholeFile(path_);
    // The same project spelled relative to the working folder must be recognised too, not only the
    // exact path given to --db.
    const std::string relative = fs::relative(path_, fs::current_path()).string();
    // The -wal and -shm names are SQLite's side files beside the project; writing the block over
    // any of them must be refused with 'is the project'.
    for (const std::string& out : {path_, path_ + "-wal", path_ + "-shm", relative}) {
        const TRun get = RunEtsHost({"blob", "--db", path_, "--device", "1", "--get", out});
        EXPECT_EQ(1, get.ExitCode) << out;
        ExpectOneClearMessage(get.Err);
        EXPECT_NE(std::string::npos, get.Err.find("is the project")) << get.Err;
    }
    EXPECT_EQ(bytes, platform::ReadWholeFile(path_));
    // The demo project's three devices are still there, so the database still opens and reads as
    // before.
    EXPECT_EQ(3, Number(path_, "SELECT count(*) FROM device"));
}

TEST_F(EtsHostRequestTest, ABlockOverTheLimitIsToldTooBigBeforeItIsRead)
{
    const std::string big = dir_.file("big.blob");
    {
        platform::WriteFileAtomically(big, "");
        // Extends the empty file to 2^31 bytes (2 GiB) without writing any data, so the size alone
        // is over the limit and refusing it never needs the bytes read.
        ASSERT_EQ(0, ::truncate(big.c_str(), std::int64_t{1} << 31)); // sparse: nothing to read
    }
    const std::string bytes = platform::ReadWholeFile(path_);
    const TRun put = RunEtsHost({"blob", "--db", path_, "--device", "1", "--put", big});
    EXPECT_EQ(1, put.ExitCode);
    ExpectOneClearMessage(put.Err);
    EXPECT_NE(std::string::npos, put.Err.find("too big")) << put.Err;
    EXPECT_EQ(bytes, platform::ReadWholeFile(path_));
}

TEST_F(EtsHostRequestTest, TextThatIsNoUtf8IsTakenAsWindows1252)
{
    // The name is stored as raw bytes cast to TEXT, which are not valid UTF-8; the link must
    // return them as the single-byte text below instead of failing.
    Execute("UPDATE device SET name = CAST(x'4bfc636865208041' AS TEXT) WHERE id = 1");
    TEts2Cdi_Extended1 link(path_);
    DAL_DEVICE device;
    ASSERT_EQ(DAL_OK, link.DalGetDeviceData(DAL_GET_BY_ID, 1, -1, -1, -1, -1, &device));
    EXPECT_EQ("K\xFC"
              "che \x80"
              "A",
              device.Name);
    // etshost must also print this name without an error exit.
    EXPECT_EQ(0, RunEtsHost({"dump", "--db", path_, "device", "1"}).ExitCode);
}

} // namespace
} // namespace hosttest
