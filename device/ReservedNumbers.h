#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class THeldSettings;

// The numbers that the lines held or set aside name: their handles, Next and Parent, and the
// object numbers of those that are communication objects. While they stand, none of them is given
// to a new record or a new object: a held line would come to name data not its own, or a number
// would have two records.
class TReservedNumbers {
public:
    TReservedNumbers() = default;
    TReservedNumbers(const THeldSettings& held, const std::vector<std::string>& setAside);

    bool HoldsHandle(std::int32_t handle) const { return handles_.contains(handle); }
    bool HoldsObjectNumber(std::int32_t number) const { return objectNumbers_.contains(number); }
    // Ascending, each once.
    const std::set<std::int32_t>& Handles() const { return handles_; }
    const std::set<std::int32_t>& ObjectNumbers() const { return objectNumbers_; }

private:
    std::set<std::int32_t> handles_;
    std::set<std::int32_t> objectNumbers_;
};
