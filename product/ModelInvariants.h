#pragma once

#include <string>
#include <string_view>

class TDeviceInstanzTalvo;

// The invariants of DeviceInvariantFailures for the block the model writes now, and what its
// data objects state of themselves (GetOwnFacts), for every function not held:
// - the project has the parameter of every object request, and where it has the value asked for
//   the block holds every object the project makes for it; every object record of the block is
//   of a number some data object asks for, and no number is asked for by two functions;
// - the chain of every data object's record walks the layout the object states;
// - the settings the model holds (HeldSettings) are written as they were read in readBlock, and
//   no held function is gone.
// Empty when all hold; else one line for each that fails.
std::string ModelInvariantFailures(TDeviceInstanzTalvo& model, std::string_view readBlock = {});

// The same, under the name the tests' check calls for every kind of invariant.
inline std::string DeviceInvariantFailures(TDeviceInstanzTalvo& model, std::string_view readBlock = {})
{
    return ModelInvariantFailures(model, readBlock);
}
