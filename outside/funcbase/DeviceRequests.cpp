/*
 * Builds the request records of one data object and carries them, and the grid refreshes, to the
 * owner's main window. Requests go by SendMessage, so the record on the caller's stack stays valid
 * while the window handles it; refreshes go by PostMessage and return before anything is redrawn.
 */
#include "outside/funcbase/DeviceRequests.h"

#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"

tagWmUserDevice TDeviceRequests::MakeRequest(std::uint8_t code) const
{
    tagWmUserDevice request;
    request.Handle = owner_.GetHandle();
    request.Code = code;
    // owner_ is held const, but the record carries a non-const sender.
    request.Sender = const_cast<TDataBasis*>(&owner_);
    return request;
}

tagRecDatenTransport TDeviceRequests::MakeTransport(std::uint8_t code) const
{
    tagRecDatenTransport request;
    request.Handle = owner_.GetHandle();
    request.Code = code;
    request.Sender = const_cast<TDataBasis*>(&owner_);
    return request;
}

bool TDeviceRequests::Send(tagWmUserDevice& request) const
{
    // Only the low byte of the answer counts: an answer of 0x100 reads as not done.
    return DeviceRequestDone(platform::SendMessage(owner_.GetWindowHandle(), WM_USER_USERDEVICEMESSAGE, 0,
                                                   reinterpret_cast<platform::LPARAM>(&request)));
}

bool TDeviceRequests::Send(tagRecDatenTransport& request) const
{
    return DeviceRequestDone(platform::SendMessage(owner_.GetWindowHandle(), WM_USER_DATENTRANSPORT, 0,
                                                   reinterpret_cast<platform::LPARAM>(&request)));
}

TDataBasis* TDeviceRequests::GetDataPointer(std::int32_t handle) const
{
    // The window's answer is taken as the pointer itself, so an answer of 0 gives null.
    return reinterpret_cast<TDataBasis*>(platform::SendMessage(owner_.GetWindowHandle(), WM_USER_GETDATAPOINTER,
                                                               static_cast<platform::WPARAM>(handle), 0));
}

TDatenStruktur* TDeviceRequests::GetOwnRecord() const
{
    // wParam packs System and Parent, lParam is the own Handle: System 3 with Parent -1 goes as
    // 0x0003FFFF.
    return reinterpret_cast<TDatenStruktur*>(
        platform::SendMessage(owner_.GetWindowHandle(), WM_USER_GETDATENSATZ,
                              MakeSystemParentParam(owner_.GetSystem(), owner_.GetParentHandle()), owner_.GetHandle()));
}

void TDeviceRequests::DeleteNextDatenSatz(std::int32_t next) const
{
    // Here the low half carries the owner's own Handle in the Parent's place, and next goes in
    // lParam.
    platform::SendMessage(owner_.GetWindowHandle(), WM_USER_DELETENEXTDATENSATZ,
                          MakeSystemParentParam(owner_.GetSystem(), owner_.GetHandle()), next);
}

void TDeviceRequests::SendSetModified() const
{
    platform::SendMessage(owner_.GetWindowHandle(), WM_USER_SETMODIFIED, 0, 0);
}

void TDeviceRequests::PostUpdateAllViews(int column, int row) const
{
    platform::PostMessage(owner_.GetWindowHandle(), WM_USER_UPDATEALLVIEWS, MakeColumnParam(column), row);
}

void TDeviceRequests::PostAbgleichFormVerw() const
{
    platform::PostMessage(owner_.GetWindowHandle(), WM_USER_ABGLEICHFORMVERW, MakeColumnParam(-1), -1);
}

void TDeviceRequests::PostSetActiveCell(int column, int row) const
{
    platform::PostMessage(owner_.GetWindowHandle(), WM_USER_SETACTIVECELL, MakeColumnParam(column), row);
}
