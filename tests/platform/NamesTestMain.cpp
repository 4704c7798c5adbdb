#include "platform/PoolThreadsEnded.h"
#include "platform/ProcessLocale.h"

#include <QApplication>

#include <gtest/gtest.h>

// The process speaks German as the program does: the locale is chosen before Qt reads it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::UseGermanProcessLocale();
    const platform::TPoolThreadsEnded poolThreadsEnded; // waits for Qt's pooled threads after the application
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
