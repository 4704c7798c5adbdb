// The chains of the records just read, against the layout each data object states for itself.
#include "device/ChainLayoutFitting.h"

#include "device/DeviceInstanz.h"
#include "device/DeviceHostRecords.h"
#include "device/ObjectClaims.h"
#include "device/RecordChains.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/DataBasis.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

std::string Quoted(const std::string& name)
{
    return "\x84" + name + "\x93";
}

// Where a held chain is best read from: the record whose walk by Next, within the chain, takes
// the most of its records; the owner's own Next while no walk takes more. A Next that skips the
// chain's first record would otherwise hide what it holds.
std::int32_t FullestWalkStart(const TDatenStruktur& owner, const std::vector<TDatenStruktur>& chain)
{
    std::map<std::int32_t, std::int32_t> next;
    for (const TDatenStruktur& record : chain)
        next.try_emplace(record.Handle, record.Next);
    const auto walked = [&next](std::int32_t at) {
        std::set<std::int32_t> seen;
        for (auto it = next.find(at); it != next.end() && seen.insert(at).second; it = next.find(at))
            at = it->second;
        return seen.size();
    };
    std::int32_t best = owner.Next;
    std::size_t most = walked(best);
    for (const auto& [handle, unused] : next)
        if (const std::size_t count = walked(handle); count > most) {
            best = handle;
            most = count;
        }
    return best;
}

// The note of a function held as read for something it does not know.
std::string HeldAsReadNote(const std::string& name, const std::string& unknown, std::int32_t handle)
{
    return Quoted(name) + " hat " + unknown
           + ". Nichts davon geht verloren: Beim Speichern bleibt alles so erhalten, wie es gelesen wurde. "
             "Ge\xE4ndert werden kann die Funktion deshalb nicht (Handle "
           + std::to_string(handle) + ").";
}

// By the handle of their parent, the communication objects of a parameter the project's device
// has none of (an earlier program's object) that no data object asks for, each named for the
// box. None when the project's parameters are not known.
std::map<std::int32_t, std::vector<std::string>>
UnknownObjectsByParent(const TDataObjectRegistry& objects,
                       const std::map<std::int16_t, TEtsDeviceParam::TParamData>* parameters)
{
    if (!parameters)
        return {};
    TObjectClaims claims;
    for (const auto& [handle, object] : objects.Map())
        if (object && !dynamic_cast<const TEtsObjekt*>(object))
            claims.NoteOwnObjects(*object);
    std::map<std::int32_t, std::vector<std::string>> unclaimed;
    for (const auto& [handle, object] : objects.Map())
        if (const auto* commObject = dynamic_cast<const TEtsObjekt*>(object);
            commObject && commObject->GetDisplayOrder() > 0 && commObject->GetParameterValue() != 0
            && !claims.Find(static_cast<std::int16_t>(commObject->GetDisplayOrder()))
            && !parameters->contains(static_cast<std::int16_t>(commObject->GetDisplayOrder())))
            unclaimed[commObject->GetParentHandle()].push_back(Quoted(commObject->GetName(false)) + " (Objekt "
                                                               + std::to_string(commObject->GetObjectNumber()) + ")");
    return unclaimed;
}

} // namespace

std::vector<std::string> TChainLayoutFitting::FitChainsToLayouts()
{
    std::vector<std::string> notes;
    joinedChains_.clear();
    // The project's parameters as the open or the import read them.
    const auto& parameters = model_.OpenRecords ? model_.OpenRecords->Parameters : model_.ParametersBeforeImport;
    const std::map<std::int32_t, std::vector<std::string>> unknownObjects =
        UnknownObjectsByParent(model_.DataPointerMap, parameters ? &*parameters : nullptr);
    for (const auto& [handle, object] : model_.DataPointerMap.Map()) {
        if (!object || model_.HeldSettings.HoldsOwner(handle))
            continue;
        TDatenStruktur* const own = model_.data_.Record(object->GetSystem(), object->GetParentHandle(), handle);
        if (!own)
            continue;
        const auto chainOf = [this, handle = handle] {
            // Every additional record of the owner, in whatever System it stands.
            std::vector<TDatenStruktur> chain;
            for (const auto& tables : model_.SystemMaps) {
                const auto [from, to] = tables.second.equal_range(handle);
                for (auto it = from; it != to; ++it)
                    if (it->second.Typ == 0)
                        chain.push_back(it->second);
            }
            return chain;
        };
        // A value its kind does not know: the function is held as read, the device opens.
        if (const std::string unknown = model_.Product().UnknownValueOf(*object); !unknown.empty()) {
            model_.data_.Hold(*own, chainOf());
            notes.push_back(HeldAsReadNote(object->GetName(true),
                                           "einen Wert, den das Programm nicht kennt (" + unknown + ")", handle));
            continue;
        }
        // So is a function with objects of no parameter the device has (the device itself is no
        // function to hold: such objects of its own stay a finding of the check).
        if (const auto objects = unknownObjects.find(handle);
            objects != unknownObjects.end() && object != model_.GetDevice()) {
            model_.data_.Hold(*own, chainOf());
            std::string names;
            for (const std::string& name : objects->second)
                names += (names.empty() ? "" : ", ") + name;
            notes.push_back(HeldAsReadNote(object->GetName(true),
                                           "Kommunikationsobjekte, die das Programm bei ihr nicht kennt: " + names,
                                           handle));
            continue;
        }
        const TDataBasis::TChainLayout layout = object->GetOwnFacts().Chain;
        if (own->Next <= 0 && layout.Types.size() <= 1)
            continue; // a record of its own alone, as stated
        const std::int32_t system = object->GetSystem();
        TRecordStore::TSystemTable* const table = model_.data_.Table(system);
        // The record a Next names is the one the object reads by that handle.
        const auto find = [this, system](std::int32_t next) { return model_.FindDatenSatz(system, next); };
        std::vector<TDatenStruktur*> additional;
        if (table) {
            const auto [from, to] = table->equal_range(handle);
            for (auto it = from; it != to; ++it)
                additional.push_back(&it->second);
        }
        // No record hangs below a record of the chain: one that does is of no chain's layout.
        const bool hung = std::any_of(additional.begin(), additional.end(), [this](const TDatenStruktur* record) {
            return record->Typ == 0
                   && std::any_of(model_.SystemMaps.begin(), model_.SystemMaps.end(),
                                  [record](const auto& tables) { return tables.second.count(record->Handle) > 0; });
        });
        const auto note = [&notes, &layout, object = object, handle = handle](const char* what) {
            notes.push_back(std::string(layout.Holds) + " von " + Quoted(object->GetName(true)) + what + " (Handle "
                            + std::to_string(handle) + ").");
        };
        switch (hung ? TChainFit::Off : FitChain(*own, layout.Types, layout.AnyMore, find, additional)) {
        case TChainFit::Walks:
            break;
        case TChainFit::Joined:
            object->InitFromDB(*own);
            joinedChains_.insert(handle);
            note(" standen nicht mehr in ihrer Reihenfolge. Es fehlt nichts: Das Programm hat sie wieder geordnet, "
                 "beim Speichern werden sie richtig abgelegt");
            break;
        case TChainFit::Off: {
            // Every additional record of the owner is held with it.
            std::vector<TDatenStruktur> chain = chainOf();
            // Shown from its fullest walk; the records stay as read.
            if (const std::int32_t start = FullestWalkStart(*own, chain); start != own->Next) {
                TDatenStruktur shown = *own;
                shown.Next = start;
                object->InitFromDB(shown);
            }
            model_.data_.Hold(*own, std::move(chain));
            note(" sind besch\xE4"
                 "digt. Nichts davon geht verloren: Beim Speichern bleibt alles so erhalten, wie es gelesen "
                 "wurde. Ge\xE4ndert werden kann die Funktion deshalb nicht");
            break;
        }
        }
    }
    return notes;
}
