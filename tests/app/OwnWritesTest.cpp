// The program never writes what its own judge refuses: on every road that writes, a fault put
// into the device's data just before the write (a second record of an object number, an object
// without its record, a section dropped from the block) is refused whole; the project, the
// stored blocks and the backups stay as they were, and a box (the copy of global parameters: its
// report) names why. An import or restore replaces the model whole: what it brings is judged,
// not the model it replaces. Each road is taken as a person or the host takes it, on the running
// program.
#include "tests/tour/PersonRoads.h"

#include "app/DeviceModelFactory.h"
#include "app/FDlgImport.h"
#include "app/FormMain.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/RecordSectionReader.h"
#include "device/UserRoad.h"
#include "host/HostDeviceRows.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/SqlStatement.h"
#include "records/DatenStruktur.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A second record of the object's number under a handle none of the records has.
TDatenStruktur SecondOwnerOf(const TDatenStruktur& object, const std::set<std::int32_t>& handles)
{
    TDatenStruktur second = object;
    second.Handle = 0xF000;
    while (handles.contains(second.Handle))
        ++second.Handle;
    second.Next = 0;
    return second;
}

using tour::Person;
using tour::RoadDevice;
using tour::TTour;

enum class Fault { SecondOwner, MissingObjectRecord, DroppedSection };

// Where the fault goes in: as the device's sections are written (a block or a backup), as the
// person's road commits, or into another device's block the global-parameter copy writes.
enum class Moment { Sections, Commit, Target };

// The block without its Version section.
void DropSection(platform::TMemoryStream& block)
{
    std::string bytes = block.Bytes();
    const std::string close = DataBlockNames::CloseTag(DataBlockNames::SectionVersion);
    const std::size_t open = bytes.find(DataBlockNames::OpenTag(DataBlockNames::SectionVersion));
    const std::size_t end = bytes.find(close, open);
    if (open == std::string::npos || end == std::string::npos)
        return;
    bytes.erase(open, end + close.size() - open);
    block = platform::TMemoryStream(bytes);
}

// The fault in a block's records: a second record of its first object's number, or that
// object's record gone; or the block without its Version section.
void PutIntoBlock(Fault fault, platform::TMemoryStream& block)
{
    if (fault == Fault::DroppedSection) {
        DropSection(block);
        return;
    }
    std::string bytes = block.Bytes();
    const std::optional<TBlobSection> db = TBlobSection::Find(bytes, DataBlockNames::SectionDB);
    ASSERT_TRUE(db.has_value()) << "the block has no records";
    const TRecordSectionRead read =
        ReadRecordSection(std::string_view(bytes).substr(db->ContentBegin, db->ContentSize()));
    const TDatenStruktur* object = nullptr;
    std::set<std::int32_t> handles;
    for (const auto& [line, record] : read.Records) {
        handles.insert(record.Handle);
        if (!object && record.Typ == DT_ETS_OBJEKT)
            object = &record;
    }
    ASSERT_NE(object, nullptr) << "the block has no communication object";
    const std::string line = object->ToString() + "\r\n";
    const std::size_t at = bytes.find(line, db->ContentBegin);
    ASSERT_NE(at, std::string::npos) << "the object's line is not as the block holds it";
    if (fault == Fault::SecondOwner) {
        bytes.insert(at + line.size(), SecondOwnerOf(*object, handles).ToString() + "\r\n");
    } else {
        bytes.erase(at, line.size());
    }
    block = platform::TMemoryStream(bytes);
}

// What fault goes in and when, for every model the program makes while it is armed (a host's
// event makes the model of the device it writes).
class FaultPlan {
public:
    // passing: the writes of the sections that come before the fault goes in.
    void Arm(Fault fault, Moment moment, int passing)
    {
        fault_ = fault;
        moment_ = moment;
        passing_ = passing;
    }
    void Disarm() { fault_.reset(); }
    // The fault of this write of the sections: every write from the arming on, after those that
    // pass (a road may write them to keep the model before it rebuilds it, and then again for
    // the block).
    std::optional<Fault> AtSections()
    {
        if (!fault_ || moment_ != Moment::Sections || passing_-- > 0)
            return std::nullopt;
        return fault_;
    }
    // The fault of every block of another device the copy of global parameters writes.
    std::optional<Fault> AtTarget() const { return moment_ == Moment::Target ? fault_ : std::nullopt; }
    // The fault of the first road of the person's begun after the arming: at its commit.
    std::optional<Fault> AtRoad()
    {
        if (!fault_ || moment_ != Moment::Commit)
            return std::nullopt;
        return std::exchange(fault_, std::nullopt);
    }

private:
    std::optional<Fault> fault_;
    Moment moment_ = Moment::Sections;
    int passing_ = 0;
};

// A person's road whose commit first puts the fault in.
class FaultyRoad final : public TUserRoad {
public:
    FaultyRoad(std::unique_ptr<TUserRoad> road, std::function<void()> fault)
        : road_(std::move(road)), fault_(std::move(fault))
    {
    }
    bool Commit() override
    {
        Inject();
        return road_->Commit();
    }
    bool CommitKeepingModel() override
    {
        Inject();
        return road_->CommitKeepingModel();
    }
    void RebuildModel() override { road_->RebuildModel(); }

private:
    void Inject()
    {
        if (fault_)
            std::exchange(fault_, {})();
    }
    std::unique_ptr<TUserRoad> road_;
    std::function<void()> fault_;
};

// The product's rules, whose road puts the plan's fault in.
class FaultyRules final : public TTalvoProductRules {
public:
    FaultyRules(TDeviceInstanzTalvo& model, FaultPlan& plan, std::function<void(Fault)> putIntoModel)
        : TTalvoProductRules(model), plan_(plan), putIntoModel_(std::move(putIntoModel))
    {
    }

    std::unique_ptr<TUserRoad> BeginUserRoad() const override
    {
        std::unique_ptr<TUserRoad> road = TTalvoProductRules::BeginUserRoad();
        const std::optional<Fault> fault = plan_.AtRoad();
        if (!fault)
            return road;
        return std::make_unique<FaultyRoad>(std::move(road), [this, fault] { putIntoModel_(*fault); });
    }

private:
    FaultPlan& plan_;
    std::function<void(Fault)> putIntoModel_;
};

// The product's model, which puts the plan's fault in just before its write.
class FaultyDevice final : public TDeviceInstanzTalvo {
public:
    FaultyDevice(FaultPlan& plan, TMainWindowServices* mainForm, const DAL_DEVICE* device,
                 TConfigWindowServices* window)
        : TDeviceInstanzTalvo(mainForm, device, window), plan_(plan)
    {
    }

    void CopyStrukturDatenToDB(TRecordTable* records, platform::TMemoryStream* target) override
    {
        const std::optional<Fault> fault = plan_.AtSections();
        if (fault && *fault != Fault::DroppedSection)
            PutIntoModel(*fault);
        TDeviceInstanzTalvo::CopyStrukturDatenToDB(records, target);
        if (fault && *fault == Fault::DroppedSection && target)
            DropSection(*target);
    }

    // The last step of the global-parameter copy's change of another device's block.
    bool AddGlobalParamTagToBlob(platform::TMemoryStream* block) const override
    {
        const bool added = TDeviceInstanzTalvo::AddGlobalParamTagToBlob(block);
        if (const std::optional<Fault> fault = plan_.AtTarget(); fault && block)
            PutIntoBlock(*fault, *block);
        return added;
    }

    const TProductRules& Product() override { return rules_; }

private:
    // Puts the fault into the model's data: a second record of an object's number, or an
    // object's record taken from the store (its data object stays).
    void PutIntoModel(Fault fault)
    {
        const TDatenStruktur* object = nullptr;
        std::set<std::int32_t> handles;
        for (const auto& [system, table] : SystemMaps)
            for (const auto& [parent, record] : table) {
                handles.insert(record.Handle);
                if (!object && record.Typ == DT_ETS_OBJEKT)
                    object = &record;
            }
        ASSERT_NE(object, nullptr) << "the device has no communication object";
        if (fault == Fault::SecondOwner) {
            Data().FileRecord(SecondOwnerOf(*object, handles));
        } else {
            const TDatenStruktur gone = *object;
            Data().RemoveRecord(*object);
            ASSERT_EQ(SystemMaps.Find(gone.System, gone.Parent, gone.Handle), nullptr);
        }
    }

    FaultPlan& plan_;
    FaultyRules rules_{*this, plan_, [this](Fault fault) { PutIntoModel(fault); }};
};

class FaultyDevices final : public TDeviceModelFactory {
public:
    std::unique_ptr<TDeviceInstanzTalvo> Create(TMainWindowServices* mainForm, const DAL_DEVICE* device,
                                                TConfigWindowServices* window) const override
    {
        return std::make_unique<FaultyDevice>(Plan, mainForm, device, window);
    }
    mutable FaultPlan Plan;
};

// The project's tables the device's roads write.
constexpr const char* Written[] = {"device_blob", "device_parameter", "device_object", "sub_to_object"};

// Every backup file of the program's backup folder, by name, with its bytes.
std::map<std::string, std::string> Backups(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files[entry.path().string()] = platform::ReadWholeFile(entry.path().string());
    return files;
}

class OwnWrites;

// One road that writes: what comes before it (in the project before the road), its steps, and
// when the fault goes in.
struct WritingRoad {
    const char* name;
    Moment moment;
    void (OwnWrites::*take)();
    void (OwnWrites::*prepare)() = nullptr;
    // The writes of the sections before the one the fault goes into (the model the road keeps
    // before it rebuilds the model).
    int passing = 0;
    // The road ends with the model's data objects as they were.
    bool sameModel = false;
    // What the refusal's box or report says.
    const char* refusalNamed = "ablehnen w\xFCrde";
};

struct OwnWrite {
    WritingRoad road;
    Fault fault;
};

class OwnWrites : public ::testing::TestWithParam<OwnWrite> {
public:
    // The roads, as the person or the host takes them.
    void EndTheEdit()
    {
        ASSERT_TRUE(tour().Trigger("ABeenden"));
        const std::vector<int>& returns = tour().Returns();
        EXPECT_EQ(std::count(returns.begin() + static_cast<std::ptrdiff_t>(returns_), returns.end(), 1), 0)
            << "the end answered kept";
    }
    void AutoSave() { ASSERT_TRUE(tour().Trigger("AAutoSave")); }
    void Restore() { ASSERT_TRUE(tour().Trigger("ARestoreSaveCopy")); }
    void Reset() { ASSERT_TRUE(tour().Trigger("ADefault")); }
    // The host's own link of the object first, then its event.
    void HostLinksFirst() { tour::HostChangesLink(tour(), tour::DeviceObjectId(tour()), true); }
    void HostLink() { EXPECT_EQ(tour::RaiseLinkEvent(tour(), true), 0) << "the host heard the link taken"; }
    void SwitchScenesOn()
    {
        Person person(tour());
        person.Click(deviceNode_);
        person.Set("Szenen-Funktion=Ja");
    }
    void KeyDims() { tour::KeyFunction(tour(), "Taste 3", "Dimmen"); }
    void KeyPair(const char* choice)
    {
        Person person(tour());
        person.ExpandAll();
        person.Click("Bedienung");
        person.Set(std::string("Tastenpaar 1=") + choice);
    }
    void PairMadeARocker() { KeyPair("Wippe"); }
    void RockerMadeTwoKeys() { KeyPair("Zwei Einzeltasten"); }
    void RockerStored()
    {
        PairMadeARocker();
        tour::EndEdit(tour());
        Reopen();
    }
    void Key3Dims()
    {
        KeyDims();
        tour::EndEdit(tour());
        Reopen();
    }
    void PasteKey3OntoKey1() { tour::PasteKeyOnto(tour(), "Taste 3", "Taste 1"); }
    // The device's stored block as a file the person imports.
    void ExportFile()
    {
        importFile_ = tour().File("Daten.bu18");
        platform::WriteFileAtomically(importFile_, Stored(RoadDevice));
    }
    void ImportCommand()
    {
        tour().Ui().AnswerOpenFile(importFile_);
        ASSERT_TRUE(tour().Trigger("AImport"));
    }
    // A copy of the device the host made, with the device's export in its import folder under
    // the copy's old id.
    void HostAddsCopyToImport()
    {
        made_ = tour::HostAddsDevice(tour(), true).value_or(0);
        ASSERT_GT(made_, 0);
        tour::HostWrites host(tour().Project());
        ASSERT_TRUE(host::SetDeviceIdParameter(host.Sql(), made_, 4711));
        host::TSqlStatement folder(host.Sql(), "SELECT import_folder FROM host_info");
        ASSERT_TRUE(folder.Step());
        std::string importFolder = folder.Text(0);
        if (!importFolder.empty() && importFolder.back() != '/' && importFolder.back() != '\\')
            importFolder += "/";
        std::filesystem::create_directories(importFolder);
        platform::WriteFileAtomically(importFolder + "4711.bup", Stored(RoadDevice));
    }
    void HostImport() { EXPECT_NE(Raised("ImportDevice", {made_}), 1) << "the host heard the import taken"; }
    void HostAddsCopy() { made_ = tour::HostAddsDevice(tour(), true).value_or(0); }
    void HostAddsNew() { made_ = tour::HostAddsDevice(tour(), false).value_or(0); }
    void HostCopy() { EXPECT_NE(Raised("CopyDevice", {made_, RoadDevice, 0}), 1) << "the host heard the copy taken"; }
    void Wizard() { tour::GlobalParameterWizard(tour()); }
    void OtherDeviceEdited() { tour::SecondDeviceEdited(tour()); }
    void HostMakesAnew() { EXPECT_NE(Raised("CreateDevice", {0, made_}), 1) << "the host heard the device made"; }

protected:
    void SetUp() override
    {
        tour::TTourStart start;
        start.DeviceModels = &models_;
        if (GetParam().road.moment == Moment::Target)
            start.Settings = {{"Options", "EnableGlobalParameter", "1"}};
        tour_.emplace(start, "unused");
        tour::Show(tour());
        tour().Ui().OnModal([this](QWidget& shown) { return Answer(shown); });
        // The device as stored and backed up once, by an end of the edit.
        tour::EndEdit(tour());
        Reopen();
    }
    void TearDown() override
    {
        models_.Plan.Disarm();
        if (tour_)
            tour().Ui().OnModal({});
    }

    TTour& tour() { return *tour_; }

    void Reopen()
    {
        ASSERT_EQ(tour().Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
        tour::Show(tour());
    }
    std::string Stored(std::int32_t device)
    {
        host::TProjectDatabase project(tour().Project());
        return host::ReadDeviceBlob(project.Sql(), device).value_or("");
    }
    int Raised(const char* event, const std::vector<std::int64_t>& args)
    {
        return tour().Raise(event, args).value("result").toInt();
    }
    // Boxes are noted and answered Ja; the end's question after a refusal as endAnswer_ says (by
    // default the person goes on editing); the import's dialog confirmed.
    int Answer(QWidget& shown)
    {
        if (const auto* box = qobject_cast<QMessageBox*>(&shown)) {
            boxes_.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
            if (box->standardButtons().testFlag(QMessageBox::Cancel)) {
                endQuestions_.push_back(boxes_.back());
                // What the person chooses next is as the program makes it.
                models_.Plan.Disarm();
                return endAnswer_;
            }
            return static_cast<int>(platform::IDYES);
        }
        for (const QTextEdit* report : shown.findChildren<QTextEdit*>())
            boxes_.push_back(platform::Utf8ToCp1252(report->toPlainText().toStdString()));
        if (auto* import = dynamic_cast<TFDlgImport*>(&shown)) {
            QTest::mouseClick(import->ButtonOk, Qt::LeftButton);
            return import->result();
        }
        if (GetParam().road.moment == Moment::Target)
            return tour::AllIntoEveryDevice(shown);
        return static_cast<int>(platform::IDYES);
    }

    // The handles of the edited model's data objects.
    std::set<std::int32_t> ModelObjects()
    {
        std::set<std::int32_t> handles;
        if (const TDeviceInstanz* device = tour().Main().AktDevInst)
            for (const auto& [handle, object] : device->GetDataPointerMap())
                handles.insert(handle);
        return handles;
    }

    std::vector<std::string> boxes_;
    // The end's questions after a refusal, and the person's answer to them.
    std::vector<std::string> endQuestions_;
    int endAnswer_ = platform::IDCANCEL;
    std::size_t returns_ = 0;
    std::string importFile_;
    std::string deviceNode_;
    std::int32_t made_ = 0;

    // The row's road on the device, armed with the row's fault: refused, nothing changed.
    void Run()
    {
        const WritingRoad& road = GetParam().road;
        if (road.prepare)
            (this->*road.prepare)();
        TTour::Pump();
        // A change the person made: the device's name, which every written block carries (the
        // tree shows the name it had).
        deviceNode_ = tour().Main().AktDevInst->GetDevice()->GetName(true);
        tour().Main().AktDevInst->GetDevice()->SetName("Flur links");
        const std::string backupFolder =
            std::filesystem::path(tour().Main().AktDevInst->AutoSaveFile).parent_path().string();
        const std::map<std::string, std::string> backups = Backups(backupFolder);
        const std::string project = tour::ProjectRows(tour().Project(), Written);
        const std::set<std::int32_t> model = ModelObjects();
        boxes_.clear();
        returns_ = tour().Returns().size();
        models_.Plan.Arm(GetParam().fault, road.moment, road.passing);

        (this->*road.take)();
        TTour::Pump();
        models_.Plan.Disarm();

        EXPECT_EQ(tour::ProjectRows(tour().Project(), Written), project) << "the project or a block changed";
        const std::map<std::string, std::string> backupsAfter = Backups(backupFolder);
        for (const auto& [file, bytes] : backupsAfter) {
            const auto before = backups.find(file);
            EXPECT_TRUE(before != backups.end() && before->second == bytes) << "a backup changed: " << file;
        }
        EXPECT_EQ(backupsAfter.size(), backups.size()) << "a backup went";
        if (road.sameModel) {
            EXPECT_EQ(ModelObjects(), model) << "the model's data objects changed";
        }
        EXPECT_TRUE(std::any_of(boxes_.begin(), boxes_.end(), [&road](const std::string& text) {
            return text.find(road.refusalNamed) != std::string::npos;
        })) << "no box names the refusal";
    }

protected:
    FaultyDevices models_;

private:
    std::optional<TTour> tour_;
};

TEST_P(OwnWrites, AFaultJustBeforeTheWriteIsRefusedAndNothingChanges)
{
    Run();
}

// The end of an edit whose data the judge refuses: one box says so and names the ways forward,
// each with what it drops: the device's newest sound backup (the edits since it), leaving without
// writing (every change of this session), or going on editing. Each way does what it says.
class RefusedEnd : public OwnWrites {
protected:
    // The end taken with the fault armed, the box answered as given.
    void EndAnswered(int answer)
    {
        deviceNode_ = tour().Main().AktDevInst->GetDevice()->GetName(true);
        stored_ = Stored(RoadDevice);
        backupFile_ = tour().Main().AktDevInst->AutoSaveFile;
        backup_ = platform::ReadWholeFile(backupFile_);
        tour().Main().AktDevInst->GetDevice()->SetName("Flur links");
        boxes_.clear();
        returns_ = tour().Returns().size();
        endAnswer_ = answer;
        models_.Plan.Arm(GetParam().fault, Moment::Sections, 0);
        ASSERT_TRUE(tour().Trigger("ABeenden"));
        TTour::Pump();
        models_.Plan.Disarm();
        ASSERT_EQ(endQuestions_.size(), 1u) << "the end did not ask which way";
        const std::string& question = endQuestions_.front();
        EXPECT_NE(question.find("ablehnen w\xFCrde"), std::string::npos) << "the box does not name the refusal";
        EXPECT_NE(question.find(backupFile_), std::string::npos) << "the box does not name the backup";
        EXPECT_NE(question.find("\xC4nderungen seit dieser Sicherung verloren"), std::string::npos);
        EXPECT_NE(question.find("alle \xC4nderungen dieser Sitzung verloren"), std::string::npos);
        EXPECT_NE(question.find("weiter bearbeiten"), std::string::npos);
    }
    std::vector<int> NewReturns()
    {
        const std::vector<int>& returns = tour().Returns();
        return {returns.begin() + static_cast<std::ptrdiff_t>(returns_), returns.end()};
    }

    std::string stored_;
    std::string backupFile_;
    std::string backup_;
};

TEST_P(RefusedEnd, GoingOnEditingKeepsTheEditAndRestoreStaysPossible)
{
    ASSERT_NO_FATAL_FAILURE(EndAnswered(platform::IDCANCEL));
    EXPECT_TRUE(NewReturns().empty()) << "the host heard the edit end";
    ASSERT_NE(tour().Main().AktDevInst, nullptr);
    EXPECT_TRUE(tour().Main().isVisible());
    EXPECT_EQ(tour().Main().AktDevInst->GetDevice()->GetName(false), "Flur links");
    EXPECT_EQ(Stored(RoadDevice), stored_) << "the refused end wrote the block";
    // The restore replaces the model whole: the judge judges what it brings.
    boxes_.clear();
    Restore();
    TTour::Pump();
    EXPECT_TRUE(std::none_of(boxes_.begin(), boxes_.end(), [](const std::string& text) {
        return text.find("ablehnen w\xFCrde") != std::string::npos;
    })) << "the restore was refused";
    EXPECT_NE(tour().Main().AktDevInst->GetDevice()->GetName(false), "Flur links") << "the backup was not restored";
}

TEST_P(RefusedEnd, TakingTheBackupEndsWithIt)
{
    ASSERT_NO_FATAL_FAILURE(EndAnswered(platform::IDYES));
    EXPECT_EQ(NewReturns(), std::vector<int>{1});
    EXPECT_EQ(Stored(RoadDevice).find("DeviceName=Flur links"), std::string::npos) << "the refused edit was stored";
    EXPECT_NE(Stored(RoadDevice), stored_) << "the backup's block was not stored";
    EXPECT_FALSE(tour().Main().isVisible());
}

TEST_P(RefusedEnd, LeavingWithoutWritingAnswersTheHostAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(EndAnswered(platform::IDNO));
    EXPECT_EQ(NewReturns(), std::vector<int>{0});
    EXPECT_EQ(Stored(RoadDevice), stored_) << "the block changed";
    EXPECT_EQ(platform::ReadWholeFile(backupFile_), backup_) << "the backup changed";
    EXPECT_FALSE(tour().Main().isVisible());
}

std::string RowName(const ::testing::TestParamInfo<OwnWrite>& info)
{
    static constexpr const char* Faults[] = {"SecondOwner", "MissingObjectRecord", "DroppedSection"};
    return std::string(info.param.road.name) + "_" + Faults[static_cast<int>(info.param.fault)];
}

void PrintTo(const OwnWrite& row, std::ostream* out)
{
    *out << RowName(::testing::TestParamInfo<OwnWrite>(row, 0));
}

// A road that writes a block meets every fault; a road of the person's that writes only the
// project meets those of the model at its commit.
std::vector<OwnWrite> Rows(const WritingRoad& road)
{
    std::vector<OwnWrite> rows{{road, Fault::SecondOwner}, {road, Fault::MissingObjectRecord}};
    if (road.moment != Moment::Commit)
        rows.push_back({road, Fault::DroppedSection});
    return rows;
}

std::vector<OwnWrite> Rows(std::initializer_list<WritingRoad> roads)
{
    std::vector<OwnWrite> rows;
    for (const WritingRoad& road : roads) {
        const std::vector<OwnWrite> more = Rows(road);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, OwnWrites,
    ::testing::ValuesIn(Rows({
        {"End", Moment::Sections, &OwnWrites::EndTheEdit},
        {"AutoSave", Moment::Sections, &OwnWrites::AutoSave},
        {"HostLink", Moment::Sections, &OwnWrites::HostLink, &OwnWrites::HostLinksFirst},
        {"Restore", Moment::Sections, &OwnWrites::Restore, nullptr, 1, true},
        {"Reset", Moment::Commit, &OwnWrites::Reset},
        {"FunctionSwitch", Moment::Commit, &OwnWrites::SwitchScenesOn},
        {"KeySwitch", Moment::Commit, &OwnWrites::KeyDims},
        {"KeyPairMadeARocker", Moment::Commit, &OwnWrites::PairMadeARocker},
        {"RockerMadeTwoKeys", Moment::Commit, &OwnWrites::RockerMadeTwoKeys, &OwnWrites::RockerStored},
        {"Paste", Moment::Commit, &OwnWrites::PasteKey3OntoKey1, &OwnWrites::Key3Dims},
        {"ImportCommand", Moment::Sections, &OwnWrites::ImportCommand, &OwnWrites::ExportFile, 1, true},
        {"HostImport", Moment::Sections, &OwnWrites::HostImport, &OwnWrites::HostAddsCopyToImport},
        {"HostCopy", Moment::Sections, &OwnWrites::HostCopy, &OwnWrites::HostAddsCopy},
        {"MakeAnew", Moment::Sections, &OwnWrites::HostMakesAnew, &OwnWrites::HostAddsNew},
        {"GlobalParameters", Moment::Target, &OwnWrites::Wizard, &OwnWrites::OtherDeviceEdited, 0, false,
         "der Datenblock w\xE4re danach besch\xE4"
         "digt"},
    })),
    RowName);

INSTANTIATE_TEST_SUITE_P(Confined, RefusedEnd,
                         ::testing::ValuesIn(Rows({{"End", Moment::Sections, &OwnWrites::EndTheEdit}})), RowName);

} // namespace
