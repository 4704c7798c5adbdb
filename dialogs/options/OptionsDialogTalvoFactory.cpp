/*
 * Builds the program's TDlgOptionen; its constructor takes the link before the device, the reverse
 * of Create's parameter order.
 */
#include "dialogs/options/OptionsDialogTalvoFactory.h"

#include "product/DeviceInstanzTalvo.h"
#include "dialogs/options/DlgOptionen.h"

std::unique_ptr<QDialog> TOptionsDialogTalvoFactory::Create(QWidget* owner, TDeviceInstanzTalvo* device,
                                                            TEts2Cdi* link) const
{
    return std::make_unique<TDlgOptionen>(owner, link, device);
}
