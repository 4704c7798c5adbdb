// One function per communication object: a function is switched on only when none of the
// objects its creation asks for is held by another, and the objects of a function that goes
// stay with another that asks for them.
#include "product/DeviceInstanzTalvo.h"
#include "texts/Spredit.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <set>
#include <vector>

namespace {

std::string HeldText(const std::string& function, const std::string& holder, int number)
{
    return "Die Funktion \"" + function + "\" kann nicht eingeschaltet werden: Die Funktion \"" + holder
           + "\" verwendet bereits Kommunikationsobjekte mit denselben Nummern (z. B. Nummer " + std::to_string(number)
           + "), und ein Kommunikationsobjekt geh\xF6rt immer nur einer Funktion.\nSchalten Sie zuerst \"" + holder
           + "\" aus.";
}

// The holder cannot be switched off: its settings, or those of a function of it, are held.
std::string HeldHolderText(const std::string& function, const std::string& holder, int number, const std::string& held)
{
    return "Die Funktion \"" + function + "\" kann nicht eingeschaltet werden: Die Funktion \"" + holder
           + "\" verwendet bereits Kommunikationsobjekte mit denselben Nummern (z. B. Nummer " + std::to_string(number)
           + "), und ein Kommunikationsobjekt geh\xF6rt immer nur einer Funktion.\n\n"
           + "Die gespeicherten Einstellungen von \"" + held
           + "\" sind besch\xE4"
             "digt und bleiben so erhalten, wie sie gelesen wurden; \""
           + holder
           + "\" kann deshalb nicht ausgeschaltet werden. Zur\xFC"
             "ck bekommen Sie die Einstellungen mit \"Datei > Sicherung wiederherstellen\" oder indem Sie das "
             "Ger\xE4t mit \"Projektierung > Einstellungen zur\xFC"
             "cksetzen\" neu anlegen.";
}

} // namespace

bool TDeviceInstanzTalvo::MayCreateFunction(TDataBasis& system, int typ, const std::function<bool()>& create,
                                            const std::function<bool()>& remove)
{
    LOG_FKT_START("TDeviceInstanzTalvo::MayCreateFunction");
    if (FindChild(&system, typ))
        return true; // its creation refuses by itself
    bool flags[6] = {false, false, false, false, false, false};
    GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    TObjectClaims claims;
    std::string name;
    {
        const TClaimsScope<TObjectClaims> probe(ClaimProbe, &claims);
        create();
        if (const TDataBasis* made = FindChild(&system, typ)) {
            name = made->GetName(false);
            remove();
        }
    }
    SetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    if (claims.HolderName().empty())
        return true;
    const TDataBasis* const holder = FindHandle(claims.HolderHandle());
    const TDataBasis* const held = holder ? HeldFunctionOf(holder, true) : nullptr;
    platform::MessageBox(held ? HeldHolderText(name, claims.HolderName(), claims.HeldNumber(), held->GetName(false))
                              : HeldText(name, claims.HolderName(), claims.HeldNumber()),
                         Spredit::Text9017, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

TObjectClaims TDeviceInstanzTalvo::ClaimsOfOtherFunctions(const TDataBasis* going)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ClaimsOfOtherFunctions");
    TObjectClaims claims;
    TDataBasis* const device = GetDevice();
    if (!device)
        return claims;
    // The data objects below the device, parents first, without those of the function that goes.
    std::vector<std::int32_t> handles;
    std::set<std::int32_t> seen{device->GetHandle()};
    std::vector<TDataBasis*> open{device};
    while (!open.empty()) {
        TDataBasis* const parent = open.back();
        open.pop_back();
        TIteratorPair children;
        GetChildIteratorPair(parent, children);
        for (auto it = children.first; it != children.second; ++it) {
            TDataBasis* child = nullptr;
            if (!GetDataPointer(it->second.Handle, child) || child == going || !seen.insert(child->GetHandle()).second)
                continue;
            handles.push_back(child->GetHandle());
            open.push_back(child);
        }
    }
    for (const std::int32_t handle : handles)
        if (TDataBasis* object = FindHandle(handle))
            claims.NoteOwnObjects(*object);
    return claims;
}
