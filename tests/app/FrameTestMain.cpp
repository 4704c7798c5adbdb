#include "platform/FixedLook.h"
#include "platform/PoolThreadsEnded.h"

#include <QApplication>

#include <gtest/gtest.h>

// The main window and its dialogs need a GUI application; they run off screen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const platform::TPoolThreadsEnded poolThreadsEnded; // waits for Qt's pooled threads after the application
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ApplyFixedLook(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
