/*
 * Holds the scene function's settings: the number of outputs, a data type and a value type for
 * each of eight outputs, and whether scenes may be stored. Write and InitFromDB move these
 * settings to and from the record. AddRows shows them as grid rows, and edits to those rows come
 * back through ChangeValue by tag. A type change is first put to the device and then passed on to
 * the scenes through ChangeAusgang.
 */
#include "outside/scenefunc/SzenenFunktion.h"

#include "texts/Sprscenefunc.h"

#include <cstdio>

using namespace T_DB_EnumSzenenFunktion;

namespace {

const TParameterObjekt::TClassInfo SzenenFunktionInfo{TSzenenFunktion::Typ, 10, 16000};

// Fills the one integer into a printf-style text; snprintf cuts the result at 127 characters.
std::string Numbered(const std::string& format, int number)
{
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), number);
    return text;
}

} // namespace

TSzenenFunktion::TSzenenFunktion(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                 const std::string& name, std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, SzenenFunktionInfo)
{
}

TSzenenFunktion::~TSzenenFunktion() = default;

void TSzenenFunktion::SetDefaultValues()
{
    AnzahlAusgaenge = MaxAusgaenge;
    for (int n = 0; n < MaxAusgaenge; ++n) {
        Datentyp[n] = dtSchalten;
        WerteTyp[n] = wtByte;
    }
    SzeneSpeichern = true;
}

std::vector<TDataBasis::TObjectRequest> TSzenenFunktion::ObjectRequests()
{
    // The list depends on no member, so creating, deleting and GetOwnFacts all use this same
    // single entry.
    return {{DisplayOrder, 1, 0}};
}

bool TSzenenFunktion::CreateObjects()
{
    return RequestObjects(ObjectRequests(), false);
}

bool TSzenenFunktion::DeleteObjects()
{
    // Deletion passes the creation list through Removing, so both name the same objects.
    return RequestObjects(Removing(ObjectRequests()), false);
}

bool TSzenenFunktion::CallCreateSzenenInstanz()
{
    tagWmUserDevice request = Requests.MakeRequest(UDM_CREATE_SZENEN_INSTANZ);
    return Requests.Send(request);
}

bool TSzenenFunktion::CallDeleteSzenenInstanzen()
{
    tagWmUserDevice request = Requests.MakeRequest(UDM_DELETE_SZENEN_INSTANZEN);
    return Requests.Send(request);
}

std::uint8_t TSzenenFunktion::GetDatentyp(int output) const
{
    return output >= 1 && output <= MaxAusgaenge ? Datentyp[output - 1] : 0;
}

std::uint8_t TSzenenFunktion::GetWerteTyp(int output) const
{
    return output >= 1 && output <= MaxAusgaenge ? WerteTyp[output - 1] : 0;
}

void TSzenenFunktion::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    record.Param2 = AnzahlAusgaenge;
    // Output n goes to ParamAt(2 + n) for its data type and ParamAt(10 + n) for its value type, so
    // output 3 uses ParamAt(5) and ParamAt(13).
    for (int n = 1; n <= MaxAusgaenge; ++n) {
        record.ParamAt(2 + n) = Datentyp[n - 1];
        record.ParamAt(10 + n) = WerteTyp[n - 1];
    }
    record.Bool1 = SzeneSpeichern;
}

void TSzenenFunktion::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    // The count is taken without a range check, and AddRows still stops at eight; the casts keep
    // the low byte of each type.
    AnzahlAusgaenge = record.Param2;
    for (int n = 1; n <= MaxAusgaenge; ++n) {
        Datentyp[n - 1] = static_cast<std::uint8_t>(record.ParamAt(2 + n));
        WerteTyp[n - 1] = static_cast<std::uint8_t>(record.ParamAt(10 + n));
    }
    SzeneSpeichern = record.Bool1;
}

void TSzenenFunktion::AddRows(TDrawGridSE& grid)
{
    using namespace Sprscenefunc;
    AddRowSpinEdit(&grid, Text16022, tagAnzahlAusgaenge, MaxAusgaenge, 1, 1, AnzahlAusgaenge, 0, false);
    AddRowComboBoxYes(&grid, Text16013, tagSzeneSpeichern, SzeneSpeichern ? 1 : 0, 0, false);
    // Rows appear only for outputs up to the count, and a value-type row only for an output whose
    // data type is dtWert.
    for (int n = 1; n <= AnzahlAusgaenge && n <= MaxAusgaenge; ++n) {
        AddRowComboBox(&grid, Numbered(Text16001, n), tagDatentyp + n - 1,
                       {{Text16003, dtSchalten}, {Text16004, dtWert}, {Text16006, dtJalousie}}, Datentyp[n - 1], 0,
                       false);
        if (Datentyp[n - 1] == dtWert)
            AddRowComboBox(&grid, Numbered(Text16002, n), tagWerteTyp + n - 1,
                           {{Text16004, wtByte}, {Text16005, wtProzent}}, WerteTyp[n - 1], 0, false);
    }
}

bool TSzenenFunktion::ChangeAusgang(std::uint8_t& member, int value, int output, std::uint8_t askCode, bool deactivate)
{
    // An unchanged value returns false without asking the device.
    if (member == value)
        return false;
    tagWmUserDevice ask = Requests.MakeRequest(askCode);
    ask.Integer = output;
    // If the device refuses, the method returns false and leaves the member as it was.
    if (!Requests.Send(ask))
        return false;
    // ChangeAsking gets the new value and a callback that sends the scene-adapt request with the
    // output number and the deactivate flag as a byte.
    return ChangeAsking(member, static_cast<std::uint8_t>(value), [this, output, deactivate] {
        tagWmUserDevice adapt = Requests.MakeRequest(UDM_MODIFY_DEFAULT_VALUE_SZENEN_AUSGAENGE);
        adapt.Integer = output;
        adapt.Byte = deactivate ? 1 : 0;
        return Requests.Send(adapt);
    });
}

bool TSzenenFunktion::ChangeValue(int tag, int value)
{
    // A count outside 1 to 8 is refused before Change is called.
    if (tag == tagAnzahlAusgaenge)
        return value >= 1 && value <= MaxAusgaenge && Change(AnzahlAusgaenge, value);
    if (tag == tagSzeneSpeichern)
        return Change(SzeneSpeichern, value != 0);
    // The tag gives the output, so tag 12 is output 3's data type and tag 23 is output 4's value
    // type; a value outside the enum's range falls through to false.
    if (tag >= tagDatentyp && tag < tagDatentyp + MaxAusgaenge && value >= dtSchalten && value <= dtJalousie) {
        const int output = tag - tagDatentyp + 1;
        return ChangeAusgang(Datentyp[output - 1], value, output, UDM_ASK_USER_BEFOR_MODIFY_DATENTYP, true);
    }
    if (tag >= tagWerteTyp && tag < tagWerteTyp + MaxAusgaenge && value >= wtByte && value <= wtProzent) {
        const int output = tag - tagWerteTyp + 1;
        return ChangeAusgang(WerteTyp[output - 1], value, output, UDM_ASK_USER_BEFOR_MODIFY_WERTE_TYP, false);
    }
    return false;
}

TDataBasis::TOwnFacts TSzenenFunktion::GetOwnFacts() const
{
    return {ObjectRequests(), ChainOf(0)};
}
