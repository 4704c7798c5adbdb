/*
 * Compiles the current device for a target system. The association table, the structure data
 * copied into a record table, and the character set converted from S19 into character data all go
 * to the image build compiler, along with the device's parameters and texts. The compiler writes
 * its output into the device's new compilation stream. The character data first gets a header: the
 * first line of the character set. An exception from the compiler is shown in a box and yields
 * false, and afterwards a debug switch may copy the compiler output into an existing file.
 */
#include "app/FormMain.h"

#include "app/DataModule.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/imagebuild/ImagebuildFactory.h"
#include "outside/viewkit/CharacterData.h"
#include "platform/FileIo.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <map>
#include <system_error>

namespace {

// With the debug switch on, the compiler's output replaces the content of the debug file, when
// that file exists; none is made.
void WriteNewCompData(const platform::TMemoryStream& compilerStream)
{
    if (DM == nullptr)
        return;
    const TMyRegistry registry;
    bool on = false;
    registry.ReadIniBool(DM->IniFileName, SECTION_DEBUG, KEY_WRITENEWCOMPDATA, false, on);
    if (!on)
        return;
    std::string name;
    registry.ReadIniString(DM->IniFileName, SECTION_DEBUG, KEY_NEWCOMPDATA, "NewCompData.txt", name);
    if (name.empty() || !platform::IsFile(name))
        return;
    try {
        compilerStream.SaveToFile(name);
    } catch (const std::system_error&) {
        // A debug aid: the compile does not depend on it.
    }
}

} // namespace

bool TFormMain::Compiler(TTalvoZielsystem* target)
{
    LOG_FKT_START("TFormMain::Compiler");
    if (AktDevInst == nullptr)
        return false;
    std::map<std::int32_t, std::uint16_t> associations;
    if (!AktDevInst->GetAssociationTable(associations))
        return false;

    platform::TMemoryStream recordStream;
    platform::TMemoryStream hexStream;
    platform::TMemoryStream characterData;
    TDeviceInstanz::TRecordTable records(&recordStream);
    AktDevInst->CopyStrukturDatenToDB(&records, nullptr);

    // An injected factory is used when present, otherwise the default one.
    const TImagebuildFactory& imagebuild =
        Factories.Imagebuild != nullptr ? *Factories.Imagebuild : TImagebuildFactory::Default();
    bool result = false;
    try {
        // Both conversions must succeed, or the compiler is never called and the result stays
        // false.
        if (LoadS19ToHexStream(&hexStream, &AktDevInst->CharSetStream)
            && ConvertCharacterData(&characterData, &hexStream)) {
            RebuildCharacterDataHeader(&characterData, &AktDevInst->CharSetStream);
            result =
                imagebuild.TalvoCompiler(target, &records, AktDevInst->GetEtsDeviceParam(), &associations,
                                         &characterData, &AktDevInst->DeviceTextStream, &AktDevInst->NewCompDataStream);
        }
    } catch (const std::exception& failure) {
        result = false;
        platform::MessageBox(std::string("Exception from Server:\r\n") + failure.what(), "Compiler", platform::MB_OK);
    } catch (...) {
        result = false;
        platform::MessageBox("Unknown Exception from Server", "Compiler", platform::MB_OK);
    }
    // After the compile, so that the file shows what this compile made.
    WriteNewCompData(AktDevInst->NewCompDataStream);
    return result;
}

bool TFormMain::RebuildCharacterDataHeader(platform::TMemoryStream* block, platform::TMemoryStream* charSet)
{
    LOG_FKT_START("TFormMain::RebuildCharacterDataHeader");
    if (AktDevInst == nullptr || block == nullptr || charSet == nullptr)
        return false;
    const std::string copy = block->Bytes();
    const std::string& text = charSet->Bytes();
    // The line ends at the first CR or LF; a set with neither gives its whole text, and one that
    // starts with a line break gives an empty line and false.
    const std::string firstLine = text.substr(0, text.find_first_of("\r\n"));
    if (firstLine.empty())
        return false;
    // The copy above is needed because Clear empties the block, which then holds the line, one
    // zero byte and the old content: a line "ABC" before 10 bytes gives 14 bytes.
    block->Clear();
    block->Write(firstLine);
    block->Write("\0", 1);
    block->Write(copy);
    block->SetPosition(0);
    return true;
}
