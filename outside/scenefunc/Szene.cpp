/*
 * Holds one scene, which is its number, a name, and for each output whether it takes part and the
 * value it sets. Write and InitFromDB map the number to Param2, the output values to Param3 onward
 * and the activity flags to the Bool fields, with the name in String1. The grid shows as many
 * outputs as the parent scene function reports, found through Requests, and hides the value row of
 * an inactive output. The scene makes no objects of its own, so creating and deleting only report
 * success.
 */
#include "outside/scenefunc/Szene.h"

#include "texts/Sprscenefunc.h"
#include "outside/funcbase/ValueRows.h"
#include "outside/scenefunc/SzenenFunktion.h"

#include <algorithm>
#include <cstdio>

namespace {

const TParameterObjekt::TClassInfo SzeneInfo{TSzene::Typ, 11, 16000};

// Fills a printf-style text with one number, cut to fit 127 characters.
std::string Numbered(const std::string& format, int number)
{
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), number);
    return text;
}

} // namespace

TSzene::TSzene(platform::HWND windowHandle, std::int32_t system, std::int32_t parent, const std::string& name,
               std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, SzeneInfo)
{
}

TSzene::~TSzene() = default;

void TSzene::SetDefaultValues()
{
    // The scene number follows the position, clamped to 1 to 64, so position 0 gives 1 and
    // position 70 gives 64.
    Szenennummer = std::clamp(PosId, 1, 64);
    for (int n = 0; n < MaxAusgaenge; ++n) {
        Aktiv[n] = true;
        Wert[n] = 0;
    }
}

bool TSzene::CreateObjects()
{
    return true;
}

bool TSzene::DeleteObjects()
{
    return true;
}

bool TSzene::ModifyDefaultValues(int output, bool deactivate)
{
    // An output outside 1 to MaxAusgaenge returns false and changes nothing.
    if (output < 1 || output > MaxAusgaenge)
        return false;
    if (deactivate)
        Aktiv[output - 1] = false;
    // The value is reset to 0 in either case; deactivate additionally takes the output out of the
    // scene.
    Wert[output - 1] = 0;
    return true;
}

bool TSzene::NeedAusgang(int output) const
{
    return output >= 1 && output <= MaxAusgaenge && Aktiv[output - 1];
}

std::int32_t TSzene::GetWert(int output) const
{
    return output >= 1 && output <= MaxAusgaenge ? Wert[output - 1] : 0;
}

void TSzene::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    record.Param2 = Szenennummer;
    // All MaxAusgaenge outputs are written however many the grid shows. Output n uses Param(2+n)
    // and Bool n.
    for (int n = 1; n <= MaxAusgaenge; ++n) {
        record.ParamAt(2 + n) = Wert[n - 1];
        record.BoolAt(n) = Aktiv[n - 1];
    }
    record.String1 = Bezeichnung;
}

void TSzene::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    Szenennummer = record.Param2;
    for (int n = 1; n <= MaxAusgaenge; ++n) {
        Wert[n - 1] = record.ParamAt(2 + n);
        Aktiv[n - 1] = record.BoolAt(n);
    }
    Bezeichnung = record.String1;
}

int TSzene::AnzahlAusgaenge() const
{
    const auto* funktion = dynamic_cast<const TSzenenFunktion*>(Requests.GetDataPointer(Parent));
    // Without a scene function as parent, all MaxAusgaenge outputs are shown. A reported count is
    // clamped, so a negative one shows none.
    return funktion ? std::clamp(funktion->GetAnzahlAusgaenge(), 0, MaxAusgaenge) : MaxAusgaenge;
}

void TSzene::AddRows(TDrawGridSE& grid)
{
    using namespace Sprscenefunc;
    ValueRows::AddText(grid, *this, Text16012, tagBezeichnung, Bezeichnung);
    AddRowSpinEdit(&grid, Text16014, tagSzenennummer, 64, 1, 1, Szenennummer, 0, false);
    const int outputs = AnzahlAusgaenge();
    for (int n = 1; n <= outputs; ++n) {
        AddRowComboBox(&grid, Numbered(Text16000, n), tagAktiv + n - 1, {{Text16026, 0}, {Text16025, 1}},
                       Aktiv[n - 1] ? 1 : 0, 0, false);
        // An inactive output gets no value row, but its stored value is kept.
        if (Aktiv[n - 1])
            AddRowSpinEdit(&grid, Numbered(Text16023, n), tagWert + n - 1, 255, 0, 1, Wert[n - 1], 0, false);
    }
}

bool TSzene::ChangeValue(int tag, int value)
{
    // This is the same 1 to 64 range as the spin edit.
    if (tag == tagSzenennummer)
        return value >= 1 && value <= 64 && Change(Szenennummer, value);
    // Tag tagAktiv + n - 1 belongs to output n, and any nonzero choice is stored as active.
    if (tag >= tagAktiv && tag < tagAktiv + MaxAusgaenge)
        return Change(Aktiv[tag - tagAktiv], value != 0);
    // Values are not range-checked here; only the spin edit limits them to 0 to 255.
    if (tag >= tagWert && tag < tagWert + MaxAusgaenge)
        return Change(Wert[tag - tagWert], value);
    return false;
}

TDataBasis::TOwnFacts TSzene::GetOwnFacts() const
{
    return OwnRecordAlone();
}
