#pragma once

#include <stdexcept>
#include <string>

namespace host {

// A failed SQLite call: SQLite's extended result code, the system's error number of the failed
// I/O (0 when none) and its message.
class E_Sql : public std::runtime_error {
public:
    E_Sql(int code, const std::string& message, int systemErrno = 0)
        : std::runtime_error(message), Code(code), SystemErrno(systemErrno)
    {
    }
    int Code;
    int SystemErrno;
};

// What stands in the way of a failed call, as far as the project can be helped by the user.
enum class TSqlCause { DiskFull, Locked, ReadOnly, Other };
TSqlCause CauseOf(int code, int systemErrno);
inline TSqlCause CauseOf(const E_Sql& e)
{
    return CauseOf(e.Code, e.SystemErrno);
}
// Whether the project itself refused the write (a constraint or a trigger of its own).
bool RefusedByProject(const E_Sql& e);
// The project's own words for a failed call, without the call or the statement around them.
std::string ProjectMessage(const E_Sql& e);

// The cause in plain words for etshost: "the disk is full", "the project is locked by another
// writer; waited 5 s for it", "the project or its side files cannot be written"; otherwise
// SQLite's own words for the code.
std::string PlainCause(int code, int systemErrno, int waitedMs);

} // namespace host
