// The write stamp read from a block's first bytes: wherever the bytes are cut, it is the stamp the
// whole block gives, or nothing.
#include "device/WriteStamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct StampBlock {
    const char* Label;
    std::string Block;
    std::uint64_t Stamp; // the whole block's
};

std::vector<StampBlock> Blocks()
{
    return {
        {"AfterTheHeader",
         "<BlobInfo>\r\nDatenExtern=0\r\n</BlobInfo>\r\n<Version>\r\nVersion=1.2\r\nWriteStamp=41\r\n</Version>\r\n"
         "<DB>\r\nrecord\r\n</DB>\r\n",
         41},
        {"WithoutStamp", "<BlobInfo>\r\n</BlobInfo>\r\n<Version>\r\nVersion=1.2\r\n</Version>\r\n<DB>\r\n</DB>\r\n", 0},
        {"AVersionInsideTheRecords",
         "<DB>\r\n<Version>\r\nWriteStamp=7\r\n</Version>\r\n</DB>\r\n<Version>\r\nWriteStamp=9\r\n</Version>\r\n", 9},
        {"ACloseTagInsideALine", "<Version>\r\nName=a</Version>\r\nWriteStamp=5\r\n</Version>x\r\n</Version>\r\n", 5},
        {"ClosedAtTheEnd", "<Version>\r\nWriteStamp=3\r\n</Version>", 3},
        {"WithoutVersion", "<DB>\r\nWriteStamp=2\r\n</DB>\r\n", 0},
    };
}

class StampFromHead : public ::testing::TestWithParam<StampBlock> {};

TEST_P(StampFromHead, IsTheWholeBlocksOrNothingAtEveryCut)
{
    const StampBlock& sample = GetParam();
    ASSERT_EQ(ReadWriteStamp(sample.Block), sample.Stamp);
    bool told = false;
    for (std::size_t cut = 0; cut <= sample.Block.size(); ++cut) {
        const std::optional<std::uint64_t> stamp =
            ReadWriteStampFromHead(std::string_view(sample.Block).substr(0, cut));
        if (!stamp)
            continue;
        told = true;
        EXPECT_EQ(*stamp, sample.Stamp) << "cut after " << cut << " bytes";
    }
    // A version section followed by more of the block is read from the head alone.
    EXPECT_EQ(told, sample.Block.find("</Version>\r") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Blocks, StampFromHead, ::testing::ValuesIn(Blocks()),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
