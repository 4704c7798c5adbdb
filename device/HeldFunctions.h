#pragma once

#include <cstdint>
#include <string>

class TDataBasis;
class TDatenStruktur;
class TDeviceInstanz;
class THeldGuard;

// The functions of a model whose settings are held (THeldSettings), as a change sees them: which
// function a change touches, the box that refuses it, and the records a chain read finds. A
// function held changes on no road, whoever asks; the host's links of its objects, a reset and
// the import of a whole block replace or link, and stay allowed. Owned by the model.
class THeldFunctions {
public:
    explicit THeldFunctions(TDeviceInstanz& model) : model_(model) {}

    // The guard of the held functions in the write path of the model's records and data objects.
    THeldGuard& Guard() const;
    // The record of a chain read: the live one, else what a line set aside still reads as.
    TDatenStruktur* ReadChainRecord(std::int32_t system, std::int32_t handle) const;
    // The function with held settings that a change of the object touches: the object itself;
    // with below also one of its descendants. None when it touches none.
    TDataBasis* HeldFunctionOf(const TDataBasis* object, bool below) const;
    // Refuses a change touching a held function with a box that names it; true when refused.
    bool RefuseHeldChange(const TDataBasis* object, bool below) const;
    // Why a change of that function is refused, in the user's words.
    static std::string HeldChangeRefusal(const TDataBasis& function);
    static std::string HeldChangeRefusal(const std::string& functionName);

private:
    TDeviceInstanz& model_;
};
