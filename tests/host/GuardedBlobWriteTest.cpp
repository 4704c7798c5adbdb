// A block stored only over the block it was read from: the check runs on the stored bytes under
// the write lock, so of two writers that read the same block only the first stores.
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosttest {
namespace {

using TResult = TEts2Cdi::TBlobWriteResult;

class GuardedBlobWriteTest : public DemoProjectTest {
protected:
    std::string Read(TEts2Cdi& link, std::int32_t deviceId)
    {
        const char* data = nullptr;
        std::int32_t size = -1;
        if (!link.BlobRead(data, size, deviceId))
            return "unreadable";
        std::string bytes(data, static_cast<std::size_t>(size));
        link.ReleaseBlob();
        return bytes;
    }
    // Stores the bytes when the stored block is still the one read.
    TResult StoreOver(TEts2Cdi& link, const std::string& read, const std::string& bytes, std::int32_t deviceId)
    {
        const std::string_view block = bytes;
        return link.BlobWriteIf(std::span(&block, 1), deviceId, host::StoredIs(read));
    }

    TEts2Cdi_Extended1 first_{path_};
    TEts2Cdi_Extended1 second_{path_};
};

TEST_F(GuardedBlobWriteTest, OfTwoWritersThatReadTheSameBlockOnlyTheFirstStores)
{
    ASSERT_TRUE(first_.BlobWrite("start", 5, FlurDevice));
    const std::string readByFirst = Read(first_, FlurDevice);
    const std::string readBySecond = Read(second_, FlurDevice);

    EXPECT_EQ(StoreOver(second_, readBySecond, "second", FlurDevice), TResult::Stored);
    EXPECT_EQ(StoreOver(first_, readByFirst, "first", FlurDevice), TResult::Changed);
    EXPECT_EQ(Read(first_, FlurDevice), "second");
}

TEST_F(GuardedBlobWriteTest, ADeviceWithoutBlockChecksAnEmptyOne)
{
    EXPECT_EQ(StoreOver(first_, "", "new", KuecheDevice), TResult::Stored);
    EXPECT_EQ(StoreOver(second_, "", "other", KuecheDevice), TResult::Changed);
    EXPECT_EQ(Read(second_, KuecheDevice), "new");
}

// Two blocks alike in their first bytes and beyond: the check reads on to the end.
TEST_F(GuardedBlobWriteTest, BlocksAlikeInTheirHeadAreComparedWhole)
{
    const std::string large(100'000, 'a');
    ASSERT_TRUE(first_.BlobWrite(large.data(), static_cast<std::int32_t>(large.size()), FlurDevice));
    const std::string readByFirst = Read(first_, FlurDevice);
    const std::string readBySecond = Read(second_, FlurDevice);

    EXPECT_EQ(StoreOver(second_, readBySecond, large + "b", FlurDevice), TResult::Stored);
    EXPECT_EQ(StoreOver(first_, readByFirst, large + "c", FlurDevice), TResult::Changed);
    EXPECT_EQ(Read(first_, FlurDevice), large + "b");
}

// The check is shown the fewest first bytes that tell, more only while they do not: a stamp in
// the block's first kilobyte is read alone, one further on from a longer head, else the whole.
TEST_F(GuardedBlobWriteTest, TheCheckIsShownMoreOfTheStoredBlockOnlyWhileItDoesNotTell)
{
    const std::string large(100'000, 'a');
    ASSERT_TRUE(first_.BlobWrite(large.data(), static_cast<std::int32_t>(large.size()), FlurDevice));
    const std::string_view block = "new";
    for (const std::size_t tellsAt : {10u, 5'000u, 50'000u}) {
        std::vector<std::size_t> shown;
        const auto check = [&](const host::TStoredHead& stored) -> std::optional<bool> {
            shown.push_back(stored.Bytes.size());
            if (stored.Bytes.size() <= tellsAt && !stored.Whole)
                return std::nullopt;
            return false;
        };
        EXPECT_EQ(second_.BlobWriteIf(std::span(&block, 1), FlurDevice, check), TResult::Changed);
        const std::vector<std::size_t> expected = tellsAt < 1024     ? std::vector<std::size_t>{1024}
                                                  : tellsAt < 16'384 ? std::vector<std::size_t>{1024, 16'384}
                                                                     : std::vector<std::size_t>{1024, 16'384, 100'000};
        EXPECT_EQ(shown, expected) << "told at " << tellsAt;
    }
}

TEST_F(GuardedBlobWriteTest, PartsAreStoredOneAfterTheOther)
{
    const std::string middle(70'000, 'm');
    const std::array<std::string_view, 4> parts{"head\r\n", "", middle, "tail"};
    const auto always = [](const host::TStoredHead&) { return std::optional<bool>(true); };
    ASSERT_EQ(first_.BlobWriteIf(parts, FlurDevice, always), TResult::Stored);
    EXPECT_EQ(Read(second_, FlurDevice), "head\r\n" + middle + "tail");
    // No part at all stores an empty block.
    ASSERT_EQ(first_.BlobWriteIf({}, FlurDevice, always), TResult::Stored);
    EXPECT_EQ(Read(second_, FlurDevice), "");
}

TEST_F(GuardedBlobWriteTest, ANoDeviceOrAWriteTheProjectRefusesFails)
{
    EXPECT_EQ(StoreOver(first_, "", "x", 999), TResult::Failed);
    Execute("CREATE TRIGGER no_block BEFORE INSERT ON device_blob BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_EQ(StoreOver(first_, "", "x", FlurDevice), TResult::Failed);
    EXPECT_EQ(Read(first_, FlurDevice), "");
}

} // namespace
} // namespace hosttest
