// The program never writes what its own judge refuses: on every road that writes, a fault put
// into the device's data just before the write (a second record of an object number, an object
// without its record, a section dropped from the block) is refused whole; the project, the
// stored block and the backup stay as they were, and a box names why.
#include "tests/app/EditedDeviceFixture.h"

#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/UserRoad.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"

#include <QAction>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

using frametest::EditedId;

enum class Fault { SecondOwner, MissingObjectRecord, DroppedSection };

// The block without its Version section.
void DropSection(platform::TMemoryStream& block)
{
    std::string bytes = block.Bytes();
    const auto version = TBlobSection::Find(bytes, DataBlockNames::SectionVersion);
    if (!version)
        return;
    const std::string close = DataBlockNames::CloseTag(DataBlockNames::SectionVersion);
    const std::size_t open = bytes.find(DataBlockNames::OpenTag(DataBlockNames::SectionVersion));
    const std::size_t end = bytes.find(close, open);
    if (open == std::string::npos || end == std::string::npos)
        return;
    bytes.erase(open, end + close.size() - open);
    block = platform::TMemoryStream(bytes);
}

// Where the fault goes in: as the device's sections are written (a block or a backup), or as
// the person's road commits.
enum class Moment { Sections, Commit };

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

// The product's model, which puts an armed fault in just before its next write.
class FaultyDevice final : public TDeviceInstanzTalvo {
public:
    using TDeviceInstanzTalvo::TDeviceInstanzTalvo;

    // passing: the writes of the sections that come before the fault goes in.
    void Arm(Fault fault, Moment moment, int passing)
    {
        fault_ = fault;
        moment_ = moment;
        passing_ = passing;
    }

    // Every write of the sections from the arming on: a road may write them to keep the model
    // before it rebuilds the model, and then again for the block.
    void CopyStrukturDatenToDB(TRecordTable* records, platform::TMemoryStream* target) override
    {
        const bool armed = fault_ && moment_ == Moment::Sections && passing_-- <= 0;
        if (armed && *fault_ != Fault::DroppedSection)
            PutIntoModel(*fault_);
        TDeviceInstanzTalvo::CopyStrukturDatenToDB(records, target);
        if (armed && *fault_ == Fault::DroppedSection && target)
            DropSection(*target);
    }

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
            TDatenStruktur second = *object;
            second.Handle = 0xF000;
            while (handles.contains(second.Handle))
                ++second.Handle;
            second.Next = 0;
            SystemMaps.File(second);
        } else {
            const TDatenStruktur gone = *object;
            ASSERT_TRUE(SystemMaps.Remove(gone.System, gone.Parent, gone.Handle));
        }
    }

    std::unique_ptr<TUserRoad> BeginUserRoad() override
    {
        std::unique_ptr<TUserRoad> road = TDeviceInstanzTalvo::BeginUserRoad();
        if (!fault_ || moment_ != Moment::Commit || roads_++ > 0)
            return road;
        // The outermost road of the person's puts it in at its commit.
        const Fault fault = *std::exchange(fault_, std::nullopt);
        return std::make_unique<FaultyRoad>(std::move(road), [this, fault] { PutIntoModel(fault); });
    }

private:
    std::optional<Fault> fault_;
    Moment moment_ = Moment::Sections;
    int passing_ = 0;
    int roads_ = 0;
};

class FaultyDevices final : public TDeviceModelFactory {
public:
    std::unique_ptr<TDeviceInstanzTalvo> Create(TMainWindowServices* mainForm, const DAL_DEVICE* device,
                                                TConfigWindowServices* window) const override
    {
        return std::make_unique<FaultyDevice>(mainForm, device, window);
    }
};

// The project's tables the device's roads write, row by row.
std::string ProjectRows(const std::string& path)
{
    host::TProjectDatabase project(path);
    std::string rows;
    for (const char* table : {"device_blob", "device_parameter", "device_object", "sub_to_object"}) {
        sqlite3_stmt* query = nullptr;
        const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
        if (sqlite3_prepare_v2(project.Sql().Handle(), sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql;
            continue;
        }
        while (sqlite3_step(query) == SQLITE_ROW) {
            rows += table;
            for (int column = 0; column < sqlite3_column_count(query); ++column) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, column));
                rows +=
                    "|"
                    + std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(query, column)));
            }
            rows += "\n";
        }
        sqlite3_finalize(query);
    }
    return rows;
}

class OwnWritesFixture;

// One road that writes: its steps, and when the fault goes in.
struct WritingRoad {
    const char* name;
    Moment moment;
    void (OwnWritesFixture::*take)();
    // The writes of the sections before the one the fault goes into (the model the road keeps
    // before it rebuilds the model).
    int passing = 0;
};

struct OwnWrite {
    WritingRoad road;
    Fault fault;
};

class OwnWritesFixture : public frametest::EditedDeviceFixture, public ::testing::WithParamInterface<OwnWrite> {
protected:
    OwnWritesFixture() { DeviceModels = &models_; }

public:
    // The roads that write.
    void EndTheEdit()
    {
        Dm->ABeenden->trigger();
        const std::vector<int>& returns = Link->ReturnsToEts();
        EXPECT_EQ(std::count(returns.begin() + static_cast<std::ptrdiff_t>(Returns), returns.end(), 1), 0)
            << "the end answered kept";
    }
    void AutoSave() { Dm->AAutoSave->trigger(); }
    void HostLink()
    {
        HostLinks();
        EXPECT_EQ(EventResult, 0) << "the host heard the link taken";
    }
    void Restore()
    {
        Ui.Answer({platform::IDYES});
        Dm->ARestoreSaveCopy->trigger();
    }
    void Reset()
    {
        Ui.Answer({platform::IDYES});
        Dm->ADefault->trigger();
    }

protected:
    // The host's link of the device's first object to the first group address: its own row
    // first, then its event.
    void HostLinks()
    {
        std::int32_t object = 0;
        std::int16_t number = 0;
        std::int32_t group = 0;
        {
            host::TProjectDatabase project(ProjectPath);
            host::TSqlStatement objects(project.Sql(), "SELECT id, number FROM device_object "
                                                       "WHERE device_id = ?1 AND active = 1 ORDER BY number");
            objects.Bind(1, EditedId);
            ASSERT_TRUE(objects.Step()) << "the device has no object";
            object = objects.Int(0);
            number = static_cast<std::int16_t>(objects.Int(1));
            host::TSqlStatement groups(project.Sql(), "SELECT id FROM sub_group ORDER BY id");
            ASSERT_TRUE(groups.Step()) << "the project has no group address";
            group = groups.Int(0);
            host::LinkObjectToSubGroup(project.Sql(), object, group, host::TSendingLink::WhenNoneYet);
        }
        ProjectBefore = ProjectRows(ProjectPath);
        bool returnNow = false;
        std::int32_t result = -1;
        Main->OnCdiLinkObjToSubGroup(returnNow, result, EditedId, number, group);
        EventResult = result;
    }

    FaultyDevice& Model() { return *dynamic_cast<FaultyDevice*>(Main->AktDevInst); }

    std::string ProjectBefore;
    std::int32_t EventResult = -1;
    // The host's returns before the road.
    std::size_t Returns = 0;

private:
    FaultyDevices models_;
};

TEST_P(OwnWritesFixture, AFaultJustBeforeTheWriteIsRefusedAndNothingChanges)
{
    Open();
    // The device as stored and backed up once, by an end of the edit.
    Dm->ABeenden->trigger();
    Pump();
    Open();
    Change();
    const std::string block = StoredBlock();
    const bool backupThere = platform::IsFile(Backup);
    const std::string backup = backupThere ? BackupBytes() : std::string();
    ProjectBefore = ProjectRows(ProjectPath);
    const std::size_t boxes = Ui.boxes().size();
    Returns = Link->ReturnsToEts().size();
    Model().Arm(GetParam().fault, GetParam().road.moment, GetParam().road.passing);

    (this->*GetParam().road.take)();
    Pump();

    EXPECT_EQ(ProjectRows(ProjectPath), ProjectBefore) << "the project changed";
    EXPECT_EQ(StoredBlock(), block) << "the stored block changed";
    EXPECT_EQ(platform::IsFile(Backup), backupThere);
    if (backupThere) {
        EXPECT_EQ(BackupBytes(), backup) << "the backup changed";
    }
    const auto refused =
        std::find_if(Ui.boxes().begin() + static_cast<std::ptrdiff_t>(boxes), Ui.boxes().end(),
                     [](const auto& box) { return box.text.find("ablehnen w\xFCrde") != std::string::npos; });
    EXPECT_NE(refused, Ui.boxes().end()) << "no box names the refusal";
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

const WritingRoad EndRoad{"End", Moment::Sections, &OwnWritesFixture::EndTheEdit};
const WritingRoad AutoSaveRoad{"AutoSave", Moment::Sections, &OwnWritesFixture::AutoSave};
const WritingRoad HostLinkRoad{"HostLink", Moment::Sections, &OwnWritesFixture::HostLink};
const WritingRoad RestoreRoad{"Restore", Moment::Sections, &OwnWritesFixture::Restore, 1};
const WritingRoad ResetRoad{"Reset", Moment::Commit, &OwnWritesFixture::Reset};

INSTANTIATE_TEST_SUITE_P(
    Writes, OwnWritesFixture,
    ::testing::Values(OwnWrite{EndRoad, Fault::SecondOwner}, OwnWrite{EndRoad, Fault::MissingObjectRecord},
                      OwnWrite{EndRoad, Fault::DroppedSection}, OwnWrite{AutoSaveRoad, Fault::SecondOwner},
                      OwnWrite{AutoSaveRoad, Fault::MissingObjectRecord}, OwnWrite{AutoSaveRoad, Fault::DroppedSection},
                      OwnWrite{HostLinkRoad, Fault::SecondOwner}, OwnWrite{HostLinkRoad, Fault::MissingObjectRecord},
                      OwnWrite{HostLinkRoad, Fault::DroppedSection}, OwnWrite{RestoreRoad, Fault::SecondOwner},
                      OwnWrite{RestoreRoad, Fault::MissingObjectRecord}, OwnWrite{RestoreRoad, Fault::DroppedSection},
                      OwnWrite{ResetRoad, Fault::SecondOwner}, OwnWrite{ResetRoad, Fault::MissingObjectRecord}),
    RowName);

} // namespace
