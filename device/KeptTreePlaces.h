#pragma once

#include "device/ConfigWindowServices.h"

#include <utility>
#include <vector>

class TMainWindowServices;

// The place of the person in each configuration window's tree, kept while the trees are built
// anew (a refused road rebuilds the model), and put back afterwards.
class TKeptTreePlaces final {
public:
    explicit TKeptTreePlaces(const TMainWindowServices* mainWindow);

    // Expands and selects again what was expanded and selected in the windows still there.
    void PutBack() const;

private:
    const TMainWindowServices* mainWindow_;
    std::vector<std::pair<TConfigWindowServices*, TConfigWindowServices::TTreePlace>> places_;
};
