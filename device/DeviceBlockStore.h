#pragma once

#include "device/OwnWriteJudged.h"
#include "device/RecordSectionReader.h"
#include "records/DatenStruktur.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TDeviceInstanz;
class THostRoad;
class TWrittenRecordLines;

// The device's block as the model writes it and stores it in the project: the sections made from
// the model (MakeBlob), the records in the order a block holds them, the store over the block this
// model read or stored last (its write stamp) and what was said of it. Owned by the model whose
// block it stores.
class TDeviceBlockStore {
public:
    // Where the data block comes from and goes to (DataSrc).
    enum TDataSrc : std::uint8_t { dsFile = 0, dsDatabase = 1 };
    // Refused: the judge of the program's own writes (OwnWriteRefusal) refused the block.
    enum class TStoreResult { Stored, ChangedElsewhere, Failed, Refused };
    struct TStoreAnswer {
        TStoreResult Result = TStoreResult::Failed;
        // The write stamp of the block found in the project when another program had changed it.
        std::uint64_t FoundStamp = 0;
        // Why the judge refused the block (Refused).
        std::string Refusal;
    };

    explicit TDeviceBlockStore(TDeviceInstanz& model) : model_(model) {}

    // Gives back the memory of BlobStream while it holds the block the open read (the model is
    // made from it, and every save writes it anew); a block written since is kept.
    void ReleaseBlockRead();
    // BlobStream holds the block the open read (holds), or what is in it was written or emptied.
    void HoldBlockRead(bool holds) { holdsBlockRead_ = holds; }
    // The two halves of WriteBlob, for a caller that writes the same sections elsewhere too:
    // the device's sections written into BlobStream (only with a device data object), and
    // BlobStream stored with the information block. The block is stored only over the one this
    // model read or stored last (its write stamp is still StoredStamp), in the same write;
    // otherwise another program changed the device meanwhile and nothing is stored. Anything
    // but Stored comes after a message that names the cause.
    // With written, every record written into the block is handed to it, in line order.
    void MakeBlob(TWrittenRecordLines* written = nullptr);
    [[nodiscard]] TStoreAnswer StoreBlob();
    // StoreBlob as the last write of a road (outside/hostlink/HostRoad.h), which it commits: the
    // block is in the project only with the road's other writes, and the commit is its one sync.
    // Nothing is said: the caller tells the answer (TellStored) once the road has ended.
    [[nodiscard]] TStoreAnswer StoreBlobEndingRoad(THostRoad& road, TOwnWriteJudged judged = TOwnWriteJudged::No);
    // The message of an answer of StoreBlobEndingRoad that is not Stored.
    void TellStored(const TStoreAnswer& answer);
    // For a block that replaces the stored one whatever it holds (an import, a copy): takes the
    // write stamp of the block stored now as the one read. False when it cannot be read.
    bool ReadStoredStamp();
    // Overwrites the file named by the text setting fileKey with BlobStream when the bool
    // setting switchKey of the debug section is on and that file exists.
    void DumpBlobStream(std::string_view switchKey, std::string_view fileKey) const;

    // Hands every live record in the order a block holds them: a second record of a Handle,
    // written back unchanged, after the records in use, so that the next read takes the same
    // record as the first (the store orders records by System and Parent); none whose Handle has
    // no record in use any more.
    void EachRecordToWrite(const std::function<void(const TDatenStruktur&)>& each) const;
    // Whether the record stands where a second record of its Handle was read.
    bool IsSecondRecord(const TDatenStruktur& record) const;
    // Whether the block is the one MakeBlob made last (its bytes' hash).
    bool IsMadeBlob(std::string_view block) const;
    // The record section of such a block as a read of it finds it, taken from the model that
    // wrote it: its records as written where they read whole (the live records themselves), and
    // the others and its lines that read as none read from their text into kept.
    TRecordLines RecordsAsWritten(TRecordSectionRead& kept);

    // The write stamp of the device's block in the project, as last read or stored; every block
    // and backup written carries this plus one.
    std::uint64_t StoredStamp = 0;
    // Where the data block comes from and goes to: the project (dsDatabase) or a file.
    std::uint8_t DataSrc = dsDatabase;
    // While MakeBlob(&written) runs: what the serializer hands every record it writes into the
    // block to (TWrittenRecordLines::Take), then says whole; null otherwise.
    TWrittenRecordLines* RecordsBeingWritten = nullptr;

private:
    // StoreBlob's write, without a word; a block the judge refuses (OwnWriteRefusal) is not
    // written.
    TStoreAnswer StoreBlobQuietly(TOwnWriteJudged judged = TOwnWriteJudged::No);

    TDeviceInstanz& model_;
    // BlobStream holds the block of the last open, no save has written it since.
    bool holdsBlockRead_ = false;
    std::optional<std::uint64_t> madeBlobHash_;
};
