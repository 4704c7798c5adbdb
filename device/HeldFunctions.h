#pragma once

#include <cstdint>
#include <map>
#include <string>

class TDeviceInstanz;

// The functions whose settings are held (TDeviceInstanz::HeldSettings) as a road of the user's
// finds them at its start: each one's data object, its record and chain as the store has them,
// and its members and objects. Whatever road changed or removed one of them is refused at its
// end, whether or not it asked first; a road that replaced the held settings as a whole (a reset,
// the import of a whole block) holds none of them any more and stays allowed.
class THeldFunctions {
public:
    explicit THeldFunctions(TDeviceInstanz& device);

    // Why the road is refused: the refusal of the first held function it changed or removed, in
    // the user's words; empty when it touched none.
    std::string Refusal(TDeviceInstanz& device) const;

private:
    struct TFunction {
        std::string Name;
        std::string State;
    };
    // What a change of the function would change; empty when it has no data object.
    static std::string StateOf(TDeviceInstanz& device, std::int32_t owner);

    std::map<std::int32_t, TFunction> held_;
};
