/*
 * Holds the logic of the room-temperature time-switch editor, turning a slot map into list rows
 * and back. The constructor copies the map into Kopie and fills the list from its used slots.
 * Edits of the mode box go through ZeigeEingabe, SetModusIndex, EingabeInZeile and
 * BearbeitenBeendet. UpdateMapSchaltDaten writes the list back into Kopie, and MapsUebernehmen
 * then copies Kopie into the caller's map unless the editor is locked or nothing changed.
 */
#include "views/RaumtempSchaltuhrKern.h"

#include "texts/Spredit.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "product/DeviceInstanzTalvo.h"
#include "platform/TraceLog.h"

#include <algorithm>

namespace schaltzeit {
namespace {

using namespace T_DB_EnumRaumtemperaturSchaltuhr;

// The order of this list decides what Index means: 0 is Komfort, 1 Standby and 2 Nacht.
const std::vector<int> Grundmodi{bmKomfort, bmStandby, bmNacht};

} // namespace

TRaumtempSchaltuhrKern::TRaumtempSchaltuhrKern(TDeviceInstanz* device, TMapSchaltDaten* map,
                                               const TZeitEingabe& zeitEingabe)
    : TSchaltzeitenKern({AnzahlSlotsRaumtemp, true, {3}}, device, zeitEingabe), Map(map), AngeboteneModi(Grundmodi)
{
    LOG_FKT_START("TRaumtempSchaltuhrKern::TRaumtempSchaltuhrKern");
    GetSystemFlags();
    // A lock reason is taken only for a Talvo device whose held settings are not empty; otherwise
    // Grund stays empty.
    if (auto* talvo = dynamic_cast<TDeviceInstanzTalvo*>(device); talvo && !talvo->DeviceData().HeldSettings().Empty())
        Grund = SperrgrundVon(talvo->GetPointerRaumtempSchaltuhr());
    // Without a map the list stays empty, and the two map methods below do nothing.
    if (!Map)
        return;
    Kopie = *Map;
    std::vector<TSchaltzeitZeile> zeilen;
    for (const auto& [slot, daten] : Kopie) {
        if (daten.Wochentag == wtUnbenutzt)
            continue;
        // Slots marked unused are skipped. Rows keep their slot number, with data format 0 and no
        // value text.
        zeilen.push_back({slot, daten.Stunde, daten.Minute, daten.Wochentag, 0, daten.Betriebsmodus, {}});
    }
    FillLvSchaltzeiten(std::move(zeilen));
    SortiereListe();
}

void TRaumtempSchaltuhrKern::SetModusIndex(int index)
{
    // An out-of-range index is ignored and the current selection kept, so Index always stays valid
    // for EingabeInZeile.
    if (index >= 0 && static_cast<std::size_t>(index) < AngeboteneModi.size())
        Index = index;
}

std::string TRaumtempSchaltuhrKern::GetBetriebsmodusStringFromEnum(int modus)
{
    using namespace Spredit;
    switch (modus) {
    case bmKomfort:
        return Text9231;
    case bmStandby:
        return Text9234;
    case bmNacht:
        return Text9232;
    case bmFrostHitzeschutz:
        return Text9230;
    default:
        return {};
    }
}

std::string TRaumtempSchaltuhrKern::EigenerSpaltentext(const TSchaltzeitZeile& zeile, int spalte) const
{
    return spalte == 3 ? GetBetriebsmodusStringFromEnum(zeile.Wert) : std::string{};
}

std::string TRaumtempSchaltuhrKern::EigenerSpaltentitel(int spalte) const
{
    return spalte == 3 ? Spredit::Text9023 : std::string{};
}

std::string TRaumtempSchaltuhrKern::Titel() const
{
    return Spredit::Text9013;
}

std::string TRaumtempSchaltuhrKern::TitelZusatz() const
{
    return Spredit::Text9014;
}

void TRaumtempSchaltuhrKern::EingabeInZeile(TSchaltzeitZeile& zeile) const
{
    zeile.Wert = static_cast<std::int16_t>(AngeboteneModi[static_cast<std::size_t>(Index)]);
}

// A row of mode bmFrostHitzeschutz gets a fourth item with Index 3. A row whose mode is not in the
// list, say 7, starts on Komfort with Index 0.
void TRaumtempSchaltuhrKern::ZeigeEingabe(const TSchaltzeitZeile& zeile)
{
    AngeboteneModi = Grundmodi;
    // A stored protection mode stays unless another is chosen; an undefined one starts on the
    // first item, so that no undefined mode is ever stored.
    if (zeile.Wert == bmFrostHitzeschutz)
        AngeboteneModi.push_back(bmFrostHitzeschutz);
    const auto it = std::find(AngeboteneModi.begin(), AngeboteneModi.end(), zeile.Wert);
    Index = it == AngeboteneModi.end() ? 0 : static_cast<int>(it - AngeboteneModi.begin());
}

void TRaumtempSchaltuhrKern::BearbeitenBeendet()
{
    // The list is only cut back when ZeigeEingabe added the protection mode. An Index of 3 that
    // pointed at that mode falls back to 0.
    if (AngeboteneModi.size() == Grundmodi.size())
        return;
    AngeboteneModi = Grundmodi;
    if (Index >= static_cast<int>(AngeboteneModi.size()))
        Index = 0;
}

// Every slot is first reset to empty, then the rows are packed from slot 1 in ZeilenFuerSlots
// order. Rows from slots 3 and 7 thus land in slots 1 and 2.
void TRaumtempSchaltuhrKern::UpdateMapSchaltDaten()
{
    if (!Map)
        return;
    Kopie.clear();
    for (int slot = 1; slot <= AnzahlSlots(); ++slot)
        Kopie[slot] = tagSchaltDaten{};
    int slot = 1;
    for (const TSchaltzeitZeile& zeile : ZeilenFuerSlots())
        Kopie[slot++] = {zeile.Stunde, zeile.Minute, zeile.Wochentag, 0, zeile.Wert};
}

bool TRaumtempSchaltuhrKern::MapsUebernehmen()
{
    // Returns true only when the caller's map was actually overwritten.
    if (!Map || Gesperrt() || *Map == Kopie)
        return false;
    *Map = Kopie;
    return true;
}

} // namespace schaltzeit
