/*
 * Records each non-null configuration window's tree place at construction, and restores those
 * places later through the same main window.
 */
#include "device/KeptTreePlaces.h"

#include "device/MainWindowServices.h"

#include <algorithm>

TKeptTreePlaces::TKeptTreePlaces(const TMainWindowServices* mainWindow) : mainWindow_(mainWindow)
{
    if (!mainWindow_)
        return;
    for (TConfigWindowServices* window : mainWindow_->GetListFormVerw())
        if (window)
            places_.emplace_back(window, window->GetTreePlace());
}

void TKeptTreePlaces::PutBack() const
{
    if (!mainWindow_)
        return;
    const std::vector<TConfigWindowServices*> windows = mainWindow_->GetListFormVerw();
    // Windows closed since then are skipped by matching each stored pointer against the current
    // list before it is used.
    for (const auto& [window, place] : places_)
        if (std::find(windows.begin(), windows.end(), window) != windows.end())
            window->SetTreePlace(place);
}
