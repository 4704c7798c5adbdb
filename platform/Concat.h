#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The texts one after the other, in one string made at once (a chain of + makes one per +).
inline std::string Concat(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text += part;
    return text;
}

} // namespace platform
