#include "app/Startup.h"

#include "app/DataModule.h"
#include "app/FailureText.h"
#include "outside/hostlink/HostConnection.h"
#include "platform/Cp1252.h"
#include "platform/Clock.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "settings/ProgramPath.h"
#include "views/FormVerwBase.h"

#include <QApplication>

#include <cstdio>

int RunProgram(const std::vector<std::string>& arguments, const TProgramFactories& factories)
{
    try {
        SetApplicationTitle("");
        // Every file the program keeps lies below its folder: a name it cannot write is refused.
        if (const std::optional<std::string> unusable = UnusableProgramFolder()) {
            // A host that started the editor waits for its hello, and nobody may see a box: the
            // host is told why, and so are stderr and the log.
            const std::string module = arguments.size() > 1 ? arguments[1] : std::string();
            LOG_FKT_START_TEXT("RunProgram", platform::LOG_LEVEL_NORMAL, *unusable);
            if (hostlink::THostConnection::RefuseHost(module, platform::Cp1252ToUtf8(*unusable))) {
                std::fprintf(stderr, "panelconf: %s\n", platform::Cp1252ToUtf8(*unusable).c_str());
                return 1;
            }
            platform::MessageBox(*unusable, ApplicationTitle(), platform::MB_ICONERROR);
            return 1;
        }
        const std::unique_ptr<TDM> dataModule =
            factories.DataModule ? factories.DataModule() : std::make_unique<TDM>(nullptr);
        const auto mainWindow = std::make_unique<TFormMain>(nullptr, arguments, factories.MainWindow);
        QObject::connect(mainWindow.get(), &TFormMain::Ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        FormVerw = mainWindow->NewFormVerw();
        QApplication::exec();
    } catch (const std::exception& failure) {
        platform::MessageBox(StartupFailureText(failure.what(), platform::Now()), ApplicationTitle(),
                             platform::MB_ICONERROR);
    }
    return 0;
}
