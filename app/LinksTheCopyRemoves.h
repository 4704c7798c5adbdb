#pragma once

#include <string>
#include <string_view>
#include <vector>

class TDeviceInstanz;
class TEts2Cdi;

// The links of the device's objects in the project that a copy of its data (a backup) does not
// hold, its objects numbered as its import numbers them, one line each as a person reads them
// ("<object>: 1/0/5"): its restore removes them.
std::vector<std::string> LinksTheCopyRemoves(TEts2Cdi* link, TDeviceInstanz& device, std::string_view copy);
