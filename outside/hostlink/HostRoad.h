#pragma once

#include "outside/hostlink/Ets2Cdi.h"

#include <utility>

// A road: one change of the project, whoever makes it (a command of the person, a host event, a
// dialog, the wizard, the import). Its writes through the link are one transaction (see
// TEts2Cdi::BeginChanges and THostTransaction), begun at its first write, so that a question
// asked before it holds nothing; they are taken back unless committed. A road begun within
// another is a step of it. Without a project (no link, or one that begins no changes) the road is
// refused: its Commit answers false. Made by BeginRoad only; ARCHITECTURE.md says how a road is
// written.
class THostRoad {
public:
    ~THostRoad() { Drop(); }
    THostRoad(const THostRoad&) = delete;
    THostRoad& operator=(const THostRoad&) = delete;

    // False when the writes are not in the project (they are taken back): the caller says so.
    [[nodiscard]] bool Commit()
    {
        if (refused_)
            return false;
        TEts2Cdi* link = std::exchange(link_, nullptr);
        return !link || link->CommitChanges();
    }
    // Ends the road by its work's outcome: committed when the work was done, otherwise taken back.
    // False when the writes are not in the project: the caller says so, and takes back what its
    // work changed beside the project.
    [[nodiscard]] bool Finish(bool done)
    {
        if (done)
            return Commit();
        Drop();
        return false;
    }
    // Takes the writes back.
    void Drop()
    {
        if (TEts2Cdi* link = std::exchange(link_, nullptr))
            link->DropChanges();
    }

private:
    friend THostRoad BeginRoad(TEts2Cdi* link);
    explicit THostRoad(TEts2Cdi* link) : link_(link && link->BeginChanges() ? link : nullptr), refused_(!link_) {}

    TEts2Cdi* link_;
    bool refused_;
};

// The one way to begin a road that changes the project through the link; without one the road is
// refused.
[[nodiscard]] inline THostRoad BeginRoad(TEts2Cdi* link)
{
    return THostRoad(link);
}
