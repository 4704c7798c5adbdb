/*
 * Runs the host's command-line commands over a THostDriver: one parameter edit, one named event,
 * or a script of test lines. EditCommand and EventCommand each build a driver, raise one event,
 * print its answer and stop an editor still running. RunScriptCommand hands each line to a
 * TScriptRun, which sends event, host, ui, kill and memory lines to the driver and its session,
 * and checks expect lines against the project database, files, the simulated bus and the editor's
 * memory. A script stops at its first mismatch, which prints the line, the expected and actual
 * text and any boxes the editor showed. Where output may still be coming after a person's input,
 * checks poll the session until its time-out.
 */
#include "host/SessionCommands.h"

#include "projectdb/DeviceBlob.h"
#include "host/EtsHostCommand.h"
#include "host/EventArguments.h"
#include "host/HostDeviceRows.h"
#include "host/HostDriver.h"
#include "host/ProcessMemory.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SimulatedBus.h"
#include "projectdb/SqlStatement.h"
#include "device/DeviceInvariants.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>

#include <charconv>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include <glob.h>

namespace host {

namespace {

// How long, in milliseconds, each polling round lets the session listen before a box or file check
// runs again.
constexpr int ListenMs = 100;

// Whole seconds, truncated: 2500 gives "2 s".
std::string Seconds(int milliseconds)
{
    return std::to_string(milliseconds / 1000) + " s";
}

// The answer as scripts compare it, word for word; the file count appears only for ExportDevice,
// as in "result=1 returnNow=0 files=2", so other events' files never take part in the comparison.
std::string Outcome(const TEventOutcome& outcome, const std::string& name)
{
    std::string text = "result=" + std::to_string(outcome.Result) + " returnNow=" + std::to_string(outcome.ReturnNow);
    if (name == "ExportDevice")
        text += " files=" + std::to_string(outcome.Files.size());
    return text;
}

// Size and hash of the device's block: "N bytes, sha256 H" (the first 16 hex digits).
std::string BlockText(TSqlDatabase& db, std::int32_t device)
{
    // An unknown device gives no blob and reads as "no device", so the before and after lines of
    // an edit still print.
    const auto bytes = ReadDeviceBlob(db, device);
    if (!bytes)
        return "no device";
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(*bytes), QCryptographicHash::Sha256);
    // The SHA-256 digest is 32 bytes; only its first 16 hex characters are kept.
    return std::to_string(bytes->size()) + " bytes, sha256 " + hash.toHex().left(16).toStdString();
}

// Text with a dot is taken as a physical address and resolved through the project; otherwise it
// must be a whole decimal id of at least 1: "12" gives 12, while "12x", "0", "-3" and "" give
// none.
std::optional<std::int32_t> DeviceOf(TSqlDatabase& db, const std::string& text)
{
    if (text.find('.') != std::string::npos)
        return DeviceAtAddress(db, text);
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id < 1)
        return std::nullopt;
    return id;
}

// The device's links, one a line: "M/m/s name: object N sends|listens".
std::string LinksText(TSqlDatabase& db, std::int32_t device)
{
    // Each link is joined through its object to the three group levels; ordering by group address
    // and then object number keeps the text stable between runs, so a pattern can rely on line
    // order. A send_flag above zero prints as "sends".
    TSqlStatement links(db, "SELECT mg.number, md.number, sg.number, sg.name, o.number, l.send_flag "
                            "FROM sub_to_object l JOIN device_object o ON o.id = l.device_object_id "
                            "JOIN sub_group sg ON sg.id = l.sub_group_id "
                            "JOIN middle_group md ON md.id = sg.middle_group_id "
                            "JOIN main_group mg ON mg.id = md.main_group_id WHERE o.device_id = ?1 "
                            "ORDER BY mg.number, md.number, sg.number, o.number");
    links.Bind(1, static_cast<std::int64_t>(device));
    std::string text;
    while (links.Step())
        text += std::to_string(links.Int(0)) + "/" + std::to_string(links.Int(1)) + "/" + std::to_string(links.Int(2))
                + " " + links.Text(3) + ": object " + std::to_string(links.Int(4))
                + (links.Int(5) > 0 ? " sends" : " listens") + "\n";
    return text;
}

// Whether the text holds a match of the pattern (ECMAScript, ^ and $ at line ends); the error of
// a bad pattern otherwise.
std::optional<std::string> Unmatched(const std::string& text, const std::string& pattern, bool& matched)
{
    try {
        // Building the regex throws regex_error on a bad pattern; matched is written only when the
        // search ran, so callers must check the returned error before reading it.
        matched = std::regex_search(text, std::regex(pattern, std::regex::ECMAScript | std::regex::multiline));
        return std::nullopt;
    } catch (const std::regex_error& error) {
        return std::string("a bad pattern: ") + error.what();
    }
}

// A '*' in the path stands for any name (a folder named after the project); the path must then
// name exactly one file.
std::optional<std::string> ReadFile(const std::string& pattern)
{
    std::string path = pattern;
    // glob fails when nothing matches; several matches count as a failure too, so an ambiguous
    // pattern reads nothing rather than one of the candidates.
    if (pattern.find('*') != std::string::npos) {
        glob_t found{};
        const bool one = ::glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc == 1;
        if (one)
            path = found.gl_pathv[0];
        ::globfree(&found);
        if (!one)
            return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // The whole file, read as bytes with no newline translation, so patterns see what was written.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Splits on any whitespace; a word is never empty, so callers may read a word's first character.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The line after its first words words, with leading blanks dropped and inner spacing kept:
// Rest("ui type  a  b", 2) gives "a  b". A line with no more words than that gives "".
std::string Rest(const std::string& line, std::size_t words)
{
    std::size_t position = 0;
    for (std::size_t i = 0; i < words; ++i) {
        position = line.find_first_not_of(" \t", position);
        position = line.find_first_of(" \t", position);
        if (position == std::string::npos)
            return {};
    }
    const std::size_t start = line.find_first_not_of(" \t", position);
    return start == std::string::npos ? std::string() : line.substr(start);
}

// One script run: the line being run and its first mismatch.
class TScriptRun {
public:
    TScriptRun(THostDriver& driver, std::ostream& out, std::ostream& err) : driver_(driver), out_(out), err_(err) {}

    // False at the first mismatch, after printing it.
    bool Line(int number, const std::string& line)
    {
        number_ = number;
        line_ = line;
        const std::vector<std::string> words = Words(line);
        // Blank lines pass, and so does any line whose first word starts with '#'.
        if (words.empty() || words[0].front() == '#')
            return true;
        const std::string& command = words[0];
        if (command == "event")
            return EventLine(words);
        if (command == "host")
            return HostLine(words);
        if (command == "ui")
            return UiLine(words);
        // A bare "expect" falls through to the unknown-command mismatch, since ExpectLine reads
        // words[1].
        if (command == "expect" && words.size() >= 2)
            return ExpectLine(words);
        if (command == "kill") {
            driver_.KillEditor();
            return true;
        }
        if (command == "memory" && words.size() == 2 && words[1] == "mark")
            return MarkMemory();
        return Mismatch("a script command", line);
    }

private:
    // Boxes taken from the session are printed under the mismatch, so a failure also shows what
    // the editor said on screen.
    bool Mismatch(const std::string& expected, const std::string& actual)
    {
        err_ << "line " << number_ << ": " << line_ << "\n  expected: " << expected << "\n  actual:   " << actual
             << "\n";
        for (const TBoxReport& box : driver_.Session().TakeBoxes())
            err_ << "  box shown: \"" << box.Text << "\" (" << box.Caption << ")\n";
        return false;
    }

    bool EventLine(const std::vector<std::string>& words)
    {
        const auto arrow = std::find(words.begin(), words.end(), "->");
        if (words.size() == 2 && words[1] == "Stop") {
            // The stop has no answer: the editor ends within the time-out the stop waited.
            driver_.Event("Stop", {});
            // AwaitExit(0) only checks, without waiting.
            return driver_.Session().AwaitExit(0) || Mismatch("the editor ended", "it still runs");
        }
        if (words.size() < 2 || arrow == words.end())
            return Mismatch("event <Name> args -> result=R returnNow=N", line_);
        std::map<std::string, std::string> args;
        // Arguments are the words between the event name and the arrow.
        if (!KeyValues({words.begin() + 2, arrow}, args))
            return Mismatch("key=value arguments", line_);
        std::string expected;
        // The expected words are joined with single spaces, so extra spacing in the script does
        // not matter.
        for (auto it = arrow + 1; it != words.end(); ++it)
            expected += (expected.empty() ? "" : " ") + *it;
        const auto outcome = driver_.Event(words[1], args);
        // "-> refused": the host refuses the event before the editor hears of it.
        if (!outcome) {
            out_ << "event " << words[1] << " -> refused\n";
            return expected == "refused" || Mismatch(expected, "the event was not raised");
        }
        if (expected == "refused")
            return Mismatch("the host refuses the event", "it was raised");
        // The editor went away without answering: the session's failure text stands as the actual
        // value.
        if (!outcome->Replied)
            return Mismatch(expected, driver_.Session().Failure());
        const std::string actual = Outcome(*outcome, words[1]);
        out_ << "event " << words[1] << " -> " << actual << "\n";
        // A clean-up that left something behind fails the line even when the answer itself
        // matched.
        if (!outcome->LeftBehind.empty())
            return Mismatch(expected + ", nothing left behind", actual + ", " + outcome->LeftBehind);
        return actual == expected || Mismatch(expected, actual);
    }

    bool HostLine(const std::vector<std::string>& words)
    {
        std::map<std::string, std::string> values;
        // Both keys are required; any other keys are accepted and ignored.
        if (!KeyValues({words.begin() + 1, words.end()}, values) || !values.contains("version")
            || !values.contains("build"))
            return Mismatch("host version=M.m build=M.m", line_);
        std::vector<std::int64_t> packed;
        for (const char* name : {"version", "build"}) {
            // Each value goes through the same check as an event argument of kind Version, and the
            // integer it yields is what is stored.
            const TCheckedArgument checked = CheckArgument({name, hostlink::TArgKind::Version}, values[name]);
            if (!checked.Value)
                return Mismatch("host version=M.m build=M.m", checked.Refusal);
            packed.push_back(checked.Value->toInteger());
        }
        // Only the host_info row with id 1 is updated.
        TSqlStatement update(driver_.Project().Sql(), "UPDATE host_info SET version = ?1, build = ?2 WHERE id = 1");
        update.Bind(1, packed[0]).Bind(2, packed[1]);
        update.Run();
        return true;
    }

    bool UiLine(const std::vector<std::string>& words)
    {
        if (words.size() < 2)
            return Mismatch("ui <command> …", line_);
        // Starts the editor when none runs, since a ui command goes to the editor itself.
        if (!driver_.Session().EnsureEditor())
            return Mismatch("a running editor", driver_.Session().Failure());
        // The arg is the rest of the line with its spacing kept, so text with spaces reaches the
        // editor whole.
        const QJsonObject command{{"command", QString::fromStdString(words[1])},
                                  {"arg", QString::fromStdString(Rest(line_, 2))}};
        const auto done = driver_.Session().Ui(command);
        if (!done)
            return Mismatch("ui " + words[1] + " done", driver_.Session().Failure());
        // The editor reports whether the command worked through "ok"; its "text" is shown as the
        // actual value.
        if (!done->value(QStringLiteral("ok")).toBool())
            return Mismatch("ui " + words[1] + " done", done->value(QStringLiteral("text")).toString().toStdString());
        return true;
    }

    bool ExpectLine(const std::vector<std::string>& words)
    {
        if (words[1] == "return") {
            const std::string expected = Rest(line_, 2);
            // A copy, not a reference: waiting for the return may change the driver's list, and
            // these devices are checked afterwards.
            const std::vector<std::int32_t> edited = driver_.EditedDevices();
            // Waits at most the session's time-out; the script writes "expect return kept=1" to
            // expect a kept value of 1.
            const auto kept = driver_.AwaitReturn(driver_.Session().TimeoutMs());
            const std::string actual =
                kept ? "kept=" + std::to_string(*kept) : "no return (" + driver_.Session().Failure() + ")";
            out_ << "return " << actual << "\n";
            if (actual != expected)
                return Mismatch(expected, actual);
            // Whatever the road was, the device's block and the project agree after it.
            for (const std::int32_t device : edited)
                if (const std::string failures = DeviceInvariantFailures(driver_.Project().Sql(), device);
                    !failures.empty())
                    return Mismatch("device " + std::to_string(device) + " whole", failures);
            return true;
        }
        if (words[1] == "box") {
            // The box may still be coming: the editor goes on after answering a person's input.
            const std::string text = Rest(line_, 2);
            std::string seen;
            const QDeadlineTimer deadline(driver_.Session().TimeoutMs());
            for (;;) {
                for (const TBoxReport& box : driver_.Session().TakeBoxes()) {
                    if (box.Text.find(text) != std::string::npos)
                        return true;
                    // Boxes that do not contain the text are collected, joined by " | ", for the
                    // mismatch message.
                    seen += (seen.empty() ? "" : " | ") + box.Text;
                }
                if (deadline.hasExpired())
                    return Mismatch("a box with \"" + text + "\" within " + Seconds(driver_.Session().TimeoutMs()),
                                    seen.empty() ? "no box" : seen);
                // Lets the session receive the editor's messages before the next look at its
                // boxes.
                driver_.Session().Listen(ListenMs);
            }
        }
        if (words.size() == 3 && words[1] == "no" && words[2] == "box") {
            // Only boxes already reported are looked at, without listening, so a box still on its
            // way is not seen here.
            const std::vector<TBoxReport> boxes = driver_.Session().TakeBoxes();
            return boxes.empty() || Mismatch("no box", boxes.front().Text);
        }
        if (words[1] == "exited") {
            // Waits with the session's default time-out.
            const bool ended = driver_.Session().AwaitExit();
            return ended || Mismatch("the editor ended", "it still runs");
        }
        if (words[1] == "block" || words[1] == "file" || words[1] == "links")
            return ExpectMatch(words);
        if (words[1] == "bus")
            return ExpectBus(words);
        if (words[1] == "memory")
            return ExpectMemory(words);
        return Mismatch("expect return|box|no box|exited|block|links|file|bus|memory", line_);
    }

    // expect block device=N matches=RE, expect links device=N matches=RE, expect file path=P matches=RE
    bool ExpectMatch(const std::vector<std::string>& words)
    {
        std::map<std::string, std::string> values;
        // A file expectation names its source with path=; block and links name it with device=, as
        // an id or a physical address.
        const char* source = words[1] == "file" ? "path" : "device";
        if (!KeyValues({words.begin() + 2, words.end()}, values) || !values.contains(source)
            || !values.contains("matches"))
            return Mismatch(std::string("expect ") + words[1] + " " + source + "=… matches=RE", line_);
        // Stays empty when the device text names no device.
        std::optional<std::string> text;
        if (words[1] == "file") {
            text = ReadFile(values["path"]);
        } else if (const auto device = DeviceOf(driver_.Project().Sql(), values["device"])) {
            // A block expectation matches the raw blob bytes; a links expectation matches the text
            // LinksText builds.
            text = words[1] == "links" ? LinksText(driver_.Project().Sql(), *device)
                                       : ReadDeviceBlob(driver_.Project().Sql(), *device);
        }
        if (words[1] == "file") {
            // A file the editor writes after answering a person's input may still be coming.
            const QDeadlineTimer deadline(driver_.Session().TimeoutMs());
            bool matched = false;
            // Polls until the file is readable and matches, or the time-out passes; a bad pattern
            // ends the loop at once and is reported below. Blocks and links are read only once.
            while ((!text || (!Unmatched(*text, values["matches"], matched) && !matched)) && !deadline.hasExpired()) {
                driver_.Session().Listen(ListenMs);
                text = ReadFile(values["path"]);
            }
        }
        if (!text)
            return Mismatch("a readable " + words[1], "none");
        bool matched = false;
        // Re-run on the final text, so a bad pattern is reported and a file that never matched
        // gives the mismatch with its size.
        if (const auto error = Unmatched(*text, values["matches"], matched))
            return Mismatch("a pattern", *error);
        return matched
               || Mismatch("a match of " + values["matches"], "none in " + std::to_string(text->size()) + " bytes");
    }

    // expect bus address=A matches=RE: the image of the device that answers at A matches;
    // expect bus address=A none: no device answers there.
    bool ExpectBus(const std::vector<std::string>& words)
    {
        // The none form has exactly four words: expect, bus, address=A, none.
        const bool none = words.size() == 4 && words[3] == "none";
        std::map<std::string, std::string> values;
        // The trailing "none" is not a key=value word and is left out of the parse. matches= must
        // be present exactly when none is absent: giving both, or neither, is a usage mismatch.
        if (!KeyValues({words.begin() + 2, words.end() - (none ? 1 : 0)}, values) || !values.contains("address")
            || values.contains("matches") == none)
            return Mismatch("expect bus address=A matches=RE | none", line_);
        const auto address = ParsePhysicalAddress(values["address"]);
        if (!address)
            return Mismatch("a physical address", values["address"]);
        // The device that answers at the address on a bus simulated from the project database.
        const auto device = TSimulatedBus(driver_.Project().Sql()).Device(*address);
        if (none)
            return !device
                   || Mismatch("no device at " + values["address"], "device " + std::to_string(device->DeviceId));
        if (!device)
            return Mismatch("a device at " + values["address"], "none");
        bool matched = false;
        // The pattern is matched against the device's image bytes.
        if (const auto error = Unmatched(device->Image, values["matches"], matched))
            return Mismatch("a pattern", *error);
        return matched
               || Mismatch("a match of " + values["matches"],
                           "none in the " + std::to_string(device->Image.size()) + " bytes of the image");
    }

    bool MarkMemory()
    {
        const auto pid = driver_.Session().EditorPid();
        // Without a running editor there is no pid, so the mark is cleared and the line fails.
        markedKb_ = pid ? PeakResidentKb(*pid) : std::nullopt;
        if (!markedKb_)
            return Mismatch("the editor's peak resident size", "none");
        out_ << "memory " << *markedKb_ << " KiB\n";
        return true;
    }

    // expect memory within=PERCENT: the editor's peak resident size grew at most that much
    // since the mark.
    bool ExpectMemory(const std::vector<std::string>& words)
    {
        std::map<std::string, std::string> values;
        // A mark must have been set earlier in the same script.
        if (!markedKb_ || !KeyValues({words.begin() + 2, words.end()}, values) || !values.contains("within"))
            return Mismatch("memory mark, then expect memory within=PERCENT", line_);
        const auto pid = driver_.Session().EditorPid();
        const auto now = pid ? PeakResidentKb(*pid) : std::nullopt;
        if (!now)
            return Mismatch("the editor's peak resident size", "none");
        // The percentage is relative to the mark: a mark of 200000 KiB with within=10 allows
        // 220000 KiB.
        const double limit = static_cast<double>(*markedKb_) * (1.0 + std::stod(values["within"]) / 100.0);
        out_ << "memory " << *now << " KiB (marked " << *markedKb_ << " KiB)\n";
        return static_cast<double>(*now) <= limit
               || Mismatch("at most " + std::to_string(static_cast<std::int64_t>(limit)) + " KiB",
                           std::to_string(*now) + " KiB");
    }

    THostDriver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    // The number and text of the line being run, which Mismatch prints.
    int number_ = 0;
    std::string line_;
    // Set by "memory mark" and read by "expect memory"; cleared when a mark fails.
    std::optional<std::int64_t> markedKb_;
};

} // namespace

// Each word splits at its first '=', so "matches=a=b" gives the key matches with the value "a=b".
// The key must not be empty, the value may be. A later duplicate overwrites an earlier one. The
// first bad word returns false, and out may already hold the words before it.
bool KeyValues(const std::vector<std::string>& words, std::map<std::string, std::string>& out)
{
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0)
            return false;
        out[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return true;
}

int EditCommand(const TEditorOptions& options, const std::string& device, std::ostream& out, std::ostream& err)
{
    THostDriver driver(options, err);
    // The device may be given as an id or a physical address; it is resolved to an id before the
    // event, which names it by id.
    const auto id = DeviceOf(driver.Project().Sql(), device);
    if (!id) {
        err << "etshost: the project has no device " << device << "\n";
        return ExitFailed;
    }
    // The block's size and hash before the edit, compared with those printed after it.
    const std::string before = BlockText(driver.Project().Sql(), *id);
    const auto outcome = driver.Event("EditParameters", {{"device", std::to_string(*id)}});
    // The driver has already printed why it refused the event, so this is a usage error.
    if (!outcome)
        return ExitUsage;
    if (!outcome->Replied) {
        err << "etshost: " << driver.Session().Failure() << "\n";
        return ExitFailed;
    }
    int result = ExitOk;
    // A nonzero ReturnNow means the editor answered at once instead of keeping the device open;
    // for an edit command that is a failure.
    if (outcome->ReturnNow != 0) {
        out << "The editor did not open: " << Outcome(*outcome, "EditParameters") << "\n";
        result = ExitFailed;
    } else {
        // No time-out: waits for as long as the person keeps the editor open.
        const auto kept = driver.AwaitReturn();
        if (!kept) {
            err << "etshost: " << driver.Session().Failure() << "\n";
            return ExitFailed;
        }
        out << (*kept != 0 ? "kept" : "discarded") << "\n";
    }
    out << "block before: " << before << "\nblock after:  " << BlockText(driver.Project().Sql(), *id) << "\n";
    // Stops an editor the command left running.
    if (driver.Session().EditorRunning())
        driver.Event("Stop", {});
    return result;
}

int EventCommand(const TEditorOptions& options, const std::string& name, const std::vector<std::string>& args,
                 std::ostream& out, std::ostream& err)
{
    std::map<std::string, std::string> values;
    // Arguments are checked before a driver is built.
    if (!KeyValues(args, values)) {
        err << "etshost: arguments are key=value\n";
        return ExitUsage;
    }
    THostDriver driver(options, err);
    const auto outcome = driver.Event(name, values);
    if (!outcome)
        return ExitUsage;
    if (!outcome->Replied) {
        err << "etshost: " << driver.Session().Failure() << "\n";
        return ExitFailed;
    }
    out << name << " -> " << Outcome(*outcome, name) << "\n";
    for (const std::string& file : outcome->Files)
        out << "  " << file << "\n";
    // Each box the editor showed during the event, with its flags and the answer it got.
    for (const TBoxReport& box : driver.Session().TakeBoxes())
        out << "  box \"" << box.Text << "\" (" << box.Caption << ", " << box.Flags << ") -> " << box.Answer << "\n";
    // A Stop event is not followed by another Stop.
    if (driver.Session().EditorRunning() && name != "Stop")
        driver.Event("Stop", {});
    // The road's clean-up failed: the project holds what the event was not to leave.
    return outcome->LeftBehind.empty() ? ExitOk : ExitFailed;
}

int RunScriptCommand(const TEditorOptions& options, const std::string& script, std::ostream& out, std::ostream& err)
{
    std::ifstream file(script);
    if (!file) {
        err << "etshost: cannot read " << script << "\n";
        return ExitFailed;
    }
    THostDriver driver(options, err);
    TScriptRun run(driver, out, err);
    int number = 0;
    // Lines are numbered from 1 for the mismatch messages; the first mismatch ends the run with a
    // failure.
    for (std::string line; std::getline(file, line);) {
        if (!run.Line(++number, line))
            return ExitFailed;
    }
    // After a passing script, an editor still running is stopped.
    if (driver.Session().EditorRunning())
        driver.Event("Stop", {});
    return ExitOk;
}

} // namespace host
