/*
 * Checks that TUpdateGuard brackets a grid's updates: nested guards keep the grid updating until
 * the outermost ends, which causes exactly one repaint, and a null control is accepted.
 */
#include "product/UpdateGuard.h"
#include "outside/tablebox/DrawGridSE.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateGuard, NestedGuardsRedrawOnceWhenTheOutermostEnds)
{
    TDrawGridSE grid;
    int repaints = 0;
    grid.OnRepaint = [&] { ++repaints; };
    {
        TUpdateGuard<TDrawGridSE*> outer(&grid);
        grid.AddRow();
        {
            TUpdateGuard<TDrawGridSE*> inner(&grid);
            grid.AddRow();
        }
        EXPECT_TRUE(grid.IsUpdating()) << "the inner guard does not end the outer bracket";
        EXPECT_EQ(repaints, 0);
        grid.AddRow();
    }
    EXPECT_FALSE(grid.IsUpdating());
    EXPECT_EQ(repaints, 1);
}

TEST(UpdateGuard, PassesOverAMissingControl)
{
    // Making and destroying a guard on nullptr must not crash.
    TUpdateGuard<TDrawGridSE*> guard(nullptr);
    SUCCEED();
}

} // namespace
