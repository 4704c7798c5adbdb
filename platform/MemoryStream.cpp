/*
 * Keeps a byte block in a std::string with one position that every call holds within zero and the
 * size. Reads and writes move the position. Seek, SetPosition and SetSize clamp it. The file calls
 * replace or save the whole block.
 */
#include "platform/MemoryStream.h"

#include "platform/FileIo.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    // The position never exceeds the size, so this subtraction cannot underflow; a read at the end
    // returns 0.
    const std::size_t n = std::min(count, bytes_.size() - position_);
    if (n > 0)
        std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    // The bytes from the position on are overwritten, and the block grows by what is left.
    const std::size_t overwritten = std::min(count, bytes_.size() - position_);
    // With size 10 and position 8, writing 5 bytes replaces the last 2 bytes, grows the block to
    // 13 and leaves the position at 13.
    bytes_.replace(position_, overwritten, static_cast<const char*>(buffer), count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, Origin origin)
{
    std::int64_t base = 0;
    switch (origin) {
    case Origin::Beginning:
        base = 0;
        break;
    case Origin::Current:
        base = static_cast<std::int64_t>(position_);
        break;
    case Origin::End:
        base = static_cast<std::int64_t>(bytes_.size());
        break;
    }
    // A target outside the block is clamped, so Seek(-5, Beginning) gives 0 and seeking past the
    // end gives the size.
    const std::int64_t target = std::clamp<std::int64_t>(base + offset, 0, static_cast<std::int64_t>(bytes_.size()));
    position_ = static_cast<std::size_t>(target);
    return target;
}

void TMemoryStream::SetPosition(std::size_t position)
{
    position_ = std::min(position, bytes_.size());
}

void TMemoryStream::SetSize(std::size_t size)
{
    bytes_.resize(size);
    // Shrinking the block pulls the position back to the new end.
    position_ = std::min(position_, size);
}

void TMemoryStream::Clear()
{
    bytes_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path)
{
    // The position goes back to the start of the loaded bytes.
    bytes_ = ReadWholeFile(path);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& path, TDurability durability) const
{
    WriteFileAtomically(path, bytes_, durability);
}

} // namespace platform
