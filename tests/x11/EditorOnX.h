#pragma once

#include "tests/hostevents/HandHost.h"
#include "tests/support/TempDir.h"
#include "tests/x11/XPerson.h"
#include "tests/x11/XServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xtest {

// The editor as scripts/run starts it, on a fresh demo project in a folder of its own: the data
// folder laid out by scripts/lay-out-home, the host's "etshost edit" on demo device 1, the
// editor on the X server's screen (the xcb platform). What the host stored is read back with
// etshost.
class TEditorOnX {
public:
    struct TOptions {
        // Seconds between the editor's backups ([Debug] AutoSaveSekunden); none: the options' minutes.
        std::optional<int> AutoSaveSeconds;
        // The editor started by a host written by hand in place of etshost, which raises events
        // during the edit (RaiseDuringEdit), as etshost never does.
        bool HandHost = false;
        // A project file copied in place of the fresh demo project.
        std::filesystem::path Project;
        // The device's stored block damaged so before the host opens it (the sound block in, the
        // damaged one out): the editor's first window is a box then, and the main window is not
        // awaited.
        std::function<std::string(const std::string&)> Damage;
        // The folder the project file lies in (a disk of its own); empty: the editor's own folder.
        std::filesystem::path ProjectFolder;
        // A session etshost plays ("etshost run --script") in place of its edit of demo device 1;
        // the main window is not awaited (the session's first window may be a box).
        std::filesystem::path Script;
    };

    TEditorOnX(const TXServer& server, const TOptions& options);
    ~TEditorOnX(); // ends etshost and the editor if they still run
    TEditorOnX(const TEditorOnX&) = delete;
    TEditorOnX& operator=(const TEditorOnX&) = delete;

    // Empty once the editor's main window is shown and active; otherwise what did not happen.
    const std::string& Failure() const { return failure_; }
    // Waits until the main window is shown and active; false when it was not within the time or
    // the host's edit ended.
    bool AwaitMainWindow(int timeoutMs);
    // The main window's X window.
    const std::string& MainWindow() const { return mainWindow_; }

    // Waits until the host's edit ended; false, with a test failure saying so, when it did not
    // within the time. What etshost printed is in Output().
    bool AwaitEnd(int timeoutMs);
    // The host's edit again, after the last one ended, with the editor's settings as it left
    // them; Failure() says whether the main window came. With damage, the stored block is damaged
    // so first (as the option Damage does) and the main window is not awaited.
    void StartAgain(const std::function<std::string(const std::string&)>& damage = {});
    const std::string& Output() const { return output_; }
    // Kills etshost as a crash does: the editor is left without its host.
    void KillHost();
    // How etshost ended, once AwaitEnd saw it end.
    int ExitCode() const { return host_.exitCode(); }
    // A host event raised while the person edits (with the option HandHost); the editor's reply,
    // none when it gave none in time.
    std::optional<QJsonObject> RaiseDuringEdit(const QString& name, const QJsonArray& args);

    // The device's data block as the project holds it, and the editor's backup copy of it (empty
    // when there is none).
    std::string StoredBlock() const;
    // The device as etshost dumps it: its parameters, objects and links.
    std::string Dump() const;
    // The device as Dump() gives it without its data block's line: its parameters, objects and
    // links.
    std::string DeviceWithoutBlock() const;
    std::string Backup() const;
    // The project file the host works on.
    const std::filesystem::path& ProjectFile() const { return projectFile_; }
    // The block the project held when the editor was started (the damaged one with the option
    // Damage, or with the damage of StartAgain).
    const std::string& StartBlock() const { return startBlock_; }
    // Where the editor keeps its backup copy; empty before it wrote one.
    std::filesystem::path BackupPath() const;

private:
    void Start(bool awaitMain);
    // The block stored as the device's in the project.
    void PutBlock(const std::string& block);
    // The hand-written host starts the editor and hands it demo device 1.
    void StartByHand(const QProcessEnvironment& environment);
    bool HostRuns() const;
    std::filesystem::path Home() const { return folder_.path() / "home"; }
    std::filesystem::path Runtime() const { return folder_.path() / "runtime"; }
    std::string Etshost(const QStringList& args) const;

    const TXServer& server_;
    testsupport::TempDir folder_;
    QProcess host_;
    const bool byHand_;
    std::unique_ptr<hosttest::HandHost> hand_;
    qint64 seq_ = 0; // of the hand-written host's last event
    const bool awaitMain_;
    const std::filesystem::path script_;
    const std::filesystem::path projectFile_;
    std::string mainWindow_;
    std::string failure_;
    std::string output_;
    std::string startBlock_;
};

// The field of the record with the handle in a data block (the record's line, split at its
// commas: handle, name, type, …); none when the block has no such record.
std::optional<std::string> RecordField(const std::string& block, int handle, std::size_t field);

} // namespace xtest
