#include "app/FormMain.h"

#include "device/BlockReadFailure.h"

#include "app/HostEventRoad.h"
#include "app/HostMeter.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "device/SharedTextConstants.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

namespace {

bool FileExists(const std::string& path)
{
    return platform::IsFile(path);
}

std::string Folder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

bool TFormMain::ImportDevice(int id)
{
    LOG_FKT_START("TFormMain::ImportDevice");
    bool found = false;
    const DAL_DEVICE record = ReadDeviceRecord(id, &found);
    if (!found || !FindOrCreateDevice(record))
        return false;
    THostMeter meter(Ets2Cdi.get(), GetHandle(), THostMeter::KindImport, Spredit::Text9222);
    if (TEtsProgressDialog* progress = meter.Progress())
        progress->EtsMeterSetText(Spredit::Text9174);
    // Named before a failed road takes the device's model away.
    const std::string message = Spredit::Text9101 + "\n" + (AktDevInst != nullptr ? AktDevInst->GetPhysAdr(id) : "");
    const auto failed = [&message] {
        platform::MessageBox(message, Spredit::Text9222, platform::MB_ICONERROR);
        return false;
    };
    int oldId = 0;
    if (!GetParamDeviceIdFromEts(id, &oldId))
        return failed();
    tagETSINFO info;
    if (Ets2Cdi)
        Ets2Cdi->GetEtsInfo(info);
    const std::string importFolder = Folder(info.ImportFolder);
    std::string file = importFolder + std::to_string(oldId) + "." + ExportExt;
    if (!FileExists(file)) {
        platform::MessageBox(Spredit::Text9112 + "\nDeviceId = " + std::to_string(oldId), Spredit::Text9222,
                             platform::MB_OK);
        const std::string extension = EXT_BU + AktDevInst->GetDeviceEtsInfo().TypeNumberText;
        platform::TFileDialogInfo dialog;
        dialog.Title = Spredit::Text9222;
        dialog.Filter =
            AktDevInst->GetDeviceName() + " (*." + extension + ")|*." + extension + "|" + Sprsysfunc::Text11071;
        dialog.InitialDir = importFolder;
        dialog.DefaultExt = ExportExt;
        if (!platform::Ui().OpenFileDialog(dialog))
            return failed();
        file = dialog.FileName;
    }
    platform::TMemoryStream stream;
    stream.LoadFromFile(file);
    meter.SetPosition(2);
    if (meter.Aborted())
        return failed();
    AktDevInst->BlockRead().ImportFile = file;
    // The import replaces the device's block, whichever is stored now.
    AktDevInst->BlockStore().ReadStoredStamp();
    {
        // The import's writes are one road: all taken back when one fails, and the model made
        // from the file goes with them.
        THostEventRoad changes(*this, id);
        if (!changes.Finish(AktDevInst->SorvCdiImport(&stream, meter.Progress()) && WriteBack()
                            && SetParamDeviceIdToEts(id)))
            return failed();
    }
    // The host's file goes only with the import stored.
    platform::RemoveFile(file);
    meter.Finish();
    return true;
}

bool TFormMain::CopyDevice(int newId, int sourceId, bool /*flag*/)
{
    LOG_FKT_START("TFormMain::CopyDevice");
    THostMeter meter(Ets2Cdi.get(), GetHandle(), THostMeter::KindCopy, Spredit::Text9220);
    if (TEtsProgressDialog* progress = meter.Progress())
        progress->EtsMeterSetText(Spredit::Text9174);
    const DAL_DEVICE record = ReadDeviceRecord(newId, nullptr);
    if (!FindOrCreateDevice(record))
        return false;
    // The copy's writes are one road: all taken back when one fails, and the model made from the
    // source goes with them.
    THostEventRoad changes(*this, newId);
    // Whether the copy reached the model or the project: the box names the write's failure.
    bool changed = false;
    const auto failed = [this, &changes, &changed] {
        changed = changed || (Ets2Cdi && Ets2Cdi->HoldsWriteLock());
        static_cast<void>(changes.Finish(false));
        platform::MessageBox(changed ? WithWriteFailure(Spredit::Text9100, Ets2Cdi.get()) : Spredit::Text9100,
                             Spredit::Text9220, platform::MB_ICONERROR);
        return false;
    };
    meter.SetPosition(5);
    if (meter.Aborted())
        return failed();
    const char* bytes = nullptr;
    std::int32_t size = 0;
    if (!Ets2Cdi || !Ets2Cdi->BlobRead(bytes, size, sourceId))
        return failed();
    // A source that has no data yet gives a copy without data: it is made new when first opened.
    // One edited before has lost its data: the copy is refused.
    if (size == 0) {
        if (const std::string damage = AktDevInst->CopyJudge().CopyDamage(platform::TMemoryStream()); !damage.empty()) {
            platform::MessageBox(ReadFailureHead(TBlockReadState::DeviceBlockName) + "\n" + damage, Spredit::Text9220,
                                 platform::MB_OK | platform::MB_ICONWARNING);
            return failed();
        }
        changed = true;
        if (!changes.Finish(SetParamDeviceIdToEts(newId)))
            return failed();
        meter.Finish();
        return true;
    }
    {
        platform::TMemoryStream stream;
        stream.SetSize(static_cast<std::size_t>(size));
        stream.SetPosition(0);
        stream.Write(bytes, static_cast<std::size_t>(size));
        stream.SetPosition(0);
        meter.SetPosition(9);
        if (meter.Aborted())
            return failed();
        // The copy replaces the device's block, whichever is stored now.
        AktDevInst->BlockStore().ReadStoredStamp();
        changed = true;
        if (!AktDevInst->SorvCdiCopy(&stream, meter.Progress(), sourceId))
            return failed();
    }
    if (!changes.Finish(SetParamDeviceIdToEts(newId) && WriteBack()))
        return failed();
    meter.Finish();
    return true;
}
