#pragma once

#include "tests/x11/EditorOnX.h"
#include "tests/x11/EditorScreen.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace xtest {

// The screen as the person sees it now, for a person to look at:
// screenshots/x11/<suite>-<test>-<step>.png.
inline void TestPicture(const TXPerson& person, const std::string& step)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" + step;
    for (char& c : name) {
        if (c == '/')
            c = '-';
    }
    std::filesystem::create_directories(X11_SCREENSHOT_DIR);
    person.SaveScreen(std::string(X11_SCREENSHOT_DIR) + "/" + name + ".png");
}

// A test on its own X server with the editor open on demo device 1, its main window active.
class XFixture : public ::testing::Test {
protected:
    // The whole edit on a loaded machine: the host's part after the person left.
    static constexpr int EndMs = 90000;
    // The backup timer's interval for the tests that meet it: it fires again and again while the
    // person clicks and types.
    static constexpr int BackupSeconds = 2;
    // A backup of what was typed, on a loaded machine.
    static constexpr int BackupMs = 60000;

    void SetUp() override { Start({}); }

    void Start(const TEditorOnX::TOptions& options)
    {
        ASSERT_EQ(server_.Failure(), "");
        editor_ = std::make_unique<TEditorOnX>(server_, options);
        ASSERT_EQ(editor_->Failure(), "");
        // A session's first window is awaited here: the open asks nothing then.
        if (editor_->MainWindow().empty()) {
            ASSERT_TRUE(editor_->AwaitMainWindow(EndMs)) << "the editor's main window did not come";
        }
        screen_ = std::make_unique<TEditorScreen>(person_, *editor_);
        Picture("started");
        ASSERT_TRUE(screen_->FindTreeNode()) << "the tree marked no selected node";
    }

    void Picture(const std::string& step) const { TestPicture(person_, step); }

    TXServer server_;
    TXPerson person_{server_};
    std::unique_ptr<TEditorOnX> editor_;
    std::unique_ptr<TEditorScreen> screen_;
};

} // namespace xtest
