#pragma once

#include <string>

// The judge of what a road's writes leave (the model of the device being edited), asked by the
// link itself: told when an outermost road begins, and asked before it commits. A road it
// refuses is taken back whole.
class TRoadJudge {
public:
    // An outermost road begins.
    virtual void RoadBegins() = 0;
    // The outermost road is about to commit: empty lets it; else why not.
    virtual std::string RoadRefusal() = 0;
    // The outermost road ended: its writes are in the project, or none of them.
    virtual void RoadEnded(bool committed) = 0;

protected:
    TRoadJudge() = default;
    TRoadJudge(const TRoadJudge&) = default;
    TRoadJudge& operator=(const TRoadJudge&) = default;
    ~TRoadJudge() = default;
};
