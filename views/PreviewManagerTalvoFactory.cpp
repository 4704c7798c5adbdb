/*
 * Builds the Talvo preview manager for the preview services interface, passing the owner widget,
 * target window, device, image folder and device type straight to its constructor and handing
 * ownership to the caller.
 */
#include "views/PreviewManagerTalvoFactory.h"

#include "product/DeviceInstanzTalvo.h"
#include "views/PreviewManagerTalvo.h"

std::unique_ptr<TPreviewManagerServices> TPreviewManagerTalvoFactory::Create(QWidget* owner, platform::HWND target,
                                                                             TDeviceInstanzTalvo* device,
                                                                             const std::string& imageFolder,
                                                                             int deviceType) const
{
    return std::make_unique<TPreviewManagerTalvo>(owner, target, device, imageFolder, deviceType);
}
