#include "device/DataModuleServices.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <vector>

namespace {

// The data modules alive, in the order they were made.
std::vector<TDataModuleServices*>& Alive()
{
    static std::vector<TDataModuleServices*> alive;
    return alive;
}

} // namespace

TDataModuleServices* TDataModuleServices::Current()
{
    return Alive().empty() ? nullptr : Alive().back();
}

TDataModuleServices::TDataModuleServices()
{
    Alive().push_back(this);
}

TMyRegistry TDataModuleServices::SettingsStore()
{
    const TDataModuleServices* current = Current();
    return TMyRegistry(current != nullptr ? current->SettingsDocument() : nullptr);
}

void TDataModuleServices::BeginSettingsDocument()
{
    EndSettingsDocument();
    settingsDocument_ = std::make_unique<platform::TIniFileEdit>(GetIniFileName());
}

bool TDataModuleServices::EndSettingsDocument(platform::TDurability durability)
{
    const std::unique_ptr<platform::TIniFileEdit> document = std::move(settingsDocument_);
    return !document || document->Save(durability);
}

TDataModuleServices::~TDataModuleServices()
{
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}
