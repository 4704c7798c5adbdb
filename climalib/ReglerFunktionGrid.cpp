/*
 * Builds the controller function's parameter grid and applies the user's edits to it.
 * BuildInfoWindow lays out group captions and rows through TReglerFunktionZeilen, adding only the
 * rows that the operating mode, circuit count and other settings call for. A combo change passes
 * by tag through four handlers in turn. Each handler packs the member, the new value and a rule
 * into ChangeMember. Spin edits go through SpinMember, and group captions toggle the open states
 * that BuildInfoWindow reads. The steps behind the rules adapt the device's objects and return
 * false on refusal, first undoing what they changed themselves.
 */
#include "climalib/ReglerFunktion.h"

#include "climalib/DatenSicherung.h"
#include "climalib/ReglerFunktionAnlagen.h"
#include "climalib/ReglerFunktionAuswahl.h"
#include "climalib/ReglerFunktionZeilen.h"
#include "platform/TraceLog.h"
#include "texts/Sprclimalib.h"

#include <tuple>

// The grid of the controller function: its rows and the changes they make.

using namespace T_DB_EnumReglerFunktion;
using namespace ReglerAnlagen;
using namespace Sprclimalib;

namespace {

using F = TReglerFunktion;
using A = TReglerFunktionAuswahl;
using TChangeMarks = TClimaDataObject::TChangeMarks;
using TZeilen = TReglerFunktionZeilen;

// The rule of a row whose new value takes a step of the function: the step decides and sets the
// marks.
auto Schritt(F* self, bool (F::*schritt)(TChangeMarks& marks))
{
    // The rule's first argument is ignored. Steps that need it, such as BetriebsartGewaehlt with
    // the previous mode, get their own lambda instead.
    return [self, schritt](const auto&, TChangeMarks& marks) { return (self->*schritt)(marks); };
}

} // namespace

// Grid.

void TReglerFunktion::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool flag, int column, int row)
{
    LOG_FKT_START("TReglerFunktion::BuildInfoWindow");
    // If the window cannot be begun, nothing is drawn and EndInfoWindow is not called.
    if (!BeginInfoWindow(grid))
        return;
    // Without full access, the general group loses its circuit and stage rows but keeps the rows
    // above.
    const bool vollzugriff = GetAccessMode();
    BindGridEvents(grid, this);
    BindGroupTitleEvent(grid, this);

    TZeilen zeilen(*this, grid);
    // The general caption gets the caller's flag; the caption of the further settings group always
    // gets true.
    AddRowCaption(grid, tagGruppeAllgemein, Text14161, std::string(), GruppeAllgemein, flag);
    if (IsGroupOpen(GruppeAllgemein)) {
        zeilen.Combo(Text14038, tagBetriebsmodusUmschaltung, A::BetriebsmodusUmschaltung(), BetriebsmodusUmschaltung);
        zeilen.JaNein(Text14222, tagLuefterstufenAnzeige, LuefterstufenAnzeige);
        if (Ja(LuefterstufenAnzeige))
            zeilen.Combo(Text14223, tagObjekttypLuefterstufen, A::ObjekttypLuefterstufen(), ObjekttypLuefterstufen);
        if (vollzugriff)
            AddRowsRegelkreise(grid);
    }
    AddRowCaption(grid, tagGruppeWeitereEinstellungen, Text14037, std::string(), GruppeWeitereEinstellungen, true);
    if (IsGroupOpen(GruppeWeitereEinstellungen))
        AddRowsWeitereEinstellungen(grid);
    EndInfoWindow(column, row);
}

void TReglerFunktion::AddRowsRegelkreise(TDrawGridSE* grid)
{
    TZeilen(*this, grid).Combo(Text14039, tagRegelkreise, A::Regelkreise(), Regelkreise);
    // The two layouts exclude each other. Each builds its own mode combo, on tagBetriebsart or
    // tagBetriebsartRegelkreise, and both edit ReglerBetriebsart.
    if (ZweiRegelkreise())
        AddRowsZweiRegelkreise(grid);
    else
        AddRowsEinRegelkreis(grid);
}

void TReglerFunktion::AddRowsEinRegelkreis(TDrawGridSE* grid)
{
    TZeilen zeilen(*this, grid);
    zeilen.Combo(Text14040, tagBetriebsart, A::Betriebsart(), ReglerBetriebsart);
    // In the heating-and-cooling modes this flag goes into the fifth argument of heating stages,
    // the sixth of cooling stages and the last of Gemeinsam. In every other mode both Stufe flags
    // stay true.
    const bool ueberObjekt = UmschaltungHeizenKuehlen == uhkUeberObjekt;
    switch (ReglerBetriebsart) {
    case rbaHeizen:
        zeilen.Stufe(tagArtHeizregelung, Text14041, ArtHeizregelung, Heizen(*this), true, true);
        break;
    case rbaKuehlen:
        zeilen.Stufe(tagArtKuehlregelung, Text14101, ArtKuehlregelung, Kuehlen(*this), true, true);
        break;
    case rbaHeizenUndKuehlen:
        zeilen.JaNein(Text14131, tagStellgrHeizenKuehlenGemObjekt, StellgrHeizenKuehlenGemObjekt);
        if (!Ja(StellgrHeizenKuehlenGemObjekt)) {
            zeilen.Stufe(tagArtHeizregelung, Text14041, ArtHeizregelung, Heizen(*this), ueberObjekt, true);
            zeilen.Stufe(tagArtKuehlregelung, Text14101, ArtKuehlregelung, Kuehlen(*this), true, ueberObjekt);
        } else {
            // One shared row on ArtRegelung replaces the two separate stages. ArtRegelungGewaehlt
            // copies its value into ArtHeizregelung and ArtKuehlregelung.
            zeilen.Gemeinsam(tagArtRegelung, Text14132, ArtRegelung, Heizen(*this), Kuehlen(*this), ueberObjekt);
        }
        break;
    case rbaGrundZusatzHeizen:
        zeilen.JaNein(Text14133, tagSperrobjektZusatzstufe, SperrobjektZusatzstufe);
        // The base stage edits ArtHeizregelung, the same member as single-stage heating, under a
        // tag of its own.
        zeilen.Stufe(tagArtRegelungGrundstufeHeizen, Text14134, ArtHeizregelung, Grundheizen(*this), true, true);
        zeilen.Stufe(tagArtRegelungZusatzstufeHeizen, Text14140, ArtZusatzstufeHeizen, Zusatzheizen(*this), true, true);
        break;
    case rbaGrundZusatzKuehlen:
        zeilen.JaNein(Text14133, tagSperrobjektZusatzstufe, SperrobjektZusatzstufe);
        zeilen.Stufe(tagArtRegelungGrundstufeKuehlen, Text14146, ArtKuehlregelung, Grundkuehlen(*this), true, true);
        zeilen.Stufe(tagArtRegelungZusatzstufeKuehlen, Text14152, ArtZusatzstufeKuehlen, Zusatzkuehlen(*this), true,
                     true);
        break;
    case rbaGrundZusatzHeizenKuehlen:
        zeilen.JaNein(Text14133, tagSperrobjektZusatzstufe, SperrobjektZusatzstufe);
        zeilen.JaNein(Text14131, tagStellgrHeizenKuehlenGemObjekt, StellgrHeizenKuehlenGemObjekt);
        if (!Ja(StellgrHeizenKuehlenGemObjekt)) {
            zeilen.Stufe(tagArtRegelungGrundstufeHeizen, Text14134, ArtHeizregelung, Grundheizen(*this), ueberObjekt,
                         true);
            zeilen.Stufe(tagArtRegelungZusatzstufeHeizen, Text14140, ArtZusatzstufeHeizen, Zusatzheizen(*this),
                         ueberObjekt, true);
            zeilen.Stufe(tagArtRegelungGrundstufeKuehlen, Text14146, ArtKuehlregelung, Grundkuehlen(*this), true,
                         ueberObjekt);
            zeilen.Stufe(tagArtRegelungZusatzstufeKuehlen, Text14152, ArtZusatzstufeKuehlen, Zusatzkuehlen(*this), true,
                         ueberObjekt);
        } else {
            // Base and additional stages get one shared row each, on ArtRegelung and
            // ArtRegelungZusatzstufe.
            zeilen.Gemeinsam(tagArtRegelungGrundstufe, Text14158, ArtRegelung, Grundheizen(*this), Grundkuehlen(*this),
                             ueberObjekt);
            zeilen.Gemeinsam(tagArtRegelungZusatzstufe, Text14159, ArtRegelungZusatzstufe, Zusatzheizen(*this),
                             Zusatzkuehlen(*this), ueberObjekt);
        }
        break;
    }
}

void TReglerFunktion::AddRowsZweiRegelkreise(TDrawGridSE* grid)
{
    TZeilen zeilen(*this, grid);
    zeilen.Combo(Text14160, tagBetriebsartRegelkreise, A::BetriebsartRegelkreise(), ReglerBetriebsart);
    // Two circuits only allow heating or cooling, and any other mode leaves just the combo.
    // RegelkreiseGewaehlt changes other modes to heating when two circuits are chosen.
    if (ReglerBetriebsart != rbaHeizen && ReglerBetriebsart != rbaKuehlen)
        return;
    const bool heizen = ReglerBetriebsart == rbaHeizen;
    AddRowCaption(grid, tagGruppeRegelkreis1, Text14035, std::string(), GruppeRegelkreis1, true);
    if (IsGroupOpen(GruppeRegelkreis1)) {
        if (heizen)
            zeilen.Stufe(tagArtHeizregelung, Text14041, ArtHeizregelung, Heizen(*this), true, true);
        else
            zeilen.Stufe(tagArtKuehlregelung, Text14101, ArtKuehlregelung, Kuehlen(*this), true, true);
    }
    AddRowCaption(grid, tagGruppeRegelkreis2, Text14036, std::string(), GruppeRegelkreis2, true);
    if (IsGroupOpen(GruppeRegelkreis2)) {
        if (heizen)
            zeilen.Stufe(tagArtHeizregelungRk2, Text14041, ArtHeizregelungRk2, HeizenRk2(*this), true, true);
        else
            zeilen.Stufe(tagArtKuehlregelungRk2, Text14101, ArtKuehlregelungRk2, KuehlenRk2(*this), true, true);
    }
}

void TReglerFunktion::AddRowsWeitereEinstellungen(TDrawGridSE* grid)
{
    TZeilen zeilen(*this, grid);
    zeilen.Combo(Text14162, tagReglerBedienungSperrbar, A::ReglerBedienungSperrbar(), ReglerBedienungSperrbar);
    zeilen.Combo(Text14163, tagReglerAbschalten, A::ReglerAbschalten(), ReglerAbschalten);
    zeilen.Combo(Text14164, tagFrostHitzeschutz, A::FrostHitzeschutz(), FrostHitzeschutz);
    // The automatic branch and the window-state branch exclude each other.
    // FrostHitzeschutzGewaehlt turns the automatic off on a switch to window state, where its row
    // is hidden.
    if (FrostHitzeschutz == fhsFrostschutzAutomatik) {
        zeilen.Combo(Text14165, tagFrostschutzAutomatik, A::FrostschutzAutomatik(), FrostschutzAutomatik);
        if (FrostschutzAutomatik != fsaAus)
            zeilen.Spin(Text14166, tagFrostschutzdauerAutomatik, 255, 1, FrostschutzdauerAutomatik);
    } else if (FrostHitzeschutz == fhsUeberFensterstatus) {
        zeilen.Spin(Text14167, tagVerzoegerungFensterstatus, 255, 0, VerzoegerungFensterstatus);
    }
    // Switchover rows exist only for a single circuit in a heating-and-cooling mode.
    if (!ZweiRegelkreise() && HeizenUndKuehlen()) {
        zeilen.Combo(Text14168, tagUmschaltungHeizenKuehlen, A::UmschaltungHeizenKuehlen(), UmschaltungHeizenKuehlen);
        if (UmschaltungHeizenKuehlen == uhkAutomatisch) {
            zeilen.Combo(Text14169, tagAutomatischesSendenUmschaltung, A::AutomatischesSendenUmschaltung(),
                         AutomatischesSendenUmschaltung);
            zeilen.Spin(Text14170, tagZyklischesSendenUmschaltung, 255, 0, ZyklischesSendenUmschaltung);
        } else if (UmschaltungHeizenKuehlen == uhkUeberObjekt) {
            zeilen.Combo(Text14171, tagBetriebsartNachReset, A::BetriebsartNachReset(), BetriebsartNachReset);
        }
    }
    // Valve protection shows whatever was chosen above.
    zeilen.JaNein(Text14189, tagVentilschutz, Ventilschutz);
}

// Grid events.

void TReglerFunktion::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerFunktion::GridComboBoxChange");
    int wert = 0;
    // A combo that yields no value changes nothing.
    if (!ReadComboValue(sender, wert))
        return;
    // Each row belongs to one group; the group that knows the row changes it.
    const TWahl wahl{wert, column, row};
    // Short-circuit evaluation stops at the first handler that knows the tag, so a tag added to
    // two switches would only reach the earlier one. The settings handler comes last and ignores
    // tags it does not know.
    if (!WaehleObjektzeile(cell.Tag, wahl) && !WaehleStrukturzeile(cell.Tag, wahl)
        && !WaehleAnlagenzeile(cell.Tag, wahl))
        WaehleEinstellungszeile(cell.Tag, wahl);
}

template <typename TMember, typename TRule>
void TReglerFunktion::Waehle(TMember& member, const TWahl& wahl, TRule regel)
{
    // AlsWahl turns the combo's int into the member's type. ChangeMember then applies it with the
    // rule at the cell's column and row.
    ChangeMember<TMember>(member, AlsWahl<TMember>(wahl.Wert), regel, wahl.Column, wahl.Row);
}

bool TReglerFunktion::WaehleObjektzeile(int tag, const TWahl& wahl)
{
    // These rows only switch objects; each rule hands the matching Modify method to
    // SwitchObjectsRule.
    switch (tag) {
    case tagBetriebsmodusUmschaltung:
        Waehle(BetriebsmodusUmschaltung, wahl, SwitchObjectsRule(this, &F::ModifyBetriebsmodusUmschaltungObjekte));
        return true;
    case tagLuefterstufenAnzeige:
        Waehle(LuefterstufenAnzeige, wahl, SwitchObjectsRule(this, &F::ModifyLuefterstufenAnzeigeObjekte));
        return true;
    case tagObjekttypLuefterstufen:
        // The display flag and the object type share one Modify method, so either change runs the
        // same adaptation.
        Waehle(ObjekttypLuefterstufen, wahl, SwitchObjectsRule(this, &F::ModifyLuefterstufenAnzeigeObjekte));
        return true;
    case tagArtHeizregelung:
    // Single-stage and base-stage rows write the same member, matching the sharing in
    // AddRowsEinRegelkreis.
    case tagArtRegelungGrundstufeHeizen:
        Waehle(ArtHeizregelung, wahl, SwitchObjectsRule(this, &F::ModifyArtHeizregelungObjekte));
        return true;
    case tagArtKuehlregelung:
    case tagArtRegelungGrundstufeKuehlen:
        Waehle(ArtKuehlregelung, wahl, SwitchObjectsRule(this, &F::ModifyArtKuehlregelungObjekte));
        return true;
    case tagArtHeizregelungRk2:
        Waehle(ArtHeizregelungRk2, wahl, SwitchObjectsRule(this, &F::ModifyArtHeizregelungRk2Objekte));
        return true;
    case tagArtKuehlregelungRk2:
        Waehle(ArtKuehlregelungRk2, wahl, SwitchObjectsRule(this, &F::ModifyArtKuehlregelungRk2Objekte));
        return true;
    case tagArtRegelungZusatzstufeHeizen:
        Waehle(ArtZusatzstufeHeizen, wahl, SwitchObjectsRule(this, &F::ModifyArtZusatzstufeHeizenObjekte));
        return true;
    case tagArtRegelungZusatzstufeKuehlen:
        Waehle(ArtZusatzstufeKuehlen, wahl, SwitchObjectsRule(this, &F::ModifyArtZusatzstufeKuehlenObjekte));
        return true;
    case tagSperrobjektZusatzstufe:
        Waehle(SperrobjektZusatzstufe, wahl, SwitchObjectsRule(this, &F::ModifySperrobjektZusatzstufe));
        return true;
    case tagReglerAbschalten:
        Waehle(ReglerAbschalten, wahl, SwitchObjectsRule(this, &F::ModifyReglerSperrObjekte));
        return true;
    default:
        return false;
    }
}

bool TReglerFunktion::WaehleStrukturzeile(int tag, const TWahl& wahl)
{
    // Rows that reshape the grid itself; their steps may refuse and return false.
    switch (tag) {
    case tagRegelkreise:
        Waehle(Regelkreise, wahl, Schritt(this, &F::RegelkreiseGewaehlt));
        return true;
    case tagBetriebsart:
    case tagBetriebsartRegelkreise:
        // Both the one-circuit and the two-circuit combo write ReglerBetriebsart. This rule keeps
        // its first argument, the previous mode, because BetriebsartGewaehlt writes it back on
        // refusal.
        Waehle(ReglerBetriebsart, wahl,
               [this](TEnumReglerBetriebsart alt, TChangeMarks& marks) { return BetriebsartGewaehlt(alt, marks); });
        return true;
    case tagArtRegelung:
    case tagArtRegelungGrundstufe:
        Waehle(ArtRegelung, wahl, Schritt(this, &F::ArtRegelungGewaehlt));
        return true;
    case tagArtRegelungZusatzstufe:
        Waehle(ArtRegelungZusatzstufe, wahl, Schritt(this, &F::ArtRegelungZusatzstufeGewaehlt));
        return true;
    case tagStellgrHeizenKuehlenGemObjekt:
        Waehle(StellgrHeizenKuehlenGemObjekt, wahl, Schritt(this, &F::GemeinsamesObjektGewaehlt));
        return true;
    default:
        return false;
    }
}

bool TReglerFunktion::WaehleAnlagenzeile(int tag, const TWahl& wahl)
{
    // A heating or cooling system brings the control parameters of its kind.
    const auto heizung = [this, &wahl](TEnumArtHeizung& art, TRegelparameter& satz) {
        Waehle(art, wahl, [&art, &satz](auto, TChangeMarks& marks) {
            satz.VorgabeHeizung(art);
            marks = TChangeMarks::StoreAll();
            return true;
        });
    };
    const auto kuehlung = [this, &wahl](TEnumArtKuehlung& art, TRegelparameter& satz) {
        Waehle(art, wahl, [&art, &satz](auto, TChangeMarks& marks) {
            satz.VorgabeKuehlung(art);
            marks = TChangeMarks::StoreAll();
            return true;
        });
    };
    switch (tag) {
    // Heating and base heating share ArtHeizung and RegelparameterHeizen, as in ReglerAnlagen; the
    // second circuit has its own pair.
    case tagArtHeizung:
    case tagArtGrundheizung:
        heizung(ArtHeizung, RegelparameterHeizen);
        return true;
    case tagArtZusatzheizung:
        heizung(ArtZusatzheizung, RegelparameterZusatzheizen);
        return true;
    case tagArtHeizungRk2:
        heizung(ArtHeizungRk2, RegelparameterHeizenRk2);
        return true;
    case tagArtKuehlung:
    case tagArtGrundkuehlung:
        kuehlung(ArtKuehlung, RegelparameterKuehlen);
        return true;
    case tagArtZusatzkuehlung:
        kuehlung(ArtZusatzkuehlung, RegelparameterZusatzkuehlen);
        return true;
    case tagArtKuehlungRk2:
        kuehlung(ArtKuehlungRk2, RegelparameterKuehlenRk2);
        return true;
    default:
        return false;
    }
}

void TReglerFunktion::WaehleEinstellungszeile(int tag, const TWahl& wahl)
{
    switch (tag) {
    // Rows with a step may refuse; the remaining rows only pick their store marks, StoreAll for
    // the frost automatic and StoreOthers for the rest.
    case tagReglerBedienungSperrbar:
        Waehle(ReglerBedienungSperrbar, wahl, Schritt(this, &F::BedienungSperrbarGewaehlt));
        break;
    case tagFrostHitzeschutz:
        Waehle(FrostHitzeschutz, wahl, Schritt(this, &F::FrostHitzeschutzGewaehlt));
        break;
    case tagUmschaltungHeizenKuehlen:
        Waehle(UmschaltungHeizenKuehlen, wahl, Schritt(this, &F::UmschaltungHeizenKuehlenGewaehlt));
        break;
    case tagFrostschutzAutomatik:
        Waehle(FrostschutzAutomatik, wahl, TChangeMarks::StoreAll());
        break;
    case tagBetriebsartNachReset:
        Waehle(BetriebsartNachReset, wahl, TChangeMarks::StoreOthers());
        break;
    case tagAutomatischesSendenUmschaltung:
        Waehle(AutomatischesSendenUmschaltung, wahl, TChangeMarks::StoreOthers());
        break;
    case tagVentilschutz:
        Waehle(Ventilschutz, wahl, TChangeMarks::StoreOthers());
        break;
    default:
        break;
    }
}

// The steps of the rows whose new value changes more than its own objects.

bool TReglerFunktion::RegelkreiseGewaehlt(TChangeMarks& marks)
{
    // The old mode is taken before any change so that a refusal can restore it. Example: one
    // circuit in rbaHeizenUndKuehlen, and the user chooses two circuits. The mode becomes
    // rbaHeizen, since the two-circuit combo only offers heating and cooling. If ModifyRegelkreise
    // refuses, the mode returns to rbaHeizenUndKuehlen.
    const TEnumReglerBetriebsart alteBetriebsart = ReglerBetriebsart;
    if (ZweiRegelkreise() && ReglerBetriebsart != rbaHeizen && ReglerBetriebsart != rbaKuehlen)
        ReglerBetriebsart = rbaHeizen;
    // Values are saved before the defaults overwrite them, because RestoreValuesBetriebsart needs
    // that copy.
    SaveValuesBetriebsart();
    SetDefaultValuesBetriebsart();
    if (!ModifyRegelkreise()) {
        ReglerBetriebsart = alteBetriebsart;
        RestoreValuesBetriebsart();
        return false;
    }
    // marks are only set on success; on false they stay as they were handed in.
    marks = TChangeMarks::StoreAll();
    return true;
}

bool TReglerFunktion::BetriebsartGewaehlt(TEnumReglerBetriebsart alt, TChangeMarks& marks)
{
    SaveValuesBetriebsart();
    SetDefaultValuesBetriebsart();
    // The question comes before the device adapts the set-point page, and the device's check
    // that the pages it adapts are there before either; the device keeps the page's records
    // before, so that a refusal further on leaves the page as it was, its objects made for the
    // operating type that stays.
    TDatenSicherung vorher;
    // A refusal at any step skips the later ones, and all four share the undo below. vorher is
    // only handed to CallModifyReglerSollwerteAenderung.
    if (!FrageBetriebsartObjekte() || !CallDevice(UDM_CHECK_UPDATE_TABLES, 0)
        || !CallModifyReglerSollwerteAenderung(&vorher) || !ModifyReglerBetriebsart(false)) {
        ReglerBetriebsart = alt;
        RestoreValuesBetriebsart();
        ZuruecksetzenAnpassungen(vorher);
        return false;
    }
    marks = TChangeMarks::StoreObjects();
    return true;
}

bool TReglerFunktion::ArtRegelungGewaehlt(TChangeMarks& marks)
{
    // On refusal nothing has been changed yet. On success both separate control types take the
    // shared value, so the separate rows stay in step with it.
    if (!ModifyArtRegelungObjekte(false, true))
        return false;
    ArtHeizregelung = ArtRegelung;
    ArtKuehlregelung = ArtRegelung;
    marks = TChangeMarks::StoreObjects();
    return true;
}

bool TReglerFunktion::ArtRegelungZusatzstufeGewaehlt(TChangeMarks& marks)
{
    if (!ModifyArtRegelungZusatzstufeObjekte(false, true))
        return false;
    ArtZusatzstufeHeizen = ArtRegelungZusatzstufe;
    ArtZusatzstufeKuehlen = ArtRegelungZusatzstufe;
    marks = TChangeMarks::StoreObjects();
    return true;
}

bool TReglerFunktion::GemeinsamesObjektGewaehlt(TChangeMarks& marks)
{
    // std::tie yields references, so assigning to gemeinsam writes through to the four members.
    // vorher needs value types: with auto it would hold references, and the restore would write
    // each member onto itself.
    auto gemeinsam = std::tie(ArtRegelung, ArtKuehlregelung, ArtRegelungZusatzstufe, ArtZusatzstufeKuehlen);
    const std::tuple<TEnumArtRegelung, TEnumArtRegelung, TEnumArtRegelung, TEnumArtRegelung> vorher = gemeinsam;
    // The snapshot is taken before GemeinsameArtenVonHeizen, which only runs when the shared
    // object is switched on.
    if (Ja(StellgrHeizenKuehlenGemObjekt))
        GemeinsameArtenVonHeizen();
    if (!ModifyStellgrHeizenKuehlenGemObjekt(true)) {
        gemeinsam = vorher; // refused: the control types as they were
        return false;
    }
    marks = TChangeMarks::StoreObjects();
    return true;
}

bool TReglerFunktion::BedienungSperrbarGewaehlt(TChangeMarks& marks)
{
    // The device keeps the records of the system object and of the set points before it
    // adapts them, so that a refusal further on leaves both as they were.
    TDatenSicherung vorher;
    if (ReglerBedienungSperrbar == rbsImmerGesperrt) {
        // Both go out before the push-button functions are asked, which read the level
        // access the system object is left with.
        const bool system = CallDevice(UDM_MODIFY_SYSTEM_ZUGRIFF_BEDIENEBENEN, 0, 0, nullptr, &vorher);
        const bool sollwerte = CallDevice(UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0, 0, nullptr, &vorher);
        if (!system || !sollwerte) {
            ZuruecksetzenAnpassungen(vorher);
            return false;
        }
    }
    if (!CallModifyTastenWippenFunktion() || !ModifyReglerBedienungSperrObjekte(false, true)) {
        ZuruecksetzenAnpassungen(vorher);
        return false;
    }
    marks = TChangeMarks::StoreObjects();
    return true;
}

bool TReglerFunktion::FrostHitzeschutzGewaehlt(TChangeMarks& marks)
{
    if (!ModifyFensterstatusObjekte(false, true))
        return false;
    // Window state hides the automatic row, so its value is set to off. On refusal the earlier
    // return leaves it unchanged.
    if (FrostHitzeschutz == fhsUeberFensterstatus)
        FrostschutzAutomatik = fsaAus;
    marks = TChangeMarks::StoreObjects();
    return true;
}

bool TReglerFunktion::UmschaltungHeizenKuehlenGewaehlt(TChangeMarks& marks)
{
    if (!ModifyHeizenKuehlenUmschaltungObjekte(false, true))
        return false;
    // The mode-after-reset row only shows for switchover via object, so automatic switchover
    // resets that value to heating.
    if (UmschaltungHeizenKuehlen == uhkAutomatisch)
        BetriebsartNachReset = bnrHeizen;
    marks = TChangeMarks::StoreObjects();
    return true;
}

std::int32_t* TReglerFunktion::SpinMember(int tag)
{
    // Maps a spin tag to the int32 field it edits. Base-stage tags share the single-stage sets,
    // the same pairing as in ReglerAnlagen, and unknown tags give nullptr.
    switch (tag) {
    case tagProportionalbereichHeizen:
    case tagProportionalbereichGrundheizen:
        return &RegelparameterHeizen.Proportionalbereich;
    case tagNachstellzeitHeizen:
    case tagNachstellzeitGrundheizen:
        return &RegelparameterHeizen.Nachstellzeit;
    case tagObereHysteresegrenzeHeizen:
    case tagObereHysteresegrenzeGrundheizen:
        return &RegelparameterHeizen.ObereHysteresegrenze;
    case tagUntereHysteresegrenzeHeizen:
    case tagUntereHysteresegrenzeGrundheizen:
        return &RegelparameterHeizen.UntereHysteresegrenze;
    case tagProportionalbereichKuehlen:
    case tagProportionalbereichGrundkuehlen:
        return &RegelparameterKuehlen.Proportionalbereich;
    case tagNachstellzeitKuehlen:
    case tagNachstellzeitGrundkuehlen:
        return &RegelparameterKuehlen.Nachstellzeit;
    case tagObereHysteresegrenzeKuehlen:
    case tagObereHysteresegrenzeGrundkuehlen:
        return &RegelparameterKuehlen.ObereHysteresegrenze;
    case tagUntereHysteresegrenzeKuehlen:
    case tagUntereHysteresegrenzeGrundkuehlen:
        return &RegelparameterKuehlen.UntereHysteresegrenze;
    case tagProportionalbereichZusatzheizen:
        return &RegelparameterZusatzheizen.Proportionalbereich;
    case tagNachstellzeitZusatzheizen:
        return &RegelparameterZusatzheizen.Nachstellzeit;
    case tagObereHysteresegrenzeZusatzheizen:
        return &RegelparameterZusatzheizen.ObereHysteresegrenze;
    case tagUntereHysteresegrenzeZusatzheizen:
        return &RegelparameterZusatzheizen.UntereHysteresegrenze;
    case tagProportionalbereichZusatzkuehlen:
        return &RegelparameterZusatzkuehlen.Proportionalbereich;
    case tagNachstellzeitZusatzkuehlen:
        return &RegelparameterZusatzkuehlen.Nachstellzeit;
    case tagObereHysteresegrenzeZusatzkuehlen:
        return &RegelparameterZusatzkuehlen.ObereHysteresegrenze;
    case tagUntereHysteresegrenzeZusatzkuehlen:
        return &RegelparameterZusatzkuehlen.UntereHysteresegrenze;
    case tagProportionalbereichHeizenRk2:
        return &RegelparameterHeizenRk2.Proportionalbereich;
    case tagNachstellzeitHeizenRk2:
        return &RegelparameterHeizenRk2.Nachstellzeit;
    case tagObereHysteresegrenzeHeizenRk2:
        return &RegelparameterHeizenRk2.ObereHysteresegrenze;
    case tagUntereHysteresegrenzeHeizenRk2:
        return &RegelparameterHeizenRk2.UntereHysteresegrenze;
    case tagProportionalbereichKuehlenRk2:
        return &RegelparameterKuehlenRk2.Proportionalbereich;
    case tagNachstellzeitKuehlenRk2:
        return &RegelparameterKuehlenRk2.Nachstellzeit;
    case tagObereHysteresegrenzeKuehlenRk2:
        return &RegelparameterKuehlenRk2.ObereHysteresegrenze;
    case tagUntereHysteresegrenzeKuehlenRk2:
        return &RegelparameterKuehlenRk2.UntereHysteresegrenze;
    case tagFrostschutzdauerAutomatik:
        return &FrostschutzdauerAutomatik;
    case tagVerzoegerungFensterstatus:
        return &VerzoegerungFensterstatus;
    case tagZyklischesSendenUmschaltung:
        return &ZyklischesSendenUmschaltung;
    default:
        return nullptr;
    }
}

void TReglerFunktion::GridExitCell(TDrawGridSE* /*grid*/, TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerFunktion::GridExitCell");
    // Only spin rows change on leaving the cell; combo rows change on selection, text rows
    // there are none.
    std::int16_t wert = 0;
    // The spin value is read as int16 and widened into the int32 member.
    if (!ReadSpinValue(sender, wert))
        return;
    std::int32_t* member = SpinMember(cell.Tag);
    // A tag that SpinMember does not know changes nothing.
    if (!member)
        return;
    // Spin edits run no step; they only store with StoreOthers.
    ChangeMember<std::int32_t>(*member, wert, TChangeMarks::StoreOthers(), column, row);
}

void TReglerFunktion::GridGroupTitleClick(TObject* /*sender*/, TCell& cell, int column, int row, int /*phase*/)
{
    LOG_FKT_START("TReglerFunktion::GridGroupTitleClick");
    TCell::TEnumGroupTitleState* state = nullptr;
    // These fields are the states BuildInfoWindow checks with IsGroupOpen, so toggling one decides
    // whether that group's rows get added.
    switch (cell.Tag) {
    case tagGruppeAllgemein:
        state = &GruppeAllgemein;
        break;
    case tagGruppeRegelkreis1:
        state = &GruppeRegelkreis1;
        break;
    case tagGruppeRegelkreis2:
        state = &GruppeRegelkreis2;
        break;
    case tagGruppeWeitereEinstellungen:
        state = &GruppeWeitereEinstellungen;
        break;
    default:
        break;
    }
    ToggleGroupTitle(GroupTitleToggle, state, column, row);
}
