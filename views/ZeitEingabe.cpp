/*
 * Parses, formats and edits time-of-day text for an input field, in 24-hour form or, with
 * ZwoelfStunden, in 12-hour form ending in a lowercase 'a' or 'p'. The field layout is fixed: hour
 * digits at 0 and 1, the separator Trenner at 2, minutes at 3 and 4, and the suffix at 5. Taste,
 * Zeichen and Schritt never change anything in place: they take the field (text plus selection)
 * and a TUhrzeit and return a TZeitSchritt with the new field, the new time and a flag. Tippe
 * replays a typed string through Zeichen, and Pfeil checks the text with CheckTime before
 * stepping.
 */
#include "views/ZeitEingabe.h"

#include "texts/Spredit.h"
#include "platform/UiService.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace schaltzeit {
namespace {

bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// One or two digits from position i on; none when there is no digit.
std::optional<int> Zahl(const std::string& text, std::size_t& i)
{
    if (i >= text.size() || !IstZiffer(text[i]))
        return std::nullopt;
    // At most two digits are read: for "123" it returns 12 and leaves i on the 3.
    int wert = text[i++] - '0';
    if (i < text.size() && IstZiffer(text[i]))
        wert = wert * 10 + (text[i++] - '0');
    return wert;
}

std::string Zweistellig(int wert)
{
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%02d", wert);
    return puffer;
}

int Umlauf(int wert, int schritt, int anzahl)
{
    // The second modulo brings negative steps back into range: Umlauf(0, -1, 24) gives (-1 + 24) %
    // 24 = 23.
    return ((wert + schritt) % anzahl + anzahl) % anzahl;
}

} // namespace

std::string TZeitEingabe::GetTimeString(const TUhrzeit& zeit) const
{
    if (!ZwoelfStunden)
        return Zweistellig(zeit.Stunde) + Trenner + Zweistellig(zeit.Minute);
    // Hours 0 and 12 show as 12, and 13 shows as 1. For example, 0:05 becomes "12", the separator,
    // then "05a".
    const int stunde = zeit.Stunde % 12 == 0 ? 12 : zeit.Stunde % 12;
    // The suffix is a single lowercase letter, while ParseTime wants "AM" or "PM"; LeseZeit
    // bridges the two.
    return Zweistellig(stunde) + Trenner + Zweistellig(zeit.Minute) + (zeit.Stunde < 12 ? "a" : "p");
}

std::optional<TUhrzeit> TZeitEingabe::ParseTime(const std::string& text) const
{
    std::size_t i = 0;
    // Only leading spaces are skipped; the separator must follow the hour directly.
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::optional<int> stunde = Zahl(text, i);
    if (!stunde || i >= text.size() || text[i] != Trenner)
        return std::nullopt;
    ++i;
    const std::optional<int> minute = Zahl(text, i);
    // Minutes above 59 fail here; the hour's range depends on the suffix checked below.
    if (!minute || *minute > 59)
        return std::nullopt;
    std::string rest = text.substr(i);
    while (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    for (char& c : rest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Without a suffix the text is read as 24-hour time, 0 to 23.
    if (rest.empty())
        return *stunde <= 23 ? std::optional<TUhrzeit>{TUhrzeit{*stunde, *minute}} : std::nullopt;
    if ((rest != "AM" && rest != "PM") || *stunde < 1 || *stunde > 12)
        return std::nullopt;
    // 12AM gives 0, 12PM gives 12 and 1PM gives 13.
    return TUhrzeit{*stunde % 12 + (rest == "PM" ? 12 : 0), *minute};
}

std::optional<TUhrzeit> TZeitEingabe::LeseZeit(const std::string& text) const
{
    std::string gross = text;
    for (char& c : gross)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An A anywhere keeps the first five characters and appends "AM". For example, "07:30a"
    // becomes "07:30AM". A text holding both letters ends with "PM".
    if (gross.find('A') != std::string::npos)
        gross = gross.substr(0, 5) + "AM";
    if (gross.find('P') != std::string::npos)
        gross = gross.substr(0, 5) + "PM";
    return ParseTime(gross);
}

TUhrzeit TZeitEingabe::CheckTime(const std::string& text) const
{
    if (const std::optional<TUhrzeit> zeit = LeseZeit(text))
        return *zeit;
    // The buffer holds the format plus the text; snprintf truncates anything longer.
    std::vector<char> meldung(Spredit::Text9133.size() + text.size() + 1);
    std::snprintf(meldung.data(), meldung.size(), Spredit::Text9133.c_str(), text.c_str());
    platform::MessageBox(meldung.data(), Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    // After the warning the caller gets a default-built TUhrzeit.
    return TUhrzeit{};
}

TZeitSchritt TZeitEingabe::Schritt(const TZeitFeld& feld, int richtung, const TUhrzeit& zeit) const
{
    // The end of the selection chooses the part: up to 2 the hour, up to 5 the minutes, beyond
    // that the suffix.
    const int p = feld.SelStart + feld.SelLength;
    TUhrzeit neu = zeit;
    int start = 0;
    int laenge = 0;
    if (p <= 2) {
        neu.Stunde = Umlauf(zeit.Stunde, richtung, 24);
        start = 0;
        laenge = 2;
    } else if (p <= 5) {
        neu.Minute = Umlauf(zeit.Minute, richtung, 60);
        start = 3;
        laenge = 2;
    } else if (ZwoelfStunden) {
        neu.Stunde = (zeit.Stunde + 12) % 24;
        start = 5;
        laenge = 1;
    } else {
        // In 24-hour form there is nothing past the minutes, so the field stays as it is.
        return {feld, zeit, false};
    }
    // The text is rebuilt from the new time, and the stepped part is selected: 0 and 2 for the
    // hour, 3 and 2 for the minutes.
    return {TZeitFeld{GetTimeString(neu), start, laenge}, neu, false};
}

TZeitSchritt TZeitEingabe::Taste(const TZeitFeld& feld, TZeitTaste taste, const TUhrzeit& zeit) const
{
    switch (taste) {
    case TZeitTaste::Hoch:
        return Schritt(feld, +1, zeit);
    case TZeitTaste::Runter:
        return Schritt(feld, -1, zeit);
    case TZeitTaste::Rueckschritt: {
        int p = feld.SelStart + feld.SelLength;
        if (p <= 0)
            return {feld, zeit, false};
        // Backspace right after the separator jumps over it. The character before is replaced with
        // '0' (or 'a' for the suffix) rather than removed, so the layout stays fixed.
        if (p == 3)
            p = 2;
        TZeitFeld neu = feld;
        if (static_cast<std::size_t>(p - 1) < neu.Text.size())
            neu.Text[static_cast<std::size_t>(p - 1)] = ZwoelfStunden && p > 5 ? 'a' : '0';
        neu.SelStart = p - 1;
        neu.SelLength = 0;
        return {neu, zeit, false};
    }
    case TZeitTaste::Links:
    case TZeitTaste::Rechts:
        // Only Links and Rechts set the returned flag.
        return {feld, zeit, true};
    default:
        return {feld, zeit, false};
    }
}

TZeitSchritt TZeitEingabe::Zeichen(const TZeitFeld& feld, char zeichen, const TUhrzeit& zeit) const
{
    TZeitFeld neu = feld;
    neu.SelLength = 0;
    int p = neu.SelStart;
    if (IstZiffer(zeichen)) {
        // A digit typed at the separator goes to the first minute digit instead.
        if (p == 2)
            p = 3;
        // Digits only overwrite positions 0 to 4 and never lengthen the text.
        if (p < 0 || p > 4 || static_cast<std::size_t>(p) >= neu.Text.size())
            return {feld, zeit, false};
        neu.Text[static_cast<std::size_t>(p)] = zeichen;
        neu.SelStart = p + 1;
        return {neu, zeit, false};
    }
    if (zeichen == Trenner) {
        // A separator is inserted only when the text has none yet.
        if (neu.Text.find(Trenner) != std::string::npos)
            return {feld, zeit, false};
        neu.Text.insert(static_cast<std::size_t>(p), 1, zeichen);
        neu.SelStart = p + 1;
        return {neu, zeit, false};
    }
    const char gross = static_cast<char>(std::toupper(static_cast<unsigned char>(zeichen)));
    // A suffix letter is accepted only in 12-hour form at position 5, and is kept in the case it
    // was typed.
    if ((gross == 'A' || gross == 'P') && ZwoelfStunden && p == 5) {
        if (neu.Text.size() > 5)
            neu.Text[5] = zeichen;
        else
            neu.Text += zeichen;
        neu.SelStart = 6;
        return {neu, zeit, false};
    }
    return {feld, zeit, false};
}

TZeitFeld TZeitEingabe::Tippe(const TZeitFeld& anfang, const std::string& getippt) const
{
    bool passt = true;
    const auto tippeAb = [&](TZeitFeld feld) {
        for (const char zeichen : getippt) {
            // Zeichen does not read the time, so an empty one is passed.
            const TZeitFeld neu = Zeichen(feld, zeichen, {}).Feld;
            // Only a digit or separator that changes nothing marks the typing as failed; other
            // ignored characters do not.
            if (neu == feld && (IstZiffer(zeichen) || zeichen == Trenner))
                passt = false;
            feld = neu;
        }
        return feld;
    };
    if (getippt.empty() || !IstZiffer(getippt.front()))
        return tippeAb(anfang);
    // Typing that starts with a digit restarts at the beginning of the part holding the caret.
    const int stelle = anfang.SelStart <= 2 ? 0 : 3;
    const TZeitFeld feld = tippeAb({anfang.Text, stelle, 0});
    // Example: "1230" typed in the minutes fills 3 and 4, fails at 5, and is retried from 0,
    // giving "12", the separator, then "30". passt is not reset, so the retry's result is returned
    // either way.
    return passt || stelle == 0 ? feld : tippeAb({anfang.Text, 0, 0});
}

TZeitSchritt TZeitEingabe::Pfeil(const TZeitFeld& feld, bool hatFokus, bool hoch) const
{
    TZeitFeld neu = feld;
    if (!hatFokus) {
        // Without focus the arrow steps the minutes.
        neu.SelStart = 3;
        neu.SelLength = 0;
    }
    // Unreadable text shows the warning and steps from the default time.
    const TUhrzeit zeit = CheckTime(neu.Text);
    return Schritt(neu, hoch ? +1 : -1, zeit);
}

} // namespace schaltzeit
