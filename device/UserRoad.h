#pragma once

// A road of the user's that changes the project, begun by the device model (BeginUserRoad): a
// road of the link (outside/hostlink/HostRoad.h) that also keeps the model as it was before it.
// Its project writes reach the project all together or not at all. Ending it unfinished takes
// them back.
class TUserRoad {
public:
    virtual ~TUserRoad() = default;
    // False when the road's writes are not in the project: they are taken back, the model is
    // rebuilt as it was before the road and the user is told.
    [[nodiscard]] virtual bool Commit() = 0;
    // As Commit, but a road that failed leaves the model to RebuildModel, for a caller whose
    // objects are still at work.
    [[nodiscard]] virtual bool CommitKeepingModel() = 0;
    virtual void RebuildModel() = 0;
};
