#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A 64-bit hash that tells a block's bytes from other bytes (no guard against bytes made to
// collide): four independent lanes of eight bytes, each mixed by a multiplication, then the rest
// of the bytes and the length; several bytes a cycle, where a hash of one lane takes one.
inline std::uint64_t BlockHash(std::string_view bytes)
{
    constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
    constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
    constexpr std::uint64_t Prime3 = 0x165667B19E3779F9ULL;
    const auto rotate = [](std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); };
    const auto mix = [&](std::uint64_t lane, std::uint64_t input) {
        return rotate(lane + input * Prime2, 31) * Prime1;
    };
    std::uint64_t lanes[4] = {Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= sizeof lanes; at += sizeof lanes, left -= sizeof lanes) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, at + lane * sizeof word, sizeof word);
            lanes[lane] = mix(lanes[lane], word);
        }
    }
    std::uint64_t hash = rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12) + rotate(lanes[3], 18);
    for (const std::uint64_t lane : lanes)
        hash = (hash ^ mix(0, lane)) * Prime1 + Prime3;
    hash += bytes.size();
    for (; left > 0; ++at, --left)
        hash = rotate(hash ^ (static_cast<unsigned char>(*at) * Prime3), 11) * Prime1;
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    hash *= Prime3;
    hash ^= hash >> 32;
    return hash;
}
