/*
 * Keeps at most one edit mark per device in edit_mark, naming the editing process by pid, process
 * start time, machine, user and the start of editing. Claim writes this process's mark unless a
 * live other process holds it. Release removes only this process's own mark. HeldByOther reports a
 * live other holder. A holder whose process is gone from this machine no longer counts, and the
 * next Claim overwrites its mark.
 */
#include "projectdb/EditMarks.h"

#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace host {

namespace {

// The start time of the process (field 22 of /proc/PID/stat); none when it does not run.
std::optional<std::int64_t> StartTime(std::int64_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return std::nullopt;
    // The command name in parentheses may hold blanks: count the fields after its end.
    const auto end = text.rfind(')');
    if (end == std::string::npos)
        return std::nullopt;
    // end + 2 skips the ") " after the name, so the stream starts at field 3; the loop reads
    // fields 3 to 22 and keeps the last one read.
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field))
            return std::nullopt;
    try {
        // A malformed field makes stoll throw, which answers none instead.
        return std::stoll(field);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string MachineName()
{
    char name[256] = {};
    // One byte less than the buffer is passed, so the zeroed last byte still ends the name if it
    // is cut off.
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return name;
}

std::string UserName()
{
    const uid_t uid = ::getuid();
    if (const passwd* entry = ::getpwuid(uid))
        return entry->pw_name;
    return "uid " + std::to_string(uid);
}

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

} // namespace

std::string TEditHolder::Text() const
{
    return "etshost process " + std::to_string(Pid) + " of user " + User + " on host " + Machine + ", since " + Since
           + " UTC";
}

TEditMarks::TEditMarks(TSqlDatabase& db) : db_(db) {}

TEditHolder TEditMarks::Self()
{
    const std::int64_t pid = ::getpid();
    // The start time pairs with the pid, so a later process that reuses the pid is not taken for
    // this one; it is 0 when /proc cannot be read.
    return {pid, StartTime(pid).value_or(0), MachineName(), UserName(), UtcNow()};
}

bool TEditMarks::Alive(const TEditHolder& holder)
{
    // A holder on another machine cannot be checked here and counts as alive.
    if (holder.Machine != MachineName())
        return true;
    if (const auto started = StartTime(holder.Pid))
        return *started == holder.Started;
    // Without /proc: the process is gone only when the kernel says there is none.
    return ::kill(static_cast<pid_t>(holder.Pid), 0) == 0 || errno != ESRCH;
}

std::optional<TEditHolder> TEditMarks::Read(std::int32_t device)
{
    TSqlStatement query(db_, "SELECT pid, started, machine, user, since FROM edit_mark WHERE device_id = ?1");
    query.Bind(1, device);
    if (!query.Step())
        return std::nullopt;
    return TEditHolder{query.Int64(0), query.Int64(1), query.Text(2), query.Text(3), query.Text(4)};
}

std::optional<TEditHolder> TEditMarks::HeldByOther(std::int32_t device)
{
    std::optional<TEditHolder> holder = Read(device);
    const TEditHolder self = Self();
    // Own marks are recognised by pid and machine alone, not by start time.
    if (!holder || (holder->Pid == self.Pid && holder->Machine == self.Machine) || !Alive(*holder))
        return std::nullopt;
    return holder;
}

std::optional<TEditHolder> TEditMarks::Claim(std::int32_t device)
{
    TSqlTransaction transaction(db_);
    if (auto holder = HeldByOther(device))
        return holder;
    const TEditHolder self = Self();
    // A mark this process already holds is kept as it is, with its first since time.
    if (const auto held = Read(device); held && held->Pid == self.Pid && held->Machine == self.Machine)
        return std::nullopt;
    // INSERT OR REPLACE overwrites a dead holder's mark; the EXISTS clause inserts nothing for an
    // unknown device, and Claim still answers none then.
    TSqlStatement mark(db_, "INSERT OR REPLACE INTO edit_mark (device_id, pid, started, machine, user, since) "
                            "SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE EXISTS (SELECT 1 FROM device WHERE id = ?1)");
    mark.Bind(1, device)
        .Bind(2, self.Pid)
        .Bind(3, self.Started)
        .Bind(4, self.Machine)
        .Bind(5, self.User)
        .Bind(6, self.Since);
    mark.Run();
    transaction.Commit();
    return std::nullopt;
}

void TEditMarks::Release(std::int32_t device)
{
    const TEditHolder self = Self();
    // Matching pid and machine leaves another process's mark in place.
    TSqlStatement release(db_, "DELETE FROM edit_mark WHERE device_id = ?1 AND pid = ?2 AND machine = ?3");
    release.Bind(1, device).Bind(2, self.Pid).Bind(3, self.Machine);
    release.Run();
}

} // namespace host
