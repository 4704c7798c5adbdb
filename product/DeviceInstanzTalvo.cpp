/*
 * Implements the general parts of the device model: the version and device name built from the
 * device type number, look-ups of registered objects by handle and type, deletion of objects with
 * their records and tree nodes, the download flags and initialisation settings, and the rebuild of
 * the configuration windows. Most queries pass through to the system object, the device data
 * object cast to TTalvoSystem, and do nothing when it is absent. Deletions re-read the registry by
 * handle, because one deletion may remove other objects. Refreshes are posted to the model window,
 * not sent, so they run after the change is complete.
 */
#include "product/DeviceInstanzTalvo.h"

#include "texts/Spredit.h"
#include "device/E_InstVerw.h"
#include "device/SharedTextConstants.h"
#include "product/DatenTyp.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/sysfunc/TalvoDisplay.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <cstdio>
#include <vector>

// These checks keep the classes' own type numbers in step with the DatenTyp table, which records
// and look-ups use.
static_assert(TTalvoSystem::Typ == DT_TALVO_SYSTEM);
static_assert(TTalvoDisplay::Typ == DT_TALVO_DISPLAY);

namespace {

// printf-style formatting of a text from the string table.
template <typename... Args>
std::string Format(const std::string& format, Args... args)
{
    // A first call with no buffer measures the length; a negative result (an encoding error) or
    // zero gives an empty string.
    const int length = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (length <= 0)
        return {};
    // One extra byte for the terminator that snprintf always writes; it is dropped again when the
    // string is built.
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), args...);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

// The refreshes travel with -1 in both parameters.
constexpr platform::WPARAM NoCellW = static_cast<platform::WPARAM>(static_cast<platform::LPARAM>(-1));
// The WPARAM value is converted through LPARAM, so both parameters carry the same -1.
constexpr platform::LPARAM NoCellL = -1;

} // namespace

// The factories are copied into the model, and rules_, declared after them, is bound to this
// model.
TDeviceInstanzTalvo::TDeviceInstanzTalvo(TMainWindowServices* mainForm, const DAL_DEVICE* device,
                                         TConfigWindowServices* projectWindow, const TObjectFactories& factories)
    : TDeviceInstanz(mainForm, device, projectWindow), factories_(factories)
{
    LOG_FKT_START("TDeviceInstanzTalvo::TDeviceInstanzTalvo");
}

TDeviceInstanzTalvo::~TDeviceInstanzTalvo()
{
    LOG_FKT_START("TDeviceInstanzTalvo::~TDeviceInstanzTalvo");
}

const TProductRules& TDeviceInstanzTalvo::Product()
{
    return rules_;
}

// Makes a second model of the same device with no project window, which creates its objects
// through the same factories as this one.
std::unique_ptr<TDeviceInstanz> TTalvoProductRules::MakeModelBeside(TMainWindowServices& window,
                                                                    const DAL_DEVICE& device) const
{
    return std::make_unique<TDeviceInstanzTalvo>(&window, &device, nullptr, model_.factories_);
}

// --- Version and name ---

std::int32_t TDeviceInstanzTalvo::ReadTypeNumber() const
{
    // The read of the type number only makes the device-parameter object on first use.
    return const_cast<TDeviceInstanzTalvo*>(this)->GetDeviceTypeNumber();
}

std::string TDeviceInstanzTalvo::GetVersion() const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetVersion");
    // With type number 4660 the type reads "SORV/" + DIR_PRODUCT + "_4660", and %d.%02d turns 0
    // and 5 into "0.05".
    const std::string typ = std::string("SORV/") + DIR_PRODUCT + "_" + std::to_string(ReadTypeNumber());
    return Format(DatenVersionFormat, static_cast<int>(DatenVersionMajor), static_cast<int>(DatenVersionMinor),
                  typ.c_str());
}

std::string TDeviceInstanzTalvo::GetDeviceName() const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetDeviceName");
    // Only the low byte counts: bit 0x20, bit 0x10 and bit 0x40 each add their optional text, and
    // bits 0 to 2 give the number. For example, 0x34 sets 0x20 and 0x10, clears 0x40 and gives 4.
    const auto hardware = static_cast<std::uint8_t>(ReadTypeNumber() & 0xFF);
    const std::string empty;
    return Format(Spredit::Text9319, ((hardware & 0x20) ? Spredit::Text9320 : empty).c_str(), hardware & 0x07,
                  Spredit::Text9327.c_str(), ((hardware & 0x10) ? Spredit::Text9321 : empty).c_str(),
                  ((hardware & 0x40) ? Spredit::Text9322 : empty).c_str());
}

// --- Look-ups ---

TDataBasis* TDeviceInstanzTalvo::GetPointerFromHandle(std::int32_t handle)
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetPointerFromHandle");
    // Handles start at 1, so zero and negative values never match.
    if (handle <= 0)
        return nullptr;
    // An object asked may change the registry; every one is looked up again before it is asked.
    std::vector<std::int32_t> handles;
    // The handles are copied first because asking an object may change the map during iteration.
    for (const auto& [registered, object] : GetDataPointerMap())
        handles.push_back(registered);
    for (const std::int32_t registered : handles) {
        TDataBasis* object = FindHandle(registered);
        // This returns the registered object that contains the handle, not the inner object that
        // answered.
        if (object && object->GetPointerFromHandle(handle))
            return object;
    }
    return nullptr;
}

TTalvoSystem* TDeviceInstanzTalvo::GetPointerFromSystem() const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetPointerFromSystem");
    // The cast yields none when the device data object is missing or is not a system object.
    return dynamic_cast<TTalvoSystem*>(GetDevice());
}

TTalvoDisplay* TDeviceInstanzTalvo::GetPointerFromDisplay()
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetPointerFromDisplay");
    return dynamic_cast<TTalvoDisplay*>(GetFirstFromDatenTyp(GetDevice(), DT_TALVO_DISPLAY));
}

TDataBasis* TDeviceInstanzTalvo::GetFirstFromDatenTyp(TDataBasis* start, std::int16_t datentyp)
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetFirstFromDatenTyp");
    if (!start)
        return nullptr;
    // GetPointerFromDatenTyp throws E_InstVerw for a start object without records, and that case
    // becomes none here.
    try {
        return GetPointerFromDatenTyp(start, datentyp);
    } catch (const E_InstVerw&) {
        return nullptr; // the start object has no records
    }
}

// --- Changes ---

bool TDeviceInstanzTalvo::WriteData(TDataBasis* object)
{
    LOG_FKT_START("TDeviceInstanzTalvo::WriteData");
    if (!MainForm || !object)
        return false;
    object->Write(*GetDatenSatz(object));
    return true;
}

bool TDeviceInstanzTalvo::DeleteInstanz(TDataBasis* object, bool postRefresh)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteInstanz");
    if (!object)
        return false;
    // The tree node goes first, while the object is still whole.
    if (ConfigWindow)
        ConfigWindow->DeleteNode(nullptr, object);
    DeleteDatenSatzAndNext(object);
    // The object leaves the registry last, because both earlier steps still take it.
    DeletePointerFromList(object);
    if (postRefresh) {
        const platform::HWND window = ModelWindow();
        // Posting lets the views, the window alignment and the tree names refresh after the caller
        // has finished all of its deletions.
        platform::PostMessage(window, WM_USER_UPDATEALLVIEWS, NoCellW, NoCellL);
        platform::PostMessage(window, WM_USER_ABGLEICHFORMVERW, NoCellW, NoCellL);
        platform::PostMessage(window, WM_USER_UPDATETREENAMES, NoCellW, NoCellL);
    }
    return true;
}

bool TDeviceInstanzTalvo::DeleteAllChildsFromDatentyp(TDataBasis* parent, std::int16_t datentyp, bool postRefresh)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteAllChildsFromDatentyp");
    if (!parent)
        return false;
    std::list<TDataBasis*> children;
    try {
        // E_InstVerw means the parent has no records at all, which counts as nothing to delete.
        GetAllPointerFromDatentyp(datentyp, children, parent, false);
    } catch (const E_InstVerw&) {
        return true; // a parent without records has no children
    }
    // A deletion may take other objects with it: each child is looked up again first.
    std::vector<std::int32_t> handles;
    for (const TDataBasis* child : children)
        handles.push_back(child->GetHandle());
    for (const std::int32_t handle : handles) {
        TDataBasis* child = FindHandle(handle);
        // A child that an earlier deletion already removed is not found and is skipped; only a
        // failed deletion stops the loop.
        if (child && !DeleteInstanz(child, postRefresh))
            return false;
    }
    return true;
}

// --- Download flags ---

void TDeviceInstanzTalvo::GetSystemFlags(bool& all, bool& userParameters, bool& scenes, bool& roomTimeSwitch,
                                         bool& timeSwitch1, bool& timeSwitch2) const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetSystemFlags");
    if (const TTalvoSystem* system = GetPointerFromSystem())
        system->GetSystemFlags(all, userParameters, scenes, roomTimeSwitch, timeSwitch1, timeSwitch2);
}

void TDeviceInstanzTalvo::SetSystemFlags(bool all, bool userParameters, bool scenes, bool roomTimeSwitch,
                                         bool timeSwitch1, bool timeSwitch2)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetSystemFlags");
    if (TTalvoSystem* system = GetPointerFromSystem())
        system->SetSystemFlags(all, userParameters, scenes, roomTimeSwitch, timeSwitch1, timeSwitch2);
}

bool TDeviceInstanzTalvo::SetDbDataFlag(int n, bool value)
{
    // The flags start false, so without a system object SetSystemFlags stores nothing anyway.
    bool flags[6] = {false, false, false, false, false, false};
    GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    // n counts from 1: SetDbDataSzenen passes 3 and so replaces flags[2]. The other five flags are
    // written back with the values that were read.
    flags[n - 1] = value;
    SetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    return true;
}

bool TDeviceInstanzTalvo::SetDbDataUserDeviceParam(bool value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetDbDataUserDeviceParam");
    return SetDbDataFlag(2, value);
}

bool TDeviceInstanzTalvo::SetDbDataSzenen(bool value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetDbDataSzenen");
    return SetDbDataFlag(3, value);
}

bool TDeviceInstanzTalvo::SetDbDataRaumtempSchaltuhr(bool value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetDbDataRaumtempSchaltuhr");
    return SetDbDataFlag(4, value);
}

bool TDeviceInstanzTalvo::SetDbDataSchaltuhr1(bool value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetDbDataSchaltuhr1");
    return SetDbDataFlag(5, value);
}

bool TDeviceInstanzTalvo::SetDbDataSchaltuhr2(bool value)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetDbDataSchaltuhr2");
    return SetDbDataFlag(6, value);
}

// --- Initialisation settings ---

void TDeviceInstanzTalvo::SetInitModus(std::uint8_t mode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetInitModus");
    InitModus = mode;
}

void TDeviceInstanzTalvo::SetInitFileCreate(const std::string& file)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetInitFileCreate");
    InitFileCreateName = file;
}

void TDeviceInstanzTalvo::SetInitFileCreateUser(const std::string& file)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SetInitFileCreateUser");
    InitFileCreateUserName = file;
}

int TDeviceInstanzTalvo::GetInitModus() const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetInitModus");
    return InitModus;
}

std::string TDeviceInstanzTalvo::GetInitFileCreate() const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetInitFileCreate");
    return InitFileCreateName;
}

std::string TDeviceInstanzTalvo::GetInitFileCreateUser() const
{
    LOG_FKT_START("TDeviceInstanzTalvo::GetInitFileCreateUser");
    return InitFileCreateUserName;
}

// --- Preview ---

int TDeviceInstanzTalvo::UpdatePreview()
{
    LOG_FKT_START("TDeviceInstanzTalvo::UpdatePreview");
    // A failed post gives 0; the message is not waited for.
    return platform::PostMessage(ModelWindow(), WM_USER_UPDATEPREVIEW, 1, 0) ? 1 : 0;
}

void TDeviceInstanzTalvo::ReinitConfigWindows(platform::HWND mainWindow)
{
    if (!MainForm)
        return;
    // Each window first drops its group-address tree, then rebuilds its object tree from the
    // registry. The group-address folder is added only when the model has one.
    for (TConfigWindowServices* window : MainForm->GetListFormVerw()) {
        if (!window)
            continue;
        window->DeleteGrpAdr();
        window->InitData(DataPointerMap.Map(), mainWindow);
        if (GrpAdrOrdner)
            window->InitGrpAdr(mainWindow, GrpAdrOrdner.get(), MainGroupNodes, GrpAdrNodes);
    }
}
