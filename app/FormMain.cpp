/*
 * Builds and runs the program's main window: an MDI area for the configuration windows, menus
 * filled with the data module's actions, a status bar and the host link object. Its timers, host
 * messages, application events and window events run through RunGuarded, which on any exception
 * shows a failure text and calls CloseProgram. Closing the window by hand only stores and hides
 * through ApplCloseOrHide. The close is accepted only after CloseProgram has set fClosing, and
 * then Ended is emitted. The global FormMain points at the instance from construction until its
 * destructor.
 */
#include "app/FormMain.h"

#include "platform/WriteLockWatch.h"

#include "app/DataModule.h"
#include "app/DeviceModelFactory.h"
#include "app/FailureText.h"
#include "app/FormVerwPlaceholder.h"
#include "app/MdiFirstLayout.h"
#include "settings/MyRegistry.h"
#include "settings/ProgramPath.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "device/SharedTextConstants.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "report/SorvReport.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"
#include "views/PreviewManagerServices.h"
#include "views/ViewMessages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <cerrno>
#include <cstring>

// FormMain is set by the constructor and cleared by the destructor; the data module's handlers
// test it for null before forwarding.
TFormMain* FormMain = nullptr;
// FormDestroy clears FormVerw, and ActiveQuickHelpHost reads it.
TFormVerwBase* FormVerw = nullptr;

namespace {

constexpr int StatusPanelWidth = 50;

// The module name is the first argument after the program: {"prog", "244_ID"} gives "244_ID". With
// no such argument it is empty, and FormCreate asks for it.
std::string ModuleNameOf(const std::vector<std::string>& arguments)
{
    return arguments.size() > 1 ? arguments[1] : std::string();
}

} // namespace

TFormMain::TFormMain(QWidget* owner, const std::vector<std::string>& arguments, TFactories factories)
    : QMainWindow(owner),
      MinEtsVersion{1, 2, 0, 101},
      TimeOutDefault(10000),
      ModulName(ModuleNameOf(arguments)),
      Factories(std::move(factories)),
      Registration([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          platform::LRESULT result = 0;
          // A host message is dispatched under RunGuarded. If Dispatch throws, the result stays 0
          // and the failure path closes the program.
          RunGuarded("TFormMain", [&] { result = Dispatch(message, wParam, lParam); });
          return result;
      })
{
    FormMain = this;
    setObjectName(QStringLiteral("FormMain"));
    resize(577, 379);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    MdiArea = new QMdiArea(this);
    MdiArea->installEventFilter(this);
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Activating a window (a click on the preview) leaves a maximised one as it is.
    MdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    FirstLayout = new TMdiFirstLayout(*MdiArea);
    setCentralWidget(MdiArea);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub == nullptr)
            return;
        // Only windows whose widget is a TFormVerwBase are announced, through a posted
        // WM_USER_FORMVERWACTIVATED carrying the window pointer as lParam. A null sub-window,
        // which arrives when no window is active, is ignored.
        if (auto* window = dynamic_cast<TFormVerwBase*>(sub->widget()))
            platform::PostMessage(GetHandle(), WM_USER_FORMVERWACTIVATED, 0,
                                  reinterpret_cast<platform::LPARAM>(window));
    });
    // Each application state change is handled under RunGuarded: Active goes to
    // ApplicationEventsActivate and every other state to ApplicationEventsDeactivate.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        RunGuarded("TApplicationEvents", [this, state] {
            if (state == Qt::ApplicationActive)
                ApplicationEventsActivate();
            else
                ApplicationEventsDeactivate();
        });
    });
    // Auto-save is wired only when the data module exists at construction time, and it runs
    // AutoSaveInBackground guarded.
    if (DM != nullptr)
        connect(DM, &TDM::AutoSaveDue, this, [this] { RunGuarded("TTimer", [this] { AutoSaveInBackground(); }); });
    // The timer callbacks are assigned before FormCreate, which enables TimerStartEdit and starts
    // the close timeout.
    TimerOpenPreview.OnTimer = [this] { RunGuarded("TTimer", [this] { TimerOpenPreviewTimer(); }); };
    TimerStartEdit.OnTimer = [this] { RunGuarded("TTimer", [this] { TimerStartEditTimer(); }); };
    TimerTimeoutClose.OnTimer = [this] { RunGuarded("TTimer", [this] { TimerTimeoutCloseTimer(); }); };
    FormCreate();
}

TFormMain::~TFormMain()
{
    // EndWork.Finish runs before the MDI area and FormDestroy release anything.
    EndWork.Finish();
    // The configuration windows go first, while everything they may ask for is still there.
    delete MdiArea;
    MdiArea = nullptr;
    FirstLayout = nullptr; // went with the area
    FormDestroy();
    // FormMain is cleared only if it still refers to this instance.
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::FormCreate()
{
    LOG_FKT_START("TFormMain::FormCreate");
    AktDevInst = nullptr;
    ExportExt = EXT_BUP;
    DeleteDeviceId = -1;
    fSkipPreviewUpdate = false;
    // The module query is the program's first window: it needs nothing of the hidden main
    // window, whose menus, status bar and settings follow it.
    if (ModulName.empty())
        platform::Ui().InputQuery("Devicetype", "Set module name, e.g. 244_ID", ModulName);
    // The menus must exist before LadeTexte and SetUpRebuildMenu look them up by name in Menus.
    BuildMenus();
    BuildStatusBar();
    GetRegData();
    if (DM != nullptr) {
        DM->MainWindowHandle = TFormMain::GetHandle(); // runs during construction: its own
        DM->UpdateSprache();
    }
    LadeTexte();
    // A host link factory, when given, makes the link object; otherwise a TEts2Cdi_Extended1 is
    // made for the module. The factory may return none, so SetRoadJudge is called only on a real
    // object.
    Ets2Cdi = Factories.HostLink ? Factories.HostLink(ModulName)
                                 : std::make_unique<TEts2Cdi_Extended1>(this, ModulName, false);
    if (Ets2Cdi)
        Ets2Cdi->SetRoadJudge(&RoadJudge);
    BindHostEvents();
    // The watch's callback tests Ets2Cdi on every call and answers false while there is no link,
    // including after FormDestroy resets it.
    lockWatch_ = std::make_unique<platform::TWriteLockWatch>([this] { return Ets2Cdi && Ets2Cdi->HoldsWriteLock(); });
    TimeoutCloseInterval = 1800000;
    // The main window starts hidden, and TimerStartEditTimer runs later from the timer enabled
    // next.
    HideMainWindow();
    TimerStartEdit.SetEnabled(true);
    SetUpRebuildMenu();
    PreviewManager.reset();
    const std::string program = DM != nullptr ? DM->LongExeName : ProgramModulePath();
    // The data folder is the program's directory plus DIR_PRODUCT. For a program at /opt/app/prog
    // it is /opt/app/ followed by DIR_PRODUCT, with a slash added when that does not end in one. A
    // path with no slash gives npos, npos + 1 wraps to 0, and the folder is DIR_PRODUCT alone.
    std::string folder = program.substr(0, program.find_last_of('/') + 1) + DIR_PRODUCT;
    if (folder.back() != '/')
        folder += '/';
    DatenPfad = folder;
    TimerTimeoutCloseStart(-1);
}

void TFormMain::FormDestroy()
{
    LOG_FKT_START("TFormMain::FormDestroy");
    PreviewManager.reset();
    AktDevInst = nullptr;
    MapDevInst.clear();
    Ets2Cdi.reset();
    ListFormVerw.clear();
    FormVerw = nullptr;
    platform::CloseLogFkt();
}

void TFormMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // Each top-level menu is created and recorded in Menus under its object name even without a
    // data module, so later lookups such as Menus["MRekonstruktion"] find it. MTool gets no
    // entries here.
    auto menu = [this, bar](const char* name) {
        auto* created = bar->addMenu(QString::fromLatin1(name));
        created->setObjectName(QString::fromLatin1(name));
        Menus[name] = created;
        return created;
    };
    // A null entry in the list becomes a separator.
    auto add = [](QMenu* target, std::initializer_list<QAction*> actions) {
        for (QAction* action : actions) {
            if (action == nullptr)
                target->addSeparator();
            else
                target->addAction(action);
        }
    };
    QMenu* datei = menu("MDatei");
    QMenu* projektierung = menu("MProjektierung");
    QMenu* schaltuhr = menu("MSchaltuhrEditoren");
    QMenu* einstellung = menu("MEinstellung");
    menu("MTool");
    QMenu* rekonstruktion = menu("MRekonstruktion");
    QMenu* fenster = menu("MFenster");
    QMenu* hilfe = menu("MHilfe");
    if (DM == nullptr)
        return;
    add(datei, {DM->AExport, DM->AImport, nullptr, DM->APrint, DM->APrintFile, DM->APrintPreview, nullptr,
                DM->ARestoreSaveCopy, DM->AAutoSave, nullptr, DM->AVerwerfen, DM->ABeenden});
    add(projektierung, {DM->ACopy, DM->APaste, nullptr, DM->AProjektierungsfenster, DM->APreview, DM->AZeichensatz,
                        nullptr, DM->AVollzugriff, nullptr, DM->AExpandAll, DM->ACollapseAll, nullptr,
                        DM->ASearchCommObject, nullptr, DM->ADefault});
    // t1 is a hidden, disabled entry at the end of MProjektierung; its trigger runs t1Click
    // guarded.
    t1 = projektierung->addAction(QStringLiteral("t"));
    t1->setObjectName(QStringLiteral("t1"));
    t1->setVisible(false);
    t1->setEnabled(false);
    connect(t1, &QAction::triggered, this, [this] { RunGuarded("QAction", [this] { t1Click(); }); });
    add(schaltuhr, {DM->ARaumtempSchaltuhrEditor, DM->ASchaltuhrEditor});
    // Opening the timer editor menu triggers ASchaltuhrEditoren, whose handler refreshes the
    // enabled state of the two editor entries just before they show.
    connect(schaltuhr, &QMenu::aboutToShow, DM, [] { DM->ASchaltuhrEditoren->trigger(); });
    add(einstellung, {DM->AOption, DM->ASprache});
    // In the same way, the settings menu re-checks the language entry each time it opens.
    connect(einstellung, &QMenu::aboutToShow, DM, [] { DM->UpdateSprache(); });
    add(rekonstruktion, {DM->AReconstructDevice, nullptr, DM->AReadDeviceImage, DM->AReconstructDeviceImage, nullptr,
                         DM->ARecoDataPrintToFile});
    // The window list is rebuilt on every opening, after the four arrange commands added below,
    // which keep the first four positions.
    connect(fenster, &QMenu::aboutToShow, this, [this, fenster] {
        // The fixed entries, then one per configuration window.
        const auto entries = fenster->actions();
        // Everything from index 4 on, which is the separator and the previous window entries, is
        // removed. Only actions owned by the menu are deleted, through deleteLater because the
        // menu is about to be shown.
        for (qsizetype i = 4; i < entries.size(); ++i) {
            fenster->removeAction(entries[i]);
            if (entries[i]->parent() == fenster)
                entries[i]->deleteLater();
        }
        const auto windows = MdiArea->subWindowList();
        if (!windows.isEmpty())
            fenster->addSeparator();
        int number = 1;
        for (QMdiSubWindow* sub : windows) {
            // Entries are numbered from 1 with an accelerator, so the second window titled
            // "Project" reads "&2 Project". The active window's entry is checked.
            auto* entry = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()), fenster);
            entry->setCheckable(true);
            entry->setChecked(sub == MdiArea->activeSubWindow());
            // Each entry captures its sub-window pointer; because the list is rebuilt at each
            // opening, entries for windows closed since then are dropped.
            connect(entry, &QAction::triggered, MdiArea, [this, sub] { MdiArea->setActiveSubWindow(sub); });
            fenster->addAction(entry);
        }
    });
    add(fenster, {DM->AUeberlappend, DM->ANebeneinander, DM->AUebereinander, DM->ASymbole});
    add(hilfe, {DM->AQuickHelp, DM->ADeviceHelp, nullptr, DM->AAbout});
    // Every command's shortcut works from anywhere in the main window and its children.
    addActions(QList<QAction*>(DM->ActionList1.Actions().begin(), DM->ActionList1.Actions().end()));
}

// Finds the command by object name among the direct actions of the recorded top-level menus and
// joins the menu's and the action's plain captions. For example, "&File" and "&Print..." give
// "File > Print". An unknown command gives an empty string.
std::string TFormMain::CommandPath(const std::string& command) const
{
    // A caption as the person reads it: without its accelerator mark and the dots of a dialog.
    const auto plain = [](QString caption) {
        caption.remove(QLatin1Char('&'));
        if (caption.endsWith(QStringLiteral("...")))
            caption.chop(3);
        return platform::FromQString(caption.trimmed());
    };
    for (const auto& [name, menu] : Menus)
        for (const QAction* action : menu->actions())
            if (action->objectName() == QString::fromStdString(command))
                return plain(menu->title()) + " > " + plain(action->text());
    return {};
}

void TFormMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    // Creates one sunken 50-pixel label per element of StatusPanels; that container's size fixes
    // the count.
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setFixedWidth(StatusPanelWidth);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(StatusPanels[i]);
    }
}

void TFormMain::SetUpRebuildMenu()
{
    // The reconstruction menu stays hidden and AReconstructDevice disabled unless the data
    // module's fEnableRebuild is set. The three image entries then follow fMenuRebuildDeviceImage.
    QMenu* rebuild = Menus["MRekonstruktion"];
    rebuild->menuAction()->setVisible(false);
    if (DM == nullptr)
        return;
    DM->AReconstructDevice->setEnabled(false);
    if (!DM->fEnableRebuild)
        return;
    rebuild->menuAction()->setEnabled(true);
    rebuild->menuAction()->setVisible(true);
    DM->AReconstructDevice->setEnabled(true);
    for (QAction* action : {DM->AReadDeviceImage, DM->AReconstructDeviceImage, DM->ARecoDataPrintToFile})
        action->setVisible(DM->fMenuRebuildDeviceImage);
}

void TFormMain::LadeTexte()
{
    LOG_FKT_START("TFormMain::LadeTexte");
    using namespace Spredit;
    Menus["MDatei"]->setTitle(platform::ToQString(Text9182));
    Menus["MProjektierung"]->setTitle(platform::ToQString(Text9201));
    if (DM != nullptr) {
        DM->ASchaltuhrEditor->setText(platform::ToQString(Text9206));
        // The timer editor menu takes the caption the data module gave ASchaltuhrEditoren, so it
        // follows TDM::LadeTexte's text for that action.
        Menus["MSchaltuhrEditoren"]->setTitle(DM->ASchaltuhrEditoren->text());
    }
    Menus["MEinstellung"]->setTitle(platform::ToQString(Text9184));
    Menus["MFenster"]->setTitle(platform::ToQString(Text9190));
    if (DM != nullptr)
        DM->AAbout->setText(platform::ToQString(Text9176));
    Menus["MTool"]->setTitle(platform::ToQString(Text9212));
    Menus["MHilfe"]->setTitle(platform::ToQString(Text9192));
    Menus["MRekonstruktion"]->setTitle(QStringLiteral("&Rekonstruktion"));
    setWindowTitle(QString());
    // The application title is reset to empty; ApplicationTitle supplies the caption of the
    // failure message boxes.
    SetApplicationTitle("");
}

void SetApplicationTitle(const std::string& title)
{
    // The title is stored as a dynamic property of the application object, where ApplicationTitle
    // reads it back. Before any call the property is invalid and reads back as an empty string.
    qApp->setProperty("applicationTitle", platform::ToQString(title));
}

std::string ApplicationTitle()
{
    return platform::FromQString(qApp->property("applicationTitle").toString());
}

QMenu* TFormMain::GetMenu(const std::string& name) const
{
    const auto found = Menus.find(name);
    return found == Menus.end() ? nullptr : found->second;
}

QAction* TFormMain::GetToolEntry(int index) const
{
    // Out-of-range indexes, negative ones included, give null instead of indexing ToolEntries.
    return index >= 0 && static_cast<std::size_t>(index) < ToolEntries.size() ? ToolEntries[index] : nullptr;
}

std::string TFormMain::GetStatusText(int panel) const
{
    if (panel < 0 || static_cast<std::size_t>(panel) >= StatusPanels.size())
        return {};
    return platform::FromQString(StatusPanels[panel]->text());
}

int TFormMain::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    LOG_FKT_START("TFormMain::ShowMessageBox");
    return platform::MessageBox(text, caption, flags);
}

void TFormMain::DisplayLastError(const std::string& caption)
{
    LOG_FKT_START("TFormMain::DisplayLastError");
    // errno is copied into a local so the later calls cannot change it before strerror. A value of
    // 0 shows nothing.
    const int code = errno;
    if (code == 0)
        return;
    platform::MessageBox(std::strerror(code), caption, platform::MB_ICONINFORMATION);
}

void TFormMain::ClickMenuTool(int index)
{
    LOG_FKT_START("TFormMain::ClickMenuTool");
    if (DM == nullptr)
        return;
    const TMyRegistry settings;
    std::string file;
    // The tool's file and parameters come from the ini file's tools section, under keys built from
    // the index. An empty file name ends the command without running anything.
    settings.ReadIniString(DM->IniFileName, SECTION_TOOLS, IndexedKey(KEY_TOOLFILE, index), "", file);
    if (file.empty())
        return;
    std::string parameters;
    settings.ReadIniString(DM->IniFileName, SECTION_TOOLS, IndexedKey(KEY_TOOLPARAM, index), "", parameters);
    platform::Ui().ShellOpen(file, parameters);
}

void TFormMain::UpdateObjektAnzahl(int count, int maximum)
{
    LOG_FKT_START("TFormMain::UpdateObjektAnzahl");
    // Panel 2 shows count/maximum, so 12 of 40 reads "12/40". With a maximum of 0 or less, the
    // panel keeps its previous text.
    if (maximum > 0)
        StatusPanels[2]->setText(QStringLiteral("%1/%2").arg(count).arg(maximum));
}

void TFormMain::SetStatusText(int panel, const std::string& text)
{
    if (panel >= 0 && static_cast<std::size_t>(panel) < StatusPanels.size())
        StatusPanels[panel]->setText(platform::ToQString(text));
}

void TFormMain::ProcessMessages()
{
    QCoreApplication::processEvents();
}

std::uint8_t TFormMain::WindowStateNumber() const
{
    // The state is numbered 0 for normal, 1 for minimised and 2 for maximised, with minimised
    // tested first. FormActivate compares SavedWindowState in the same numbering.
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

// --- Failures ---

void TFormMain::RunGuarded(const char* sender, const std::function<void()>& handler)
{
    // Any exception, std::exception or not, ends in ApplicationEventsException, which closes the
    // program.
    try {
        handler();
    } catch (const std::exception& failure) {
        ApplicationEventsException(sender, &failure);
    } catch (...) {
        ApplicationEventsException(sender, nullptr);
    }
}

void TFormMain::ApplicationEventsException(const std::string& sender, const std::exception* failure)
{
    // A non-standard exception is reported as "Unknown exception" of type "unknown". Otherwise
    // what() and the demangled dynamic class name are shown, along with the sender and the current
    // time.
    const std::string message = failure != nullptr ? failure->what() : "Unknown exception";
    const std::string type = failure != nullptr ? ExceptionClassName(*failure) : "unknown";
    platform::MessageBox(HandlerFailureText(message, type, sender, platform::Now()), ApplicationTitle(),
                         platform::MB_ICONERROR);
    CloseProgram();
}

void TFormMain::CloseProgram()
{
    // fClosing is set before close(), so closeEvent accepts instead of hiding; the host is told of
    // the end first.
    fClosing = true;
    if (Ets2Cdi)
        Ets2Cdi->AnnounceEnd();
    close();
}

// --- Window and application events ---

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (fClosing) {
        // FormCloseQuery allows it; FormClose frees the form: the program ends.
        event->accept();
        emit Ended();
        return;
    }
    // The user closes the main window: store, hide and return to the host.
    event->ignore();
    // This is the same ApplCloseOrHide call the ABeenden command makes.
    RunGuarded("TFormMain", [this] { ApplCloseOrHide(false, false, true, true, true); });
}

void TFormMain::changeEvent(QEvent* event)
{
    // Base handling runs first, and only window state changes go further.
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
    // Minimising hides the message window, and leaving the minimised state for any other state
    // restores it. A change between normal and maximised does neither.
    RunGuarded("TApplicationEvents", [this, change] {
        if (isMinimized())
            ApplicationEventsMinimize();
        else if (change->oldState() & Qt::WindowMinimized)
            ApplicationEventsRestore();
    });
}

bool TFormMain::event(QEvent* event)
{
    // FormActivate runs before the base class handles the activation.
    if (event->type() == QEvent::WindowActivate)
        RunGuarded("TFormMain", [this] { FormActivate(); });
    return QMainWindow::event(event);
}

namespace {

QWidget* ActiveQuickHelpHost()
{
    // The quick help host is that of the current configuration window FormVerw, and only while it
    // has a message window. Otherwise this returns null and the handlers below do nothing.
    return FormVerw != nullptr && FormVerw->HasMeldeFenster() ? FormVerw->MeldeFensterHost() : nullptr;
}

} // namespace

void TFormMain::ApplicationEventsMinimize()
{
    LOG_FKT_START("TFormMain::ApplicationEventsMinimize");
    if (QWidget* host = ActiveQuickHelpHost())
        host->hide();
}

void TFormMain::ApplicationEventsRestore()
{
    LOG_FKT_START("TFormMain::ApplicationEventsRestore");
    // Restoring shows the host and raises it to the top of the window stack.
    if (QWidget* host = ActiveQuickHelpHost()) {
        host->show();
        host->raise();
    }
}

void TFormMain::ApplicationEventsActivate()
{
    LOG_FKT_START("TFormMain::ApplicationEventsActivate");
    // The host is shown only while the main window itself is visible, so a hidden main window does
    // not bring the message window back.
    if (QWidget* host = ActiveQuickHelpHost(); host != nullptr && isVisible())
        host->show();
}

void TFormMain::ApplicationEventsDeactivate()
{
    LOG_FKT_START("TFormMain::ApplicationEventsDeactivate");
    if (QWidget* host = ActiveQuickHelpHost(); host != nullptr && isVisible())
        host->show();
}

void TFormMain::FormActivate()
{
    LOG_FKT_START("TFormMain::FormActivate");
    // The saved state is applied only on the first activation after fApplySavedState was set, and
    // only if it differs from the current one; the flag is cleared either way. A saved 2, for
    // example, maximises a normal window once.
    if (fApplySavedState && WindowStateNumber() != SavedWindowState) {
        if (SavedWindowState == 2)
            setWindowState(Qt::WindowMaximized);
        else if (SavedWindowState == 1)
            setWindowState(Qt::WindowMinimized);
        else
            setWindowState(Qt::WindowNoState);
    }
    fApplySavedState = false;
    if (QWidget* host = ActiveQuickHelpHost())
        host->show();
}
