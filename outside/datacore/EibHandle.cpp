/*
 * Tracks which handles are in use and hands out new ones. Handles from 0 to MaxHandle live in
 * bitsets: loaded_ holds those from the constructor and Reserve, givenOut_ holds those from
 * GetNewHandle, and inUse_ is the union of the two. Loaded handles outside that range are kept in
 * a sorted list that is used only by IsInUse. GetNewHandle scans upward from firstCandidate_.
 */
#include "outside/datacore/EibHandle.h"

#include "outside/datacore/E_Basis.h"

#include <algorithm>

TEibHandle::TEibHandle(const std::list<int>& handlesInUse)
{
    for (const int handle : handlesInUse) {
        // Out-of-range handles go to the side list and never block a handle from being given out.
        if (handle >= 0 && handle <= MaxHandle)
            loaded_.set(static_cast<std::size_t>(handle));
        else
            loadedOther_.push_back(handle);
    }
    // The sort and the removal of duplicates are what make the binary_search in IsInUse valid.
    std::sort(loadedOther_.begin(), loadedOther_.end());
    loadedOther_.erase(std::unique(loadedOther_.begin(), loadedOther_.end()), loadedOther_.end());
    BuildNewTable();
}

TEibHandle::~TEibHandle() = default;

void TEibHandle::BuildNewTable()
{
    inUse_ = loaded_ | givenOut_;
    // Reserve also sets loaded_, so reserved handles survive a rebuild; the scan then starts again
    // at 1.
    firstCandidate_ = 1;
}

std::int32_t TEibHandle::GetNewHandle()
{
    // Handles stay in use once taken, so the search never has to look below where the last one
    // ended.
    std::int32_t candidate = firstCandidate_;
    while (candidate <= MaxHandle && inUse_.test(static_cast<std::size_t>(candidate)))
        ++candidate;
    // The position is stored even on failure, so later calls start past MaxHandle and throw
    // without scanning.
    firstCandidate_ = candidate;
    if (candidate > MaxHandle) {
        if (onNoFreeHandle_)
            onNoFreeHandle_();
        throw E_Basis(NoFreeHandle, "No free handle left.", "TEibHandle", __FILE__, __LINE__, "E_Basis");
    }
    inUse_.set(static_cast<std::size_t>(candidate));
    givenOut_.set(static_cast<std::size_t>(candidate));
    firstCandidate_ = candidate + 1;
    return candidate;
}

void TEibHandle::Reserve(std::int32_t handle)
{
    if (handle < 0 || handle > MaxHandle)
        return;
    loaded_.set(static_cast<std::size_t>(handle));
    inUse_.set(static_cast<std::size_t>(handle));
}

bool TEibHandle::HasFree() const
{
    THandleSet free = ~inUse_;
    // 0 is excluded because the scan in GetNewHandle starts at 1 and never returns it.
    free.reset(0); // 0 is no handle
    return free.any();
}

bool TEibHandle::IsInUse(std::int32_t handle) const
{
    if (handle >= 0 && handle <= MaxHandle)
        return inUse_.test(static_cast<std::size_t>(handle));
    return std::binary_search(loadedOther_.begin(), loadedOther_.end(), handle);
}
