#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

class TSqlDatabase;

// The process that holds a device's edit mark.
struct TEditHolder {
    std::int64_t Pid = 0;
    std::int64_t Started = 0; // the process's start time (clock ticks since boot)
    std::string Machine;
    std::string User;
    std::string Since; // UTC, "YYYY-MM-DD HH:MM:SS"

    // "etshost process 1234 of user anna on host pc7, since 2026-12-12 11:50:02 UTC"
    std::string Text() const;
};

// The project's edit marks: a host marks a device with its own process for the time of an
// edit (and of its events that copy, import or delete it), so that a second host's editor does
// not open the same device. A mark whose process has ended is taken over.
class TEditMarks {
public:
    explicit TEditMarks(TSqlDatabase& db);
    TEditMarks(const TEditMarks&) = delete;
    TEditMarks& operator=(const TEditMarks&) = delete;

    // Marks the device for this process: none when it is ours now; the holder when another
    // live process holds it (nothing is changed then). Throws E_Sql.
    std::optional<TEditHolder> Claim(std::int32_t device);
    // Removes this process's mark of the device; another's stays.
    void Release(std::int32_t device);
    // The holder of the device's mark when it is another live process's.
    std::optional<TEditHolder> HeldByOther(std::int32_t device);

    // This process as a holder.
    static TEditHolder Self();
    // True while the holder's process runs (a process on another machine counts as running).
    static bool Alive(const TEditHolder& holder);

private:
    std::optional<TEditHolder> Read(std::int32_t device);

    TSqlDatabase& db_;
};

} // namespace host
