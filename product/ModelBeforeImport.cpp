#include "product/ModelBeforeImport.h"

#include "device/DataModuleServices.h"
#include "platform/TraceLog.h"

TModelBeforeImport::TModelBeforeImport(TDeviceInstanzTalvo& device)
    : device_(device),
      charTable_(device.CharTable),
      storedStamp_(device.BlockStore().StoredStamp),
      blockReadWhole_(device.BlockRead().Whole),
      blockDamage_(device.BlockRead().Damage),
      warnBlockDamage_(device.BlockRead().Warn),
      blockSource_(device.BlockRead().Source),
      convertedData_(device.BlockRead().Marks.fDatenKonvertiert),
      dataModified_(TDataModuleServices::Current() && TDataModuleServices::Current()->fDataModified),
      treePlaces_(device.MainForm)
{
    // The block the model writes now, with the lines it set aside; BlobStream is written anew
    // by every save.
    device_.BlockStore().MakeBlob();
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
        device.BlockStore().StoredStamp = storedStamp_;
        device.BlockRead().Source = blockSource_;
        device.BlockRead().Damage = blockDamage_;
        device.BlockRead().Whole = blockReadWhole_;
        device.BlockRead().Warn = false;
        restored = device.InitData();
        if (restored && align_) {
            device.BlockRead().Aligning = true;
            restored = device.DatenAbgleich(true, false);
            device.BlockRead().Aligning = false;
        }
    } catch (...) {
        // Whatever stopped the rebuild, the marks below are put back.
        restored = false;
    }
    device.BlockRead().Aligning = false;
    device.BlockRead().Warn = warnBlockDamage_;
    device.BlockStore().StoredStamp = storedStamp_;
    device.CharTable = charTable_;
    device.BlockRead().Marks.fDatenKonvertiert = convertedData_;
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
