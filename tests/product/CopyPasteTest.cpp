/*
 * Tests copying a key of one device as text lines and pasting them onto the matching key of a
 * second device. KeyDeviceModel builds a device whose records are filed by parent and handle, and
 * whose objects are PasteProbe or EtsProbe doubles; these note, for each paste, the handles of the
 * record table they were given, and PasteProbe can refuse or throw. The fixture builds source and
 * target with the same layout under handles 100 apart, and Copy gets the source key's lines from
 * GetCopyData. The tests hand those lines to Einfuegen on the target key, then inspect what each
 * target object received, which records were written and which boxes ScriptedUi collected.
 * LineHandles parses lines back into a record table so a copy can be checked by handle order.
 */
#include "texts/Spredit.h"
#include "product/DatenTyp.h"
#include "outside/addrlink/EtsObjekt.h"
#include "tests/product/support/ProductDoubles.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace producttest {
namespace {

// Every record of both devices is filed in this system; Root is the system probe's handle and the
// parent of each key.
constexpr std::int32_t DeviceSystem = 3;
constexpr std::int32_t Root = 10;
// PasteProbe::Write stamps this into Param19, so finding it shows the record was written.
constexpr std::int32_t Written = 777; // Param19 of a record its probe wrote

// The handles of the records in a pasted table, in table order.
std::vector<std::int32_t> Handles(TDeviceInstanz::TRecordTable* table)
{
    std::vector<std::int32_t> handles;
    // Reads the table through its own cursor, starting at First, until Next gives null.
    for (TDatenStruktur* r = table->First(); r; r = table->Next())
        handles.push_back(r->Handle);
    return handles;
}

// A data object of any type that notes the tables pasted onto it; it may refuse or throw.
class PasteProbe final : public TDataBasis {
public:
    TOwnFacts GetOwnFacts() const override { return OwnRecordAlone(); }
    // The type is stored, so one class can stand for a key, a status object, a rocker or a system.
    PasteProbe(int typ, std::int32_t parent, std::int32_t handle)
        : TDataBasis(0, DeviceSystem, parent, "Probe", handle), typ_(typ)
    {
    }
    int GetQuickHelpIndexOffset() const override { return 0; }
    int GetTyp() const override { return typ_; }
    int ListStyle() const override { return 0; }
    int GetIcon() const override { return 0; }
    bool AllowChild(int) const override { return false; }
    bool AllowDrop(TDataBasis*) const override { return false; }
    void Drop(TDataBasis*) override {}
    void BuildInfoWindow(TDrawGridSE*, TListView*, bool, int, int) override {}
    // Throws is checked before anything is noted, so a throwing probe leaves Pasted empty. A
    // refusing probe is noted and runs the base paste, but then answers false.
    bool Paste(TRecordTable* table, std::string& message) override
    {
        if (Throws)
            throw std::runtime_error("Kein Datensatz");
        Pasted.push_back(Handles(table));
        return TDataBasis::Paste(table, message) && !Refuses;
    }
    void Write(TDatenStruktur& record) override
    {
        // The base write fills the record first; the marker is stamped over it afterwards.
        TDataBasis::Write(record);
        record.Param19 = Written;
    }

    std::vector<std::vector<std::int32_t>> Pasted;
    bool Refuses = false;
    bool Throws = false;

private:
    int typ_;
};

// A communication object of an identification value that notes the tables pasted onto it.
class EtsProbe final : public TEtsObjekt {
public:
    // The 555 passed here is what the target record's Param3 holds after a paste, even after the
    // test zeroes it.
    EtsProbe(std::int32_t parent, std::int32_t handle, int ident)
        : TEtsObjekt(0, DeviceSystem, parent, "Objekt", 555, 0, 1, 0, 0, 0, 0, 0, 0, ident, handle)
    {
    }
    bool Paste(TRecordTable* table, std::string& message) override
    {
        // The handles are noted before the base paste runs.
        Pasted.push_back(Handles(table));
        return TEtsObjekt::Paste(table, message);
    }
    std::vector<std::vector<std::int32_t>> Pasted;
};

// One device of the key sensor: its records filed live and its objects registered.
struct KeyDeviceModel {
    // Members are built in declaration order, so the device already exists when the constructor
    // body hands it to the window.
    KeyDeviceModel() { window.SetDevice(&device); }

    TDatenStruktur* Record(std::int32_t handle, std::int32_t parent, int typ)
    {
        // GetDatenSatz gives the record for this system, parent and handle, and the model then
        // sets its type.
        TDatenStruktur* record = device.GetDatenSatz(DeviceSystem, parent, handle);
        record->Typ = static_cast<std::int16_t>(typ);
        return record;
    }
    template <class T, class... Args>
    T* Add(std::int32_t handle, std::int32_t parent, int typ, Args... args)
    {
        // The record is filed before the object is registered, so registration sees a typed
        // record.
        Record(handle, parent, typ);
        auto* object = new T(args...);
        EXPECT_TRUE(device.SetPointer2List(object));
        return object;
    }
    PasteProbe* Probe(std::int32_t handle, std::int32_t parent, int typ)
    {
        // typ goes to the record and again to the probe's constructor, so the record and GetTyp
        // agree.
        return Add<PasteProbe>(handle, parent, typ, typ, parent, handle);
    }
    EtsProbe* Ets(std::int32_t handle, std::int32_t parent, int ident)
    {
        TDatenStruktur* record = Record(handle, parent, DT_ETS_OBJEKT);
        // Param9 carries the identification value, so record and object agree on it.
        record->Param9 = ident;
        return Add<EtsProbe>(handle, parent, DT_ETS_OBJEKT, parent, handle, ident);
    }
    // Chains further records (of Typ 0) to the record: each one filed below the record's owner.
    void Chain(std::int32_t handle, std::int32_t parent, std::vector<std::int32_t> chained)
    {
        // Record 30 with {31}, for example, gets Next = 31, and record 31 is filed with 30 as its
        // parent.
        TDatenStruktur* previous = device.GetDatenSatz(DeviceSystem, parent, handle);
        for (const std::int32_t next : chained) {
            previous->Next = next;
            previous = device.GetDatenSatz(DeviceSystem, handle, next);
        }
    }
    std::size_t RecordCount()
    {
        const auto* table = device.SystemMaps.FindTable(DeviceSystem);
        // A system without a table counts as zero records.
        return table ? table->size() : 0;
    }

    FakeMainWindow window;
    FakeConfigWindow configWindow;
    TestDevice device{&window, nullptr, &configWindow};
};

std::vector<std::int32_t> LineHandles(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    // Each line gets CRLF appended before the table parses the joined text.
    TDeviceInstanz::TRecordTable table(text.data(), text.size());
    return Handles(&table);
}

// The source key 20 (its record chained to 21) with two communication objects (30 chained to
// 31, and 32) and a status object 40 with one communication object 41; the target key 120 of a
// second device of the same type with the same layout.
class CopyPaste : public ::testing::Test {
protected:
    CopyPaste()
    {
        // The communication objects carry identification values 0, 1 and 2; the target repeats
        // them, so each copied object record can be matched to the target object with the same
        // value.
        source.Probe(Root, 0, DT_TALVO_SYSTEM);
        key = source.Probe(20, Root, DT_TS_TASTE);
        source.Chain(20, Root, {21});
        source.Ets(30, 20, 0);
        source.Chain(30, 20, {31});
        source.Ets(32, 20, 1);
        source.Probe(40, 20, DT_TS_TASTE_STATUS);
        source.Ets(41, 40, 2);

        target.Probe(Root, 0, DT_TALVO_SYSTEM);
        targetKey = target.Probe(120, Root, DT_TS_TASTE);
        targetObject0 = target.Ets(130, 120, 0);
        targetObject1 = target.Ets(132, 120, 1);
        targetStatus = target.Probe(140, 120, DT_TS_TASTE_STATUS);
        targetObject2 = target.Ets(141, 140, 2);
    }

    std::vector<std::string> Copy()
    {
        std::vector<std::string> lines;
        // A key copies with answer 1.
        EXPECT_EQ(source.device.GetCopyData(key, lines), 1);
        return lines;
    }

    testsupport::ScriptedUi ui;
    KeyDeviceModel source;
    KeyDeviceModel target;
    PasteProbe* key = nullptr;
    PasteProbe* targetKey = nullptr;
    PasteProbe* targetStatus = nullptr;
    EtsProbe* targetObject0 = nullptr;
    EtsProbe* targetObject1 = nullptr;
    EtsProbe* targetObject2 = nullptr;
};

class OnlyKeysCopy : public CopyPaste, public ::testing::WithParamInterface<int> {};

TEST_P(OnlyKeysCopy, AnyOtherObjectGivesNothing)
{
    // Any type other than a key answers 0 and gives no lines, even when it has a communication
    // object below it.
    PasteProbe* other = source.Probe(60, Root, GetParam());
    source.Ets(61, 60, 0);
    std::vector<std::string> lines;
    EXPECT_EQ(source.device.GetCopyData(other, lines), 0);
    EXPECT_TRUE(lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, OnlyKeysCopy,
                         ::testing::Values(DT_TS_WIPPE, DT_TASTEN_FUNKTION_SCHALTEN, DT_TALVO_SYSTEM));

TEST_F(CopyPaste, WithoutObjectOrLinesNothingIsDoneAndTheAnswerIsTrue)
{
    std::vector<std::string> lines;
    // A null object answers 1 with no lines, and pasting onto null or with no lines answers true
    // without pasting anything.
    EXPECT_EQ(source.device.GetCopyData(nullptr, lines), 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(target.device.Einfuegen(nullptr, {"x"}));
    EXPECT_TRUE(target.device.Einfuegen(targetKey, {}));
    EXPECT_TRUE(targetKey->Pasted.empty());
}

TEST_F(CopyPaste, ABareKeyGivesOneLine)
{
    PasteProbe* bare = source.Probe(70, Root, DT_TS_TASTE);
    std::vector<std::string> lines;
    EXPECT_EQ(source.device.GetCopyData(bare, lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    // A key without children or chain gives only its own record.
    EXPECT_EQ(LineHandles(lines), std::vector<std::int32_t>{70}) << lines[0];
}

TEST_F(CopyPaste, AFullKeyGivesItsRecordItsChainThenItsChildrenDepthFirst)
{
    // The chained record 21 is filed below the key as well; it is given once.
    EXPECT_EQ(LineHandles(Copy()), (std::vector<std::int32_t>{20, 21, 30, 31, 32, 40, 41}));
}

TEST_F(CopyPaste, EachObjectOfTheTargetTakesTheCopiedRecordOfItsTypeAndIsWritten)
{
    const std::vector<std::string> lines = Copy();
    // Param3 is zeroed so the check further down sees the paste restore it to the object's 555.
    target.device.GetDatenSatz(DeviceSystem, 120, 130)->Param3 = 0;

    EXPECT_TRUE(target.device.Einfuegen(targetKey, lines));

    using H = std::vector<std::vector<std::int32_t>>;
    // The key receives its own record and its chain; each child receives only its own records,
    // chain included, so 130 gets the table 30, 31.
    EXPECT_EQ(targetKey->Pasted, (H{{20, 21}}));
    EXPECT_EQ(targetObject0->Pasted, (H{{30, 31}}));
    EXPECT_EQ(targetObject1->Pasted, (H{{32}}));
    EXPECT_EQ(targetStatus->Pasted, (H{{40}}));
    EXPECT_EQ(targetObject2->Pasted, (H{{41}}));
    EXPECT_EQ(target.device.GetDatenSatz(DeviceSystem, Root, 120)->Param19, Written);
    EXPECT_EQ(target.device.GetDatenSatz(DeviceSystem, 120, 140)->Param19, Written);
    EXPECT_EQ(target.device.GetDatenSatz(DeviceSystem, 120, 130)->Param3, 555);
    // The record keeps the target's handle 130, not the copied 30.
    EXPECT_EQ(target.device.GetDatenSatz(DeviceSystem, 120, 130)->Handle, 130);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CopyPaste, TextOfAnotherTypeLeavesTheTargetAloneAndAnswersFalse)
{
    PasteProbe* rocker = source.Probe(80, Root, DT_TS_WIPPE);
    TDatenStruktur record = *source.device.GetDatenSatz(rocker);
    // A line from a rocker does not fit a key: the paste answers false and nothing is pasted or
    // written.
    EXPECT_FALSE(target.device.Einfuegen(targetKey, {record.ToString()}));
    EXPECT_TRUE(targetKey->Pasted.empty());
    EXPECT_NE(target.device.GetDatenSatz(DeviceSystem, Root, 120)->Param19, Written);
    EXPECT_TRUE(targetStatus->Pasted.empty()) << "no status record in the text";
}

TEST_F(CopyPaste, AChildRecordWithoutObjectIsPassedOver)
{
    // Files an extra status record under the key that has no object; it is skipped while the
    // others are each pasted once.
    target.Record(135, 120, DT_TS_TASTE_STATUS);
    EXPECT_TRUE(target.device.Einfuegen(targetKey, Copy()));
    EXPECT_EQ(targetStatus->Pasted.size(), 1u);
    EXPECT_EQ(targetObject2->Pasted.size(), 1u);
}

TEST_F(CopyPaste, ARefusedPasteAnswersFalseWhileTheOthersArePasted)
{
    targetStatus->Refuses = true;
    // A refusal turns the answer false, but the objects that follow are still pasted.
    EXPECT_FALSE(target.device.Einfuegen(targetKey, Copy()));
    EXPECT_EQ(targetObject2->Pasted.size(), 1u);
    EXPECT_EQ(targetObject1->Pasted.size(), 1u);
}

TEST_F(CopyPaste, AThrowingPasteEndsWithTheErrorBox)
{
    targetStatus->Throws = true;
    // The exception's text becomes the box, with caption Text9099 and style 0. Object 141, which
    // follows the status object, is never pasted.
    EXPECT_FALSE(target.device.Einfuegen(targetKey, Copy()));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Kein Datensatz");
    EXPECT_EQ(ui.boxes()[0].caption, Spredit::Text9099);
    EXPECT_EQ(ui.boxes()[0].style, 0u);
    EXPECT_TRUE(targetObject2->Pasted.empty());
}

struct BrokenChain {
    const char* Name;
    std::int32_t Next; // of record 21, which follows the key's record
};

class BrokenChains : public CopyPaste, public ::testing::WithParamInterface<BrokenChain> {};

TEST_P(BrokenChains, TheCopyEndsCreatingNothingAndThePasteAnswersFalse)
{
    // 20 points the chain back at the key's record, making a cycle; 99 points at a record that
    // does not exist.
    source.device.GetDatenSatz(DeviceSystem, 20, 21)->Next = GetParam().Next;
    const std::size_t records = source.RecordCount();

    const std::vector<std::string> lines = Copy();

    // The record count proves that copying a broken chain files no new records.
    EXPECT_EQ(source.RecordCount(), records);
    EXPECT_EQ(LineHandles(lines), (std::vector<std::int32_t>{20, 21, 30, 31, 32, 40, 41}));
    EXPECT_FALSE(target.device.Einfuegen(targetKey, lines));
    // The key still receives 20 and 21, the paste answers false, and the children are pasted
    // anyway.
    EXPECT_EQ(targetKey->Pasted, (std::vector<std::vector<std::int32_t>>{{20, 21}}));
    EXPECT_EQ(targetObject2->Pasted.size(), 1u) << "the children are pasted still";
}

INSTANTIATE_TEST_SUITE_P(Chains, BrokenChains, ::testing::Values(BrokenChain{"Cycle", 20}, BrokenChain{"Dangling", 99}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace producttest
