#pragma once

#include "outside/hostlink/RoadJudge.h"

#include <string>

class TDeviceInstanzTalvo;
class TDeviceRoadJudge;

// The judge of the roads on the main window's link: the model being edited when the road begins
// (none: nobody judges), asked as long as it is still the one being edited.
class TCurrentModelJudge final : public TRoadJudge {
public:
    explicit TCurrentModelJudge(TDeviceInstanzTalvo* const& current) : current_(current) {}

    void RoadBegins() override;
    std::string RoadRefusal() override;
    void RoadEnded(bool committed) override;

private:
    // The judge of the road's start, while its model is still the one being edited.
    TDeviceRoadJudge* Judge() const;

    TDeviceInstanzTalvo* const& current_;
    TDeviceRoadJudge* judge_ = nullptr;
};
