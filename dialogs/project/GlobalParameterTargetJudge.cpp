/*
 * Answers two questions about another device of the project, whether its stored block is a sound
 * copy and whether a write of given bytes may pass, by asking a model of that device built beside
 * the edited one. Damage and WriteRefusal each wrap their question in a lambda and hand it to Ask.
 * Ask fetches the device's record over the host link, has the edited model's copy judge build the
 * model and returns that model's answer. Any step that cannot be taken gives the fixed refusal
 * text instead.
 */
#include "dialogs/project/GlobalParameterTargetJudge.h"

#include "device/DeviceInstanz.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/MemoryStream.h"
#include "platform/TraceLog.h"

#include <exception>

namespace {

// Returned whenever the judge cannot be asked; being non-empty, it reads as a refusal and never as
// a sound block.
constexpr char NoJudgeText[] = "Die Daten des Ger\xE4ts k\xF6nnen nicht gepr\xFC"
                               "ft werden";

} // namespace

// window_ takes the host link of the edited model's main form, or null when the model or its main
// form is missing.
TGlobalParameterTargetJudge::TGlobalParameterTargetJudge(TDeviceInstanz* edited)
    : edited_(edited), window_(edited && edited->MainForm ? edited->MainForm->GetEts2Cdi() : nullptr)
{
}

std::string TGlobalParameterTargetJudge::Damage(std::int32_t deviceId, const platform::TMemoryStream& block)
{
    LOG_FKT_START("TGlobalParameterTargetJudge::Damage");
    // The block is captured by reference; this is sound because Ask runs the lambda before this
    // call returns.
    return Ask(deviceId, [&block](TDeviceInstanz& model) { return model.CopyJudge().StoredBlockDamage(block); });
}

std::string TGlobalParameterTargetJudge::WriteRefusal(std::int32_t deviceId, std::string_view block)
{
    LOG_FKT_START("TGlobalParameterTargetJudge::WriteRefusal");
    // The string_view is captured by value, and the bytes it views are used only while Ask runs
    // the lambda during this call.
    return Ask(deviceId, [block](TDeviceInstanz& model) { return model.RoadJudge().BlockRefusal(block); });
}

std::string TGlobalParameterTargetJudge::Ask(std::int32_t deviceId,
                                             const std::function<std::string(TDeviceInstanz&)>& ask)
{
    TEts2Cdi_Extended1* link = window_.GetEts2Cdi();
    DAL_DEVICE record;
    if (!edited_ || !link
        || link->DalGetDeviceData(DAL_GET_BY_ID, deviceId, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &record) != DAL_OK)
        return NoJudgeText;
    try {
        // The model is owned here and destroyed when Ask returns, so only the returned text
        // outlives the question.
        const std::unique_ptr<TDeviceInstanz> model = edited_->CopyJudge().ModelBeside(window_, record);
        return model ? ask(*model) : NoJudgeText;
    } catch (const std::exception& failure) {
        LOG_FKT_START_TEXT("TGlobalParameterTargetJudge::Ask", ::platform::LOG_LEVEL_NORMAL, failure.what());
        return NoJudgeText;
    }
}
