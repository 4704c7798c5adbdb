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

} // namespace

// A device the host made for an event (TEventRoad): removed again unless the event took it. The
// removal is reported, and so is its failure; the destructor removes a device that an exception
// left.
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

namespace {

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

// The host's own part of one event, before and after the editor's: what it made and changed for
// the event is taken back when the event does not take it.
class THostDriver::TEventRoad {
public:
    TEventRoad(THostDriver& driver, const std::string& name, TChecked& checked)
        : driver_(driver),
          err_(driver.err_),
          name_(name),
          checked_(checked),
          db_(driver.project_->Sql()),
          values_(checked.Values),
          madeDevice_(db_, err_, name)
    {
    }

    // The message's values, with the device the host made.
    const QJsonArray& Values() const { return values_; }
    std::int32_t Number(const char* key) const { return checked_.Numbers.at(key); }
    // Whether the host made or changed anything for the event.
    bool MadeOrChanged() const { return made_ || parametersBefore_ || linksBefore_; }
    void KeepMadeDevice() { madeDevice_.Keep(); }

    // The host's own work before the event; false when the event is not raised, answer then
    // being what the event answers.
    bool Before(std::optional<TEventOutcome>& answer);
    // The host's own work after the event the editor answered: the unlinks and the removal of a
    // deleted device, the host's part of an export.
    void After(TEventOutcome& outcome, const std::vector<std::pair<std::int32_t, std::int32_t>>& links);
    // Takes back what the host did for the event; what could not be taken back (empty when
    // nothing).
    std::string TakeBack();
    // What the event is about, for the reasons it gives.
    std::string Subject() const;

private:
    // The device like the model, with its parameters and links when imported from an export.
    bool MakeDevice(std::optional<TEventOutcome>& answer);
    // The file of an import into the import folder, the device's DeviceId set to name it by.
    bool CopyImportFile(std::optional<TEventOutcome>& answer);
    // The link or unlink of a link event, made before the editor hears of it.
    bool LinkBefore(std::optional<TEventOutcome>& answer);
    // The host's own work that the project refused: the event is not raised, the host answers 0
    // with the reason, naming what the road was for.
    TEventOutcome Refuse(const std::string& reason);
    std::string RefusedWrite(const E_Sql& e) const;

    THostDriver& driver_;
    std::ostream& err_;
    const std::string& name_;
    TChecked& checked_;
    TSqlDatabase& db_;
    QJsonArray values_;
    // The device the host made for the event goes again when the event does not take it, and so
    // do the group addresses it made for the device's links.
    std::optional<std::int32_t> made_;
    TMadeDevice madeDevice_;
    std::optional<TMadeAddresses> madeAddresses_;
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> parametersBefore_;
    std::optional<TLinkState> linksBefore_;
};

std::string THostDriver::TEventRoad::TakeBack()
{
    std::string left = host::TakeBack(err_, name_, madeDevice_, [&] {
        if (parametersBefore_)
            SetDeviceParameterValues(db_, Number("device"), *parametersBefore_);
        if (linksBefore_)
            RestoreLinkState(db_, *linksBefore_);
    });
    if (madeAddresses_ && made_ && left.empty()) {
        try {
            madeAddresses_->Remove();
        } catch (const E_Sql& e) {
            left = "the group addresses the host made for it could not be removed: "
                   + PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs);
            err_ << "etshost: " << name_ << ": " << left << "\n";
        }
    }
    return left;
}

TEventOutcome THostDriver::TEventRoad::Refuse(const std::string& reason)
{
    err_ << "etshost: " << name_ << " refused: " << reason << "\n";
    TEventOutcome answer;
    answer.Replied = true;
    answer.Refusal = reason;
    answer.LeftBehind = TakeBack();
    return answer;
}

std::string THostDriver::TEventRoad::Subject() const
{
    if (name_ == "LinkObjToSubGroup" || name_ == "UnlinkObjFromSubGroup") {
        const std::string address = GroupAddressText(db_, Number("subGroup"));
        return "object " + std::to_string(Number("object")) + " of device " + std::to_string(Number("device")) + " ("
               + DeviceAddressText(db_, Number("device")) + ") and group address "
               + (address.empty() ? std::string("?") : address) + " (sub group " + std::to_string(Number("subGroup"))
               + ")";
    }
    if (checked_.Numbers.contains("device"))
        return "device " + std::to_string(Number("device")) + " (" + DeviceAddressText(db_, Number("device")) + ")";
    return "a device like device " + std::to_string(checked_.Model.value_or(0)) + " ("
           + DeviceAddressText(db_, checked_.Model.value_or(0)) + ")";
}

std::string THostDriver::TEventRoad::RefusedWrite(const E_Sql& e) const
{
    return Subject() + ": the project refused the write: "
           + (RefusedByProject(e) ? ProjectMessage(e)
                                  : PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs));
}

bool THostDriver::TEventRoad::Before(std::optional<TEventOutcome>& answer)
{
    try {
        return (!checked_.Model || MakeDevice(answer)) && CopyImportFile(answer) && LinkBefore(answer);
    } catch (const E_Sql& e) {
        answer = Refuse(RefusedWrite(e));
    } catch (const fs::filesystem_error& e) {
        answer = Refuse(Subject() + ": " + e.what());
    }
    return false;
}

bool THostDriver::TEventRoad::MakeDevice(std::optional<TEventOutcome>& answer)
{
    madeAddresses_.emplace(db_);
    try {
        made_ = AddDevice(db_, *checked_.Model, name_ == "CopyDevice");
    } catch (const E_Sql& e) {
        answer = Refuse(RefusedWrite(e));
        return false;
    }
    if (!made_) {
        err_ << "etshost: no device " << *checked_.Model << " to make a device like\n";
        answer = std::nullopt;
        return false;
    }
    madeDevice_.Set(*made_);
    checked_.Numbers["device"] = *made_;
    const hostlink::TEventSpec* spec = hostlink::FindHostEvent(name_);
    for (std::size_t i = 0; i < spec->Arguments.size(); ++i)
        if (std::string_view(spec->Arguments[i].Name) == "device")
            values_[static_cast<qsizetype>(i)] = *made_;
    // A device imported from an export of this host gets its parameters back.
    if (name_ != "ImportDevice" || checked_.File.empty())
        return true;
    const fs::path parameters = ParametersFile(checked_.File);
    if (fs::exists(parameters))
        SetDeviceParameterValues(db_, *made_, ReadParameters(parameters));
    // Its objects get their links back, each on its address with its sending mark; an import
    // that cannot make every link imports nothing.
    const std::vector<std::string> unmade = LinkDeviceObjects(db_, *made_, checked_.Links);
    if (unmade.empty())
        return true;
    for (const std::string& link : unmade)
        err_ << "etshost: " << name_ << ": the link of " << link << "\n";
    err_ << "etshost: " << name_ << ": " << unmade.size() << " of the " << checked_.Links.size()
         << " exported links cannot be made; the device is not imported\n";
    TEventOutcome notImported;
    notImported.Replied = true;
    notImported.Refusal = Subject() + ": the link of " + unmade.front();
    notImported.LeftBehind = TakeBack();
    answer = notImported;
    return false;
}

bool THostDriver::TEventRoad::CopyImportFile(std::optional<TEventOutcome>& answer)
{
    // A device of the project that an import the editor does not take was to go into gets its
    // parameter values back; the file stays in the import folder for another try, as a failed
    // import leaves it.
    if (name_ != "ImportDevice" || checked_.File.empty())
        return true;
    if (!made_)
        parametersBefore_ = DeviceParameterValues(db_, Number("device"));
    const std::string folder = Folder(ImportFolder(db_, driver_.options_.Project));
    fs::create_directories(folder);
    fs::copy_file(checked_.File, folder + std::to_string(Number("old")) + ".bup", fs::copy_options::overwrite_existing);
    if (SetDeviceIdParameter(db_, Number("device"), Number("old")))
        return true;
    answer = Refuse(Subject() + ": the device has no parameter DeviceId to name its export by");
    return false;
}

bool THostDriver::TEventRoad::LinkBefore(std::optional<TEventOutcome>& answer)
{
    // A link the editor does not take (its block not stored) is taken back; one the project
    // does not make is not raised.
    if (name_ != "LinkObjToSubGroup" && name_ != "UnlinkObjFromSubGroup")
        return true;
    // Each change is whole: one the project refused changed nothing to take back.
    const auto object = DeviceObjectId(db_, Number("device"), Number("object"));
    const std::optional<TLinkState> before =
        object ? std::optional<TLinkState>(ReadLinkState(db_, *object, Number("subGroup"))) : std::nullopt;
    if (object && name_ == "LinkObjToSubGroup") {
        switch (LinkObjectToSubGroup(db_, *object, Number("subGroup"), TSendingLink::WhenNoneYet)) {
        case TLinkResult::Linked:
            break;
        case TLinkResult::TypeUnfit:
            answer = Refuse(Subject() + ": the group address carries objects of another type");
            return false;
        case TLinkResult::Failed:
            answer = Refuse(Subject() + ": the project has no such group address");
            return false;
        }
    } else if (object) {
        UnlinkObjectFromSubGroup(db_, *object, Number("subGroup"));
    }
    linksBefore_ = before;
    return true;
}

void THostDriver::TEventRoad::After(TEventOutcome& outcome,
                                    const std::vector<std::pair<std::int32_t, std::int32_t>>& links)
{
    if (name_ == "DeleteDevice") {
        for (const auto& [objectNumber, subGroup] : links) {
            const auto unlinked =
                driver_.RaiseOnce("UnlinkObjFromSubGroup", QJsonArray{Number("device"), objectNumber, subGroup});
            if (!unlinked || !unlinked->Replied || unlinked->Result == 0)
                err_ << "etshost: DeleteDevice: the editor did not take the unlink of object " << objectNumber
                     << " from sub group " << subGroup << "\n";
        }
        try {
            RemoveDevice(db_, Number("device"));
        } catch (const E_Sql& e) {
            outcome.Refusal = RefusedWrite(e);
            err_ << "etshost: " << name_ << " refused: " << outcome.Refusal << "; the device stays in the project\n";
        }
    }
    if (name_ == "ExportDevice" && !driver_.ExportBeside(outcome, Number("device"))) {
        err_ << "etshost: " << name_ << ": the export is not whole; it answers 0\n";
        outcome.Result = 0;
    }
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
    TEventRoad road(*this, name, *checked);
    std::optional<TEventOutcome> refused;
    if (!road.Before(refused))
        return refused;
    TSqlDatabase& db = project_->Sql();
    const std::vector<std::pair<std::int32_t, std::int32_t>> links =
        name == "DeleteDevice" ? DeviceLinks(db, road.Number("device"))
                               : std::vector<std::pair<std::int32_t, std::int32_t>>();
    const std::string deviceSubject = checked->Numbers.contains("device") ? road.Subject() : std::string();

    std::optional<TEventOutcome> outcome = RaiseOnce(name, road.Values());
    if (awaitingReturn_)
        editMarks_ = devices;
    // A stop ends an open edit with its editor.
    if (name == "Stop" && !session_->EditorRunning())
        ReleaseEditMarks();
    if (outcome && outcome->Replied && outcome->Result != 0) {
        road.KeepMadeDevice();
    } else if (outcome && road.MadeOrChanged()) {
        // An editor that gave no answer may still be at the event's work: it ends before the host
        // takes back what it did.
        if (!outcome->Replied && session_->EditorRunning()) {
            err_ << "etshost: " << name << ": " << session_->Failure() << "; the editor is ended\n";
            KillEditor();
        }
        outcome->LeftBehind = road.TakeBack();
    }
    if (!outcome || !outcome->Replied)
        return outcome;
    if (outcome->Result == 0 && name != "DeleteDevice" && !deviceSubject.empty())
        err_ << "etshost: " << name << " answered 0 for " << deviceSubject << "\n";

    road.After(*outcome, links);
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
