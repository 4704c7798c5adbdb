/*
 * Sets up, for each tour stop, the program running in process on a fresh demo project, and gives
 * the stop the means to act on it and save one picture. InitMade runs `etshost init` once per
 * process into a folder shared by the build. InitProject copies that folder's files beside the
 * stop's project and points the project's host folders at the project's own folder. The TTour
 * constructor lays out the program home and writes the start's settings. It then makes the data
 * module and the main window, whose host link records each return, and raises EditParameters.
 * Trigger, Raise, Select and SetCell act and then pump events; every Grab writes the one picture
 * path, and GrabModal arms the modal handler before it triggers the command.
 */
#include "tests/tour/Tour.h"

#include "platform/ScreenPicture.h"

#include "app/AutomationEditing.h"
#include "app/AutomationInput.h"
#include "app/DataModule.h"
#include "app/FormMain.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/DataBasis.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "tests/support/ProgramHome.h"
#include "views/FormVerw.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace tour {
namespace {

// The folder where `etshost init` made the demo project and the host's ini file, shared by the
// test programs of the build: one per build of etshost (its size and time in the folder's name),
// made beside and moved into place whole, so that a program finds it whole or not at all; one
// that another program moved there first stays. Empty when the init failed (the failure
// reported).
const std::filesystem::path& InitMade()
{
    namespace fs = std::filesystem;
    // The lambda runs once, as the static's initialiser, so every later call returns the same
    // path, including an empty one after a failed init.
    static const fs::path made = []() -> fs::path {
        std::error_code error;
        // Both calls share one error_code. On an error they return their error values, and the
        // folder name is still formed from them.
        const auto size = fs::file_size(ETSHOST_PATH, error);
        const auto time =
            static_cast<unsigned long long>(fs::last_write_time(ETSHOST_PATH, error).time_since_epoch().count());
        // For example, a size of 4096 and a time count of 77 give demo-init-4096-77 under the
        // build's tests/tour folder, so a rebuilt etshost gets a folder of its own.
        const fs::path shared = fs::path(PROGRAM_BUILD_DIR) / "tests" / "tour"
                                / ("demo-init-" + std::to_string(size) + "-" + std::to_string(time));
        // The project file marks the folder as complete, since the folder only appears through the
        // rename below. A folder left by an earlier run or by another program with the same
        // etshost is reused.
        if (fs::is_regular_file(shared / "demo.ets"))
            return shared;
        // This process's private folder is named by its process id, so programs running at the
        // same time never init into one place. It is removed first in case an earlier process with
        // the same id left one behind.
        const fs::path own = shared.string() + "." + std::to_string(::getpid());
        fs::remove_all(own, error);
        fs::create_directories(own, error);
        QProcess host;
        host.start(QStringLiteral(ETSHOST_PATH), {QStringLiteral("init"), QStringLiteral("--db"),
                                                  QString::fromStdString((own / "demo.ets").string())});
        // The wait lasts up to 60 seconds. A hung init counts as a failure, and its folder is
        // discarded like the folder of a failed one.
        const bool finished = host.waitForFinished(60000);
        EXPECT_TRUE(finished) << "etshost init did not finish";
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        // On failure the private folder is removed, and the empty path makes InitProject fail its
        // assertion.
        if (!finished || host.exitCode() != 0) {
            fs::remove_all(own, error);
            return {};
        }
        // Renaming the whole folder makes it appear complete in one step. If another program
        // renamed its folder there first, this rename fails, this copy is removed, and the shared
        // path is returned.
        fs::rename(own, shared, error);
        if (error)
            fs::remove_all(own, error);
        return shared;
    }();
    return made;
}

// The demo project as `etshost init` makes it: its files copied from the build's one init (the
// host's ini file where the folder has none yet), with the host's folders in the project this
// folder's, as init writes them.
void InitProject(const std::string& project)
{
    namespace fs = std::filesystem;
    // An empty or incomplete init folder fails the test here, and the copying below does not run.
    const fs::path& made = InitMade();
    ASSERT_TRUE(!made.empty() && fs::is_regular_file(made / "demo.ets")) << "etshost init failed";
    // The project may lie in a folder other than the tour's (TTourStart::ProjectFolder). The other
    // init files go beside the project, wherever it is.
    const fs::path folder = fs::path(project).parent_path();
    for (const fs::directory_entry& file : fs::directory_iterator(made)) {
        // demo.ets is always copied over the project's path, whatever that path is named. Every
        // other file is copied only when the folder has none of that name, so a file already laid
        // out there is kept.
        const bool isProject = file.path().filename() == "demo.ets";
        if (file.is_regular_file() && (isProject || !fs::exists(folder / file.path().filename())))
            fs::copy_file(file.path(), isProject ? fs::path(project) : folder / file.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
    // The folder gets a trailing slash. For example, /tmp/x/demo.ets gives /tmp/x/ as the host
    // folder and /tmp/x/Import/ as the import folder.
    std::string hostFolder = fs::absolute(project).parent_path().string();
    if (hostFolder.empty() || hostFolder.back() != '/')
        hostFolder += '/';
    // The copied project still names the init folder's paths, so both columns are rewritten in
    // every host_info row.
    host::TProjectDatabase db(project);
    host::TSqlStatement(db.Sql(), "UPDATE host_info SET import_folder = ?1, host_folder = ?2")
        .Bind(1, hostFolder + "Import/")
        .Bind(2, hostFolder)
        .Run();
}

// The host link on the project that tells of each return before it is made.
class TReturnWatchingLink final : public TEts2Cdi_Extended1 {
public:
    // returns_ is held by reference, so the vector must outlive the link; TTour passes its own
    // member.
    TReturnWatchingLink(const std::string& project, std::function<void()> onReturn, std::vector<int>& returns)
        : TEts2Cdi_Extended1(project), onReturn_(std::move(onReturn)), returns_(returns)
    {
    }
    // The callback runs first, then the result is recorded, then the base class hands the edit
    // back. A stop therefore sees the program's state before the host hears of the return.
    bool ReturnToEts(int result, const std::function<void()>& meanwhile) override
    {
        if (onReturn_)
            onReturn_();
        returns_.push_back(result);
        return TEts2Cdi_Extended1::ReturnToEts(result, meanwhile);
    }

private:
    std::function<void()> onReturn_;
    std::vector<int>& returns_;
};

} // namespace

// The member order matters here: folder_ comes from dir_, and project_ and home_ come from
// folder_. The data module and the main window are made in the body, once the files they read
// exist.
TTour::TTour(const TTourStart& start, std::string picture)
    : folder_(dir_.path().string() + "/"),
      project_((start.ProjectFolder.empty() ? folder_ : start.ProjectFolder + "/") + "demo.ets"),
      home_(folder_ + "home/"),
      picture_(std::move(picture))
{
    // Any picture left from an earlier run is removed, so a stop that grabs nothing leaves no old
    // file behind.
    QFile::remove(QString::fromStdString(picture_));
    InitProject(project_);
    // The program's data folder as scripts/run lays it out, with the stop's serial settings.
    const std::string layout = testsupport::LayOutProgramHome(LAY_OUT_HOME, PROGRAM_BUILD_DIR, folder_ + "home");
    EXPECT_EQ(layout, "");
    // The start's SerialSettings are appended right after the first line, so they must bring their
    // own CRLF line breaks.
    platform::WriteFileAtomically(folder_ + "home/serialsetup.ini",
                                  "[DownloadRs232Options]\r\nDownloadRs232Enabled=1\r\n" + start.SerialSettings);

    // The data module is made first because its IniFileName names the file the settings go into.
    // The main window is made after the settings are written.
    dm_ = std::make_unique<TDM>(nullptr);
    for (const TTourStart::TSetting& setting : start.Settings)
        platform::WritePrivateProfileString(setting.Section, setting.Key, setting.Value, dm_->IniFileName);
    TFormMainFactories factories;
    factories.Windows = &windows_;
    factories.Previews = &previews_;
    factories.Options = &options_;
    factories.DeviceModels = start.DeviceModels;
    // The main window calls this to make its host link. link_ keeps a raw pointer to the link,
    // while the window owns it; the start's callback and returns_ go to the link.
    factories.HostLink = [this, onReturn = start.OnReturnToEts](const std::string&) {
        auto link = std::make_unique<TReturnWatchingLink>(project_, onReturn, returns_);
        link_ = link.get();
        return link;
    };
    main_ = std::make_unique<TFormMain>(nullptr, start.Arguments, factories);
    // FormVerw is a global that the destructor clears again.
    FormVerw = main_->NewFormVerw();
    Pump();
    // As 10 ms into the message loop.
    main_->TimerStartEditTimer();
    // With Device 0 the host hands nothing over and the window is not waited for. Otherwise
    // EditParameters carries the device's number, and the main window must become exposed.
    if (start.Device != 0) {
        Raise("EditParameters", {start.Device});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main_.get())) << "the main window is not shown";
        Pump();
    }
}

// The handlers are cleared first because they capture this tour. The main window goes before the
// data module, the reverse of the order they were made in, and the global FormVerw pointer is
// cleared last.
TTour::~TTour()
{
    ui_.OnModal({});
    ui_.OnProgress({});
    main_.reset();
    dm_.reset();
    FormVerw = nullptr;
}

TFormVerw& TTour::Window() const
{
    // The dynamic_cast to a reference throws std::bad_cast when the first window is not a
    // TFormVerw, and front() needs at least one window.
    return dynamic_cast<TFormVerw&>(*main_->GetFormVerwList().front());
}

bool TTour::Trigger(const char* action) const
{
    // A null DM is treated like a missing command.
    QAction* command = DM != nullptr ? DM->ActionList1.Find(QString::fromLatin1(action)) : nullptr;
    EXPECT_NE(command, nullptr) << "no command " << action;
    if (command == nullptr)
        return false;
    // A disabled command fails the test instead of being triggered to no effect, so a stop learns
    // that its preconditions were not met.
    EXPECT_TRUE(command->isEnabled()) << "the command " << action << " is disabled";
    if (!command->isEnabled())
        return false;
    // trigger() emits the action's signal; Pump then processes the events the command posted.
    command->trigger();
    Pump();
    return true;
}

// For example, Raise("EditParameters", {1}) sends {type: event, name: EditParameters, args: [1],
// seq: 1}. seq is always 1.
QJsonObject TTour::Raise(const char* name, const std::vector<std::int64_t>& args)
{
    QJsonArray values;
    for (const std::int64_t value : args)
        values.append(QJsonValue(static_cast<qint64>(value)));
    const QJsonObject event{{"type", "event"}, {"name", name}, {"args", values}, {"seq", 1}};
    QJsonObject reply;
    // reply is captured by reference, so it holds the link's answer only if work has run by the
    // time RunEvent returns.
    const auto work = [this, &event, &reply] { reply = link_->RaiseEvent(event); };
    // When the link has a RunEvent hook, the work goes through it under the link's class name;
    // otherwise it runs directly.
    if (link_->RunEvent)
        link_->RunEvent("TEts2Cdi_Extended1", work);
    else
        work();
    Pump();
    return reply;
}

bool TTour::Select(const std::string& name) const
{
    // An empty string from SelectObject means success; any other text is its failure message and
    // fails the test.
    const std::string failure = AutomationEditing::SelectObject(*main_, name);
    EXPECT_EQ(failure, "");
    Pump();
    return failure.empty();
}

TDataBasis* TTour::Object(const std::string& name) const
{
    // Walks the current device instance's data pointers and compares GetName(false). The first
    // match in the map's order is returned, so of two objects with the same name only one is ever
    // found.
    for (const auto& [handle, object] : main_->AktDevInst->GetDataPointerMap())
        if (object != nullptr && object->GetName(false) == name)
            return object;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
}

bool TTour::SetCell(const std::string& assignment) const
{
    // The assignment has the form caption=value, for example "Schaltuhr 1=Ja". The input object
    // drives the cell's editor for AutomationEditing::SetCell.
    TAutomationInput input(*main_);
    const std::string failure = AutomationEditing::SetCell(*main_, input, assignment);
    EXPECT_EQ(failure, "");
    Pump();
    return failure.empty();
}

void TTour::Grab(const QPixmap& picture)
{
    // The picture's folder is created first. Each save overwrites the stop's earlier picture, and
    // grabbed_ reflects only the last attempt, so a failed second save clears it.
    QDir().mkpath(QFileInfo(QString::fromStdString(picture_)).absolutePath());
    grabbed_ = !picture.isNull() && picture.save(QString::fromStdString(picture_));
    EXPECT_TRUE(grabbed_) << "cannot save " << picture_;
}

void TTour::Grab(QWidget& window)
{
    // The window is only checked; the picture always shows the whole screen. CaptionFits reports a
    // cut title.
    EXPECT_TRUE(window.isVisible()) << "the window to grab is not shown";
    EXPECT_TRUE(platform::CaptionFits(window)) << "the caption \"" << window.windowTitle().toStdString() << "\" is cut";
    Grab(platform::ScreenPicture());
}

void TTour::GrabWith(QWidget& window, QWidget& over)
{
    // Both windows must be visible. The picture is again the whole screen, so the window over the
    // first one shows where it lies.
    EXPECT_TRUE(window.isVisible() && over.isVisible()) << "the windows to grab are not shown";
    Grab(platform::ScreenPicture());
}

void TTour::GrabMenu(const char* name)
{
    QMenu* menu = main_->GetMenu(name);
    ASSERT_NE(menu, nullptr) << name;
    ASSERT_TRUE(menu->menuAction()->isVisible()) << name;
    QMenuBar* bar = main_->menuBar();
    // Marking the menu's action active on the bar and popping the menu up at its title's bottom
    // left opens it where a click would. The menu is hidden after the grab, so later steps do not
    // see it.
    bar->setActiveAction(menu->menuAction());
    menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    Pump();
    Grab(platform::ScreenPicture());
    menu->hide();
    Pump();
}

bool TTour::GrabModal(const char* action, const std::function<void(QWidget&)>& prepare, int answer)
{
    // The handler copies prepare because it outlives this call. Once a picture exists, every
    // further modal window is closed with Escape, so only the first one is grabbed. grabbed_ is
    // never reset, so a second GrabModal grabs nothing.
    ui_.OnModal([this, prepare, answer](QWidget& shown) {
        if (grabbed_)
            return TTourUi::Escape;
        if (prepare)
            prepare(shown);
        Pump();
        Grab(shown);
        return answer;
    });
    // The handler is armed before the trigger because the command shows its window while trigger()
    // runs.
    return Trigger(action);
}

} // namespace tour
