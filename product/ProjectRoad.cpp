#include "product/ProjectRoad.h"

#include "texts/Spredit.h"
#include "device/NoFreeHandle.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

namespace {

TEts2Cdi* LinkOf(const TDeviceInstanzTalvo& device)
{
    return device.MainForm ? device.MainForm->GetEts2Cdi() : nullptr;
}

constexpr const char* RefusedText = "Die \xC4nderung wurde zur\xFC"
                                    "ckgenommen; das Ger\xE4t ist unver\xE4ndert.";

} // namespace

TProjectRoad::TProjectRoad(TDeviceInstanzTalvo& device)
    : device_(device),
      link_(LinkOf(device)),
      outermost_(!link_ || !link_->InChanges()),
      withinUserRoad_(!outermost_ && device.HeldFunctions().Guard().ArmedByUserRoad()),
      handleRefusals_(device.DeviceData().HandleRefusals()),
      before_(std::make_shared<TModelBeforeImport>(device)),
      held_(std::in_place, device, true),
      changes_(BeginRoad(link_))
{
}

TProjectRoad::~TProjectRoad()
{
    if (open_)
        Abandon();
}

std::string TProjectRoad::UnchangedText(const TEts2Cdi* link)
{
    return WithWriteFailure("Die \xC4nderung konnte nicht vollst\xE4ndig im Projekt gespeichert werden. Das Ger\xE4t "
                            "ist unver\xE4ndert.",
                            link);
}

bool TProjectRoad::Commit()
{
    if (CommitKeepingModel())
        return true;
    RebuildModel();
    return false;
}

bool TProjectRoad::CommitKeepingModel()
{
    LOG_FKT_START("TProjectRoad::CommitKeepingModel");
    if (!open_)
        return false;
    open_ = false;
    // A road that changed a held function is taken back, whether or not it asked first.
    refusal_ = device_.HeldFunctions().Guard().Refusal(device_);
    held_.reset();
    RefuseForHandles();
    // So is a road whose model the link's judge refuses as the road leaves it (a road within
    // another leaves that to the outer one, whose steps may pass through states no block holds).
    if (changes_.Finish(refusal_.empty()))
        return true;
    if (refusal_.empty() && outermost_ && link_ && !link_->RoadRefusal().empty())
        refusal_ = TDeviceDataJudge::OwnWriteRefusalText({}, link_->RoadRefusal());
    FailOuter();
    return false;
}

void TProjectRoad::RefuseForHandles()
{
    if (refusal_.empty() && device_.DeviceData().HandleRefusals() != handleRefusals_)
        refusal_ = NoFreeHandleText();
}

void TProjectRoad::FailOuter()
{
    // A step that failed fails the road it is a step of: nothing of that road may reach the
    // project with the model as the step left it.
    if (!outermost_ && link_ && link_->InChanges())
        link_->FailChanges();
}

void TProjectRoad::RebuildModel()
{
    LOG_FKT_START("TProjectRoad::RebuildModel");
    // The outer road of the user's, failed with this one, takes the model back and says so once:
    // its guard found what this one found.
    if (withinUserRoad_)
        return;
    Undo();
    if (refusal_.empty())
        platform::MessageBox(UnchangedText(link_), Spredit::Text9048, platform::MB_ICONERROR);
    else
        platform::MessageBox(refusal_ + "\n\n" + RefusedText, Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
}

void TProjectRoad::Abandon()
{
    LOG_FKT_START("TProjectRoad::Abandon");
    if (!open_)
        return;
    open_ = false;
    const bool wrote = link_ && (link_->HoldsWriteLock() || link_->ChangesFailed());
    refusal_ = device_.HeldFunctions().Guard().Refusal(device_);
    held_.reset();
    RefuseForHandles();
    changes_.Drop();
    if (wrote || !refusal_.empty()) {
        FailOuter();
        RebuildModel();
    }
}

void TProjectRoad::Undo()
{
    // The writes are taken back already. Only the outermost road rebuilds: the outer roads failed
    // with an inner one, and the outermost takes the model back to where it was before all of them.
    // One that is none of the user's puts it back as this road found it once its work is done.
    if (link_ && link_->InChanges()
        && device_.RoadJudge().TakeBackWhenRoadEnds([before = before_] { before->Restore(); }))
        return;
    before_->Restore();
}

std::unique_ptr<TUserRoad> TTalvoProductRules::BeginUserRoad() const
{
    return std::make_unique<TProjectRoad>(model_);
}
