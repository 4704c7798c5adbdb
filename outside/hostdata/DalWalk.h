#pragma once

#include "outside/hostlink/HostRecords.h"

#include <utility>
#include <vector>

// Appends every record of one kind that read delivers, from the first on, in the link's order.
// False when the host fails before the end.
template <class TRecord, class TRead>
bool ReadAll(std::vector<TRecord>& records, const TRead& read)
{
    TRecord record{};
    int result = read(DAL_GET_FIRST, &record);
    for (; result == DAL_OK; result = read(DAL_GET_NEXT, &record)) {
        records.push_back(std::move(record));
        record = TRecord{};
    }
    return result == DAL_END;
}
