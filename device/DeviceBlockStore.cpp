// The device's block as the model makes it and stores it in the project, over the block it read
// or stored last.

#include "device/DeviceBlockStore.h"

#include "device/BlockHash.h"
#include "device/BlockRecordWriter.h"
#include "device/DataModuleServices.h"
#include "device/DeviceDataJudge.h"
#include "device/DeviceInstanz.h"
#include "device/WriteStamp.h"
#include "device/WrittenRecordLines.h"
#include "outside/datacore/DataBasis.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/FileIo.h"
#include "platform/UiService.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"

#include <array>
#include <limits>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr char DefaultBlobDumpFile[] = "ReadBlob.txt";
// Shown after the host refuses the block, ahead of the judge's reasons.
constexpr char BlockNotWrittenText[] = "Die Daten wurden nicht in die ETS-Datenbank geschrieben.";

} // namespace

// Swapping with a fresh stream empties BlobStream; the bytes of the block read go with none at the
// end of the method.
void TDeviceBlockStore::ReleaseBlockRead()
{
    if (!holdsBlockRead_)
        return;
    platform::TMemoryStream none;
    std::swap(model_.BlobStream, none);
    holdsBlockRead_ = false;
}

// Without a device nothing is made. BlobStream then holds a made block, not one read, so
// ReleaseBlockRead leaves it alone.
void TDeviceBlockStore::MakeBlob(TWrittenRecordLines* written)
{
    if (!model_.Device)
        return;
    holdsBlockRead_ = false;
    // The device object writes itself into its own record first, so that the block carries its
    // current state.
    model_.Device->Write(*model_.GetDatenSatz(model_.Device));
    // The serializer sees written only for this pass.
    struct TWrittenScope {
        TWrittenRecordLines*& Slot;
        ~TWrittenScope() { Slot = nullptr; }
    };
    RecordsBeingWritten = written;
    const TWrittenScope scope{RecordsBeingWritten};
    model_.CopyStrukturDatenToDB(nullptr, &model_.BlobStream);
    // The hash lets IsMadeBlob recognise this exact block later.
    madeBlobHash_ = BlockHash(model_.BlobStream.Bytes());
}

TDeviceBlockStore::TStoreAnswer TDeviceBlockStore::StoreBlob()
{
    TStoreAnswer answer = StoreBlobQuietly();
    TellStored(answer);
    return answer;
}

TDeviceBlockStore::TStoreAnswer TDeviceBlockStore::StoreBlobEndingRoad(THostRoad& road, TOwnWriteJudged judged)
{
    // StoreBlobQuietly moves StoredStamp to the new block's stamp on success, so the earlier stamp
    // is kept here in case the road's commit fails.
    const std::uint64_t readStamp = StoredStamp;
    TStoreAnswer answer = StoreBlobQuietly(judged);
    // Anything short of Stored drops the road, so none of its changes stay.
    if (answer.Result != TStoreResult::Stored) {
        road.Drop();
        return answer;
    }
    if (!road.Commit()) {
        answer.Result = TStoreResult::Failed;
        StoredStamp = readStamp; // the block stored before is still the one
    }
    return answer;
}

TDeviceBlockStore::TStoreAnswer TDeviceBlockStore::StoreBlobQuietly(TOwnWriteJudged judged)
{
    TStoreAnswer answer;
    // Only a write not judged already goes to the judge. A non-empty refusal stops the store
    // before the host is asked.
    if (model_.Device && judged == TOwnWriteJudged::No) {
        answer.Refusal = model_.roadJudge_.StoreRefusal(model_.BlobStream.Bytes());
        if (!answer.Refusal.empty()) {
            // The road the block would end is refused whole, and free before anyone is told.
            if (TEts2Cdi* link = model_.GetEts2Cdi(); link && link->InChanges())
                link->FailChanges();
            answer.Result = TStoreResult::Refused;
            return answer;
        }
    }
    if (model_.Device) {
        // The host's header and the block go in one after the other, without a copy of the two.
        const std::string header = model_.GetBlobInfoString();
        const std::array<std::string_view, 2> block{header, model_.BlobStream.Bytes()};
        TEts2Cdi* link = model_.GetEts2Cdi();
        const std::uint64_t readStamp = StoredStamp;
        // Reads the write stamp of what the host holds now, from the whole block or only its head.
        // It records the stamp in FoundStamp and answers whether it equals the stamp of the block
        // read or stored last. Without a readable stamp it answers nothing.
        const auto unchanged = [&answer, readStamp](const host::TStoredHead& stored) -> std::optional<bool> {
            const std::optional<std::uint64_t> found =
                stored.Whole ? ReadWriteStamp(stored.Bytes) : ReadWriteStampFromHead(stored.Bytes);
            if (!found)
                return std::nullopt;
            answer.FoundStamp = *found;
            return *found == readStamp;
        };
        // Header and block together must fit an int32 size. Otherwise, like a Failed write, Result
        // stays as TStoreAnswer starts it.
        if (link
            && header.size() + block[1].size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            switch (link->BlobWriteIf(block, model_.EtsDeviceId, unchanged)) {
            case TEts2Cdi::TBlobWriteResult::Stored:
                answer.Result = TStoreResult::Stored;
                break;
            case TEts2Cdi::TBlobWriteResult::Changed:
                answer.Result = TStoreResult::ChangedElsewhere;
                break;
            case TEts2Cdi::TBlobWriteResult::Failed:
                break;
            }
        }
        if (answer.Result == TStoreResult::Stored) {
            // The next store compares the host's block against the stamp of this one.
            StoredStamp = ReadWriteStamp(model_.BlobStream.Bytes());
            // The block stored passed the judge with the model as it stands: the outermost road
            // that stores it is judged by that (the model's last change is the one stored).
            if (link != nullptr && link->InOutermostChanges())
                model_.roadJudge_.RoadEndsJudged();
        }
    }
    return answer;
}

void TDeviceBlockStore::TellStored(const TStoreAnswer& answer)
{
    // One message for each kind of failure. The dump below runs after every store of a device,
    // whatever its result.
    if (answer.Result == TStoreResult::ChangedElsewhere)
        platform::MessageBox(TextChangedSinceRead, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    else if (answer.Result == TStoreResult::Refused)
        platform::MessageBox(TDeviceDataJudge::OwnWriteRefusalText(BlockNotWrittenText, answer.Refusal),
                             Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    else if (answer.Result != TStoreResult::Stored)
        platform::MessageBox(WithWriteFailure(Spredit::Text9096, model_.GetEts2Cdi()), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    if (model_.Device)
        DumpBlobStream(KEY_WRITESAVEBLOB, KEY_SAVEBLOB);
}

bool TDeviceBlockStore::ReadStoredStamp()
{
    TEts2Cdi* link = model_.GetEts2Cdi();
    const char* data = nullptr;
    std::int32_t size = 0;
    // False when there is no host link or the read fails; StoredStamp is then left unchanged.
    if (!link || !link->BlobRead(data, size, model_.EtsDeviceId))
        return false;
    StoredStamp = ReadWriteStamp(std::string_view(data, static_cast<std::size_t>(size)));
    link->ReleaseBlob();
    return true;
}

// Records in use are handed on first. Second records are handed on only afterwards, and only when
// a record in use of the same handle was handed on. For example, a second record of handle 7 is
// written only if handle 7's record in use was written. inUse is filled only when second records
// exist, since otherwise later stays empty.
void TDeviceBlockStore::EachRecordToWrite(const std::function<void(const TDatenStruktur&)>& each) const
{
    std::vector<const TDatenStruktur*> later;
    std::unordered_set<std::int32_t> inUse; // the handles of the records in use, when there are second ones
    for (const auto& [system, table] : model_.SystemMaps)
        for (const auto& [parent, record] : table) {
            if (IsSecondRecord(record)) {
                later.push_back(&record);
                continue;
            }
            if (!model_.SecondRecordPlaces.empty())
                inUse.insert(record.Handle);
            each(record);
        }
    // Written without its record in use (a chain written anew under new handles, a function
    // deleted), a second record would be the one the next read takes.
    for (const TDatenStruktur* record : later)
        if (inUse.contains(record->Handle))
            each(*record);
}

bool TDeviceBlockStore::IsSecondRecord(const TDatenStruktur& record) const
{
    // The empty check spares a set lookup for each record in the common case.
    return !model_.SecondRecordPlaces.empty()
           && model_.SecondRecordPlaces.contains({record.System, record.Parent, record.Handle, record.Typ});
}

bool TDeviceBlockStore::IsMadeBlob(std::string_view block) const
{
    // False before any MakeBlob; otherwise true only when the block's hash equals the made
    // block's.
    return madeBlobHash_ && BlockHash(block) == *madeBlobHash_;
}

// Runs the block writer over the records to write without touching BlobStream and gathers their
// lines in written. A record is counted as present only when the model finds it by its system and
// handle. Finish fills kept.
TRecordLines TDeviceBlockStore::RecordsAsWritten(TRecordSectionRead& kept)
{
    TWrittenRecordLines written;
    const TBlockRecordWriter writer(model_.HeldSettings, model_.SetAsideLines,
                                    [this](const TDatenStruktur& record) { return IsSecondRecord(record); });
    writer.EachRecord(
        [this](const TBlockRecordWriter::TEach& each) { EachRecordToWrite(each); },
        [this](const TDatenStruktur& record) { return model_.FindDatenSatz(record.System, record.Handle) != nullptr; },
        [&written](const TDatenStruktur& record) { written.Take(record); });
    return written.Finish(model_.SetAsideLines, kept);
}

// Dumps the block only when the debug switch under switchKey is on and the named file,
// ReadBlob.txt by default, already exists. An empty name or a missing file writes nothing.
void TDeviceBlockStore::DumpBlobStream(std::string_view switchKey, std::string_view fileKey) const
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return;
    const std::string settingsFile = dataModule->GetIniFileName();
    const TMyRegistry registry = TDataModuleServices::SettingsStore();
    bool on = false;
    registry.ReadIniBool(settingsFile, SECTION_DEBUG, switchKey, false, on);
    if (!on)
        return;
    std::string dumpFile;
    registry.ReadIniString(settingsFile, SECTION_DEBUG, fileKey, DefaultBlobDumpFile, dumpFile);
    if (dumpFile.empty() || !platform::IsFile(dumpFile))
        return;
    try {
        model_.BlobStream.SaveToFile(dumpFile);
    } catch (const std::system_error&) {
        // A debugging aid: a dump that cannot be written changes nothing else.
    }
}
