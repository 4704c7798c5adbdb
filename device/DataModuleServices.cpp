/*
 * Keeps a list of the live data modules so that the device model can reach the latest one through
 * Current(), and runs the settings document that an open or an edit shares with its readers.
 * Construction appends the module to the list. Destruction writes any deferred document and takes
 * the module out, so Current() falls back to an earlier module or to null. BeginSettingsDocument
 * first ends any document still open. DeferSettingsDocument keeps the document serving readers
 * until EndDeferredSettingsDocument, or the next Begin or End, writes it.
 */
#include "device/DataModuleServices.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <vector>

namespace {

// The data modules alive, in the order they were made.
std::vector<TDataModuleServices*>& Alive()
{
    // A function-local static is made on first use, so a module made during static initialisation
    // still finds the list.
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
    // Changes still waiting are written before a new read replaces them, with the deferred
    // durability if one was set and Lasting otherwise.
    EndSettingsDocument(deferred_.value_or(platform::TDurability::Lasting));
    settingsDocument_ = std::make_unique<platform::TIniFileEdit>(GetIniFileName());
}

bool TDataModuleServices::EndSettingsDocument(platform::TDurability durability)
{
    deferred_.reset();
    // Moving the document out leaves settingsDocument_ null even when Save fails. Having no
    // document at all counts as written.
    const std::unique_ptr<platform::TIniFileEdit> document = std::move(settingsDocument_);
    return !document || document->Save(durability);
}

void TDataModuleServices::DeferSettingsDocument(platform::TDurability durability)
{
    // With no document open, nothing can wait, so deferred_ stays empty.
    if (settingsDocument_)
        deferred_ = durability;
}

bool TDataModuleServices::EndDeferredSettingsDocument()
{
    return !deferred_ || EndSettingsDocument(*deferred_);
}

TDataModuleServices::~TDataModuleServices()
{
    // What waits is written before the program goes.
    EndDeferredSettingsDocument();
    auto& alive = Alive();
    // Removes this module wherever it stands in the list, not only at the back.
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

int CurrentGrpAdrLevel()
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    return dataModule ? dataModule->GetGrpAdrLevel() : 3;
}
