/*
 * Holds the controller function's settings and derives from them which control stages run, how
 * cycle time and automatic sending are chosen, and the defaults of each operating type. Write and
 * InitFromDB keep the main settings in the main record and the rest in three chained additional
 * records, in a fixed order and through shared field maps. The operating-type values are saved to
 * and restored from GespeicherteWerte through one shared list. Global parameters go only to a
 * target with the same number of control circuits and the same operating type: first its main
 * record, then each record along its chain.
 */
#include "climalib/ReglerFunktion.h"

#include "climalib/DatenSicherung.h"
#include "climalib/GlobalParameterTarget.h"
#include "climalib/RecordChainReader.h"
#include "climalib/RecordChainWriter.h"
#include "climalib/ReglerFunktionAnlagen.h"
#include "climalib/ReglerSollwerte.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <array>

// The controller function's queries, requests to the device, operating-type values, record and
// global parameters; its objects are in ReglerFunktionObjekte.cpp, its grid in
// ReglerFunktionGrid.cpp.

using namespace T_DB_EnumReglerFunktion;
using namespace ReglerAnlagen;

namespace {

using F = TReglerFunktion;
using TAnlage = TReglerFunktionZeilen::TAnlage;

const TClimaDataObject::TClassInfo ReglerFunktionInfo{"TReglerFunktion", F::Typ, F::Icon, F::QuickHelpOffset};

// Record fields of a control parameter set: proportional band, reset time, upper and lower
// hysteresis limit.
using TSatzFelder = std::array<int, 4>;

// Writes band, reset time, upper limit and lower limit into the parameter numbers in felder, in
// that order; with FelderHeizen {2, 3, 4, 8} the lower limit goes to Param8. LeseSatz reads in the
// same order, so one map serves both directions.
void SchreibeSatz(TDatenStruktur& record, const TSatzFelder& felder, const TRegelparameter& satz)
{
    record.ParamAt(felder[0]) = satz.Proportionalbereich;
    record.ParamAt(felder[1]) = satz.Nachstellzeit;
    record.ParamAt(felder[2]) = satz.ObereHysteresegrenze;
    record.ParamAt(felder[3]) = satz.UntereHysteresegrenze;
}

void LeseSatz(const TDatenStruktur& record, const TSatzFelder& felder, TRegelparameter& satz)
{
    // This is the exact reverse of SchreibeSatz with the same field map, so a set written and read
    // back lands in the same members.
    satz.Proportionalbereich = record.ParamAt(felder[0]);
    satz.Nachstellzeit = record.ParamAt(felder[1]);
    satz.ObereHysteresegrenze = record.ParamAt(felder[2]);
    satz.UntereHysteresegrenze = record.ParamAt(felder[3]);
}

// The marked control parameters of a system into another device's record; each goes by the tag
// of its row.
void SchreibeSatzGlobal(const F& regler, TDatenStruktur& record, const TSatzFelder& felder, const TAnlage& anlage)
{
    regler.WriteParameter(record.ParamAt(felder[0]), anlage.Satz.Proportionalbereich, anlage.TagProportionalbereich);
    regler.WriteParameter(record.ParamAt(felder[1]), anlage.Satz.Nachstellzeit, anlage.TagNachstellzeit);
    regler.WriteParameter(record.ParamAt(felder[2]), anlage.Satz.ObereHysteresegrenze, anlage.TagOben);
    regler.WriteParameter(record.ParamAt(felder[3]), anlage.Satz.UntereHysteresegrenze, anlage.TagUnten);
}

// The first additional record holds heating in 2–4 and 8 and cooling in 5–7 and 9, which leaves
// 10–14 for the additional-stage types and frost protection. The second record holds both
// additional stages in 2–9. The third holds circuit 2 in 6–13, which leaves 2–5 and 15 for the
// types and fan settings.
constexpr TSatzFelder FelderHeizen{2, 3, 4, 8};
constexpr TSatzFelder FelderKuehlen{5, 6, 7, 9};
constexpr TSatzFelder FelderZusatzheizen{2, 3, 4, 5};
constexpr TSatzFelder FelderZusatzkuehlen{6, 7, 8, 9};
constexpr TSatzFelder FelderHeizenRk2{6, 7, 8, 9};
constexpr TSatzFelder FelderKuehlenRk2{10, 11, 12, 13};

// Hands every value of the saved copy to kopie(member, saved value).
template <typename TKopie>
void BetriebsartWerte(F& regler, TReglerBetriebsartWerte& werte, TKopie kopie)
{
    // Save and restore walk this one list, so a value added here is both saved and restored. Only
    // band and reset time of each parameter set are kept, not the hysteresis limits.
    kopie(regler.StellgrHeizenKuehlenGemObjekt, werte.StellgrHeizenKuehlenGemObjekt);
    kopie(regler.ArtHeizregelung, werte.ArtHeizregelung);
    kopie(regler.ArtHeizung, werte.ArtHeizung);
    kopie(regler.RegelparameterHeizen.Proportionalbereich, werte.ProportionalbereichHeizen);
    kopie(regler.RegelparameterHeizen.Nachstellzeit, werte.NachstellzeitHeizen);
    kopie(regler.ArtZusatzstufeHeizen, werte.ArtZusatzstufeHeizen);
    kopie(regler.ArtZusatzheizung, werte.ArtZusatzheizung);
    kopie(regler.RegelparameterZusatzheizen.Proportionalbereich, werte.ProportionalbereichZusatzheizen);
    kopie(regler.RegelparameterZusatzheizen.Nachstellzeit, werte.NachstellzeitZusatzheizen);
    kopie(regler.ArtHeizregelungRk2, werte.ArtHeizregelungRk2);
    kopie(regler.ArtHeizungRk2, werte.ArtHeizungRk2);
    kopie(regler.RegelparameterHeizenRk2.Proportionalbereich, werte.ProportionalbereichHeizenRk2);
    kopie(regler.RegelparameterHeizenRk2.Nachstellzeit, werte.NachstellzeitHeizenRk2);
    kopie(regler.ArtKuehlregelung, werte.ArtKuehlregelung);
    kopie(regler.ArtKuehlung, werte.ArtKuehlung);
    kopie(regler.RegelparameterKuehlen.Proportionalbereich, werte.ProportionalbereichKuehlen);
    kopie(regler.RegelparameterKuehlen.Nachstellzeit, werte.NachstellzeitKuehlen);
    kopie(regler.ArtZusatzstufeKuehlen, werte.ArtZusatzstufeKuehlen);
    kopie(regler.ArtZusatzkuehlung, werte.ArtZusatzkuehlung);
    kopie(regler.RegelparameterZusatzkuehlen.Proportionalbereich, werte.ProportionalbereichZusatzkuehlen);
    kopie(regler.RegelparameterZusatzkuehlen.Nachstellzeit, werte.NachstellzeitZusatzkuehlen);
    kopie(regler.ArtKuehlregelungRk2, werte.ArtKuehlregelungRk2);
    kopie(regler.ArtKuehlungRk2, werte.ArtKuehlungRk2);
    kopie(regler.RegelparameterKuehlenRk2.Proportionalbereich, werte.ProportionalbereichKuehlenRk2);
    kopie(regler.RegelparameterKuehlenRk2.Nachstellzeit, werte.NachstellzeitKuehlenRk2);
    kopie(regler.ArtRegelung, werte.ArtRegelung);
    kopie(regler.ArtRegelungZusatzstufe, werte.ArtRegelungZusatzstufe);
    kopie(regler.UmschaltungHeizenKuehlen, werte.UmschaltungHeizenKuehlen);
    kopie(regler.BetriebsartNachReset, werte.BetriebsartNachReset);
}

void SetzeBandUndZeit(TRegelparameter& satz, std::int32_t proportionalbereich, std::int32_t nachstellzeit)
{
    // This sets only band and reset time; the hysteresis limits keep their values.
    satz.Proportionalbereich = proportionalbereich;
    satz.Nachstellzeit = nachstellzeit;
}

} // namespace

TReglerFunktion::TReglerFunktion(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                 const std::string& name, std::int32_t handle)
    : TClimaDataObject(windowHandle, system, parent, name, handle, ReglerFunktionInfo)
{
    LOG_FKT_START("TReglerFunktion::TReglerFunktion");
    SetGlobalParameter();
}

TReglerFunktion::~TReglerFunktion() = default;

// Queries.

bool TReglerFunktion::ZweiRegelkreise() const
{
    return Regelkreise == rkZweiRegelkreise;
}

bool TReglerFunktion::HeizenUndKuehlen() const
{
    // Both operating types that heat and cool count here, the one with additional stages included.
    return ReglerBetriebsart == rbaHeizenUndKuehlen || ReglerBetriebsart == rbaGrundZusatzHeizenKuehlen;
}

TReglerStufenWahl TReglerFunktion::StufenWahl() const
{
    // Returns a copy of the values that decide the stage selection, so callers work on that copy
    // and not on the members.
    TReglerStufenWahl wahl;
    wahl.Regelkreise = Regelkreise;
    wahl.Betriebsart = ReglerBetriebsart;
    wahl.GemeinsamesObjekt = StellgrHeizenKuehlenGemObjekt;
    wahl.ArtHeizregelung = ArtHeizregelung;
    wahl.ArtHeizregelungRk2 = ArtHeizregelungRk2;
    wahl.ArtZusatzstufeHeizen = ArtZusatzstufeHeizen;
    wahl.ArtKuehlregelung = ArtKuehlregelung;
    wahl.ArtKuehlregelungRk2 = ArtKuehlregelungRk2;
    wahl.ArtZusatzstufeKuehlen = ArtZusatzstufeKuehlen;
    wahl.ArtRegelung = ArtRegelung;
    wahl.ArtRegelungZusatzstufe = ArtRegelungZusatzstufe;
    return wahl;
}

std::vector<TEnumArtRegelung> TReglerFunktion::StufenInBetrieb() const
{
    // With two control circuits, only pure heating or pure cooling has stages, one per circuit;
    // any other operating type yields none.
    if (ZweiRegelkreise()) {
        switch (ReglerBetriebsart) {
        case rbaHeizen:
            return {ArtHeizregelung, ArtHeizregelungRk2};
        case rbaKuehlen:
            return {ArtKuehlregelung, ArtKuehlregelungRk2};
        default:
            return {};
        }
    }
    // With one circuit, the list holds the types of the stages the operating type runs, base stage
    // first; heating and cooling with additional stages yields four.
    switch (ReglerBetriebsart) {
    case rbaHeizen:
        return {ArtHeizregelung};
    case rbaKuehlen:
        return {ArtKuehlregelung};
    case rbaHeizenUndKuehlen:
        return {ArtHeizregelung, ArtKuehlregelung};
    case rbaGrundZusatzHeizen:
        return {ArtHeizregelung, ArtZusatzstufeHeizen};
    case rbaGrundZusatzKuehlen:
        return {ArtKuehlregelung, ArtZusatzstufeKuehlen};
    case rbaGrundZusatzHeizenKuehlen:
        return {ArtHeizregelung, ArtKuehlregelung, ArtZusatzstufeHeizen, ArtZusatzstufeKuehlen};
    }
    // An operating type outside the switch yields no stage.
    return {};
}

std::uint8_t TReglerFunktion::GetValueOfRegelkreise() const
{
    LOG_FKT_START("TReglerFunktion::GetValueOfRegelkreise");
    return Regelkreise;
}

std::uint8_t TReglerFunktion::GetValueOfReglerBetriebsart() const
{
    LOG_FKT_START("TReglerFunktion::GetValueOfReglerBetriebsart");
    return ReglerBetriebsart;
}

std::uint8_t TReglerFunktion::GetValueOfReglerBedienungSperrbar() const
{
    LOG_FKT_START("TReglerFunktion::GetValueOfReglerBedienungSperrbar");
    return ReglerBedienungSperrbar;
}

std::uint8_t TReglerFunktion::GetValueOfStellgrHeizenKuehlenGemObjekt() const
{
    LOG_FKT_START("TReglerFunktion::GetValueOfStellgrHeizenKuehlenGemObjekt");
    return StellgrHeizenKuehlenGemObjekt;
}

std::uint8_t TReglerFunktion::GetArtZykluszeit() const
{
    LOG_FKT_START("TReglerFunktion::GetArtZykluszeit");
    const std::vector<TEnumArtRegelung> stufen = StufenInBetrieb();
    // The answer depends on how many running stages switch by PWM: none (also when there is no
    // stage at all) gives 2, all give 1, and some give 3. For example, base heating as PWM with an
    // additional stage as continuous PI is 1 of 2 stages, which gives 3.
    const auto pwm = std::count(stufen.begin(), stufen.end(), arSchaltendePWM);
    if (pwm == 0)
        return 2;
    return pwm == static_cast<std::ptrdiff_t>(stufen.size()) ? 1 : 3;
}

std::uint8_t TReglerFunktion::GetAutomatischesSenden() const
{
    LOG_FKT_START("TReglerFunktion::GetAutomatischesSenden");
    const std::vector<TEnumArtRegelung> stufen = StufenInBetrieb();
    // The answer is 1 as soon as any running stage is continuous PI, otherwise 0.
    return std::find(stufen.begin(), stufen.end(), arStetigePI) != stufen.end() ? 1 : 0;
}

// Requests to the device.

void TReglerFunktion::ZuruecksetzenAnpassungen(const TDatenSicherung& vorher)
{
    LOG_FKT_START("TReglerFunktion::ZuruecksetzenAnpassungen");
    // An empty backup restores nothing and posts nothing.
    if (vorher.IsEmpty())
        return;
    for (TDataBasis* object : vorher.Zuruecksetzen(MainWindow())) {
        // The set points' communication objects follow their values again.
        if (auto* sollwerte = dynamic_cast<TReglerSollwerte*>(object))
            sollwerte->CreateObjects();
    }
    // This is posted once, after all objects are restored.
    MainWindow().PostAbgleichFormVerw(-1, -1);
}

bool TReglerFunktion::CallModifyTastenWippenFunktion()
{
    LOG_FKT_START("TReglerFunktion::CallModifyTastenWippenFunktion");
    return CallDevice(UDM_MODIFY_TASTEN_WIPPEN_FUNKTION, 0);
}

bool TReglerFunktion::CallModifyReglerSollwerteAenderung(TDatenSicherung* vorher)
{
    LOG_FKT_START("TReglerFunktion::CallModifyReglerSollwerteAenderung");
    return CallDevice(UDM_MODIFY_REGLER_SOLLWERTE_AENDERUNG, 0, 0, nullptr, vorher);
}

bool TReglerFunktion::CallModifySystemZugriffBedienebenen()
{
    LOG_FKT_START("TReglerFunktion::CallModifySystemZugriffBedienebenen");
    return CallDevice(UDM_MODIFY_SYSTEM_ZUGRIFF_BEDIENEBENEN, 0);
}

bool TReglerFunktion::CallGetValueOfZugriffAufBedienebenen(T_DB_EnumTalvoSystem::TEnumZugriffBedienebenen& level)
{
    LOG_FKT_START("TReglerFunktion::CallGetValueOfZugriffAufBedienebenen");
    std::int32_t antwort = 0;
    // level is set even when the call fails, and then from the untouched 0; only the low byte of
    // the answer is used.
    const bool done = CallDevice(UDM_GET_VALUE_OF_ZUGRIFF_AUF_BEDIENEBENEN, 0, 0, &antwort);
    level = static_cast<T_DB_EnumTalvoSystem::TEnumZugriffBedienebenen>(static_cast<std::uint8_t>(antwort));
    return done;
}

bool TReglerFunktion::CallUpdateTableSollwerte(bool ask)
{
    LOG_FKT_START("TReglerFunktion::CallUpdateTableSollwerte");
    // ask goes to the device as 1 or 0, the same way in all three update calls.
    return CallDevice(UDM_UPDATE_TABLE_SOLLWERTE, ask ? 1 : 0);
}

bool TReglerFunktion::CallUpdateTableRaumtemperaturMessung(bool ask)
{
    LOG_FKT_START("TReglerFunktion::CallUpdateTableRaumtemperaturMessung");
    return CallDevice(UDM_UPDATE_TABLE_RAUMTEMPERATUR_MESSUNG, ask ? 1 : 0);
}

bool TReglerFunktion::CallUpdateTableStellgroessenStatusAusgabe(bool ask)
{
    LOG_FKT_START("TReglerFunktion::CallUpdateTableStellgroessenStatusAusgabe");
    return CallDevice(UDM_UPDATE_TABLE_STELLGROESSEN_STATUS_AUSGABE, ask ? 1 : 0);
}
// Operating-type values.

void TReglerFunktion::SaveValuesBetriebsart()
{
    LOG_FKT_START("TReglerFunktion::SaveValuesBetriebsart");
    // Copies each member into GespeicherteWerte.
    BetriebsartWerte(*this, GespeicherteWerte, [](const auto& member, auto& kopie) { kopie = member; });
}

void TReglerFunktion::RestoreValuesBetriebsart()
{
    LOG_FKT_START("TReglerFunktion::RestoreValuesBetriebsart");
    // This is the reverse of SaveValuesBetriebsart: GespeicherteWerte goes back into the members.
    BetriebsartWerte(*this, GespeicherteWerte, [](auto& member, const auto& kopie) { member = kopie; });
}

void TReglerFunktion::SetDefaultValuesBetriebsart()
{
    LOG_FKT_START("TReglerFunktion::SetDefaultValuesBetriebsart");
    // Whatever the operating type, the common control-variable object is switched off first.
    StellgrHeizenKuehlenGemObjekt = T_DB_EnumDataBasis::Nein;
    // Each case sets the types and parameter sets of its own stages, including those of circuit 2
    // for pure heating or cooling; every other member keeps its value, and an operating type
    // outside the switch gets only the line above.
    switch (ReglerBetriebsart) {
    case rbaHeizen:
        ArtHeizregelung = arStetigePI;
        ArtHeizung = ahWarmwasserheizung;
        SetzeBandUndZeit(RegelparameterHeizen, 50, 150);
        ArtHeizregelungRk2 = arStetigePI;
        ArtHeizungRk2 = ahWarmwasserheizung;
        SetzeBandUndZeit(RegelparameterHeizenRk2, 50, 150);
        UmschaltungHeizenKuehlen = uhkAutomatisch;
        BetriebsartNachReset = bnrHeizen;
        break;
    case rbaKuehlen:
        ArtKuehlregelung = arStetigePI;
        ArtKuehlung = akKuehldecke;
        SetzeBandUndZeit(RegelparameterKuehlen, 50, 240);
        ArtKuehlregelungRk2 = arStetigePI;
        ArtKuehlungRk2 = akKuehldecke;
        SetzeBandUndZeit(RegelparameterKuehlenRk2, 50, 240);
        UmschaltungHeizenKuehlen = uhkAutomatisch;
        BetriebsartNachReset = bnrKuehlen;
        break;
    // Unlike the other cases, neither this case nor heating and cooling with additional stages
    // sets UmschaltungHeizenKuehlen.
    case rbaHeizenUndKuehlen:
        // ArtRegelung is the one setting for both stages, so heating and cooling copy it and stay
        // equal.
        ArtRegelung = arStetigePI;
        ArtHeizregelung = ArtRegelung;
        ArtKuehlregelung = ArtRegelung;
        ArtHeizung = ahWarmwasserheizung;
        ArtKuehlung = akKuehldecke;
        SetzeBandUndZeit(RegelparameterHeizen, 50, 150);
        SetzeBandUndZeit(RegelparameterKuehlen, 50, 240);
        BetriebsartNachReset = bnrHeizen;
        break;
    case rbaGrundZusatzHeizen:
        ArtHeizregelung = arStetigePI;
        ArtHeizung = ahFussbodenheizung;
        SetzeBandUndZeit(RegelparameterHeizen, 50, 240);
        ArtZusatzstufeHeizen = arStetigePI;
        ArtZusatzheizung = ahWarmwasserheizung;
        SetzeBandUndZeit(RegelparameterZusatzheizen, 50, 150);
        UmschaltungHeizenKuehlen = uhkAutomatisch;
        BetriebsartNachReset = bnrHeizen;
        break;
    case rbaGrundZusatzKuehlen:
        // The two-point stages get no band or reset time here; their parameter sets keep their
        // values.
        ArtKuehlregelung = arZweiPunkt;
        ArtKuehlung = akKuehldecke;
        ArtZusatzstufeKuehlen = arZweiPunkt;
        ArtZusatzkuehlung = akKuehldecke;
        UmschaltungHeizenKuehlen = uhkAutomatisch;
        BetriebsartNachReset = bnrKuehlen;
        break;
    case rbaGrundZusatzHeizenKuehlen:
        ArtRegelung = arStetigePI;
        ArtHeizregelung = ArtRegelung;
        ArtKuehlregelung = ArtRegelung;
        ArtHeizung = ahWarmwasserheizung;
        SetzeBandUndZeit(RegelparameterHeizen, 50, 150);
        ArtKuehlung = akKuehldecke;
        SetzeBandUndZeit(RegelparameterKuehlen, 50, 240);
        ArtRegelungZusatzstufe = arStetigePI;
        ArtZusatzstufeHeizen = ArtRegelungZusatzstufe;
        ArtZusatzstufeKuehlen = ArtRegelungZusatzstufe;
        ArtZusatzheizung = ahWarmwasserheizung;
        SetzeBandUndZeit(RegelparameterZusatzheizen, 50, 150);
        ArtZusatzkuehlung = akKuehldecke;
        SetzeBandUndZeit(RegelparameterZusatzkuehlen, 50, 240);
        BetriebsartNachReset = bnrHeizen;
        break;
    }
}

// Record.

void TReglerFunktion::Write(TDatenStruktur& record)
{
    LOG_FKT_START("TReglerFunktion::Write");
    // The old chain's first handle is taken before the base Write and handed to the chain writer,
    // which deletes that chain.
    const std::int32_t oldNext = record.Next;
    TDataBasis::Write(record);
    record.Param3 = BetriebsmodusUmschaltung;
    record.Param4 = ReglerBetriebsart;
    record.Param5 = ReglerBedienungSperrbar;
    record.Param6 = ReglerAbschalten;
    record.Param8 = UmschaltungHeizenKuehlen;
    record.Param9 = BetriebsartNachReset;
    record.Param10 = AutomatischesSendenUmschaltung;
    record.Param11 = FrostschutzAutomatik;
    record.Param12 = VerzoegerungFensterstatus;
    record.Param13 = FrostschutzdauerAutomatik;
    record.Param14 = ZyklischesSendenUmschaltung;
    record.Param15 = Regelkreise;
    record.Param16 = ArtHeizregelung;
    record.Param17 = ArtHeizung;
    record.Param18 = ArtKuehlregelung;
    record.Param19 = ArtKuehlung;
    record.Bool3 = Ja(Ventilschutz);
    record.Bool4 = Ja(StellgrHeizenKuehlenGemObjekt);
    record.Bool5 = Ja(SperrobjektZusatzstufe);

    // The three additional records are written in a fixed order. When one cannot be had, the rest
    // is not written, and InitFromDB stops at the same place.
    TRecordChainWriter kette(*this, MainWindow(), record, oldNext);
    TDatenStruktur* erster = kette.Next();
    if (!erster)
        return;
    SchreibeSatz(*erster, FelderHeizen, RegelparameterHeizen);
    SchreibeSatz(*erster, FelderKuehlen, RegelparameterKuehlen);
    erster->Param10 = ArtZusatzstufeHeizen;
    erster->Param11 = ArtZusatzstufeKuehlen;
    erster->Param12 = ArtZusatzheizung;
    erster->Param13 = ArtZusatzkuehlung;
    erster->Param14 = FrostHitzeschutz;

    TDatenStruktur* zweiter = kette.Next();
    if (!zweiter)
        return;
    SchreibeSatz(*zweiter, FelderZusatzheizen, RegelparameterZusatzheizen);
    SchreibeSatz(*zweiter, FelderZusatzkuehlen, RegelparameterZusatzkuehlen);

    TDatenStruktur* dritter = kette.Next();
    if (!dritter)
        return;
    dritter->Param2 = ArtHeizregelungRk2;
    dritter->Param3 = ArtKuehlregelungRk2;
    dritter->Param4 = ArtHeizungRk2;
    dritter->Param5 = ArtKuehlungRk2;
    SchreibeSatz(*dritter, FelderHeizenRk2, RegelparameterHeizenRk2);
    SchreibeSatz(*dritter, FelderKuehlenRk2, RegelparameterKuehlenRk2);
    // Param15 and Bool1 of the third record hold the fan-stage settings, outside the circuit-2
    // fields.
    dritter->Param15 = ObjekttypLuefterstufen;
    dritter->Bool1 = Ja(LuefterstufenAnzeige);
}

void TReglerFunktion::InitFromDB(const TDatenStruktur& record)
{
    LOG_FKT_START("TReglerFunktion::InitFromDB");
    TDataBasis::InitFromDB(record);
    BetriebsmodusUmschaltung = AlsWahl<TEnumBetriebsmodusUmschaltung>(record.Param3);
    ReglerBetriebsart = AlsWahl<TEnumReglerBetriebsart>(record.Param4);
    ReglerBedienungSperrbar = AlsWahl<TEnumReglerBedienungSperrbar>(record.Param5);
    ReglerAbschalten = AlsWahl<TEnumReglerAbschalten>(record.Param6);
    UmschaltungHeizenKuehlen = AlsWahl<TEnumUmschaltungHeizenKuehlen>(record.Param8);
    BetriebsartNachReset = AlsWahl<TEnumBetriebsartNachReset>(record.Param9);
    AutomatischesSendenUmschaltung = AlsWahl<TEnumAutomatischesSendenUmschaltung>(record.Param10);
    FrostschutzAutomatik = AlsWahl<TEnumFrostschutzAutomatik>(record.Param11);
    VerzoegerungFensterstatus = record.Param12;
    FrostschutzdauerAutomatik = record.Param13;
    ZyklischesSendenUmschaltung = record.Param14;
    Regelkreise = AlsWahl<TEnumRegelkreise>(record.Param15);
    ArtHeizregelung = AlsWahl<TEnumArtRegelung>(record.Param16);
    ArtHeizung = AlsWahl<TEnumArtHeizung>(record.Param17);
    ArtKuehlregelung = AlsWahl<TEnumArtRegelung>(record.Param18);
    ArtKuehlung = AlsWahl<TEnumArtKuehlung>(record.Param19);
    Ventilschutz = ToEnumBool(record.Bool3);
    StellgrHeizenKuehlenGemObjekt = ToEnumBool(record.Bool4);
    SperrobjektZusatzstufe = ToEnumBool(record.Bool5);
    // ArtRegelung has no field of its own and is taken from the heating type;
    // ArtRegelungZusatzstufe is taken from the additional heating stage in the same way.
    ArtRegelung = ArtHeizregelung;

    TRecordChainReader kette(*this, record);
    const TDatenStruktur* erster = kette.Next();
    // A chain that ends early leaves the members of the unread records at the values they had
    // before.
    if (!erster)
        return;
    LeseSatz(*erster, FelderHeizen, RegelparameterHeizen);
    LeseSatz(*erster, FelderKuehlen, RegelparameterKuehlen);
    ArtZusatzstufeHeizen = AlsWahl<TEnumArtRegelung>(erster->Param10);
    ArtZusatzstufeKuehlen = AlsWahl<TEnumArtRegelung>(erster->Param11);
    ArtZusatzheizung = AlsWahl<TEnumArtHeizung>(erster->Param12);
    ArtZusatzkuehlung = AlsWahl<TEnumArtKuehlung>(erster->Param13);
    FrostHitzeschutz = AlsWahl<TEnumFrostHitzeschutz>(erster->Param14);
    ArtRegelungZusatzstufe = ArtZusatzstufeHeizen;

    const TDatenStruktur* zweiter = kette.Next();
    if (!zweiter)
        return;
    LeseSatz(*zweiter, FelderZusatzheizen, RegelparameterZusatzheizen);
    LeseSatz(*zweiter, FelderZusatzkuehlen, RegelparameterZusatzkuehlen);

    const TDatenStruktur* dritter = kette.Next();
    if (!dritter)
        return;
    ArtHeizregelungRk2 = AlsWahl<TEnumArtRegelung>(dritter->Param2);
    ArtKuehlregelungRk2 = AlsWahl<TEnumArtRegelung>(dritter->Param3);
    ArtHeizungRk2 = AlsWahl<TEnumArtHeizung>(dritter->Param4);
    ArtKuehlungRk2 = AlsWahl<TEnumArtKuehlung>(dritter->Param5);
    LeseSatz(*dritter, FelderHeizenRk2, RegelparameterHeizenRk2);
    LeseSatz(*dritter, FelderKuehlenRk2, RegelparameterKuehlenRk2);
    ObjekttypLuefterstufen = AlsWahl<TEnumObjekttypLuefterstufen>(dritter->Param15);
    LuefterstufenAnzeige = ToEnumBool(dritter->Bool1);
}

// Global parameters.

void TReglerFunktion::SetGlobalParameter()
{
    LOG_FKT_START("TReglerFunktion::SetGlobalParameter");
    ClearGlobalParameterMap();
    // The declaration stops at the first parameter that cannot be had.
    [[maybe_unused]] const bool alle =
        DeclareGlobalParameter(4, {5, 6}) && DeclareGlobalParameter(5, {4, 6}) && DeclareGlobalParameter(6, {4, 5})
        && DeclareGlobalParameter(7) && DeclareGlobalParameter(8) && DeclareGlobalParameter(10, {11, 12})
        && DeclareGlobalParameter(11, {10, 12}) && DeclareGlobalParameter(12, {10, 11}) && DeclareGlobalParameter(13)
        && DeclareGlobalParameter(14) && DeclareGlobalParameter(19, {4, 5, 6, 21, 20})
        && DeclareGlobalParameter(20, {4, 5, 6, 19, 21}) && DeclareGlobalParameter(21, {4, 5, 6, 19, 20})
        && DeclareGlobalParameter(22, {7}) && DeclareGlobalParameter(23, {8}) && DeclareGlobalParameter(25, {26, 27})
        && DeclareGlobalParameter(26, {25, 27}) && DeclareGlobalParameter(27, {25, 26}) && DeclareGlobalParameter(28)
        && DeclareGlobalParameter(29) && DeclareGlobalParameter(30, {10, 11, 12, 48, 49})
        && DeclareGlobalParameter(48, {10, 11, 12, 30, 49}) && DeclareGlobalParameter(49, {10, 11, 12, 30, 48})
        && DeclareGlobalParameter(31, {13}) && DeclareGlobalParameter(32, {14}) && DeclareGlobalParameter(33, {51, 52})
        && DeclareGlobalParameter(51, {33, 52}) && DeclareGlobalParameter(52, {33, 51}) && DeclareGlobalParameter(34)
        && DeclareGlobalParameter(35) && DeclareGlobalParameter(61, {62, 63}) && DeclareGlobalParameter(62, {61, 63})
        && DeclareGlobalParameter(63, {61, 62}) && DeclareGlobalParameter(64) && DeclareGlobalParameter(65)
        && DeclareGlobalParameter(67, {68, 69}) && DeclareGlobalParameter(68, {67, 69})
        && DeclareGlobalParameter(69, {67, 68}) && DeclareGlobalParameter(70) && DeclareGlobalParameter(71)
        && DeclareGlobalParameter(39) && DeclareGlobalParameter(40) && DeclareGlobalParameter(42)
        && DeclareGlobalParameter(43) && DeclareGlobalParameter(44) && DeclareGlobalParameter(45)
        && DeclareGlobalParameter(46);
}

int TReglerFunktion::WriteGlobalParameter(TRecordTable* table, TDatenStruktur* target, std::string& message)
{
    LOG_FKT_START("TReglerFunktion::WriteGlobalParameter");
    if (!table || !target)
        return -9;
    // A device with another controller structure is left alone.
    if (target->Param15 != Regelkreise || target->Param4 != ReglerBetriebsart)
        return 0;

    // The main record's values go first, before the chain is checked; an invalid chain then
    // answers -9 with these values already written.
    WriteParameter(target->Param17, ArtHeizung, tagArtHeizung);
    WriteParameter(target->Param19, ArtKuehlung, tagArtKuehlung);
    WriteParameter(target->Param11, FrostschutzAutomatik, tagFrostschutzAutomatik);
    WriteParameter(target->Param13, FrostschutzdauerAutomatik, tagFrostschutzdauerAutomatik);
    WriteParameter(target->Param12, VerzoegerungFensterstatus, tagVerzoegerungFensterstatus);
    WriteParameter(target->Param9, BetriebsartNachReset, tagBetriebsartNachReset);
    WriteParameter(target->Param10, AutomatischesSendenUmschaltung, tagAutomatischesSendenUmschaltung);
    WriteParameter(target->Param14, ZyklischesSendenUmschaltung, tagZyklischesSendenUmschaltung);
    WriteParameter(target->Bool3, Ja(Ventilschutz), tagVentilschutz);

    const TGlobalParameterTarget kette(table, target);
    if (!kette.IsValid())
        return -9;

    TDatenStruktur* erster = kette.Record(1, message);
    // A missing record answers 0, with the message as Record left it; whatever was written into
    // earlier records stays.
    if (!erster)
        return 0;
    // Heizen(*this) and its like supply each stage's parameter set together with the tags of its
    // rows, so every value goes by its own tag.
    SchreibeSatzGlobal(*this, *erster, FelderHeizen, Heizen(*this));
    SchreibeSatzGlobal(*this, *erster, FelderKuehlen, Kuehlen(*this));
    WriteParameter(erster->Param12, ArtZusatzheizung, tagArtZusatzheizung);
    WriteParameter(erster->Param13, ArtZusatzkuehlung, tagArtZusatzkuehlung);

    TDatenStruktur* zweiter = kette.Record(2, message);
    if (!zweiter)
        return 0;
    SchreibeSatzGlobal(*this, *zweiter, FelderZusatzheizen, Zusatzheizen(*this));
    SchreibeSatzGlobal(*this, *zweiter, FelderZusatzkuehlen, Zusatzkuehlen(*this));

    TDatenStruktur* dritter = kette.Record(3, message);
    if (!dritter)
        return 0;
    // The third record gets circuit 2's heating and cooling kinds and parameter sets, whatever the
    // number of circuits.
    WriteParameter(dritter->Param4, ArtHeizungRk2, tagArtHeizungRk2);
    SchreibeSatzGlobal(*this, *dritter, FelderHeizenRk2, HeizenRk2(*this));
    WriteParameter(dritter->Param5, ArtKuehlungRk2, tagArtKuehlungRk2);
    SchreibeSatzGlobal(*this, *dritter, FelderKuehlenRk2, KuehlenRk2(*this));

    // Only a complete pass clears the message and answers 4.
    message.clear();
    return 4;
}
