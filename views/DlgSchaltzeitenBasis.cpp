/*
 * Carries the switching-time dialog that the two editors derive from: it builds the time edit, day
 * groups, day boxes, the list over TSchaltzeitenModell, the row buttons and OK, Cancel and Help.
 * Each user action goes through Aktion, which reads the time edit's text and selection into the
 * core, runs the action, and then lets Aktualisieren show the whole core state again, calling the
 * derived AktualisiereEigene last. While Zeigt is set, signals raised by that refresh are ignored.
 * Resizing only grows the list and moves controls down and right from the fixed pixel layout kept
 * in Orte.
 */
#include "views/DlgSchaltzeitenBasis.h"

#include "texts/Spredit.h"
#include "platform/Cp1252.h"
#include "views/Mnemonics.h"
#include "views/SchaltzeitenModell.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

using platform::ToQString;
using namespace schaltzeit;
using views::MakeMnemonicsUnique;

namespace {

QPushButton* Knopf(QWidget* parent, const char* name, const QRect& platz)
{
    // No button becomes default on getting focus, so Enter in the dialog does not press whichever
    // button last had focus; Enter in the time edit is handled by ZeitTaste.
    auto* knopf = new QPushButton(parent);
    knopf->setObjectName(QLatin1String(name));
    knopf->setGeometry(platz);
    knopf->setAutoDefault(false);
    return knopf;
}

} // namespace

// TSchaltzeitenKernHalter comes first among the bases, so KernBesitz owns the core before Kern is
// bound to it, and the reference stays valid for the dialog's life.
TDlgSchaltzeitenBasis::TDlgSchaltzeitenBasis(QWidget* owner, std::unique_ptr<TSchaltzeitenKern> kern,
                                             const TPlaetze& plaetze, const std::vector<int>& spaltenBreiten)
    : TSchaltzeitenKernHalter{std::move(kern)},
      QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      Kern(*KernBesitz),
      Orte(plaetze),
      SpaltenBreiten(spaltenBreiten)
{
    QFont schrift = font();
    // A fixed pixel size, so text fits the fixed pixel rectangles of the layout.
    schrift.setPixelSize(11);
    setFont(schrift);
    // The dialog never shrinks below the client size the layout was made for.
    setMinimumSize(plaetze.Client);
    resize(plaetze.Client);

    GrpBoxSchaltzeiten = new QGroupBox(this);
    GrpBoxSchaltzeiten->setObjectName(QStringLiteral("GrpBoxSchaltzeiten"));
    GrpBoxSchaltzeiten->setGeometry(plaetze.GrpBoxSchaltzeiten);
    // Order matters: BaueListe places the list and BaueKnoepfe the buttons that Anordnen and
    // PlaceHint read; until both have run, Anordnen returns at once.
    BaueEingabe();
    BaueListe(plaetze, spaltenBreiten);
    BaueKnoepfe(plaetze);
}

QToolButton* TDlgSchaltzeitenBasis::Pfeil(QWidget* parent, const char* name, Qt::ArrowType richtung, const QRect& platz)
{
    auto* pfeil = new QToolButton(parent);
    pfeil->setObjectName(QLatin1String(name));
    pfeil->setArrowType(richtung);
    pfeil->setGeometry(platz);
    // No focus, so a click leaves the focus, and the edit's selection, where they were;
    // auto-repeat keeps stepping while the button is held.
    pfeil->setFocusPolicy(Qt::NoFocus);
    pfeil->setAutoRepeat(true);
    return pfeil;
}

TDlgSchaltzeitenBasis::~TDlgSchaltzeitenBasis()
{
    Zeigt = true; // what the widgets do while they go is no user action
}

void TDlgSchaltzeitenBasis::BaueEingabe()
{
    using namespace Spredit;
    auto* uhrzeit = new QGroupBox(ToQString(Text9168), GrpBoxSchaltzeiten);
    uhrzeit->setObjectName(QStringLiteral("GrpBoxUhrzeit"));
    uhrzeit->setGeometry(8, 16, 193, 49);
    EdtUhrzeit = new QLineEdit(uhrzeit);
    EdtUhrzeit->setObjectName(QStringLiteral("EdtUhrzeit"));
    EdtUhrzeit->setGeometry(8, 20, 49, 21);
    EdtUhrzeit->setContextMenuPolicy(Qt::NoContextMenu);
    EdtUhrzeit->setDragEnabled(false);
    EdtUhrzeit->setAcceptDrops(false);
    EdtUhrzeit->installEventFilter(this);
    ZeitHoch = Pfeil(uhrzeit, "UpDownZeitHoch", Qt::UpArrow, {57, 20, 16, 11});
    ZeitRunter = Pfeil(uhrzeit, "UpDownZeitRunter", Qt::DownArrow, {57, 31, 16, 10});
    // fokus is taken before the click's Aktion and tells the core whether the edit had focus.
    // Afterwards focus returns to the edit, whose FocusIn goes to ZeitBetreten outside Aktion, so
    // the field is shown again from the core.
    const auto pfeil = [this](bool hoch) {
        return [this, hoch] {
            const bool fokus = EdtUhrzeit->hasFocus();
            Aktion([this, hoch, fokus] { Kern.ZeitPfeil(hoch, fokus); });
            EdtUhrzeit->setFocus(Qt::OtherFocusReason);
            ZeigeZeitFeld();
        };
    };
    connect(ZeitHoch, &QToolButton::clicked, this, pfeil(true));
    connect(ZeitRunter, &QToolButton::clicked, this, pfeil(false));

    RdGrpTage = new QGroupBox(ToQString(Text9167), GrpBoxSchaltzeiten);
    RdGrpTage->setObjectName(QStringLiteral("RdGrpTage"));
    RdGrpTage->setGeometry(8, 72, 193, 137);
    const std::array<const std::string*, 4> gruppen{&Text9154, &Text9166, &Text9169, &Text9171};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(ToQString(*gruppen[static_cast<std::size_t>(i)]), RdGrpTage);
        radio->setObjectName(QStringLiteral("RdGrpTage%1").arg(i));
        // Rows 29 px apart: 18, 47, 76, 105.
        radio->setGeometry(8, 18 + 29 * i, 128, 20);
        connect(radio, &QRadioButton::clicked, this, [this, i] { Aktion([this, i] { Kern.RdGrpTageClick(i); }); });
        TagesGruppen[static_cast<std::size_t>(i)] = radio;
    }
    const std::array<const std::string*, 7> tage{&Text9162, &Text9157, &Text9161, &Text9158,
                                                 &Text9160, &Text9163, &Text9164};
    const std::array<const char*, 7> namen{"ChkBoxMontag",  "ChkBoxDienstag", "ChkBoxMittwoch", "ChkBoxDonnerstag",
                                           "ChkBoxFreitag", "ChkBoxSamstag",  "ChkBoxSonntag"};
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(ToQString(*tage[static_cast<std::size_t>(i)]), GrpBoxSchaltzeiten);
        box->setObjectName(QLatin1String(namen[static_cast<std::size_t>(i)]));
        box->setLayoutDirection(Qt::RightToLeft); // the text left of the box
        // 16 px apart, Monday at y 88 down to Sunday at 184.
        box->setGeometry(144, 88 + 16 * i, 41, 17);
        connect(box, &QCheckBox::clicked, this,
                [this, i](bool angehakt) { Aktion([this, i, angehakt] { Kern.ChkBoxClick(i, angehakt); }); });
        ChkBoxTage[static_cast<std::size_t>(i)] = box;
    }

    LblFreieSpeicherplaetze = new QLabel(GrpBoxSchaltzeiten);
    LblFreieSpeicherplaetze->setObjectName(QStringLiteral("LblFreieSpeicherplaetze"));
    LblFreieSpeicherplaetze->move(8, 280);
    // Left of the list's buttons; a longer hint wraps above their bottom.
    LblFreieSpeicherplaetze->setWordWrap(true);
}

void TDlgSchaltzeitenBasis::BaueListe(const TPlaetze& plaetze, const std::vector<int>& spaltenBreiten)
{
    LvSchaltzeiten = new QTreeView(GrpBoxSchaltzeiten);
    LvSchaltzeiten->setObjectName(QStringLiteral("LvSchaltzeiten"));
    LvSchaltzeiten->setGeometry(208, 16, plaetze.ListeBreite, 249);
    LvSchaltzeiten->setRootIsDecorated(false);
    LvSchaltzeiten->setItemsExpandable(false);
    LvSchaltzeiten->setUniformRowHeights(true);
    // Several whole rows can be picked; LeseAuswahl passes their row numbers to the core.
    LvSchaltzeiten->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LvSchaltzeiten->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvSchaltzeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays with the core: a header click only reports the column.
    LvSchaltzeiten->setSortingEnabled(false);
    Modell = new TSchaltzeitenModell(Kern, this);
    LvSchaltzeiten->setModel(Modell);
    QHeaderView* kopf = LvSchaltzeiten->header();
    kopf->setSectionsClickable(true);
    kopf->setSortIndicatorShown(false);
    kopf->setStretchLastSection(false);
    kopf->setMinimumSectionSize(1);
    // The given widths apply from column 0; PasseSpaltenAn later treats them as minimums for the
    // other columns.
    for (std::size_t spalte = 0; spalte < spaltenBreiten.size(); ++spalte)
        kopf->resizeSection(static_cast<int>(spalte), spaltenBreiten[spalte]);
    kopf->setSectionResizeMode(0, QHeaderView::Fixed); // "Nr." stays one pixel wide
    connect(kopf, &QHeaderView::sectionClicked, this,
            [this](int spalte) { Aktion([this, spalte] { Kern.LvSchaltzeitenColumnClick(spalte); }); });
    connect(LvSchaltzeiten->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Ignored during Aktualisieren, whose own select call would otherwise read the selection
        // back into the core while it is being set from it.
        if (!Zeigt)
            Aktion([this] { LeseAuswahl(); });
    });
    connect(LvSchaltzeiten, &QTreeView::doubleClicked, this,
            [this] { Aktion([this] { Kern.LvSchaltzeitenDblClick(); }); });
}

void TDlgSchaltzeitenBasis::BaueKnoepfe(const TPlaetze& plaetze)
{
    using namespace Spredit;
    const int breite = plaetze.ListenKnoepfeBreite;
    BtnAdd = Knopf(GrpBoxSchaltzeiten, "BtnAdd", {plaetze.ListenKnoepfeLinks[0], 272, breite, 25});
    BtnDelete = Knopf(GrpBoxSchaltzeiten, "BtnDelete", {plaetze.ListenKnoepfeLinks[1], 272, breite, 25});
    BtnEdit = Knopf(GrpBoxSchaltzeiten, "BtnEdit", {plaetze.ListenKnoepfeLinks[2], 272, breite, 25});
    connect(BtnAdd, &QPushButton::clicked, this, [this] { Aktion([this] { Kern.BtnAddClick(); }); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] {
        Aktion([this] { Kern.BtnDeleteClick(); });
        // Focus goes back to the list after the rows are deleted.
        LvSchaltzeiten->setFocus(Qt::OtherFocusReason);
    });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { Aktion([this] { Kern.BtnEditClick(); }); });

    auto* download = new QGroupBox(this);
    download->setObjectName(QStringLiteral("GrpBoxDownload"));
    download->setGeometry(plaetze.GrpBoxDownload);
    GrpBoxDownload = download;
    ChkBoxSchaltzeitenUeberschreiben = new QCheckBox(ToQString(Text9021), download);
    ChkBoxSchaltzeitenUeberschreiben->setObjectName(QStringLiteral("ChkBoxSchaltzeitenUeberschreiben"));
    ChkBoxSchaltzeitenUeberschreiben->setGeometry(8, 16, 353, 17);
    connect(ChkBoxSchaltzeitenUeberschreiben, &QCheckBox::clicked, this,
            [this](bool angehakt) { Kern.SetUeberschreiben(angehakt); });

    QPushButton* ok = Knopf(this, "BtnOk", plaetze.OkCancelHelp[0]);
    ok->setText(ToQString(Text9011));
    QPushButton* abbrechen = Knopf(this, "BtnCancel", plaetze.OkCancelHelp[1]);
    abbrechen->setText(ToQString(Text9008));
    QPushButton* hilfe = Knopf(this, "BtnHelp", plaetze.OkCancelHelp[2]);
    hilfe->setText(ToQString(Text9012));
    hilfe->setEnabled(false);
    OkCancelHelp = {ok, abbrechen, hilfe};
    connect(ok, &QPushButton::clicked, this, [this] {
        bool genommen = false;
        // done(1) only when the core accepts OK; otherwise the dialog stays open, showing what
        // Aktualisieren set.
        Aktion([this, &genommen] { genommen = Kern.BtnOkClick(); });
        if (genommen)
            done(1);
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] { done(2); });
}

void TDlgSchaltzeitenBasis::reject()
{
    // Escape and the close button end the dialog with 2, as Cancel does.
    done(2);
}

char TDlgSchaltzeitenBasis::ZeitTrenner()
{
    // The first non-letter ASCII character of the locale's short time format is the separator,
    // e.g. ':' in "HH:mm" or '.' in "h.mm"; ':' when there is none.
    for (const QChar zeichen : QLocale().timeFormat(QLocale::ShortFormat))
        if (!zeichen.isLetter() && zeichen.unicode() < 0x80)
            return static_cast<char>(zeichen.unicode());
    return ':';
}

void TDlgSchaltzeitenBasis::LeseZeitFeld()
{
    const QString text = EdtUhrzeit->text();
    // Start and length follow the selection when there is one, else the caret with length 0: text
    // "12:30" with "30" selected gives {"12:30", 3, 2}.
    const int start = EdtUhrzeit->hasSelectedText() ? EdtUhrzeit->selectionStart() : EdtUhrzeit->cursorPosition();
    const int laenge = EdtUhrzeit->hasSelectedText() ? static_cast<int>(EdtUhrzeit->selectedText().size()) : 0;
    Kern.SetZeitFeld({platform::FromQString(text), start, laenge});
}

void TDlgSchaltzeitenBasis::ZeigeZeitFeld()
{
    const TZeitFeld& feld = Kern.ZeitFeld();
    const QString text = ToQString(feld.Text);
    // The same-text check keeps setText from resetting the caret and selection before they are set
    // below.
    if (EdtUhrzeit->text() != text)
        EdtUhrzeit->setText(text);
    if (feld.SelLength > 0)
        EdtUhrzeit->setSelection(feld.SelStart, feld.SelLength);
    else
        EdtUhrzeit->setCursorPosition(feld.SelStart);
}

void TDlgSchaltzeitenBasis::LeseAuswahl()
{
    std::vector<int> zeilen;
    for (const QModelIndex& index : LvSchaltzeiten->selectionModel()->selectedRows())
        zeilen.push_back(index.row());
    Kern.SetAuswahl(std::move(zeilen));
}

void TDlgSchaltzeitenBasis::Aktion(const std::function<void()>& aktion)
{
    // Actions raised while the dialog fills its own widgets, or while it is destroyed, do nothing.
    if (Zeigt)
        return;
    // The core first gets the edit's current text and caret, so the action sees what was typed.
    LeseZeitFeld();
    aktion();
    Aktualisieren();
}

void TDlgSchaltzeitenBasis::Aktualisieren()
{
    // Zeigt is held for the whole refresh and cleared only at its end.
    Zeigt = true;
    setWindowTitle(ToQString(Kern.Fenstertitel()));
    ZeigeZeitFeld();

    for (int i = 0; i < 4; ++i)
        TagesGruppen[static_cast<std::size_t>(i)]->setChecked(Kern.TagesGruppe() == i);
    for (int i = 0; i < 7; ++i) {
        QCheckBox* box = ChkBoxTage[static_cast<std::size_t>(i)];
        box->setChecked(Kern.Tage()[static_cast<std::size_t>(i)]);
        box->setEnabled(Kern.TageAktiv());
    }

    Modell->Neu();
    PasseSpaltenAn();
    // The view's selection follows the editor's where they differ (after deleting or sorting).
    QItemSelectionModel* gewaehlt = LvSchaltzeiten->selectionModel();
    std::vector<int> gezeigt;
    for (const QModelIndex& index : gewaehlt->selectedRows())
        gezeigt.push_back(index.row());
    // Sorted before the comparison; e.g. view rows 3 and 1 give {1, 3}, which matches a core
    // selection {1, 3} and leaves the view alone.
    std::sort(gezeigt.begin(), gezeigt.end());
    if (gezeigt != Kern.Auswahl()) {
        QItemSelection auswahl;
        for (const int zeile : Kern.Auswahl())
            auswahl.select(Modell->index(zeile, 0), Modell->index(zeile, Modell->columnCount() - 1));
        gewaehlt->select(auswahl, QItemSelectionModel::ClearAndSelect);
        if (!Kern.Auswahl().empty())
            gewaehlt->setCurrentIndex(Modell->index(Kern.Auswahl().front(), 0), QItemSelectionModel::NoUpdate);
    }
    LvSchaltzeiten->setEnabled(Kern.ListeAktiv());

    // Held times are shown, marked so; the reason is their hint.
    const QString grund = ToQString(Kern.Sperrgrund());
    // An empty reason shows the free-slot text and clears both tooltips.
    LblFreieSpeicherplaetze->setText(grund.isEmpty() ? ToQString(Kern.FreieSpeicherplaetze())
                                                     : QStringLiteral("Nur lesbar: Einstellungen besch\u00E4digt"));
    LblFreieSpeicherplaetze->setToolTip(grund);
    LvSchaltzeiten->setToolTip(grund);
    // Placed after the text changes, since the label's height depends on its wrapped text.
    PlaceHint();
    BtnAdd->setText(ToQString(Kern.HinzufuegenText()));
    BtnAdd->setVisible(Kern.HinzufuegenSichtbar());
    BtnAdd->setEnabled(Kern.HinzufuegenAktiv());
    BtnDelete->setText(ToQString(Kern.LoeschenText()));
    BtnDelete->setEnabled(Kern.LoeschenAktiv());
    BtnEdit->setText(ToQString(Kern.BearbeitenText()));
    BtnEdit->setEnabled(Kern.BearbeitenAktiv());
    // The captions share Alt letters ("&Benutzerdefiniert" and "Ü&bernehmen", "Wochen&ende" and
    // "B&earbeiten"): the day groups and OK/Cancel keep theirs, the row buttons move on.
    std::vector<QAbstractButton*> knoepfe(TagesGruppen.begin(), TagesGruppen.end());
    knoepfe.insert(knoepfe.end(), {OkCancelHelp[0], OkCancelHelp[1], BtnAdd, BtnDelete, BtnEdit, OkCancelHelp[2]});
    MakeMnemonicsUnique(knoepfe);
    ChkBoxSchaltzeitenUeberschreiben->setChecked(Kern.Ueberschreiben());
    // The derived class's own controls come last, still under Zeigt.
    AktualisiereEigene();
    Zeigt = false;
}

void TDlgSchaltzeitenBasis::PasseSpaltenAn()
{
    QHeaderView* kopf = LvSchaltzeiten->header();
    QScrollBar* senkrecht = LvSchaltzeiten->verticalScrollBar();
    // Needed width: two frames, the vertical scroll bar when it is shown, and every column.
    int noetig = 2 * LvSchaltzeiten->frameWidth() + (senkrecht->isVisible() ? senkrecht->width() : 0);
    for (int spalte = 0; spalte < Modell->columnCount(); ++spalte) {
        if (spalte > 0) {
            // Columns after the fixed first one fit their contents but never go below the given
            // width.
            LvSchaltzeiten->resizeColumnToContents(spalte);
            const std::size_t index = static_cast<std::size_t>(spalte);
            if (index < SpaltenBreiten.size() && kopf->sectionSize(spalte) < SpaltenBreiten[index])
                kopf->resizeSection(spalte, SpaltenBreiten[index]);
        }
        noetig += kopf->sectionSize(spalte);
    }
    // The dialog grows by the shortfall, and resizeEvent then widens the list by as much: a 353 px
    // list needing 370 px in a 572 px dialog makes the dialog 589 px wide, so dx is 17 and the
    // list becomes 353 + 17.
    if (noetig > LvSchaltzeiten->width())
        resize(width() + noetig - LvSchaltzeiten->width(), height());
}

void TDlgSchaltzeitenBasis::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Each resize lays out the controls again from Orte.
    Anordnen();
}

void TDlgSchaltzeitenBasis::PlaceHint()
{
    // dy is how much taller the dialog is than its client; the width is the list's left edge less
    // 12 px, or 196 before the list exists.
    const int dy = std::max(0, height() - Orte.Client.height());
    const int width = LvSchaltzeiten ? LvSchaltzeiten->x() - 12 : 196;
    const int height = LblFreieSpeicherplaetze->heightForWidth(width);
    const int bottom = BtnAdd ? BtnAdd->geometry().bottom() : 296 + dy;
    LblFreieSpeicherplaetze->resize(width, height);
    // The label stays at y 280 + dy unless its wrapped height would pass the add button's bottom;
    // then its bottom meets that line: with the button's bottom at 296, a 39 px label goes to 258.
    LblFreieSpeicherplaetze->move(8, std::min(280 + dy, bottom + 1 - height));
}

void TDlgSchaltzeitenBasis::Anordnen()
{
    // Resize events can come before BaueListe and BaueKnoepfe have run.
    if (!LvSchaltzeiten || !GrpBoxDownload)
        return;
    const int dx = std::max(0, width() - Orte.Client.width());
    const int dy = std::max(0, height() - Orte.Client.height());
    // Growth dx widens and dy heightens the switching-time group and the list; the row buttons
    // move down by dy, and OK, Cancel and Help move by both.
    GrpBoxSchaltzeiten->setGeometry(Orte.GrpBoxSchaltzeiten.adjusted(0, 0, dx, dy));
    LvSchaltzeiten->setGeometry(208, 16, Orte.ListeBreite + dx, 249 + dy);
    for (QPushButton* knopf : {BtnAdd, BtnDelete, BtnEdit})
        knopf->move(knopf->x(), 272 + dy);
    PlaceHint();
    GrpBoxDownload->setGeometry(Orte.GrpBoxDownload.translated(0, dy).adjusted(0, 0, dx, 0));
    for (std::size_t i = 0; i < OkCancelHelp.size(); ++i)
        OkCancelHelp[i]->setGeometry(Orte.OkCancelHelp[i].translated(dx, dy));
}

bool TDlgSchaltzeitenBasis::ZeitTaste(QKeyEvent* event)
{
    // Ctrl+A selects through the core, which then shows the whole field selected.
    if (event->matches(QKeySequence::SelectAll)) {
        Aktion([this] { Kern.ZeitAllesWaehlen(); });
        return true;
    }
    TZeitTaste taste = TZeitTaste::Andere;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter adds the row as "Hinzufügen" does where it can; otherwise it takes the time.
        // Held times refuse it with their reason.
        if (Kern.Gesperrt())
            Aktion([this] { Kern.BtnAddClick(); });
        else if (BtnAdd->isVisible() && BtnAdd->isEnabled())
            BtnAdd->click();
        else
            Aktion([this] { Kern.ZeitVerlassen(); });
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false; // focus and the dialog's own keys
    case Qt::Key_Up:
        taste = TZeitTaste::Hoch;
        break;
    case Qt::Key_Down:
        taste = TZeitTaste::Runter;
        break;
    case Qt::Key_Backspace:
        taste = TZeitTaste::Rueckschritt;
        break;
    case Qt::Key_Left:
        taste = TZeitTaste::Links;
        break;
    case Qt::Key_Right:
        taste = TZeitTaste::Rechts;
        break;
    case Qt::Key_Delete:
        taste = TZeitTaste::Entfernen;
        break;
    case Qt::Key_Home:
        taste = TZeitTaste::Pos1;
        break;
    case Qt::Key_End:
        taste = TZeitTaste::Ende;
        break;
    default: {
        // Other keys: printable ASCII without Ctrl or Alt goes to the core as a character, and
        // every other key is swallowed.
        const QString text = event->text();
        if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x80
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const char zeichen = static_cast<char>(text[0].unicode());
            Aktion([this, zeichen] { Kern.ZeitZeichen(zeichen); });
        }
        return true;
    }
    }
    // The core answers whether the key should go on; in that case the filter returns false and the
    // line edit handles the key itself.
    bool weiter = false;
    Aktion([this, taste, &weiter] { weiter = Kern.ZeitTaste(taste); });
    return !weiter;
}

bool TDlgSchaltzeitenBasis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdtUhrzeit) {
        // Every key press in the time edit is decided in ZeitTaste.
        if (event->type() == QEvent::KeyPress)
            return ZeitTaste(static_cast<QKeyEvent*>(event));
        const bool betreten = event->type() == QEvent::FocusIn
                              && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
                              && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        // Entering by focus from within the window, or by a mouse press, tells the core directly,
        // without Aktion or a refresh.
        if (betreten || event->type() == QEvent::MouseButtonPress)
            Kern.ZeitBetreten();
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
            // Leaving for another window or a popup does not count as leaving the edit.
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                Aktion([this] { Kern.ZeitVerlassen(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
