#pragma once

#include "records/DatenStruktur.h"

#include <cstdint>
#include <functional>
#include <string>

namespace xtest {

// The block with the record that the first record of the type names (link: itself, its Next, the
// function it names) given a yes/no field that reads as none: the open holds the settings of the
// function it belongs to as read.
std::string HoldFirst(const std::string& block, int typ,
                      const std::function<std::int32_t(const TDatenStruktur&)>& link);

} // namespace xtest
