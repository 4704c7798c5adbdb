#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <list>
#include <utility>
#include <vector>

// The device's handle table: knows the handles in use and gives out new ones. Messages carry a
// handle in 16 bits, where 0xFFFF means "any parent", so new handles stay below 0xFFFF.
class TEibHandle {
public:
    static constexpr std::int32_t MaxHandle = 0xFFFE; // 0xFFFF stands for "any parent"

    // The handles of every loaded record are in use from the start.
    explicit TEibHandle(const std::list<int>& handlesInUse);
    ~TEibHandle();
    TEibHandle(const TEibHandle&) = delete;
    TEibHandle& operator=(const TEibHandle&) = delete;

    // Builds the table anew from the handles given to the constructor; handles given out since
    // stay in use.
    void BuildNewTable();

    // The lowest handle above 0 that is not in use; it is in use from now on. Throws E_Basis
    // (code NoFreeHandle) when every handle up to MaxHandle is taken, after telling the owner.
    std::int32_t GetNewHandle();
    static constexpr int NoFreeHandle = 2;
    // Called each time GetNewHandle finds no free handle, before it throws: the owner learns it
    // also where a caller takes the throw as "nothing made".
    void OnNoFreeHandle(std::function<void()> told) { onNoFreeHandle_ = std::move(told); }
    // Whether GetNewHandle would give out a handle.
    bool HasFree() const;

    bool IsInUse(std::int32_t handle) const;
    // The handle is in use from now on, as a loaded one: it is never given out.
    void Reserve(std::int32_t handle);

private:
    using THandleSet = std::bitset<MaxHandle + 1>;

    THandleSet loaded_;                     // the handles given to the constructor, of 0..MaxHandle
    std::vector<std::int32_t> loadedOther_; // those outside 0..MaxHandle, ascending, each once
    THandleSet inUse_;                      // of 0..MaxHandle
    THandleSet givenOut_;
    // Every handle from 1 below it is in use: the search for a free one starts there.
    std::int32_t firstCandidate_ = 1;
    std::function<void()> onNoFreeHandle_;
};
