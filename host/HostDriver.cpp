#include "host/HostDriver.h"

#include "projectdb/EditMarks.h"
#include "host/EventArguments.h"
#include "host/ExportedLinks.h"
#include "host/HostDeviceRows.h"
#include "host/HostFiles.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SimulatedBus.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "outside/hostlink/HostProtocol.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

namespace host {

namespace {

namespace fs = std::filesystem;

std::optional<std::int64_t> Number(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int32_t FirstDevice(TSqlDatabase& db)
{
    TSqlStatement query(db, "SELECT id FROM device ORDER BY id LIMIT 1");
    return query.Step() ? query.Int(0) : 0;
}

bool DeviceExists(TSqlDatabase& db, std::int32_t id)
{
    TSqlStatement query(db, "SELECT 1 FROM device WHERE id = ?1");
    query.Bind(1, id);
    return query.Step();
}

// A device the host made for an event: removed again unless the event took it. The removal is
// reported, and so is its failure; the destructor removes a device that an exception left.
class TMadeDevice {
public:
    TMadeDevice(TSqlDatabase& db, std::ostream& err, std::string event) : db_(db), err_(err), event_(std::move(event))
    {
    }
    ~TMadeDevice() { Remove(); }
    TMadeDevice(const TMadeDevice&) = delete;
    TMadeDevice& operator=(const TMadeDevice&) = delete;
    void Set(std::int32_t device) { device_ = device; }
    void Keep() { device_.reset(); }
    // Removes the device now; what the removal left in the project (empty when nothing).
    std::string Remove()
    {
        const std::optional<std::int32_t> device = std::exchange(device_, std::nullopt);
        if (!device)
            return {};
        std::string cause;
        try {
            RemoveDevice(db_, *device);
        } catch (const E_Sql& e) {
            cause = PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs);
        } catch (const std::exception& e) {
            cause = e.what();
        }
        if (!cause.empty()) {
            std::string left = "device " + std::to_string(*device) + ", which the host made for " + event_
                               + ", could not be removed: " + cause;
            err_ << "etshost: " << event_ << ": " << left << "; it stays in the project\n";
            return left;
        }
        err_ << "etshost: " << event_ << ": removed device " << *device << ", which the host made for it\n";
        return {};
    }

private:
    TSqlDatabase& db_;
    std::ostream& err_;
    std::string event_;
    std::optional<std::int32_t> device_;
};

std::string Folder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The host's own part of a device's export: its parameter values, one "order=value" line each,
// beside the editor's file under the same stem.
fs::path ParametersFile(const fs::path& exported)
{
    return fs::path(exported).replace_extension(".parameters");
}

// Takes back what the host did for an event that was not taken, the device it made last; what
// could not be taken back is reported and answered (empty when nothing).
std::string TakeBack(std::ostream& err, const std::string& name, TMadeDevice& made, const std::function<void()>& undo)
{
    std::string left;
    try {
        undo();
    } catch (const E_Sql& e) {
        left = "the project's changes for it could not be taken back: "
               + PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs);
    }
    if (!left.empty())
        err << "etshost: " << name << ": " << left << "\n";
    const std::string device = made.Remove();
    return left.empty() ? device : device.empty() ? left : left + "; " + device;
}

std::string ParametersText(const std::vector<std::pair<std::int32_t, std::int32_t>>& values)
{
    std::string text;
    for (const auto& [order, value] : values)
        text += std::to_string(order) + '=' + std::to_string(value) + '\n';
    return text;
}

// The links of the export's device by group address, beside the editor's file under the same
// stem (ExportedLinks.h).
fs::path LinksFile(const fs::path& exported)
{
    return fs::path(exported).replace_extension(".links");
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the two paths name the same folder.
bool SameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::vector<std::pair<std::int32_t, std::int32_t>> ReadParameters(const fs::path& file)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const auto order = Number(line.substr(0, equals));
        const auto value = Number(line.substr(equals + 1));
        if (order && value)
            values.emplace_back(static_cast<std::int32_t>(*order), static_cast<std::int32_t>(*value));
    }
    return values;
}

} // namespace

THostDriver::THostDriver(TEditorOptions options, std::ostream& err)
    : options_(std::move(options)),
      err_(err),
      project_(std::make_unique<TProjectDatabase>(options_.Project)),
      session_(std::make_unique<TEditorSession>(options_, err))
{
    // The host's events write devices into the project: a damaged one is not taken on.
    project_->RefuseDamaged();
}

THostDriver::~THostDriver()
{
    // The editor goes first: no mark outlives the edit it guards.
    session_.reset();
    try {
        ReleaseEditMarks();
    } catch (const std::exception&) {
        // A mark left behind is taken over once this process has ended.
    }
}

std::vector<std::int32_t> THostDriver::MarkedDevices(const std::string& name, const TChecked& checked)
{
    std::vector<std::int32_t> devices;
    const auto add = [&](const char* key) {
        if (checked.Numbers.contains(key))
            devices.push_back(checked.Numbers.at(key));
    };
    if (name == "EditParameters" || name == "DeleteDevice" || name == "ImportDevice" || name == "LinkObjToSubGroup"
        || name == "UnlinkObjFromSubGroup" || name == "DoReconstruct")
        add("device");
    if (name == "CopyDevice") {
        add("source");
        add("device");
    }
    if (name == "EditObject" && checked.Numbers.contains("deviceObject")) {
        TSqlStatement query(project_->Sql(), "SELECT device_id FROM device_object WHERE id = ?1");
        query.Bind(1, checked.Numbers.at("deviceObject"));
        if (query.Step())
            devices.push_back(query.Int(0));
    }
    return devices;
}

bool THostDriver::ClaimMarks(const std::string& name, const std::vector<std::int32_t>& devices)
{
    TEditMarks marks(project_->Sql());
    std::vector<std::int32_t> claimed;
    for (const std::int32_t device : devices) {
        std::optional<TEditHolder> holder;
        try {
            holder = marks.Claim(device);
        } catch (const E_Sql& e) {
            ReleaseMarks(claimed);
            err_ << "etshost: " << name << ": the edit mark of device " << device
                 << " cannot be set: " << PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs)
                 << "; nothing was done\n";
            return false;
        }
        if (holder) {
            ReleaseMarks(claimed);
            err_ << "etshost: " << name << ": device " << device << " is being edited by " << holder->Text()
                 << "; nothing was done\n";
            return false;
        }
        claimed.push_back(device);
    }
    return true;
}

void THostDriver::ReleaseMarks(const std::vector<std::int32_t>& devices)
{
    TEditMarks marks(project_->Sql());
    for (const std::int32_t device : devices)
        if (std::find(editMarks_.begin(), editMarks_.end(), device) == editMarks_.end())
            ReleaseMark(marks, device);
}

void THostDriver::ReleaseEditMarks()
{
    TEditMarks marks(project_->Sql());
    for (const std::int32_t device : std::exchange(editMarks_, {}))
        ReleaseMark(marks, device);
}

void THostDriver::ReleaseMark(TEditMarks& marks, std::int32_t device)
{
    try {
        marks.Release(device);
    } catch (const E_Sql& e) {
        // A full disk or another writer's lock: said, and the host goes on; a mark left behind is
        // taken over once this process has ended.
        err_ << "etshost: the edit mark of device " << device
             << " was not released: " << PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs) << "\n";
    }
}

std::string THostDriver::ExportFolder() const
{
    return (fs::absolute(options_.Project).parent_path() / "Export").string() + "/";
}

std::optional<int> THostDriver::AwaitReturn(int timeoutMs)
{
    const std::optional<int> kept = session_->AwaitReturn(timeoutMs);
    // An edit whose return did not come in time is still open while its editor runs: the next
    // event waits for it again.
    awaitingReturn_ = !kept && session_->EditorRunning();
    // Discarding ends the editor: the next event needs a new one.
    if (kept && *kept == 0)
        session_->AwaitExit();
    // The device stays marked while an editor still has it open.
    if (kept || !session_->EditorRunning())
        ReleaseEditMarks();
    project_->FoldLog();
    return kept;
}

std::optional<THostDriver::TChecked> THostDriver::Check(const std::string& name,
                                                        const std::map<std::string, std::string>& given)
{
    const hostlink::TEventSpec* spec = hostlink::FindHostEvent(name);
    if (spec == nullptr) {
        err_ << "etshost: no event " << name << "\n";
        return std::nullopt;
    }
    const bool hostMakesDevice = name == "CreateDevice" || name == "ImportDevice" || name == "CopyDevice";
    const auto refuse = [&](const std::string& why) -> std::optional<TChecked> {
        err_ << "etshost: " << name << ": " << why << "; nothing was done\n";
        return std::nullopt;
    };
    TChecked checked;
    for (const auto& entry : given) {
        const std::string& key = entry.first;
        const bool ours = std::any_of(spec->Arguments.begin(), spec->Arguments.end(),
                                      [&](const hostlink::TEventArgument& a) { return key == a.Name; });
        const bool hostExtra = (key == "model" && (name == "CreateDevice" || name == "ImportDevice"))
                               || ((key == "file" || key == "old") && name == "ImportDevice");
        if (!ours && !hostExtra)
            return refuse("it has no argument " + key);
    }
    for (const hostlink::TEventArgument& argument : spec->Arguments) {
        const auto found = given.find(argument.Name);
        if (found == given.end()) {
            if (argument.Kind == hostlink::TArgKind::Bytes) {
                checked.Values.append(CheckArgument(argument, "").Value.value_or(QJsonValue()));
                continue;
            }
            if (hostMakesDevice && std::string_view(argument.Name) == "device") {
                checked.Values.append(QJsonValue()); // the device the host makes
                continue;
            }
            return refuse(std::string(argument.Name) + " is missing");
        }
        TCheckedArgument value = CheckArgument(argument, found->second);
        if (!value.Value)
            return refuse(value.Refusal);
        if (hostlink::IsIntegerKind(argument.Kind))
            checked.Numbers[argument.Name] = static_cast<std::int32_t>(value.Value->toInteger());
        checked.Values.append(*value.Value);
    }
    std::string why;
    TSqlDatabase& db = project_->Sql();
    for (const char* key : {"model", "old"}) {
        if (!given.contains(key))
            continue;
        const auto id = HostId(key, given.at(key), why);
        if (!id)
            return refuse(why);
        checked.Numbers[key] = *id;
    }
    if (hostMakesDevice && !checked.Numbers.contains("device")) {
        // The device the host makes is like the model (the first device) or a copy of the source.
        const char* key = name == "CopyDevice" ? "source" : "model";
        const std::int32_t model = checked.Numbers.contains(key) ? checked.Numbers.at(key) : FirstDevice(db);
        if (!DeviceExists(db, model))
            return refuse("the project has no device " + std::to_string(model) + " to make the device like (" + key
                          + ")");
        checked.Model = model;
    }
    // A host links only objects its project holds.
    if (name == "LinkObjToSubGroup" || name == "UnlinkObjFromSubGroup") {
        const std::int32_t device = checked.Numbers.at("device");
        const std::int32_t object = checked.Numbers.at("object");
        if (!DeviceObjectId(db, device, object))
            return refuse("the project's device " + std::to_string(device) + " has no object " + std::to_string(object)
                          + " (the editor makes its objects when it first opens the device)");
    }
    if (name == "ImportDevice" && given.contains("file")) {
        std::error_code error;
        checked.File = given.at("file");
        if (!fs::is_regular_file(checked.File, error) || !std::ifstream(checked.File))
            return refuse("file=" + checked.File.string() + " is no readable file");
        if (!checked.Numbers.contains("old"))
            checked.Numbers["old"] = static_cast<std::int32_t>(Number(checked.File.stem().string()).value_or(0));
        if (const fs::path links = LinksFile(checked.File); fs::exists(links, error)) {
            const TExportedLinks read = ParseLinksFile(ReadText(links));
            if (!read.Unreadable.empty())
                return refuse(links.string() + " holds a line that is no link: \"" + read.Unreadable.front() + "\"");
            checked.Links = read.ByAddress;
            if (!read.ByRowId.empty()) {
                // An older export named the addresses by the row ids of its own project: they mean
                // the same only in that project, whose export folder holds the file.
                if (!SameFolder(checked.File.parent_path(), ExportFolder()))
                    return refuse(links.string()
                                  + " names its links by the row ids of the project it was exported from, which "
                                    "mean other addresses in another project; export the device again");
                std::vector<std::int32_t> missing;
                const std::vector<TAddressLink> known = AddressLinksOfRowIds(db, read.ByRowId, missing);
                if (!missing.empty())
                    return refuse(links.string() + " names sub group " + std::to_string(missing.front())
                                  + ", which the project lacks; export the device again");
                checked.Links.insert(checked.Links.end(), known.begin(), known.end());
            }
        }
    }
    return checked;
}

void THostDriver::KillEditor()
{
    session_->Kill();
    awaitingReturn_ = false;
    ReleaseEditMarks();
}

std::optional<TEventOutcome> THostDriver::RaiseOnce(const std::string& name, const QJsonArray& args)
{
    // The next event waits for the return of an open editor; the stop does not.
    if (awaitingReturn_ && name != "Stop" && !AwaitReturn(session_->TimeoutMs()))
        return TEventOutcome{};
    if (name == "Stop")
        awaitingReturn_ = false;
    if (!session_->EnsureEditor())
        return TEventOutcome{};
    const auto reply = session_->Raise(name, args);
    TEventOutcome outcome;
    if (!reply)
        return outcome;
    if (name == "Stop") {
        outcome.Replied = true;
        return outcome;
    }
    outcome.Replied = true;
    outcome.Result = reply->value(QStringLiteral("result")).toInt();
    outcome.ReturnNow = reply->value(QStringLiteral("returnNow")).toInt(1);
    outcome.Refusal = reply->value(QStringLiteral("refused")).toString().toStdString();
    for (const auto& file : reply->value(QStringLiteral("files")).toArray())
        outcome.Files.push_back(file.toString().toStdString());
    // An editor that refuses the event because it has a device open returns it later.
    awaitingReturn_ = outcome.ReturnNow == 0 || (awaitingReturn_ && name != "Stop")
                      || hostlink::RefusalOf(*reply) == hostlink::TRefusal::DeviceBeingEdited;
    if (!outcome.Refusal.empty())
        err_ << "etshost: the editor refused " << name << ": " << outcome.Refusal << "\n";
    // The editor said it ends after this event (a download does).
    if (reply->value(QStringLiteral("ending")).toBool() && !session_->AwaitExit())
        err_ << "etshost: the editor said it ends after " << name << " but still runs after "
             << session_->ExitTimeoutMs() / 1000 << " s\n";
    return outcome;
}

std::optional<TEventOutcome> THostDriver::Event(const std::string& name,
                                                const std::map<std::string, std::string>& given)
{
    // Every argument is checked before the project is touched.
    std::optional<TChecked> checked = Check(name, given);
    if (!checked)
        return std::nullopt;
    // An open edit returns before the next event claims its devices.
    if (awaitingReturn_ && name != "Stop" && !AwaitReturn(session_->TimeoutMs()))
        return TEventOutcome{};
    const std::vector<std::int32_t> devices = MarkedDevices(name, *checked);
    if (!ClaimMarks(name, devices))
        return std::nullopt;
    // The marks go with the event unless the editor keeps the device open.
    struct TEventMarks {
        THostDriver& Driver;
        const std::vector<std::int32_t>& Devices;
        ~TEventMarks()
        {
            try {
                Driver.ReleaseMarks(Devices);
            } catch (const std::exception&) {
                // Left behind, the mark is taken over once this process has ended.
            }
        }
    } eventMarks{*this, devices};
    TSqlDatabase& db = project_->Sql();
    const auto number = [&](const char* key) { return checked->Numbers.at(key); };
    QJsonArray values = checked->Values;
    // The device the host made for the event goes again when the event does not take it, and so
    // do the group addresses it made for the device's links.
    std::optional<std::int32_t> made;
    TMadeDevice madeDevice(db, err_, name);
    std::optional<TMadeAddresses> madeAddresses;
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> parametersBefore;
    std::optional<TLinkState> linksBefore;
    const auto takeBack = [&] {
        std::string left = TakeBack(err_, name, madeDevice, [&] {
            if (parametersBefore)
                SetDeviceParameterValues(db, number("device"), *parametersBefore);
            if (linksBefore)
                RestoreLinkState(db, *linksBefore);
        });
        if (madeAddresses && made && left.empty()) {
            try {
                madeAddresses->Remove();
            } catch (const E_Sql& e) {
                left = "the group addresses the host made for it could not be removed: "
                       + PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs);
                err_ << "etshost: " << name << ": " << left << "\n";
            }
        }
        return left;
    };
    // The host's own work that the project refused: the event is not raised, the host answers 0
    // with the reason, naming what the road was for.
    const auto refuse = [&](const std::string& reason) {
        err_ << "etshost: " << name << " refused: " << reason << "\n";
        TEventOutcome answer;
        answer.Replied = true;
        answer.Refusal = reason;
        answer.LeftBehind = takeBack();
        return answer;
    };
    const auto subject = [&] {
        if (name == "LinkObjToSubGroup" || name == "UnlinkObjFromSubGroup") {
            const std::string address = GroupAddressText(db, number("subGroup"));
            return "object " + std::to_string(number("object")) + " of device " + std::to_string(number("device"))
                   + " (" + DeviceAddressText(db, number("device")) + ") and group address "
                   + (address.empty() ? std::string("?") : address) + " (sub group "
                   + std::to_string(number("subGroup")) + ")";
        }
        if (checked->Numbers.contains("device"))
            return "device " + std::to_string(number("device")) + " (" + DeviceAddressText(db, number("device")) + ")";
        return "a device like device " + std::to_string(checked->Model.value_or(0)) + " ("
               + DeviceAddressText(db, checked->Model.value_or(0)) + ")";
    };
    const auto refusedWrite = [&](const E_Sql& e) {
        return subject() + ": the project refused the write: "
               + (RefusedByProject(e) ? ProjectMessage(e)
                                      : PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs));
    };
    try {
        if (checked->Model) {
            madeAddresses.emplace(db);
            try {
                made = AddDevice(db, *checked->Model, name == "CopyDevice");
            } catch (const E_Sql& e) {
                return refuse(refusedWrite(e));
            }
            if (!made) {
                err_ << "etshost: no device " << *checked->Model << " to make a device like\n";
                return std::nullopt;
            }
            madeDevice.Set(*made);
            checked->Numbers["device"] = *made;
            const hostlink::TEventSpec* spec = hostlink::FindHostEvent(name);
            for (std::size_t i = 0; i < spec->Arguments.size(); ++i)
                if (std::string_view(spec->Arguments[i].Name) == "device")
                    values[static_cast<qsizetype>(i)] = *made;
            // A device imported from an export of this host gets its parameters back.
            if (name == "ImportDevice" && !checked->File.empty()) {
                const fs::path parameters = ParametersFile(checked->File);
                if (fs::exists(parameters))
                    SetDeviceParameterValues(db, *made, ReadParameters(parameters));
                // Its objects get their links back, each on its address with its sending mark; an
                // import that cannot make every link imports nothing.
                const std::vector<std::string> unmade = LinkDeviceObjects(db, *made, checked->Links);
                if (!unmade.empty()) {
                    for (const std::string& link : unmade)
                        err_ << "etshost: " << name << ": the link of " << link << "\n";
                    err_ << "etshost: " << name << ": " << unmade.size() << " of the " << checked->Links.size()
                         << " exported links cannot be made; the device is not imported\n";
                    TEventOutcome notImported;
                    notImported.Replied = true;
                    notImported.Refusal = subject() + ": the link of " + unmade.front();
                    notImported.LeftBehind = takeBack();
                    return notImported;
                }
            }
        }
        // The host's own work before the event. A device of the project that an import the
        // editor does not take was to go into gets its parameter values back; the file stays in
        // the import folder for another try, as a failed import leaves it.
        if (name == "ImportDevice" && !checked->File.empty()) {
            if (!made)
                parametersBefore = DeviceParameterValues(db, number("device"));
            const std::string folder = Folder(ImportFolder(db, options_.Project));
            fs::create_directories(folder);
            fs::copy_file(checked->File, folder + std::to_string(number("old")) + ".bup",
                          fs::copy_options::overwrite_existing);
            if (!SetDeviceIdParameter(db, number("device"), number("old")))
                return refuse(subject() + ": the device has no parameter DeviceId to name its export by");
        }
        // A link the editor does not take (its block not stored) is taken back; one the project
        // does not make is not raised.
        if (name == "LinkObjToSubGroup" || name == "UnlinkObjFromSubGroup") {
            // Each change is whole: one the project refused changed nothing to take back.
            const auto object = DeviceObjectId(db, number("device"), number("object"));
            const std::optional<TLinkState> before =
                object ? std::optional<TLinkState>(ReadLinkState(db, *object, number("subGroup"))) : std::nullopt;
            if (object && name == "LinkObjToSubGroup") {
                switch (LinkObjectToSubGroup(db, *object, number("subGroup"), TSendingLink::WhenNoneYet)) {
                case TLinkResult::Linked:
                    break;
                case TLinkResult::TypeUnfit:
                    return refuse(subject() + ": the group address carries objects of another type");
                case TLinkResult::Failed:
                    return refuse(subject() + ": the project has no such group address");
                }
            } else if (object) {
                UnlinkObjectFromSubGroup(db, *object, number("subGroup"));
            }
            linksBefore = before;
        }
    } catch (const E_Sql& e) {
        return refuse(refusedWrite(e));
    } catch (const fs::filesystem_error& e) {
        return refuse(subject() + ": " + e.what());
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> links =
        name == "DeleteDevice" ? DeviceLinks(db, number("device"))
                               : std::vector<std::pair<std::int32_t, std::int32_t>>();
    const std::string deviceSubject = checked->Numbers.contains("device") ? subject() : std::string();

    std::optional<TEventOutcome> outcome = RaiseOnce(name, values);
    if (awaitingReturn_)
        editMarks_ = devices;
    // A stop ends an open edit with its editor.
    if (name == "Stop" && !session_->EditorRunning())
        ReleaseEditMarks();
    if (outcome && outcome->Replied && outcome->Result != 0) {
        madeDevice.Keep();
    } else if (outcome && (made || parametersBefore || linksBefore)) {
        // An editor that gave no answer may still be at the event's work: it ends before the host
        // takes back what it did.
        if (!outcome->Replied && session_->EditorRunning()) {
            err_ << "etshost: " << name << ": " << session_->Failure() << "; the editor is ended\n";
            KillEditor();
        }
        outcome->LeftBehind = takeBack();
    }
    if (!outcome || !outcome->Replied)
        return outcome;
    if (outcome->Result == 0 && name != "DeleteDevice" && !deviceSubject.empty())
        err_ << "etshost: " << name << " answered 0 for " << deviceSubject << "\n";

    // The host's own work after the event.
    if (name == "DeleteDevice") {
        for (const auto& [objectNumber, subGroup] : links) {
            const auto unlinked =
                RaiseOnce("UnlinkObjFromSubGroup", QJsonArray{number("device"), objectNumber, subGroup});
            if (!unlinked || !unlinked->Replied || unlinked->Result == 0)
                err_ << "etshost: DeleteDevice: the editor did not take the unlink of object " << objectNumber
                     << " from sub group " << subGroup << "\n";
        }
        try {
            RemoveDevice(db, number("device"));
        } catch (const E_Sql& e) {
            outcome->Refusal = refusedWrite(e);
            err_ << "etshost: " << name << " refused: " << outcome->Refusal << "; the device stays in the project\n";
        }
    }
    if (name == "ExportDevice" && !ExportBeside(*outcome, number("device"))) {
        err_ << "etshost: " << name << ": the export is not whole; it answers 0\n";
        outcome->Result = 0;
    }
    project_->FoldLog();
    return outcome;
}

bool THostDriver::ExportBeside(TEventOutcome& outcome, std::int32_t device)
{
    TSqlDatabase& db = project_->Sql();
    const std::string folder = ExportFolder();
    fs::create_directories(folder);
    bool whole = true;
    for (std::string& file : outcome.Files) {
        const fs::path copy = fs::path(folder) / fs::path(file).filename();
        std::error_code failed;
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, failed);
        if (failed) {
            err_ << "etshost: " << file << " cannot be copied to " << folder << ": " << failed.message() << "\n";
            whole = false;
            continue;
        }
        file = copy.string();
        std::string why;
        for (const auto& [part, text] :
             {std::pair(ParametersFile(copy), ParametersText(DeviceParameterValues(db, device))),
              std::pair(LinksFile(copy), LinksFileText(DeviceAddressLinks(db, device)))})
            if (!WriteHostFile(part, text, why)) {
                err_ << "etshost: " << part.string() << " cannot be written: " << why << "\n";
                whole = false;
            }
    }
    return whole;
}

} // namespace host
