/*
 * Holds the judge of the model current when a road begins and passes the road's questions to it
 * only while that model is still current; otherwise the refusal is empty and the end is not passed
 * on.
 */
#include "app/CurrentModelJudge.h"

#include "product/DeviceInstanzTalvo.h"

void TCurrentModelJudge::RoadBegins()
{
    judge_ = current_ ? &current_->RoadJudge() : nullptr;
    if (judge_)
        judge_->RoadBegins();
}

std::string TCurrentModelJudge::RoadRefusal()
{
    TDeviceRoadJudge* const judge = Judge();
    return judge ? judge->RoadRefusal() : std::string();
}

void TCurrentModelJudge::RoadEnded(bool committed)
{
    if (TDeviceRoadJudge* const judge = Judge())
        judge->RoadEnded(committed);
    judge_ = nullptr;
}

TDeviceRoadJudge* TCurrentModelJudge::Judge() const
{
    return judge_ && current_ && &current_->RoadJudge() == judge_ ? judge_ : nullptr;
}
