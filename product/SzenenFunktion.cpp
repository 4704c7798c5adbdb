// The function manager of the scene function and its scenes.
#include "texts/Sprscenefunc.h"
#include "texts/Spredit.h"
#include "device/E_InstVerw.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/UpdateGuard.h"
#include "outside/datacore/E_Basis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/scenefunc/ScenefuncFactory.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// These checks keep each class's Typ constant equal to the DT_ id that lookups compare against, so
// a search by DT_SZENE finds TSzene objects.
static_assert(TSzenenFunktion::Typ == DT_SZENEN_FUNKTION);
static_assert(TSzene::Typ == DT_SZENE);

namespace {

// Used twice for the scene function: once by CreateFunctionObject and again by SetPosId inside the
// factory lambda, so the two always agree.
constexpr int PosIdSzenenFunktion = 6;

// The lowest scene number not in use, from the numbers in use.
int FreeSceneNumber(std::vector<int> numbers)
{
    // With no scenes at all, numbering starts at 1.
    if (numbers.empty())
        return 1;
    // Sorting lets a gap be found by comparing neighbours; duplicates are kept and skipped by the
    // b != a test.
    std::sort(numbers.begin(), numbers.end());
    // If the smallest number in use is above 1, then 1 itself is free.
    if (numbers.front() > 1)
        return 1;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        const int a = numbers[i - 1];
        const int b = numbers[i];
        // The first step bigger than one marks a gap; for {1,2,2,4} the pair (2,2) is skipped and
        // (2,4) returns 3.
        if (b != a && b != a + 1)
            return a + 1;
    }
    // Without a gap the next number after the largest is free, so {1,2,3} gives 4.
    return numbers.back() + 1;
}

} // namespace

// --- Scene function ---

bool TDeviceInstanzTalvo::CreateSzenenFunktion(TDataBasis* parent, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateSzenenFunktion");
    TSzenenFunktion* function = nullptr;
    // The lambda is the only place the typed pointer is known, so it stores it in function for the
    // steps after creation; made is null, and the method returns false, when nothing was
    // registered.
    TDataBasis* made = CreateFunctionObject(parent, DT_SZENEN_FUNKTION, PosIdSzenenFunktion, withNode, [&] {
        std::unique_ptr<TSzenenFunktion> object = factories_.Scenefunc->CreateSzenenFunktion(
            ModelWindow(), parent->GetSystem(), parent->GetHandle(), Sprscenefunc::Text16028, 0);
        if (object) {
            object->SetPosId(PosIdSzenenFunktion);
            object->SetDefaultValues();
        }
        // Taken before the move, because the pointer stays valid once the registry owns the
        // object.
        function = object.get();
        return std::unique_ptr<TDataBasis>(std::move(object));
    });
    if (!made)
        return false;
    // The function's own objects are made only after it is registered, then the scenes below it.
    function->CreateObjects();
    // Each CreateSzene takes the lowest free number, so a new function gets scenes 1 to MaxSzenen;
    // the loop stops at the first scene that fails.
    for (int n = 0; n < MaxSzenen; ++n)
        if (!CreateSzene(function, true))
            return false;
    return SetDbDataSzenen(true);
}

// Returns how many scenes the function has and sets number to the lowest free one; with scenes 1,
// 2 and 4 it returns 3 and sets number to 3.
int TDeviceInstanzTalvo::GetTreePosSzene(TDataBasis* function, int& number)
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetTreePosSzene");
    std::vector<int> numbers;
    if (function) {
        // Looking up the children throws E_InstVerw when the function has no records; that counts
        // as no scenes, giving count 0 and number 1.
        try {
            TIteratorPair children;
            GetChildIteratorPair(function, children);
            for (auto it = children.first; it != children.second; ++it)
                if (it->second.Typ == DT_SZENE)
                    numbers.push_back(it->second.Param1);
        } catch (const E_InstVerw&) {
            // no records: no scenes
        }
    }
    number = FreeSceneNumber(numbers);
    return static_cast<int>(numbers.size());
}

bool TDeviceInstanzTalvo::CreateSzene(TDataBasis* function, bool withNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateSzene");
    if (!function)
        return false;
    int number = 0;
    // The count, not the free number, decides the limit; at MaxSzenen scenes the user gets a
    // message and nothing is made.
    if (GetTreePosSzene(function, number) >= MaxSzenen) {
        platform::MessageBox(Sprscenefunc::Text16015, Spredit::Text9017, platform::MB_OK);
        return false;
    }
    // The scene's name is the fixed text, a space and its number, such as the text followed by "
    // 3".
    const std::string name = Sprscenefunc::Text16027 + " " + std::to_string(number);
    std::unique_ptr<TSzene> made;
    try {
        made = factories_.Scenefunc->CreateSzene(ModelWindow(), function->GetSystem(), function->GetHandle(), name, 0);
    } catch (const E_Basis&) {
        return false;
    }
    if (!made)
        return false;
    // Kept before the move so the scene can still be set up once the registry owns it.
    TSzene* const szene = made.get();
    szene->SetPosId(number);
    szene->SetBezeichnungSzene(name);
    szene->SetDefaultValues();
    // withNode is false here, so EnrolNew adds no tree node; the node is made below through
    // MainForm instead.
    if (!EnrolNew(std::move(made), function, number, false))
        return false;
    // The scene's objects are made only after it is registered under the function.
    szene->CreateObjects();
    if (withNode && MainForm)
        MainForm->MakeNode(szene, function, true);
    return true;
}

bool TDeviceInstanzTalvo::CreateSzenenInstanz(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateSzenenInstanz");
    // A scene made on request always gets its tree node.
    return function && CreateSzene(function, true);
}

bool TDeviceInstanzTalvo::DeleteSzenenInstanzen(TDataBasis* function)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteSzenenInstanzen");
    if (!function)
        return false;
    // Only scene children of this function are removed; any failure stops before the windows are
    // told.
    if (!DeleteAllChildsFromDatentyp(function, DT_SZENE, false))
        return false;
    const platform::HWND window = ModelWindow();
    // These are posted, not sent, so the model window handles them after this call returns and
    // after all scenes are gone.
    platform::PostMessage(window, WM_USER_ABGLEICHFORMVERW, static_cast<platform::WPARAM>(-1), -1);
    platform::PostMessage(window, WM_USER_UPDATETREENAMES, static_cast<platform::WPARAM>(-1), -1);
    return true;
}

bool TDeviceInstanzTalvo::DeleteSzenenFunktion(TDataBasis* parent)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteSzenenFunktion");
    // The scene function is looked up by type below the given parent; a parent without one gives
    // false.
    auto* function = dynamic_cast<TSzenenFunktion*>(FindChild(parent, DT_SZENEN_FUNKTION));
    if (!function)
        return false;
    // The handle is kept because deleting the scenes changes the registry; the pointer is looked
    // up again afterwards.
    const std::int32_t handle = function->GetHandle();
    // The scenes go first; the function's own objects only once nothing of it can fail.
    if (!DeleteSzenenInstanzen(function))
        return false;
    // The objects are deleted only if the handle still maps to a scene function.
    if (auto* still = dynamic_cast<TSzenenFunktion*>(FindHandle(handle)))
        still->DeleteObjects();
    // RemoveObject does nothing for a null pointer, so a function already gone is simply skipped.
    RemoveObject(FindHandle(handle));
    return SetDbDataSzenen(false);
}

bool TDeviceInstanzTalvo::ModifySzenenFunktion(TTalvoSystem* system)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifySzenenFunktion");
    if (!system)
        return false;
    // A value of 1 switches the function on; any other value switches it off through
    // SwitchFunctionOff.
    if (system->GetValueOfSzenenFunktion() == 1) {
        // The key and rocker functions are adapted first, with the user asked; a no leaves the
        // scene function unmade.
        if (!CheckTastenWippenFkt(true))
            return false;
        // The guard is held across both creations below and released when the branch returns.
        const TUpdateGuard<TConfigWindowServices*> guard(ConfigWindow);
        if (!CreateSzenenFunktion(system, true))
            return false;
        // Its result is not checked: 2 (already there) and 0 both leave the scene function in
        // place and return true.
        CreateTastsensorFunktion(ModelWindow(), system, true);
        return true;
    }
    return SwitchFunctionOff(*system, GetPointerFromDatenTyp(GetDevice(), DT_SZENEN_FUNKTION),
                             [this, system] { return DeleteSzenenFunktion(system); });
}

// --- Requests of the scene function ---

bool TDeviceInstanzTalvo::ModifyDefaultValueSzenenAusgaenge(TDataBasis* function, int output, std::uint8_t value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ModifyDefaultValueSzenenAusgaenge");
    if (!function)
        return false;
    std::list<TDataBasis*> scenes;
    // Every scene below the function gets the same new default for the output.
    GetAllPointerFromDatentyp(DT_SZENE, scenes, function, false);
    for (TDataBasis* object : scenes) {
        auto* szene = dynamic_cast<TSzene*>(object);
        // Any non-zero byte counts as true; the loop stops at the first object that is not a scene
        // or refuses, and scenes already changed stay written.
        if (!szene || !szene->ModifyDefaultValues(output, value != 0))
            return false;
        // Each scene's record is written right after its change.
        WriteData(szene);
    }
    return true;
}

namespace {

// The question before an output of the scenes changes; none needed when no scene uses it.
bool AskAboutScenes(TDeviceInstanzTalvo& device, TDataBasis* function, int output, const std::string& head,
                    const std::string& question)
{
    std::list<TDataBasis*> scenes;
    device.GetAllPointerFromDatentyp(DT_SZENE, scenes, function, false);
    std::string list;
    bool needed = false;
    for (TDataBasis* object : scenes) {
        const auto* szene = dynamic_cast<const TSzene*>(object);
        // Only scenes that use this output are listed, each name followed by "\n\r".
        if (szene && szene->NeedAusgang(output)) {
            list += szene->GetName(true) + "\n\r";
            needed = true;
        }
    }
    // The extra line break separates the list of scenes from the question.
    list += "\n\r";
    // When no scene uses the output, the change goes ahead without a question.
    if (!needed)
        return true;
    char text[512];
    // head is a format string that receives the output number; text longer than 511 characters is
    // cut by snprintf.
    std::snprintf(text, sizeof text, head.c_str(), output);
    // Only a yes lets the change go ahead; a no returns false.
    return platform::MessageBox(text + list + question, Spredit::Text9043,
                                platform::MB_YESNO | platform::MB_ICONQUESTION)
           == platform::IDYES;
}

} // namespace

bool TDeviceInstanzTalvo::AskUserBeforModifyDatentyp(TDataBasis* function, int output)
{
    LOG_FKT_START("TDeviceInstanzTalvo::AskUserBeforModifyDatentyp");
    return function && AskAboutScenes(*this, function, output, Sprscenefunc::Text16016, Sprscenefunc::Text16017);
}

bool TDeviceInstanzTalvo::AskUserBeforModifyWerteTyp(TDataBasis* function, int output)
{
    LOG_FKT_START("TDeviceInstanzTalvo::AskUserBeforModifyWerteTyp");
    return function && AskAboutScenes(*this, function, output, Sprscenefunc::Text16018, Sprscenefunc::Text16019);
}

bool TDeviceInstanzTalvo::UserDeviceMessage_SzenenFunktion(platform::HWND /*mainWindow*/, tagWmUserDevice* request,
                                                           std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::UserDeviceMessage_SzenenFunktion");
    // Cleared first, so a code outside this function's range is reported as not taken.
    recognised = 0;
    if (!request)
        return false;
    const std::uint8_t code = request->Code;
    // Only codes from UDM_MODIFY_DEFAULT_VALUE_SZENEN_AUSGAENGE up to
    // UDM_ASK_USER_BEFOR_MODIFY_WERTE_TYP belong here.
    if (code < UDM_MODIFY_DEFAULT_VALUE_SZENEN_AUSGAENGE || code > UDM_ASK_USER_BEFOR_MODIFY_WERTE_TYP)
        return false;
    // A code in range counts as recognised even when its sender is not a scene function and false
    // is returned.
    recognised = 1;
    // Only the scene function itself asks for its scenes.
    TDataBasis* function = dynamic_cast<TSzenenFunktion*>(request->Sender);
    if (!function)
        return false;
    switch (code) {
    case UDM_MODIFY_DEFAULT_VALUE_SZENEN_AUSGAENGE:
        // Integer carries the output number and Byte the new value.
        return ModifyDefaultValueSzenenAusgaenge(function, request->Integer, request->Byte);
    case UDM_DELETE_SZENEN_INSTANZEN:
        return DeleteSzenenInstanzen(function);
    case UDM_CREATE_SZENEN_INSTANZ:
        return CreateSzenenInstanz(function);
    case UDM_ASK_USER_BEFOR_MODIFY_DATENTYP:
        return AskUserBeforModifyDatentyp(function, request->Integer);
    // Every in-range code not named above ends here, UDM_ASK_USER_BEFOR_MODIFY_WERTE_TYP among
    // them.
    default:
        return AskUserBeforModifyWerteTyp(function, request->Integer);
    }
}

bool TDeviceInstanzTalvo::WmUserDatenTransport_SzenenFunktion(platform::HWND /*mainWindow*/,
                                                              tagRecDatenTransport* /*request*/,
                                                              std::uint8_t& recognised)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WmUserDatenTransport_SzenenFunktion");
    // The scene function takes no data transport: every request is reported as not recognised.
    recognised = 0;
    return false;
}

bool TDeviceInstanzTalvo::InitDaten_SzenenFunktion(TDatenStruktur& record)
{
    LOG_FKT_START("TDeviceInstanzTalvo::InitDaten_SzenenFunktion");
    // The factory and RegisterObject read only this copy, so record itself is not passed on.
    const TDatenStruktur copy = record;
    try {
        // Objects are rebuilt with the handle stored in the record, unlike new objects, which pass
        // 0.
        if (copy.Typ == DT_SZENEN_FUNKTION)
            return RegisterObject(factories_.Scenefunc->CreateSzenenFunktion(ModelWindow(), copy.System, copy.Parent,
                                                                             copy.Name, copy.Handle),
                                  copy);
        if (copy.Typ == DT_SZENE)
            return RegisterObject(
                factories_.Scenefunc->CreateSzene(ModelWindow(), copy.System, copy.Parent, copy.Name, copy.Handle),
                copy);
    } catch (const E_Basis&) {
        return false;
    }
    // Records of any other type are not this function's and give false.
    return false;
}
