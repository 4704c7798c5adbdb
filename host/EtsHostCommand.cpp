/*
 * Parses etshost's command line and carries out the command it names: project setup, device dumps,
 * data blocks, the simulated bus and its forced outcomes, or a session with the editor. RunEtsHost
 * hands the words to Run, which uses Split to separate options from plain words and then matches
 * the command together with its exact set of options and its word count. A negative result from
 * Run means no form matched, and RunEtsHost then prints Usage. Exceptions become a single
 * "etshost:" line and ExitFailed. Any command that writes a file first checks with IsPartOfProject
 * that the target is not the project or one of SQLite's side files.
 */
#include "host/EtsHostCommand.h"

#include "host/DemoHostIni.h"
#include "host/DisplayReach.h"
#include "projectdb/DemoProject.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "projectdb/ProductTemplate.h"
#include "projectdb/ProjectDatabase.h"
#include "host/SessionCommands.h"
#include "projectdb/SimulatedBus.h"
#include "projectdb/SqlError.h"
#include "projectdb/SqlStatement.h"
#include "platform/FileIo.h"
#include "platform/FileName.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

namespace host {

namespace {

// Printed to err by RunEtsHost whenever Run returns a negative number, that is, whenever no form
// of any command matched.
constexpr const char* Usage =
    "usage: etshost init --db FILE\n"
    "       etshost dump --db FILE device ID\n"
    "       etshost blob --db FILE --device ID --get OUT\n"
    "       etshost blob --db FILE --device ID --put IN\n"
    "       etshost edit [--db FILE] [--editor PROGRAM] [--module NAME] [--timeout S] [--automation]\n"
    "                    <AREA.LINE.DEVICE|ID>\n"
    "       etshost event [--db FILE] [--editor PROGRAM] [--module NAME] [--timeout S] [--automation]\n"
    "                     <Name> [key=value…]\n"
    "       etshost run [--db FILE] [--editor PROGRAM] [--module NAME] [--timeout S] [--automation]\n"
    "                   --script FILE\n"
    "       (--timeout: the longest wait in seconds for the editor's start, its hello and each of its\n"
    "        answers, default 30; edit waits for a person's answers without one as long as the\n"
    "        editor runs)\n"
    "       (--automation: the editor answers its boxes itself, with their first button or the\n"
    "        answer of a script's \"ui answers\"; without a display it always does, with one the\n"
    "        boxes are shown to the person unless this is given)\n"
    "       etshost bus [--db FILE] [AREA.LINE.DEVICE [--get OUT]]\n"
    "       etshost sim [--db FILE] [OPERATION=OUTCOME…]\n";

// The words after the command: options with their values, and the remaining words in order.
struct TArguments {
    // Keyed by the option word including its dashes, such as "--db". Split refuses a repeated
    // option, so each key stands for exactly one occurrence.
    std::map<std::string, std::string> Options;
    // The words that are neither options nor option values, kept in the order given.
    std::vector<std::string> Words;
};

// args[0] is the command and is skipped. Every word starting with "--" except --automation takes
// the next word as its value, even when that word also starts with "--". For example,
// {"blob","--db","p.db","--device","7","--get","out"} yields Options {--db:p.db, --device:7,
// --get:out} and no Words. The result is none for a repeated option or for an option with no value
// after it.
std::optional<TArguments> Split(const std::vector<std::string>& args)
{
    TArguments result;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--automation") {
            // A switch, without a value.
            if (!result.Options.emplace(arg, std::string()).second)
                return std::nullopt;
        } else if (arg.rfind("--", 0) == 0) {
            // The option is the last word, so it has no value; or emplace found the key already
            // present, which makes it a repeat.
            if (i + 1 >= args.size() || !result.Options.emplace(arg, args[i + 1]).second)
                return std::nullopt;
            // Skips the value so that it is not also taken as a word.
            ++i;
        } else {
            result.Words.push_back(arg);
        }
    }
    return result;
}

// A device id as given on the command line; a text that names no possible device is refused
// with a message that says so.
class E_NoDevice : public std::runtime_error {
public:
    explicit E_NoDevice(const std::string& text)
        : std::runtime_error("no device " + text + ": a device id is a number from 1 to 2147483647")
    {
    }
};

// from_chars refuses a leading '+', letters, trailing text ("12x") and values beyond int32
// ("2147483648"). "-5" and "0" parse but fail id < 1. The throw reaches RunEtsHost's
// std::exception handler, which prints the message and returns ExitFailed.
std::int32_t DeviceId(const std::string& text)
{
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id < 1)
        throw E_NoDevice(text);
    return id;
}

// Whether writing the file would write into the project: the file itself or one of SQLite's
// side files of it.
bool IsPartOfProject(const std::string& file, const std::string& project)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // weakly_canonical resolves the parts of the path that exist and normalises the rest. As a
    // result, "./p.db" and "x/../p.db" compare equal to the project even when the output file does
    // not exist yet.
    const fs::path target = fs::weakly_canonical(file, error);
    const fs::path database = fs::weakly_canonical(project, error);
    if (error)
        return false;
    // The empty suffix stands for the database file itself; the others are SQLite's write-ahead
    // log, its shared-memory file and its rollback journal beside it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path part = database.string() + suffix;
        // The path comparison covers a side file that does not exist yet; equivalent also catches
        // an existing file reached by another path, such as a hard link.
        if (target == part || fs::equivalent(target, part, error))
            return true;
    }
    return false;
}

// True only when the options are exactly the listed set. Equal sizes together with each listed
// option being present rule out extras. For example, options {--db, --device, --put} fail for the
// list {--db, --device, --get}.
bool HasOnly(const TArguments& arguments, std::initializer_list<const char*> options)
{
    if (arguments.Options.size() != options.size())
        return false;
    for (const char* option : options)
        if (!arguments.Options.contains(option))
            return false;
    return true;
}

int Init(const std::string& path, std::ostream& out)
{
    namespace fs = std::filesystem;
    // The folder ends in '/' before use. For example, "demo/p.db" run in /home/x gives
    // "/home/x/demo/", which is passed both to FillDemoProject and to WriteDemoHostIni.
    std::string hostFolder = fs::absolute(path).parent_path().string();
    if (hostFolder.empty() || hostFolder.back() != '/')
        hostFolder += '/';
    TProjectDatabase::CreateFile(path, [&](TSqlDatabase& db) {
        FillDemoProject(db, hostFolder);
        std::vector<std::int64_t> programs;
        TSqlStatement query(db, "SELECT id FROM program ORDER BY id");
        // All program ids are read before any template is filled, so the query over program has
        // finished stepping before FillProductTemplate writes to the database.
        while (query.Step())
            programs.push_back(query.Int64(0));
        for (const std::int64_t program : programs)
            FillProductTemplate(db, program);
        TSimulatedBus(db).PutProjectDevices();
    });
    // A missing ini file only produces a note; the project has already been created, so the
    // command still ends with ExitOk.
    if (!WriteDemoHostIni(hostFolder))
        out << "Could not write the host's ini file in " << hostFolder << "\n";
    out << "Created the demo project in " << path << "\n";
    return ExitOk;
}

int Dump(const std::string& path, std::int32_t id, std::ostream& out, std::ostream& err)
{
    TProjectDatabase project(path, TProjectDatabase::TAccess::ReadOnly);
    if (!DumpDevice(project.Sql(), id, out)) {
        err << "etshost: the project has no device " << id << "\n";
        return ExitFailed;
    }
    return ExitOk;
}

int GetBlob(const std::string& path, std::int32_t id, const std::string& file, std::ostream& out, std::ostream& err)
{
    // Checked before the project is opened, so a target that names the project or its side files
    // is refused without touching the database.
    if (IsPartOfProject(file, path)) {
        err << "etshost: " << file << " is the project or one of its files; the data block is not written there\n";
        return ExitFailed;
    }
    TProjectDatabase project(path, TProjectDatabase::TAccess::ReadOnly);
    const std::optional<std::string> bytes = ReadDeviceBlob(project.Sql(), id);
    if (!bytes) {
        err << "etshost: the project has no device " << id << "\n";
        return ExitFailed;
    }
    platform::WriteFileAtomically(platform::ProgramNameOf(std::string_view(file)), *bytes);
    out << "Wrote " << bytes->size() << " bytes of device " << id << "'s data block to " << file << "\n";
    return ExitOk;
}

int PutBlob(const std::string& path, std::int32_t id, const std::string& file, std::ostream& out, std::ostream& err)
{
    // Opened without ReadOnly, because WriteDeviceBlob stores into it.
    TProjectDatabase project(path);
    // Checked before the file is read: a block the project cannot hold is not read at all.
    const std::int64_t limit = std::min<std::int64_t>(sqlite3_limit(project.Sql().Handle(), SQLITE_LIMIT_LENGTH, -1),
                                                      std::numeric_limits<std::int32_t>::max());
    // sqlite3_limit with -1 only queries the limit. When the size cannot be read (for example, the
    // file is missing), this check is skipped and the failure is left to ReadWholeFile.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > static_cast<std::uintmax_t>(limit)) {
        err << "etshost: " << file << " is too big for a data block: " << size << " bytes, at most " << limit << "\n";
        return ExitFailed;
    }
    const std::string bytes = platform::ReadWholeFile(platform::ProgramNameOf(std::string_view(file)));
    // Runs after the file has been read and before the block is written.
    project.RefuseDamaged();
    if (!WriteDeviceBlob(project.Sql(), id, bytes)) {
        err << "etshost: the project has no device " << id << "\n";
        return ExitFailed;
    }
    out << "Stored " << bytes.size() << " bytes from " << file << " as device " << id << "'s data block\n";
    return ExitOk;
}

std::string BusLine(const TBusDevice& device)
{
    // An empty time means the step never happened. For example, a line reads "1.1.5  device 3,
    // image 120 bytes, address programmed never, downloaded never".
    const auto time = [](const std::string& text) { return text.empty() ? std::string("never") : text; };
    return PhysicalAddressText(device.Address) + "  device " + std::to_string(device.DeviceId) + ", image "
           + std::to_string(device.Image.size()) + " bytes, address programmed " + time(device.AddressTime)
           + ", downloaded " + time(device.DownloadTime) + "\n";
}

// Lists the bus, shows the device at an address, or writes its image to a file.
int Bus(const std::string& path, const std::vector<std::string>& words, const std::string* file, std::ostream& out,
        std::ostream& err)
{
    // file is non-null only together with an address word, because Run refuses --get without one.
    if (file != nullptr && IsPartOfProject(*file, path)) {
        err << "etshost: " << *file << " is the project or one of its files; the image is not written there\n";
        return ExitFailed;
    }
    TProjectDatabase project(path, TProjectDatabase::TAccess::ReadOnly);
    const TSimulatedBus bus(project.Sql());
    if (words.empty()) {
        for (const TBusDevice& device : bus.Devices())
            out << BusLine(device);
        return ExitOk;
    }
    // A malformed address is a usage error (ExitUsage). A well-formed address where no device
    // answers is a failure (ExitFailed).
    const std::optional<std::uint16_t> address = ParsePhysicalAddress(words[0]);
    if (!address) {
        err << "etshost: " << words[0] << " is no physical address (area 0-15, line 0-15, device 0-255)\n";
        return ExitUsage;
    }
    const std::optional<TBusDevice> device = bus.Device(*address);
    if (!device) {
        err << "etshost: no device answers at " << words[0] << "\n";
        return ExitFailed;
    }
    if (file == nullptr) {
        out << BusLine(*device);
        return ExitOk;
    }
    platform::WriteFileAtomically(platform::ProgramNameOf(std::string_view(*file)), device->Image);
    out << "Wrote the " << device->Image.size() << " bytes of the image at " << words[0] << " to " << *file << "\n";
    return ExitOk;
}

// Forces outcomes on operations of the bus; without any, shows them.
int Sim(const std::string& path, const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    std::vector<std::pair<std::string, TSimOutcome>> changes;
    for (const std::string& word : words) {
        // A word without '=' gives npos: the whole word becomes the operation, outcome stays
        // empty, and the word is refused.
        const std::size_t equals = word.find('=');
        const std::string operation = word.substr(0, equals);
        std::optional<TSimOutcome> outcome;
        if (equals != std::string::npos)
            outcome = ParseSimOutcome(word.substr(equals + 1));
        // Every word is checked before the project is opened, so a single bad word leaves every
        // outcome unchanged.
        if (!IsSimOperation(operation) || !outcome) {
            err << "etshost: " << word << " is no OPERATION=OUTCOME; operations:";
            for (const char* name : SimOperations)
                err << " " << name;
            err << "; outcomes: ok fail platform-exception other-exception\n";
            return ExitUsage;
        }
        changes.emplace_back(operation, *outcome);
    }
    // Opened read-only when no change was given, so showing the outcomes never writes.
    // RefuseDamaged is only needed before changes are written.
    TProjectDatabase project(path, changes.empty() ? TProjectDatabase::TAccess::ReadOnly
                                                   : TProjectDatabase::TAccess::ReadWrite);
    if (!changes.empty())
        project.RefuseDamaged();
    TSimulatedBus bus(project.Sql());
    for (const auto& [operation, outcome] : changes)
        bus.SetOutcome(operation, outcome);
    // Every known operation is printed after the changes, not only the ones just set.
    for (const char* operation : SimOperations)
        out << operation << "=" << SimOutcomeText(bus.Outcome(operation)) << "\n";
    return ExitOk;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // With no words at all there is no command, and the negative result makes RunEtsHost print the
    // usage.
    const std::optional<TArguments> arguments = args.empty() ? std::nullopt : Split(args);
    if (!arguments)
        return -1;
    const std::string& command = args.front();
    const auto& options = arguments->Options;
    const auto& words = arguments->Words;

    if (command == "init" && HasOnly(*arguments, {"--db"}) && words.empty())
        return Init(options.at("--db"), out);
    if (command == "dump" && HasOnly(*arguments, {"--db"}) && words.size() == 2 && words[0] == "device")
        return Dump(options.at("--db"), DeviceId(words[1]), out, err);
    if (command == "blob" && words.empty()) {
        if (HasOnly(*arguments, {"--db", "--device", "--get"}))
            return GetBlob(options.at("--db"), DeviceId(options.at("--device")), options.at("--get"), out, err);
        if (HasOnly(*arguments, {"--db", "--device", "--put"}))
            return PutBlob(options.at("--db"), DeviceId(options.at("--device")), options.at("--put"), out, err);
    }
    // Only bus, sim, edit, event and run fall back to the demo project; init, dump and blob
    // require --db through HasOnly.
    const std::string project = options.contains("--db") ? options.at("--db") : std::string(ETSHOST_DEMO_PROJECT);
    // bus accepts --db, plus --get only when an address word is present; any other option sends it
    // to the usage.
    if (command == "bus" && words.size() <= 1) {
        for (const auto& [option, value] : options)
            if (option != "--db" && (option != "--get" || words.empty()))
                return -1;
        return Bus(project, words, options.contains("--get") ? &options.at("--get") : nullptr, out, err);
    }
    if (command == "sim" && (options.empty() || HasOnly(*arguments, {"--db"})))
        return Sim(project, words, out, err);
    if (command == "edit" || command == "event" || command == "run") {
        // Any option outside this set leads to the usage. edit and event accept --script here but
        // match no form below with it, so they also end at the usage.
        for (const auto& [option, value] : options)
            if (option != "--db" && option != "--editor" && option != "--module" && option != "--script"
                && option != "--timeout" && option != "--automation")
                return -1;
        TEditorOptions editor;
        // In "edit" a person works in the editor, and opening the device may ask them first (a
        // backup to restore): without --timeout its waits end only when the editor answers or ends.
        if (command == "edit")
            editor.TimeoutMs = -1;
        if (options.contains("--timeout")) {
            const std::string& text = options.at("--timeout");
            // Accepts whole seconds from 1 to 3600. For example, "90" becomes 90000 ms. "0", "1.5"
            // and "5000" are refused with ExitUsage.
            int seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() || seconds < 1 || seconds > 3600) {
                err << "etshost: --timeout " << text << " is no number of seconds from 1 to 3600\n";
                return ExitUsage;
            }
            editor.TimeoutMs = seconds * 1000;
        }
        editor.Project = project;
        editor.Editor = options.contains("--editor") ? options.at("--editor") : std::string(ETSHOST_EDITOR);
        if (options.contains("--module"))
            editor.Module = options.at("--module");
        // A person at a screen answers the editor's boxes unless automation is asked for; off
        // screen the editor's automation answers them.
        const bool onScreen = DisplayReachable();
        // Without a reachable display, automation is chosen whether or not --automation was given,
        // and the editor is started off screen.
        const bool automation = options.contains("--automation") || !onScreen;
        editor.OffScreen = !onScreen;
        // A plain edit runs no script ui steps, so a person answers without the automation hooks.
        // event and run still give the hooks under Person.
        if (command == "edit" && words.size() == 1 && !options.contains("--script")) {
            editor.Answers =
                automation ? TEditorOptions::TAnswers::Automation : TEditorOptions::TAnswers::PersonWithoutHooks;
            return EditCommand(editor, words[0], out, err);
        }
        editor.Answers = automation ? TEditorOptions::TAnswers::Automation : TEditorOptions::TAnswers::Person;
        // The first word is the event's name; the remaining words are its key=value arguments,
        // passed on in order.
        if (command == "event" && !words.empty() && !options.contains("--script"))
            return EventCommand(editor, words[0], {words.begin() + 1, words.end()}, out, err);
        if (command == "run" && words.empty() && options.contains("--script"))
            return RunScriptCommand(editor, options.at("--script"), out, err);
    }
    // Reached by every other combination of command, options and words.
    return -1;
}

} // namespace

int RunEtsHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const int result = Run(args, out, err);
        // A non-negative result is the exit code of the matched command.
        if (result >= 0)
            return result;
        err << Usage;
        return ExitUsage;
    } catch (const E_Sql& e) {
        // SQLite's own words only: the statement that failed means nothing to the user.
        err << "etshost: the project database failed: "
            << PlainCause(e.Code, e.SystemErrno, TProjectDatabase::BusyTimeoutMs) << "\n";
        return ExitFailed;
    } catch (const std::exception& e) {
        // This covers E_NoDevice from DeviceId as well as other failures, and prints their own
        // message.
        err << "etshost: " << e.what() << "\n";
        return ExitFailed;
    }
}

} // namespace host
