/*
 * Serves the main window's project tools. It opens the dialog that links the selected object to a
 * group address. It creates the group-address selection and group-address check dialogs for
 * callers that keep them. It runs the global-parameter wizard modally and answers that wizard's
 * requests for the current device, the program folder and the saving of its data to a file.
 */
#include "app/FormMain.h"

#include "app/DataModule.h"
#include "product/DeviceInstanzTalvo.h"
#include "settings/ProgramPath.h"
#include "texts/Spredit.h"
#include "dialogs/project/DlgGlobalParameter.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/FDlgGaCheck.h"
#include "dialogs/project/GrpAddrNameQuery.h"
#include "dialogs/project/LinkToGrpAddr.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"
#include "views/TreeView.h"

#include <filesystem>
#include <system_error>

// The project tools opened from the main window: linking an object to a group address, the
// selection of an object's group addresses and the global-parameter wizard.

void TFormMain::CreateDlgLinkToGrpAddr()
{
    LOG_FKT_START("TFormMain::CreateDlgLinkToGrpAddr");
    // Without data module or device no dialog opens; a missing tree window only means no selected
    // object is passed.
    if (!DM || !AktDevInst)
        return;
    ::CreateDlgLinkToGrpAddr(this, AktDevInst, FormVerw ? FormVerw->GetSelData() : nullptr,
                             [](TDlgLinkToGrpAddr& dialog) { return dialog.ShowModal(); });
}

std::unique_ptr<TDlgSelGrpAddrServices> TFormMain::CreateDlgSelGrpAddr(int grpAdrLevel, TDataBasis* object,
                                                                       TObjektBasis::TGrpAdrIdList& links,
                                                                       const TGrpAdrNodes& nodes,
                                                                       TEtsGruppenAdressen* groups)
{
    LOG_FKT_START("TFormMain::CreateDlgSelGrpAddr");
    // The address-creation service reads AktDevInst through the lambda each time it runs, so it
    // uses the device current at that moment, not at creation.
    return std::make_unique<TDlgSelGrpAddr>(
        this, groups, &nodes.Map(), links, object, grpAdrLevel, AskGrpAddrName,
        CreateGrpAddrThrough([this]() -> TDeviceInstanz* { return AktDevInst; }, groups));
}

std::unique_ptr<TGaCheckServices> TFormMain::CreateGaCheck(const TGrpAdrNodes& mainNodes,
                                                           const TGrpAdrNodes& midSubNodes, bool threeLevels,
                                                           TUsedGroupAddrMap& used, TNewGroupAddrList& toCreate)
{
    LOG_FKT_START("TFormMain::CreateGaCheck");
    // Without owner, as the importer makes it.
    return std::make_unique<TFDlgGaCheck>(nullptr, mainNodes.Map(), midSubNodes.Map(), threeLevels, used, toCreate);
}

void TFormMain::CreateDlgGlobalParameter()
{
    LOG_FKT_START("TFormMain::CreateDlgGlobalParameter");
    // The host link, device, tree window and data module are all needed; a missing selected node
    // also ends it below.
    if (!Ets2Cdi || !AktDevInst || !FormVerw || !DM)
        return;
    TTreeNode* node = FormVerw->GetSelectedNode();
    if (!node)
        return;
    // The wizard's grid takes its colours, line width and column sizing from the data module's
    // grid settings.
    const TGlobalParameterGridLook look{DM->GridColorCommon,       DM->GridColorCell, DM->GridColorTitle,
                                        DM->GridColorCellReadOnly, DM->GridLineWidth, DM->fGridAutoSize,
                                        DM->GridColDefWidth};
    TDlgGlobalParameter dialog(this, this, node, HostDeviceIdOf(AktDevInst), Ets2Cdi.get(), look,
                               TSelectDeviceOpener{});
    // DlgGlobalParameter points at this stack dialog only while ShowModal runs; TForget's
    // destructor clears it on every exit, an exception included, so it never outlives the dialog.
    DlgGlobalParameter = &dialog;
    struct TForget {
        TGlobalParameterDialogServices*& pointer;
        ~TForget() { pointer = nullptr; }
    } forget{DlgGlobalParameter};
    dialog.ShowModal();
}

TDeviceInstanz* TFormMain::GlobalParameterDevice() const
{
    return AktDevInst;
}

std::string TFormMain::GlobalParameterProgramFolder() const
{
    const std::string folder = std::filesystem::path(ProgramModulePath()).parent_path().string();
    // For a program at "/opt/x/app" this gives "/opt/x/"; an empty parent gives an empty string
    // rather than "/".
    return folder.empty() ? std::string() : folder + "/";
}

bool TFormMain::SaveGlobalParameterToFile(const platform::TMemoryStream& stream, const std::string& fileName)
{
    static constexpr const char* Name = "TFormMain::SaveGlobalParameterToFile";
    static constexpr std::int32_t TraceLevel = 1536;
    LOG_FKT_START(Name);
    // Without a device or a file name nothing is written and the result is false.
    if (!AktDevInst || fileName.empty())
        return false;
    LOG_FKT_START_TEXT(Name, TraceLevel, "!!SaveGlobalParameterFile:" + AktDevInst->AutoSaveFile);
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    LOG_FKT_START_TEXT(Name, TraceLevel, "!!Path:" + folder.string());
    // A missing parent folder is created with all folders above it; a bare file name has no folder
    // to check.
    if (!folder.empty() && !platform::IsFolder(folder.string())) {
        LOG_FKT_START_TEXT(Name, TraceLevel, "!!Directory not found");
        if (!platform::MakeFolders(folder.string())) {
            LOG_FKT_START_TEXT(Name, TraceLevel, "!!Can't Create Directory" + folder.string());
            platform::MessageBox("Cannot create save file:\n" + fileName, "Error Autosave", platform::MB_OK);
            platform::MessageBox(Spredit::Text9130 + "\n" + fileName, Spredit::Text9017, platform::MB_OK);
            return false;
        }
    }
    try {
        // Any std::exception from the write is logged, shown with the file name and turned into
        // false.
        platform::WriteFileAtomically(fileName, stream.Bytes());
    } catch (const std::exception& failure) {
        LOG_FKT_START_TEXT(Name, TraceLevel, std::string("!!") + failure.what());
        platform::MessageBox(Spredit::Text9130 + "\n" + fileName, Spredit::Text9017, platform::MB_OK);
        return false;
    }
    // Only this path returns true, after the whole write has finished.
    LOG_FKT_START_TEXT(Name, TraceLevel, "!!Saved to file: " + fileName);
    return true;
}
