/*
 * Routes the window messages sent to a device model's data objects. AnswerModelRequest maps each
 * model request to a TDeviceInstanz call and returns pointers packed into the LRESULT.
 * TModelMessageTarget registers a window callback that tries that mapping first. Everything else
 * is forwarded with SendMessage to whatever window standsFor returns at that moment. Close drops
 * the registration, so the handle stops reaching the model.
 */
#include "device/ModelMessageTarget.h"

#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/datacore/MainWindowMessages.h"

namespace {

template <class T>
platform::LRESULT Result(T* pointer)
{
    // Pointers go back to the sender as the integer result; a null pointer gives 0.
    return reinterpret_cast<platform::LRESULT>(pointer);
}

} // namespace

std::optional<platform::LRESULT> AnswerModelRequest(TDeviceInstanz& model, platform::UINT message,
                                                    platform::WPARAM wParam, platform::LPARAM lParam)
{
    // Most requests carry the record handle in lParam, narrowed here to 32 bits.
    const auto handle = static_cast<std::int32_t>(lParam);
    switch (message) {
    case WM_USER_GETDATAPOINTER:
        return Result(model.FindHandle(static_cast<std::int32_t>(wParam)));
    case WM_USER_GETDATENSATZ:
        // Here wParam packs the System and the parent, which SystemOfParam and ParentOfParam split
        // apart.
        return Result(model.GetDatenSatz(SystemOfParam(wParam), ParentOfParam(wParam), handle));
    case WM_USER_GETDATENSATZANYPARENT:
        // Here the whole of wParam is the System, and -1 is passed as the parent.
        return Result(model.GetDatenSatz(static_cast<std::int32_t>(wParam), -1, handle));
    case WM_USER_FINDDATENSATZ:
        // A chain read: finds in the object's own System, never creates; held settings are read
        // as far as their lines set aside still read.
        return Result(model.HeldFunctions().ReadChainRecord(static_cast<std::int32_t>(wParam), handle));
    case WM_USER_DELETENEXTDATENSATZ:
        // The parent goes on as it came, 65535 included.
        model.DeleteNextDatenSatz(SystemOfParam(wParam), static_cast<std::int32_t>(wParam & 0xFFFF), handle);
        return 0;
    case WM_USER_GETEIBHANDLE:
        return Result(model.EibHandle.get());
    case WM_USER_USERDEVICEMESSAGE:
        // The model's own window is passed as the receiver, and lParam is reinterpreted as the
        // structure pointer the sender put there.
        return model.UserDeviceMessage(model.ModelWindow(), reinterpret_cast<tagWmUserDevice*>(lParam));
    case WM_USER_DATENTRANSPORT:
        return model.WmUserDatenTransport(model.ModelWindow(), reinterpret_cast<tagRecDatenTransport*>(lParam));
    default:
        return std::nullopt;
    }
}

TModelMessageTarget::TModelMessageTarget(TDeviceInstanz& model, std::function<platform::HWND()> standsFor)
    : model_(model), standsFor_(std::move(standsFor))
{
    // The callback captures this, so the target must stay where it is while registered; copying is
    // deleted for that reason.
    registration_.emplace([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
        return Receive(message, wParam, lParam);
    });
    // The handle is copied out so that Handle still returns it after Close.
    handle_ = registration_->Handle();
}

platform::LRESULT TModelMessageTarget::Receive(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    if (const std::optional<platform::LRESULT> answer = AnswerModelRequest(model_, message, wParam, lParam))
        return *answer;
    // standsFor is called on every message; an empty function or a 0 window makes each unanswered
    // message return 0.
    const platform::HWND window = standsFor_ ? standsFor_() : 0;
    return window != 0 ? platform::SendMessage(window, message, wParam, lParam) : 0;
}
