#pragma once

#include "projectdb/SqlDatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/types.h>

namespace host {

// A project file that cannot be opened or made: missing, not ours, or already there.
class E_ProjectDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What keeps this user from writing a project: a read-only folder or file, or a side file of
// the project's log (-wal, -shm) that another user's program left behind.
struct TWriteObstacle {
    enum class TKind { Folder, File, SideFile };
    TKind Kind;
    std::string Path;
    std::string Owner; // the user who owns it, "name (uid N)"
    std::string User;  // this process's user, in the same form
    // In plain words, for etshost.
    std::string Text() const;
};

// The process that holds a project's write lock, as far as the system tells.
struct TWriteHolder {
    long Pid = 0;
    std::string Program; // its name; empty when it cannot be read
};

// A connection to the host's project database. Several processes open the same file (the host
// and the editor), so it runs in WAL mode with a busy timeout and foreign keys on. A reader never
// writes and leaves no side files behind, so that another user's reader never blocks the owner.
class TProjectDatabase {
public:
    static constexpr int BusyTimeoutMs = 5000;
    // The size a log is cut back to whenever it starts again.
    static constexpr int LogSizeLimitBytes = 4 * 1024 * 1024;

    // A reader never writes into the file, nor makes its side files where a writer did not.
    enum class TAccess { ReadWrite, ReadOnly };

    // Opens an existing project file; never creates one. A file or folder that cannot be written
    // is named as such for ReadWrite. Throws E_ProjectDatabase.
    explicit TProjectDatabase(const std::string& path, TAccess access = TAccess::ReadWrite);
    TProjectDatabase(const TProjectDatabase&) = delete;
    TProjectDatabase& operator=(const TProjectDatabase&) = delete;

    // What keeps this user from writing the project at path; none when nothing does.
    static std::optional<TWriteObstacle> WriteObstacle(const std::string& path);
    // Another process that holds the write lock of the project at path now; none when no other
    // process does (or a thread of this one does).
    // Opens none of the project's files.
    static std::optional<TWriteHolder> WriteHolder(const std::string& path);
    // The process of a line of the system's lock table when it is a write lock on the byte of
    // the file of device and inode; none otherwise.
    static std::optional<long> WriteLockHolder(const std::string& line, dev_t device, ino_t inode, long byte);

    // Makes a new project file: the schema and whatever fill adds, in one transaction, built in
    // a temporary file beside path and put in place only when complete. An existing file is
    // never replaced. Throws E_ProjectDatabase (path exists) or E_Sql.
    static void CreateFile(const std::string& path, const std::function<void(TSqlDatabase&)>& fill);

    // Refuses a damaged project before anything is written into it: SQLite's quick check of
    // the whole file must find nothing. Throws E_ProjectDatabase naming the first fault.
    void RefuseDamaged();

    // Folds the log back into the project file and starts it again from nothing, when no other
    // connection reads or writes meanwhile; never waits for one. False when it could not (busy,
    // a reader, a read-only link); the next call tries again.
    bool FoldLog();

    // Makes the log's entry in its folder last now. SQLite syncs the log's folder at the first
    // sync of the log on each connection, that is within the connection's first commit; a
    // connection that writes later calls this where nobody waits. False when the connection has
    // no log open or the sync failed (the first commit then syncs the folder as before).
    bool SyncLogFolder();

    TSqlDatabase& Sql() { return *db_; }

private:
    static std::unique_ptr<TSqlDatabase> OpenForReading(const std::string& path);

    std::unique_ptr<TSqlDatabase> db_;
};

} // namespace host
