#include "product/ModelBeforeImport.h"

#include "device/DataModuleServices.h"
#include "platform/TraceLog.h"

TModelBeforeImport::TModelBeforeImport(TDeviceInstanzTalvo& device)
    : device_(device),
      charTable_(device.CharTable),
      storedStamp_(device.StoredStamp),
      blockReadWhole_(device.BlockReadWhole),
      blockDamage_(device.BlockDamage),
      warnBlockDamage_(device.WarnBlockDamage),
      blockSource_(device.BlockSource),
      convertedData_(device.Marks.fDatenKonvertiert),
      dataModified_(TDataModuleServices::Current() && TDataModuleServices::Current()->fDataModified),
      treePlaces_(device.MainForm)
{
    // The block the model writes now, with the lines it set aside; BlobStream is written anew
    // by every save.
    device_.MakeBlob();
    block_ = device_.BlobStream.Bytes();
}

bool TModelBeforeImport::Restore() noexcept
{
    LOG_FKT_START("TModelBeforeImport::Restore");
    TDeviceInstanzTalvo& device = device_;
    bool restored = false;
    try {
        if (device.MainForm)
            for (TConfigWindowServices* window : device.MainForm->GetListFormVerw())
                if (window)
                    window->ClearTree();
        // Addresses the import made are gone with its writes.
        device.SubGroupAddrCache.clear();
        device.GetGrpAdrFromServer();
        device.LoadGrpAdr();
        device.BlobStream = platform::TMemoryStream(block_);
        device.BlobStream.SetPosition(0);
        device.StoredStamp = storedStamp_;
        device.BlockSource = blockSource_;
        device.BlockDamage = blockDamage_;
        device.BlockReadWhole = blockReadWhole_;
        device.WarnBlockDamage = false;
        restored = device.InitData();
        if (restored && align_) {
            device.AligningAnOpen = true;
            restored = device.DatenAbgleich(true, false);
            device.AligningAnOpen = false;
        }
    } catch (...) {
        // Whatever stopped the rebuild, the marks below are put back.
        restored = false;
    }
    device.AligningAnOpen = false;
    device.WarnBlockDamage = warnBlockDamage_;
    device.StoredStamp = storedStamp_;
    device.CharTable = charTable_;
    device.Marks.fDatenKonvertiert = convertedData_;
    if (TDataModuleServices* dataModule = TDataModuleServices::Current()) {
        // Nothing the person kept is left of what was taken back.
        dataModule->fDataModified = dataModified_;
    }
    try {
        device.ReinitConfigWindows(device.MainForm ? device.MainForm->GetHandle() : 0);
        treePlaces_.PutBack();
    } catch (...) {
        restored = false;
    }
    return restored;
}
