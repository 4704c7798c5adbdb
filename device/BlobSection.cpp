#include "device/BlobSection.h"

#include "device/DataBlockNames.h"
#include "records/TextLines.h"

#include <algorithm>
#include <string>

namespace {

// The first position from `from` on where the tag stands as a whole line; npos when none.
std::size_t FindTagLine(std::string_view block, std::string_view tag, std::size_t from)
{
    for (std::size_t at = block.find(tag, from); at != std::string_view::npos; at = block.find(tag, at + 1)) {
        const bool lineStart = at == 0 || block[at - 1] == '\n';
        const std::size_t after = at + tag.size();
        const bool lineEnd = after == block.size() || block[after] == '\r' || block[after] == '\n';
        if (lineStart && lineEnd)
            return at;
    }
    return std::string_view::npos;
}

// A fixed section's name, or that of the expanded tree nodes with a window number.
bool IsSectionName(std::string_view name)
{
    using DataBlockNames::FixedSections;
    if (std::find(FixedSections.begin(), FixedSections.end(), name) != FixedSections.end())
        return true;
    constexpr std::string_view numbered = DataBlockNames::SectionExpandedTreeNodes;
    if (!name.starts_with(numbered) || name.size() <= numbered.size()
        || name[numbered.size()] != DataBlockNames::NumberSeparator)
        return false;
    const std::string_view number = name.substr(numbered.size() + 1);
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSectionTag(std::string_view line)
{
    if (line.size() < 3 || line.front() != '<' || line.back() != '>')
        return false;
    std::string_view name = line.substr(1, line.size() - 2);
    if (name.front() == '/')
        name.remove_prefix(1);
    return !name.empty() && IsSectionName(name);
}

// The position of the first opening tag of the name among the block's top-level lines: a
// section of another name is passed over whole, tags inside it included. Npos when none, or when
// an unclosed section hides the rest of the block.
std::size_t FindTopLevelOpenTag(std::string_view block, std::string_view openTag)
{
    std::size_t at = 0;
    while (at < block.size()) {
        const std::size_t end = RecordTextLineEnd(block, at);
        const std::string_view line = block.substr(at, end - at);
        if (line == openTag)
            return at;
        std::size_t next = end;
        if (line.size() > 2 && line[1] != '/' && IsSectionTag(line)) {
            const std::string closeTag = "</" + std::string(line.substr(1));
            const std::size_t close = FindTagLine(block, closeTag, end);
            if (close == std::string_view::npos)
                return std::string_view::npos;
            next = close + closeTag.size();
        }
        const std::size_t lf = block.find('\n', next);
        if (lf == std::string_view::npos)
            break;
        at = lf + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::optional<TBlobSection> TBlobSection::Find(std::string_view block, std::string_view name)
{
    const std::string openTag = DataBlockNames::OpenTag(name);
    const std::string closeTag = DataBlockNames::CloseTag(name);

    const std::size_t open = FindTopLevelOpenTag(block, openTag);
    if (open == std::string_view::npos)
        return std::nullopt;
    std::size_t begin = open + openTag.size();
    if (begin < block.size() && block[begin] == '\r') {
        ++begin;
        if (begin < block.size() && block[begin] == '\n')
            ++begin;
    }

    const std::size_t close = FindTagLine(block, closeTag, begin);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::size_t end = close;
    if (end > begin && block[end - 1] == '\n') {
        --end;
        if (end > begin && block[end - 1] == '\r')
            --end;
    }
    return TBlobSection{begin, end, close};
}

bool TBlobSection::HoldsSectionTagLine(std::string_view text)
{
    // Only a line that starts with '<' can be a tag; most texts hold none at all.
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (at > 0 && text[at - 1] != '\r' && text[at - 1] != '\n')
            continue;
        std::size_t stop = at;
        while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        if (IsSectionTag(text.substr(at, stop - at)))
            return true;
    }
    return false;
}
