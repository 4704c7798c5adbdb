// The open of a device from any block against a project whose objects and links match the device's
// sound block: the project changes only as the open after a killed edit may change it. Refused,
// the project stays as it was; opened, an object goes only when the block was read whole and has
// no record of it, an object comes only with a record of it, a link goes only with its object and
// comes only with its object's record. The block's CompData section, and its CharSet section
// when that was taken, are written back as they were, and so are the settings chains of the
// functions the input left as the sound block has them. The device's invariants hold, those its
// data objects state of themselves among them: every chain not held walks its layout. Besides
// libFuzzer's byte mutations, the inputs' chains are mutated: a record's Next, Typ or Parent made
// another record's handle or type, a record dropped or copied under a new handle.
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/E_InstVerw.h"
#include "device/RecordSectionReader.h"
#include "device/UserRoad.h"
#include "device/DeviceRoadJudge.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "outside/tablebox/DrawGridSE.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "records/CommaText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/DeviceInvariants.h"
#include "tests/support/DamageBench.h"
#include "tests/support/DamageCases.h"
#include "tests/support/DeviceProject.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t Device = 3;

// The tables an open may change, and the copies of them as they were before.
constexpr const char* Tables[] = {"sub_group", "device_parameter", "device_object", "sub_to_object", "device_blob"};

// The device's objects by number (active or not) and their links, as the project holds them.
struct TProjectState {
    std::map<std::int64_t, bool> Objects;                  // number -> active
    std::set<std::pair<std::int64_t, std::int64_t>> Links; // number, sub group
    bool operator==(const TProjectState&) const = default;
};

TProjectState ReadState(host::TSqlDatabase& db)
{
    TProjectState state;
    host::TSqlStatement objects(db, "SELECT number, active FROM device_object WHERE device_id = ?1");
    objects.Bind(1, Device);
    while (objects.Step())
        state.Objects[objects.Int64(0)] = objects.Int64(1) > 0;
    host::TSqlStatement links(db, "SELECT o.number, s.sub_group_id FROM sub_to_object s "
                                  "JOIN device_object o ON o.id = s.device_object_id WHERE o.device_id = ?1");
    links.Bind(1, Device);
    while (links.Step())
        state.Links.emplace(links.Int64(0), links.Int64(1));
    return state;
}

class TGolden {
public:
    TGolden()
    {
        testsupport::AddProductTemplate(project_.ProjectPath());
        host::TProjectDatabase db(project_.ProjectPath());
        // The device made new by its first open, and two of its objects linked.
        {
            auto device = project_.MakeDevice(Device);
            device->Aligns = true;
            FUZZ_CHECK(device->GetDataFromServer(project_.Window(), false));
        }
        host::TSqlStatement objects(db.Sql(),
                                    "SELECT id FROM device_object WHERE device_id = ?1 AND active = 1 ORDER BY id");
        objects.Bind(1, Device);
        host::TSqlStatement groups(db.Sql(), "SELECT id FROM sub_group ORDER BY id LIMIT 2");
        while (objects.Step() && groups.Step())
            host::LinkObjectToSubGroup(db.Sql(), objects.Int(0), groups.Int(0), host::TSendingLink::Make);
        objects.Reset();
        groups.Reset();
        for (const char* table : Tables)
            db.Sql().Execute("CREATE TABLE fz_" + std::string(table) + " AS SELECT * FROM " + table);
        state_ = ReadState(db.Sql());
        block_ = host::ReadDeviceBlob(db.Sql(), Device).value_or("");
        if (const char* dump = std::getenv("PANELCONF_FUZZ_GOLDEN_BLOCK"))
            platform::WriteFileAtomically(dump, block_);
    }

    // The project back as it was made, with the block given stored.
    void Reset(std::string_view block) const
    {
        host::TProjectDatabase db(project_.ProjectPath());
        db.Sql().Execute("BEGIN IMMEDIATE");
        for (auto table = std::rbegin(Tables); table != std::rend(Tables); ++table)
            db.Sql().Execute("DELETE FROM " + std::string(*table));
        for (const char* table : Tables)
            db.Sql().Execute("INSERT INTO " + std::string(table) + " SELECT * FROM fz_" + table);
        db.Sql().Execute("COMMIT");
        FUZZ_CHECK(host::WriteDeviceBlob(db.Sql(), Device, block));
    }

    TProjectState State() const
    {
        host::TProjectDatabase db(project_.ProjectPath());
        return ReadState(db.Sql());
    }

    // The device's block as the project holds it now.
    std::string Stored() const
    {
        host::TProjectDatabase db(project_.ProjectPath());
        return host::ReadDeviceBlob(db.Sql(), Device).value_or("");
    }

    testsupport::DeviceProject& Project() { return project_; }
    const TProjectState& Before() const { return state_; }
    const std::string& Block() const { return block_; }

private:
    mutable testsupport::DeviceProject project_;
    TProjectState state_;
    std::string block_;
};

TGolden& Golden()
{
    static TGolden golden;
    return golden;
}

// The object numbers of the block's communication-object records read whole.
std::set<std::int64_t> RecordedObjects(std::string_view block)
{
    std::set<std::int64_t> numbers;
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    if (!db)
        return numbers;
    const TRecordSectionRead read = ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize()));
    for (const auto& [key, record] : read.Records)
        if (record.Typ == DT_ETS_OBJEKT)
            numbers.insert(record.Param4);
    return numbers;
}

// The block's records read whole, by handle (the first of a handle); none without a DB section.
std::map<std::int32_t, TDatenStruktur> RecordsByHandle(std::string_view block)
{
    std::map<std::int32_t, TDatenStruktur> byHandle;
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    if (!db)
        return byHandle;
    TRecordSectionRead read = ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize()));
    for (auto& [key, record] : read.Records)
        byHandle.try_emplace(record.Handle, std::move(record));
    return byHandle;
}

// The Params of the records chained by Next from the owner's record, in chain order.
std::vector<std::vector<std::int32_t>> ChainParams(const std::map<std::int32_t, TDatenStruktur>& records,
                                                   std::int32_t owner)
{
    std::vector<std::vector<std::int32_t>> chain;
    std::set<std::int32_t> seen{owner};
    auto at = records.find(owner);
    while (at != records.end() && at->second.Next > 0) {
        at = records.find(at->second.Next);
        if (at == records.end() || !seen.insert(at->first).second)
            break;
        std::vector<std::int32_t> params;
        for (int n = 1; n <= TDatenStruktur::ParamCount; ++n)
            params.push_back(at->second.ParamAt(n));
        chain.push_back(std::move(params));
    }
    return chain;
}

// The owners of settings chains whose own record and every additional record below it are in
// the block as the sound block has them: the fuzzer did not touch their settings.
std::vector<std::int32_t> UntouchedChains(const std::map<std::int32_t, TDatenStruktur>& sound,
                                          const std::map<std::int32_t, TDatenStruktur>& block)
{
    const auto same = [&block](const TDatenStruktur& record) {
        const auto found = block.find(record.Handle);
        return found != block.end() && found->second.ToString() == record.ToString();
    };
    std::vector<std::int32_t> owners;
    for (const auto& [handle, record] : sound) {
        if (record.Typ == 0 || record.Next <= 0 || !same(record))
            continue;
        bool whole = true;
        for (const auto& [other, chained] : sound)
            if (chained.Parent == handle && chained.Typ == 0)
                whole = whole && same(chained);
        // Nothing else in the block may claim to belong to it either.
        for (const auto& [other, chained] : block)
            if (chained.Parent == handle && chained.Typ == 0 && !sound.contains(other))
                whole = false;
        if (whole)
            owners.push_back(handle);
    }
    return owners;
}

std::string SectionContent(std::string_view block, std::string_view name)
{
    const auto section = TBlobSection::Find(block, name);
    return section ? std::string(block.substr(section->ContentBegin, section->ContentSize())) : std::string();
}

// The failures without those of the block's agreement with the project's objects and with the
// objects its functions state, which the open of a block not read whole leaves as they were.
std::string WithoutObjectAgreement(const std::string& failures)
{
    std::string kept;
    std::size_t from = 0;
    while (from < failures.size()) {
        const std::size_t end = failures.find('\n', from);
        const std::string line = failures.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
        if (line.find("Projekt") == std::string::npos && line.find("verlangt") == std::string::npos
            && line.find("fehlt im Block") == std::string::npos)
            kept += line;
        from = end == std::string::npos ? failures.size() : end + 1;
    }
    return kept;
}

// The record lines of the block's DB section: where each begins and ends.
struct TLine {
    std::size_t Begin;
    std::size_t End;
};

std::vector<TLine> RecordLineSpans(std::string_view block)
{
    std::vector<TLine> lines;
    const auto db = TBlobSection::Find(block, DataBlockNames::SectionDB);
    if (!db)
        return lines;
    for (std::size_t from = db->ContentBegin; from < db->ContentBegin + db->ContentSize();) {
        std::size_t end = block.find('\n', from);
        if (end == std::string_view::npos || end > db->ContentBegin + db->ContentSize())
            end = db->ContentBegin + db->ContentSize();
        std::size_t stop = end;
        if (stop > from && block[stop - 1] == '\r')
            --stop;
        if (stop > from && block[from] != '#')
            lines.push_back({from, stop});
        from = end + 1;
    }
    return lines;
}

// The block with one of its settings chains damaged as a record line can be: a Next, Typ or
// Parent set to another record's handle or type (or 0), a line dropped, or a line copied under a
// new handle that nothing names. None when the block has no record line to change.
std::optional<std::string> ChainMutated(std::string_view block, std::minstd_rand& random)
{
    constexpr std::size_t TypField = 2;
    constexpr std::size_t ParentField = 3;
    constexpr std::size_t NextField = 5;
    const std::vector<TLine> lines = RecordLineSpans(block);
    if (lines.empty())
        return std::nullopt;
    std::vector<std::vector<std::string>> fields;
    for (const TLine& line : lines)
        fields.push_back(SplitCommaText(block.substr(line.Begin, line.End - line.Begin)));
    const auto any = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    const std::size_t at = any(lines.size());
    std::vector<std::string> changed = fields[at];
    // Only lines with a record's fields are changed, and lend their handle and type.
    std::erase_if(fields, [](const std::vector<std::string>& f) { return f.size() <= NextField; });
    if (changed.size() <= NextField || fields.empty())
        return std::nullopt;
    const std::string other = fields[any(fields.size())].front();
    std::string replacement;
    switch (random() % 6) {
    case 0:
        changed[NextField] = random() % 4 == 0 ? "0" : other;
        break;
    case 1:
        changed[TypField] = random() % 2 == 0 ? "0" : fields[any(fields.size())][TypField];
        break;
    case 2:
        changed[ParentField] = other;
        break;
    case 3:
        return std::string(block.substr(0, lines[at].Begin))
               + std::string(block.substr(std::min(block.size(), lines[at].End + 2)));
    default: {
        // A copy under a new handle, its chain ended: an unnamed record of the same owner.
        std::vector<std::string> copy = changed;
        copy.front() = std::to_string(9000 + random() % 1000);
        copy[NextField] = random() % 2 == 0 ? "0" : other;
        replacement = "\r\n" + JoinCommaText(copy);
        break;
    }
    }
    return std::string(block.substr(0, lines[at].Begin)) + JoinCommaText(changed) + replacement
           + std::string(block.substr(lines[at].End));
}

// A road of the person's on the open device, asked of the judge before and after: a road whose
// model the judge finds worse than before is refused, and leaves the project as it was; no road
// of the person's writes the block.
void PersonRoad(const char* name, TDeviceInstanzTalvo& device, const TGolden& golden,
                const std::function<void()>& steps)
{
    const std::string judgedBefore = device.DataJudge().OwnWriteRefusal();
    const TProjectState before = golden.State();
    const std::string block = golden.Stored();
    try {
        steps();
    } catch (const E_InstVerw&) {
        FUZZ_CHECK(golden.State() == before);
        return;
    }
    const std::string judged = device.DataJudge().OwnWriteRefusal();
    if (JudgeFindsMore(judged, judgedBefore)) {
        std::fprintf(stderr, "%s left a model the judge refuses:\n%s\n", name, judged.c_str());
        FUZZ_CHECK(golden.State() == before);
    }
    FUZZ_CHECK(golden.Stored() == block);
}

// The value of the device's own grid row of that tag chosen, as the grid's editor chooses it in
// the configuration window.
void ChooseSystemSwitch(TDeviceInstanz& device, int tag, int value)
{
    TDrawGridSE grid;
    device.GetDevice()->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    const int row = grid.FindRow(tag);
    if (row < 0)
        return;
    const TCell* cell = grid.GetCell(1, row);
    if (!cell || !cell->IsEditable())
        return;
    const std::vector<TComboWert>& choices = cell->Choices;
    const auto chosen =
        std::find_if(choices.begin(), choices.end(), [value](const TComboWert& c) { return c.Value == value; });
    if (chosen == choices.end())
        return;
    testsupport::ChooseInGrid(device, grid, row, static_cast<int>(chosen - choices.begin()));
}

// The writing roads a device opened from the block can take without a window: a function switch
// and the reset (roads of the person's), then the end's write of the block, which the backup
// carries too. A block the judge refuses is not written, and neither is a backup of it; a backup
// the judge lets pass is a copy the restore takes. Whether the block was written.
bool WritingRoads(TDeviceInstanzTalvo& device, const TGolden& golden)
{
    PersonRoad("the function switch", device, golden, [&device] {
        const auto* system = dynamic_cast<TTalvoSystem*>(device.GetDevice());
        ChooseSystemSwitch(device, TTalvoSystem::tagSzenenFunktion,
                           system && system->GetValueOfSzenenFunktion() == 1 ? 0 : 1);
    });
    PersonRoad("the reset", device, golden, [&device] {
        const std::unique_ptr<TUserRoad> road = device.Product().BeginUserRoad();
        if (device.Reset(false))
            static_cast<void>(road->Commit());
    });
    const std::string stored = golden.Stored();
    device.BlockStore().MakeBlob();
    const std::string made = device.BlobStream.Bytes();
    const std::string refusal = device.DataJudge().OwnWriteRefusal(made);
    if (refusal.empty() && device.BlockRead().Whole)
        FUZZ_CHECK(device.CopyJudge().CopySound(made));
    const TDeviceBlockStore::TStoreAnswer answer = device.BlockStore().StoreBlob();
    if (!refusal.empty()) {
        FUZZ_CHECK(answer.Result != TDeviceBlockStore::TStoreResult::Stored);
        FUZZ_CHECK(golden.Stored() == stored);
    }
    return answer.Result == TDeviceBlockStore::TStoreResult::Stored;
}

// The device's open from the block the project holds: whether it opened.
bool Opens(testsupport::ProjectDevice& device, TGolden& golden)
{
    device.Aligns = true;
    try {
        return device.GetDataFromServer(golden.Project().Window(), false);
    } catch (const E_InstVerw&) {
        return false;
    }
}

// The next open opens the block the program wrote.
void OpensAgain(TGolden& golden)
{
    const bool opened = Opens(*golden.Project().MakeDevice(Device), golden);
    if (!opened)
        std::fprintf(stderr, "the next open refused the block written\n");
    FUZZ_CHECK(opened);
}

} // namespace

// The configured device of the generated damages, on a project of its own.
testsupport::TDamageBench& Bench()
{
    static testsupport::TDamageBench bench;
    return bench;
}

// The block with one of the generated damages of one of its records: a field unreadable, beyond
// its width or unknown, a link dangling or elsewhere, a line gone or twice. None when the block
// has no record it applies to.
std::optional<std::string> GeneratedDamage(const std::string& block, std::minstd_rand& random)
{
    const std::vector<testsupport::TDamageRecord> records = testsupport::DamageRecords(block);
    if (records.empty())
        return std::nullopt;
    testsupport::TDamageCase c;
    c.Record = records[random() % records.size()];
    const std::vector<testsupport::TDamageKind> damages = testsupport::AllDamages();
    c.Damage = damages[random() % damages.size()];
    c.Field = static_cast<int>(random() % (testsupport::FieldCount + 1)) - 1;
    return testsupport::Damaged(block, c);
}

// One of the generated roads, chosen by the input, with the block: every invariant holds.
void GeneratedRoad(std::string_view block)
{
    const std::vector<testsupport::TRoad> roads = testsupport::AllRoads();
    const std::size_t hash = std::hash<std::string_view>{}(block);
    const testsupport::TRoad road = roads[hash % roads.size()];
    const int pair = static_cast<int>(hash / roads.size() % testsupport::KeyPairs) + 1;
    const std::string failures = Bench().RunRoad(road, pair, 0, std::string(block));
    if (!failures.empty())
        std::fprintf(stderr, "the generated road %s (pair %d):\n%s", testsupport::Name(road), pair, failures.c_str());
    FUZZ_CHECK(failures.empty());
}

// libFuzzer's own mutation of bytes; the corpus replay has none.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize)
    __attribute__((weak));

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    if (random() % 3 == 0) {
        const std::optional<std::string> damaged =
            GeneratedDamage(std::string(reinterpret_cast<const char*>(data), size), random);
        if (damaged && damaged->size() <= maxSize) {
            std::copy(damaged->begin(), damaged->end(), data);
            return damaged->size();
        }
    }
    if (random() % 2 == 0) {
        const std::optional<std::string> mutated =
            ChainMutated(std::string_view(reinterpret_cast<const char*>(data), size), random);
        if (mutated && mutated->size() <= maxSize) {
            std::copy(mutated->begin(), mutated->end(), data);
            return mutated->size();
        }
    }
    return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, maxSize) : size;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Posted messages travel on the Qt event loop, which needs an application object.
    static QCoreApplication application(*argc, *argv);
    Golden();
    Bench();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    GeneratedRoad(block);
    TGolden& golden = Golden();
    golden.Reset(block);
    auto device = golden.Project().MakeDevice(Device);
    const bool opened = Opens(*device, golden);
    const TProjectState& before = golden.Before();
    const TProjectState after = golden.State();
    if (!opened || size == 0) {
        FUZZ_CHECK(opened || after == before);
        return 0;
    }
    const std::set<std::int64_t> recorded = RecordedObjects(block);
    for (const auto& [number, active] : before.Objects) {
        const auto now = after.Objects.find(number);
        const bool stays = now != after.Objects.end() && now->second;
        // An object goes only on the word of a whole block that does not hold it.
        if (active && !stays)
            FUZZ_CHECK(device->BlockRead().Whole && !recorded.contains(number));
    }
    for (const auto& [number, active] : after.Objects) {
        const auto then = before.Objects.find(number);
        if (active && (then == before.Objects.end() || !then->second))
            FUZZ_CHECK(recorded.contains(number));
    }
    for (const auto& link : before.Links) {
        const auto now = after.Objects.find(link.first);
        if (!after.Links.contains(link))
            FUZZ_CHECK(now == after.Objects.end() || !now->second);
    }
    for (const auto& link : after.Links)
        if (!before.Links.contains(link))
            FUZZ_CHECK(recorded.contains(link.first));

    // What the device writes at the end of an edit (every data object written again) keeps the
    // block's compiler data and its character set as taken, and the settings of every function
    // the fuzzer did not touch.
    device->WriteAll();
    platform::TMemoryStream written;
    device->CopyStrukturDatenToDB(nullptr, &written);
    {
        const std::map<std::int32_t, TDatenStruktur> sound = RecordsByHandle(golden.Block());
        const std::map<std::int32_t, TDatenStruktur> now = RecordsByHandle(written.Bytes());
        for (const std::int32_t owner : UntouchedChains(sound, RecordsByHandle(block)))
            if (now.contains(owner))
                FUZZ_CHECK(ChainParams(now, owner) == ChainParams(sound, owner));
    }
    // The device's invariants: the lines set aside and the settings held come back as read, no
    // object number twice, every chain not held walks its layout; after a block read whole, the
    // block's objects are the project's and every function's.
    {
        std::string failures = ModelInvariantFailures(*device, block);
        if (!device->BlockRead().Whole)
            failures = WithoutObjectAgreement(failures);
        if (!failures.empty())
            std::fprintf(stderr, "%s", failures.c_str());
        FUZZ_CHECK(failures.empty());
    }
    FUZZ_CHECK(SectionContent(written.Bytes(), DataBlockNames::SectionCompData)
               == SectionContent(block, DataBlockNames::SectionCompData));
    const std::string charSet = SectionContent(block, DataBlockNames::SectionCharSet);
    if (!charSet.empty() && device->CharSetStream.Bytes() == charSet)
        FUZZ_CHECK(SectionContent(written.Bytes(), DataBlockNames::SectionCharSet) == charSet);
    const bool stored = WritingRoads(*device, golden);
    device.reset();
    if (stored)
        OpensAgain(golden);
    return 0;
}
