/*
 * Holds the logic of the general time-switch editor, which can show several time switches, one at
 * a time, with a value column. The constructor copies each map into Kopien, records the numbers in
 * Nummern and collects a lock reason per time switch. Changing the combo box writes the shown list
 * back into its copy before showing the next one. The typed value text Wert is checked against Min
 * and Max, which SetMinMaxWerte derives from the data format and value type. MapsUebernehmen
 * finally copies back only the copies that were written and are not locked.
 */
#include "views/SchaltuhrKern.h"

#include "texts/Spredit.h"
#include "texts/Sprclockfunc.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace schaltzeit {
namespace {

using namespace T_DB_EnumSchaltuhr;

// Types other than percent and byte have no text, so the titles get an empty part.
std::string GetWerteTypStringFromEnum(int typ)
{
    switch (typ) {
    case wtyProzent:
        return Sprclockfunc::Text16206;
    case wtyByte:
        return Sprclockfunc::Text16209;
    default:
        return {};
    }
}

// The rows of the used slots, in slot order.
std::vector<TSchaltzeitZeile> Belegte(const TMapSchaltuhrDaten& map)
{
    std::vector<TSchaltzeitZeile> zeilen;
    for (const auto& [slot, daten] : map) {
        if (daten.Wochentag == wtUnbenutzt)
            continue;
        zeilen.push_back({slot, daten.Stunde, daten.Minute, daten.Wochentag, daten.DatenFormat, daten.Wert,
                          std::to_string(daten.Wert)});
    }
    return zeilen;
}

// The number a text of digits stands for; none for an empty text or another character.
std::optional<long long> Zahl(const std::string& text)
{
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler == std::errc::result_out_of_range)
        return std::numeric_limits<long long>::max();
    if (text.empty() || fehler != std::errc{} || ende != text.data() + text.size())
        return std::nullopt;
    return wert;
}

} // namespace

TSchaltuhrKern::TSchaltuhrKern(TDeviceInstanz* device, TSchaltuhren schaltuhren, TMaps maps,
                               const TZeitEingabe& zeitEingabe)
    : TSchaltzeitenKern({TSchaltuhr::AnzahlSchaltzeiten, false, {4, 5}}, device, zeitEingabe),
      Schaltuhren(std::move(schaltuhren)),
      Maps(std::move(maps))
{
    LOG_FKT_START("TSchaltuhrKern::TSchaltuhrKern");
    GetSystemFlags();
    // Null maps are left out, so Nummern, and with it the combo box index, counts only maps that
    // exist.
    for (const auto& [nummer, map] : Maps) {
        if (!map)
            continue;
        Kopien[nummer] = *map;
        Nummern.push_back(nummer);
    }
    // Only time switches with a non-empty reason go into Gruende, and MapsUebernehmen skips
    // exactly those.
    for (const auto& [nummer, schaltuhr] : Schaltuhren)
        if (std::string grund = SperrgrundVon(schaltuhr); !grund.empty())
            Gruende[nummer] = std::move(grund);
    // Format and value type of the first time switch, whichever map is shown.
    if (!Schaltuhren.empty() && Schaltuhren.begin()->second) {
        Format = Schaltuhren.begin()->second->GetDatenFormat();
        Typ = Schaltuhren.begin()->second->GetWerteTyp();
    }
    SetMinMaxWerte();
    if (!Nummern.empty()) {
        Gezeigt = Nummern.front();
        FillLvSchaltzeiten(Belegte(Kopien[Gezeigt]));
        SortiereListe();
    }
}

std::vector<std::string> TSchaltuhrKern::SchaltuhrTexte() const
{
    std::vector<std::string> texte;
    // Each text matches the Nummern entry at the same index. Numbers other than 1 and 2 get an
    // empty text.
    for (const int nummer : Nummern)
        texte.push_back(nummer == 1 ? Spredit::Text9235 : nummer == 2 ? Spredit::Text9236 : std::string{});
    return texte;
}

void TSchaltuhrKern::CbxSchaltuhrChange(int index)
{
    LOG_FKT_START("TSchaltuhrKern::CbxSchaltuhrChange");
    // The shown list must be saved before ZeigeSchaltuhr changes Gezeigt; in the other order the
    // old rows would be written into the new time switch's copy.
    if (index == Index || !ListeAktiv())
        return;
    UpdateMapSchaltDaten();
    ZeigeSchaltuhr(index);
    Index = index;
}

void TSchaltuhrKern::ZeigeSchaltuhr(int index)
{
    // An invalid index leaves Gezeigt at 0, so UpdateMapSchaltDaten then writes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= Nummern.size()) {
        Gezeigt = 0;
        return;
    }
    Gezeigt = Nummern[static_cast<std::size_t>(index)];
    const auto schaltuhr = Schaltuhren.find(Gezeigt);
    const bool bekannt = schaltuhr != Schaltuhren.end() && schaltuhr->second;
    // A time switch that is missing or null is treated as switching data with byte values.
    Format = bekannt ? schaltuhr->second->GetDatenFormat() : std::uint8_t{dfSchalten};
    Typ = bekannt ? schaltuhr->second->GetWerteTyp() : std::uint8_t{wtyByte};
    SetMinMaxWerte();
    FillLvSchaltzeiten(Belegte(Kopien[Gezeigt]));
}

std::string TSchaltuhrKern::WertTitel() const
{
    using namespace Spredit;
    // Dfszenenabruf shows "[1..8]", matching the range SetMinMaxWerte sets for it.
    switch (Format) {
    case dfSchalten:
        return Text9170 + " [0..1]";
    case dfWert:
        if (Typ == wtyProzent || Typ == wtyByte)
            return Text9170 + " [" + GetWerteTypStringFromEnum(Typ) + "]";
        return Text9170;
    case dfSzenenabruf:
        return Text9253 + " [1.." + "8" + "]";
    default:
        return Text9170;
    }
}

void TSchaltuhrKern::SetMinMaxWerte()
{
    // For dfWert with a type other than percent or byte, and for an unknown format, Min and Max
    // keep their previous values.
    switch (Format) {
    case dfSchalten:
        Min = 0;
        Max = 1;
        break;
    case dfWert:
        if (Typ == wtyProzent) {
            Min = 0;
            Max = 100;
        } else if (Typ == wtyByte) {
            Min = 0;
            Max = 255;
        }
        break;
    case dfSzenenabruf:
        Min = 1;
        Max = 8;
        break;
    default:
        break;
    }
    // Switching the format always resets the value text to the lowest allowed value.
    Wert = std::to_string(Min);
}

bool TSchaltuhrKern::WertZeichenErlaubt(char zeichen)
{
    // Backspace passes as well, so digits can be deleted; a minus sign cannot be typed.
    return (zeichen >= '0' && zeichen <= '9') || zeichen == '\b';
}

int TSchaltuhrKern::WertAusText() const
{
    // Examples for a byte value: "300" gives 255, while "" and "abc" give Min.
    const std::optional<long long> wert = Zahl(Wert);
    return wert ? static_cast<int>(std::clamp<long long>(*wert, Min, Max)) : Min;
}

void TSchaltuhrKern::EdtWertExit()
{
    const std::optional<long long> wert = Zahl(Wert);
    // A valid text is left exactly as typed, so "007" stays "007".
    if (!wert || *wert < Min || *wert > Max)
        Wert = std::to_string(WertAusText());
}

void TSchaltuhrKern::WertSchritt(int richtung)
{
    // Stepping starts from the clamped value and stays in range. With Min 1, an empty text stepped
    // up gives "2".
    Wert = std::to_string(std::clamp(WertAusText() + richtung, Min, Max));
}

std::string TSchaltuhrKern::GetDatenFormatStringFromEnum(int format) const
{
    switch (format) {
    case dfSchalten:
        return Sprclockfunc::Text16216;
    case dfWert:
        // The value type appended is that of the time switch being shown, not one stored in the
        // row.
        return Sprclockfunc::Text16217 + " (" + GetWerteTypStringFromEnum(Typ) + ")";
    case dfSzenenabruf:
        return Sprclockfunc::Text16212;
    default:
        return {};
    }
}

std::string TSchaltuhrKern::EigenerSpaltentext(const TSchaltzeitZeile& zeile, int spalte) const
{
    if (spalte == 3)
        return GetDatenFormatStringFromEnum(zeile.DatenFormat);
    if (spalte == 4)
        return zeile.WertText;
    return {};
}

std::string TSchaltuhrKern::EigenerSpaltentitel(int spalte) const
{
    using namespace Spredit;
    switch (spalte) {
    case 3:
        return Text9024;
    case 4:
        return Text9026;
    default:
        return {};
    }
}

std::string TSchaltuhrKern::Titel() const
{
    return Spredit::Text9015;
}

std::string TSchaltuhrKern::TitelZusatz() const
{
    return Spredit::Text9016;
}

void TSchaltuhrKern::EingabeInZeile(TSchaltzeitZeile& zeile) const
{
    const int wert = WertAusText();
    zeile.DatenFormat = Format;
    zeile.Wert = static_cast<std::int16_t>(wert);
    // As typed, unless the text does not stand for the value stored (empty, out of range).
    zeile.WertText = Zahl(Wert) == wert ? Wert : std::to_string(wert);
}

void TSchaltuhrKern::ZeigeEingabe(const TSchaltzeitZeile& zeile)
{
    // Only the stored number is shown, so a value text such as "007" comes back as "7".
    Wert = std::to_string(zeile.Wert);
}

void TSchaltuhrKern::UpdateMapSchaltDaten()
{
    // Gezeigt is 0 only when no valid time switch is shown; there is then no copy to write.
    if (Gezeigt == 0)
        return;
    TMapSchaltuhrDaten& map = Kopien[Gezeigt];
    map.clear();
    for (int slot = 1; slot <= AnzahlSlots(); ++slot)
        map[slot] = tagSchaltuhrDaten{};
    int slot = 1;
    // Rows are packed from slot 1 in ZeilenFuerSlots order, so their old slot numbers are not
    // kept.
    for (const TSchaltzeitZeile& zeile : ZeilenFuerSlots())
        map[slot++] = {zeile.Stunde, zeile.Minute, zeile.Wochentag, zeile.DatenFormat, zeile.Wert};
    // Only time switches recorded here are considered by MapsUebernehmen.
    Geschrieben.insert(Gezeigt);
}

bool TSchaltuhrKern::MapsUebernehmen()
{
    bool changed = false;
    // A written copy is skipped when its map is null, when it has a lock reason or when it equals
    // the map already.
    for (const int nummer : Geschrieben)
        if (TMapSchaltuhrDaten* map = Maps[nummer]; map && !Gruende.contains(nummer) && *map != Kopien[nummer]) {
            *map = Kopien[nummer];
            changed = true;
        }
    return changed;
}

std::string TSchaltuhrKern::Sperrgrund() const
{
    // The reason belongs to the time switch being shown. With none shown, or none locked, it is
    // empty.
    const auto grund = Gruende.find(Gezeigt);
    return grund != Gruende.end() ? grund->second : std::string();
}

} // namespace schaltzeit
