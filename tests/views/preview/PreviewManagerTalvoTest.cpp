/*
 * Exercises the Talvo preview manager against a device tree that the fixture builds from a key
 * count and one mode per key pair. Each test writes the device and display pictures, opens a
 * preview with Init or InitSmall, and then checks four things: which objects land on which
 * buttons, the texts of the two display lines, the answers to click messages, and the tree-node
 * requests posted to the target window. Init or InitSmall must run before UpdateData changes
 * anything. Identifiers from 4 upward form the key range, and ButtonRect(identifier - 3) places
 * each of them.
 */
#include "outside/addrlink/EtsObjekt.h"
#include "tests/views/preview/TalvoDeviceFixture.h"

#include "platform/FileName.h"
#include "views/PreviewIds.h"
#include "views/PreviewMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace previewtest {
namespace {

using testsupport::RecordingWindow;

// The data object of every element of the key range, by identifier.
std::map<int, TDataBasis*> KeyElements(const TPreviewManagerTalvo& preview)
{
    // Goes through GetElements and keeps identifiers of 4 and above. A std::map keeps them sorted,
    // so callers can compare them in order with a plain vector.
    std::map<int, TDataBasis*> keys;
    for (const TPreviewData& element : preview.GetElements())
        if (element.Identifier >= 4)
            keys[element.Identifier] = element.Object;
    return keys;
}

class TalvoPreview : public TalvoDeviceFixture {
protected:
    // Keys carry handle 20 + their number and rockers 40 + their pair, the same numbering the
    // explicit Make calls below use.
    TDataBasis* Key(int n) { return device.FindHandle(20 + n); }
    TDataBasis* Rocker(int p) { return device.FindHandle(40 + p); }
    // A full preview with nothing selected.
    std::unique_ptr<TPreviewManagerTalvo> Open()
    {
        // The pictures must be on disk before MakePreview. Without them Init reports a message box
        // and fails, as MissingPicture checks.
        WritePictures();
        auto preview = MakePreview();
        EXPECT_TRUE(preview->Init(nullptr));
        return preview;
    }
};

TEST_F(TalvoPreview, PairModesLayOutKeysAndRockersOnTheirButtonsWithOneRepaint)
{
    // Ten keys in five pairs with modes 1, 2, 1, 0, 2. Mode 1 puts two keys on the pair's buttons
    // and mode 2 puts one rocker on both. Mode 0 leaves buttons 10 and 11 empty, so `expected` has
    // no entries there.
    BuildKeys(10, {1, 2, 1, 0, 2});
    auto preview = Open();
    const TPreviewImage* picture = preview->GetWindow()->FindImage(preview->GetImageIdTalvo());
    ASSERT_NE(picture, nullptr);
    // Counting repaints from here shows that rebuilding every button costs one refresh of the
    // device picture, not one per button.
    const int before = picture->RefreshCount();
    preview->UpdateData(nullptr, true, true);
    EXPECT_EQ(picture->RefreshCount(), before + 1);

    // Key numbers follow button positions. Pair 3 holds keys 5 and 6 on identifiers 8 and 9, and
    // rocker 5 fills both buttons of pair 5.
    const std::map<int, TDataBasis*> expected{{4, Key(1)}, {5, Key(2)}, {6, Rocker(2)},  {7, Rocker(2)},
                                              {8, Key(5)}, {9, Key(6)}, {12, Rocker(5)}, {13, Rocker(5)}};
    EXPECT_EQ(KeyElements(*preview), expected);
    for (const auto& [identifier, object] : expected) {
        const TImageButton* button = ButtonOf(*preview, identifier);
        ASSERT_NE(button, nullptr) << identifier;
        // For example, identifier 4 is ButtonRect(1), which the table test puts at (5, 51, 77,
        // 48).
        EXPECT_EQ(button->GetRect(), TPreviewManagerTalvo::ButtonRect(identifier - 3)) << identifier;
        EXPECT_EQ(button->GetIdentifier(), identifier);
        EXPECT_EQ(button->GetHint(), object->GetName(true));
        EXPECT_FALSE(button->IsSelected()) << identifier;
    }
}

// One layout case: a name that also becomes the test name, the key count built with every pair in
// mode 1, and the identifiers expected in the key range.
struct CountCase {
    const char* name;
    int keys;
    std::vector<int> identifiers;
};

class KeyCount : public TalvoPreview, public ::testing::WithParamInterface<CountCase> {};

TEST_P(KeyCount, LaysOutTheWholePairsOnly)
{
    // The five modes cover ten buttons. With eleven keys the eleventh has no button, and with one
    // key the first pair is incomplete, so nothing is laid out.
    BuildKeys(GetParam().keys, {1, 1, 1, 1, 1});
    auto preview = Open();
    std::vector<int> identifiers;
    for (const auto& [identifier, object] : KeyElements(*preview))
        identifiers.push_back(identifier);
    EXPECT_EQ(identifiers, GetParam().identifiers);
}

// The lambda turns each case's name into the test's suffix, such as
// Counts/KeyCount.LaysOutTheWholePairsOnly/six.
INSTANTIATE_TEST_SUITE_P(Counts, KeyCount,
                         ::testing::Values(CountCase{"six", 6, {4, 5, 6, 7, 8, 9}}, CountCase{"one", 1, {}},
                                           CountCase{"eleven", 11, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TalvoPreview, AKeyCountBelowTwoRemovesExistingButtons)
{
    BuildKeys(4, {1, 1});
    auto preview = Open();
    ASSERT_EQ(KeyElements(*preview).size(), 4u);
    // Lowers Param2 of the actuator's record and reloads the object from it. The next UpdateData
    // must clear both the element list and the buttons already on the picture.
    TDatenStruktur& record = *device.GetDatenSatz(betaetigung);
    record.Param2 = 1;
    betaetigung->InitFromDB(record);
    preview->UpdateData(nullptr, false, true);
    EXPECT_TRUE(KeyElements(*preview).empty());
    EXPECT_TRUE(preview->GetWindow()->FindImage(preview->GetImageIdTalvo())->Buttons().empty());
}

TEST_F(TalvoPreview, TheKeyWithNumberNTakesButtonNWhereverItStandsAmongTheChildren)
{
    // The parent is built by hand so that its key children can be created in an order that differs
    // from their numbers.
    betaetigung = &Make<TTsBetaetigung>(3, "Bet\xE4tigung", 4, BetaetigungHandle);
    for (const int n : {4, 3, 1, 2}) // children in another order than their numbers
        Make<TTsTaste>(BetaetigungHandle, "Taste " + std::to_string(n), n, 20 + n);
    auto preview = Open();
    // Key 3 was created second, yet it sits on identifier 6, the third button.
    EXPECT_EQ(KeyElements(*preview), (std::map<int, TDataBasis*>{{4, Key(1)}, {5, Key(2)}, {6, Key(3)}, {7, Key(4)}}));
    EXPECT_EQ(ButtonOf(*preview, 6)->GetRect(), TPreviewManagerTalvo::ButtonRect(3));
}

TEST_F(TalvoPreview, AMissingKeyOfAPairRemovesEveryKeyButton)
{
    BuildKeys(4, {1, 1});
    auto preview = Open();
    ASSERT_EQ(KeyElements(*preview).size(), 4u);
    TDatenStruktur& record = *device.GetDatenSatz(betaetigung);
    record.Param4 = 2; // pair 2 a rocker, which the device does not have
    betaetigung->InitFromDB(record);
    // Even with key 1 selected, one pair that cannot be filled clears the whole key range.
    preview->UpdateData(Key(1), false, true);
    EXPECT_TRUE(KeyElements(*preview).empty());
}

// Inputs and expected results for one display-line case; hintIsName says whether buttons 2 and 3
// carry the shown object's name as their hint or an empty string.
struct TextCase {
    const char* name;
    int object; // handle; 0 none
    bool keyHelp;
    std::string line1;
    std::string line2;
    bool hintIsName;
};

class DisplayTexts : public TalvoPreview, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DisplayTexts, FollowTheSelectedObject)
{
    const TextCase& c = GetParam();
    BuildKeys(4, {1, 2});
    Objekt(21, 60);
    // The key-help setting decides whether a key or rocker shows its help text or the basic
    // display.
    system->SetValueOfTastenHilfeFunktion(c.keyHelp ? 1 : 0);
    auto preview = Open();
    TDataBasis* object = c.object ? device.FindHandle(c.object) : nullptr;
    preview->UpdateData(object, false, true);
    EXPECT_EQ(LineText(*preview, 1), c.line1);
    EXPECT_EQ(LineText(*preview, 2), c.line2);
    // Hints are only checked when a real object is shown; with "(none)" the lines carry no object.
    if (c.object && c.line1 != "(none)") {
        // For objects of type 806 or 807, the expected hint is key 1's name instead of the
        // object's own name.
        TDataBasis* named = object->GetTyp() == 806 || object->GetTyp() == 807 ? Key(1) : object;
        const std::string hint = c.hintIsName ? named->GetName(true) : std::string();
        EXPECT_EQ(ButtonOf(*preview, 2)->GetHint(), hint);
        EXPECT_EQ(ButtonOf(*preview, 3)->GetHint(), hint);
    }
}

// The literal is split because a hex escape takes in every following hex digit, so "\xB0C" would
// become one escape and drop the C.
const std::string Basic1 = "21.0 \xB0"
                           "C";
const std::string Basic2 = "12:00 24.12.2026";

// A key or rocker with key help on shows an empty first line and its name. With key help off it
// falls back to the basic display, as the display and system objects do. The time switch shows its
// own two lines, and no object shows "(none)" on both lines.
INSTANTIATE_TEST_SUITE_P(Objects, DisplayTexts,
                         ::testing::Values(TextCase{"display", 2, true, Basic1, Basic2, true},
                                           TextCase{"keyHelpOn", 21, true, "", "Taste 1", true},
                                           TextCase{"keyHelpOff", 21, false, Basic1, Basic2, false},
                                           TextCase{"rockerHelpOn", 42, true, "", "Wippe 2 links", true},
                                           TextCase{"rockerHelpOff", 42, false, Basic1, Basic2, false},
                                           TextCase{"timeSwitch", 50, true, "Uhr 1 ein", "Schaltuhr", true},
                                           TextCase{"systemObject", 1, true, Basic1, Basic2, false},
                                           TextCase{"communicationObject", 60, true, "", "Taste 1", true},
                                           TextCase{"none", 0, true, "(none)", "(none)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key or rocker whose own line holds no number it can be placed by (a damaged line, kept as
// read) is named on the display as the tree names it, never "Taste 0".
TEST_F(TalvoPreview, AKeyOrRockerWithoutANumberIsNamedAsTheTreeNamesIt)
{
    BuildKeys(4, {1, 2});
    // Handles 29 and 49 sit outside the numbered range, and number 0 gives them no button.
    TTsTaste& key = Make<TTsTaste>(BetaetigungHandle, "Taste 1", 0, 29);
    TTsWippe& rocker = Make<TTsWippe>(BetaetigungHandle, "Wippe 2", 0, 49);
    system->SetValueOfTastenHilfeFunktion(1);
    auto preview = Open();
    preview->UpdateData(&key, false, true);
    EXPECT_EQ(LineText(*preview, 2), "Taste 1");
    preview->UpdateData(&rocker, false, true);
    EXPECT_EQ(LineText(*preview, 2), "Wippe 2");
    preview->UpdateData(Key(1), false, true);
    EXPECT_EQ(LineText(*preview, 2), "Taste 1") << "a key with its number shows its help text";
}

TEST_F(TalvoPreview, ACommunicationObjectShowsItsParentAndAsksForItsOwnNode)
{
    BuildKeys(2, {1});
    TEtsObjekt& objekt = Objekt(21, 60);
    auto preview = Open();
    // Drops whatever the preview posted while opening, so only this update's request is compared.
    target.clear();
    preview->UpdateData(&objekt, false, true);
    EXPECT_EQ(LineText(*preview, 2), "Taste 1");
    EXPECT_FALSE(ButtonOf(*preview, 4)->IsSelected()) << "the outer layout is for the object itself";
    // The tree-node request is posted, not sent, so it only reaches the target once the queued
    // messages are delivered.
    testsupport::DeliverPostedMessages();
    const auto* object = static_cast<TDataBasis*>(&objekt);
    // The request names the communication object itself, not the key whose text the lines show.
    EXPECT_EQ(target.messages(), (std::vector<RecordingWindow::Message>{
                                     {WM_USER_SELECTTREENODE, 0, reinterpret_cast<platform::LPARAM>(object)}}));
}

TEST_F(TalvoPreview, ACommunicationObjectWithoutParentRemovesTheLines)
{
    BuildKeys(2, {1});
    // Parent handle 99 matches no object in the device, so the object has no parent to show.
    TEtsObjekt& orphan = Objekt(99, 61);
    auto preview = Open();
    // The lines are first filled from the display so that the change to "(none)" can be seen.
    preview->UpdateData(display, false, true);
    ASSERT_EQ(LineText(*preview, 1), Basic1);
    preview->UpdateData(&orphan, false, true);
    EXPECT_EQ(LineText(*preview, 1), "(none)");
    EXPECT_EQ(LineText(*preview, 2), "(none)");
}

TEST_F(TalvoPreview, ARockerBuiltNowHasBothHalvesSelectedAndLaterOnlyItsLeftHalfChanges)
{
    BuildKeys(4, {1, 2});
    WritePictures();
    auto preview = MakePreview();
    // The selection handed to Init marks both halves of the rocker as selected.
    ASSERT_TRUE(preview->Init(Rocker(2)));
    EXPECT_TRUE(ButtonOf(*preview, 6)->IsSelected());
    EXPECT_TRUE(ButtonOf(*preview, 7)->IsSelected()) << "the right half inherits flag 1";

    preview->UpdateData(Key(1), false, true);
    EXPECT_TRUE(ButtonOf(*preview, 4)->IsSelected());
    EXPECT_FALSE(ButtonOf(*preview, 6)->IsSelected());
    EXPECT_FALSE(ButtonOf(*preview, 7)->IsSelected());
    preview->UpdateData(Rocker(2), false, true);
    EXPECT_FALSE(ButtonOf(*preview, 4)->IsSelected());
    EXPECT_TRUE(ButtonOf(*preview, 6)->IsSelected());
    // Later updates only set or clear the left half (identifier 6). The right half keeps the
    // selection it was given at build time.
    EXPECT_FALSE(ButtonOf(*preview, 7)->IsSelected()) << "the right half's selection is left as it was";
}

TEST_F(TalvoPreview, AClickOnARockersRightHalfSelectsItShowsHelpTextTwoAndAsksForTheNode)
{
    BuildKeys(4, {1, 2});
    auto preview = Open();
    target.clear();
    const TImageButton* right = ButtonOf(*preview, 7);
    ASSERT_NE(right, nullptr);
    // wParam carries the button's id and lParam the identifier; -1 is the answer for a handled
    // click.
    EXPECT_EQ(preview->Message(WM_USER_PREVIEWBUTTONCLICK, right->GetId(), 7), -1);
    EXPECT_TRUE(right->IsSelected());
    EXPECT_FALSE(ButtonOf(*preview, 6)->IsSelected());
    EXPECT_EQ(LineText(*preview, 2), "Wippe 2 rechts");
    // The click must also leave the screen cursor at the default.
    EXPECT_EQ(ui.ScreenCursor(), platform::crDefault);
    testsupport::DeliverPostedMessages();
    EXPECT_EQ(target.messages(), (std::vector<RecordingWindow::Message>{
                                     {WM_USER_SELECTTREENODE, 0, reinterpret_cast<platform::LPARAM>(Rocker(2))}}));
}

TEST_F(TalvoPreview, AClickWithKeyHelpOffShowsTheBasicDisplay)
{
    BuildKeys(4, {1, 2});
    system->SetValueOfTastenHilfeFunktion(0);
    auto preview = Open();
    // With key help off, a click still selects the rocker but the lines show the basic display
    // instead of help text.
    preview->Message(WM_USER_PREVIEWBUTTONCLICK, ButtonOf(*preview, 7)->GetId(), 7);
    EXPECT_EQ(LineText(*preview, 1), Basic1);
    EXPECT_EQ(LineText(*preview, 2), Basic2);
}

TEST_F(TalvoPreview, ClicksOnLinesOrPicturesDoNothing)
{
    BuildKeys(2, {1});
    auto preview = Open();
    preview->UpdateData(display, false, true);
    target.clear();
    EXPECT_EQ(preview->Message(WM_USER_PREVIEWBUTTONCLICK, ButtonOf(*preview, 2)->GetId(), 2), -1);
    EXPECT_EQ(preview->Message(WM_USER_PREVIEWBUTTONCLICK, ButtonOf(*preview, 3)->GetId(), 3 + 256), -1);
    EXPECT_EQ(preview->Message(WM_USER_PREVIEWIMAGECLICK, preview->GetImageIdTalvo(), 0), -1);
    EXPECT_EQ(preview->Message(WM_USER_PREVIEWBUTTONDBLCLICK, ButtonOf(*preview, 4)->GetId(), 4), -1);
    EXPECT_FALSE(ButtonOf(*preview, 4)->IsSelected());
    EXPECT_EQ(LineText(*preview, 1), Basic1);
    testsupport::DeliverPostedMessages();
    EXPECT_TRUE(target.messages().empty());
}

TEST_F(TalvoPreview, AnIdentifierIsTakenAsOneByte)
{
    BuildKeys(2, {1});
    auto preview = Open();
    target.clear();
    // 256 + 5 reaches identifier 5, because only the low byte of lParam counts.
    preview->Message(WM_USER_PREVIEWBUTTONCLICK, ButtonOf(*preview, 5)->GetId(), 256 + 5);
    EXPECT_TRUE(ButtonOf(*preview, 5)->IsSelected());
}

TEST_F(TalvoPreview, AButtonOfASkippedPairNeverReachesADeletedObject)
{
    BuildKeys(2, {1});
    auto preview = Open();
    const int buttonId = ButtonOf(*preview, 4)->GetId();
    TDatenStruktur& record = *device.GetDatenSatz(betaetigung);
    // With pair 1 skipped the update leaves its buttons, so button 4 still exists after key 1 is
    // removed from the device.
    record.Param3 = 0; // pair 1 skipped: its buttons stay
    betaetigung->InitFromDB(record);
    TDataBasis* key = Key(1);
    device.DeleteDatenSatzAndNext(key);
    ASSERT_TRUE(device.DeletePointerFromList(key));
    preview->UpdateData(nullptr, false, true);
    ASSERT_NE(ButtonOf(*preview, 4), nullptr);
    target.clear();
    // The click on the stale button is answered but must post no tree-node request.
    EXPECT_EQ(preview->Message(WM_USER_PREVIEWBUTTONCLICK, buttonId, 4), -1);
    testsupport::DeliverPostedMessages();
    EXPECT_TRUE(target.messages().empty());
}

TEST_F(TalvoPreview, TheDisplayOnlyPreviewHasNoDevicePicture)
{
    BuildKeys(4, {1, 2});
    WritePictures();
    auto preview = MakePreview();
    // InitSmall builds only the display picture. It has no device picture id, and its one image
    // sits at the window's origin.
    ASSERT_TRUE(preview->InitSmall(Key(1)));
    EXPECT_EQ(preview->GetImageIdTalvo(), -1);
    ASSERT_EQ(preview->GetWindow()->Images().size(), 1u);
    const TPreviewImage* picture = preview->GetWindow()->Images().front();
    EXPECT_EQ(picture->pos(), QPoint(0, 0));
    for (int identifier = 4; identifier <= 7; ++identifier) {
        // The key elements still exist for identifiers 4 to 7, but with ButtonId -1, because there
        // is no device picture to hold buttons.
        ASSERT_NE(preview->GetPreviewData(identifier), nullptr) << identifier;
        EXPECT_EQ(preview->GetPreviewData(identifier)->ButtonId, -1) << identifier;
    }
    const int before = picture->RefreshCount();
    preview->UpdateData(Key(1), false, true);
    // One refresh comes from writing the lines and one from the key layout repainting everything.
    EXPECT_EQ(picture->RefreshCount(), before + 2) << "its lines, then the key layout's repaint of all";
    EXPECT_EQ(LineText(*preview, 2), "Taste 1");
}

TEST_F(TalvoPreview, TheFullPreviewPutsTheDisplayAt21And25)
{
    BuildKeys(2, {1});
    auto preview = Open();
    // In the full preview the device picture is image 1 and the display is image 2, placed over
    // the device picture at (21, 25).
    EXPECT_EQ(preview->GetImageIdTalvo(), 1);
    EXPECT_EQ(preview->GetImageIdDisplay(), 2);
    EXPECT_EQ(preview->GetWindow()->FindImage(2)->geometry(), QRect(21, 25, 120, 16));
    EXPECT_EQ(preview->GetWindow()->GetPopupMenu(), preview->GetWindow()->PopupMenuPreview);
    // The client size is only settled once Show has run.
    preview->Show();
    EXPECT_EQ(preview->GetWindow()->ClientWidth(), 160);
    EXPECT_EQ(preview->GetWindow()->ClientHeight(), 301);
}

TEST_F(TalvoPreview, FindsItsPicturesUnderAFolderNamedWithUmlauts)
{
    BuildKeys(2, {1});
    // On disk the folder has the file system's name; the program hands the preview its own.
    imageFolder = (dataModule.Dir().path()
                   / "Vorschau K\xC3\xBC"
                     "che")
                      .string();
    std::filesystem::create_directories(imageFolder);
    WritePictures();
    // The preview is given the folder name in the program's own encoding, which must hold the
    // single byte 0xFC, while the files were written under the file system's name.
    imageFolder = platform::ProgramNameOf(imageFolder);
    ASSERT_NE(imageFolder.find('\xFC'), std::string::npos);
    auto preview = MakePreview();

    EXPECT_TRUE(preview->Init(nullptr));
    // gtest only streams the message on failure, so front() is never called on an empty list.
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text;
    EXPECT_EQ(preview->GetImageIdTalvo(), 1);
    EXPECT_EQ(preview->GetImageIdDisplay(), 2);
}

// Which pictures are written, whether InitSmall or Init is used, and how many images the window
// keeps after the failure.
struct MissingCase {
    const char* name;
    bool device;
    bool display;
    bool small;
    std::size_t images;
};

class MissingPicture : public TalvoPreview, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPicture, IsReportedOnceAndTheBuildFails)
{
    const MissingCase& c = GetParam();
    BuildKeys(2, {1});
    WritePictures(c.device, c.display);
    auto preview = MakePreview();
    EXPECT_FALSE(c.small ? preview->InitSmall(nullptr) : preview->Init(nullptr));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].caption, "Fehler");
    EXPECT_EQ(ui.boxes()[0].style, platform::MB_OK);
    // When the device picture exists, the missing one is the display picture, and the box text
    // must name its path.
    const std::string missing = c.device ? preview->GetBitmapDisplayPath() : preview->GetBitmapTalvoPath();
    EXPECT_NE(ui.boxes()[0].text.find(missing), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(preview->GetWindow()->Images().size(), c.images);
    // Called with no further expectation, only to run UpdateData after a failed build.
    preview->UpdateData(Key(1), false, true); // the frame goes on calling it
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingPicture,
                         ::testing::Values(MissingCase{"device", false, true, false, 0},
                                           MissingCase{"deviceSmall", false, true, true, 0},
                                           MissingCase{"display", true, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TalvoPreview, BeforeInitUpdateDataChangesNothing)
{
    BuildKeys(2, {1});
    auto preview = MakePreview();
    preview->UpdateData(Key(1), true, true);
    EXPECT_TRUE(preview->GetElements().empty());
    // The paths come from the image folder even before Init.
    EXPECT_EQ(preview->GetBitmapTalvoPath(), imageFolder + "/18.bmp");
    EXPECT_EQ(preview->GetBitmapDisplayPath(), imageFolder + "/SmallDisplay.bmp");
}

TEST(TalvoPreviewTables, RockerSidesAndButtonNumbers)
{
    // Identifiers 0 to 3 give side 0 and identifier 4 gives side 1. Button numbers are identifier
    // - 3 for identifiers 4 to 13 and -1 outside that range.
    EXPECT_EQ(TPreviewManagerTalvo::GetWippenSeite(0), 0);
    EXPECT_EQ(TPreviewManagerTalvo::GetWippenSeite(3), 0);
    EXPECT_EQ(TPreviewManagerTalvo::GetWippenSeite(4), 1);
    EXPECT_EQ(TPreviewManagerTalvo::GetButtonNumberFromIdentifier(3), -1);
    EXPECT_EQ(TPreviewManagerTalvo::GetButtonNumberFromIdentifier(4), 1);
    EXPECT_EQ(TPreviewManagerTalvo::GetButtonNumberFromIdentifier(13), 10);
    EXPECT_EQ(TPreviewManagerTalvo::GetButtonNumberFromIdentifier(14), -1);
    EXPECT_EQ(TPreviewManagerTalvo::ButtonRect(1), QRect(5, 51, 77, 48));
    // Button 10 sits 78 to the right of button 1 and 200 below it.
    EXPECT_EQ(TPreviewManagerTalvo::ButtonRect(10), QRect(83, 251, 77, 48));
    EXPECT_EQ(TPreviewManagerTalvo::DisplayLineRect(2), QRect(0, 8, 120, 8));
}

} // namespace
} // namespace previewtest
