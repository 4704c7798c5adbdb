#include "device/ReservedNumbers.h"

#include "device/RecordChains.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "records/CommaText.h"
#include "records/DatenManager.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The record line's fields that name a handle (Handle, Parent, Next), its Typ and the object
// number of a communication object (Param4).
constexpr std::size_t HandleFields[] = {0, 3, 5};
constexpr std::size_t TypField = 2;
constexpr std::size_t ObjectNumberField = 9;

// The field as a whole number; none where it reads otherwise.
std::optional<std::int32_t> WholeNumber(std::string_view field)
{
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return number;
}

} // namespace

TReservedNumbers::TReservedNumbers(const THeldSettings& held, const std::vector<std::string>& setAside)
{
    for (const std::int32_t named : held.NamedNumbers())
        handles_.insert(named);
    for (const std::int32_t number : held.ObjectNumbers(static_cast<std::int16_t>(DT_ETS_OBJEKT)))
        objectNumbers_.insert(number);
    // A line set aside names what its fields still read as, whether or not it reads as a record
    // (a record commented out as well).
    for (const std::string& line : setAside) {
        const std::vector<std::string> fields =
            SplitCommaText(IsCommentedRecord(line) ? std::string_view(line).substr(1) : std::string_view(line));
        for (const std::size_t field : HandleFields)
            if (field < fields.size())
                if (const auto number = WholeNumber(fields[field]); number && *number > 0)
                    handles_.insert(*number);
        if (fields.size() > ObjectNumberField && WholeNumber(fields[TypField]) == DT_ETS_OBJEKT)
            if (const auto number = WholeNumber(fields[ObjectNumberField]))
                objectNumbers_.insert(*number);
    }
}
