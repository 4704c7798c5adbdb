#include "records/DatenManager.h"

#include "records/CommaText.h"

#include <cctype>
#include <charconv>

bool IsCommentedRecord(std::string_view line)
{
    if (line.empty() || line.front() != '#')
        return false;
    // The column line has the field names, so its third field is no number.
    const std::vector<std::string> fields = SplitCommaText(line.substr(1));
    if (fields.size() < 39)
        return false;
    const std::string& typ = fields[2];
    int value = 0;
    const auto [end, ec] = std::from_chars(typ.data(), typ.data() + typ.size(), value);
    return ec == std::errc() && end == typ.data() + typ.size();
}

std::int32_t RecordLineHandle(std::string_view line)
{
    std::string text(line);
    std::erase(text, '\0');
    const std::vector<std::string> fields = SplitCommaText(text);
    std::int32_t handle = 0;
    if (!fields.empty())
        std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), handle);
    return handle;
}

std::string LineDoubts(std::string doubts, std::string_view line)
{
    // A record line never holds a NUL: the comma text ends there, and what follows is lost.
    if (line.find('\0') != std::string_view::npos) {
        doubts += doubts.empty() ? "" : "; ";
        doubts += "NUL-Zeichen in der Zeile";
    }
    return doubts;
}

namespace {

// Whether the line begins as a record does, with its handle (a record made a comment after the
// '#'); NULs are passed over, as the reading of the handle passes them over.
bool BeginsWithNumber(std::string_view line)
{
    std::string text(line.substr(line.empty() || line.front() != '#' ? 0 : 1));
    std::erase(text, '\0');
    return !text.empty()
           && (std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '-'
               || text.front() == '+');
}

} // namespace

std::string RecordLineFinding(std::int32_t handle, const std::string& what, std::string_view line)
{
    constexpr std::size_t ShownStart = 60;
    // A line that does not begin with a number holds no record: it is named as such, not by a
    // handle it does not have.
    std::string finding =
        (BeginsWithNumber(line) ? "Handle " + std::to_string(handle) : std::string("Zeile, die kein Datensatz ist"))
        + ": " + what + "\n    ";
    // A control character (a NUL above all) would end or break the message: shown as "?".
    for (const char c : line.substr(0, ShownStart))
        finding += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (line.size() > ShownStart)
        finding += "...";
    return finding;
}
