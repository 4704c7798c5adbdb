#pragma once

#include "host/EditorSession.h"
#include "host/ExportedLinks.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace host {

class TProjectDatabase;
class TEditMarks;

// The answers of one event as the host got them.
struct TEventOutcome {
    bool Replied = false; // false: the editor went away without answering
    int Result = 0;
    int ReturnNow = 1;
    std::vector<std::string> Files; // the export's files, as copied into the export folder
    std::string Refusal;            // why the editor refused the event; empty when it did not
    std::string LeftBehind;         // what a failed road's clean-up could not take back; empty when nothing
};

// The host raising its events on the project: its own work on the project before and after
// each event (devices made, copied, imported and removed, links changed), the editor started
// when none runs, one event at a time; after an event that left the editor open, the next
// event waits for the editor's return. Every argument is checked before the project is touched;
// what the host did for an event that the editor did not take (result 0, no answer) is taken
// back, once an editor that gave no answer has ended, and the device it made is removed again;
// both are reported, and so is what could not be taken back. When the project refuses the host's
// own part of a road, the event is not raised: the answer is result 0 with the reason, naming the
// object and the address. A device the event opens or changes carries this host's edit mark for the
// event and, when the editor keeps it open, until its return: an event on a device that
// another live host's mark holds is refused, naming the holder, before anything is done.
class THostDriver {
public:
    THostDriver(TEditorOptions options, std::ostream& err);
    ~THostDriver();

    // Raises the event with the arguments given by name; a missing device of a create, import or
    // copy is one the host makes, missing programming bytes are zeros. None, after a message
    // naming the argument, for an unknown event, an unknown, missing or unfit argument.
    std::optional<TEventOutcome> Event(const std::string& name, const std::map<std::string, std::string>& args);
    // Waits for the open editor's return: its kept value, or none when the editor went away or
    // the time-out (none when negative) passed.
    std::optional<int> AwaitReturn(int timeoutMs = -1);
    TEditorSession& Session() { return *session_; }
    // The devices the open editor keeps open (marked for its edit).
    const std::vector<std::int32_t>& EditedDevices() const { return editMarks_; }
    // Ends the editor at once, as a crash would; an edit it had open never returns.
    void KillEditor();
    TProjectDatabase& Project() { return *project_; }
    // Where the export's files are copied to.
    std::string ExportFolder() const;

private:
    // An event's arguments checked: the message's values (a device the host makes still
    // missing), the numbers by name, the device to make one like, the file to import and the
    // links exported beside it.
    struct TChecked {
        QJsonArray Values;
        std::map<std::string, std::int32_t> Numbers;
        std::optional<std::int32_t> Model;
        std::filesystem::path File;
        std::vector<TAddressLink> Links;
    };
    std::optional<TChecked> Check(const std::string& name, const std::map<std::string, std::string>& given);
    class TEventRoad;
    std::optional<TEventOutcome> RaiseOnce(const std::string& name, const QJsonArray& args);
    // The devices of the project that the event opens or changes.
    std::vector<std::int32_t> MarkedDevices(const std::string& name, const TChecked& checked);
    // Marks the devices for this host; false, after naming the holder, when another host's
    // editor holds one of them (none is marked then).
    bool ClaimMarks(const std::string& name, const std::vector<std::int32_t>& devices);
    // Removes the marks of the devices, except those the open editor keeps.
    void ReleaseMarks(const std::vector<std::int32_t>& devices);
    // Removes the marks the open editor kept.
    void ReleaseEditMarks();
    // Releases the device's edit mark; a write the project refuses is reported on the error
    // stream, and the host goes on.
    void ReleaseMark(TEditMarks& marks, std::int32_t device);
    // The host's part of an export beside each of the editor's files, copied into the export
    // folder: the device's parameter values and its links by group address. False, after saying
    // why, when a file could not be copied or written.
    bool ExportBeside(TEventOutcome& outcome, std::int32_t device);

    TEditorOptions options_;
    std::ostream& err_;
    std::unique_ptr<TProjectDatabase> project_;
    std::unique_ptr<TEditorSession> session_;
    bool awaitingReturn_ = false;
    std::vector<std::int32_t> editMarks_; // held while the editor keeps a device open
};

} // namespace host
