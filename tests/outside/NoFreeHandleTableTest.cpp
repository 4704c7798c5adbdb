// The handle table with no handle left: it tells its owner each time a request finds none, then
// throws.
#include "outside/datacore/E_Basis.h"
#include "outside/datacore/EibHandle.h"

#include <gtest/gtest.h>

#include <list>

namespace {

TEST(NoFreeHandleTable, TellsItsOwnerEachTimeNoHandleIsLeft)
{
    std::list<int> inUse;
    for (int handle = 1; handle < TEibHandle::MaxHandle; ++handle)
        inUse.push_back(handle);
    TEibHandle table(inUse);
    int told = 0;
    table.OnNoFreeHandle([&told] { ++told; });
    EXPECT_TRUE(table.HasFree());
    EXPECT_EQ(table.GetNewHandle(), TEibHandle::MaxHandle);
    EXPECT_FALSE(table.HasFree());
    EXPECT_EQ(told, 0);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            static_cast<void>(table.GetNewHandle());
            ADD_FAILURE() << "a handle was given out";
        } catch (const E_Basis& failure) {
            EXPECT_EQ(failure.Code, TEibHandle::NoFreeHandle);
        }
        EXPECT_EQ(told, attempt);
    }
}

} // namespace
