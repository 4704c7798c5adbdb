#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TDeviceInstanz;

// The chains of the records a model just read, fitted to the layout each data object states for
// itself (GetOwnFacts); a function whose chain fits no way, or that holds what the program does
// not know, is held as read. Owned by the model whose records it fits.
class TChainLayoutFitting {
public:
    explicit TChainLayoutFitting(TDeviceInstanz& model) : model_(model) {}

    // Fits the chain of every data object's record to the layout the object states
    // (GetOwnFacts): where exactly one way fits, the chain is joined and the object reads it
    // again; any other chain off its layout is held as read. One note per function so treated.
    std::vector<std::string> FitChainsToLayouts();
    // The owners whose chain the last FitChainsToLayouts joined.
    const std::set<std::int32_t>& JoinedChains() const { return joinedChains_; }

private:
    TDeviceInstanz& model_;
    std::set<std::int32_t> joinedChains_;
};
