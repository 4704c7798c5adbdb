/*
 * Reads, sets and compares the write stamp kept as a key=value line in a data block's version
 * section. Each function finds that section with TBlobSection::Find and walks its content line by
 * line. StampIn does the parsing that the whole-block read and the head read share. WithWriteStamp
 * rebuilds the block text around the stamp line, and BackupIsNewer compares two stamps already
 * read.
 */
#include "device/WriteStamp.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

// The stamp in the block's version section.
std::uint64_t StampIn(std::string_view block, const TBlobSection& version)
{
    // The search starts from the section's content only, so a key line outside the version section
    // is never found.
    std::string_view rest = block.substr(version.ContentBegin, version.ContentSize());
    const std::string key = std::string(DataBlockNames::KeyWriteStamp) + "=";
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        // A "\r\n" break leaves an empty line behind the CR. That line fails the key test and is
        // skipped. When no break is left, the rest is the last line and the loop ends.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.substr(0, key.size()) != key)
            continue;
        const std::string_view digits = line.substr(key.size());
        std::uint64_t stamp = 0;
        // Every digit must be used: "<key>=12" gives 12, while "<key>=12x", "<key>=", a sign, a
        // leading blank or a value past the uint64 range give 0. Only the first key line is ever
        // parsed, because the loop returns there.
        const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stamp);
        return error == std::errc() && at == digits.data() + digits.size() ? stamp : 0;
    }
    return 0;
}

} // namespace

std::uint64_t ReadWriteStamp(std::string_view block)
{
    const std::optional<TBlobSection> version = TBlobSection::Find(block, DataBlockNames::SectionVersion);
    // A block without a version section reads as 0, the same as one without the key.
    return version ? StampIn(block, *version) : 0;
}

std::optional<std::uint64_t> ReadWriteStampFromHead(std::string_view head)
{
    // The section found in the head is the whole block's when its closing tag's line ends within
    // the head: every tag line before it is then read as the whole block reads it.
    const std::optional<TBlobSection> version = TBlobSection::Find(head, DataBlockNames::SectionVersion);
    // closeEnd is the offset just past the closing tag. Without a section it is set to
    // head.size(), so the test below returns nothing.
    const std::size_t closeEnd =
        version ? version->CloseTag + DataBlockNames::CloseTag(DataBlockNames::SectionVersion).size() : head.size();
    // The tag must end strictly before the head does. For a 100-byte head, a tag ending at 100
    // gives nothing and one ending at 99 gives the stamp.
    if (closeEnd >= head.size())
        return std::nullopt;
    return StampIn(head, *version);
}

std::string WithWriteStamp(std::string_view block, std::uint64_t stamp)
{
    const std::optional<TBlobSection> version = TBlobSection::Find(block, DataBlockNames::SectionVersion);
    if (!version)
        return std::string(block);
    const std::string key = std::string(DataBlockNames::KeyWriteStamp) + "=";
    const std::string value = std::to_string(stamp);
    std::size_t at = version->ContentBegin;
    // Offsets are absolute in the block, so a match can be spliced in place.
    while (at < version->ContentEnd) {
        std::size_t end = block.find_first_of("\r\n", at);
        // A break past the content end is clipped, so the last line stops at ContentEnd.
        if (end == std::string_view::npos || end > version->ContentEnd)
            end = version->ContentEnd;
        if (block.substr(at, end - at).starts_with(key)) {
            // The block is kept up to and including "<key>=", the new digits follow, and the block
            // resumes at the line's end. Whatever the old value was is dropped and the line break
            // is kept: "<key>=7\r\n" with stamp 8 becomes "<key>=8\r\n".
            std::string changed(block.substr(0, at + key.size()));
            changed += value;
            changed += block.substr(end);
            return changed;
        }
        // Searching for LF from the line's end steps over the CR of a CRLF.
        at = block.find('\n', end);
        at = at == std::string_view::npos ? version->ContentEnd : at + 1;
    }
    // A content ends before the line break that precedes the closing tag; an empty one has none.
    std::string changed(block.substr(0, version->ContentEnd));
    // For content "A=1" and stamp 5 this inserts "\r\n<key>=5" after "A=1". Empty content gets
    // "<key>=5\r\n".
    changed += version->ContentSize() > 0 ? "\r\n" + key + value : key + value + "\r\n";
    changed += block.substr(version->ContentEnd);
    return changed;
}

bool BackupIsNewer(std::uint64_t backupStamp, std::uint64_t storedStamp)
{
    // Otherwise the comparison is strict: 6 over 5 is newer, 5 over 5 is not, 0 over 3 is not, and
    // 3 over 0 is.
    if (backupStamp == 0 && storedStamp == 0)
        return true;
    return backupStamp > storedStamp;
}
