// A road refused because the project's disk is full, on a real X server: the box that says so is
// on top and active and goes with one click, the main window has the keyboard again, and the tree
// shows what it showed before the road: the same nodes open, the same node chosen.

#include "tests/x11/EditorOnX.h"
#include "tests/x11/EditorScreen.h"
#include "tests/x11/Waiting.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include "projectdb/ProjectDatabase.h"

#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using xtest::WaitUntil;

constexpr int FullDiskBoxMs = 60000;

TEST(FullDiskOnX, TheBoxGoesWithOneClickAndTheTreeStaysAsItWas)
{
    const testsupport::TempDir dir;
    const std::filesystem::path folder = dir.path() / "disk";
    const testsupport::SmallDisk disk(folder.string());
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of its own can be mounted here (needs root)";
    xtest::TXServer server;
    ASSERT_EQ(server.Failure(), "");
    const xtest::TXPerson person(server);
    xtest::TEditorOnX::TOptions options;
    options.ProjectFolder = folder;
    xtest::TEditorOnX editor(server, options);
    ASSERT_EQ(editor.Failure(), "");
    xtest::TEditorScreen screen(person, editor);
    ASSERT_TRUE(screen.FindTreeNode()) << "the tree marked no selected node";
    ASSERT_TRUE(screen.ChooseNode("Taste 3")) << "choosing key 3 marked no grid row";
    ASSERT_TRUE(screen.ClickRow(0)) << "the click did not open key 3's function";
    // The tree, left of the grid, below the window's menu and above its status bar.
    const QRect inside = person.Inside(editor.MainWindow());
    const QRect rows = screen.FirstRow();
    const QRect tree(inside.left(), rows.top() - 20, rows.left() - 20 - inside.left(),
                     inside.bottom() - 60 - rows.top());
    const QImage before = person.Screen().copy(tree);

    // The project's log starts again from nothing: a log kept at its size would take the next
    // write without a byte more of the disk.
    {
        host::TProjectDatabase project(editor.ProjectFile().string());
        ASSERT_TRUE(WaitUntil(FullDiskBoxMs, [&] { return project.FoldLog(); }))
            << "the project's log was not folded back into the file";
    }
    disk.Fill();
    // "Keine Funktion", the choice above the key's switching: its objects go.
    person.Keys("Up");
    person.Keys("Return");
    std::optional<std::string> box;
    const bool up = WaitUntil(FullDiskBoxMs, [&] {
        box = person.ShownWindow("^Fehler$");
        return box && person.ActiveWindow() == *box;
    });
    person.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/FullDiskOnX-box.png");
    ASSERT_TRUE(up) << "no box said that the change was not stored";
    const std::vector<QPoint> labels = xtest::ButtonLabels(person.Screen(), person.Inside(*box));
    ASSERT_EQ(labels.size(), 1u) << "the box's button OK was not found";
    person.Click(labels[0]);
    ASSERT_TRUE(WaitUntil(FullDiskBoxMs, [&] { return person.ShownWindow("^Fehler$") != box; }))
        << "the box was still shown after the click";
    ASSERT_TRUE(editor.AwaitMainWindow(FullDiskBoxMs)) << "the main window did not have the keyboard after the box";
    const bool same = WaitUntil(FullDiskBoxMs, [&] { return person.Screen().copy(tree) == before; });
    person.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/FullDiskOnX-answered.png");
    EXPECT_TRUE(same) << "the tree does not show what it showed before the road";
}

} // namespace
