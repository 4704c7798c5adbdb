/*
 * Keeps a device's display settings (lighting, brightness, contrast, switch-off delay, and the
 * temperature unit, time format and date format) and copies them to and from Param2 to Param8 of a
 * record. AddRows shows them as grid rows tagged by TTag, and ChangeValue writes an edited value
 * back to the member its tag names. GetGrundanzeigeTexte builds fixed sample lines that follow the
 * chosen unit and formats.
 */
#include "outside/sysfunc/TalvoDisplay.h"

#include "texts/Sprsysfunc.h"

namespace {

const TParameterObjekt::TClassInfo DisplayInfo{TTalvoDisplay::Typ, 1, 11100};

} // namespace

TTalvoDisplay::TTalvoDisplay(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                             const std::string& name, std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, DisplayInfo)
{
}

TTalvoDisplay::~TTalvoDisplay() = default;

void TTalvoDisplay::GetGrundanzeigeTexte(std::string& line1, std::string& line2) const
{
    // Each literal is split right after the \xB0 escape because F and C are hex digits and would
    // otherwise be read into the escape. Any unit value other than 1, including unknown ones,
    // gives the Celsius sample.
    line1 = Temperatureinheit == 1 ? "69.8 \xB0"
                                     "F"
                                   : "21.0 \xB0"
                                     "C";
    line2 = Uhrzeitformat == 1 ? "12:00PM" : "12:00";
    // The date sample is appended after a space, so line2 holds the time sample and then the date
    // sample. As with the unit, only 1 picks the second form.
    line2 += Datumsformat == 1 ? " 12/24/2026" : " 24.12.2026";
}

bool TTalvoDisplay::ConvertDBDataAfterTemplateImport()
{
    return true;
}

void TTalvoDisplay::Write(TDatenStruktur& record)
{
    // Base part first, then Param2 to Param8 in the same order InitFromDB reads them.
    TDataBasis::Write(record);
    record.Param2 = Beleuchtung;
    record.Param3 = Helligkeit;
    record.Param4 = Kontrast;
    record.Param5 = Ausschaltverzoegerung;
    record.Param6 = Temperatureinheit;
    record.Param7 = Uhrzeitformat;
    record.Param8 = Datumsformat;
}

void TTalvoDisplay::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    Beleuchtung = record.Param2;
    Helligkeit = record.Param3;
    Kontrast = record.Param4;
    Ausschaltverzoegerung = record.Param5;
    Temperatureinheit = record.Param6;
    Uhrzeitformat = record.Param7;
    Datumsformat = record.Param8;
}

void TTalvoDisplay::AddRows(TDrawGridSE& grid)
{
    // Brightness and contrast are limited to 0 to 100 by their spin editors and the switch-off
    // delay to 0 to 255.
    AddRowComboBoxOnList(&grid, Sprsysfunc::Text11010, tagBeleuchtung, Beleuchtung, 0, false);
    AddRowSpinEdit(&grid, Sprsysfunc::Text11011, tagHelligkeit, 100, 0, 1, Helligkeit, 0, false);
    AddRowSpinEdit(&grid, Sprsysfunc::Text11012, tagKontrast, 100, 0, 1, Kontrast, 0, false);
    AddRowSpinEdit(&grid, Sprsysfunc::Text11013, tagAusschaltverzoegerung, 255, 0, 1, Ausschaltverzoegerung, 0, false);
    AddRowComboBox(&grid, Sprsysfunc::Text11015, tagTemperatureinheit,
                   {{Sprsysfunc::Text11016, 0}, {Sprsysfunc::Text11017, 1}}, Temperatureinheit, 0, false);
    AddRowComboBox(&grid, Sprsysfunc::Text11018, tagUhrzeitformat,
                   {{Sprsysfunc::Text11019, 0}, {Sprsysfunc::Text11020, 1}}, Uhrzeitformat, 0, false);
    AddRowComboBox(&grid, Sprsysfunc::Text11021, tagDatumsformat,
                   {{Sprsysfunc::Text11022, 0}, {Sprsysfunc::Text11023, 1}}, Datumsformat, 0, false);
}

bool TTalvoDisplay::ChangeValue(int tag, int value)
{
    // No range checks here: any value that reaches this switch is stored through Change, so the
    // limits come only from the grid editors.
    switch (tag) {
    case tagBeleuchtung:
        return Change(Beleuchtung, value);
    case tagHelligkeit:
        return Change(Helligkeit, value);
    case tagKontrast:
        return Change(Kontrast, value);
    case tagAusschaltverzoegerung:
        return Change(Ausschaltverzoegerung, value);
    case tagTemperatureinheit:
        return Change(Temperatureinheit, value);
    case tagUhrzeitformat:
        return Change(Uhrzeitformat, value);
    case tagDatumsformat:
        return Change(Datumsformat, value);
    default:
        return false;
    }
}
