/*
 * Holds the infrared remote settings, which are whether the receiver is on, the address, and one
 * function per key, and moves them between the record and the grid. The key list is sized from the
 * key count clamped to 0 to MaxTasten, both at construction and on every read, so indexes into
 * Tasten stay inside it. AddRows shows one row per listed key. ChangeValue checks the tag and the
 * value range before it changes a field.
 */
#include "outside/remotefunc/IrFernbedienung.h"

#include "texts/Sprremotefunc.h"

#include <algorithm>
#include <cstdio>

namespace {

const TParameterObjekt::TClassInfo IrFernbedienungInfo{TIrFernbedienung::Typ, 13, 16500};

} // namespace

TIrFernbedienung::TIrFernbedienung(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                   const std::string& name, std::int32_t keys, std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, IrFernbedienungInfo),
      AnzahlTasten(keys),
      Tasten(static_cast<std::size_t>(std::clamp(keys, 0, MaxTasten)))
{
}

TIrFernbedienung::~TIrFernbedienung() = default;

void TIrFernbedienung::SetDefaultValues()
{
    EmpfaengerAktiv = true;
    Adresse = 1;
    for (tagRecParamTastsensorTaste& taste : Tasten)
        taste.Funktion = fnSchalten;
}

void TIrFernbedienung::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    record.Param2 = AnzahlTasten;
    record.Param3 = Adresse;
    // Every slot from Param4 to Param13 is written. Slots past the list hold fnKeine, so a device
    // with 3 keys writes 7 fnKeine entries.
    for (int k = 1; k <= MaxTasten; ++k)
        record.ParamAt(3 + k) = k <= static_cast<int>(Tasten.size()) ? Tasten[k - 1].Funktion : fnKeine;
    record.Bool1 = EmpfaengerAktiv;
}

void TIrFernbedienung::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    AnzahlTasten = record.Param2;
    Adresse = record.Param3;
    // assign resets every entry to its defaults before the functions are read, so no values remain
    // from a longer list.
    Tasten.assign(static_cast<std::size_t>(std::clamp(AnzahlTasten, 0, MaxTasten)), {});
    for (std::size_t k = 0; k < Tasten.size(); ++k)
        Tasten[k].Funktion = record.ParamAt(4 + static_cast<int>(k));
    EmpfaengerAktiv = record.Bool1;
}

void TIrFernbedienung::AddRows(TDrawGridSE& grid)
{
    using namespace Sprremotefunc;
    AddRowComboBoxYes(&grid, Text16541, tagEmpfaengerAktiv, EmpfaengerAktiv ? 1 : 0, 0, false);
    // The address spins from 1 to 255 in steps of 1, the same range that ChangeValue accepts.
    AddRowSpinEdit(&grid, Text16542, tagAdresse, 255, 1, 1, Adresse, 0, false);
    for (std::size_t k = 0; k < Tasten.size(); ++k) {
        char caption[64];
        std::snprintf(caption, sizeof caption, Text16501.c_str(), static_cast<int>(k + 1));
        AddRowComboBox(&grid, caption, tagTaste + static_cast<int>(k),
                       {{Text16505, fnKeine},
                        {Text16506, fnSchalten},
                        {Text16507, fnDimmen},
                        {Text16508, fnJalousie},
                        {Text16509, fnSzenenabruf},
                        {Text16510, fnWertgeber}},
                       Tasten[k].Funktion, 0, false);
    }
}

bool TIrFernbedienung::ChangeValue(int tag, int value)
{
    if (tag == tagEmpfaengerAktiv)
        return Change(EmpfaengerAktiv, value != 0);
    if (tag == tagAdresse)
        return value >= 1 && value <= 255 && Change(Adresse, value);
    // Key tags start at tagTaste, so tag 10 is index 0 and tag 12 is index 2. With 3 keys, tag 13
    // gives index 3 and is refused. Tags 3 to 9 give negative indexes and fall through to false.
    const int key = tag - tagTaste;
    if (key >= 0 && key < static_cast<int>(Tasten.size()) && value >= fnKeine && value <= fnWertgeber)
        return Change(Tasten[static_cast<std::size_t>(key)].Funktion, value);
    return false;
}
