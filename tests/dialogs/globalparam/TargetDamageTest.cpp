// The copy writes into no block the open refuses, nor a block its own judge would refuse after
// the copy: such a target is left as it was, block and project, and the report names it with the
// reason; the other chosen device takes the parameters.
#include "dialogs/project/GlobalParameterReport.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "platform/Cp1252.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "records/CommaText.h"
#include "tests/dialogs/globalparam/RunFixture.h"
#include "tests/support/DamagedBlocks.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace globalparamtest;

constexpr std::int32_t Target = 4; // "Bad" at 1.2.17
constexpr std::int32_t Other = 5;  // a sound target beside it
constexpr int KeysParameter = 61;
constexpr std::int16_t ControllerTyp = 6576;

// The handles of the marked function's records in the target: its record, its chained record.
struct Marked {
    std::int32_t Record = 0;
    std::int32_t Chained = 0;
};

struct DamageCase {
    const char* name;
    // The target's block made from its sound one.
    std::function<std::string(const std::string& sound, const Marked& marked)> damage;
    // What the copy's write does besides the parameters: a fault just before the block is written.
    std::function<void(TDataBasis::TRecordTable&)> fault;
    // How the target's reason in the report starts.
    std::string reason;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

// The record line's field at that index (0 the handle, 8 Param3, 26 Bool2) holding the text.
std::string WithField(const std::string& line, std::size_t index, const std::string& text)
{
    std::vector<std::string> fields = SplitCommaText(line);
    fields.at(index) = text;
    return JoinCommaText(fields);
}

// The block with the line of the handle made by edit.
std::string EditLine(const std::string& block, std::int32_t handle,
                     const std::function<std::string(const std::string&)>& edit)
{
    return testsupport::EditRecords(block, [&](const TDatenStruktur& record) {
        return record.Handle == handle ? edit(record.ToString()) : record.ToString();
    });
}

// The first key function's handle: the parent of the block's first communication object.
std::int32_t FirstKeyWithObjects(const std::string& block)
{
    std::int32_t key = 0;
    testsupport::EditRecords(block, [&key](const TDatenStruktur& record) {
        if (key == 0 && record.Typ == DT_ETS_OBJEKT)
            key = record.Parent;
        return record.ToString();
    });
    return key;
}

// The table without the communication objects of the key.
void DropObjectsOf(TDataBasis::TRecordTable& table, std::int32_t key)
{
    std::erase_if(table.GetRecords(),
                  [key](const auto& entry) { return entry.second.Typ == DT_ETS_OBJEKT && entry.second.Parent == key; });
}

const std::string ReadRefused = "Datenblock besch\xE4"
                                "digt, unver\xE4ndert gelassen: ";
const std::string WriteRefused = "Parameter nicht \xFC"
                                 "bernommen, der Datenblock w\xE4re danach besch\xE4"
                                 "digt: ";
const std::string Held = "Funktion \x84Messung\x93 nicht \xFC"
                         "bernommen: ";

class TargetDamage : public RunFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    // The target made by the program as a new device with keys and their objects, written, and
    // the marked function's records added behind its own.
    void SetUp() override
    {
        testsupport::AddProductTemplate(project_.ProjectPath());
        Execute("UPDATE device_parameter SET value = 8 WHERE device_id = " + std::to_string(Target)
                + " AND parameter_id IN (SELECT id FROM parameter WHERE display_order = "
                + std::to_string(KeysParameter) + ")");
        {
            const std::unique_ptr<testsupport::ProjectDevice> made = project_.MakeDevice(Target);
            ASSERT_TRUE(made->CreateNewDevice(project_.Window()));
            ASSERT_TRUE(made->WriteBlob());
        }
        project_.MainWindow().SetDevice(device_.get());
        const std::string made = Stored(Target);
        ASSERT_NE(FirstKeyWithObjects(made), 0) << "the new device has no key with objects";
        std::int32_t last = 0;
        testsupport::EditRecords(made, [&last](const TDatenStruktur& record) {
            last = std::max(last, record.Handle);
            return record.ToString();
        });
        std::vector<TDatenStruktur> records = Records();
        marked_ = {last + 1, last + 2};
        records[0].Handle = marked_.Record;
        records[0].Next = marked_.Chained;
        records[1].Handle = marked_.Chained;
        records[1].Parent = marked_.Record;
        records[2].Handle = last + 3;
        std::string lines;
        for (const TDatenStruktur& record : records)
            lines += record.ToString() + "\r\n";
        sound_ = made;
        sound_.insert(sound_.find("</DB>"), lines);
        ASSERT_TRUE(run_->InitData());
    }

    // The device's objects, their links and parameters in the project.
    std::string InProject(std::int32_t id) const
    {
        host::TProjectDatabase project(project_.ProjectPath());
        std::string text;
        const auto dump = [&](const std::string& sql, int columns) {
            host::TSqlStatement query(project.Sql(), sql);
            query.Bind(1, id);
            while (query.Step()) {
                for (int column = 0; column < columns; ++column)
                    text += query.Text(column) + ",";
                text += "\n";
            }
        };
        dump("SELECT id, comm_object_id, number, active, read_flag, write_flag, comm_flag, trans_flag, update_flag "
             "FROM device_object WHERE device_id = ?1 ORDER BY id",
             9);
        dump("SELECT s.sub_group_id, s.device_object_id, s.send_flag FROM sub_to_object s JOIN device_object o ON "
             "o.id = s.device_object_id WHERE o.device_id = ?1 ORDER BY s.id",
             3);
        dump("SELECT parameter_id, value FROM device_parameter WHERE device_id = ?1 ORDER BY parameter_id", 2);
        return text;
    }

    std::string sound_;
    Marked marked_;
};

TEST_F(TargetDamage, TheSoundTargetTakesTheParameters)
{
    Store(Target, sound_);
    run_->EditDevicesFromList({Device(Target)});
    EXPECT_EQ(Device(Target)->Status, gpsOk) << Device(Target)->Message;
    EXPECT_NE(Stored(Target), sound_);
}

TEST_P(TargetDamage, IsLeftAsItWasAndTheReportNamesIt)
{
    const DamageCase& c = GetParam();
    const std::string damaged = c.damage ? c.damage(sound_, marked_) : sound_;
    Store(Target, damaged);
    Store(Other, Block(Records()));
    // The other target has no objects to lose.
    object_.AlsoWrites = c.fault;
    const std::string block = Stored(Target);
    const std::string project = InProject(Target);
    const std::string sound = Stored(Other);

    run_->EditDevicesFromList({Device(Target), Device(Other)});

    const SDeviceData& target = *Device(Target);
    EXPECT_EQ(target.Status, gpsFehler);
    EXPECT_EQ(target.Message.substr(0, c.reason.size()), c.reason) << target.Message;
    EXPECT_EQ(Stored(Target), block) << "the target's block was written";
    EXPECT_EQ(InProject(Target), project) << "the target's objects, links or parameters changed";
    EXPECT_EQ(Device(Other)->Status, gpsOk) << Device(Other)->Message;
    EXPECT_NE(Stored(Other), sound) << "the sound target took nothing";

    QTextDocument document;
    TGlobalParameterReport(document).Fill({}, object_.GetName(false), {}, {Device(Target), Device(Other)});
    const std::string text = platform::FromQString(document.toPlainText());
    const std::size_t others = text.find("Nicht ge\xE4nderte Produkte:\n");
    ASSERT_NE(others, std::string::npos) << text;
    EXPECT_NE(text.find("01.02.017 Bad                   Fehler  " + c.reason, others), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    GlobalParam, TargetDamage,
    ::testing::Values(
        // The first key's objects gone from the block while the project holds them.
        DamageCase{"ObjectsMissingInTheBlock",
                   [](const std::string& sound, const Marked&) {
                       const std::int32_t key = FirstKeyWithObjects(sound);
                       return testsupport::EditRecords(sound, [key](const TDatenStruktur& record) {
                           return record.Typ == DT_ETS_OBJEKT && record.Parent == key ? std::string()
                                                                                      : record.ToString();
                       });
                   },
                   {},
                   ReadRefused + "Diesen Funktionen fehlen im Datenblock Kommunikationsobjekte"},
        // The function's own record with a number beyond 32 bits: its settings are held.
        DamageCase{"TheFunctionsRecordHeld",
                   [](const std::string& sound, const Marked& marked) {
                       return EditLine(sound, marked.Record,
                                       [](const std::string& line) { return WithField(line, 8, "2147483648"); });
                   },
                   {},
                   Held + "ihr Datensatz ist nicht lesbar"},
        // Its chained record with "tree" in a yes/no field: its settings are held.
        DamageCase{"TheFunctionsChainedRecordHeld",
                   [](const std::string& sound, const Marked& marked) {
                       return EditLine(sound, marked.Chained,
                                       [](const std::string& line) { return WithField(line, 26, "tree"); });
                   },
                   {},
                   Held
                       + "ihre Einstellungen sind besch\xE4"
                         "digt, unver\xE4ndert gelassen"},
        // The function hangs at a controller whose chained record has "tree" in a
        // yes/no field: the controller is held, and named as the one left alone.
        DamageCase{"TheControllerItHangsAtHeld",
                   [](const std::string& sound, const Marked& marked) {
                       TDatenStruktur controller;
                       controller.Handle = marked.Chained + 10;
                       controller.Name = "Regler";
                       controller.Typ = ControllerTyp;
                       controller.Parent = 1;
                       controller.Next = marked.Chained + 11;
                       TDatenStruktur chained;
                       chained.Handle = marked.Chained + 11;
                       chained.Parent = controller.Handle;
                       std::string block = EditLine(sound, marked.Record, [&controller](const std::string& line) {
                           return WithField(line, 3, std::to_string(controller.Handle));
                       });
                       block.insert(block.find("</DB>"), controller.ToString() + "\r\n"
                                                             + WithField(chained.ToString(), 26, "tree") + "\r\n");
                       return block;
                   },
                   {},
                   Held
                       + "\x84Regler\x93 besch\xE4"
                         "digt, unver\xE4ndert gelassen"},
        // A sound block, but the copy's write loses the first key's objects on the way.
        DamageCase{"AFaultBeforeTheWrite",
                   {},
                   [](TDataBasis::TRecordTable& table) {
                       std::int32_t key = 0;
                       for (const auto& [line, record] : table.GetRecords())
                           if (key == 0 && record.Typ == DT_ETS_OBJEKT)
                               key = record.Parent;
                       DropObjectsOf(table, key);
                   },
                   WriteRefused + "Diesen Funktionen fehlen im Datenblock Kommunikationsobjekte"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another device's block stored in the target: its DeviceId names device 2.
INSTANTIATE_TEST_SUITE_P(OtherDevice, TargetDamage,
                         ::testing::Values(DamageCase{"AnotherDevicesBlock",
                                                      [](const std::string& sound, const Marked&) {
                                                          std::string block = sound;
                                                          const std::string own =
                                                              "DeviceId=" + std::to_string(Target) + "\r\n";
                                                          const std::size_t at = block.find(own);
                                                          return at == std::string::npos
                                                                     ? std::string()
                                                                     : block.replace(at, own.size(), "DeviceId=2\r\n");
                                                      },
                                                      {},
                                                      ReadRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
