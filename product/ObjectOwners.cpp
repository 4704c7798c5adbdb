// One function per communication object: a function is switched on only when none of the
// objects it would make is held by another, and the objects of a function that goes
// stay with another that asks for them.
#include "product/DeviceInstanzTalvo.h"
#include "device/FunctionOf.h"
#include "outside/addrlink/EtsObjekt.h"
#include "texts/Spredit.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <map>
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

// The holder cannot be switched off: its settings, or those of a function of it, are held. The
// commands that bring them back, by the menu paths given (none: not named).
std::string HeldHolderText(const std::string& function, const std::string& holder, int number, const std::string& held,
                           const std::string& restorePath, const std::string& resetPath)
{
    const std::string back = restorePath.empty() || resetPath.empty()
                                 ? std::string()
                                 : " Zur\xFC"
                                   "ck bekommen Sie die Einstellungen mit \""
                                       + restorePath + "\" oder indem Sie das Ger\xE4t mit \"" + resetPath
                                       + "\" neu anlegen.";
    return "Die Funktion \"" + function + "\" kann nicht eingeschaltet werden: Die Funktion \"" + holder
           + "\" verwendet bereits Kommunikationsobjekte mit denselben Nummern (z. B. Nummer " + std::to_string(number)
           + "), und ein Kommunikationsobjekt geh\xF6rt immer nur einer Funktion.\n\n"
           + "Die gespeicherten Einstellungen von \"" + held
           + "\" sind besch\xE4"
             "digt und bleiben so erhalten, wie sie gelesen wurden; \""
           + holder + "\" kann deshalb nicht ausgeschaltet werden." + back;
}

} // namespace

bool TDeviceInstanzTalvo::MayCreateFunction(TDataBasis& system, int typ, const TNewFunction& function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::MayCreateFunction");
    if (FindChild(&system, typ))
        return true; // its creation refuses by itself
    // The function that holds or states objects of each number: the other functions' statements
    // and the communication objects already below a function, whatever it states (a held one).
    std::map<std::int32_t, const TDataBasis*> holders;
    for (TDataBasis* object : ObjectsBelowDevice(nullptr)) {
        const TDataBasis* const holder = FunctionOf(*this, object);
        if (!holder)
            continue; // the device's own objects are no function's
        for (const TDataBasis::TObjectRequest& request : object->GetOwnFacts().Objects)
            holders.emplace(request.DisplayOrder, holder);
        if (const auto* made = dynamic_cast<const TEtsObjekt*>(object))
            holders.emplace(made->GetDisplayOrder(), holder);
    }
    for (const TDataBasis::TObjectRequest& request : function.Objects) {
        const auto found = request.Value == 0 ? holders.end() : holders.find(request.DisplayOrder);
        if (found == holders.end())
            continue;
        const TDataBasis* const holder = found->second;
        const TDataBasis* const held = HeldFunctions().HeldFunctionOf(holder, true);
        const std::string holderName = holder->GetName(false);
        platform::MessageBox(held
                                 ? HeldHolderText(function.Name, holderName, request.DisplayOrder, held->GetName(false),
                                                  MainForm ? MainForm->CommandPath("ARestoreSaveCopy") : std::string(),
                                                  MainForm ? MainForm->CommandPath("ADefault") : std::string())
                                 : HeldText(function.Name, holderName, request.DisplayOrder),
                             Spredit::Text9017, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    return true;
}

std::vector<TDataBasis*> TDeviceInstanzTalvo::ObjectsBelowDevice(const TDataBasis* going)
{
    std::vector<TDataBasis*> objects;
    TDataBasis* const device = GetDevice();
    if (!device)
        return objects;
    // Parents first, without the function that goes and what stands below it.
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
            objects.push_back(object);
    return objects;
}

TObjectClaims TDeviceInstanzTalvo::ClaimsOfOtherFunctions(const TDataBasis* going)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ClaimsOfOtherFunctions");
    TObjectClaims claims;
    for (const TDataBasis* object : ObjectsBelowDevice(going))
        claims.NoteOwnObjects(*object);
    return claims;
}
