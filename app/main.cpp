/*
 * Starts the editor. Process-wide settings are made before the QApplication is created. Then the
 * UI service and the factories for previews, configuration windows and the options dialog are
 * created on the stack and handed to RunProgram. They stay alive until RunProgram has returned.
 */
#include "app/FirstWindowExit.h"
#include "app/Startup.h"
#include "dialogs/options/OptionsDialogTalvoFactory.h"

#include "platform/GermanLanguage.h"
#include "platform/KeptHeap.h"
#include "platform/PoolThreadsEnded.h"
#include "platform/ProcessLocale.h"
#include "platform/QtUiService.h"
#include "views/FormVerw.h"
#include "views/PreviewManagerTalvoFactory.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Called first, before the QApplication is created.
    platform::KeepFreedHeap();
    platform::UseGermanProcessLocale();
    // Declared before the application, so it is destroyed after the application.
    const platform::TPoolThreadsEnded poolThreadsEnded; // waits for Qt's pooled threads after the application
    QApplication application(argc, argv);
    // The program ends only when the main window closes itself.
    QApplication::setQuitOnLastWindowClosed(false);
    const platform::TGermanLanguage german;
    TFirstWindowExit firstWindowExit;
    // The filter is installed only when Wanted() says so; the object itself exists either way.
    if (TFirstWindowExit::Wanted())
        application.installEventFilter(&firstWindowExit);
    platform::TQtUiService ui;
    // The scoped service stays in force until main returns, covering the whole of RunProgram.
    const platform::TScopedUiService service(ui);
    std::vector<std::string> arguments(argv, argv + argc);
    const TPreviewManagerTalvoFactory previews;
    const TFormVerwWindows configurationWindows;
    const TOptionsDialogTalvoFactory options;
    // The factories hold pointers to the objects above, which live until RunProgram returns.
    TProgramFactories factories;
    factories.MainWindow.Previews = &previews;
    factories.MainWindow.Windows = &configurationWindows;
    factories.MainWindow.Options = &options;
    return RunProgram(arguments, factories);
}
