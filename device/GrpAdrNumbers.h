#pragma once

#include <cstdint>
#include <string>

class TDeviceInstanz;

// The group addresses of a model's sub groups as text and as number, and the proposal of a free
// one for a new address. Owned by the model.
class TGrpAdrNumbers {
public:
    explicit TGrpAdrNumbers(TDeviceInstanz& model) : model_(model) {}

    // The address as text (three levels) or as number; false after a detail message.
    bool GetGrpAdrNr(std::int32_t subGroupId, std::string& out);
    bool GetGrpAdrNrAsZahl(std::int32_t subGroupId, int& out);
    // The proposal for a new address: the one after the highest, or the lowest free one when the
    // highest is 15/7/255; empty without a data module or a free address.
    std::string GetNextHighestAndFreeGrpAddr(int& level);

private:
    TDeviceInstanz& model_;
};
