/*
 * Makes the library's report from the caller's objects and settings and keeps the one default
 * factory that callers share.
 */
#include "report/PrintoutFactory.h"

std::unique_ptr<TSorvReport> TPrintoutFactory::CreateSorvReport(const TTreeView* items, TDrawGridSE* grid,
                                                                platform::HWND mainWindow, TRecReportInfo info,
                                                                const TImageList* images,
                                                                const TCharBitmaps* characters, TRecCharTabInfo charTab,
                                                                QWidget* owner) const
{
    return std::make_unique<TSorvReport>(items, grid, mainWindow, std::move(info), images, characters,
                                         std::move(charTab), owner);
}

const TPrintoutFactory& TPrintoutFactory::Default()
{
    // A function-local static, made on the first call and thread-safe under C++11, so every caller
    // gets this same object.
    static const TPrintoutFactory factory;
    return factory;
}
