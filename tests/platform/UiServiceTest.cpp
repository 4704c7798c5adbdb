/*
 * Checks the UI service through ScriptedUi, which installs itself as platform::Ui() for its
 * lifetime. It records every call in order, answers message boxes from a script and can cancel a
 * progress dialog at a chosen step. TCursorHourGlass is checked against it: each one shows the
 * hourglass when built and, when it ends, restores the cursor that was on screen when it began.
 */
#include "platform/CursorHourGlass.h"
#include "platform/UiService.h"

#include "tests/support/ScriptedUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::crDefault;
using platform::crHourGlass;
using testsupport::ScriptedUi;
using Kind = ScriptedUi::CallKind;

// Collects the values of the recorded cursor calls in call order, so a test sees every change and
// not only the final cursor.
std::vector<platform::TCursor> CursorsSet(const ScriptedUi& ui)
{
    std::vector<platform::TCursor> cursors;
    for (const auto& call : ui.calls(Kind::Cursor))
        cursors.push_back(call.value);
    return cursors;
}

TEST(CursorHourGlass, NestedOnesKeepTheHourglassUntilTheOutermostEnds)
{
    ScriptedUi ui;
    {
        platform::TCursorHourGlass outer;
        EXPECT_EQ(ui.ScreenCursor(), crHourGlass);
        {
            platform::TCursorHourGlass inner;
            EXPECT_EQ(ui.ScreenCursor(), crHourGlass);
        }
        EXPECT_EQ(ui.ScreenCursor(), crHourGlass);
    }
    EXPECT_EQ(ui.ScreenCursor(), crDefault);
    // Four sets: outer and inner each show the hourglass, the inner's end restores the hourglass
    // it found, and only the outer's end restores the default.
    EXPECT_THAT(CursorsSet(ui), ::testing::ElementsAre(crHourGlass, crHourGlass, crHourGlass, crDefault));
}

TEST(CursorHourGlass, EndedEarlyItPutsBackWhatWasShownBefore)
{
    ScriptedUi ui;
    auto early = std::make_unique<platform::TCursorHourGlass>();
    platform::SetScreenCursor(crDefault); // an operation that sets the default cursor on its own
    early.reset();
    EXPECT_EQ(ui.ScreenCursor(), crDefault);

    // Whatever value is on screen when a scope begins, even one outside the named cursors, is what
    // that scope's end puts back.
    platform::SetScreenCursor(-21);
    {
        platform::TCursorHourGlass scope;
    }
    EXPECT_EQ(ui.ScreenCursor(), -21);
}

TEST(ScriptedUi, LogsEveryCallWithItsTextsAndStyle)
{
    ScriptedUi ui;
    // Only the first box takes the scripted IDNO; once the script is used up, a yes/no box answers
    // IDYES and a detail box answers IDOK.
    ui.Answer({platform::IDNO});

    EXPECT_EQ(platform::MessageBox("Soll gel\xF6scht werden?", "Best\xE4tigen",
                                   platform::MB_YESNO | platform::MB_ICONQUESTION),
              platform::IDNO);
    EXPECT_EQ(platform::MessageBox("Weiter?", "Best\xE4tigen", platform::MB_YESNO), platform::IDYES);
    EXPECT_EQ(platform::ShowDetailMessageBox("Ausnahme-Fehler", "Fehler", "Ausnahme-Fehler\nbad", "app/Main.cpp", 42,
                                             "TFormMain::DoDownloadRs232", platform::MB_ICONERROR),
              platform::IDOK);
    ui.StartProgress({"Import", "", 6}, nullptr);
    ui.SetProgress(1, {"Import", "Lade Daten...\nL\xF6sche ETS-Objekte", 6});
    ui.StopProgress();

    // Detail boxes are kept apart from plain boxes, so boxes() holds two entries while calls()
    // holds all six in order.
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].text, "Soll gel\xF6scht werden?");
    EXPECT_EQ(ui.boxes()[0].caption, "Best\xE4tigen");
    EXPECT_EQ(ui.boxes()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);

    ASSERT_EQ(ui.detailBoxes().size(), 1u);
    const auto& detail = ui.detailBoxes()[0];
    EXPECT_EQ(detail.text, "Ausnahme-Fehler");
    EXPECT_EQ(detail.caption, "Fehler");
    EXPECT_EQ(detail.detail, "Ausnahme-Fehler\nbad");
    EXPECT_EQ(detail.file, "app/Main.cpp");
    EXPECT_EQ(detail.line, 42);
    EXPECT_EQ(detail.function, "TFormMain::DoDownloadRs232");
    EXPECT_EQ(detail.style, platform::MB_ICONERROR);

    std::vector<Kind> kinds;
    for (const auto& call : ui.calls())
        kinds.push_back(call.kind);
    EXPECT_THAT(kinds, ::testing::ElementsAre(Kind::MessageBox, Kind::MessageBox, Kind::DetailBox, Kind::ProgressStart,
                                              Kind::ProgressStep, Kind::ProgressStop));
    const auto step = ui.calls(Kind::ProgressStep).at(0);
    EXPECT_EQ(step.value, 1);
    EXPECT_EQ(step.stepCount, 6);
    EXPECT_EQ(step.caption, "Import");
    EXPECT_EQ(step.text, "Lade Daten...\nL\xF6sche ETS-Objekte");
}

TEST(ScriptedUi, CancelsTheProgressAtTheScriptedStepOnly)
{
    ScriptedUi ui;
    int cancelled = 0;
    // The cancel callback fires once, when the open dialog reaches step 2; neither a step 2 before
    // StartProgress nor a repeated step 2 fires it.
    ui.CancelProgressAtStep(2);

    ui.SetProgress(2, {}); // closed: no dialog to cancel
    EXPECT_EQ(cancelled, 0);

    ui.StartProgress({"Plug-In starten", "Lade Ets Daten...", 6}, [&] { ++cancelled; });
    ui.SetProgress(1, {});
    EXPECT_EQ(cancelled, 0);
    ui.SetProgress(2, {});
    EXPECT_EQ(cancelled, 1);
    ui.SetProgress(2, {});
    EXPECT_EQ(cancelled, 1);
    ui.StopProgress();
    ui.StopProgress(); // closing twice is harmless
    EXPECT_FALSE(ui.progressOpen());
}

TEST(ScriptedUi, RestoresTheFormerServiceWhenItEnds)
{
    // Taken before the scripted service exists, so the check after the block shows that
    // ScriptedUi's end puts back this former service.
    platform::TUiService* outer = &platform::Ui();
    {
        ScriptedUi ui;
        EXPECT_EQ(&platform::Ui(), &ui);
    }
    EXPECT_EQ(&platform::Ui(), outer);
}

} // namespace
