// Every data byte lands in the rows of the character its address names, whatever the address:
// low codes, the highest one an S3 address can name, and a record that runs across characters.
#include "outside/viewkit/LoadS19.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A data record of the type with its count and checksum.
std::string DataRecord(char type, std::uint32_t address, const std::vector<std::uint8_t>& data)
{
    // The address width follows the record type: S1 takes 2 bytes, S2 takes 3, and any other type
    // takes 4. The count byte covers address, data and checksum, so an S1 record with two data
    // bytes gets 2 + 2 + 1 = 5.
    const int addressBytes = type == '1' ? 2 : type == '2' ? 3 : 4;
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(addressBytes + data.size() + 1)};
    // The address goes out most significant byte first; each shift keeps only the low byte of what
    // is left.
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    // The checksum is the ones' complement of the low byte of the sum over count, address and
    // data. For S1 at 0x0009 with {1, 2}, the bytes 05 00 09 01 02 sum to 0x11, which gives 0xEE.
    bytes.push_back(static_cast<std::uint8_t>(~sum));
    std::string line = std::string("S") + type;
    for (const std::uint8_t byte : bytes) {
        char hex[3];
        // Each byte becomes two upper-case hex digits; the buffer holds the two digits and the
        // terminating NUL.
        std::snprintf(hex, sizeof hex, "%02X", byte);
        line += hex;
    }
    return line + "\r\n";
}

struct TPlaces {
    const char* Name;
    char Type;
    std::uint32_t Address;
    std::vector<std::uint8_t> Data;
    // The whole map expected after the load: each character code with its eight row bytes.
    TCharacterMap Expected;
};

// gtest calls PrintTo to show a parameter in its messages; only the case's name is printed.
void PrintTo(const TPlaces& places, std::ostream* out)
{
    *out << places.Name;
}

class LoadS19Places : public ::testing::TestWithParam<TPlaces> {};

TEST_P(LoadS19Places, BytesLandInTheRowsOfTheirCharacters)
{
    const TPlaces& places = GetParam();
    platform::TMemoryStream stream("SX Version: 1. 0 Typ:SORV/CharSet\r\n"
                                   + DataRecord(places.Type, places.Address, places.Data) + "S9030000FC\r\n");
    // No expected map holds code 7, so a successful load must leave nothing of what the map held
    // before.
    TCharacterMap map{{7, {1}}};
    ASSERT_TRUE(LoadS19StreamToMap(&stream, map));
    EXPECT_EQ(map, places.Expected);
}

// Byte address / 8 gives the character and address % 8 gives the row. Address 9 is character 1,
// row 1. Address 32767 is character 4095, row 7, and the next byte, 32768, starts character 4096.
// Address 0xFFFFFFFF is character 0x1FFFFFFF, row 7. Nine bytes from 0 fill character 0 and row 0
// of character 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadS19Places,
    ::testing::Values(TPlaces{"LowCode", '1', 0x0009, {1, 2}, {{1, {0, 1, 2, 0, 0, 0, 0, 0}}}},
                      TPlaces{"AcrossTwoCharacters",
                              '2',
                              4096 * 8 - 1,
                              {5, 6},
                              {{4095, {0, 0, 0, 0, 0, 0, 0, 5}}, {4096, {6, 0, 0, 0, 0, 0, 0, 0}}}},
                      TPlaces{"HighestCode", '3', 0xFFFFFFFF, {0xAA}, {{0x1FFFFFFF, {0, 0, 0, 0, 0, 0, 0, 0xAA}}}},
                      TPlaces{"ARecordLongerThanACharacter",
                              '1',
                              0x0000,
                              {3, 4, 5, 6, 7, 8, 9, 10, 11},
                              {{0, {3, 4, 5, 6, 7, 8, 9, 10}}, {1, {11, 0, 0, 0, 0, 0, 0, 0}}}}),
    [](const ::testing::TestParamInfo<TPlaces>& info) { return std::string(info.param.Name); });

} // namespace
