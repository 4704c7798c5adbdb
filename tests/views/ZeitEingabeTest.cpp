/*
 * Checks the time-entry logic of TZeitEingabe without a widget. Each call takes a field state,
 * given as text, caret position and selected length, plus a key, a typed character or a typed
 * string. It returns the next field state and, for keys and arrows, the time the field stands for
 * and a Weiter flag. Parameterized cases cover the arrow keys, overwriting digits and Backspace;
 * plain tests cover CheckTime, Pfeil and the 12-hour form with its a/p letter. ScriptedUi collects
 * the message boxes the code raises, so each test can count the warnings an invalid text gives.
 */
#include "views/ZeitEingabe.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace schaltzeit {
namespace {

// A key or a typed character, applied to a field at a current time.
struct Fall {
    const char* Name;
    TZeitFeld Vorher;
    // The time the field stood for before; arrow keys step from this, not from the text.
    TUhrzeit Zeit;
    TZeitTaste Taste;
    char Zeichen; // typed instead of the key when not 0
    TZeitFeld Nachher;
    TUhrzeit ZeitNachher;
    // True only in the Left case below.
    bool Weiter;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const Fall& fall, std::ostream* out)
{
    *out << fall.Name;
}

class ZeitFeld : public ::testing::TestWithParam<Fall> {};

TEST_P(ZeitFeld, StepsAsTheUserExpects)
{
    const Fall& fall = GetParam();
    const TZeitEingabe eingabe;
    // A nonzero Zeichen sends the character; otherwise the key is sent.
    const TZeitSchritt schritt = fall.Zeichen ? eingabe.Zeichen(fall.Vorher, fall.Zeichen, fall.Zeit)
                                              : eingabe.Taste(fall.Vorher, fall.Taste, fall.Zeit);
    EXPECT_EQ(schritt.Feld, fall.Nachher);
    EXPECT_EQ(schritt.Zeit, fall.ZeitNachher);
    EXPECT_EQ(schritt.Weiter, fall.Weiter);
}

// The key given in typed-character cases, where Taste is not used.
constexpr auto Keine = TZeitTaste::Andere;

// Worked examples: Up with the caret at 1 in "23:15" wraps the hour to 00 and selects it (position
// 0, length 2). The UpWorksOnTheTimeNotOnTypedDigits case steps 7:00 to 8:00 although the text
// reads 09:00. '9' typed at position 2 skips the separator and writes position 3, giving "07:90"
// with the time unchanged. Backspace at 3 zeroes the digit before the separator, giving "00:35"
// with the caret at 1.
INSTANTIATE_TEST_SUITE_P(
    Tasten, ZeitFeld,
    ::testing::Values(
        Fall{"UpOnHour23WrapsTo00", {"23:15", 1, 0}, {23, 15}, TZeitTaste::Hoch, 0, {"00:15", 0, 2}, {0, 15}, false},
        Fall{
            "DownOnHour00WrapsTo23", {"00:15", 0, 0}, {0, 15}, TZeitTaste::Runter, 0, {"23:15", 0, 2}, {23, 15}, false},
        Fall{"DownOnMinute00Gives59HourKept",
             {"07:00", 4, 0},
             {7, 0},
             TZeitTaste::Runter,
             0,
             {"07:59", 3, 2},
             {7, 59},
             false},
        Fall{"UpOnMinute59Gives00HourKept",
             {"07:59", 3, 2},
             {7, 59},
             TZeitTaste::Hoch,
             0,
             {"07:00", 3, 2},
             {7, 0},
             false},
        Fall{"UpWorksOnTheTimeNotOnTypedDigits",
             {"09:00", 1, 0},
             {7, 0},
             TZeitTaste::Hoch,
             0,
             {"08:00", 0, 2},
             {8, 0},
             false},
        Fall{"SelectedHourCountsAsCaretAfterIt",
             {"07:00", 0, 2},
             {7, 0},
             TZeitTaste::Hoch,
             0,
             {"08:00", 0, 2},
             {8, 0},
             false},
        Fall{"DigitAfterTheHourWritesFirstMinuteDigit",
             {"07:00", 2, 0},
             {7, 0},
             Keine,
             '9',
             {"07:90", 4, 0},
             {7, 0},
             false},
        Fall{"DigitOverwritesTheHour", {"07:00", 0, 0}, {7, 0}, Keine, '1', {"17:00", 1, 0}, {7, 0}, false},
        Fall{"DigitReducesTheSelectionToTheCaret", {"07:00", 3, 2}, {7, 0}, Keine, '4', {"07:40", 4, 0}, {7, 0}, false},
        Fall{"DigitAtTheEndRefused", {"07:00", 5, 0}, {7, 0}, Keine, '5', {"07:00", 5, 0}, {7, 0}, false},
        Fall{"LetterRefused", {"07:00", 1, 0}, {7, 0}, Keine, 'x', {"07:00", 1, 0}, {7, 0}, false},
        Fall{"SeparatorRefusedWhileTheTextHasOne", {"07:00", 1, 0}, {7, 0}, Keine, ':', {"07:00", 1, 0}, {7, 0}, false},
        Fall{"DeleteDoesNothing", {"07:35", 1, 0}, {7, 35}, TZeitTaste::Entfernen, 0, {"07:35", 1, 0}, {7, 35}, false},
        Fall{"HomeDoesNothing", {"07:35", 4, 0}, {7, 35}, TZeitTaste::Pos1, 0, {"07:35", 4, 0}, {7, 35}, false},
        Fall{"BackspaceAtTheEndZeroesTheLastDigit",
             {"07:35", 5, 0},
             {7, 35},
             TZeitTaste::Rueckschritt,
             0,
             {"07:30", 4, 0},
             {7, 35},
             false},
        Fall{"BackspaceAfterTheSeparatorZeroesTheLastHourDigit",
             {"07:35", 3, 0},
             {7, 35},
             TZeitTaste::Rueckschritt,
             0,
             {"00:35", 1, 0},
             {7, 35},
             false},
        Fall{"BackspaceAtTheFrontDoesNothing",
             {"07:35", 0, 0},
             {7, 35},
             TZeitTaste::Rueckschritt,
             0,
             {"07:35", 0, 0},
             {7, 35},
             false},
        Fall{"LeftGoesToTheField", {"07:35", 3, 0}, {7, 35}, TZeitTaste::Links, 0, {"07:35", 3, 0}, {7, 35}, true}));

TEST(ZeitText, IsCheckedWhenLeftAndAnInvalidOneGivesMidnight)
{
    testsupport::ScriptedUi ui;
    const TZeitEingabe eingabe;
    // A valid text gives its time and raises no box.
    EXPECT_EQ(eingabe.CheckTime("07:35"), (TUhrzeit{7, 35}));
    EXPECT_TRUE(ui.boxes().empty());

    // An invalid text gives 00:00 and one warning box naming the text; 25:00 and 07:75 each add
    // one more, three in all.
    EXPECT_EQ(eingabe.CheckTime("99:99"), (TUhrzeit{0, 0}));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "99:99 ist keine g\xfcltige Zeitangabe!");
    EXPECT_EQ(ui.boxes()[0].caption, "Fehler");
    EXPECT_EQ(ui.boxes()[0].style, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(eingabe.CheckTime("25:00"), (TUhrzeit{0, 0}));
    EXPECT_EQ(eingabe.CheckTime("07:75"), (TUhrzeit{0, 0}));
    EXPECT_EQ(ui.boxes().size(), 3u);
}

TEST(ZeitPfeile, ApplyTheTypedDigitsFirst)
{
    testsupport::ScriptedUi ui;
    const TZeitEingabe eingabe;
    // "07:00" with "09" typed over the hour, the caret behind it.
    const TZeitSchritt hoch = eingabe.Pfeil({"09:00", 2, 0}, true, true);
    EXPECT_EQ(hoch.Zeit, (TUhrzeit{10, 0}));
    EXPECT_EQ(hoch.Feld, (TZeitFeld{"10:00", 0, 2}));
    // Without focus the caret goes to the minute first.
    const TZeitSchritt runter = eingabe.Pfeil({"09:30", 0, 0}, false, false);
    EXPECT_EQ(runter.Zeit, (TUhrzeit{9, 29}));
    EXPECT_EQ(runter.Feld, (TZeitFeld{"09:29", 3, 2}));
    // An invalid text is reported and stepped from midnight.
    const TZeitSchritt ungueltig = eingabe.Pfeil({"29:00", 1, 0}, true, true);
    // From midnight, Up on the hour gives 01:00; the invalid text raises the one box.
    EXPECT_EQ(ungueltig.Zeit, (TUhrzeit{1, 0}));
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST(ZwoelfStunden, ShowsSwapsAndReadsTheLetter)
{
    testsupport::ScriptedUi ui;
    // true selects the 12-hour form, whose texts end in a or p.
    const TZeitEingabe eingabe(true);
    EXPECT_EQ(eingabe.GetTimeString({7, 0}), "07:00a");
    // 13:05 shows as 01:05p; 0:00 and 12:00 both show the hour as 12 and differ only by the
    // letter.
    EXPECT_EQ(eingabe.GetTimeString({13, 5}), "01:05p");
    EXPECT_EQ(eingabe.GetTimeString({0, 0}), "12:00a");
    EXPECT_EQ(eingabe.GetTimeString({12, 0}), "12:00p");
    EXPECT_EQ(eingabe.CheckTime("01:05p"), (TUhrzeit{13, 5}));
    EXPECT_EQ(eingabe.CheckTime("12:00a"), (TUhrzeit{0, 0}));
    // Up behind the letter swaps a and p.
    const TZeitSchritt schritt = eingabe.Taste({"07:00a", 6, 0}, TZeitTaste::Hoch, {7, 0});
    EXPECT_EQ(schritt.Feld, (TZeitFeld{"07:00p", 5, 1}));
    // Swapping a to p adds 12 hours, so 7:00 becomes 19:00, and the letter at position 5 is
    // selected.
    EXPECT_EQ(schritt.Zeit, (TUhrzeit{19, 0}));
    // The letter is typed over at 5 only; Backspace behind it puts "a".
    EXPECT_EQ(eingabe.Zeichen({"07:00a", 5, 0}, 'p', {7, 0}).Feld, (TZeitFeld{"07:00p", 6, 0}));
    EXPECT_EQ(eingabe.Zeichen({"07:00a", 3, 0}, 'p', {7, 0}).Feld, (TZeitFeld{"07:00a", 3, 0}));
    // Backspace behind the letter does not clear it but puts a, leaving the caret before it.
    EXPECT_EQ(eingabe.Taste({"07:00p", 6, 0}, TZeitTaste::Rueckschritt, {19, 0}).Feld, (TZeitFeld{"07:00a", 5, 0}));
    EXPECT_TRUE(ui.boxes().empty());
}

// Characters typed one after another into a field just clicked, the caret where the click put it.
struct Eingabe {
    const char* Name;
    bool ZwoelfStunden;
    // The field as the click left it, before any character is typed.
    TZeitFeld Angeklickt;
    const char* Getippt;
    TZeitFeld Nachher;
};

void PrintTo(const Eingabe& eingabe, std::ostream* out)
{
    *out << eingabe.Name;
}

class ZeitGetippt : public ::testing::TestWithParam<Eingabe> {};

TEST_P(ZeitGetippt, GivesTheTimeThePersonMeant)
{
    const Eingabe& fall = GetParam();
    // Tippe feeds the characters of Getippt in order and returns the final field.
    EXPECT_EQ(TZeitEingabe(fall.ZwoelfStunden).Tippe(fall.Angeklickt, fall.Getippt), fall.Nachher);
}

// Worked examples: "063" typed at position 3 gives "06:30", since three digits start at the hour.
// "06:" at position 4 makes the two digits the hour, giving "06:00", and puts the caret behind
// them at 2. In "x5" the letter is dropped and 5 is written at position 4, giving "07:05".
INSTANTIATE_TEST_SUITE_P(
    Klicks, ZeitGetippt,
    ::testing::Values(Eingabe{"TwoDigitsInTheMinutesAreTheMinutes", false, {"07:00", 4, 0}, "45", {"07:45", 5, 0}},
                      Eingabe{"ThreeDigitsInTheMinutesStartAtTheHour", false, {"07:00", 3, 0}, "063", {"06:30", 4, 0}},
                      Eingabe{"FourDigitsAtTheEnd", false, {"07:00", 5, 0}, "0630", {"06:30", 5, 0}},
                      Eingabe{"SeparatorAfterTwoDigitsInTheMinutes", false, {"07:00", 4, 0}, "06:", {"06:00", 2, 0}},
                      Eingabe{"FourDigitsInTheHour", false, {"07:00", 1, 0}, "0930", {"09:30", 5, 0}},
                      Eingabe{"ALetterFirstIsTypedWhereTheCaretIs", false, {"07:00", 4, 0}, "x5", {"07:05", 5, 0}},
                      Eingabe{"TwelveHourFormWithItsLetter", true, {"07:00a", 3, 0}, "0630p", {"06:30p", 6, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace schaltzeit
