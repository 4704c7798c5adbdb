/*
 * Builds the device's data objects from the loaded records. InitDataMainStruktur walks the records
 * in ascending type, makes an object for each known type through the factories or a function
 * initialiser, and passes each one to RegisterObject, which fills it from its record and files it
 * in the registry. When an object cannot be filed it is dropped, with a warning if block warnings
 * are on. The load-time tables are cleared once every record has been walked.
 */
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/KeptLine.h"
#include "device/DataBlockCheck.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <vector>

// The switch below files these objects under DT_TALVO_DATUM_UHRZEIT_SENDEN, so the class's own
// type number must match it at compile time.
static_assert(TTalvoDatumUhrzeitSenden::Typ == DT_TALVO_DATUM_UHRZEIT_SENDEN);

namespace {

constexpr char Caption[] = "TDeviceInstanzTalvo::InitDataMainStruktur";

} // namespace

bool TDeviceInstanzTalvo::RegisterObject(std::unique_ptr<TDataBasis> object, const TDatenStruktur& record)
{
    LOG_FKT_START("TDeviceInstanzTalvo::RegisterObject");
    if (!object)
        return false;
    // The object takes its settings from the record before it is filed, so the registry never
    // holds an object that has not been filled.
    object->InitFromDB(record);
    // While SetPointer2List refuses the object, the unique_ptr still owns it and frees it on
    // return. Ownership is released only after a successful filing.
    if (SetPointer2List(object.get())) {
        static_cast<void>(object.release()); // the registry owns it now
        return true;
    }
    // The warning names the object and its handle. It appears only when block warnings are on;
    // without them the refused object goes silently.
    if (BlockRead().Warn)
        platform::MessageBox(TwoRecordsOfOneNumber(object->GetName(true), object->GetHandle())
                                 + " Der zweite wird nicht angezeigt.",
                             Caption, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

void TDeviceInstanzTalvo::InitDataMainStruktur()
{
    LOG_FKT_START("TDeviceInstanzTalvo::InitDataMainStruktur");
    const platform::HWND window = ModelWindow();
    // Ascending Typ, records of one type in the order they were filed: the system object comes
    // first. The objects made may ask the device for records and file new ones, so the records
    // are listed first; filing leaves every record in the live store where it is, and no object
    // removes one while it is made.
    std::vector<const TDatenStruktur*> places;
    places.reserve(TypMap.size());
    for (const auto& [typ, record] : TypMap)
        places.push_back(record);

    for (const TDatenStruktur* place : places) {
        const TDatenStruktur& record = *place;
        switch (record.Typ) {
        // No object is made here for records of these types.
        case DT_ADDITIONAL_RECORD:
        case DT_RECORD_ONLY_1:
        case DT_RECORD_ONLY_2:
        case DT_RECORD_ONLY_6:
            break;
        case DT_TALVO_SYSTEM: {
            std::unique_ptr<TTalvoSystem> system = factories_.Sysfunc->CreateTalvoSystem(
                window, record.System, record.Parent, record.Name, 0, 0, record.Handle, false);
            // The raw pointer is taken before the move, so it still names the object afterwards.
            // SetDevice is called only if RegisterObject filed it.
            TTalvoSystem* const device = system.get();
            // The clock flag is set before filing, so the object is filed with it already in
            // place.
            device->SetMitUhr(HasClock());
            if (RegisterObject(std::move(system), record))
                SetDevice(device);
            break;
        }
        case DT_ETS_OBJEKT:
            RegisterObject(factories_.Addrlink->CreateEtsObjekt(window, record.System, record.Parent, record.Name, -1,
                                                                -1, -1, -1, -1, -1, 0, 0, 1, 0, record.Handle),
                           record);
            break;
        case DT_KEPT_LINE:
            RegisterObject(
                std::make_unique<TKeptLine>(window, record.System, record.Parent, record.Name, record.Handle), record);
            break;
        case DT_TALVO_DISPLAY:
            RegisterObject(factories_.Sysfunc->CreateTalvoDisplay(window, record.System, record.Parent, record.Name,
                                                                  record.Handle),
                           record);
            break;
        case DT_TALVO_DATUM_UHRZEIT_SENDEN:
            RegisterObject(factories_.Sysfunc->CreateTalvoDatumUhrzeitSenden(window, record.System, record.Parent,
                                                                             record.Name, record.Handle),
                           record);
            break;
        default: {
            // The function initialisers work on a record of their own.
            TDatenStruktur own = record;
            if (InitDaten_TastsensorFunktion(own) || InitDaten_RaumtemperaturReglerFunktion(own)
                || InitDaten_ReglernebenstellenFunktion(own) || InitDaten_SzenenFunktion(own)
                || InitDaten_Schaltuhr(own) || InitDaten_IrFernbedienung(own))
                break;
            platform::MessageBox("Unbekannter Typ: " + std::to_string(record.Typ) + "\nName: " + record.Name, Caption,
                                 platform::MB_ICONWARNING);
            break;
        }
        }
    }

    // The tables are cleared only after the whole loop, because the objects made above may still
    // ask the device for records while they are built.
    Data().ClearLoadTimeTables();
}
