/*
 * Runs one set of scenarios against both data-block loaders, the character set and the device
 * texts, by holding each loader's member pointers and expected messages in a Loader parameter. A
 * loader takes its section from the block when the product's check accepts it. Otherwise it takes
 * the fallback file that the data module names. Failing both, it answers false, empties the target
 * and shows one detail box. Checks() reads back every text handed to that check, so each case also
 * shows which candidates were tested. The file ends with a host round trip of both streams and the
 * parsing of the character set's version line.
 */
#include "tests/device/DataBlockFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using datablocktest::Cp;
using datablocktest::DataBlockTest;
using datablocktest::TestProductDevice;

// What tells the two loaders apart.
struct Loader {
    const char* label;
    // Called on the device as (block, target): the first stream is the data block to search, the
    // second receives the loaded text.
    bool (TDeviceInstanz::*load)(platform::TMemoryStream*, platform::TMemoryStream*);
    std::string section;
    // Data-module member holding the fallback file's path; the fixture sets it to path_ for every
    // test.
    std::string datablocktest::TestDataModule::*file;
    // Device member that collects every text passed to the product's validity check, in call
    // order.
    std::vector<std::string> TestProductDevice::*checks;
    // heading, caption and function are compared with the detail box; invalidDetail is the
    // detail's first line when text was found but every candidate failed the check, while a
    // missing file gives a read-error line instead.
    std::string heading;
    std::string caption;
    std::string invalidDetail;
    std::string function;
};

// Lets gtest print the parameter by its label instead of dumping its bytes.
void PrintTo(const Loader& c, std::ostream* os)
{
    *os << c.label;
}

const Loader CharSet{
    "CharSet",
    &TDeviceInstanz::LoadCharSetData,
    "CharSet",
    &datablocktest::TestDataModule::CharSetFile,
    &TestProductDevice::CharSetChecks,
    Cp("Talvo-Display:\n\nZeichensatz konnte nicht geladen werden!:\n\n"
       "Importieren Sie im Zeichensatz-Editor einen gültigen Zeichensatz!"),
    "Zeichensatz laden",
    "Zeichensatz konnte nicht geladen werden!",
    "TDeviceInstanz::LoadCharSetData",
};

const Loader DeviceText{
    "DeviceText",
    &TDeviceInstanz::LoadDeviceText,
    "DeviceText",
    &datablocktest::TestDataModule::DeviceTextFile,
    &TestProductDevice::DeviceTextChecks,
    Cp("Talvo-Display:\n\nGerätespezifische Texte konnten nicht geladen werden!:\n\n"
       "Wenden Sie sich an den Hersteller!"),
    Cp("Gerätespezifische Texte laden"),
    Cp("Geräte-Texte konnten nicht geladen werden!"),
    "TDeviceInstanz::LoadDeviceText",
};

// Valid and ValidFile both pass the check but differ, so each test can tell whether the target
// came from the section or from the file; Invalid fails the check.
const std::string Valid = "SX Version: 1. 2 valid";
const std::string ValidFile = "SX Version: 3. 4 from the file";
const std::string Invalid = "garbage";

class LoaderTest : public DataBlockTest, public ::testing::WithParamInterface<Loader> {
protected:
    // Points the data module's fallback path at a file that does not exist yet, so tests that
    // never call WriteFile run into a missing file.
    LoaderTest() : device_(MakeDevice(1)), path_(folder_ + "loader-file") { dataModule_.*GetParam().file = path_; }

    // Wraps the content in a Version section followed by the loader's own section, with CRLF line
    // ends; for CharSet and content x the stream is <Version>, v, </Version>, <CharSet>, x,
    // </CharSet>, each followed by CRLF.
    platform::TMemoryStream Block(const std::string& content) const
    {
        const std::string& name = GetParam().section;
        return platform::TMemoryStream("<Version>\r\nv\r\n</Version>\r\n<" + name + ">\r\n" + content + "\r\n</" + name
                                       + ">\r\n");
    }
    bool Load(platform::TMemoryStream& block, platform::TMemoryStream& target)
    {
        // Binds the loader's member pointer to this device and passes both streams by address.
        return (device_.get()->*GetParam().load)(&block, &target);
    }
    const std::vector<std::string>& Checks() const { return device_.get()->*GetParam().checks; }
    // On failure this ASSERT_EQ returns only from this helper, so the caller's later checks still
    // run; a plain message box shown next to the detail box also fails the test.
    void ExpectOneDetailBox(const std::string& detail)
    {
        ASSERT_EQ(ui_.detailBoxes().size(), 1u);
        const auto& box = ui_.detailBoxes()[0];
        EXPECT_EQ(box.text, GetParam().heading);
        EXPECT_EQ(box.caption, GetParam().caption);
        EXPECT_EQ(box.detail, detail);
        EXPECT_EQ(box.function, GetParam().function);
        EXPECT_EQ(box.style, platform::MB_ICONERROR);
        EXPECT_TRUE(ui_.boxes().empty());
    }

    std::unique_ptr<TestProductDevice> device_;
    std::string path_;
};

// The old target bytes are replaced rather than appended to, the target is rewound to position 0,
// and since no file exists at path_ yet the load still succeeds without a box.
TEST_P(LoaderTest, ValidSectionNeverTouchesTheFile)
{
    platform::TMemoryStream block = Block(Valid);
    platform::TMemoryStream target(std::string("old content"));

    EXPECT_TRUE(Load(block, target));
    EXPECT_EQ(target.Bytes(), Valid);
    EXPECT_EQ(target.Position(), 0u);
    EXPECT_EQ(Checks(), std::vector<std::string>{Valid});
    EXPECT_TRUE(ui_.detailBoxes().empty());
}

TEST_P(LoaderTest, MissingSectionTakesTheFileAndChecksIt)
{
    WriteFile("loader-file", ValidFile);
    // A block with only a DB section lacks the loader's section, so the file's text is loaded and
    // checked once.
    platform::TMemoryStream block(std::string("<DB>\r\nx\r\n</DB>\r\n"));
    platform::TMemoryStream target;

    EXPECT_TRUE(Load(block, target));
    EXPECT_EQ(target.Bytes(), ValidFile);
    EXPECT_EQ(Checks(), std::vector<std::string>{ValidFile});
}

TEST_P(LoaderTest, InvalidSectionIsReplacedByTheFile)
{
    WriteFile("loader-file", ValidFile);
    platform::TMemoryStream block = Block(Invalid);
    platform::TMemoryStream target;

    EXPECT_TRUE(Load(block, target));
    EXPECT_EQ(target.Bytes(), ValidFile);
    // The section's text is checked first and rejected, then the file's text is checked and taken.
    EXPECT_EQ(Checks(), (std::vector<std::string>{Invalid, ValidFile}));
    EXPECT_TRUE(ui_.detailBoxes().empty());
}

TEST_P(LoaderTest, ContentHoldingASectionTagLineIsInvalidAndTheFileHoldingOneToo)
{
    // The check would pass: the tag line alone makes the text invalid, it never reaches the check.
    WriteFile("loader-file", ValidFile);
    platform::TMemoryStream block = Block(Valid + "\r\n</DB>\r\nmore");
    platform::TMemoryStream target;
    EXPECT_TRUE(Load(block, target));
    EXPECT_EQ(target.Bytes(), ValidFile);
    EXPECT_EQ(Checks(), std::vector<std::string>{ValidFile});

    // Now both candidates hold a line that is a section tag, so both are rejected: the load fails,
    // empties the target left by the first load, and reports the invalid content with the file
    // path.
    WriteFile("loader-file", ValidFile + "\n<ExpandedTreeNodes 0>");
    platform::TMemoryStream again = Block(Valid + "\r\n<CharSet>");
    EXPECT_FALSE(Load(again, target));
    EXPECT_EQ(target.Size(), 0u);
    ExpectOneDetailBox(GetParam().invalidDetail + "\n" + path_);
}

TEST_P(LoaderTest, ATagInsideALineIsText)
{
    // The tags follow other text on the same line, so they are content and the whole line is
    // loaded.
    platform::TMemoryStream block = Block(Valid + " <DB></DB>");
    platform::TMemoryStream target;
    EXPECT_TRUE(Load(block, target));
    EXPECT_EQ(target.Bytes(), Valid + " <DB></DB>");
}

TEST_P(LoaderTest, InvalidSectionWithoutFile)
{
    platform::TMemoryStream block = Block(Invalid);
    platform::TMemoryStream target;

    // Without a file the detail is the read-error message, even though a section was found and
    // failed the check.
    EXPECT_FALSE(Load(block, target));
    EXPECT_EQ(target.Size(), 0u);
    ExpectOneDetailBox("Fehler beim Lesen der Datei:\n" + path_);
}

TEST_P(LoaderTest, EmptySectionWithoutFile)
{
    platform::TMemoryStream block = Block("");
    platform::TMemoryStream target;

    EXPECT_FALSE(Load(block, target));
    EXPECT_EQ(target.Size(), 0u);
    // An empty section is not handed to the check at all.
    EXPECT_TRUE(Checks().empty());
    ExpectOneDetailBox("Fehler beim Lesen der Datei:\n" + path_);
}

TEST_P(LoaderTest, NothingValidAnywhere)
{
    WriteFile("loader-file", Invalid + " too");
    platform::TMemoryStream block = Block(Invalid);
    platform::TMemoryStream target;

    // Both the section and the file fail the check, and the file's rejected text is not left in
    // the target.
    EXPECT_FALSE(Load(block, target));
    EXPECT_EQ(target.Size(), 0u) << "invalid file content is dropped";
    ExpectOneDetailBox(GetParam().invalidDetail + "\n" + path_);
}

TEST_P(LoaderTest, InvalidFileWithoutSectionIsCheckedOnceAndDropped)
{
    WriteFile("loader-file", Invalid);
    platform::TMemoryStream block(std::string("<DB>\r\nx\r\n</DB>\r\n"));
    platform::TMemoryStream target;

    // The file is the only candidate; it is checked once and the failure is reported with
    // invalidDetail.
    EXPECT_FALSE(Load(block, target));
    EXPECT_EQ(target.Size(), 0u);
    EXPECT_EQ(Checks(), std::vector<std::string>{Invalid});
    ExpectOneDetailBox(GetParam().invalidDetail + "\n" + path_);
}

TEST_P(LoaderTest, WithoutBlockOrTarget)
{
    platform::TMemoryStream stream(std::string("old content"));
    // A null block fails and still empties the target; a null target fails too, and neither case
    // shows a detail box.
    EXPECT_FALSE((device_.get()->*GetParam().load)(nullptr, &stream));
    EXPECT_EQ(stream.Size(), 0u) << "a loader that answers false leaves its target empty";
    EXPECT_FALSE((device_.get()->*GetParam().load)(&stream, nullptr));
    EXPECT_TRUE(ui_.detailBoxes().empty());
}

// Names each instance after its label, so test names end in /CharSet and /DeviceText.
INSTANTIATE_TEST_SUITE_P(Loaders, LoaderTest, ::testing::Values(CharSet, DeviceText),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataBlockTest, ReadingTheBlockLoadsTheCharacterSetAndTheDeviceTexts)
{
    auto first = MakeDevice(1);
    // The first model finds no block at the host, creates the device, and WriteBlob stores both
    // streams; the second model, with LoadStreams set, reads them back, including the line break
    // inside the character set.
    first->CharSetStream.Write(Valid + " charset\r\nline 2");
    first->DeviceTextStream.Write(Valid + " texts");
    ASSERT_TRUE(first->GetDataFromServer(0, false));
    ASSERT_TRUE(first->WriteBlob());

    auto device = MakeDevice(1);
    device->LoadStreams = true;
    ASSERT_TRUE(device->GetDataFromServer(0, false));
    EXPECT_EQ(device->CharSetStream.Bytes(), Valid + " charset\r\nline 2");
    EXPECT_EQ(device->DeviceTextStream.Bytes(), Valid + " texts");
}

// --- Character-set version line ---

struct VersionCase {
    const char* label;
    // Character-set stream content; only its first line is read.
    std::string stream;
    // Expected answer of GetCharSetVersion; version is compared with the case's values only when
    // this is true.
    bool ok;
    RecCharSetVersion version;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.label;
}

class CharSetVersionTest : public DataBlockTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(CharSetVersionTest, ReadsTheFirstLine)
{
    const VersionCase& c = GetParam();
    auto device = MakeDevice(1);
    device->CharSetStream.Write(c.stream);
    // Sentinel values that a failed read must leave untouched, compared through expected below.
    RecCharSetVersion version{-1, -1, -1, true};

    EXPECT_EQ(device->GetCharSetVersion(version), c.ok);
    const RecCharSetVersion expected = c.ok ? c.version : RecCharSetVersion{-1, -1, -1, true};
    EXPECT_EQ(version.Major, expected.Major);
    EXPECT_EQ(version.Minor, expected.Minor);
    EXPECT_EQ(version.CodePage, expected.CodePage);
    EXPECT_EQ(version.Cbu, expected.Cbu);
    EXPECT_TRUE(ui_.boxes().empty());
}

// Complete reads the first line up to CRLF as major 1, minor 2, code page 1252 and CBU true.
// Padded numbers such as CPID:  850 are read, CBU:0 gives false and CBU:2 still counts as true. An
// LF alone ends the line, so the CBU:0 after it is ignored. An empty stream or an empty first line
// fails without a message box.
INSTANTIATE_TEST_SUITE_P(
    Lines, CharSetVersionTest,
    ::testing::Values(
        VersionCase{
            "Complete", "SX Version: 1. 2 Typ:Latin Device:Panel CPID: 1252 CBU:1\r\nrest", true, {1, 2, 1252, true}},
        VersionCase{"CbuZero", "SX Version:10.20 Typ:Latin Device:Panel CPID:  850 CBU:0", true, {10, 20, 850, false}},
        VersionCase{
            "LfEndsTheLine", "SX Version: 0. 5 Typ:A Device:B CPID:65001 CBU:2\nCBU:0", true, {0, 5, 65001, true}},
        VersionCase{"EmptyStream", "", false, {}},
        VersionCase{"EmptyFirstLine", "\r\nSX Version: 1. 2 Typ:Latin Device:Panel CPID: 1252 CBU:1", false, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// A first line without the CBU field fails even though CBU:1 follows on the next line; version is
// not changed, and one box quotes the line as read, without its line break.
TEST_F(DataBlockTest, CharSetVersionLineThatDoesNotMatchIsReported)
{
    auto device = MakeDevice(1);
    const std::string line = "SX Version: 1. 2 Typ:Latin Device:Panel CPID: 1252";
    device->CharSetStream.Write(line + "\r\nCBU:1");
    RecCharSetVersion version{7, 8, 9, false};

    EXPECT_FALSE(device->GetCharSetVersion(version));
    EXPECT_EQ(version.Major, 7);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Unbekannte Version\n" + line);
    EXPECT_EQ(ui_.boxes()[0].caption, Cp("Versions-Überprüfung"));
    EXPECT_EQ(ui_.boxes()[0].style, 48u);
}

} // namespace
