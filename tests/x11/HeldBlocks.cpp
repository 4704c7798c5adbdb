/*
 * Rewrites a data block line by line: the first record of the given type names another record
 * through the link, and that record's line has its first ",false," replaced by ",tree,"; the lines
 * are then joined again.
 */
#include "tests/x11/HeldBlocks.h"

#include "tests/support/BlockLines.h"

#include <vector>

namespace xtest {

std::string HoldFirst(const std::string& block, int typ, const std::function<std::int32_t(const TDatenStruktur&)>& link)
{
    std::vector<std::string> lines = testsupport::BlockLines(block);
    // Stays zero when no record has the type, and a link of zero or less also leaves every line
    // unchanged.
    std::int32_t first = 0;
    for (const std::string& line : lines)
        if (const auto record = testsupport::RecordOfLine(line); record && record->Typ == typ) {
            first = link(*record);
            break;
        }
    for (std::string& line : lines)
        if (const auto record = testsupport::RecordOfLine(line); record && first > 0 && record->Handle == first)
            if (const std::size_t at = line.find(",false,"); at != std::string::npos)
                line.replace(at, 7, ",tree,");
    return testsupport::JoinedBlock(lines);
}

} // namespace xtest
