#include "app/FDlgImport.h"
#include "device/BackupFolderName.h"
#include "device/DataBlockNames.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FileName.h"
#include "tests/app/FrameFixture.h"
#include "tests/platform/FileNameCases.h"
#include "views/TreeView.h"

#include <QFile>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The file without its creation time, which two writes a second apart differ in.
std::string WithoutCreateTime(std::string text)
{
    const std::string key = std::string("\n") + DataBlockNames::KeyCreate + "=";
    if (const std::size_t at = text.find(key); at != std::string::npos)
        text.erase(at + 1, text.find('\n', at + 1) - at);
    return text;
}

// The program (its folder and the project in it) under a folder of the name; files of the name
// written and read by the program's commands.
class ProgramUnderName : public frametest::FrameFixture, public testing::WithParamInterface<filenametest::TNameCase> {
protected:
    ProgramUnderName() : FrameFixture(GetParam().Unicode) {}

    void SetUp() override
    {
        Start();
        device = AddDevice();
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override { Main.reset(); }

    // The file of the name in the program folder, as the program names it.
    std::string File(const char* extension) const
    {
        return Folder + platform::FromQString(GetParam().Unicode) + extension;
    }
    // Where the file lies on disk: the temporary folder, then the locale's bytes of every name.
    std::string OnDisk(const char* extension) const
    {
        return Dir.path().string() + "/" + QFile::encodeName(GetParam().Unicode).toStdString() + "/"
               + QFile::encodeName(GetParam().Unicode + QString::fromLatin1(extension)).toStdString();
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : Ui.boxes())
            texts.push_back(box.text);
        return texts;
    }

    TDeviceInstanzTalvo* device = nullptr;
};

TEST_P(ProgramUnderName, AnExportIsWrittenUnderTheLocalesNameAndImportedBack)
{
    Ui.AnswerFile(File(".bu18"));
    Main->Export();
    ASSERT_THAT(Boxes(), testing::ElementsAre("Export beendet"));
    ASSERT_TRUE(fs::is_regular_file(OnDisk(".bu18")));
    ASSERT_TRUE(Main->SaveToFile(Folder + "copy.bup"));
    const std::string exported = platform::ReadWholeFile(File(".bu18"));
    EXPECT_EQ(WithoutCreateTime(exported), WithoutCreateTime(platform::ReadWholeFile(Folder + "copy.bup")));

    Ui.Answer({platform::IDYES});
    Ui.AnswerFile(File(".bu18"));
    Ui.OnModal([](QDialog& dialog) {
        auto* choice = dynamic_cast<TFDlgImport*>(&dialog);
        if (choice == nullptr)
            return 2;
        QTest::mouseClick(choice->RBWithGroupAddress, Qt::LeftButton);
        return 1;
    });
    Main->Import();
    EXPECT_EQ(Boxes().back(), "Import beendet");
    // The file is left as it was.
    EXPECT_EQ(platform::ReadWholeFile(File(".bu18")), exported);
}

TEST_P(ProgramUnderName, AChosenPathIsStoredInTheSettingsWithTheProgramsBytes)
{
    Ui.AnswerFile(File(".bu18"));
    Main->Export();
    Ui.AnswerFile(File(".bu18"));
    Ui.OnModal([](QDialog& dialog) { return dynamic_cast<TFDlgImport*>(&dialog) != nullptr ? 1 : 2; });
    ASSERT_TRUE(Main->ImportUserDaten());
    // The settings file keeps Windows-1252 text; only the file system sees the locale's bytes.
    const std::string settings = platform::ReadWholeFile(Dm->IniFileName);
    EXPECT_NE(settings.find("=" + File(".bu18") + "\r\n"), std::string::npos) << settings;
    EXPECT_EQ(device->GetInitFileCreateUser(), File(".bu18"));
}

TEST_P(ProgramUnderName, APrintToAPdfFileIsWrittenUnderTheLocalesName)
{
    TTreeView tree;
    TTreeNode* node = tree.Add(device->GetDeviceName());
    node->SetData(device->GetDevice());
    Windows.Made.at(0)->Tree = &tree;
    Main->PdfDrucken(File(".pdf"));
    Windows.Made.at(0)->Tree = nullptr;
    EXPECT_THAT(Boxes(), testing::IsEmpty());
    QFile pdf(QFile::decodeName(QByteArray::fromStdString(OnDisk(".pdf"))));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << OnDisk(".pdf");
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

TEST_P(ProgramUnderName, TheBackupOfTheProjectLiesInTheProgramFolderUnderItsName)
{
    // The folder below the program folder carries the hash of the project's path on disk (FNV-1a of
    // its bytes), so that a project keeps the backups it had before its name was converted.
    std::uint32_t hash = 2166136261u;
    for (const char c : platform::FileSystemNameOf(ProjectPath)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    EXPECT_EQ(device->BackupNames().Folder.Name, BackupFolderName(device->EtsDevice.ProjectId, ProjectPath));
    EXPECT_EQ(device->BackupNames().Folder.Name,
              "demo.ets-" + std::to_string(device->EtsDevice.ProjectId) + "-" + text);
    ASSERT_EQ(device->AutoSaveFile.rfind(Folder, 0), 0u) << device->AutoSaveFile;
    ASSERT_TRUE(Main->SaveBackupThenBlob().BackupSaved);
    const std::string onDisk = platform::FileSystemNameOf(device->AutoSaveFile);
    ASSERT_TRUE(fs::is_regular_file(onDisk)) << onDisk;
    EXPECT_EQ(platform::ReadWholeFile(device->AutoSaveFile), std::string(device->BlobStream.Bytes()));
}

INSTANTIATE_TEST_SUITE_P(Names, ProgramUnderName, testing::ValuesIn(filenametest::Names()),
                         [](const testing::TestParamInfo<filenametest::TNameCase>& info) { return info.param.Label; });

} // namespace
