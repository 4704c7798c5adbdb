/*
 * Converts group addresses between their 16-bit form and text, in three levels (main/middle/sub)
 * or two (main/sub). Parsing trims the text, takes numbers off its end at the last separator and
 * range-checks them before returning the parts. Formatting unpacks the bits and writes the digits
 * by hand. The file also reshapes search text, matches sub-address types to object types and
 * filters the keys an address field accepts.
 */
#include "dialogs/project/GrpAddrValue.h"

#include "platform/UiService.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Any of these characters divides the parts, so 1/2/3, 1.2.3 and 1-2-3 read alike; the key filter
// lets the same set through.
constexpr std::string_view Separators = "/ .,-";

bool IsBlankOrControl(char c)
{
    // Every byte up to the space counts as blank, control characters included; the cast keeps
    // bytes above 127 from turning negative and being trimmed.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole part as a decimal number: digits and nothing else, no sign.
std::optional<std::int32_t> Number(std::string_view part)
{
    // The digit check refuses an empty part and any sign or space before from_chars runs, so a
    // minus is never accepted.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A value beyond int32 makes from_chars report an error, so a part such as 99999999999 is
    // refused rather than wrapped.
    if (error != std::errc() || end != part.data() + part.size())
        return std::nullopt;
    return value;
}

// Takes the number after the last separator off the end of text.
std::optional<std::int32_t> TakeLastPart(std::string_view& text)
{
    const std::size_t separator = text.find_last_of(Separators);
    if (separator == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::int32_t> value = Number(text.substr(separator + 1));
    text = text.substr(0, separator);
    return value;
}

std::optional<TGrpAddrParts> Parse(std::string_view text, bool threeLevels, bool strict)
{
    // The parts are taken from the right: for 1/2/3, sub is 3, middle is 2, and the remaining 1 is
    // main.
    const std::optional<std::int32_t> sub = TakeLastPart(text);
    if (!sub)
        return std::nullopt;
    // With two levels the middle take is skipped, and this 0 is never read.
    std::optional<std::int32_t> middle = 0;
    if (threeLevels && !(middle = TakeLastPart(text)))
        return std::nullopt;
    // Main must be the whole remainder, so 1/2/3 parsed with two levels leaves 1/2 as main and is
    // refused.
    const std::optional<std::int32_t> main = Number(text);
    if (!main)
        return std::nullopt;

    if (*main < 0 || *main > 15)
        return std::nullopt;
    TGrpAddrParts parts;
    parts.Main = static_cast<std::int16_t>(*main);
    if (threeLevels) {
        if (*middle < 0 || *middle > 7 || *sub < 0 || *sub > 255)
            return std::nullopt;
        parts.Middle = static_cast<std::int16_t>(*middle);
        parts.Sub = static_cast<std::int16_t>(*sub);
    } else {
        if (*sub < 0 || *sub > 2047)
            return std::nullopt;
        // With two levels the 11-bit sub is split into a high and a low part: 1/1000 gives Middle
        // 3 and Sub 232, since 3 × 256 + 232 = 1000.
        parts.Middle = static_cast<std::int16_t>(*sub / 256);
        parts.Sub = static_cast<std::int16_t>(*sub % 256);
    }
    // In strict mode the all-zero address, such as 0/0/0 or 0/0, is refused.
    if (strict && parts.Main == 0 && parts.Middle == 0 && parts.Sub == 0)
        return std::nullopt;
    return parts;
}

} // namespace

std::uint16_t GetCompleteGroupAddress(std::int16_t main, std::int16_t middle, std::int16_t sub, bool threeLevel)
{
    // Main takes bits 11 to 15, middle bits 8 to 10 and sub the low bits: 1/2/3 gives 2048 + 512 +
    // 3 = 2563. With two levels middle is not used, and sub supplies all the low bits.
    return static_cast<std::uint16_t>((main << 11) | (threeLevel ? middle << 8 : 0) | sub);
}

TGrpAddrParts GetMainMiddleAndSubGroupAddr(std::uint16_t address, bool threeLevel)
{
    TGrpAddrParts parts;
    // Address 0 returns the default parts without unpacking.
    if (address == 0)
        return parts;
    parts.Main = static_cast<std::int16_t>((address >> 11) & 15);
    if (threeLevel) {
        parts.Middle = static_cast<std::int16_t>((address >> 8) & 7);
        parts.Sub = static_cast<std::int16_t>(address & 255);
    } else {
        // With two levels Middle keeps its default and Sub takes all 11 low bits: 2563 gives
        // 1/515.
        parts.Sub = static_cast<std::int16_t>(address & 2047);
    }
    return parts;
}

std::string GrpAddrString(std::uint16_t address, bool threeLevel)
{
    // Address 0 is shown as empty text, not as 0/0/0.
    if (address == 0)
        return {};
    const TGrpAddrParts parts = GetMainMiddleAndSubGroupAddr(address, threeLevel);
    // Eight characters at most: one string, no temporaries (the selection dialog makes thousands).
    std::string text;
    const auto append = [&text](int part) {
        // Digits are written from the highest place down, skipping leading zeros; no part exceeds
        // 2047, so four places are enough.
        if (part >= 1000)
            text += static_cast<char>('0' + part / 1000);
        if (part >= 100)
            text += static_cast<char>('0' + part / 100 % 10);
        if (part >= 10)
            text += static_cast<char>('0' + part / 10 % 10);
        text += static_cast<char>('0' + part % 10);
    };
    append(parts.Main);
    text += '/';
    if (threeLevel) {
        append(parts.Middle);
        text += '/';
    }
    append(parts.Sub);
    return text;
}

bool StringToGrpAddr(const std::string& text, int level, bool strict, TGrpAddrParts& parts)
{
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return false;
    // Any level other than 3 is parsed as two levels. Empty text returns false silently, while
    // text that does not parse also shows the error box.
    const std::optional<TGrpAddrParts> parsed = Parse(trimmed, level == 3, strict);
    if (!parsed) {
        platform::MessageBox("Es wurde eine ung\xFCltige Gruppenadresse eingegeben!", "Fehler", platform::MB_OK);
        return false;
    }
    parts = *parsed;
    return true;
}

std::string StringToSearchGrpAddr(const std::string& text, const std::string& separator, int level)
{
    // The parts are only reordered around the given separator here; they are not checked as
    // numbers.
    std::string_view rest = Trimmed(text);
    if (rest.empty())
        return {};
    // The part after the last separator (all of rest without one); rest keeps what lies before it.
    const auto takeLast = [&rest] {
        const std::size_t at = rest.find_last_of(Separators);
        if (at == std::string_view::npos) {
            const std::string_view part = rest;
            rest = {};
            return part;
        }
        const std::string_view part = rest.substr(at + 1);
        rest = rest.substr(0, at);
        return part;
    };
    const std::string sub(takeLast());
    if (level == 2)
        return std::string(rest) + separator + sub;
    // A level that is neither 2 nor 3 gives empty text.
    if (level != 3)
        return {};
    const std::string middle(takeLast());
    const std::string main(rest);
    // With no main part the result starts at middle: at level 3, "2.3" gives "2/3" and "1 2 3"
    // gives "1/2/3" when the separator is "/".
    return (main.empty() ? std::string() : main + separator) + middle + separator + sub;
}

bool GrpAddrSuitsObjTyp(int subAdrTyp, int objTyp)
{
    // A sub-address type suits an object type one above it; -1 suits every object type.
    return subAdrTyp == objTyp - 1 || subAdrTyp == -1;
}

TGrpAddrKeyDecision FilterGrpAddrKey(char key, bool enterPassesOn)
{
    // Enter is always marked as handled, and it passes on only when the caller asks for that.
    if (key == '\r')
        return {true, enterPassesOn};
    // Digits, backspace and the separators pass; every other key is dropped.
    const bool passes = (key >= '0' && key <= '9') || key == '\b' || Separators.find(key) != std::string_view::npos;
    return {false, passes};
}
