// A data block of the predecessor program: its communication objects are converted to the
// numbers that the project's product data gives the same display orders, so that a device with
// time switches, the room-temperature time switch's lock and scenes opens with its settings.
#include "device/BlobSection.h"
#include "product/DatenTyp.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProductTemplate.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/scenefunc/SzenenFunktion.h"
#include "records/ObjectNumbering.h"
#include "records/TextLines.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace managertest {
namespace {

using T = TTalvoSystem;
using TRecords = TDeviceInstanz::TRecordTable;

// The numbers of the product data's objects of a display order, whatever the value.
std::set<std::int32_t> TemplateNumbers(std::int32_t displayOrder)
{
    std::set<std::int32_t> numbers;
    for (const host::TTemplateParameter& parameter : host::ProductTemplate())
        if (parameter.DisplayOrder == displayOrder)
            for (const host::TTemplateObject& object : parameter.Objects)
                numbers.insert(object.Number);
    return numbers;
}

// --- The product data and the conversion give every display order the same number ---

// A display order that a function of the program switches and whose objects the predecessor
// numbered otherwise: the record the predecessor wrote, below its function's record.
struct OldObject {
    const char* Name;
    int ParentTyp;
    int SwitchNumber; // Param3 of a time switch
    std::int32_t OldDisplayOrder;
    std::int32_t OldNumber;
    std::int32_t DisplayOrder;
};

void PrintTo(const OldObject& o, std::ostream* os)
{
    *os << o.Name;
}

const OldObject OldObjects[] = {
    {"Time", DT_TALVO_SYSTEM, 0, 3300, 52, 3300},
    {"Date", DT_TALVO_SYSTEM, 0, 3305, 53, 3305},
    {"Display", DT_TALVO_SYSTEM, 0, 3400, 68, 4100},
    {"RoomTimeSwitchLock", DT_RAUMTEMPERATUR_SCHALTUHR, 0, 3350, 58, 3600},
    {"AlarmA", DT_REGLER_RAUMTEMPERATUR_MESSUNG, 0, 3500, 69, 4500},
    {"AlarmB", DT_REGLER_RAUMTEMPERATUR_MESSUNG, 0, 3550, 70, 4550},
    {"Scenes", DT_SZENEN_FUNKTION, 0, 4060, 64, 4060},
    {"TimeSwitch1", DT_SCHALTUHR, 1, 3310, 54, 3510},
    {"TimeSwitch1Lock", DT_SCHALTUHR, 1, 3320, 55, 3520},
    {"TimeSwitch2", DT_SCHALTUHR, 2, 3330, 56, 3530},
    {"TimeSwitch2Lock", DT_SCHALTUHR, 2, 3340, 57, 3540},
};

class ConvertedNumber : public ManagerTest, public ::testing::WithParamInterface<OldObject> {};

// The conversion moves the predecessor's object to the display order and number the product
// data has for it: the product data makes an object of that number for that display order, and
// for no other.
TEST_P(ConvertedNumber, IsTheProductDatasNumberOfItsDisplayOrder)
{
    const OldObject& o = GetParam();
    TRecords records("", 0);
    TDatenStruktur parent;
    parent.Handle = 10;
    parent.Typ = static_cast<std::int16_t>(o.ParentTyp);
    parent.Param3 = o.SwitchNumber;
    records.Add(parent);
    TDatenStruktur object;
    object.Handle = 11;
    object.Typ = DT_ETS_OBJEKT;
    object.Parent = 10;
    object.Param16 = o.OldDisplayOrder;
    object.Param4 = o.OldNumber;
    object.Param17 = 1;
    records.Add(object);
    int major = 0;
    int minor = 1;
    ASSERT_TRUE(device_->VersionConvertTalvoDBData(&records, major, minor));

    TDatenStruktur converted;
    ASSERT_TRUE(records.Find("Handle", 11, converted));
    EXPECT_EQ(converted.Param16, o.DisplayOrder);
    EXPECT_TRUE(TemplateNumbers(o.DisplayOrder).contains(converted.Param4)) << converted.Param4;
    for (const host::TTemplateParameter& parameter : host::ProductTemplate()) {
        if (parameter.DisplayOrder == o.DisplayOrder)
            continue;
        for (const host::TTemplateObject& other : parameter.Objects) {
            EXPECT_NE(other.Number, converted.Param4) << "also at display order " << parameter.DisplayOrder;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DisplayOrders, ConvertedNumber, ::testing::ValuesIn(OldObjects),
                         [](const ::testing::TestParamInfo<OldObject>& info) { return std::string(info.param.Name); });

// Every display order of the numbering table that the product data has holds the table's
// number there; the display's lighting is the one object beside it.
TEST(ObjectNumbering, TheProductDataHoldsEveryNumberOfTheTableAtItsDisplayOrder)
{
    for (const TObjectNumbering& row : ObjectNumberings) {
        const std::set<std::int32_t> numbers = TemplateNumbers(row.DisplayOrder);
        if (row.DisplayOrder == 4100) {
            EXPECT_EQ(numbers, (std::set<std::int32_t>{row.Number, 74}));
        } else if (!numbers.empty()) {
            EXPECT_EQ(numbers, std::set<std::int32_t>{row.Number}) << row.DisplayOrder;
        }
        EXPECT_EQ(ObjectNumberOf(row.DisplayOrder), row.Number) << row.DisplayOrder;
    }
}

// --- A predecessor block of a device with time switches, the room-temperature time switch's
// lock and scenes ---

// The predecessor's display order and number of the objects the program numbers otherwise, by
// the program's (display order, number). The display's lighting kept its number.
const std::map<std::pair<std::int32_t, std::int32_t>, std::pair<std::int32_t, std::int32_t>> Predecessor = {
    {{3300, 57}, {3300, 52}}, {{3305, 58}, {3305, 53}}, {{4100, 73}, {3400, 68}}, {{4100, 74}, {3400, 74}},
    {{3600, 63}, {3350, 58}}, {{4060, 69}, {4060, 64}}, {{3510, 59}, {3310, 54}}, {{3520, 60}, {3320, 55}},
    {{3530, 61}, {3330, 56}}, {{3540, 62}, {3340, 57}},
};

// The device's settings that a person sees: the switching times, the locks, the scenes.
struct TSettings {
    std::map<int, tagSchaltuhrDaten> Uhr1;
    std::map<int, tagSchaltuhrDaten> Uhr2;
    bool Sperren1 = false;
    bool Sperren2 = false;
    TMapSchaltDaten Raum;
    T_DB_EnumDataBasis::TEnumBool RaumAktiv = T_DB_EnumDataBasis::Nein;
    T_DB_EnumDataBasis::TEnumBool RaumSperren = T_DB_EnumDataBasis::Nein;
    std::uint8_t Ausgang2 = 0;
    bool SzeneSpeichern = true;
    bool operator==(const TSettings&) const = default;
};

class OldProgramBlock : public ManagerTest {
protected:
    // A new model of the device opened from the project, as the next session does.
    bool Open()
    {
        TObjectFactories factories;
        factories.Sysfunc = &sysfunc_;
        UseDevice<keysensortest::AligningDevice>(factories);
        if (!device_->GetDataFromServer(Window(), false))
            return false;
        sys_ = dynamic_cast<SwitchSystem*>(device_->GetDevice());
        return sys_ != nullptr;
    }

    // The device made with both time switches lockable through their objects, the controller's
    // room-temperature time switch active and lockable, and the scenes; switching times and
    // scene settings chosen; written to the project.
    void MakeDevice()
    {
        ASSERT_TRUE(Open()) << LastBox();
        // The controller, which holds the room-temperature time switch, is on in a new device.
        ASSERT_EQ(sys_->GetValueOfReglerFunktion(), 1);
        for (const int tag : {T::tagSzenenFunktion, T::tagSchaltuhr1, T::tagSchaltuhr2})
            ASSERT_TRUE(Switch(tag, true)) << tag;
        for (const int number : {1, 2}) {
            TSchaltuhr* uhr = device_->GetPointerSchaltuhr(sys_, number);
            ASSERT_NE(uhr, nullptr);
            ASSERT_NO_FATAL_FAILURE(Choose(*uhr, TSchaltuhr::tagSperren, 1));
            (*uhr->GetPointerMapSchaltDaten())[number] = {7, 30, T_DB_EnumSchaltuhr::wtWerktage, 0, 1};
            (*uhr->GetPointerMapSchaltDaten())[number + 4] = {22, 15, T_DB_EnumSchaltuhr::wtSonntag, 0, 0};
            uhr->Write(*device_->GetDatenSatz(uhr));
        }
        auto* raum = dynamic_cast<TRaumtemperaturSchaltuhr*>(Find(DT_RAUMTEMPERATUR_SCHALTUHR));
        ASSERT_NE(raum, nullptr);
        ASSERT_NO_FATAL_FAILURE(Choose(*raum, TRaumtemperaturSchaltuhr::tagRaumtempSchaltuhrAktiv, 1));
        ASSERT_NO_FATAL_FAILURE(Choose(*raum, TRaumtemperaturSchaltuhr::tagSperrenUeberObjekt, 1));
        (*raum->GetPointerMapSchaltDaten())[3] = {6, 45, T_DB_EnumSchaltuhr::wtWerktage, 0, 1};
        raum->Write(*device_->GetDatenSatz(raum));
        auto* szenen = dynamic_cast<TSzenenFunktion*>(Find(DT_SZENEN_FUNKTION));
        ASSERT_NE(szenen, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            Choose(*szenen, TSzenenFunktion::tagDatentyp + 1, T_DB_EnumSzenenFunktion::dtWert)); // output 2
        ASSERT_NO_FATAL_FAILURE(Choose(*szenen, TSzenenFunktion::tagSzeneSpeichern, 0));
        ASSERT_TRUE(device_->WriteBlob()) << LastBox();
    }

    TSettings Settings()
    {
        TSettings settings;
        TSchaltuhr* uhr1 = device_->GetPointerSchaltuhr(sys_, 1);
        TSchaltuhr* uhr2 = device_->GetPointerSchaltuhr(sys_, 2);
        auto* raum = dynamic_cast<TRaumtemperaturSchaltuhr*>(Find(DT_RAUMTEMPERATUR_SCHALTUHR));
        auto* szenen = dynamic_cast<TSzenenFunktion*>(Find(DT_SZENEN_FUNKTION));
        if (!uhr1 || !uhr2 || !raum || !szenen) {
            ADD_FAILURE() << "a function is missing";
            return settings;
        }
        settings.Uhr1 = *uhr1->GetPointerMapSchaltDaten();
        settings.Uhr2 = *uhr2->GetPointerMapSchaltDaten();
        settings.Sperren1 = uhr1->GetSperrenUeberObjekt();
        settings.Sperren2 = uhr2->GetSperrenUeberObjekt();
        settings.Raum = *raum->GetPointerMapSchaltDaten();
        settings.RaumAktiv = raum->RaumtempSchaltuhrAktiv;
        settings.RaumSperren = raum->SperrenUeberObjekt;
        settings.Ausgang2 = szenen->GetDatentyp(2);
        settings.SzeneSpeichern = szenen->GetSzeneSpeichern();
        return settings;
    }

    // "display order:number" of the model's communication objects.
    std::set<std::string> ModelObjects() const
    {
        std::set<std::string> objects;
        for (const TDataBasis* object : All(DT_ETS_OBJEKT))
            if (const auto* ets = dynamic_cast<const TEtsObjekt*>(object))
                objects.insert(std::to_string(ets->GetDisplayOrder()) + ":" + std::to_string(ets->GetObjectNumber()));
        return objects;
    }
    // The numbers of the device's active objects in the project.
    std::multiset<std::int32_t> ProjectNumbers() const
    {
        host::TProjectDatabase project(path_);
        host::TSqlStatement query(project.Sql(), "SELECT number FROM device_object WHERE active = 1 AND device_id = "
                                                     + std::to_string(keysensortest::KuecheDevice));
        std::multiset<std::int32_t> numbers;
        while (query.Step())
            numbers.insert(static_cast<std::int32_t>(query.Int64(0)));
        return numbers;
    }
    std::multiset<std::int32_t> ModelNumbers() const
    {
        std::multiset<std::int32_t> numbers;
        for (const TDataBasis* object : All(DT_ETS_OBJEKT))
            if (const auto* ets = dynamic_cast<const TEtsObjekt*>(object))
                numbers.insert(ets->GetObjectNumber());
        return numbers;
    }

    std::string Stored() const
    {
        host::TProjectDatabase project(path_);
        return host::ReadDeviceBlob(project.Sql(), keysensortest::KuecheDevice).value_or("");
    }
    void Store(const std::string& block) const
    {
        host::TProjectDatabase project(path_);
        ASSERT_TRUE(host::WriteDeviceBlob(project.Sql(), keysensortest::KuecheDevice, block));
    }

    // The block as the predecessor program wrote it: its version, and the objects it numbered
    // otherwise at its display orders and numbers.
    static std::string AsPredecessorWroteIt(const std::string& block)
    {
        const auto db = TBlobSection::Find(block, "DB");
        if (!db) {
            ADD_FAILURE() << "no record section";
            return block;
        }
        std::string records;
        int moved = 0;
        const std::string_view content = std::string_view(block).substr(db->ContentBegin, db->ContentSize());
        for (const std::string_view line : SplitRecordTextLines(content)) {
            const std::string text(line);
            TDatenStruktur record;
            if (!text.empty() && text.front() != '#')
                record.Fill(text);
            const auto old =
                record.Typ == DT_ETS_OBJEKT ? Predecessor.find({record.Param16, record.Param4}) : Predecessor.end();
            if (old == Predecessor.end()) {
                records += text + "\r\n";
                continue;
            }
            record.Param16 = old->second.first;
            record.Param4 = old->second.second;
            records += record.ToString() + "\r\n";
            ++moved;
        }
        EXPECT_EQ(moved, static_cast<int>(Predecessor.size())) << "the device lacks an object the predecessor moved";
        std::string old =
            block.substr(0, db->ContentBegin) + records.substr(0, records.size() - 2) + block.substr(db->ContentEnd);
        constexpr std::string_view Current = "SX Version:0.05 Typ:SORV/Vantu_";
        const std::string::size_type at = old.find(Current);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no version line";
            return old;
        }
        return old.replace(at, Current.size(), "SX Version:0.01 Typ:sorv/Talvo_");
    }

    std::string LastBox() const { return ui_.boxes().empty() ? "" : ui_.boxes().back().text; }

    SwitchSysfunc sysfunc_;
};

TEST_F(OldProgramBlock, OpensConvertedWithItsSwitchingTimesLocksAndScenes)
{
    ASSERT_NO_FATAL_FAILURE(MakeDevice());
    const TSettings made = Settings();
    const std::set<std::string> objects = ModelObjects();
    for (const char* object : {"3600:63", "4060:69", "3510:59", "3520:60", "3530:61", "3540:62", "4100:73", "4100:74"})
        ASSERT_TRUE(objects.contains(object)) << object;
    const std::multiset<std::int32_t> project = ProjectNumbers();
    ASSERT_NO_FATAL_FAILURE(Store(AsPredecessorWroteIt(Stored())));
    ASSERT_NE(Stored().find("sorv/Talvo_"), std::string::npos);
    const std::size_t boxes = ui_.boxes().size();

    ASSERT_TRUE(Open()) << LastBox();

    EXPECT_EQ(ui_.boxes().size(), boxes) << LastBox();
    EXPECT_TRUE(device_->BlockRead().Marks.fDatenKonvertiert);
    EXPECT_EQ(Settings(), made);
    EXPECT_EQ(ModelObjects(), objects);
    EXPECT_EQ(ProjectNumbers(), project) << "the open changed the project's objects";
    EXPECT_EQ(ModelNumbers(), ProjectNumbers());

    // Written, the block is the program's own and opens again as it is.
    ASSERT_TRUE(device_->WriteBlob()) << LastBox();
    EXPECT_EQ(Stored().find("sorv/Talvo_"), std::string::npos);
    ASSERT_TRUE(Open()) << LastBox();
    EXPECT_EQ(ui_.boxes().size(), boxes) << LastBox();
    EXPECT_EQ(Settings(), made);
    EXPECT_EQ(ModelObjects(), objects);
}

// The predecessor's scenes had objects the program makes none of (display orders 4010 to 4080
// but 4060, 4090): one of them below the scene function holds the function as read. The device
// opens with its other settings, and the object is written back as it was read.
TEST_F(OldProgramBlock, AnObjectTheProgramDoesNotMakeHoldsItsFunctionOnly)
{
    ASSERT_NO_FATAL_FAILURE(MakeDevice());
    const TSettings made = Settings();
    std::string old = AsPredecessorWroteIt(Stored());
    const auto db = TBlobSection::Find(old, "DB");
    ASSERT_TRUE(db.has_value());
    std::string records;
    for (const std::string_view line :
         SplitRecordTextLines(std::string_view(old).substr(db->ContentBegin, db->ContentSize()))) {
        records += std::string(line) + "\r\n";
        TDatenStruktur record;
        if (!line.empty() && line.front() != '#')
            record.Fill(std::string(line));
        if (record.Typ == DT_ETS_OBJEKT && record.Param16 == 4060) {
            record.Handle = 9000;
            record.Param16 = 4010;
            record.Param4 = 59;
            records += record.ToString() + "\r\n";
        }
    }
    ASSERT_NO_FATAL_FAILURE(
        Store(old.substr(0, db->ContentBegin) + records.substr(0, records.size() - 2) + old.substr(db->ContentEnd)));
    const std::size_t boxes = ui_.boxes().size();

    ASSERT_TRUE(Open()) << LastBox();

    ASSERT_EQ(ui_.boxes().size(), boxes + 1);
    EXPECT_NE(LastBox().find("\x84Szenen-Funktion\x93 hat Kommunikationsobjekte, die das Programm bei ihr nicht kennt"),
              std::string::npos)
        << LastBox();
    const TDataBasis* scenes = Find(DT_SZENEN_FUNKTION);
    ASSERT_NE(scenes, nullptr);
    EXPECT_TRUE(device_->DeviceData().HeldSettings().HoldsOwner(scenes->GetHandle()));
    EXPECT_EQ(device_->DeviceData().HeldSettings().Owners().size(), 1U) << "another function is held";
    EXPECT_EQ(Settings(), made);
    EXPECT_TRUE(ModelObjects().contains("4010:64"));

    ASSERT_TRUE(device_->WriteBlob()) << LastBox();
    EXPECT_NE(Stored().find("\r\n9000,"), std::string::npos) << "the object's line is not written back";
}

} // namespace
} // namespace managertest
