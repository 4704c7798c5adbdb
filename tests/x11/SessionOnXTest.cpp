// A session of the host played on a display ("etshost run" without --automation): the editor's
// question is shown to the person on the X server, and their click answers it.

#include "tests/x11/EditorOnX.h"
#include "tests/x11/Waiting.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using xtest::WaitUntil;

// The editor's start and its question on a loaded machine.
constexpr int QuestionMs = 90000;
constexpr int SessionEndMs = 120000;
// The reset's question: "Durch diesen Vorgang gehen ALLE parametrierten Daten verloren. Fortsetzen?"
constexpr char ResetTitle[] = "^Best\xC3\xA4tigen$";

TEST(SessionOnX, TheEditorsQuestionIsShownToThePersonAndAClickAnswersIt)
{
    const xtest::TXServer server;
    ASSERT_EQ(server.Failure(), "");
    const xtest::TXPerson person(server);
    const testsupport::TempDir folder;
    const std::string script = folder.file("reset.session");
    std::ofstream(script) << "event EditParameters device=1 -> result=1 returnNow=0\n"
                             "ui trigger ADefault\n"
                             "ui click Ger\xC3\xA4t\n"
                             "ui click Zur\xC3\xBC"
                             "ck zur Ets\n"
                             "expect return kept=1\n"
                             "event Stop\n";
    xtest::TEditorOnX::TOptions options;
    options.Script = script;
    xtest::TEditorOnX editor(server, options);
    ASSERT_EQ(editor.Failure(), "");

    std::optional<std::string> box;
    const bool up = WaitUntil(QuestionMs, [&] {
        box = person.ShownWindow(ResetTitle);
        return box && person.ActiveWindow() == *box;
    });
    std::filesystem::create_directories(X11_SCREENSHOT_DIR);
    person.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/SessionOnX-question.png");
    ASSERT_TRUE(up) << "the reset's question was not shown and active within " << QuestionMs / 1000 << " s";
    const std::vector<QPoint> labels = xtest::ButtonLabels(person.Screen(), person.Inside(*box));
    ASSERT_EQ(labels.size(), 2U) << "the question's buttons Ja and Nein were not found";
    person.Click(labels.front());
    ASSERT_TRUE(WaitUntil(QuestionMs, [&] { return person.ShownWindow(ResetTitle) != box; }))
        << "the question was still shown after the click";

    ASSERT_TRUE(editor.AwaitEnd(SessionEndMs));
    EXPECT_EQ(editor.ExitCode(), 0) << editor.Output();
    EXPECT_NE(editor.Output().find("return kept=1"), std::string::npos) << editor.Output();
    EXPECT_EQ(editor.Output().find("by the editor's automation"), std::string::npos)
        << "the question was answered without the person:\n"
        << editor.Output();
}

} // namespace
