// The code-page conversion: plain ASCII passes through both ways byte for byte (NUL and control
// characters included); other characters are converted.
#include "platform/Cp1252.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Cp1252, AsciiPassesThroughUnchanged)
{
    const std::string ascii = "Licht\0Flur\r\n\x01\x7F\0"s;
    EXPECT_EQ(platform::Utf8ToCp1252(ascii), ascii);
    EXPECT_EQ(platform::Cp1252ToUtf8(ascii), ascii);
    EXPECT_EQ(platform::Utf8ToCp1252(""), "");
}

TEST(Cp1252, OtherCharactersAreConverted)
{
    EXPECT_EQ(platform::Utf8ToCp1252("T\xC3\xBCr \xE2\x82\xAC"), "T\xFCr \x80");
    EXPECT_EQ(platform::Cp1252ToUtf8("T\xFCr \x80"), "T\xC3\xBCr \xE2\x82\xAC");
    EXPECT_EQ(platform::Utf8ToCp1252("\xE4\xB8\xAD"), "?"); // not in the code page
}

TEST(Cp1252, TextThatIsNoUtf8IsTakenAsItStands)
{
    EXPECT_EQ(platform::Utf8ToCp1252("K\xFC"
                                     "che \x80"),
              "K\xFC"
              "che \x80");
    EXPECT_EQ(platform::Utf8ToCp1252("cut \xC3"), "cut \xC3");
}

// Every byte, NUL and the bytes 0x80..0x9F among them, takes its code point and comes back.
TEST(Cp1252, EveryByteTakesItsCodePointAndComesBack)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    const QString text = platform::ToQString(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x41].unicode(), 0x41);
    EXPECT_EQ(text[0x80].unicode(), 0x20AC);
    EXPECT_EQ(text[0x8A].unicode(), 0x0160);
    EXPECT_EQ(text[0x9F].unicode(), 0x0178);
    EXPECT_EQ(text[0xA0].unicode(), 0xA0);
    EXPECT_EQ(text[0xFC].unicode(), 0xFC);
    EXPECT_EQ(platform::FromQString(text), bytes);
}

} // namespace
