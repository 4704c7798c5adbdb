#pragma once

#include "device/UserRoad.h"
#include "outside/hostlink/HostRoad.h"

// A road of the user's on a model that keeps nothing to rebuild: the link's road alone.
class TLinkRoad final : public TUserRoad {
public:
    explicit TLinkRoad(TEts2Cdi* link) : road_(BeginRoad(link)) {}

    bool Commit() override { return road_.Commit(); }
    bool CommitKeepingModel() override { return road_.Commit(); }
    void RebuildModel() override {}

private:
    THostRoad road_;
};
