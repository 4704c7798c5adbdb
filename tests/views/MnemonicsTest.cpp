// Alt letters made unique among a dialog's captions, the words kept.
#include "views/Mnemonics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One named table row: the captions passed in and the captions expected back, in the same order.
struct TFall {
    const char* name;
    std::vector<QString> captions;
    std::vector<QString> unique;
};

class UniqueMnemonics : public ::testing::TestWithParam<TFall> {};

TEST_P(UniqueMnemonics, EarlierCaptionsKeepTheirLetters)
{
    // Comparing whole vectors checks the count and order as well as each caption.
    EXPECT_EQ(views::UniqueMnemonics(GetParam().captions), GetParam().unique);
}

// An earlier caption keeps its letter. A later caption whose letter is taken, ignoring case, moves
// its ampersand to the next free letter or digit, wrapping to the start, and loses it when none is
// free. && marks no letter.
INSTANTIATE_TEST_SUITE_P(
    Captions, UniqueMnemonics,
    ::testing::Values(
        TFall{"AllFreeStayAsTheyAre", {"&Ok", "Abbre&chen", "&Hilfe"}, {"&Ok", "Abbre&chen", "&Hilfe"}},
        TFall{"ALaterTwinTakesItsNextLetter", {"Wochen&ende", "B&earbeiten"}, {"Wochen&ende", "Be&arbeiten"}},
        TFall{"CaseIsIgnored", {"&Benutzerdefiniert", "\u00dc&bernehmen"}, {"&Benutzerdefiniert", "\u00dcb&ernehmen"}},
        TFall{"TheSearchWrapsRound", {"&A", "&B", "x&a"}, {"&A", "&B", "&xa"}},
        TFall{"NoFreeLetterDropsTheAmpersand", {"&Ab", "&Ba", "&ab"}, {"&Ab", "&Ba", "ab"}},
        TFall{"DoubledAmpersandIsNoLetter", {"&Save", "S&&&ave", "Plain"}, {"&Save", "S&&&ave", "Plain"}},
        TFall{"LettersAndDigitsOnly", {"&1 x", "&1 y"}, {"&1 x", "1 &y"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
