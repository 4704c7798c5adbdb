/*
 * Makes a single key a function container and adds one setting of its own, the status LED mode,
 * which is kept in Param5 after the container's fields. The container does the function handling,
 * and this class names which function types fit a key, which one is standard and which one means
 * none. Moving the LED into or out of the object mode goes through a device request, as does the
 * conversion after a template import. Every other LED change is a plain field change.
 */
#include "outside/keyplan/TsTaste.h"

#include "texts/Sprlkextmodults.h"
#include "outside/keyplan/FunktionBasis.h"

namespace {

const TParameterObjekt::TClassInfo TasteInfo{TTsTaste::Typ, 4, 12100};

} // namespace

TTsTaste::TTsTaste(platform::HWND windowHandle, std::int32_t system, std::int32_t parent, const std::string& name,
                   std::int32_t number, std::int32_t handle)
    : TFunktionsContainer(windowHandle, system, parent, name, number, handle, TasteInfo)
{
}

TTsTaste::~TTsTaste() = default;

void TTsTaste::Write(TDatenStruktur& record)
{
    TFunktionsContainer::Write(record);
    // Param5 is set after the base write, so the LED mode is what ends up in that slot.
    record.Param5 = FktStatusLed;
}

void TTsTaste::InitFromDB(const TDatenStruktur& record)
{
    TFunktionsContainer::InitFromDB(record);
    // The stored value is narrowed to a byte without checking it against the offered modes.
    FktStatusLed = static_cast<std::uint8_t>(record.Param5);
}

bool TTsTaste::Paste(TRecordTable* table, std::string& message)
{
    // The base paste runs first. The LED mode is then copied from the source record of this type
    // only when it differs, and it goes through ChangeValue so that a switch into or out of the
    // object mode asks the device. ChangeValue runs even when the base paste failed, and both must
    // succeed for the result to be true.
    bool result = TFunktionsContainer::Paste(table, message);
    TDatenStruktur source;
    if (table && table->Find("Typ", Typ, source) && source.Param5 != FktStatusLed)
        result = ChangeValue(tagStatusLed, source.Param5) && result;
    return result;
}

bool TTsTaste::ConvertDBDataAfterTemplateImport()
{
    // Only the object mode has something to convert; every other mode reports success without
    // sending a request.
    if (FktStatusLed != StatusLedUeberObjekt)
        return true;
    tagWmUserDevice request = Requests.MakeRequest(UDM_CONVERT_TASTEN_STATUS_OBJECT_GRP_ADDR_AFTER_TEMPLATE_IMPORT);
    return Requests.Send(request);
}

bool TTsTaste::IsOwnFunktion(int typ) const
{
    return KeyplanFunktionen::IsTastenFunktion(typ);
}

int TTsTaste::StandardFunktion() const
{
    return TTastenFunktionSchalten::Typ;
}

int TTsTaste::KeineFunktion() const
{
    return TTastenFunktionKeineFkt::Typ;
}

const std::string& TTsTaste::FunktionCaption() const
{
    return Sprlkextmodults::Text12002;
}

void TTsTaste::AddRows(TDrawGridSE& grid)
{
    TFunktionsContainer::AddRows(grid);
    using namespace Sprlkextmodults;
    AddRowComboBox(&grid, Text12251, tagStatusLed,
                   {{Text12252, 0}, {Text12253, 1}, {Text12256, 2}, {Text12257, 3}, {Text12254, StatusLedUeberObjekt}},
                   FktStatusLed, 0, false);
}

bool TTsTaste::ChangeValue(int tag, int value)
{
    if (tag != tagStatusLed)
        return TFunktionsContainer::ChangeValue(tag, value);
    // Going from mode 1 to mode 3 stays outside the object mode on both sides, so it is a plain
    // change. Going from 1 to StatusLedUeberObjekt, or back from it, needs the device.
    const bool neededObject = FktStatusLed == StatusLedUeberObjekt;
    const bool needsObject = value == StatusLedUeberObjekt;
    if (neededObject == needsObject)
        return Change(FktStatusLed, static_cast<std::uint8_t>(value));
    return ChangeAsking(FktStatusLed, static_cast<std::uint8_t>(value), [this] {
        tagWmUserDevice request = Requests.MakeRequest(UDM_MODIFY_TASTEN_STATUS);
        // The request names this key by its handle.
        request.Integer = Handle;
        request.Byte = 1;
        return Requests.Send(request);
    });
}
