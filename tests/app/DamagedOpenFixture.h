#pragma once

// What the tests of damaged blocks share: the damages, the golden block and the fixture that
// opens a damaged block on every road that reads one.
#include "tests/app/FrameFixture.h"

#include "texts/Spredit.h"
#include "app/BackupCopy.h"
#include "app/DeviceModelFactory.h"
#include "app/FDlgImport.h"
#include "app/ImportFailureText.h"
#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "device/WriteStamp.h"
#include "records/CommaText.h"
#include "records/DatenManager.h"
#include "records/DatenStruktur.h"
#include "records/TextLines.h"
#include "product/DatenTyp.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "climalib/ReglerFunktion.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/keyplan/TsTaste.h"
#include "outside/tablebox/DrawGridSE.h"
#include "views/CtrlTree.h"
#include "views/TreeView.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/hostlink/HostProtocol.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "host/HostDeviceRows.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "tests/support/DeviceInvariants.h"
#include "tests/support/DeviceProject.h"
#include "tests/support/ProjectDump.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace damagedopen {

namespace fs = std::filesystem;

constexpr std::int32_t Edited = 3;
// Columns of a record line.
constexpr std::size_t TypColumn = 2;
constexpr std::size_t NextColumn = 5;
constexpr std::size_t Param4Column = 9;
// The question whether the device is made anew, and what its answer "Ja" drops.
constexpr char NewDeviceQuestion[] = "Soll das Ger\xE4t mit seinen Voreinstellungen neu angelegt werden?";
constexpr char SettingsLost[] =
    "Neu angelegt hat das Ger\xE4t nur seine Voreinstellungen: die Einstellungen dieses Datenblocks gehen verloren.";
constexpr char KeptNote[] = "bleiben beim Speichern unver\xE4ndert erhalten";
constexpr char BackupOffer[] = "Soll stattdessen die Datensicherung geladen werden?";
constexpr char DefaultsNote[] = "Beim Speichern werden diese Voreinstellungen als Ger\xE4tedatensatz geschrieben.";
// A device record of which the fields it could read are kept, the others named.
constexpr char PartlyReadNote[] = "Was von ihm lesbar war, wurde \xFC"
                                  "bernommen";

// The record lines of a block's DB section.
inline std::vector<std::string> RecordLines(const std::string& block)
{
    std::vector<std::string> lines;
    const auto db = TBlobSection::Find(block, "DB");
    if (!db)
        return lines;
    for (const std::string_view line :
         SplitRecordTextLines(std::string_view(block).substr(db->ContentBegin, db->ContentSize())))
        if (!line.empty() && line.front() != '#')
            lines.emplace_back(line);
    return lines;
}

// The block with its record line of that handle replaced by what edit makes of it.
inline std::string EditLine(const std::string& block, std::int32_t handle,
                            const std::function<std::string(std::string)>& edit)
{
    for (const std::string& line : RecordLines(block)) {
        if (RecordLineHandle(line) != handle)
            continue;
        std::string edited = block;
        edited.replace(edited.find(line), line.size(), edit(line));
        return edited;
    }
    ADD_FAILURE() << "no record line of handle " << handle;
    return block;
}

inline std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The content of the block's section of that name; empty without one.
inline std::string SectionContent(const std::string& block, const std::string& name)
{
    const auto section = TBlobSection::Find(block, name);
    return section ? block.substr(section->ContentBegin, section->ContentSize()) : std::string();
}

// The DB section's content replaced.
inline std::string WithRecordSection(const std::string& block, const std::string& content)
{
    const auto db = TBlobSection::Find(block, "DB");
    return block.substr(0, db->ContentBegin) + content + block.substr(db->ContentEnd);
}

// The record line with its first field replaced.
inline std::string WithHandle(const std::string& line, const std::string& handle)
{
    return handle + line.substr(line.find(','));
}

// Param5 and Param6 of the line run together, as flipped bits that turned their comma into a
// digit do: every later field moves one column to the left.
inline std::string MergedNumbers(const std::string& line)
{
    std::vector<std::string> fields = SplitCommaText(line);
    fields[10] += fields[11];
    fields.erase(fields.begin() + 11);
    return JoinCommaText(fields);
}

// The record line with one field replaced.
inline std::string WithField(const std::string& line, std::size_t column, const std::string& value)
{
    std::vector<std::string> fields = SplitCommaText(line);
    fields.at(column) = value;
    return JoinCommaText(fields);
}

// The record line cut after its first fields: too few for a record.
inline std::string FirstFields(const std::string& line, std::size_t count)
{
    std::vector<std::string> fields = SplitCommaText(line);
    fields.resize(count);
    return JoinCommaText(fields);
}

// The block's record section with only the device record (handle 1) left.
inline std::string DeviceRecordAlone(const std::string& block)
{
    const TDatenStruktur any;
    for (const std::string& line : RecordLines(block))
        if (RecordLineHandle(line) == 1)
            return WithRecordSection(block, any.GetHeaderLine() + "\r\n" + any.GetCommentLine() + "\r\n" + line);
    ADD_FAILURE() << "no device record";
    return block;
}

// The handles of the records below the one of that handle, at any depth.
inline std::set<std::int32_t> Descendants(const std::vector<TDatenStruktur>& records, std::int32_t handle)
{
    std::set<std::int32_t> below;
    for (bool grew = true; grew;) {
        grew = false;
        for (const TDatenStruktur& record : records)
            if ((record.Parent == handle || below.contains(record.Parent)) && below.insert(record.Handle).second)
                grew = true;
    }
    return below;
}

// The block without the communication objects of its controller function (and their chains).
inline std::string ControllerObjectsRemoved(const std::string& block)
{
    std::vector<TDatenStruktur> records;
    for (const std::string& line : RecordLines(block)) {
        records.emplace_back();
        records.back().Fill(line);
    }
    const auto function = std::find_if(records.begin(), records.end(),
                                       [](const TDatenStruktur& r) { return r.Typ == DT_REGLER_FUNKTION; });
    if (function == records.end()) {
        ADD_FAILURE() << "no controller function";
        return block;
    }
    std::set<std::int32_t> gone;
    for (const std::int32_t handle : Descendants(records, function->Handle)) {
        const auto record = std::find_if(records.begin(), records.end(),
                                         [handle](const TDatenStruktur& r) { return r.Handle == handle; });
        if (record->Typ == DT_ETS_OBJEKT) {
            gone.insert(handle);
            gone.merge(Descendants(records, handle));
        }
    }
    EXPECT_FALSE(gone.empty()) << "the controller function has no objects";
    std::string content;
    const auto db = TBlobSection::Find(block, "DB");
    for (const std::string_view line :
         SplitRecordTextLines(std::string_view(block).substr(db->ContentBegin, db->ContentSize())))
        if (line.empty() || line.front() == '#' || !gone.contains(RecordLineHandle(line)))
            content += std::string(line) + "\r\n";
    content.resize(content.size() - 2);
    return WithRecordSection(block, content);
}

// The own lines of the first two functions with communication objects right below them (and no
// settings chain): the first one's handle made one that cannot be read, the second one's line
// removed. The line that cannot be read stands for one function's record, not for both.
inline std::string TwoFunctionRecordsGoneBesideAnUnreadableHandle(const std::string& block)
{
    std::vector<TDatenStruktur> records;
    for (const std::string& line : RecordLines(block)) {
        records.emplace_back();
        records.back().Fill(line);
    }
    std::vector<std::int32_t> functions;
    for (const TDatenStruktur& record : records) {
        const bool hasObjects = std::any_of(records.begin(), records.end(), [&record](const TDatenStruktur& r) {
            return r.Typ == DT_ETS_OBJEKT && r.Parent == record.Handle;
        });
        if (record.Handle != 1 && record.Typ != DT_ETS_OBJEKT && record.Typ != DT_ADDITIONAL_RECORD && record.Next == 0
            && hasObjects && functions.size() < 2)
            functions.push_back(record.Handle);
    }
    if (functions.size() < 2) {
        ADD_FAILURE() << "the device has no two functions with objects";
        return block;
    }
    const std::string unreadable =
        EditLine(block, functions[0], [](const std::string& l) { return WithHandle(l, "0"); });
    std::string removed;
    for (const std::string& line : RecordLines(unreadable))
        if (RecordLineHandle(line) == functions[1])
            removed = line + "\r\n";
    EXPECT_FALSE(removed.empty());
    return ReplaceFirst(unreadable, removed, "");
}

// The first two communication objects of one function: the first one's handle and number made ones
// that cannot be read, the second one's line removed. The line that cannot be read stands for one
// object, not for both: the other is missing.
inline std::string TwoObjectsGoneBesideAnUnreadableHandle(const std::string& block)
{
    std::map<std::int32_t, std::vector<std::int32_t>> objectsOf;
    for (const std::string& line : RecordLines(block)) {
        TDatenStruktur record;
        record.Fill(line);
        if (record.Typ == DT_ETS_OBJEKT && record.Parent != 1)
            objectsOf[record.Parent].push_back(record.Handle);
    }
    const auto two = std::find_if(objectsOf.begin(), objectsOf.end(),
                                  [](const auto& function) { return function.second.size() >= 2; });
    if (two == objectsOf.end()) {
        ADD_FAILURE() << "the device has no function with two objects";
        return block;
    }
    const std::int32_t unread = two->second[0];
    const std::int32_t gone = two->second[1];
    constexpr std::size_t ObjectNumberField = 9;
    const std::string unreadable = EditLine(
        block, unread, [](const std::string& l) { return WithField(WithHandle(l, "0"), ObjectNumberField, "1x"); });
    std::string removed;
    for (const std::string& line : RecordLines(unreadable))
        if (RecordLineHandle(line) == gone)
            removed = line + "\r\n";
    EXPECT_FALSE(removed.empty());
    return ReplaceFirst(unreadable, removed, "");
}

// A section's tags and a line of its own among the records, before the line given.
inline std::string SectionBefore(const std::string& name, const std::string& line)
{
    return "<" + name + ">\r\nFALSCH\r\n</" + name + ">\r\n" + line;
}

// The first section tag ("<DB>", "</DB>") of the text that stands outside round brackets; empty
// when each stands in brackets, where words for people name it first.
inline std::string TagOutsideBrackets(const std::string& text)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if (text[i] == '<' && depth <= 0) {
            const std::size_t end = text.find('>', i);
            if (end != std::string::npos && text.find_first_of(" \n", i) > end)
                return text.substr(i, end + 1 - i);
        }
    }
    return {};
}

constexpr char OutOfRange[] = "Zahl au\xDF"
                              "erhalb des Wertebereichs in ";

struct Damage {
    const char* Name;
    std::function<std::string(const std::string& block, std::int32_t handle)> Make;
    // The editor's open and devicecycle open the device with the damage named; else they
    // refuse it. The imports refuse every damaged block.
    bool Opens;
    // What the box of the open names.
    std::string Named;
    // The device record is damaged: the device opens with its defaults, which saving writes
    // beside the damaged line.
    bool Defaults = false;
};

inline void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.Name;
}

inline std::vector<Damage> Damages()
{
    const auto line = [](std::function<std::string(std::string)> edit) {
        return [edit](const std::string& block, std::int32_t handle) { return EditLine(block, handle, edit); };
    };
    const auto device = [](const std::function<std::string(std::string)>& edit) {
        return [edit](const std::string& block, std::int32_t) { return EditLine(block, 1, edit); };
    };
    return {
        {"EmptyRecordSection", [](const std::string& b, std::int32_t) { return WithRecordSection(b, ""); }, false,
         "Der Bereich der Datens\xE4tze enth\xE4lt keinen Datensatz (<DB>)."},
        {"RecordsRemovedTagsKept",
         [](const std::string& b, std::int32_t) {
             const TDatenStruktur any;
             return WithRecordSection(b, any.GetHeaderLine() + "\r\n" + any.GetCommentLine());
         },
         false, "Der Bereich der Datens\xE4tze enth\xE4lt keinen Datensatz (<DB>)."},
        {"NumberFieldsMerged", line(MergedNumbers), true, "keine Zahl in Param19"},
        {"NulAtTheLineEnd", line([](std::string l) { return l + std::string(1, '\0'); }), true, "NUL-Zeichen"},
        {"NulInTheEndMarker", line([](std::string l) { return ReplaceFirst(l, "Ende", std::string("En\0de", 5)); }),
         true, "NUL-Zeichen"},
        {"NulInAField", line([](std::string l) { return ReplaceFirst(l, ",0,", std::string(",0\0,", 4)); }), true,
         "NUL-Zeichen"},
        {"HandleZero", line([](std::string l) { return WithHandle(l, "0"); }), true,
         "Handle 0: Handle au\xDF"
         "erhalb"},
        {"HandleMinusOne", line([](std::string l) { return WithHandle(l, "-1"); }), true,
         "Handle -1: Handle au\xDF"
         "erhalb"},
        {"LineMadeAComment", line([](std::string l) { return "#" + l; }), true, "Datensatz als Kommentar"},
        {"DamagedBoolean", line([](std::string l) { return ReplaceFirst(l, ",false,", ",tree,"); }), true,
         "kein Wahrheitswert in Bool"},
        {"FfRunInABoolean", line([](std::string l) { return ReplaceFirst(l, ",false,", ",\xFF\xFF\xFF\xFF\xFF,"); }),
         true, "kein Wahrheitswert in Bool"},
        {"TypBeyondSixteenBits", line([](const std::string& l) { return WithField(l, 2, "32768"); }), true,
         std::string(OutOfRange) + "Typ"},
        {"TypBelowSixteenBits", line([](const std::string& l) { return WithField(l, 2, "-32769"); }), true,
         std::string(OutOfRange) + "Typ"},
        {"TypMinusZero", line([](const std::string& l) { return WithField(l, 2, "-0"); }), true,
         std::string(OutOfRange) + "Typ"},
        {"HandleBeyondThirtyTwoBits", line([](const std::string& l) { return WithHandle(l, "4294967297"); }), true,
         std::string(OutOfRange) + "Handle"},
        {"GroupAddressBeyondSixteenBits", line([](const std::string& l) { return WithField(l, 20, "65536"); }), true,
         std::string(OutOfRange) + "Param15"},
        {"DisplayOrderBeyondSixteenBits", line([](const std::string& l) { return WithField(l, 21, "32768"); }), true,
         std::string(OutOfRange) + "Param16"},
        {"CompDataInsideTheRecords", line([](const std::string& l) { return SectionBefore("CompData", l); }), true,
         "Zwischen den Datens\xE4tzen steht die Marke eines Bereichs (Zeile: <CompData>)"},
        {"CharSetInsideTheRecords", line([](const std::string& l) { return SectionBefore("CharSet", l); }), true,
         "Zwischen den Datens\xE4tzen steht die Marke eines Bereichs (Zeile: <CharSet>)"},
        {"DeviceRecordBitFlippedInABoolean",
         device([](std::string l) { return ReplaceFirst(std::move(l), ",false,", ",falsd,"); }), true,
         "kein Wahrheitswert in Bool", true},
        // A damaged line's Next is never the device record's: it has no settings chain.
        {"DeviceRecordBooleanDamagedWithItsNextToAKey",
         device([](std::string l) { return WithField(ReplaceFirst(std::move(l), ",false,", ",falsd,"), 5, "10"); }),
         true, "kein Wahrheitswert in Bool", true},
        {"DeviceRecordMadeAComment", device([](const std::string& l) { return "#" + l; }), true,
         "Datensatz als Kommentar", true},
        {"DeviceRecordWithANul",
         device([](std::string l) { return ReplaceFirst(std::move(l), ",0,", std::string(",0\0,", 4)); }), true,
         "NUL-Zeichen", true},
        {"DeviceRecordWithTooFewFields", device([](const std::string& l) { return FirstFields(l, 30); }), true,
         "zu wenige Felder", true},
        // The object's chain runs into the device's line set aside, not into the defaults that
        // stand in for it: the object's record is held as read.
        {"DeviceRecordDamagedWithAnObjectChainedToIt",
         [](const std::string& b, std::int32_t handle) {
             return EditLine(
                 EditLine(b, 1, [](std::string l) { return ReplaceFirst(std::move(l), ",false,", ",falsd,"); }), handle,
                 [](const std::string& l) { return WithField(l, 5, "1"); });
         },
         true, "kein Wahrheitswert in Bool", true},
        {"DeviceRecordAlone", [](const std::string& b, std::int32_t) { return DeviceRecordAlone(b); }, false,
         "Nur der Ger\xE4tedatensatz"},
        {"ControllerObjectsRemoved", [](const std::string& b, std::int32_t) { return ControllerObjectsRemoved(b); },
         false, "Funktion ohne ihre Kommunikationsobjekte"},
        {"ObjectRecordTwice", line([](const std::string& l) { return l + "\r\n" + WithHandle(l, "9999"); }), false,
         "Zwei Datens\xE4tze f\xFCr ein Kommunikationsobjekt"},
        {"TwoFunctionRecordsGoneBesideAnUnreadableHandle",
         [](const std::string& b, std::int32_t) { return TwoFunctionRecordsGoneBesideAnUnreadableHandle(b); }, false,
         "verlangt keine Funktion"},
        {"TwoObjectsGoneBesideAnUnreadableHandle",
         [](const std::string& b, std::int32_t) { return TwoObjectsGoneBesideAnUnreadableHandle(b); }, false,
         "Funktion ohne ihre Kommunikationsobjekte"},
    };
}

// The device made, written and two of its objects linked in the project: made once for all cases.
struct Golden {
    std::string Project;     // the project file
    std::string Block;       // the device's stored block
    std::int32_t Handle = 0; // a linked object whose record the damages hit
};

// The roads that read a copy into the open device: the import command (the file the person
// chooses) and the restore of the backup.
enum class ImportRoad { Command, Restore };

class DamagedOpenBase : public frametest::FrameFixture {
protected:
    // The editor on the project with the device as made once; the damaged block made.
    void Prepare(const Damage& damage)
    {
        if (golden_.Project.empty()) {
            ASSERT_NO_FATAL_FAILURE(MakeGolden());
        }
        RestoreProject(golden_.Project);
        StartEditor();
        Damaged = damage.Make(golden_.Block, golden_.Handle);
        Before = Project();
    }

    // The project file as given, with the host's own folders this test's.
    void RestoreProject(const std::string& bytes)
    {
        // The host's own folders are this test's, as its new project has them.
        std::vector<std::string> folders;
        {
            host::TProjectDatabase project(ProjectPath);
            host::TSqlStatement query(project.Sql(), "SELECT import_folder, ini_name, host_folder FROM host_info");
            ASSERT_TRUE(query.Step());
            folders = {query.Text(0), query.Text(1), query.Text(2)};
        }
        platform::WriteFileAtomically(ProjectPath, bytes);
        host::TProjectDatabase project(ProjectPath);
        host::TSqlStatement update(project.Sql(),
                                   "UPDATE host_info SET import_folder = ?1, ini_name = ?2, host_folder = ?3");
        update.Bind(1, folders[0]).Bind(2, folders[1]).Bind(3, folders[2]).Run();
    }

    void StartEditor()
    {
        Start();
        platform::WriteFileAtomically(Dm->CharSetFileName, testsupport::DeviceProject::CharSet());
        platform::WriteFileAtomically(Dm->DeviceTextFileName, testsupport::DeviceProject::DeviceText());
        Link->AnswerReturnToEts(true);
    }

    // One edit of the device: opened and ended.
    void EditOnce()
    {
        StartEditor();
        ASSERT_TRUE(Main->OpenSorvVisible(Edited));
        Dm->ABeenden->trigger();
        Main.reset();
        Link = nullptr;
        Dm.reset();
    }

    // The device made and two of its objects linked in the project; a second edit takes the
    // links into the block, as every edit after a link made in the host does.
    void MakeGolden()
    {
        testsupport::AddProductTemplate(ProjectPath);
        ASSERT_NO_FATAL_FAILURE(EditOnce());
        Golden golden;
        {
            host::TProjectDatabase project(ProjectPath);
            const std::string made = host::ReadDeviceBlob(project.Sql(), Edited).value_or("");
            int linked = 0;
            for (const std::string& line : RecordLines(made)) {
                TDatenStruktur record;
                record.Fill(line);
                if (record.Typ != DT_ETS_OBJEKT || linked == 2)
                    continue;
                if (LinkInProject(project.Sql(), record.Param4) && linked++ == 0)
                    golden.Handle = record.Handle;
            }
            ASSERT_EQ(linked, 2) << "the device has no two objects to link";
        }
        ASSERT_NO_FATAL_FAILURE(EditOnce());
        {
            host::TProjectDatabase project(ProjectPath);
            golden.Block = host::ReadDeviceBlob(project.Sql(), Edited).value_or("");
        }
        golden.Project = platform::ReadWholeFile(ProjectPath);
        golden_ = golden;
    }

    // Links the device's object of that number to the first group address that takes it.
    static bool LinkInProject(host::TSqlDatabase& sql, std::int32_t number)
    {
        host::TSqlStatement object(sql,
                                   "SELECT id FROM device_object WHERE device_id = ?1 AND number = ?2 AND active = 1");
        object.Bind(1, Edited).Bind(2, number);
        if (!object.Step())
            return false;
        const std::int32_t id = object.Int(0);
        host::TSqlStatement groups(sql, "SELECT id FROM sub_group ORDER BY id");
        std::vector<std::int32_t> ids;
        while (groups.Step())
            ids.push_back(groups.Int(0));
        return std::any_of(ids.begin(), ids.end(), [&](std::int32_t group) {
            return host::LinkObjectToSubGroup(sql, id, group, host::TSendingLink::Make) == host::TLinkResult::Linked;
        });
    }

    // The device in the project as a person reads it: parameters, objects, flags and links,
    // without the size of its block.
    std::string Project(std::int32_t device = Edited) const
    {
        return testsupport::DeviceInProject(ProjectPath, device);
    }
    std::string Stored(std::int32_t device = Edited) const
    {
        host::TProjectDatabase project(ProjectPath);
        return host::ReadDeviceBlob(project.Sql(), device).value_or("");
    }
    void Store(const std::string& block) const
    {
        host::TProjectDatabase project(ProjectPath);
        ASSERT_TRUE(host::WriteDeviceBlob(project.Sql(), Edited, block));
    }
    // The device's backup file, without opening the device.
    std::string BackupFile() const
    {
        const DAL_DEVICE record = Main->ReadDeviceRecord(Edited, nullptr);
        return TDeviceModelFactory().Create(Main.get(), &record, nullptr)->AutoSaveFile;
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        platform::WriteFileAtomically(path, bytes);
    }

    // The host's edit event; its result.
    std::int32_t EditThroughTheHost()
    {
        bool returnNow = false;
        std::int32_t result = -1;
        Main->OnCdiEditParameters(returnNow, result, Edited);
        return result;
    }
    // The file the host puts into its import folder, under the device's old id 4711.
    std::string HostsImportFile(const std::string& block) const
    {
        std::string file = Folder + "Import/4711.bup";
        WriteFile(file, block);
        return file;
    }
    // A device the host added as the edited one is (its parameter values copied or not), with
    // the old id 4711; 0 when it could not be added.
    std::int32_t AddedDevice(bool copyValues) const
    {
        host::TProjectDatabase project(ProjectPath);
        const std::int32_t device = host::AddDevice(project.Sql(), Edited, copyValues).value_or(0);
        if (device > 0)
            host::SetDeviceIdParameter(project.Sql(), device, 4711);
        return device;
    }
    // The host's import event; its result.
    std::int32_t ImportThroughTheHost(std::int32_t device)
    {
        bool returnNow = false;
        std::int32_t result = -1;
        Main->OnCdiImportDevice(returnNow, result, device);
        return result;
    }
    // The boxes from that one on whose text holds the part.
    std::size_t BoxesWith(std::size_t from, std::string_view part) const
    {
        return static_cast<std::size_t>(
            std::count_if(Ui.boxes().begin() + static_cast<std::ptrdiff_t>(from), Ui.boxes().end(),
                          [part](const auto& box) { return box.text.find(part) != std::string::npos; }));
    }
    // The boxes from that one on whose text holds both parts.
    std::size_t BoxesWithBoth(std::size_t from, std::string_view part, std::string_view other) const
    {
        return static_cast<std::size_t>(std::count_if(
            Ui.boxes().begin() + static_cast<std::ptrdiff_t>(from), Ui.boxes().end(), [part, other](const auto& box) {
                return box.text.find(part) != std::string::npos && box.text.find(other) != std::string::npos;
            }));
    }
    // The import refused with one box that names the file, and the failure told.
    void ExpectRefusal(std::size_t from, const std::string& file) const
    {
        EXPECT_EQ(BoxesWith(from, Spredit::Text9125 + file + "\n"), 1u)
            << (Ui.boxes().empty() ? "" : Ui.boxes().back().text);
    }
    // The model's records, each as its line.
    std::vector<std::string> ModelRecords() const
    {
        TDeviceInstanz::TRecordTable table("", 0);
        Main->AktDevInst->CopyStrukturDatenToDB(&table, nullptr);
        std::vector<std::string> lines;
        for (const auto& [key, record] : table.GetRecords())
            lines.push_back(record.ToString());
        return lines;
    }
    // The lines of the damaged block that the sound one does not have.
    std::vector<std::string> DamagedLines() const
    {
        const std::vector<std::string> sound = RecordLines(golden_.Block);
        std::vector<std::string> lines;
        for (const std::string& line : RecordLines(Damaged))
            if (std::find(sound.begin(), sound.end(), line) == sound.end())
                lines.push_back(line);
        return lines;
    }
    // Opens the device from its sound block, as before an import.
    void OpenSound()
    {
        ASSERT_EQ(EditThroughTheHost(), 1) << Ui.boxes().back().text;
        ASSERT_NE(Main->AktDevInst, nullptr);
    }
    // The road reads the file into the open device, every question answered Ja.
    void ReadCopy(ImportRoad road, const std::string& file)
    {
        Ui.Answer({platform::IDYES});
        if (road == ImportRoad::Command) {
            Ui.AnswerFile(file);
            Ui.OnModal([](QDialog& dialog) { return dynamic_cast<TFDlgImport*>(&dialog) ? 1 : 2; });
            ASSERT_TRUE(Dm->AImport->isEnabled());
            Dm->AImport->trigger();
        } else {
            ASSERT_TRUE(Dm->ARestoreSaveCopy->isEnabled());
            Dm->ARestoreSaveCopy->trigger();
        }
    }
    // The device opened sound and the copy put into the file the road reads: refused with one
    // box that names the file, the project, the stored block and the model as they were. The
    // first of the boxes the road showed.
    std::size_t ExpectCopyRefused(ImportRoad road, const std::string& file, const std::string& copy)
    {
        OpenSound();
        WriteFile(file, copy);
        const std::vector<std::string> records = ModelRecords();
        const std::size_t from = Ui.boxes().size();
        ReadCopy(road, file);
        ExpectRefusal(from, file);
        EXPECT_EQ(Project(), Before);
        EXPECT_EQ(Stored(), golden_.Block);
        EXPECT_EQ(ModelRecords(), records);
        return from;
    }

    std::string Damaged;
    std::string Before;
    static inline Golden golden_;
};

// Records no edit can have written, with a backup that is no better: the copy kept beside it is
// offered when it is sound, and the project is never realigned to the records.
class ContradictingRecords : public DamagedOpenBase {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare(Damages()[Index("DeviceRecordAlone")])); }

    static std::size_t Index(std::string_view name)
    {
        const std::vector<Damage> damages = Damages();
        return static_cast<std::size_t>(
            std::find_if(damages.begin(), damages.end(), [name](const Damage& d) { return d.Name == name; })
            - damages.begin());
    }
};

// Chooses the value of a row of the object's grid as the grid's list does.
inline void ChooseRow(TDataBasis& object, int tag, int value)
{
    TDrawGridSE grid;
    object.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    const int row = grid.FindRow(tag);
    ASSERT_GE(row, 0) << tag;
    const std::vector<TComboWert>& choices = grid.GetCell(1, row)->Choices;
    const auto chosen =
        std::find_if(choices.begin(), choices.end(), [value](const TComboWert& c) { return c.Value == value; });
    ASSERT_NE(chosen, choices.end()) << tag << "=" << value;
    grid.SetActiveCell(1, row);
    grid.ChooseItem(static_cast<int>(chosen - choices.begin()));
}

// Chooses the value of the device's switch (a row of the system's grid).
inline void ChooseSystemSwitch(TDeviceInstanz& model, int tag, int value)
{
    ChooseRow(*model.GetDevice(), tag, value);
}

// The block's record lines with only those of the handles kept.
inline std::string OnlyRecords(const std::string& block, const std::function<bool(const TDatenStruktur&)>& keep)
{
    const TDatenStruktur any;
    std::string content = any.GetHeaderLine() + "\r\n" + any.GetCommentLine();
    for (const std::string& line : RecordLines(block)) {
        TDatenStruktur record;
        record.Fill(line);
        if (keep(record))
            content += "\r\n" + line;
    }
    return WithRecordSection(block, content);
}

inline std::vector<TDatenStruktur> Records(const std::string& block)
{
    std::vector<TDatenStruktur> records;
    for (const std::string& line : RecordLines(block)) {
        records.emplace_back();
        records.back().Fill(line);
    }
    return records;
}

// The first key of the block.
inline std::int32_t FirstKey(const std::string& block)
{
    for (const TDatenStruktur& record : Records(block))
        if (record.Typ == DT_TS_TASTE)
            return record.Handle;
    ADD_FAILURE() << "no key";
    return 0;
}

// The block as a text program saves it in UTF-16 (little endian, with its byte order mark).
inline std::string Utf16(const std::string& block)
{
    std::string bytes("\xFF\xFE");
    for (const char16_t unit : platform::ToQString(block).toStdU16String()) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The block's first settings record (an additional record of a function's chain) under the
// device record's handle 1.
inline std::string SettingsRecordAsDevice(const std::string& block)
{
    for (const std::string& line : RecordLines(block)) {
        TDatenStruktur record;
        record.Fill(line);
        if (record.Typ == DT_ADDITIONAL_RECORD)
            return WithHandle(line, "1");
    }
    ADD_FAILURE() << "no settings record";
    return {};
}

// The handle of the block's first record of that Typ; 0 without one.
inline std::int32_t FirstHandleOf(const std::string& block, int typ)
{
    for (const std::string& line : RecordLines(block)) {
        TDatenStruktur record;
        record.Fill(line);
        if (record.Typ == typ)
            return record.Handle;
    }
    ADD_FAILURE() << "no record of Typ " << typ;
    return 0;
}

inline std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace damagedopen
