#include "projectdb/ProjectDatabase.h"

#include "projectdb/ProjectSchema.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

namespace fs = std::filesystem;

// Another process may hold the file's lock for a moment: wait for it rather than fail.
void WaitWhenBusy(TSqlDatabase& db)
{
    db.Check(sqlite3_busy_timeout(db.Handle(), TProjectDatabase::BusyTimeoutMs), "busy timeout");
}

// Settings of every connection to a project; WAL is kept in the file, foreign keys per connection.
void Configure(TSqlDatabase& db)
{
    db.Execute("PRAGMA foreign_keys = ON");
    TSqlStatement journal(db, "PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.Text(0) != "wal")
        throw E_Sql(SQLITE_ERROR, "cannot switch " + db.Path() + " to WAL mode");
    // A log that starts again is cut back, so that one large write does not keep its size.
    db.Execute("PRAGMA journal_size_limit = " + std::to_string(TProjectDatabase::LogSizeLimitBytes));
}

// A temporary file beside the target, removed with its SQLite side files at the end.
class TTempProjectFile {
public:
    explicit TTempProjectFile(const std::string& target)
    {
        // A name of our own, made with the permissions a new file gets from the umask.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                path_ = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        throw E_ProjectDatabase("cannot create " + target + ": " + std::strerror(errno));
    }
    ~TTempProjectFile()
    {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            fs::remove(path_ + suffix, ignored);
    }
    TTempProjectFile(const TTempProjectFile&) = delete;
    TTempProjectFile& operator=(const TTempProjectFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string Exists(const std::string& path)
{
    return path + " exists; it is not overwritten";
}

} // namespace

namespace {

// The name of the user who owns the file; its number when the system knows no name.
std::string OwnerOf(const std::string& name)
{
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return "?";
    if (const passwd* entry = ::getpwuid(status.st_uid))
        return std::string(entry->pw_name) + " (uid " + std::to_string(status.st_uid) + ")";
    return "uid " + std::to_string(status.st_uid);
}

std::string ThisUser()
{
    const uid_t uid = ::geteuid();
    if (const passwd* entry = ::getpwuid(uid))
        return std::string(entry->pw_name) + " (uid " + std::to_string(uid) + ")";
    return "uid " + std::to_string(uid);
}

} // namespace

std::string TWriteObstacle::Text() const
{
    switch (Kind) {
    case TKind::Folder:
        return "the folder " + Path + " is read-only: the project can be read, not written";
    case TKind::File:
        return "the file " + Path + " is read-only: the project can be read, not written";
    case TKind::SideFile:
        break;
    }
    return "the side file " + Path + " belongs to user " + Owner + " and cannot be written by user " + User
           + " (left by another user's program): the project can be read, not written, until that user's programs "
           + "have ended and the file is removed";
}

// The log and the shared-memory file beside the project are written by every writer: another
// user's left behind (by a reader that was ended) keeps this user from writing.
std::optional<TWriteObstacle> TProjectDatabase::WriteObstacle(const std::string& path)
{
    const fs::path file = fs::absolute(path);
    const std::string folder = file.parent_path().string();
    const auto unwritable = [](const std::string& name) {
        return ::access(name.c_str(), W_OK) != 0 && errno != ENOENT;
    };
    if (unwritable(folder))
        return TWriteObstacle{TWriteObstacle::TKind::Folder, folder, OwnerOf(folder), ThisUser()};
    if (unwritable(file.string()))
        return TWriteObstacle{TWriteObstacle::TKind::File, file.string(), OwnerOf(file.string()), ThisUser()};
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = file.string() + suffix;
        if (unwritable(side))
            return TWriteObstacle{TWriteObstacle::TKind::SideFile, side, OwnerOf(side), ThisUser()};
    }
    return std::nullopt;
}

namespace {

// The byte of the log's shared-memory file that SQLite's writer locks on Unix.
constexpr off_t LogWriteLockByte = 120;

std::optional<long> Whole(const std::string& text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string ProgramOf(long pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

// The lock table of the system names a lock's file by device and inode: the holder is found
// without opening the file, since closing any descriptor of it would drop this process's locks
// on it, SQLite's among them.
std::optional<TWriteHolder> TProjectDatabase::WriteHolder(const std::string& path)
{
    struct stat shm {};
    if (::stat((path + "-shm").c_str(), &shm) != 0)
        return std::nullopt;
    std::ifstream table("/proc/locks");
    const long self = ::getpid();
    for (std::string line; std::getline(table, line);) {
        if (const std::optional<long> pid = WriteLockHolder(line, shm.st_dev, shm.st_ino, LogWriteLockByte);
            pid && *pid != self)
            return TWriteHolder{*pid, ProgramOf(*pid)};
    }
    return std::nullopt;
}

std::optional<long> TProjectDatabase::WriteLockHolder(const std::string& line, dev_t device, ino_t inode, long byte)
{
    // "1: POSIX  ADVISORY  WRITE 4711 08:02:131090 120 120"; a waiter's line starts "1: -> POSIX".
    std::istringstream words(line);
    std::string number, kind, mode, access, pid, file, first, last;
    words >> number >> kind;
    if (kind == "->")
        return std::nullopt;
    words >> mode >> access >> pid >> file >> first >> last;
    if (!words || kind != "POSIX" || access != "WRITE")
        return std::nullopt;
    unsigned high = 0;
    unsigned low = 0;
    unsigned long long node = 0;
    char colon1 = 0;
    char colon2 = 0;
    std::istringstream id(file);
    id >> std::hex >> high >> colon1 >> low >> colon2 >> std::dec >> node;
    if (!id || colon1 != ':' || colon2 != ':' || high != major(device) || low != minor(device) || node != inode)
        return std::nullopt;
    const auto from = Whole(first);
    const auto to = last == "EOF" ? std::optional<long>(byte) : Whole(last);
    const auto holder = Whole(pid);
    if (!from || !to || !holder || byte < *from || byte > *to || *holder <= 0)
        return std::nullopt;
    return holder;
}

// A project is read through SQLite alone, under SQLite's own locks; no descriptor of ours ever
// points at its files (closing one would drop every lock of the process on the file, SQLite's
// too). With a log beside the file, SQLite reads through it. Without one, a reader that may write
// the project opens it as any connection does, with query_only: its side files are those a
// writer makes, and the last connection to close takes them away again. A reader that may not
// write it would leave side files behind that their owner could not write, or could make none:
// it reads the file as it stands (SQLite's immutable file), as only a writer of another user
// could change it.
std::unique_ptr<TSqlDatabase> TProjectDatabase::OpenForReading(const std::string& path)
{
    std::error_code error;
    if (fs::exists(path + "-wal", error))
        return std::make_unique<TSqlDatabase>(path, TSqlDatabase::TOpenMode::ReadOnly);
    if (WriteObstacle(path))
        return std::make_unique<TSqlDatabase>(path, TSqlDatabase::TOpenMode::ReadOnlyUnchanging);
    auto db = std::make_unique<TSqlDatabase>(path, TSqlDatabase::TOpenMode::Existing);
    db->Execute("PRAGMA query_only = ON");
    return db;
}

TProjectDatabase::TProjectDatabase(const std::string& path, TAccess access)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw E_ProjectDatabase("no project database at " + path);
    if (access == TAccess::ReadWrite)
        if (const std::optional<TWriteObstacle> obstacle = WriteObstacle(path))
            throw E_ProjectDatabase(obstacle->Text());
    try {
        db_ = access == TAccess::ReadOnly ? OpenForReading(path)
                                          : std::make_unique<TSqlDatabase>(path, TSqlDatabase::TOpenMode::Existing);
        WaitWhenBusy(*db_);
        // Checked before anything is changed in a file that may not be ours.
        switch (ProjectSchema::Classify(*db_)) {
        case ProjectSchema::TFileKind::Foreign:
            throw E_ProjectDatabase(path + " is not a project database of this host");
        case ProjectSchema::TFileKind::Newer:
            throw E_ProjectDatabase(path + " was made by a newer etshost; this one cannot read it");
        case ProjectSchema::TFileKind::Earlier:
            if (access == TAccess::ReadOnly) {
                // Read as this etshost's layout: upgraded once by a writer of its own.
                db_.reset();
                {
                    const TProjectDatabase writer(path, TAccess::ReadWrite);
                }
                db_ = OpenForReading(path);
                WaitWhenBusy(*db_);
                break;
            }
            ProjectSchema::Upgrade(*db_); // foreign keys are still off on a new connection
            break;
        case ProjectSchema::TFileKind::Current:
            break;
        }
        if (access == TAccess::ReadWrite)
            Configure(*db_);
        else
            db_->Execute("PRAGMA foreign_keys = ON");
    } catch (const E_Sql& e) {
        // SQLite's own words only: the statement that failed means nothing to the user.
        std::string cause = PlainCause(e.Code, e.SystemErrno, BusyTimeoutMs);
        if (CauseOf(e) == TSqlCause::Locked)
            if (const std::optional<TWriteHolder> holder = WriteHolder(path))
                cause += " (held by " + (holder->Program.empty() ? std::string("process") : holder->Program) + ", pid "
                         + std::to_string(holder->Pid) + ")";
        throw E_ProjectDatabase(path + " cannot be opened as a project database: " + cause);
    }
}

bool TProjectDatabase::FoldLog()
{
    // Nobody is waited for: with a reader or a writer the fold is left to a later call.
    sqlite3_busy_timeout(db_->Handle(), 0);
    int logFrames = -1;
    int folded = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db_->Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
    sqlite3_busy_timeout(db_->Handle(), BusyTimeoutMs);
    return rc == SQLITE_OK;
}

bool TProjectDatabase::SyncLogFolder()
{
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db_->Handle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || log == nullptr
        || log->pMethods == nullptr)
        return false;
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

void TProjectDatabase::RefuseDamaged()
{
    std::string fault;
    try {
        TSqlStatement check(*db_, "PRAGMA quick_check(1)");
        fault = check.Step() ? check.Text(0) : std::string("no answer");
    } catch (const E_Sql& e) {
        fault = sqlite3_errstr(e.Code);
    }
    if (fault != "ok")
        throw E_ProjectDatabase(db_->Path() + " is damaged (" + fault + "); nothing is written into it");
}

void TProjectDatabase::CreateFile(const std::string& path, const std::function<void(TSqlDatabase&)>& fill)
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        throw E_ProjectDatabase(Exists(path));

    const TTempProjectFile temp(path);
    {
        TSqlDatabase db(temp.Path(), TSqlDatabase::TOpenMode::CreateNew);
        WaitWhenBusy(db);
        Configure(db);
        TSqlTransaction transaction(db);
        ProjectSchema::Create(db);
        if (fill)
            fill(db);
        transaction.Commit();
    } // closing the last connection folds the WAL into the file

    // A hard link puts the finished file in place and fails, instead of replacing, when
    // something appeared at the path meanwhile.
    if (::link(temp.Path().c_str(), path.c_str()) != 0) {
        if (errno == EEXIST)
            throw E_ProjectDatabase(Exists(path));
        throw E_ProjectDatabase("cannot create " + path + ": " + std::strerror(errno));
    }
}

} // namespace host
