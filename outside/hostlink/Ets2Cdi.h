#pragma once

#include "outside/hostlink/HostTransaction.h"
#include "outside/hostlink/RoadJudge.h"
#include "outside/hostlink/HostRecords.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/LogFolder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace host {
class TProjectDatabase;
class TSqlStatement;
class TSqlTransaction;
enum class TObjectFlag;
} // namespace host

// The link to the host: reads the records of its project database, the devices' data blocks
// and the host information, straight from the project file. A link whose file cannot be opened
// answers every call with a failure (DAL_ERR, false).
//
// Reads (DalGet…): mode DAL_GET_FIRST starts the iteration of that record kind with the given
// id and filters, DAL_GET_NEXT continues it (with the filters of its start), DAL_GET_BY_ID reads
// the first matching record and leaves the iteration alone. DAL_ANY (-1) in an id or filter
// matches anything. Records come in ascending id order. The record is touched only when the
// answer is DAL_OK. An iteration whose reads follow each other without another call of the link
// between them reads the project as it was at its first read, as one statement; after any other
// call it goes on after its last record in the project as it is then.
class TEts2Cdi {
public:
    // The project under the program's name of its file.
    explicit TEts2Cdi(const std::string& databasePath);
    // The project under the file system's name of its file (as the host names it): a name that
    // Windows-1252 cannot hold opens all the same.
    struct TFileOnDisk {
        std::string Name;
    };
    explicit TEts2Cdi(const TFileOnDisk& databaseFile);
    virtual ~TEts2Cdi();
    TEts2Cdi(const TEts2Cdi&) = delete;
    TEts2Cdi& operator=(const TEts2Cdi&) = delete;

    bool IsConnected() const { return db_ != nullptr; }
    // Why the last write into the project failed, in the user's words (German); empty when it
    // is not known or the last write succeeded.
    const std::string& WriteFailure() const { return writeFailure_; }
    // The last write failed for a cause that refuses every write into the project for now, not
    // that one's alone: another writer's lock past the wait, a full disk, a project that cannot
    // be written. False when the last write succeeded.
    bool WritesRefused() const { return writesRefused_; }
    // The project file the link reads, in the program's text (what Windows-1252 lacks shows as
    // '?'); empty when it has none open.
    const std::string& ProjectPath() const { return projectPath_; }
    // The same file under the file system's name; empty when it has none open.
    const std::string& ProjectFile() const { return projectFile_; }

    // The reads from here to EndReadSnapshot (of records, blocks and host information) share one
    // read transaction, begun at the first of them: they see the project as it was then and take
    // its locks once. A write of the link ends the transaction first; a read after it begins the
    // next. Nothing that waits for the user may come between the two calls.
    void BeginReadSnapshot();
    void EndReadSnapshot();

    // The writes from here to CommitChanges share one write transaction: they are in the
    // project all together, or after DropChanges (or a commit that failed) none of them. Reads in
    // between see them. The transaction begins with the first write (taking the write lock,
    // waiting for another writer up to the busy time-out), so a question asked before it holds
    // nothing; nothing that waits for the user may come after it. Changes begun within changes
    // are a step of them (a savepoint): its drop takes back its own writes only. A write that
    // fails within changes fails them all: their writes are taken back at once, the writes after
    // it are refused and every commit up to the outermost answers false. False when there is no
    // project.
    bool BeginChanges();
    // Ends the innermost changes; false when their writes are not in the project (taken back).
    bool CommitChanges();
    void DropChanges();
    // A write that the program refused before it reached the project fails the open changes as a
    // failed write does: their writes are taken back at once (the project is not held while the
    // user is told), and every commit up to the outermost answers false.
    void FailChanges();
    // Changes are open (begun, not yet committed or dropped).
    bool InChanges() const { return transaction_.Open(); }
    // The changes open are the outermost: none open within others.
    bool InOutermostChanges() const { return transaction_.Outermost(); }
    // The judge of what the outermost changes leave: told when they begin, asked before they are
    // committed (whether they wrote or not); its refusal takes them back (their commit answers false, and
    // RoadRefusal says why). None: nobody judges. The judge must outlive its registration.
    void SetRoadJudge(TRoadJudge* judge) { roadJudge_ = judge; }
    TRoadJudge* RoadJudge() const { return roadJudge_; }
    // Why the judge refused the outermost changes last committed; empty when it did not.
    const std::string& RoadRefusal() const { return roadRefusal_; }
    // The project's write transaction is open: the write lock is held.
    bool HoldsWriteLock() const;

    // The project as this link sees it, as a mark that changes with every change of it: a write
    // of the link's (one taken back too) or a commit of another connection. Two equal marks say
    // that the project has not changed between them; none when the link cannot tell (no project,
    // open changes, whose reads see writes that may yet be taken back).
    struct TProjectMark {
        std::int64_t OwnChanges = 0;
        std::int64_t OthersCommits = 0;
        bool operator==(const TProjectMark&) const = default;
    };
    virtual std::optional<TProjectMark> ProjectMark();
    // A write within the open changes failed: they are taken back.
    bool ChangesFailed() const { return transaction_.Failed(); }

    // Ends every read of the project the link still holds open (a walk that was not read to its
    // end; not a snapshot that is still wanted): the next read of a walk goes on after its last
    // record. Called when a step of the program has ended, so that no read outlasts its step.
    void ReleaseReads();
    // Ends the link's reads and gives the pages its connection cached back to the heap when they
    // are many (as a large block's): after a read of many records that the program has taken into
    // its own structures. A few stay for the next reads and writes.
    void ReleaseCachedPages();
    // Ends the link's reads and has the project's log folded back into its file and started
    // again, from a connection and a thread of its own (host::TLogFolder): the link goes on at
    // once, and no one is waited for; a fold that another connection kept from its end stays due.
    void FoldLog();
    // The link's commits have written into the project's log since it was last folded: SQLite
    // never folds it inside a commit of the link's (a fold in the commit would keep the person
    // waiting for its syncs); the link's owner has it folded when idle.
    bool LogHoldsWrites() const;
    // Stops a fold of the log that runs and drops one asked for (it stays due): the host or the
    // person comes, and nobody meets the fold.
    void YieldFold();
    // The link's commits into the log so far, and the log as the last of them left it.
    struct TLogWritesNote {
        std::uint64_t Commits = 0;
        std::optional<host::TLogFolder::TLogHead> Log; // none: not known
    };

    virtual int DalGetProjectData(int mode, std::int32_t id, DAL_PROJECT* record);
    virtual int DalGetAreaData(int mode, std::int32_t id, std::int32_t projectId, DAL_AREA* record);
    virtual int DalGetLineData(int mode, std::int32_t id, std::int32_t areaId, DAL_LINE* record);
    virtual int DalGetDeviceData(int mode, std::int32_t id, std::int32_t lineId, std::int32_t productId,
                                 std::int32_t programId, std::int32_t projectId, DAL_DEVICE* record);
    virtual int DalGetDeviceObjectData(int mode, std::int32_t id, std::int32_t deviceId, DAL_DEVICE_OBJECT* record);
    virtual int DalGetDeviceParamData(int mode, std::int32_t id, std::int32_t deviceId, DAL_DEVICE_PARAM* record);
    virtual int DalGetParameterData(int mode, std::int32_t id, std::int32_t programId, std::int32_t displayOrder,
                                    DAL_PARAMETER* record);
    virtual int DalGetCommunicationObjectData(int mode, std::int32_t id, std::int32_t parameterId,
                                              std::int32_t programId, DAL_COMM_OBJECT* record);
    virtual int DalGetMaingroupData(int mode, std::int32_t id, std::int32_t projectId, DAL_MAINGROUP* record);
    virtual int DalGetMiddlegroupData(int mode, std::int32_t id, std::int32_t mainGroupId, DAL_MIDDLEGROUP* record);
    virtual int DalGetSubgroupData(int mode, std::int32_t id, std::int32_t middleGroupId, DAL_SUBGROUP* record);
    // Appends every sub group of the project in the order of a walk from the first, read in one
    // pass (the same records as that walk): DAL_END when all were read, DAL_ERR when the host failed.
    virtual int DalGetEverySubgroup(std::vector<DAL_SUBGROUP>& records);
    virtual int DalGetSubgroupToObjectData(int mode, std::int32_t id, std::int32_t subGroupId,
                                           std::int32_t deviceObjectId, DAL_SUB_TO_OBJECT* record);

    // The device's data block. True with size 0: the device has no block yet; false: unreadable
    // (no such device, database error). The bytes stay the link's and are valid until the next
    // BlobRead: copy them at once, never free them.
    virtual bool BlobRead(const char*& data, std::int32_t& size, std::int32_t deviceId);
    // Gives back the bytes of the last BlobRead once they are copied (a large block's pages in the
    // connection's cache with them); its data are no longer valid.
    void ReleaseBlob();
    // Replaces the device's data block; false when it was not stored.
    virtual bool BlobWrite(const char* data, std::int32_t size, std::int32_t deviceId);
    enum class TBlobWriteResult { Stored, Changed, Failed };
    // Replaces the device's data block with the parts, one after the other, only when the block
    // stored now (empty when there is none) passes the check, which runs under the write lock: no
    // other writer comes between. Changed when the check refused; Failed when the block was not
    // stored for another reason.
    virtual TBlobWriteResult BlobWriteIf(std::span<const std::string_view> parts, std::int32_t deviceId,
                                         const host::TStoredCheck& storedStill);

    // False when the host information is not available.
    virtual bool GetEtsInfo(tagETSINFO& info);
    // A value of the host's profile; false, value unchanged, when the key is not there or the
    // profile cannot be read.
    virtual bool GetProfileString(const std::string& section, const std::string& key, std::string& value);
    // False when the profile cannot answer for the key at all (not even "missing").
    virtual bool ProfileReadable(const std::string& section, const std::string& key);
    // Stores the value under the key; false when it was not stored.
    virtual bool SetProfileString(const std::string& section, const std::string& key, const std::string& value);
    // Gives control back to the host at the end of an edit, with 1 when the data were
    // accepted and 0 when they were discarded; meanwhile (if any) runs once, while the host takes
    // the return in. False when the host was not told: without a host attached (offline) always.
    virtual bool ReturnToEts(int result, const std::function<void()>& meanwhile);

    // Links the device object to the group address: CO_LINK_FAILED (no such object or address,
    // database error), CO_LINK_TYPE_UNFIT (the address carries objects of another type), else
    // linked. With the option 1 (the editor's own links: (1, true, false, true)) the link made or
    // found becomes the one the object sends on and the object's other links stop sending; with
    // any other (the import's -1) it sends only when none of the object's links sends yet. The
    // three flags are the host's; the link needs none of them.
    virtual std::int32_t CoLinkObjectToSubGroup(std::int32_t deviceObjectId, std::int32_t subGroupId,
                                                std::int16_t option, bool option1, bool option2, bool option3);
    // True when the link was removed; false when there was none or on a database error. A
    // removed link that was sending leaves the object's first remaining link sending. The flag
    // is the host's option; the editor passes true.
    virtual bool CoUnlinkObjectFromSubGroup(std::int32_t deviceObjectId, std::int32_t subGroupId, bool option);
    // Makes the group address main/middle/sub of the project, or finds it (its name then stays),
    // with main and middle groups made as needed: its sub-group id, or -1 when it cannot be made
    // (part out of range, no such project, database error). The name is Windows-1252 text.
    virtual std::int32_t CoCreateGroupAddress(std::int32_t projectId, std::int16_t main, std::int16_t middle,
                                              std::int16_t sub, const std::string& name);

    // Sets the device parameter to the value; the device's objects follow it: those of the
    // parameter's other values go with their links, those of the new value come. The two flags
    // are the host's options; the editor passes (false, false). CO_PARAMETER_FAILED when there
    // is no such device parameter or the database fails.
    virtual std::int32_t CoSetDeviceParameterValueLong(std::int32_t deviceParamId, std::int32_t value, bool option1,
                                                       bool option2);

    // Single fields: SQL_DONE, or SQL_FAILED when there is no such link or device object or the
    // database fails. The send flag of one link changes alone.
    virtual int SqlSetSubGroupToObjectSendFlag(std::int32_t linkId, bool sending);
    virtual int SqlSetDeviceObjectCommFlag(std::int32_t deviceObjectId, bool value);
    virtual int SqlSetDeviceObjectReadFlag(std::int32_t deviceObjectId, bool value);
    virtual int SqlSetDeviceObjectWriteFlag(std::int32_t deviceObjectId, bool value);
    virtual int SqlSetDeviceObjectTransFlag(std::int32_t deviceObjectId, bool value);
    virtual int SqlSetDeviceObjectUpdateFlag(std::int32_t deviceObjectId, bool value);

private:
    // A kind's prepared queries: its walks with filters, its walks of every record (no filter
    // to test on each row) and its reads by id.
    enum class TQuery { Walk, WalkAll, ById };

    struct TCursor {
        bool Open = false;
        std::vector<std::int32_t> Filters;
        TQuery Query = TQuery::Walk;
        unsigned Mask = 0; // the filters of its start that narrow the records
        std::int64_t LastId = 0;
        // The walk statement of the kind stands after LastId: no other call of the link came
        // between two reads of the walk. Otherwise the next read runs it anew after LastId.
        bool Walking = false;
    };

    template <class TRecord>
    int Read(TDalKind kind, int mode, std::initializer_list<std::int32_t> filters, TRecord* record);
    // Appends every record of the kind, as a walk from the first without filters reads them.
    template <class TRecord>
    int ReadEvery(TDalKind kind, std::vector<TRecord>& records);
    // Runs a write on the database; the answer of failure when there is none or it throws.
    template <class TAnswer, class TWrite>
    TAnswer Write(TAnswer failure, const TWrite& write);
    // Notes why a write failed (see WriteFailure).
    void NoteWriteFailure(const std::exception_ptr& failure, int waitedMs);
    int SetObjectFlag(std::int32_t deviceObjectId, host::TObjectFlag flag, bool value);
    // Resets the statement a walk holds: the next read of any kind sees the project as it is.
    void ReleaseWalk();
    // A snapshot is wanted, or open changes have not written yet: their reads share one
    // transaction until the first write.
    bool SnapshotWanted() const;
    // Begins the snapshot's transaction when one is wanted and none runs.
    void EnterSnapshot();
    // Ends the snapshot's transaction, if one runs (a snapshot stays wanted).
    void LeaveSnapshot();
    // The prepared statement of a kind's query with the filters of the mask, made on first use.
    host::TSqlStatement& Statement(TDalKind kind, TQuery query, unsigned mask);

    std::unique_ptr<host::TProjectDatabase> db_;
    std::string projectPath_;
    std::string projectFile_;
    std::array<TCursor, DalKindCount> cursors_;
    std::map<std::tuple<TQuery, TDalKind, unsigned>, std::unique_ptr<host::TSqlStatement>> statements_;
    std::unique_ptr<host::TSqlStatement> addressTexts_; // a device object's group addresses
    int heldWalk_ = -1; // the kind whose walk statement stands after its cursor; -1 = none
    bool snapshotWanted_ = false;
    std::unique_ptr<host::TSqlTransaction> snapshot_;
    // The open changes' transaction and savepoints.
    THostTransaction transaction_;
    TRoadJudge* roadJudge_ = nullptr;
    std::string roadRefusal_;
    std::string blob_;
    std::string writeFailure_;
    bool writesRefused_ = false;
    // The link's commits that wrote into the log, counted by SQLite's hook after each.
    TLogWritesNote logWrites_;
    std::unique_ptr<host::TLogFolder> folder_;
};

// The message followed by why the link's last write failed, when that is known.
std::string WithWriteFailure(const std::string& message, const TEts2Cdi* link);
