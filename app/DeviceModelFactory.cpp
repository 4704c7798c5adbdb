/*
 * Builds the device model as a TDeviceInstanzTalvo from the main window services, the DAL device
 * and the configuration window services, and hands it to the caller to own.
 */
#include "app/DeviceModelFactory.h"

#include "product/DeviceInstanzTalvo.h"

std::unique_ptr<TDeviceInstanzTalvo> TDeviceModelFactory::Create(TMainWindowServices* mainForm,
                                                                 const DAL_DEVICE* device,
                                                                 TConfigWindowServices* window) const
{
    return std::make_unique<TDeviceInstanzTalvo>(mainForm, device, window);
}
