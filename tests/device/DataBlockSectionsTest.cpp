/*
 * Pins down how sections of a data block are found, replaced and added, and how a device's blob
 * file and backup file are named. A section is an opening tag line <Name>, content lines and a
 * closing tag line </Name>; a tag counts only when it fills a whole line, and the cases below fix
 * which line breaks next to the tags are dropped from the content. ParseData appends a section's
 * content to a target stream, ReplaceData swaps it in place, and AddGlobalParamTagToBlob appends
 * an empty GlobalParam section. The file-name tests cover forming, numbering and keeping the blob
 * file name and the folder made for it.
 */
#include "device/SharedTextConstants.h"
#include "tests/device/DataBlockFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using datablocktest::DataBlockTest;
using datablocktest::TestProductDevice;

struct ParseCase {
    const char* label;
    std::string block;
    std::string name;
    bool found;
    std::string content;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParseDataTest : public DataBlockTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseDataTest, TakesTheContentBetweenTheTagsWithoutTheirLineBreaks)
{
    const ParseCase& c = GetParam();
    auto device = MakeDevice(7);
    platform::TMemoryStream source(c.block);
    platform::TMemoryStream target(std::string("kept"));
    // Moving to the end makes the parsed content land after kept, showing that ParseData writes at
    // the target's current position instead of overwriting it.
    target.Seek(0, platform::TMemoryStream::Origin::End);

    EXPECT_EQ(device->ParseData(&source, &target, c.name), c.found);
    EXPECT_EQ(target.Bytes(), "kept" + c.content) << "appended at the target's position";
    // The source block is only read.
    EXPECT_EQ(source.Bytes(), c.block);
}

// After the opening tag, CRLF and a lone CR are dropped but a lone LF stays as content, e.g. <DB>
// LF ab CRLF </DB> gives LF ab. Before the closing tag, CRLF or LF is dropped, but a lone CR does
// not end the line, so the tag is not found. One break is dropped on each side, the first opening
// tag pairs with the first closing tag after it, and nested or in-line tags are content. Names
// must match in full and may hold a blank, and an empty section is found with empty content.
INSTANTIATE_TEST_SUITE_P(
    Sections, ParseDataTest,
    ::testing::Values(
        ParseCase{"CrLfOnBothSides", "<Version>\r\nv1\r\n</Version>\r\n<DB>\r\nline1\r\nline2\r\n</DB>\r\n", "DB", true,
                  "line1\r\nline2"},
        ParseCase{"OneLineIsNoSection", "<DB>a</DB>", "DB", false, ""},
        ParseCase{"LfAloneAfterTheOpeningTagIsContent", "<DB>\nab\r\n</DB>", "DB", true, "\nab"},
        ParseCase{"CrAloneAfterTheOpeningTagIsDropped", "<DB>\rab\n</DB>", "DB", true, "ab"},
        ParseCase{"LfAloneBeforeTheClosingTagIsDropped", "<DB>\r\nab\n</DB>", "DB", true, "ab"},
        ParseCase{"LfLineEnds", "<Version>\nv\n</Version>\n<DB>\nab\n</DB>\n", "DB", true, "\nab"},
        ParseCase{"ACrAloneEndsNoLineBeforeATag", "<DB>\r\nab\r</DB>\r\n", "DB", false, ""},
        ParseCase{"LoneCrLineEndsHoldNoTags", "<Version>\rv\r</Version>\r<DB>\rab\r</DB>\r", "DB", false, ""},
        ParseCase{"NoFinalLineBreak", "<DB>\r\nab\r\n</DB>", "DB", true, "ab"},
        ParseCase{"OnlyOneLineBreakIsDropped", "<DB>\r\n\r\nab\r\n\r\n</DB>", "DB", true, "\r\nab\r\n"},
        ParseCase{"FirstOpeningTagToTheFirstClosingTag", "x\r\n<DB>\r\none\r\n</DB>\r\n<DB>\r\ntwo\r\n</DB>", "DB",
                  true, "one"},
        ParseCase{"SecondOpeningTagInsideTheFirst", "<DB>\r\na\r\n<DB>\r\nb\r\n</DB>\r\nc\r\n</DB>", "DB", true,
                  "a\r\n<DB>\r\nb"},
        ParseCase{"TagInsideALineIsText", "<DB>\r\n1,a</DB>b,2\r\n3,\"<DB>\"\r\n</DB>\r\n", "DB", true,
                  "1,a</DB>b,2\r\n3,\"<DB>\""},
        ParseCase{"TagAtTheStartOfALongerLineIsText", "<DB>x\r\n<DB>\r\n</DB>y\r\nab\r\n</DB>", "DB", true,
                  "</DB>y\r\nab"},
        ParseCase{"TagAfterTheAppendedGlobalParam", "<DB>\r\nab\r\n</DB>\r\n\r\n<GlobalParam>\r\n</GlobalParam>\r\n",
                  "GlobalParam", true, ""},
        ParseCase{"EmptySection", "<DB>\r\n</DB>", "DB", true, ""},
        ParseCase{"TagsAreComparedInFull", "<DBX>\r\nno\r\n</DBX>\r\n<DB>\r\nyes\r\n</DB>", "DB", true, "yes"},
        ParseCase{"NamesWithABlank", "<ExpandedTreeNodes 2>\r\n12\r\n</ExpandedTreeNodes 2>", "ExpandedTreeNodes 2",
                  true, "12"},
        ParseCase{"MissingSection", "<Version>\r\nv1\r\n</Version>\r\n", "DB", false, ""},
        ParseCase{"OpeningTagWithoutClosingTag", "<DB>\r\nline1\r\n", "DB", false, ""},
        ParseCase{"ClosingTagOnlyBeforeTheOpeningTag", "</DB><DB>\r\nline1\r\n", "DB", false, ""},
        ParseCase{"EmptyBlock", "", "DB", false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Source and target are the same stream, positioned at its end: the section is still found and its
// content is appended after the closing tag.
TEST_F(DataBlockTest, ParseDataIntoItsOwnSourceAppendsTheContent)
{
    auto device = MakeDevice(7);
    platform::TMemoryStream block(std::string("<DB>\r\nab\r\n</DB>"));
    block.Seek(0, platform::TMemoryStream::Origin::End);
    EXPECT_TRUE(device->ParseData(&block, &block, "DB"));
    EXPECT_EQ(block.Bytes(), "<DB>\r\nab\r\n</DB>ab");
}

struct ReplaceCase {
    const char* label;
    std::string block;
    std::string content;
    bool replaced;
    std::string result;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.label;
}

class ReplaceDataTest : public DataBlockTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceDataTest, ReplacesOnlyTheContent)
{
    const ReplaceCase& c = GetParam();
    auto device = MakeDevice(7);
    platform::TMemoryStream block(c.block);
    platform::TMemoryStream content(c.content);

    // Only the bytes between the tag lines' own line breaks change; the tag lines and everything
    // around them stay.
    EXPECT_EQ(device->ReplaceData(&block, &content, "DB"), c.replaced);
    EXPECT_EQ(block.Bytes(), c.result);
}

// New content is inserted as given, so y CRLF followed by the kept CRLF gives two breaks. An empty
// old content is not replaced, unlike ParseData, which finds an empty section. A line holding a
// tag inside other text is replaced along with the rest of the content. A one-line section, a
// missing section or a missing closing tag leave the block unchanged and answer false.
INSTANTIATE_TEST_SUITE_P(
    Sections, ReplaceDataTest,
    ::testing::Values(
        ReplaceCase{"KeepsTheLineBreaksAroundTheContent", "<DB>\r\nx\r\n</DB>\r\n", "y\r\n", true,
                    "<DB>\r\ny\r\n\r\n</DB>\r\n"},
        ReplaceCase{"KeepsEverythingAround",
                    "<Version>\r\nv\r\n</Version>\r\n<DB>\r\nold\r\n</DB>\r\n<CharSet>\r\nc\r\n</CharSet>", "new", true,
                    "<Version>\r\nv\r\n</Version>\r\n<DB>\r\nnew\r\n</DB>\r\n<CharSet>\r\nc\r\n</CharSet>"},
        ReplaceCase{"OneLineIsNoSection", "<DB>x</DB>", "yz", false, "<DB>x</DB>"},
        ReplaceCase{"EmptyNewContent", "<DB>\r\nx\r\n</DB>", "", true, "<DB>\r\n\r\n</DB>"},
        ReplaceCase{"TagInsideALineStaysContent", "<DB>\r\na</DB>b\r\n</DB>\r\n", "c", true, "<DB>\r\nc\r\n</DB>\r\n"},
        ReplaceCase{"EmptyOldContentIsLeftAlone", "<DB>\r\n</DB>\r\n", "y", false, "<DB>\r\n</DB>\r\n"},
        ReplaceCase{"MissingSection", "<CharSet>x</CharSet>", "y", false, "<CharSet>x</CharSet>"},
        ReplaceCase{"MissingClosingTag", "<DB>\r\nx\r\n", "y", false, "<DB>\r\nx\r\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataBlockTest, ReplaceDataWithoutBlockContentOrName)
{
    auto device = MakeDevice(7);
    platform::TMemoryStream block(std::string("<DB>x</DB>"));
    platform::TMemoryStream content(std::string("y"));
    // A null block, a null content or an empty name each answer false and leave the block as it
    // was.
    EXPECT_FALSE(device->ReplaceData(nullptr, &content, "DB"));
    EXPECT_FALSE(device->ReplaceData(&block, nullptr, "DB"));
    EXPECT_FALSE(device->ReplaceData(&block, &content, ""));
    EXPECT_EQ(block.Bytes(), "<DB>x</DB>");
}

TEST_F(DataBlockTest, AddGlobalParamTagAppendsAnEmptySection)
{
    auto device = MakeDevice(7);
    platform::TMemoryStream block(std::string("<DB>\r\nx\r\n</DB>\r\n"));
    // The position is set inside the block to show that it does not decide where the section goes.
    block.SetPosition(3);

    EXPECT_TRUE(device->AddGlobalParamTagToBlob(&block));
    // Appended behind the block's last byte, which stays.
    EXPECT_EQ(block.Bytes(), "<DB>\r\nx\r\n</DB>\r\n\r\n<GlobalParam>\r\n</GlobalParam>\r\n");

    // The appended section does not disturb finding the sections before it.
    platform::TMemoryStream found;
    EXPECT_TRUE(device->ParseData(&block, &found, "DB"));
    EXPECT_EQ(found.Bytes(), "x");
}

TEST_F(DataBlockTest, AddGlobalParamTagKeepsAnExistingSectionAndAppendsToABlockWithoutLineBreak)
{
    auto device = MakeDevice(7);
    const std::string marked = "<DB>x</DB>\r\n<GlobalParam>\r\n</GlobalParam>\r\n<CharSet>c</CharSet>";
    platform::TMemoryStream block(marked);
    // A block that already holds a GlobalParam section anywhere answers true and is left
    // unchanged.
    EXPECT_TRUE(device->AddGlobalParamTagToBlob(&block));
    EXPECT_EQ(block.Bytes(), marked);

    platform::TMemoryStream bare(std::string("<DB>x</DB>"));
    EXPECT_TRUE(device->AddGlobalParamTagToBlob(&bare));
    // Here too a CRLF is put before the new section, whether or not the block already ends with
    // one.
    EXPECT_EQ(bare.Bytes(), "<DB>x</DB>\r\n<GlobalParam>\r\n</GlobalParam>\r\n");

    // Without a block the call answers false.
    EXPECT_FALSE(device->AddGlobalParamTagToBlob(nullptr));
}

// --- Files ---

TEST_F(DataBlockTest, InformationBlockCarriesTheBlobFileName)
{
    auto device = MakeDevice(7);
    // CreateNewDevice creates the device data object that the name depends on; the information
    // block reports the external-data flag as 0 and the blob file name formed from device id 7.
    device->CreateNewDevice(0);
    EXPECT_EQ(device->GetBlobInfoString(),
              "<BlobInfo>\r\nfBlobDatenExtern=0\r\nBlobFile=Vantu7.blob\r\n</BlobInfo>\r\n");
}

TEST_F(DataBlockTest, BlobFileNameIsFormedOnceAndTheFolderMade)
{
    auto device = MakeDevice(7);
    device->CreateNewDevice(0);
    const std::string blobFolder = dataModule_.GetBlobFileDir();
    // The blob folder does not exist before the name is asked for.
    ASSERT_FALSE(std::filesystem::exists(blobFolder));

    // true gives the bare file name and false the name below the blob folder; asking creates the
    // folder but writes no file.
    EXPECT_EQ(device->GetBlobFileName(true), "Vantu7.blob");
    EXPECT_TRUE(std::filesystem::is_directory(blobFolder));
    EXPECT_EQ(device->GetBlobFileName(false), blobFolder + "Vantu7.blob");
    EXPECT_FALSE(std::filesystem::exists(blobFolder + "Vantu7.blob")) << "no file is written under the name";

    std::ofstream(blobFolder + "Vantu7.blob") << "x";
    // Once formed, the name is kept even though a file of that name now exists.
    EXPECT_EQ(device->GetBlobFileName(true), "Vantu7.blob") << "kept once formed";
}

TEST_F(DataBlockTest, BlobFileNameTakesTheFirstNumberWithoutAFileInTheBlobFolder)
{
    const std::string blobFolder = dataModule_.GetBlobFileDir();
    std::filesystem::create_directories(blobFolder);
    std::ofstream(blobFolder + "Vantu7.blob") << "x";
    std::ofstream(blobFolder + "Vantu7_1.blob") << "x";
    std::ofstream(blobFolder + "Vantu7_3.blob") << "x";
    // The base name and the suffixes _1 and _3 are taken in the blob folder, and the _2 file
    // outside it does not count, so the first free number is 2.
    std::ofstream(folder_ + "Vantu7_2.blob") << "beside the blob folder, not in it";

    auto device = MakeDevice(7);
    device->CreateNewDevice(0);
    EXPECT_EQ(device->GetBlobFileName(true), "Vantu7_2.blob");
}

TEST_F(DataBlockTest, BlobFileNameNeedsTheDeviceDataObject)
{
    auto device = MakeDevice(7);
    // Without CreateNewDevice there is no device data object: both forms answer empty and
    // BlobFileName stays empty, yet the blob folder is still made.
    EXPECT_EQ(device->GetBlobFileName(true), "");
    EXPECT_EQ(device->GetBlobFileName(false), "");
    EXPECT_EQ(device->BlobFileName, "");
    EXPECT_TRUE(std::filesystem::is_directory(dataModule_.GetBlobFileDir()));
}

// The folder is made by the first backup written into it, not by every device model.
TEST_F(DataBlockTest, BackupCopyLiesInTheAutoSaveFolderWhichTheModelDoesNotMake)
{
    auto device = MakeDevice(4711);
    // The backup path is the AutoSave subfolder below the project folder, then the backup-names
    // folder, then the device id with extension .bus; the model does not create AutoSaveDir
    // itself.
    EXPECT_EQ(device->AutoSaveFile, folder_ + "Vantu/AutoSave/" + device->BackupNames().Folder.Name + "/4711.bus");
    EXPECT_FALSE(std::filesystem::exists(device->AutoSaveDir));
}

} // namespace
