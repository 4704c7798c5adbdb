/*
 * Screenshots each window and dialog listed in TourStops and builds an HTML index page from those
 * pictures. The parameterized Tour test runs per stop: it starts a TTour at the stop's start
 * point, visits the stop and expects a picture written under the tour folder. The TourIndex tests
 * group these pictures and the first-hour session screenshots into sections, write index.html
 * beside them, and check every image link and caption on the page. The index test needs the tour
 * pictures to exist already, so it stops early when the tour section is empty.
 */
#include "tests/tour/TourIndex.h"
#include "tests/tour/TourStops.h"

#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace tour {
namespace {

// Root of all screenshot folders; index.html is written here and its image links are resolved
// relative to it.
const std::filesystem::path Folder(TOUR_SCREENSHOT_DIR);

class Tour : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Tour, ShowsTheWindowAsTheUserOpensIt)
{
    const TTourStop& stop = TourStops().at(GetParam());
    // The file name comes from the same PictureName call as in TableEntries, so the index refers
    // to exactly the file this test writes.
    TTour tour(stop.Start, (Folder / "tour" / PictureName(GetParam(), stop)).string());
    // The TTour constructor can fail with a fatal assertion; without this return the stop would be
    // visited on a tour that never started.
    if (::testing::Test::HasFatalFailure())
        return;
    stop.Visit(tour);
    EXPECT_TRUE(tour.Grabbed()) << "no picture of " << stop.Name;
}

// Each test is named after its picture, cut at the first dot, so a picture 01_a.png gives the test
// name 01_a.
INSTANTIATE_TEST_SUITE_P(, Tour, ::testing::Range<std::size_t>(0, TourStops().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             const std::string name = PictureName(info.param, TourStops().at(info.param));
                             return name.substr(0, name.find('.'));
                         });

std::vector<TIndexEntry> TableEntries()
{
    std::vector<TIndexEntry> entries;
    for (std::size_t index = 0; index < TourStops().size(); ++index)
        entries.push_back({PictureName(index, TourStops()[index]), TourStops()[index].Caption});
    return entries;
}

// The whole screen after each step of a person's first hour (the e2e sessions first-hour-*), in
// the order of the session.
std::vector<TIndexEntry> FirstHourEntries(const std::string& suffix)
{
    // Only the opening caption takes the suffix, which marks the second-start session apart from
    // the first.
    return {{"01-opened.png", "Gerät 1 geöffnet" + suffix},
            {"02-expanded.png", "Alles ausgeklappt"},
            {"03-rocker.png", "Tastenpaar 1 als Wippe mit der Funktion Dimmen"},
            {"04-link.png", "Objekt der Wippe mit neuer Gruppenadresse 1/2/3 verbinden"},
            {"05-linked.png", "Objekt verbunden"},
            {"06-heating-and-cooling.png", "Regler: Heizen und Kühlen"},
            {"07-set-points.png", "Basis-Sollwert 22,5 °C, Nachtabsenkung -3 K"},
            {"08-scene.png", "Szene 1 mit Szenennummer 5"},
            {"09-switching-times.png", "Schaltuhr 1 mit zwei Schaltzeiten"},
            {"10-print.png", "Drucken in eine PDF-Datei"},
            {"11-export.png", "Export"},
            {"12-import.png", "Import mit ETS-Gruppenadressen"},
            {"13-imported.png", "Import beendet"},
            {"14-reopened.png", "Nach \"Zurück zur Ets\" wieder geöffnet"}};
}

std::vector<TIndexEntry> FirstHourDevice3Entries()
{
    return {{"01-opened.png", "Gerät 3 geöffnet"},
            {"02-keys.png", "Tastenpaar 1 als Wippe, Taste 5 dimmt"},
            {"03-link.png", "Objekt der Wippe mit neuer Gruppenadresse 1/2/4 verbinden"},
            {"04-switching-times.png", "Schaltuhr 1 mit zwei Schaltzeiten"},
            {"05-reopened.png", "Nach \"Zurück zur Ets\" wieder geöffnet"}};
}

std::vector<TIndexSection> Sections()
{
    const auto section = [](const std::string& heading, const std::string& folder,
                            const std::vector<TIndexEntry>& entries) {
        // The entries go through ExistingPictures with the section's own folder before they reach
        // the page.
        return TIndexSection{heading, folder, ExistingPictures(entries, Folder / folder)};
    };
    return {section("Alle Fenster und Dialoge", "tour", TableEntries()),
            section("Die erste Stunde: Gerät 1", "first-hour", FirstHourEntries("")),
            section("Die erste Stunde: Gerät 1 beim zweiten Start", "first-hour-second-start",
                    FirstHourEntries(" (zweiter Start)")),
            section("Die erste Stunde: Gerät 3", "first-hour-device3", FirstHourDevice3Entries())};
}

TEST(TourIndex, ThePageShowsThePicturesTakenWithTheirCaptionsByRelativeLinks)
{
    const std::vector<TIndexSection> sections = Sections();
    // The tour section is first; its emptiness is taken to mean the tour has not run.
    const std::vector<TIndexEntry>& taken = sections.front().Entries;
    ASSERT_FALSE(taken.empty()) << "the tour has not run";
    platform::WriteFileAtomically((Folder / "index.html").string(), IndexPage(sections));

    // The checks read the file back from disk rather than reuse the string, so they cover what was
    // actually written.
    const std::string page = platform::ReadWholeFile((Folder / "index.html").string());
    const std::regex source("src=\"([^\"]+)\"");
    std::size_t pictures = 0;
    // Every src attribute must name a regular file relative to Folder, because the page links
    // pictures by relative path.
    for (auto match = std::sregex_iterator(page.begin(), page.end(), source); match != std::sregex_iterator();
         ++match, ++pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(Folder / std::string((*match)[1]))) << (*match)[1];
    std::size_t shown = 0;
    for (const TIndexSection& section : sections) {
        shown += section.Entries.size();
        // Each entry needs a figure whose id is folder/picture, directly followed by its caption.
        for (const TIndexEntry& entry : section.Entries)
            EXPECT_NE(page.find("<figure id=\"" + section.Folder + "/" + entry.Picture + "\">\n<figcaption>"),
                      std::string::npos)
                << section.Folder << "/" << entry.Picture;
    }
    // The number of src attributes must equal the number of entries, so the page can hold neither
    // an extra nor a missing image.
    EXPECT_EQ(pictures, shown);
}

TEST(TourIndex, CaptionsAreEscaped)
{
    const std::string page = IndexPage({{"01_a.png", "Fenster <A> & \"B\""}}, "tour");
    EXPECT_NE(page.find("Fenster &lt;A&gt; &amp; &quot;B&quot;"), std::string::npos);
    // The raw tag must not appear anywhere on the page, so no unescaped copy of the caption
    // remains.
    EXPECT_EQ(page.find("<A>"), std::string::npos);
}

} // namespace
} // namespace tour
