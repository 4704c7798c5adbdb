#include "device/DataModuleWindowServices.h"

namespace {

// The latest data module made, until it goes.
TDataModuleWindowServices* current = nullptr;

} // namespace

TDataModuleWindowServices* CurrentDataModule()
{
    return current;
}

TDataModuleWindowServices::TDataModuleWindowServices()
{
    current = this;
}

TDataModuleWindowServices::~TDataModuleWindowServices()
{
    if (current == this)
        current = nullptr;
}
