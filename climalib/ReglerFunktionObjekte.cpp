/*
 * Builds the object requests of the controller function from its current settings and sends them
 * so that communication objects are switched on or off. Each group method turns one set of
 * settings into requests, and remove selects the values that drop the group. ObjectRequests chains
 * the groups in the order of the Objektanfragen table, and CreateObjects, DeleteObjects and
 * GetOwnFacts all use that chain. The Modify methods resend a single group after a setting has
 * changed, asking the user first where ask is set. The structure changes at the end run the
 * device's table updates first, then switch the heating, cooling and lock objects in an order that
 * depends on the operating type.
 */
#include "climalib/ReglerFunktion.h"

#include "platform/TraceLog.h"

#include <array>
#include <list>

// The communication objects of the controller function: what each group requests for the
// current values, and the changes of structure that switch them.

using namespace T_DB_EnumReglerFunktion;

namespace {

using F = TReglerFunktion;

// The object statements in the order CreateObjects and DeleteObjects set them: the heating and
// the cooling objects once for each of the three stages that may have them.
constexpr std::array Objektanfragen{&F::BetriebsmodusUmschaltungObjekte,
                                    &F::HeizObjekte,
                                    &F::HeizObjekte,
                                    &F::HeizObjekte,
                                    &F::KuehlObjekte,
                                    &F::KuehlObjekte,
                                    &F::KuehlObjekte,
                                    &F::BedienungSperrObjekte,
                                    &F::SperrObjekte,
                                    &F::FensterstatusObjekte,
                                    &F::HeizenKuehlenUmschaltungObjekte,
                                    &F::StandardObjekte,
                                    &F::ZusatzstufeSperrObjekte,
                                    &F::LuefterstufenObjekte};

// Object lists of the questions before objects go.
std::list<int> Objektnummern(const TReglerObjektwerte::TObjekte& objekte)
{
    // Keeps the order of objekte and keeps duplicates, so the question lists each number as it
    // stands in the table.
    std::list<int> nummern;
    for (const TReglerObjekt& objekt : objekte)
        nummern.push_back(objekt.Objektnummer);
    return nummern;
}

// Heating numbers first, then cooling numbers, then the switch-over object and both status
// objects; ModifyStellgrHeizenKuehlenGemObjekt asks about this list before it changes the heating
// and cooling objects.
std::list<int> StellgroessenObjekte()
{
    std::list<int> nummern = Objektnummern(TReglerObjektwerte::Heizobjekte);
    // splice moves the nodes of the temporary cooling list onto the end without copying them, so
    // the heating numbers stay in front.
    nummern.splice(nummern.end(), Objektnummern(TReglerObjektwerte::Kuehlobjekte));
    nummern.push_back(TReglerObjektwerte::HeizenKuehlenUmschaltung.Objektnummer);
    nummern.push_back(TReglerObjektwerte::StatusHeizen);
    nummern.push_back(TReglerObjektwerte::StatusKuehlen);
    return nummern;
}

// The additional-stage lock object is added in front because ModifyReglerBetriebsart also switches
// it through ModifySperrobjektZusatzstufe.
std::list<int> BetriebsartObjekte()
{
    std::list<int> nummern = StellgroessenObjekte();
    nummern.push_front(TReglerObjektwerte::SperrobjektZusatzstufe.Objektnummer);
    return nummern;
}

// Adds the setpoint, setpoint shift and room temperature numbers; ModifyRegelkreise asks about
// this list once and then updates the setpoint and room temperature tables without asking again.
std::list<int> RegelkreisObjekte()
{
    std::list<int> nummern = BetriebsartObjekte();
    nummern.push_back(TReglerObjektwerte::SollwertRk2);
    nummern.push_back(TReglerObjektwerte::SollwertVerschiebungRk2);
    nummern.push_back(TReglerObjektwerte::Raumtemperatur);
    return nummern;
}

} // namespace

// Communication objects.

TDataBasis::TObjectRequest TReglerFunktion::Anfrage(const TReglerObjekt& objekt, int wert)
{
    // The object number is narrowed to 16 bits for the request, and the position base is passed
    // along with it.
    return {static_cast<std::int16_t>(objekt.Objektnummer), wert, objekt.Positionsbasis};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::Anfragen(const TReglerObjektwerte::TObjekte& objekte,
                                                                  const TReglerObjektwerte::TWerte& werte)
{
    std::vector<TObjectRequest> anfragen;
    anfragen.reserve(objekte.size());
    // Pairs objekte[i] with werte[i] by index, so werte must hold at least as many values as
    // objekte has entries; the result has one request per object, in the order of objekte.
    for (std::size_t i = 0; i < objekte.size(); ++i)
        anfragen.push_back(Anfrage(objekte[i], werte[i]));
    return anfragen;
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::ObjectRequests(bool remove) const
{
    std::vector<TObjectRequest> anfragen;
    // Calls each member through its pointer and appends its requests, so the heating and cooling
    // groups each appear three times, in table order.
    for (const auto objekte : Objektanfragen) {
        const std::vector<TObjectRequest> teil = (this->*objekte)(remove);
        anfragen.insert(anfragen.end(), teil.begin(), teil.end());
    }
    return anfragen;
}

bool TReglerFunktion::CreateObjects()
{
    LOG_FKT_START("TReglerFunktion::CreateObjects");
    // ask is false, so creating the objects never puts a question to the user.
    return RequestObjects(ObjectRequests(false), false);
}

bool TReglerFunktion::DeleteObjects()
{
    LOG_FKT_START("TReglerFunktion::DeleteObjects");
    // The same chain with remove set, again without a question to the user.
    return RequestObjects(ObjectRequests(true), false);
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::BetriebsmodusUmschaltungObjekte(bool remove) const
{
    // umschaltung is 1 for switching by value, 2 for switching by switch, and 0 for any other mode
    // or on remove. Only the first mode needs the value object, so wert is 1 just then. Example:
    // bmuUeberSchalten gives the requests (Umschaltung, 2) and (Wert, 0).
    int umschaltung = 0;
    if (!remove && BetriebsmodusUmschaltung == bmuUeberWert)
        umschaltung = 1;
    else if (!remove && BetriebsmodusUmschaltung == bmuUeberSchalten)
        umschaltung = 2;
    const int wert = umschaltung == 1 ? 1 : 0;
    return {Anfrage(TReglerObjektwerte::BetriebsmodusUmschaltung, umschaltung),
            Anfrage(TReglerObjektwerte::BetriebsmodusWert, wert)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::HeizObjekte(bool remove) const
{
    // The values for both stages come from StufenWahl. On remove, a default-constructed TWerte is
    // passed instead, and Anfragen still reads it once for each heating object.
    return Anfragen(TReglerObjektwerte::Heizobjekte,
                    remove ? TReglerObjektwerte::TWerte{} : TReglerObjektwerte::Heizen(StufenWahl()));
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::KuehlObjekte(bool remove) const
{
    return Anfragen(TReglerObjektwerte::Kuehlobjekte,
                    remove ? TReglerObjektwerte::TWerte{} : TReglerObjektwerte::Kuehlen(StufenWahl()));
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::BedienungSperrObjekte(bool remove) const
{
    // Requests 1 only when the operation lock goes over an object and remove is not set.
    return {Anfrage(TReglerObjektwerte::BedienungSperre, !remove && ReglerBedienungSperrbar == rbsUeberObjekt ? 1 : 0)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::SperrObjekte(bool remove) const
{
    return {Anfrage(TReglerObjektwerte::ReglerSperre, !remove && ReglerAbschalten == raUeberObjekt ? 1 : 0)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::FensterstatusObjekte(bool remove) const
{
    return {Anfrage(TReglerObjektwerte::Fensterstatus, !remove && FrostHitzeschutz == fhsUeberFensterstatus ? 1 : 0)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::HeizenKuehlenUmschaltungObjekte(bool remove) const
{
    int wert = 0;
    // The switch-over object is only wanted when the controller both heats and cools. The value is
    // 1 for automatic switching and 2 for switching over the object. It is 0 for any other mode,
    // for a controller with a single mode, and on remove.
    if (!remove && HeizenUndKuehlen()) {
        if (UmschaltungHeizenKuehlen == uhkAutomatisch)
            wert = 1;
        else if (UmschaltungHeizenKuehlen == uhkUeberObjekt)
            wert = 2;
    }
    return {Anfrage(TReglerObjektwerte::HeizenKuehlenUmschaltung, wert)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::StandardObjekte(bool remove) const
{
    // Only remove turns this object off; in every other case it is requested with 1.
    return {Anfrage(TReglerObjektwerte::Standard, remove ? 0 : 1)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::ZusatzstufeSperrObjekte(bool remove) const
{
    int wert = 0;
    // Two control circuits take precedence and give 2, whatever SperrobjektZusatzstufe says.
    // Otherwise the value is 1 only when the lock is chosen and the operating type has an
    // additional stage. Example: rbaGrundZusatzKuehlen with the lock chosen gives 1, while
    // rbaKuehlen gives 0.
    if (!remove && ZweiRegelkreise())
        wert = 2;
    else if (!remove && Ja(SperrobjektZusatzstufe)
             && (ReglerBetriebsart == rbaGrundZusatzHeizen || ReglerBetriebsart == rbaGrundZusatzKuehlen
                 || ReglerBetriebsart == rbaGrundZusatzHeizenKuehlen))
        wert = 1;
    return {Anfrage(TReglerObjektwerte::SperrobjektZusatzstufe, wert)};
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktion::LuefterstufenObjekte(bool remove) const
{
    int wert = 0;
    // The value is 1 for three 1-bit objects and 2 for one byte object. It is 0 when the display
    // is off or when the object type is anything else.
    if (!remove && Ja(LuefterstufenAnzeige)) {
        if (ObjekttypLuefterstufen == olDreiMalEinBit)
            wert = 1;
        else if (ObjekttypLuefterstufen == olEinByte)
            wert = 2;
    }
    return {Anfrage(TReglerObjektwerte::Luefterstufen, wert)};
}

bool TReglerFunktion::ModifyBetriebsmodusUmschaltungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyBetriebsmodusUmschaltungObjekte");
    // Asks about both mode objects whenever ask is set, and a refusal returns false with nothing
    // sent. The requests then go out with ask false, so the user is not asked twice.
    if (ask
        && !CheckIfDeleteObjectsAllowed({TReglerObjektwerte::BetriebsmodusUmschaltung.Objektnummer,
                                         TReglerObjektwerte::BetriebsmodusWert.Objektnummer}))
        return false;
    return RequestObjects(BetriebsmodusUmschaltungObjekte(remove), false);
}

bool TReglerFunktion::ModifyArtHeizregelungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtHeizregelungObjekte");
    // The question covers every heating object number, because the whole heating group is resent.
    if (ask && !CheckIfDeleteObjectsAllowed(Objektnummern(TReglerObjektwerte::Heizobjekte)))
        return false;
    return RequestObjects(HeizObjekte(remove), false);
}

bool TReglerFunktion::ModifyArtKuehlregelungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtKuehlregelungObjekte");
    if (ask && !CheckIfDeleteObjectsAllowed(Objektnummern(TReglerObjektwerte::Kuehlobjekte)))
        return false;
    return RequestObjects(KuehlObjekte(remove), false);
}

bool TReglerFunktion::ModifyArtHeizregelungRk2Objekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtHeizregelungRk2Objekte");
    // Shares the heating object group, so it resends all heating objects and asks about all of
    // them.
    return ModifyArtHeizregelungObjekte(remove, ask);
}

bool TReglerFunktion::ModifyArtZusatzstufeHeizenObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtZusatzstufeHeizenObjekte");
    // Also maps to the heating group, so the question and the requests are those of
    // ModifyArtHeizregelungObjekte.
    return ModifyArtHeizregelungObjekte(remove, ask);
}

bool TReglerFunktion::ModifyArtRegelungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtRegelungObjekte");
    // Maps to the heating group as well; no cooling objects are resent here.
    return ModifyArtHeizregelungObjekte(remove, ask);
}

bool TReglerFunktion::ModifyArtRegelungZusatzstufeObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtRegelungZusatzstufeObjekte");
    // Maps to the heating group as well, with the same question and the same requests.
    return ModifyArtHeizregelungObjekte(remove, ask);
}

bool TReglerFunktion::ModifyArtKuehlregelungRk2Objekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtKuehlregelungRk2Objekte");
    // Shares the cooling object group, so it resends all cooling objects.
    return ModifyArtKuehlregelungObjekte(remove, ask);
}

bool TReglerFunktion::ModifyArtZusatzstufeKuehlenObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyArtZusatzstufeKuehlenObjekte");
    // Also maps to the cooling group.
    return ModifyArtKuehlregelungObjekte(remove, ask);
}

bool TReglerFunktion::ModifyReglerBedienungSperrObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyReglerBedienungSperrObjekte");
    // Here ask is handed on to RequestObjects rather than checked against a list of numbers first,
    // unlike the heating and cooling groups.
    return RequestObjects(BedienungSperrObjekte(remove), ask);
}

bool TReglerFunktion::ModifyReglerSperrObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyReglerSperrObjekte");
    return RequestObjects(SperrObjekte(remove), ask);
}

bool TReglerFunktion::ModifyFensterstatusObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyFensterstatusObjekte");
    return RequestObjects(FensterstatusObjekte(remove), ask);
}

bool TReglerFunktion::ModifyHeizenKuehlenUmschaltungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyHeizenKuehlenUmschaltungObjekte");
    return RequestObjects(HeizenKuehlenUmschaltungObjekte(remove), ask);
}

bool TReglerFunktion::ModifyReglerStandardObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyReglerStandardObjekte");
    // Only a removal with ask set leads to the question; adding the object resends it without
    // asking.
    if (remove && ask && !CheckIfDeleteObjectsAllowed({TReglerObjektwerte::Standard.Objektnummer}))
        return false;
    return RequestObjects(StandardObjekte(remove), false);
}

bool TReglerFunktion::ModifySperrobjektZusatzstufe(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifySperrobjektZusatzstufe");
    return RequestObjects(ZusatzstufeSperrObjekte(remove), ask);
}

bool TReglerFunktion::ModifyLuefterstufenAnzeigeObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyLuefterstufenAnzeigeObjekte");
    return RequestObjects(LuefterstufenObjekte(remove), ask);
}

// Structure changes. A step that fails makes the answer false, also when later steps succeed.

bool TReglerFunktion::ModifyStellgrHeizenKuehlenGemObjekt(bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyStellgrHeizenKuehlenGemObjekt");
    // Asks one question for all actuating-value objects. The output table is then brought in line
    // before any object request, so a failed update returns before any object changes.
    if (ask && !CheckIfDeleteObjectsAllowed(StellgroessenObjekte()))
        return false;
    if (!CallUpdateTableStellgroessenStatusAusgabe(false))
        return false;
    // A controller with a single mode has no shared value to switch, so it returns true right
    // after the table update.
    if (!HeizenUndKuehlen())
        return true;
    // With separate values, both the heating and the cooling objects are resent. With a shared
    // value, the cooling objects are removed first and then the heating objects are resent.
    // Because of &&, a failed first step skips the second.
    if (!Ja(StellgrHeizenKuehlenGemObjekt))
        return ModifyArtHeizregelungObjekte(false, false) && ModifyArtKuehlregelungObjekte(false, false);
    return ModifyArtKuehlregelungObjekte(true, false) && ModifyArtHeizregelungObjekte(false, false);
}

void TReglerFunktion::GemeinsameArtenVonHeizen()
{
    // Copies the heating type into the general and the cooling type. Only
    // rbaGrundZusatzHeizenKuehlen also copies the additional-stage heating type into the two
    // additional-stage types; other operating types leave those as they are.
    ArtRegelung = ArtHeizregelung;
    ArtKuehlregelung = ArtHeizregelung;
    if (ReglerBetriebsart == rbaGrundZusatzHeizenKuehlen) {
        ArtRegelungZusatzstufe = ArtZusatzstufeHeizen;
        ArtZusatzstufeKuehlen = ArtZusatzstufeHeizen;
    }
}

bool TReglerFunktion::FrageBetriebsartObjekte()
{
    return CheckIfDeleteObjectsAllowed(BetriebsartObjekte());
}

bool TReglerFunktion::ModifyReglerBetriebsart(bool ask)
{
    LOG_FKT_START("TReglerFunktion::ModifyReglerBetriebsart");
    if (ask && !FrageBetriebsartObjekte())
        return false;
    if (!CallUpdateTableStellgroessenStatusAusgabe(false))
        return false;
    // The lock object is switched first, and its result is held rather than returned, so the stage
    // step below still runs when this step fails.
    const bool sperrobjekt = ModifySperrobjektZusatzstufe(false, false);
    bool stufen = true;
    // Heating types remove the cooling objects and then resend the heating ones, and cooling types
    // do the reverse. Types with both modes resend both groups. Any other value leaves stufen
    // true.
    switch (ReglerBetriebsart) {
    case rbaHeizen:
    case rbaGrundZusatzHeizen:
        stufen = ModifyArtKuehlregelungObjekte(true, false) && ModifyArtHeizregelungObjekte(false, false);
        break;
    case rbaKuehlen:
    case rbaGrundZusatzKuehlen:
        stufen = ModifyArtHeizregelungObjekte(true, false) && ModifyArtKuehlregelungObjekte(false, false);
        break;
    case rbaHeizenUndKuehlen:
    case rbaGrundZusatzHeizenKuehlen:
        stufen = ModifyArtHeizregelungObjekte(false, false) && ModifyArtKuehlregelungObjekte(false, false);
        break;
    }
    if (!sperrobjekt || !stufen)
        return false;
    // Reached only when both steps above succeeded; the switch-over object is removed exactly when
    // HeizenUndKuehlen() is false.
    return ModifyHeizenKuehlenUmschaltungObjekte(!HeizenUndKuehlen(), false);
}

bool TReglerFunktion::ModifyRegelkreise()
{
    LOG_FKT_START("TReglerFunktion::ModifyRegelkreise");
    // Asks once for the whole RegelkreisObjekte list; every later step passes ask as false.
    if (!CheckIfDeleteObjectsAllowed(RegelkreisObjekte()))
        return false;
    // The pages brought in line below are there: a refusal comes before the first object step.
    if (!CallDevice(UDM_CHECK_UPDATE_TABLES, 1))
        return false;
    ModifySperrobjektZusatzstufe(false, false); // switched again below
    // ModifyReglerBetriebsart(false) skips its own question, since its numbers are already in
    // RegelkreisObjekte. The setpoint and room temperature tables are updated only if it succeeds,
    // and each one only if the step before it succeeded.
    return ModifyReglerBetriebsart(false) && CallUpdateTableSollwerte(false)
           && CallUpdateTableRaumtemperaturMessung(false);
}

TDataBasis::TOwnFacts TReglerFunktion::GetOwnFacts() const
{
    // Pairs the objects that CreateObjects would request with ChainOf(3).
    return {ObjectsMadeBy(ObjectRequests(false)), ChainOf(3)};
}
