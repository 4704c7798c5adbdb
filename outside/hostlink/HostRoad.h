#pragma once

#include "outside/hostlink/Ets2Cdi.h"

#include <utility>

// Holds the link's writes in one transaction (see BeginChanges) for its lifetime: they are
// taken back unless committed. Within other changes it is a step of them. Without a link each
// write stands on its own and Commit answers true.
class THostChanges {
public:
    explicit THostChanges(TEts2Cdi* link) : link_(link && link->BeginChanges() ? link : nullptr) {}
    ~THostChanges() { Drop(); }
    THostChanges(const THostChanges&) = delete;
    THostChanges& operator=(const THostChanges&) = delete;

    // False when the writes are not in the project.
    bool Commit()
    {
        TEts2Cdi* link = std::exchange(link_, nullptr);
        return !link || link->CommitChanges();
    }
    void Drop()
    {
        if (TEts2Cdi* link = std::exchange(link_, nullptr))
            link->DropChanges();
    }

private:
    TEts2Cdi* link_;
};
