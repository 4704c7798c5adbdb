#include "dialogs/project/GlobalParameterTargetJudge.h"

#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"
#include "product/DeviceInstanzTalvo.h"

#include <exception>

namespace {

constexpr char NoJudgeText[] = "Die Daten des Ger\xE4ts k\xF6nnen nicht gepr\xFC"
                               "ft werden";

template <class T>
platform::LRESULT Result(T* pointer)
{
    return reinterpret_cast<platform::LRESULT>(pointer);
}

} // namespace

TGlobalParameterTargetJudge::TGlobalParameterTargetJudge(TDeviceInstanz* edited)
    : edited_(dynamic_cast<TDeviceInstanzTalvo*>(edited)),
      window_([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          return Receive(message, wParam, lParam);
      })
{
}

TGlobalParameterTargetJudge::~TGlobalParameterTargetJudge() = default;

TEts2Cdi_Extended1* TGlobalParameterTargetJudge::GetEts2Cdi() const
{
    return edited_ && edited_->MainForm ? edited_->MainForm->GetEts2Cdi() : nullptr;
}

std::string TGlobalParameterTargetJudge::Damage(std::int32_t deviceId, const platform::TMemoryStream& block)
{
    LOG_FKT_START("TGlobalParameterTargetJudge::Damage");
    return Ask(deviceId, [&block](TDeviceInstanzTalvo& model) { return model.StoredBlockDamage(block); });
}

std::string TGlobalParameterTargetJudge::WriteRefusal(std::int32_t deviceId, std::string_view block)
{
    LOG_FKT_START("TGlobalParameterTargetJudge::WriteRefusal");
    return Ask(deviceId, [block](TDeviceInstanzTalvo& model) { return model.BlockWriteRefusal(block); });
}

std::string TGlobalParameterTargetJudge::Ask(std::int32_t deviceId,
                                             const std::function<std::string(TDeviceInstanzTalvo&)>& ask)
{
    TEts2Cdi_Extended1* link = GetEts2Cdi();
    DAL_DEVICE record;
    if (!edited_ || !link
        || link->DalGetDeviceData(DAL_GET_BY_ID, deviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &record) != DAL_OK)
        return NoJudgeText;
    try {
        TDeviceInstanzTalvo model(this, &record, nullptr, edited_->Factories());
        judging_ = &model;
        std::string answer = ask(model);
        judging_ = nullptr;
        return answer;
    } catch (const std::exception& failure) {
        judging_ = nullptr;
        LOG_FKT_START_TEXT("TGlobalParameterTargetJudge::Ask", ::platform::LOG_LEVEL_NORMAL, failure.what());
        return NoJudgeText;
    }
}

platform::LRESULT TGlobalParameterTargetJudge::Receive(platform::UINT message, platform::WPARAM wParam,
                                                       platform::LPARAM lParam)
{
    // The requests of the judged model's data objects, answered from that model.
    if (!judging_)
        return 0;
    TDeviceInstanzTalvo& device = *judging_;
    const auto handle = static_cast<std::int32_t>(lParam);
    switch (message) {
    case WM_USER_GETDATAPOINTER:
        return Result(device.FindHandle(static_cast<std::int32_t>(wParam)));
    case WM_USER_GETDATENSATZ:
        return Result(device.GetDatenSatz(SystemOfParam(wParam), ParentOfParam(wParam), handle));
    case WM_USER_GETDATENSATZANYPARENT:
        return Result(device.GetDatenSatz(static_cast<std::int32_t>(wParam), -1, handle));
    case WM_USER_FINDDATENSATZ:
        return Result(device.ReadChainRecord(static_cast<std::int32_t>(wParam), handle));
    case WM_USER_DELETENEXTDATENSATZ:
        device.DeleteNextDatenSatz(SystemOfParam(wParam), ParentOfParam(wParam), handle);
        return 0;
    case WM_USER_GETEIBHANDLE:
        return Result(device.EibHandle.get());
    case WM_USER_USERDEVICEMESSAGE:
        return device.UserDeviceMessage(GetHandle(), reinterpret_cast<tagWmUserDevice*>(lParam));
    case WM_USER_DATENTRANSPORT:
        return device.WmUserDatenTransport(GetHandle(), reinterpret_cast<tagRecDatenTransport*>(lParam));
    default:
        return 0;
    }
}
