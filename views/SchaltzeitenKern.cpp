/*
 * Holds the shared state of the switching-time editors and carries out the dialog's actions on it.
 * Rows live in ZeilenListe in display order, and the selection is a sorted list of row indices
 * that sorting and deleting keep in step with the rows. Time input is forwarded to TZeitEingabe,
 * and the day boxes are guarded by TageHandler. On "&Ok" the steps run in a fixed order: a pending
 * edit goes into its row, then the list into the map, then the flags into the device, and then the
 * maps into the objects.
 */
#include "views/SchaltzeitenKern.h"

#include "texts/Spredit.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/MainWindowMessages.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>

namespace schaltzeit {
namespace {

// Case-insensitive comparison of two texts, as the list compares its text columns.
int CompareText(const std::string& a, const std::string& b)
{
    // Compares byte by byte after toupper; when one text is a prefix of the other, the shorter
    // comes first, so "ab" sorts before "AB1".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Vergleich(int a, int b)
{
    return a == b ? 0 : (a > b ? 1 : -1);
}

using TFlags = std::array<bool, 6>;

} // namespace

TSchaltzeitenKern::TSchaltzeitenKern(TArt art, TDeviceInstanz* device, const TZeitEingabe& zeitEingabe)
    : Device(device), Art(std::move(art)), Eingabe(zeitEingabe)
{
    // The field starts out showing the initial current time. Calling RdGrpTageClick with
    // user-defined is what first sets TageHandler, so ChkBoxClick stays ignored until here.
    Feld = Eingabe.Zeige(AktuelleZeit);
    RdGrpTageClick(tgBenutzerdefiniert);
}

TSchaltzeitenKern::~TSchaltzeitenKern() = default;

std::string TSchaltzeitenKern::SpaltenTitel(int spalte) const
{
    switch (spalte) {
    case 0:
        return Spredit::Text9025;
    case 1:
        return Spredit::Text9028;
    case 2:
        return Spredit::Text9027;
    default:
        return EigenerSpaltentitel(spalte);
    }
}

std::string TSchaltzeitenKern::Ueberschrift(int spalte) const
{
    // Sternchen is set only by a column click, so the initial sort by time shows no mark.
    std::string text = SpaltenTitel(spalte);
    if (Sternchen && spalte == SortColumn)
        text += " *";
    return text;
}

std::string TSchaltzeitenKern::Spaltentext(const TSchaltzeitZeile& zeile, int spalte) const
{
    switch (spalte) {
    case 0:
        // New or changed rows carry -1 here.
        return std::to_string(zeile.Nummer);
    case 1:
        return Eingabe.GetTimeString({zeile.Stunde, zeile.Minute});
    case 2:
        return GetDaysStringFromEnum(zeile.Wochentag);
    default:
        return EigenerSpaltentext(zeile, spalte);
    }
}

void TSchaltzeitenKern::SetAuswahl(std::vector<int> zeilen)
{
    // Sorting and de-duplicating keep the ascending invariant that SortiereListe's binary_search
    // and BtnDeleteClick's reverse erase depend on. With 5 rows, {3, 1, 3, 20} becomes {1, 3}.
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    std::erase_if(zeilen, [this](int zeile) { return zeile < 0 || zeile >= Belegt(); });
    AuswahlListe = std::move(zeilen);
}

int TSchaltzeitenKern::LvSchaltzeitenCompare(const TSchaltzeitZeile& a, const TSchaltzeitZeile& b) const
{
    int ergebnis = 0;
    switch (SortColumn) {
    case 0:
        ergebnis = Vergleich(a.Nummer, b.Nummer);
        break;
    case 1:
        // Times are compared as minutes since midnight, so 7:05 (425) comes before 13:00 (780).
        ergebnis = Vergleich(a.Stunde * 60 + a.Minute, b.Stunde * 60 + b.Minute);
        break;
    default:
        // The day column and the subclass columns are compared by their shown text, ignoring case.
        ergebnis = CompareText(Spaltentext(a, SortColumn), Spaltentext(b, SortColumn));
        break;
    }
    return SortDescending ? -ergebnis : ergebnis;
}

void TSchaltzeitenKern::SortiereListe()
{
    // Sorts indices rather than rows so that each old index can be mapped to its new place. The
    // stable sort keeps equal rows in their previous order.
    std::vector<std::size_t> folge(ZeilenListe.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    std::stable_sort(folge.begin(), folge.end(), [this](std::size_t a, std::size_t b) {
        return LvSchaltzeitenCompare(ZeilenListe[a], ZeilenListe[b]) < 0;
    });
    std::vector<TSchaltzeitZeile> sortiert;
    sortiert.reserve(folge.size());
    std::vector<int> auswahl;
    for (std::size_t neu = 0; neu < folge.size(); ++neu) {
        sortiert.push_back(std::move(ZeilenListe[folge[neu]]));
        // A row that was selected stays selected at its new index; because neu increases, the new
        // selection is ascending again. For rows at 9:00 and 7:00 with {0} selected, folge is {1,
        // 0} and the selection becomes {1}.
        if (std::binary_search(AuswahlListe.begin(), AuswahlListe.end(), static_cast<int>(folge[neu])))
            auswahl.push_back(static_cast<int>(neu));
    }
    ZeilenListe = std::move(sortiert);
    AuswahlListe = std::move(auswahl);
}

void TSchaltzeitenKern::LvSchaltzeitenColumnClick(int spalte)
{
    LOG_FKT_START("TSchaltzeitenKern::LvSchaltzeitenColumnClick");
    // Indices outside the editor's column count are ignored.
    if (spalte < 0 || spalte >= AnzahlSpalten())
        return;
    if (spalte == SortColumn) {
        SortDescending = !SortDescending;
    } else {
        SortColumn = spalte;
        SortDescending = false;
    }
    Sternchen = true;
    const platform::TCursorHourGlass sanduhr;
    SortiereListe();
}

void TSchaltzeitenKern::RdGrpTageClick(int gruppe)
{
    // The boxes are changed with TageHandler off, so box updates made here are not taken as
    // clicks.
    TageHandler = false;
    Gruppe = gruppe;
    if (gruppe == tgBenutzerdefiniert) {
        // In edit mode a row holds a single code, so going back to user-defined ticks only the
        // remembered day; when GemerkterTag is -1, no box is ticked.
        if (EditMode)
            ClearAllDayChkBox(GemerkterTag);
    } else {
        TageBoxen = TageDerGruppe(gruppe);
    }
    TageHandler = true;
}

void TSchaltzeitenKern::ChkBoxClick(int tag, bool angehakt)
{
    if (!TageHandler || tag < 0 || tag > 6)
        return;
    // Outside edit mode the box simply takes its new state.
    TageBoxen[static_cast<std::size_t>(tag)] = angehakt;
    if (EditMode)
        ClearAllDayChkBox(tag);
}

void TSchaltzeitenKern::ClearAllDayChkBox(int tag)
{
    TageHandler = false;
    TageBoxen = {};
    if (tag >= 0 && tag <= 6)
        TageBoxen[static_cast<std::size_t>(tag)] = true;
    TageHandler = true;
}

bool TSchaltzeitenKern::ZeitTaste(TZeitTaste taste)
{
    // Any key ends a typed run, so the next character goes through Zeichen on its own.
    NeueEingabe = false;
    EingabeAnfang.reset();
    const TZeitSchritt schritt = Eingabe.Taste(Feld, taste, AktuelleZeit);
    Feld = schritt.Feld;
    AktuelleZeit = schritt.Zeit;
    return schritt.Weiter;
}

void TSchaltzeitenKern::ZeitZeichen(char zeichen)
{
    // The first character after entering the field or Ctrl+A records the field as it was, and the
    // run starts again from there.
    if (NeueEingabe) {
        EingabeAnfang = Feld;
        Getippt.clear();
        NeueEingabe = false;
    }
    if (!EingabeAnfang) {
        Feld = Eingabe.Zeichen(Feld, zeichen, AktuelleZeit).Feld;
        return;
    }
    Getippt += zeichen;
    // The whole run is applied again to the starting field each time, so every digit typed
    // rebuilds the time from scratch.
    Feld = Eingabe.Tippe(*EingabeAnfang, Getippt);
}

void TSchaltzeitenKern::ZeitAllesWaehlen()
{
    EingabeAnfang.reset();
    Feld.SelStart = 0;
    Feld.SelLength = static_cast<int>(Feld.Text.size());
    NeueEingabe = true;
}

void TSchaltzeitenKern::ZeitPfeil(bool hoch, bool hatFokus)
{
    EingabeAnfang.reset();
    const TZeitSchritt schritt = Eingabe.Pfeil(Feld, hatFokus, hoch);
    Feld = schritt.Feld;
    AktuelleZeit = schritt.Zeit;
}

void TSchaltzeitenKern::ZeitVerlassen()
{
    EingabeAnfang.reset();
    // CheckTime turns the text into the time, and the field is then redrawn from that time.
    AktuelleZeit = Eingabe.CheckTime(Feld.Text);
    Feld = Eingabe.Zeige(AktuelleZeit);
}

bool TSchaltzeitenKern::ZeitUebernehmen()
{
    // As on leaving the field: the next digits typed start a new time at the hour.
    const bool gueltig = Eingabe.LeseZeit(Feld.Text).has_value();
    ZeitVerlassen();
    return gueltig;
}

int TSchaltzeitenKern::Benoetigt() const
{
    // A group, or hand-ticked boxes that match a group, need a single code. Otherwise one slot is
    // needed per code: Mo, Tu and Sa need 3; Mo to Fr plus Sa need 2 ({8, 6}).
    if (Gruppe != tgBenutzerdefiniert || GetGrpWochentage(TageBoxen) != tgBenutzerdefiniert)
        return 1;
    return static_cast<int>(GetListEnumWochentag(TageBoxen).size());
}

std::string TSchaltzeitenKern::FreieSpeicherplaetze() const
{
    // With 14 slots, 5 rows and Mo plus Sa ticked, the numbers read "9/2".
    return Spredit::Text9159 + " " + std::to_string(Art.AnzahlSlots - Belegt()) + "/" + std::to_string(Benoetigt());
}

bool TSchaltzeitenKern::HinzufuegenAktiv() const
{
    // Adding requires the needed slots to fit and at least one day to be ticked; with no day
    // ticked the day text is empty.
    return !EditMode && !Gesperrt() && Belegt() + Benoetigt() <= Art.AnzahlSlots
           && !GetDaysStringFromChkBx(TageBoxen).empty();
}

std::string TSchaltzeitenKern::Fenstertitel() const
{
    // The held state takes precedence over edit mode in the title.
    if (Gesperrt())
        return Titel() + " [nur lesbar]";
    return EditMode ? Titel() + " [" + TitelZusatz() + "]" : Titel();
}

std::string TSchaltzeitenKern::SperrgrundVon(const TDataBasis* objekt) const
{
    // Without a device or an object there is no held function and the reason is empty.
    const TDataBasis* gehalten = Device && objekt ? Device->HeldFunctions().HeldFunctionOf(objekt, false) : nullptr;
    return gehalten ? THeldFunctions::HeldChangeRefusal(*gehalten) : std::string();
}

bool TSchaltzeitenKern::Verweigert() const
{
    const std::string grund = Sperrgrund();
    if (grund.empty())
        return false;
    // The reason is shown as a warning box before true is returned.
    platform::MessageBox(grund, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

std::string TSchaltzeitenKern::HinzufuegenText() const
{
    return Spredit::Text9007;
}

std::string TSchaltzeitenKern::LoeschenText() const
{
    return EditMode ? Spredit::Text9008 : Spredit::Text9009;
}

std::string TSchaltzeitenKern::BearbeitenText() const
{
    return EditMode ? Spredit::Text9006 : Spredit::Text9010;
}

std::vector<TSchaltzeitZeile> TSchaltzeitenKern::GetSchaltDaten() const
{
    TSchaltzeitZeile vorlage;
    vorlage.Stunde = static_cast<std::int16_t>(AktuelleZeit.Stunde);
    vorlage.Minute = static_cast<std::int16_t>(AktuelleZeit.Minute);
    // Nummer stays -1, which marks the rows as coming from the editor. Mo plus Sa at 7:30 give two
    // rows with codes 1 and 6 and the same value.
    EingabeInZeile(vorlage);
    std::vector<TSchaltzeitZeile> zeilen;
    for (const std::int16_t code : GetListEnumWochentag(TageBoxen)) {
        zeilen.push_back(vorlage);
        zeilen.back().Wochentag = code;
    }
    return zeilen;
}

void TSchaltzeitenKern::BtnAddClick()
{
    LOG_FKT_START("TSchaltzeitenKern::BtnAddClick");
    // A refusal is checked first so that its message always appears; the time is taken last, and
    // only when adding is enabled.
    if (Verweigert() || !HinzufuegenAktiv() || !ZeitUebernehmen())
        return;
    for (TSchaltzeitZeile& zeile : GetSchaltDaten())
        ZeilenListe.push_back(std::move(zeile));
    // Otherwise the new rows stay at the end of the list.
    if (Art.SortiertNachHinzufuegen)
        SortiereListe();
}

void TSchaltzeitenKern::BtnDeleteClick()
{
    LOG_FKT_START("TSchaltzeitenKern::BtnDeleteClick");
    if (Verweigert())
        return;
    if (EditMode) {
        BearbeitenVerlassen();
        return;
    }
    if (AuswahlListe.empty())
        return;
    const int index = AuswahlListe.front();
    // Rows are erased from the highest index down so that each erase leaves the lower indices
    // valid. This relies on AuswahlListe being ascending.
    for (auto it = AuswahlListe.rbegin(); it != AuswahlListe.rend(); ++it)
        ZeilenListe.erase(ZeilenListe.begin() + *it);
    AuswahlListe.clear();
    if (!ZeilenListe.empty())
        AuswahlListe.push_back(std::min(index, Belegt() - 1));
}

void TSchaltzeitenKern::BtnEditClick()
{
    LOG_FKT_START("TSchaltzeitenKern::BtnEditClick");
    if (Verweigert())
        return;
    if (EditMode) {
        // An invalid time keeps the editor in edit mode with the row unchanged.
        if (!ZeitUebernehmen())
            return;
        // The input first: leaving edit mode takes the extra mode entry away.
        SetSchaltDatenToList();
        BearbeitenVerlassen();
        return;
    }
    // Editing starts only when exactly one row is selected.
    if (AuswahlListe.size() != 1)
        return;
    EditMode = true;
    SetSchaltDaten(ZeilenListe[static_cast<std::size_t>(AuswahlListe.front())]);
}

void TSchaltzeitenKern::LvSchaltzeitenDblClick()
{
    if (!AuswahlListe.empty())
        BtnEditClick();
}

void TSchaltzeitenKern::BearbeitenVerlassen()
{
    EditMode = false;
    BearbeitenBeendet();
}

void TSchaltzeitenKern::SetSchaltDaten(const TSchaltzeitZeile& zeile)
{
    AktuelleZeit = {zeile.Stunde, zeile.Minute};
    Feld = Eingabe.Zeige(AktuelleZeit);
    TageHandler = false;
    GemerkterTag = -1;
    Gruppe = tgBenutzerdefiniert;
    TageBoxen = {};
    if (zeile.Wochentag >= 1 && zeile.Wochentag <= 7) {
        // The single day is remembered so that a later switch back to user-defined ticks it again.
        GemerkterTag = zeile.Wochentag - 1;
        TageBoxen[static_cast<std::size_t>(GemerkterTag)] = true;
    } else if (zeile.Wochentag == 8) {
        RdGrpTageClick(tgWerktage);
    } else if (zeile.Wochentag == 9) {
        RdGrpTageClick(tgWochenende);
    } else if (zeile.Wochentag == 10) {
        RdGrpTageClick(tgTaeglich);
    }
    TageHandler = true;
    ZeigeEingabe(zeile);
}

void TSchaltzeitenKern::SetSchaltDatenToList()
{
    if (AuswahlListe.empty())
        return;
    const std::vector<TSchaltzeitZeile> neu = GetSchaltDaten();
    // With no day ticked, no row is produced and the selected row keeps its old content.
    if (neu.empty())
        return;
    // Only the first row is written, and its Nummer becomes -1. In edit mode the boxes yield one
    // code.
    ZeilenListe[static_cast<std::size_t>(AuswahlListe.front())] = neu.front();
}

void TSchaltzeitenKern::FillLvSchaltzeiten(std::vector<TSchaltzeitZeile> zeilen)
{
    ZeilenListe = std::move(zeilen);
    // The old indices would point into the replaced rows, so the selection is dropped.
    AuswahlListe.clear();
}

std::vector<TSchaltzeitZeile> TSchaltzeitenKern::ZeilenFuerSlots() const
{
    // Rows beyond the slot count are not written back; with 16 rows and 14 slots, the first 14
    // take the slots.
    const std::size_t anzahl = std::min(ZeilenListe.size(), static_cast<std::size_t>(Art.AnzahlSlots));
    return {ZeilenListe.begin(), ZeilenListe.begin() + static_cast<std::ptrdiff_t>(anzahl)};
}

void TSchaltzeitenKern::GetSystemFlags()
{
    const auto* talvo = dynamic_cast<const TDeviceInstanzTalvo*>(Device);
    // For any other device the box keeps its value.
    if (!talvo)
        return;
    TFlags flags{};
    talvo->GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    // The box is ticked when any owned flag is set. Every index in EigeneFlags must lie in 0..5.
    UeberschreibenBox = std::any_of(Art.EigeneFlags.begin(), Art.EigeneFlags.end(),
                                    [&flags](int n) { return flags[static_cast<std::size_t>(n)]; });
}

bool TSchaltzeitenKern::SetSystemFlags()
{
    auto* talvo = dynamic_cast<TDeviceInstanzTalvo*>(Device);
    if (!talvo)
        return false;
    TFlags flags{};
    talvo->GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    const TFlags before = flags;
    // Only the owned flags take the box's value; the device's other flags are written back as they
    // were read.
    for (const int n : Art.EigeneFlags)
        flags[static_cast<std::size_t>(n)] = UeberschreibenBox;
    // The device is written only when an owned flag actually changed.
    if (flags == before)
        return false;
    talvo->SetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    return true;
}

void TSchaltzeitenKern::SendSetModified() const
{
    // Without a device or main form, nothing is sent.
    if (Device && Device->MainForm)
        platform::SendMessage(Device->MainForm->GetHandle(), WM_USER_SETMODIFIED, 0, 0);
}

bool TSchaltzeitenKern::BtnOkClick()
{
    LOG_FKT_START("TSchaltzeitenKern::BtnOkClick");
    if (Gesperrt()) {
        // Nothing of held switching times is taken; the flags stay as they are.
        if (MapsUebernehmen())
            SendSetModified();
        return true;
    }
    if (EditMode) {
        // An invalid time returns false before anything is written.
        if (!ZeitUebernehmen())
            return false;
        SetSchaltDatenToList();
        BearbeitenVerlassen();
    }
    // The list must be written into the map before MapsUebernehmen copies the maps.
    UpdateMapSchaltDaten();
    // The flags are set into a variable first, so SetSystemFlags runs whatever MapsUebernehmen
    // returns, and MapsUebernehmen in turn is always called.
    const bool flagsChanged = SetSystemFlags();
    if (MapsUebernehmen() || flagsChanged)
        SendSetModified();
    return true;
}

} // namespace schaltzeit
