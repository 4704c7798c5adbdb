// The main-group nodes of a model over the project's main groups.

#include "device/GrpAdrMainNodes.h"

#include "texts/Spredit.h"
#include "device/DeviceInstanz.h"
#include "device/DataModuleServices.h"
#include "device/GrpAdrGroupNode.h"
#include "outside/addrlink/SorvGrpAdrMain.h"
#include "platform/TraceLog.h"

namespace {

// The folder's position id among the group-address nodes.
constexpr int GrpAdrOrdnerPosId = 100;

} // namespace

void TGrpAdrMainNodes::ReadFromServer()
{
    // The group-address reader is made on the first read only, over the model's link and device.
    if (!model_.EtsGruppenAdressen)
        model_.EtsGruppenAdressen = std::make_unique<TEtsGruppenAdressen>(model_.GetEts2Cdi(), model_.EtsDeviceId);
    // Two or three levels follow the current group-address level setting, read anew on every call.
    model_.EtsGruppenAdressen->ThreeLevels = CurrentGrpAdrLevel() == 3;
    // The open has read the device already.
    if (model_.OpenRecords && model_.OpenRecords->HasDevice)
        model_.EtsGruppenAdressen->SetProject(model_.EtsDeviceId, model_.OpenRecords->Device.ProjectId);
    model_.EtsGruppenAdressen->LoadAllMainGroups(model_.EtsDeviceId);
    LOG_FKT_START_TEXT("TDeviceInstanz::GetGrpAdrFromServer", platform::LOG_LEVEL_NORMAL, "--GA geladen--");
}

void TGrpAdrMainNodes::Make()
{
    // No window may keep a node that is about to go.
    if (model_.MainForm) {
        for (TConfigWindowServices* window : model_.MainForm->GetListFormVerw())
            if (window)
                window->DeleteGrpAdr();
    }
    // The middle and sub nodes, the loaded flag and the sub-group address cache are reset together
    // with the main nodes, after the windows have dropped theirs.
    model_.MainGroupNodes.Clear();
    model_.GrpAdrNodes.Clear();
    model_.GrpAdrLoaded = false;
    model_.SubGroupAddrCache.clear();

    const platform::HWND window = model_.ModelWindow();
    // The reader's own first/next cursor walks the main groups, and each is filed under its host
    // id.
    for (TEtsMainGroup* main = model_.EtsGruppenAdressen->GetMainGroupFirst(); main;
         main = model_.EtsGruppenAdressen->GetMainGroupNext())
        Insert(main);

    // The folder outlives remakes: it is made, and given position 100, only the first time.
    if (!model_.GrpAdrOrdner) {
        model_.GrpAdrOrdner = std::make_unique<TGrpAdrOrdner>(window, 0, 0, Spredit::Text9147, GrpAdrNodeHandle);
        model_.GrpAdrOrdner->SetPosId(GrpAdrOrdnerPosId);
    }
    LOG_FKT_START_TEXT("TDeviceInstanz::GetGrpAdrFromServer", platform::LOG_LEVEL_NORMAL,
                       "--interne Objekte erstellt--");
}

TSorvGrpAdrBasis* TGrpAdrMainNodes::Insert(TEtsMainGroup* main)
{
    // If a node already sits under that main group's id, the one just made is destroyed and the
    // filed one is answered.
    return model_.MainGroupNodes.Insert(
        MakeGroupNode<TSorvGrpAdrMain>(model_.MainGroupNodes, model_.ModelWindow(), main));
}
