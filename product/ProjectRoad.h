#pragma once

#include "device/HeldGuard.h"
#include "device/UserRoad.h"
#include "product/ModelBeforeImport.h"
#include "outside/hostlink/HostRoad.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TDeviceInstanzTalvo;

// One road of the user's that changes the project: its project writes are one transaction,
// begun at its first write (so a question asked before it holds nothing), and the device model
// is kept as it was before the road. When the writes do not all reach the project, none of them
// does: the model is rebuilt as it was and a box says that the device is unchanged. A road that
// changed or removed a function whose settings are held is refused so at its end, with the box
// that names the function, whether or not it asked before; and so is a road whose model the
// link's road judge refuses (TDeviceRoadJudge), with its findings.
class TProjectRoad final : public TUserRoad {
public:
    explicit TProjectRoad(TDeviceInstanzTalvo& device);
    // A road neither committed nor abandoned is abandoned.
    ~TProjectRoad() override;
    TProjectRoad(const TProjectRoad&) = delete;
    TProjectRoad& operator=(const TProjectRoad&) = delete;

    // Puts the road's writes into the project; false (the road undone, the box shown) when they
    // are not all there or the road touched a held function. A road within another that fails
    // fails the outer one with it: the outermost road takes all back, rebuilds the model as it
    // was before it and shows the one box (a road of the user's) or its caller tells; an
    // outermost road that is none of the user's (a host event's, one begun with BeginRoad) puts
    // the model back as this road found it when it ends.
    bool Commit() override;
    bool CommitKeepingModel() override;
    void RebuildModel() override;
    // The road failed of its own: its writes are taken back; when it had written anything or
    // touched a held function the model is rebuilt and the box shown.
    void Abandon();

    // The box of a road whose writes were taken back.
    static std::string UnchangedText(const TEts2Cdi* link);

private:
    void Undo();
    void FailOuter();
    // A road during which a request found no free handle is refused with the box that says so.
    void RefuseForHandles();

    TDeviceInstanzTalvo& device_;
    TEts2Cdi* link_;
    // Begun within no other road.
    bool outermost_;
    // Begun within another road of the user's, which tells of a failure and rebuilds the model.
    bool withinUserRoad_;
    // The device's count of requests that found no free handle, when the road began: a road
    // during which it grew made less than it meant to and is refused.
    std::uint64_t handleRefusals_;
    // Shared with the outer road that takes the model back when this one fails within a road
    // that is none of the user's.
    std::shared_ptr<TModelBeforeImport> before_;
    // The held functions' guard, armed while the road is open.
    std::optional<THeldGuard::TArmed> held_;
    THostRoad changes_;
    // Why the road was refused: a held function it touched; empty for a road that failed to write.
    std::string refusal_;
    bool open_ = true;
};
