/*
 * Links a communication object of a device to a group address chosen in a dialog. It checks the
 * object's type and asks the device for the next free address as a proposal, along with the
 * address level. It shows the dialog through the caller's show function. On acceptance it links
 * the object inside a user road and tells the object's window it was modified.
 */
#include "dialogs/project/LinkToGrpAddr.h"

#include "device/DeviceInstanz.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "platform/TraceLog.h"

namespace {

// Only objects of these two types can be linked; any other type returns before a dialog is shown.
constexpr int TypKommunikationsObjekt = 806;
constexpr int TypKommunikationsObjekt2 = 807;

} // namespace

void CreateDlgLinkToGrpAddr(QWidget* owner, TDeviceInstanz* device, TDataBasis* object,
                            const TShowDlgLinkToGrpAddr& show)
{
    LOG_FKT_START("CreateDlgLinkToGrpAddr");
    if (!device || !object)
        return;
    if (object->GetTyp() != TypKommunikationsObjekt && object->GetTyp() != TypKommunikationsObjekt2)
        return;
    int level = 0;
    const std::string proposal = device->GrpAdrNumbers().GetNextHighestAndFreeGrpAddr(level);
    // The level is set by the proposal lookup; anything but 2 or 3 ends the function without a
    // dialog.
    if (level != 3 && level != 2)
        return;
    std::int16_t main = 0;
    std::int16_t middle = 0;
    std::int16_t sub = 0;
    std::string name;
    TDlgLinkToGrpAddr dialog(owner, level, &main, &middle, &sub, &name, proposal);
    // show returns the dialog's result, and only 1 goes on to the link.
    if (show(dialog) != 1)
        return;
    // The address and the link are one road, begun once the dialog has closed.
    const std::unique_ptr<TUserRoad> road = device->Product().BeginUserRoad();
    if (!device->LinkObjectToGrpAddr(object, main, middle, sub, name) || !road->Commit())
        return; // not linked, or not stored: the road has said so
    // The modified message is sent only when both the link and the commit have succeeded.
    platform::SendMessage(object->GetWindowHandle(), WM_USER_SETMODIFIED, 0, 0);
}
