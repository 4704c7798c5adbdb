/*
 * Reads fields out of a text by a scanf-like format. The constructor walks the format and the text
 * together and stores each converted value in fields_: a 32-bit number for %d, %x or %X, and a
 * word for %s. A space in the format skips any run of spaces in the text, and other characters and
 * %% must match exactly. Scanning stops at the first mismatch or failed conversion but keeps the
 * fields already read, so Count tells how many succeeded. Int and Text then read field n by
 * position.
 */
#include "product/FormattedScan.h"

#include <cctype>
#include <cstddef>
#include <limits>
#include <optional>

namespace {

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int DigitValue(char c, int base)
{
    const auto u = static_cast<unsigned char>(c);
    // 99 marks a character that is no digit at all; it is never below a base up to 16, so it
    // yields -1 just like a letter above the base. Example: 'b' is 11 in base 16 and -1 in base
    // 10.
    int value = 99;
    if (std::isdigit(u))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The reading position in the text.
struct TCursor {
    std::string_view text;
    std::size_t at = 0;

    void SkipSpace()
    {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
    }
    bool AtEnd() const { return at >= text.size(); }
    // Has no bounds check; every caller tests AtEnd first.
    char Peek() const { return text[at]; }
};

// A number with at most width digits (0: any number); none when there is no digit or it does
// not fit into 32 bits.
std::optional<std::int32_t> ReadNumber(TCursor& in, int base, int width, bool withSign)
{
    in.SkipSpace();
    bool negative = false;
    if (withSign && !in.AtEnd() && (in.Peek() == '+' || in.Peek() == '-')) {
        negative = in.Peek() == '-';
        ++in.at;
    }
    std::int64_t value = 0;
    int digits = 0;
    while (!in.AtEnd() && (width == 0 || digits < width)) {
        const int digit = DigitValue(in.Peek(), base);
        if (digit < 0)
            break;
        value = value * base + digit;
        // Stops as soon as the magnitude passes 32 bits, so further digits cannot overflow the
        // 64-bit value.
        if (value > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
            return std::nullopt;
        ++digits;
        ++in.at;
    }
    if (digits == 0)
        return std::nullopt;
    if (negative)
        value = -value;
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    // Decimal values are checked against the signed range, so "-2147483648" passes and
    // "2147483648" fails. Hexadecimal values are not checked, so "FFFFFFFF" becomes -1 through the
    // casts below.
    if (base == 10 && (value < Lowest || value > Highest))
        return std::nullopt;
    // A hexadecimal field fills all 32 bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

TFormattedScan::TFormattedScan(std::string_view text, std::string_view format)
{
    TCursor in{text};
    for (std::size_t f = 0; f < format.size();) {
        const char c = format[f];
        if (IsSpace(c)) {
            in.SkipSpace();
            ++f;
            continue;
        }
        // A plain character, or %% as a literal percent, must match the next text character. A
        // lone percent at the very end of the format is treated as a conversion and ends the scan
        // because no letter follows.
        if (c != '%' || (f + 1 < format.size() && format[f + 1] == '%')) {
            if (in.AtEnd() || in.Peek() != c)
                return;
            ++in.at;
            f += c == '%' ? 2 : 1;
            continue;
        }
        // A conversion: "%", an optional width (a leading 0 is a fill of printf and changes
        // nothing here), and its letter.
        ++f;
        int width = 0;
        while (f < format.size() && std::isdigit(static_cast<unsigned char>(format[f]))) {
            width = width * 10 + (format[f] - '0');
            ++f;
        }
        if (f >= format.size())
            return;
        const char conversion = format[f++];
        if (conversion == 'd' || conversion == 'X' || conversion == 'x') {
            const bool decimal = conversion == 'd';
            const std::optional<std::int32_t> number = ReadNumber(in, decimal ? 10 : 16, width, decimal);
            if (!number)
                return;
            fields_.emplace_back(*number);
        } else if (conversion == 's') {
            in.SkipSpace();
            const std::size_t start = in.at;
            // A nonzero width limits the word length; 0 allows up to the whole text. Example: %3s
            // on "abcdef" stores "abc", and the next conversion starts at "def".
            const std::size_t most = width == 0 ? text.size() : static_cast<std::size_t>(width);
            while (!in.AtEnd() && !IsSpace(in.Peek()) && in.at - start < most)
                ++in.at;
            if (in.at == start)
                return;
            fields_.emplace_back(std::string(text.substr(start, in.at - start)));
        } else {
            return; // a conversion these lines do not use
        }
    }
}

std::int32_t TFormattedScan::Int(int n) const
{
    // A wrong index gives 0, and so does a word field read as a number, so a 0 cannot tell a
    // stored zero from a miss.
    if (n < 0 || n >= Count())
        return 0;
    const auto* number = std::get_if<std::int32_t>(&fields_[static_cast<std::size_t>(n)]);
    return number ? *number : 0;
}

std::string TFormattedScan::Text(int n) const
{
    if (n < 0 || n >= Count())
        return {};
    const auto* word = std::get_if<std::string>(&fields_[static_cast<std::size_t>(n)]);
    // Mirrors Int: a wrong index or a number field gives an empty string.
    return word ? *word : std::string();
}
