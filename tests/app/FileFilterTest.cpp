/*
 * Checks the platform's file-filter helpers against tables of cases. A filter of
 * description|pattern pairs must become a Qt name filter, parse into ordered entries, and give a
 * typed save-dialog name the extension of the chosen filter. Each parameterised case is named by
 * its name field.
 */
#include "platform/FileFilter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* name;
    const char* filter;
    const char* converted;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, BecomesAQtNameFilter)
{
    EXPECT_EQ(platform::ConvertFileFilter(GetParam().filter), GetParam().converted);
}

// The cases expect pairs joined by ";;", patterns split by ";" joined by spaces, and patterns
// added in parentheses when the description lacks them. A description alone gets "(*)", and empty
// pairs are dropped: "||Text|*.txt" gives "Text (*.txt)".
INSTANTIATE_TEST_SUITE_P(
    Cases, FileFilterTest,
    ::testing::Values(FilterCase{"ShownPatterns", "Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*",
                                 "Text-Dateien (*.txt);;Alle Dateien (*.*)"},
                      FilterCase{"PatternsAdded", "Gerätedaten|*.bu244", "Gerätedaten (*.bu244)"},
                      FilterCase{"SeveralPatterns", "Vorlagen (*.bu244;*.bd244)|*.bu244;*.bd244",
                                 "Vorlagen (*.bu244 *.bd244)"},
                      FilterCase{"ParenthesesThatAreNoPatterns", "Text (deutsch)|*.txt", "Text (deutsch) (*.txt)"},
                      FilterCase{"DescriptionWithoutPatterns", "Alles", "Alles (*)"}, FilterCase{"Empty", "", ""},
                      FilterCase{"EmptyPairsDropped", "||Text|*.txt", "Text (*.txt)"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Only the second entry is checked, so a swapped order would show up as "A".
TEST(FileFilterParseTest, PairsKeepTheirOrder)
{
    const auto entries = platform::ParseFileFilter("A|*.a|B|*.b");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Description, "B");
    EXPECT_EQ(entries[1].Patterns, "*.b");
}

struct TypeChangeCase {
    const char* name;
    const char* typed;
    const char* filter;
    const char* result;
};

class SaveDialogTypeChange : public ::testing::TestWithParam<TypeChangeCase> {};

TEST_P(SaveDialogTypeChange, TheNameTakesTheTypesExtension)
{
    EXPECT_EQ(platform::NameWithFilterExtension(GetParam().typed, GetParam().filter), GetParam().result);
}

// The cases expect only the last extension to change, as in "Bericht.v2.rtf" to "Bericht.v2.txt".
// They also expect the first of several patterns to win, "(*.*)" to leave the name as typed, and
// an empty name to stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDialogTypeChange,
    ::testing::Values(TypeChangeCase{"RtfToText", "Status.rtf", "Text-Dateien (*.txt)", "Status.txt"},
                      TypeChangeCase{"TextToRtf", "Status.txt", "RTF-Dateien (*.rtf)", "Status.rtf"},
                      TypeChangeCase{"NoExtensionYet", "Status", "RTF-Dateien (*.rtf)", "Status.rtf"},
                      TypeChangeCase{"AllFilesLeaveIt", "Status.rtf", "Alle Dateien (*.*)", "Status.rtf"},
                      TypeChangeCase{"FirstOfSeveral", "Vorlage.x", "Vorlagen (*.bu244 *.bd244)", "Vorlage.bu244"},
                      TypeChangeCase{"DotsInTheName", "Bericht.v2.rtf", "Text-Dateien (*.txt)", "Bericht.v2.txt"},
                      TypeChangeCase{"NothingTyped", "", "Text-Dateien (*.txt)", ""}),
    [](const ::testing::TestParamInfo<TypeChangeCase>& info) { return std::string(info.param.name); });

} // namespace
