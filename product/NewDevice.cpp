// A new device and its default objects.
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "device/DataModuleServices.h"
#include "device/MainWindowServices.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/E_Basis.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/sysfunc/TalvoDatumUhrzeitSenden.h"
#include "outside/sysfunc/TalvoDisplay.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/FileIo.h"
#include "platform/Clock.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <stdexcept>

// Ties the date/time class's type constant to the type that CreateDatumUhrzeitSenden files its
// object under; if they differ, compilation stops.
static_assert(TTalvoDatumUhrzeitSenden::Typ == DT_TALVO_DATUM_UHRZEIT_SENDEN);

namespace {

// The device parameter that MakeSystemObject reads into keys; a failed read or a value of 0 makes
// no system object.
constexpr std::int16_t ParamAnzahlTasten = 61;
constexpr int PosIdDisplay = 2;
constexpr int PosIdDatumUhrzeit = 9;
// Bits of the low byte of the type number. For example, a low byte of 0x60 has both bits set: the
// device gets the IR function, the clock flag and the date/time function.
constexpr std::uint8_t HardwareIr = 0x20;
constexpr std::uint8_t HardwareUhr = 0x40;

// The time and date objects that a device without the clock receives: value 0, an enabled cell.
constexpr int ReceivedWithoutClock[] = {57, 58};

} // namespace

// Returns 1 on success and 0 as soon as any step fails. Creation marks, clearing, the system
// object and the type number come first; then either an import or the default configuration.
int TDeviceInstanzTalvo::CreateNewDevice(platform::HWND mainWindow)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateNewDevice");
    TDataModuleServices* dm = TDataModuleServices::Current();
    if (!dm || !MainForm || !MainForm->GetEts2Cdi())
        return 0;
    dm->GetSwVersion(BlockRead().Marks.SwCreatedVersion);
    BlockRead().Marks.SwCreatedDate = platform::DateTimeToStr(platform::Now());

    if (!ClearDatenStream() || !InitData())
        return 0;
    std::unique_ptr<TTalvoSystem> made = MakeSystemObject(mainWindow, 0);
    if (!made)
        return 0;
    TTalvoSystem* const system = made.get();
    // Ownership passes only after registration succeeds; if SetPointer2List fails, made still
    // deletes the object on return.
    if (!SetPointer2List(system))
        return 0;
    static_cast<void>(made.release()); // the registry owns it now
    system->Write(*GetDatenSatz(system));
    SetDevice(system);

    std::uint8_t hardware = 0;
    try {
        // Only the low byte carries the hardware bits. A runtime_error from the read ends creation
        // with 0.
        hardware = static_cast<std::uint8_t>(ReadTypeNumber() & 0xFF);
    } catch (const std::runtime_error&) {
        return 0;
    }

    if (InitModus == INIT_MODUS_USER_DATEN || InitModus == INIT_MODUS_DATEN_IMPORT) {
        // A file import runs only in import mode with an existing file; any other case in these
        // two modes imports user data. A successful import returns at once, without building
        // defaults.
        const bool imported = (InitModus == INIT_MODUS_DATEN_IMPORT && platform::IsFile(InitFileCreateName))
                                  ? MainForm->DatenImport(InitFileCreateName)
                                  : MainForm->ImportUserDaten();
        if (imported)
            return 1;
        // After a failed import, the mode is reset and a warning is shown, and the default
        // configuration is built instead.
        InitModus = INIT_MODUS_DEFAULT;
        platform::Ui().MessageBox(Spredit::Text9152, Spredit::Text9047, platform::MB_ICONWARNING);
    }
    // Any other mode builds the default configuration.

    const bool clock = (hardware & HardwareUhr) != 0;
    system->SetMitUhr(clock);
    // Each object the system states of itself is added in turn; one failure aborts the whole
    // creation.
    for (const TDataBasis::TObjectRequest& request : system->GetOwnFacts().Objects)
        if (!AddEtsObjectByDisplayOrder(request.DisplayOrder, request.Value, request.PositionBase, system, false))
            return 0;
    // Without a clock, objects 57 and 58 get the value 0 and an enabled cell, and their records
    // are rewritten. A missing object fails creation.
    if (!clock)
        for (const int number : ReceivedWithoutClock) {
            TEtsObjekt* object = GetObjectFromObjectNr(number);
            if (!object)
                return 0;
            object->SetObjektWert(0);
            object->SetEnableCellFlagStatus(true);
            object->Write(*GetDatenSatz(object));
        }
    if (!CreateDisplay(mainWindow, system, false))
        return 0;
    const bool tastsensor = system->GetValueOfTastsensorFunktion() == 1;
    const bool regler = system->GetValueOfReglerFunktion() == 1;
    const bool szenen = system->GetValueOfSzenenFunktion() == 1;
    // The key-sensor function is also made for the controller alone. It is made before
    // CreateReglerFunktion, and a return of 0 counts as failure.
    if ((tastsensor || regler) && CreateTastsensorFunktion(mainWindow, system, false) == 0)
        return 0;
    if (regler && !CreateReglerFunktion(system, false))
        return 0;
    if (szenen && !CreateSzenenFunktion(system, false))
        return 0;
    if ((hardware & HardwareIr) && !CreateIrFernbedienung(mainWindow, system, false))
        return 0;
    if (clock && !CreateDatumUhrzeitSenden(mainWindow, system, false))
        return 0;
    return 1;
}

// Returns null when there are no parameters, when the key-count read fails or gives 0, or when the
// factory throws. On success the caller owns the object.
std::unique_ptr<TTalvoSystem> TDeviceInstanzTalvo::MakeSystemObject(platform::HWND mainWindow, std::int32_t handle)
{
    TEtsDeviceParam* parameters = GetEtsDeviceParam();
    if (!parameters)
        return nullptr;
    std::int32_t keys = 0;
    if (parameters->GetDeviceParamData(ParamAnzahlTasten, keys) || keys == 0)
        return nullptr;
    std::unique_ptr<TTalvoSystem> made;
    try {
        made = factories_.Sysfunc->CreateTalvoSystem(mainWindow, 0, 0, GetDeviceName(), EtsDeviceId, SystemObjektParam,
                                                     handle, false);
    } catch (const E_Basis&) {
        return nullptr;
    } catch (const std::runtime_error&) {
        return nullptr; // no type number
    }
    if (made) {
        made->SetAnzahlTasten(keys);
        made->SetTastenAnordnung(0);
    }
    return made;
}

// Builds a temporary system object under handle 1, writes its record and destroys it on return; it
// is never registered.
std::optional<TDatenStruktur> TDeviceInstanzTalvo::DefaultDeviceRecord()
{
    constexpr std::int32_t DeviceRecordHandle = 1;
    const std::unique_ptr<TTalvoSystem> made = MakeSystemObject(0, DeviceRecordHandle);
    if (!made)
        return std::nullopt;
    TDatenStruktur record;
    made->Write(record);
    return record;
}

bool TDeviceInstanzTalvo::HasClock() const
{
    // With no project link this returns false before ReadTypeNumber is called.
    if (!MainForm || !MainForm->GetEts2Cdi())
        return false; // no project: no type number, and no box about it
    try {
        return (ReadTypeNumber() & HardwareUhr) != 0;
    } catch (const std::runtime_error&) {
        return false; // said by the read
    }
}

bool TDeviceInstanzTalvo::CreateDisplay(platform::HWND /*window*/, TDataBasis* parent, bool addNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateDisplay");
    return CreateFunctionObject(parent, DT_TALVO_DISPLAY, PosIdDisplay, addNode,
                                [&] {
                                    // The factory call goes in as a lambda that captures parent by
                                    // reference. The window argument is ignored in favour of
                                    // ModelWindow(), and success means CreateFunctionObject
                                    // returned non-null.
                                    return factories_.Sysfunc->CreateTalvoDisplay(ModelWindow(), parent->GetSystem(),
                                                                                  parent->GetHandle(),
                                                                                  Sprsysfunc::Text11042, 0);
                                })
           != nullptr;
}

bool TDeviceInstanzTalvo::CreateDatumUhrzeitSenden(platform::HWND /*window*/, TDataBasis* parent, bool addNode)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CreateDatumUhrzeitSenden");
    return CreateFunctionObject(parent, DT_TALVO_DATUM_UHRZEIT_SENDEN, PosIdDatumUhrzeit, addNode,
                                [&] {
                                    return factories_.Sysfunc->CreateTalvoDatumUhrzeitSenden(
                                        ModelWindow(), parent->GetSystem(), parent->GetHandle(), Sprsysfunc::Text11051,
                                        0);
                                })
           != nullptr;
}
