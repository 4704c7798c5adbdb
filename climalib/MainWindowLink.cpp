/*
 * Each method wraps one main-window message. The Send calls wait for the window's answer and turn
 * it into a pointer or a flag. The Post calls queue a refresh and return at once. Request records
 * go by address in LPARAM, so the window reads and may fill in the caller's record while the call
 * runs, and the record only has to live for that call.
 */
#include "climalib/MainWindowLink.h"

#include "outside/datacore/MainWindowMessages.h"

TDataBasis* TMainWindowLink::GetDataPointer(std::int32_t handle) const
{
    // The answer carries the object's address, so an answer of zero becomes a null pointer.
    return reinterpret_cast<TDataBasis*>(
        platform::SendMessage(window_, WM_USER_GETDATAPOINTER, static_cast<platform::WPARAM>(handle), 0));
}

TDatenStruktur* TMainWindowLink::GetDatenSatz(std::int32_t system, std::int32_t parent, std::int32_t handle) const
{
    // System and parent travel together in WPARAM, and the handle travels in LPARAM.
    return reinterpret_cast<TDatenStruktur*>(
        platform::SendMessage(window_, WM_USER_GETDATENSATZ, MakeSystemParentParam(system, parent), handle));
}

void TMainWindowLink::DeleteNextDatenSatz(std::int32_t system, std::int32_t ownHandle, std::int32_t next) const
{
    platform::SendMessage(window_, WM_USER_DELETENEXTDATENSATZ, MakeSystemParentParam(system, ownHandle), next);
}

bool TMainWindowLink::UserDeviceMessage(tagWmUserDevice& request) const
{
    // The device may write results into the request record before it answers, and
    // DeviceRequestDone turns the answer into the flag.
    return DeviceRequestDone(
        platform::SendMessage(window_, WM_USER_USERDEVICEMESSAGE, 0, reinterpret_cast<platform::LPARAM>(&request)));
}

bool TMainWindowLink::DatenTransport(tagRecDatenTransport& request) const
{
    return DeviceRequestDone(
        platform::SendMessage(window_, WM_USER_DATENTRANSPORT, 0, reinterpret_cast<platform::LPARAM>(&request)));
}

bool TMainWindowLink::GetAccessMode() const
{
    // Any nonzero answer counts as full access.
    return platform::SendMessage(window_, WM_USER_GETACCESSMODE, 0, 0) != 0;
}

void TMainWindowLink::PostUpdateAllViews(int column, int row) const
{
    // The column is packed into WPARAM and the row goes in LPARAM. Because the message is posted,
    // the views refresh only after the caller has returned.
    platform::PostMessage(window_, WM_USER_UPDATEALLVIEWS, MakeColumnParam(column), row);
}

void TMainWindowLink::PostSetActiveCell(int column, int row) const
{
    platform::PostMessage(window_, WM_USER_SETACTIVECELL, MakeColumnParam(column), row);
}

void TMainWindowLink::PostAbgleichFormVerw(int column, int row) const
{
    platform::PostMessage(window_, WM_USER_ABGLEICHFORMVERW, MakeColumnParam(column), row);
}

void TMainWindowLink::SendSetModified() const
{
    platform::SendMessage(window_, WM_USER_SETMODIFIED, 0, 0);
}

void TMainWindowLink::PostUpdateOtherViews() const
{
    platform::PostMessage(window_, WM_USER_UPDATEOTHERVIEWS, 0, 0);
}
