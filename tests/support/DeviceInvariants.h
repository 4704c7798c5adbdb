#pragma once

#include "device/DeviceInvariants.h"
#include "product/ModelInvariants.h"

// In a GoogleTest body: fails (going on) with the text of every invariant that does not hold, of
// a block and project, or of a model (DeviceInvariantFailures, ModelInvariantFailures).
#define EXPECT_DEVICE_INVARIANTS(...) EXPECT_EQ(::DeviceInvariantFailures(__VA_ARGS__), "")
