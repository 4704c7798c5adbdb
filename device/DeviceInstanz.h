#pragma once

#include "device/BlockMarks.h"
#include "device/BlockOpen.h"
#include "device/BlockReadState.h"
#include "device/ChainLayoutFitting.h"
#include "device/CharSetVersion.h"
#include "device/ConfigWindowServices.h"
#include "device/CopyVerdicts.h"
#include "device/DeviceCopyJudge.h"
#include "device/DataBlockNames.h"
#include "device/DataObjectRegistry.h"
#include "device/DeviceBackupNames.h"
#include "device/DeviceBlockStore.h"
#include "device/DeviceData.h"
#include "device/DeviceDataJudge.h"
#include "device/DeviceHostReader.h"
#include "device/DeviceHostRecords.h"
#include "device/DeviceObjectReads.h"
#include "device/DeviceRoadJudge.h"
#include "records/DatenManager.h"
#include "records/DatenStruktur.h"
#include "device/GrpAdrMainNodes.h"
#include "device/GrpAdrNumbers.h"
#include "device/GrpAdrSubNodes.h"
#include "device/GrpAdrNodes.h"
#include "device/HeldFunctions.h"
#include "device/KeptDeviceObjects.h"
#include "device/MainWindowServices.h"
#include "device/ModelMessageTarget.h"
#include "device/NoProductRules.h"
#include "device/ObjectClaims.h"
#include "device/OpenDamage.h"
#include "device/OwnWriteJudged.h"
#include "device/ProjectObjectLinks.h"
#include "device/RecDeviceEtsInfo.h"
#include "device/RecGroupAddress.h"
#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "device/RecordStore.h"
#include "device/SoundCopies.h"
#include "device/UserRoad.h"
#include "device/WrittenRecordLines.h"
#include "outside/addrlink/GrpAdrOrdner.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "outside/hostdata/DalObjectInfo.h"
#include "outside/hostdata/EtsGruppenAdressen.h"
#include "outside/hostlink/HostRecords.h"
#include "outside/viewkit/CharacterMap.h"
#include "platform/MemoryStream.h"
#include "platform/WindowMessages.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class TDataBasis;
class TEibHandle;
struct TBlockFindings;
class THeldGuard;
class TEts2Cdi;
class TAddrlinkFactory;
class TEtsDeviceParam;
class TEtsObjekt;
class TEtsProgressDialog;
class THostReadSnapshot;
class THostRoad;
class TObjektBasis;
struct RecObjektFlag;
struct RecObjektFlagsLesen;
struct tagRecDatenTransport;
struct tagWmUserDevice;

// The model of the one host device being edited: its records, filed live by System and Parent
// and copied at load time by Handle, Parent and Typ; its data objects, registered and owned by
// Handle; its handle table; the text streams of its data block with the names and tags of the
// sections; its host record and the paths of its files. The product's device model derives
// from it and supplies the pure operations.
class TDeviceInstanz {
    // The device's one live data (records, data objects, held settings, lines set aside, held
    // guard); the members below that name its parts refer into it. It never moves.
    TDeviceData data_;
    // Where the model's data objects send their requests (ModelWindow).
    TModelMessageTarget requestTarget_{*this, [this] { return MainForm ? MainForm->GetHandle() : 0; }};
    // The judge of the roads on the model's link, while the link names it (RoadJudge).
    TDeviceRoadJudge roadJudge_{*this};
    // The roads that read a copy, and the parts of the judge that read or build one (CopyJudge).
    TDeviceCopyJudge copyJudge_{*this};
    friend class TDeviceCopyJudge;
    // The objects' links and flags read from the project, the sending link followed (ProjectLinks).
    TProjectObjectLinks projectLinks_{*this};
    friend class TProjectObjectLinks;
    // The reads of the device's own records in the project.
    TDeviceHostReader hostReader_{*this};
    friend class TDeviceHostReader;
    // The main-group nodes over the project's main groups.
    TGrpAdrMainNodes mainNodes_{*this};
    friend class TGrpAdrMainNodes;
    // The middle- and sub-group nodes below them.
    TGrpAdrSubNodes subNodes_{*this};
    friend class TGrpAdrSubNodes;
    // The addresses of sub groups as text and number (GrpAdrNumbers).
    TGrpAdrNumbers grpAdrNumbers_{*this};
    friend class TGrpAdrNumbers;
    // What the open found of the block the model was last built from (BlockRead).
    TBlockReadState blockRead_;
    // The names of the device's backups (BackupNames), formed with the model.
    TDeviceBackupNames backupNames_;
    friend class TDeviceObjectReads;
    // The functions whose settings are held, as a change sees them (HeldFunctions).
    THeldFunctions heldFunctions_{*this};
    friend class THeldFunctions;
    friend class TSoundCopies;
    friend class TOpenDamage;
    // The open of the device (GetDataFromServer), and the damage of the block it reads (Open).
    TBlockOpen blockOpen_{*this};
    friend class TBlockOpen;
    // The one judge of the device's data, and the doors of the program's own writes (DataJudge).
    TDeviceDataJudge dataJudge_{*this};
    friend class TDeviceDataJudge;
    // The block as the model makes and stores it (BlockStore).
    TDeviceBlockStore blockStore_{*this};
    friend class TDeviceBlockStore;

public:
    using TSystemTable = TRecordStore::TSystemTable;
    using TIteratorPair = TRecordStore::TIteratorPair;
    // The load-time tables (see TDeviceData): records come in ascending Typ as a rule, and a list
    // walks fastest.
    using THandleMap = TDeviceData::THandleMap;
    using TTypMap = TDeviceData::TTypMap;
    using TCharTable = TCharacterMap;
    using TRecordTable = TDatenManager<TDatenStruktur>;

    // Copies the host record (an all-zero one when there is none) and keeps the two windows.
    // Forms the backup folder below the data module's program folder and creates it; without a
    // data module both backup paths stay empty. Reads nothing from the project database.
    TDeviceInstanz(TMainWindowServices* mainForm, const DAL_DEVICE* device, TConfigWindowServices* window);
    TDeviceInstanz(const TDeviceInstanz&) = delete;
    TDeviceInstanz& operator=(const TDeviceInstanz&) = delete;

    // The window handle of the model's data objects: the model answers their requests, and hands
    // every other message on to the main window (none for a model without one).
    platform::HWND ModelWindow() const { return requestTarget_.Handle(); }
    // The model as the judge of every road on its link, for whoever makes it the edited one
    // (TEts2Cdi::SetRoadJudge).
    TDeviceRoadJudge& RoadJudge() { return roadJudge_; }
    // The roads that read a copy of the device, each a thin caller of Judge.
    TDeviceCopyJudge& CopyJudge() { return copyJudge_; }
    // What the open found of the block the model was last built from (or the device made).
    TBlockReadState& BlockRead() { return blockRead_; }
    // The open of the device: the damage of the block it reads, the parameters it read.
    TBlockOpen& Open() { return blockOpen_; }
    // The one judge of the device's data against the project, and the doors of its own writes.
    TDeviceDataJudge& DataJudge() { return dataJudge_; }
    // The device's block as the model makes it and stores it in the project.
    TDeviceBlockStore& BlockStore() { return blockStore_; }

    // --- Virtual interface, in the order of its slots ---

    virtual bool DeviceRessourceCheckVerbindungen(std::int32_t subGroupId, bool check) = 0;
    // Takes the identification value of a communication object; answers true.
    virtual bool SetObjIdent(std::int8_t ident);
    // Frees the handle table, every registered data object (through its virtual destructor),
    // every record and the parameter access object.
    virtual ~TDeviceInstanz();
    virtual int CreateNewDevice(platform::HWND mainWindow) = 0;
    // Requests of data objects; the answer is read as a byte: 1 = done, 0 = not done.
    virtual std::uint8_t UserDeviceMessage(platform::HWND mainWindow, tagWmUserDevice* request) = 0;
    virtual std::uint8_t WmUserDatenTransport(platform::HWND mainWindow, tagRecDatenTransport* request) = 0;
    virtual std::string GetVersion() const = 0;
    virtual std::string GetDeviceName() const = 0;
    virtual int VersionCheck(TRecordTable* records, const std::string& storedVersion, bool withMessages) = 0;
    virtual bool VersionCheckCharData(platform::TMemoryStream* charSet) = 0;
    virtual bool VersionCheckDeviceText(platform::TMemoryStream* deviceText) = 0;
    virtual int GetCopyData(TDataBasis* object, std::vector<std::string>& lines) = 0;
    virtual void InitDataMainStruktur() = 0;
    virtual bool Einfuegen(TDataBasis* target, const std::vector<std::string>& lines) = 0;
    virtual bool CopyDBDatenToStruktur(std::list<int>& handles) = 0;
    virtual void CopyStrukturDatenToDB(TRecordTable* records, platform::TMemoryStream* target) = 0;
    virtual int CheckForDeleteGlobalDeviceObjects(bool ask) = 0;
    virtual int Reset(bool ask) = 0;
    virtual TDataBasis* GetPointerFromHandle(std::int32_t handle) = 0;
    virtual int UpdatePreview() = 0;
    virtual bool DatenAbgleich(bool first, bool second) = 0;
    virtual void SetInitModus(std::uint8_t mode) = 0;
    virtual void SetInitFileCreate(const std::string& file) = 0;
    virtual void SetInitFileCreateUser(const std::string& file) = 0;
    virtual int GetInitModus() const = 0;
    virtual std::string GetInitFileCreate() const = 0;
    virtual std::string GetInitFileCreateUser() const = 0;
    // Answers false.
    virtual bool UpdateActiveTree(int first, int second);
    // Answers false: stored data of another version cannot be converted.
    virtual bool VersionConvert(platform::TMemoryStream* block, const std::string& storedVersion);
    // Answers false.
    virtual bool SorvImport(platform::TMemoryStream* data, bool withGroupAddresses);
    // What the device's product tells the model about its blocks, records and functions (none:
    // the model's own, TNoProductRules). Not of a const model: some rules change the model.
    virtual const TProductRules& Product();

    // --- Record store ---

    // Empties the load-time tables, deletes every registered data object (the device data object
    // included, which is then none) and every record.
    void ClearDataMaps();
    // Files a loaded record in the live store and the load-time tables; a record whose Handle is
    // there already is told with a warning and goes into the live store only, so that it is
    // written back unchanged. The node of a table of records is filed as it is.
    void FillDataMaps(const TDatenStruktur& record);
    void FillDataMaps(TDatenStruktur&& record);
    void FillDataMaps(TRecordStore::TNode&& node);
    // The live record with this Handle in the table of System, under Parent or, when Parent < 0,
    // under any Parent; created (and filed under Parent as given) when there is none. The
    // pointer stays valid until that record is deleted or the records are cleared.
    TDatenStruktur* GetDatenSatz(std::int32_t system, std::int32_t parent, std::int32_t handle);
    // The same with the object's System, parent handle and Handle; none without an object.
    TDatenStruktur* GetDatenSatz(TDataBasis* object);
    // The live record with this Handle in the table of System, under any Parent, never a second
    // record of the Handle kept as read; none when there is none. Never creates: the chain reads
    // of the data objects go through here, and so does the check of the chains' layouts.
    TDatenStruktur* FindDatenSatz(std::int32_t system, std::int32_t handle);
    // Empties the live store; load-time tables and registered objects stay.
    void DeleteAll();
    // Deletes the record and its chain of additional records (from the last one back); a chain
    // ends at Next 0, at a missing record and at a handle it has met already.
    void DeleteDatenSatzAndNext(TDataBasis* object);
    void DeleteDatenSatzAndNext(std::int32_t system, std::int32_t parent, std::int32_t handle);
    // Deletes an additional record and, first, the rest of its chain.
    void DeleteNextDatenSatz(std::int32_t system, std::int32_t parent, std::int32_t handle);
    // Removes the first entry of the record's System table under its Parent (any Parent when
    // < 0) with its Handle. Throws E_InstVerw 4 when System has no table.
    void DeleteDatensatz(TDatenStruktur* record);
    // The object's children: the entries filed under its Handle in its System's table. Throws
    // E_InstVerw 5 without an object, 4 when its System has no table.
    TIteratorPair GetChildIteratorPair(TDataBasis* object, TIteratorPair& out);
    // Appends the registered children of start of that type, parents before their descendants
    // when recursive; without start the walk begins at the device data object and is recursive.
    // Always true.
    bool GetAllPointerFromDatentyp(std::int16_t datentyp, std::list<TDataBasis*>& out, TDataBasis* start,
                                   bool recursive);
    // The first registered object of that type below start, depth first; none without start.
    TDataBasis* GetPointerFromDatenTyp(TDataBasis* start, std::int16_t datentyp);

    // --- Data-object registry ---

    // Registers the object under its Handle; the device owns it from then on. False when
    // another object holds the handle: that one stays and the caller keeps (and frees) this one.
    // Throws E_InstVerw 6 without an object.
    [[nodiscard]] bool SetPointer2List(TDataBasis* object);
    // Unregisters the object and deletes it when it is the one registered under its Handle;
    // false, and nothing deleted, otherwise.
    bool DeletePointerFromList(TDataBasis* object);
    TDataBasis* FindHandle(std::int32_t handle) const;
    bool GetDataPointer(std::int32_t handle, TDataBasis*& out) const;
    void SetDevice(TDataBasis* object);
    TDataBasis* GetDevice() const;
    // The registered objects in ascending handle order.
    const TDataObjectRegistry::TMap& GetDataPointerMap() const { return DataPointerMap.Map(); }

    // --- Held settings ---
    // A function whose settings are held (HeldSettings) changes on no road, whoever asks: a
    // change touching it is refused here. The host's links of its objects, a reset and the
    // import of a whole block replace or link, and stay allowed.

    // Which held function a change touches, and the box that refuses it.
    const THeldFunctions& HeldFunctions() const { return heldFunctions_; }

    // --- Data block ---

    // Reads the device's data block from the project database (an empty one makes the product
    // model create a new device, which is written and read back; an unreadable one is replaced
    // by the backup copy), rebuilds the model from it, aligns it with the project and, when
    // asked, re-initialises the configuration windows. False, after a message, when no usable
    // block was had or the model could not be rebuilt or aligned.
    bool GetDataFromServer(platform::HWND mainWindow, bool reinitWindows);
    // Rebuilds the records, the handle table and the data objects from BlobStream. False when
    // the product model cannot use the block. Throws E_InstVerw 2 when memory runs out.
    bool InitData();
    // The handle table anew, with the handles in use taken.
    void NewHandleTable(const std::list<int>& handles);
    // Empties BlobStream; always true.
    bool ClearDatenStream();
    // Writes the device's sections into BlobStream and stores the information block followed
    // by them in the project database, as StoreBlob does. False, after a message, when the block
    // was not stored (also without a device data object, when nothing is written).
    [[nodiscard]] bool WriteBlob();
    // "<BlobInfo>", "fBlobDatenExtern=0", "BlobFile=" + blob file name, "</BlobInfo>", each
    // line ended by CR LF.
    std::string GetBlobInfoString();
    // Appends the content of the section to target at its position; true when both tags were
    // found (an empty content copies nothing).
    bool ParseData(platform::TMemoryStream* source, platform::TMemoryStream* target, const std::string& name) const;
    // Replaces the section's content with the whole of content, keeping both tags, the line
    // breaks beside them and everything around. False, and the block unchanged, without a block,
    // content or name, or when the section is missing or empty.
    bool ReplaceData(platform::TMemoryStream* block, platform::TMemoryStream* content, const std::string& name) const;
    // Appends CR LF and an empty GlobalParam section to a block that has none; false without a
    // block.
    virtual bool AddGlobalParamTagToBlob(platform::TMemoryStream* block) const;
    // Fill target from the block's section, or from the data module's file when the section is
    // missing, empty or fails the product model's check; content that fails the check is
    // dropped. False, after a detail message and with target empty, when nothing valid is had.
    bool LoadCharSetData(platform::TMemoryStream* block, platform::TMemoryStream* target);
    bool LoadDeviceText(platform::TMemoryStream* block, platform::TMemoryStream* target);
    // Gives every configuration window of the main window the lines of its section of expanded
    // tree nodes ("ExpandedTreeNodes n", n its number); a window whose section is missing or
    // empty is left alone.
    void LoadExpandedTreeNodeData(platform::TMemoryStream* block);
    // Hands every configuration window the handles of its expanded nodes to store: ascending
    // and without repeats, the selected node's last; group-address folders and groups are left
    // out. Always true.
    bool GetStatusFormAllFormVerw();
    // Lets every registered data object write its record (ascending handles); false when none
    // is registered.
    bool WriteAll();
    // With clean set: empties the live records and rewrites them from the data objects.
    bool CleanUpBlob(bool clean);
    bool CleanUpBlobDataDB();

    // --- Files ---

    // "Vantu" + the device data object's host id (+ "_" n, the first n whose file is not in
    // the blob folder) + ".blob", formed once and kept; with the blob folder in front unless
    // nameOnly. Makes the blob folder when it is missing. Empty without a device data object.
    std::string GetBlobFileName(bool nameOnly);

    // --- Host records ---

    // "AA.LL.DDD" of any device of the project; empty when a record cannot be read.
    std::string GetPhysAdr(std::int32_t deviceId);
    // area << 12 | line << 8 | device; 0 when a record cannot be read.
    std::uint16_t GetPhysAddr(std::int32_t deviceId);
    // Name, description, project, address and type number (device parameter 60) of this
    // device. A missing parameter 60 shows a message and throws std::runtime_error.
    tagRecDeviceEtsInfo GetDeviceEtsInfo();
    // The type number of GetDeviceEtsInfo alone: its parameter read, nothing else of the device's;
    // fails as GetDeviceEtsInfo does.
    std::int32_t GetDeviceTypeNumber();
    // The answer of the data object's SetObjIdent; false when no data object has the handle.
    bool SetObjIdentToData(int handle, std::int8_t ident);

    // The version line of CharSetStream; false when there is none, and after a message when it
    // does not match the format. out is written only on success.
    bool GetCharSetVersion(RecCharSetVersion& out);

    // --- Group addresses (DeviceInstanzGrpAdr.cpp) ---

    // Rebuilds the main-group nodes over the project's main groups, and the folder once; the
    // configuration windows drop their group-address nodes first, and the middle and sub nodes,
    // the loaded flag and the address cache go with the old nodes.
    void GetGrpAdrFromServer();
    // Makes sure the middle and sub nodes exist (loading them behind the status text); answers
    // the host's group addresses.
    TEtsGruppenAdressen* LoadGrpAdr();
    // Creates the address in the project (or finds it) with its nodes: its sub node, or none.
    TSorvGrpAdrSub* CreateGrpAddr(std::int16_t main, std::int16_t middle, std::int16_t sub, const std::string& name);
    // "main/middle/sub" or "main/sub" in decimal; 0 gives "0/0/0" or "0/0".
    static std::string GetGroupAddressString(std::uint16_t address, bool threeLevels);
    // The address of a sub group, read from the project once and then kept; false, with the
    // reason appended to message, when a record cannot be read.
    bool GetSubGroupAddressInfo(std::int32_t subGroupId, RecGroupAddress& out, std::string& message);
    // The addresses of sub groups as text and number, and the proposal of a free one.
    TGrpAdrNumbers& GrpAdrNumbers() { return grpAdrNumbers_; }
    // The middle or sub node of the host id, after LoadGrpAdr; out unchanged when there is none.
    bool GetGrpAdrDataPointer(int hostGroupId, TSorvGrpAdrBasis*& out);

    // --- Links and flags (DeviceInstanzLinks.cpp) ---

    // False when the address or the link could not be made.
    bool LinkObjectToGrpAddr(TDataBasis* object, std::int16_t main, std::int16_t middle, std::int16_t sub,
                             const std::string& name);
    bool LinkToSubGroup(std::int32_t subGroupId, int objectHandle, bool inProject);
    bool UnLinkFromSubGroup(std::int32_t subGroupId, std::int32_t deviceObjectId);
    bool UnLinkAllSubGroups(TDataBasis* object);
    void RemoveObjektVerbindung(std::int32_t subGroupId, std::int32_t deviceObjectId);
    // Throws std::runtime_error when the object is no communication object.
    bool CheckObjectVerbunden(TDataBasis* object);
    TEtsObjekt* GetObjectFromDeviceObjectId(std::int32_t deviceObjectId) const;
    TEtsObjekt* GetObjectFromObjectNr(int objectNumber) const;
    bool OpenDlgGrpAdrToObject(TDataBasis* object);
    bool GrpAdrSendend(std::int32_t subGroupId, std::int32_t deviceObjectId, bool set);
    bool ChangeObjektFlag(const RecObjektFlag* request);
    // Throws std::runtime_error for an unknown flag or an unreadable device object.
    bool CheckObjektFlag(const RecObjektFlag* request);
    bool GetObjektDataFromSubGroup(TSorvGrpAdrSub* node, std::list<RecSubGroupObjekt>& out);

    // --- Associations (DeviceInstanzAssoc.cpp) ---

    // The group addresses of a device object, the sending one first; false, with the reasons in
    // message, when a link or an address cannot be read.
    bool GetEtsAssociationTable(std::int32_t deviceObjectId, std::list<RecGroupAddress>& list, std::string& message);
    // Sub-group id -> address over all communication objects (806); false after a detail message.
    bool GetAssociationTable(std::map<std::int32_t, std::uint16_t>& table);
    // Rebuilds every communication object's links from the project (the link the project marks
    // as sending first and marked, the others in the project's order) and rewrites its record.
    bool UpdateObjectAssociations();
    // The communication objects' links as the project holds them (ProjectObjectLinks.h).
    TProjectObjectLinks& ProjectLinks() { return projectLinks_; }

    // --- Communication objects of data objects (DeviceInstanzObjects.cpp) ---

    // True for code 0; otherwise shows why, with the display order and the value, and answers
    // false.
    bool CheckObjectParamResult(std::uint8_t code, std::int16_t displayOrder, std::int32_t value);
    // Sets the display-order parameter to the value and makes the data objects of the objects
    // the host then has, below owner, at position ids object number + positionBase. A parameter
    // that has the value (> 0) already and has objects stays. Linked objects that would go are
    // asked about once (when ask and the switches allow it); false when the user refused or the
    // host failed. One function holds a number's objects: a request of another function leaves
    // them, and one with a value is refused with a box that names the holder.
    bool AddEtsObjectByDisplayOrder(std::int16_t displayOrder, std::int32_t value, int positionBase, TDataBasis* owner,
                                    bool ask);
    // Makes, registers and shows one data object per record; false without an owner (unless the
    // list is empty).
    bool CreateObjects(const std::list<tagDAL_OBJECT_INFO>& records, int positionBase, TDataBasis* owner,
                       std::int16_t displayOrder);
    // The parameter's value and the data objects of its objects, appended in the host's order.
    bool GetEtsObjectByDisplayOrder(std::int16_t displayOrder, std::int32_t& value, std::list<TEtsObjekt*>& out);
    // Deletes the data objects of the records with their links, nodes and records; the host's
    // objects stay. False, with nothing deleted, when the user refused.
    bool DeleteObjektInstanzen(const std::list<tagDAL_OBJECT_INFO>& records);
    // Asks once when an object of the display orders is linked (unless NoDeleteQuestion);
    // false when the user refused. Deletes nothing.
    bool CheckIfDeleteObjectsAllowed(const std::list<int>& displayOrders);
    // Appends the display orders (> 0) of the communication objects below the object, depth
    // first; true when the list is not empty.
    bool FillDONListWithEtsObjectsRecursivFromParent(std::list<int>& displayOrders, TDataBasis* object);
    // The device-parameter object, made on first use over the main window's host link; none
    // while there is no link.
    TEtsDeviceParam* GetEtsDeviceParam();
    // Reads the addresses of every communication object's links anew and rewrites its record;
    // failures are reported together. True when all succeeded.
    bool UpdateGroupAddressFromId();

    // --- Import, copy and id conversion (DeviceInstanzImport.cpp) ---

    enum TKonvertModus : std::uint8_t { KonvertModusImport = 0, KonvertModusCopy = 1 };

    // Load the data block of another device into this one and give its data objects this
    // device's host ids; the import takes the links over by address, the copy drops them.
    // False when the user cancelled on the meter or a step failed; what was converted stays.
    // The copy's block must be the one of the device it was read from (sourceId, 0: any): a
    // block that names another device is no copy of the source.
    bool SorvCdiImport(platform::TMemoryStream* source, TEtsProgressDialog* meter);
    bool SorvCdiCopy(platform::TMemoryStream* source, TEtsProgressDialog* meter, std::int32_t sourceId = 0);
    bool KonvertEtsIds(std::uint8_t mode, TEtsProgressDialog* meter);
    // The device's device objects and device parameters, in the host's order.
    void CreateEtsDBList(std::list<DAL_DEVICE_PARAM>& parameters, std::list<DAL_DEVICE_OBJECT>& objects);
    // The ids of the active device object of that number and host type, of its communication
    // object and of the device parameter that switches it.
    bool GetEtsIdFromObjNr(const std::list<DAL_DEVICE_PARAM>& parameters, const std::list<DAL_DEVICE_OBJECT>& objects,
                           int number, std::int8_t type, std::int32_t& commObjectId, std::int32_t& deviceObjectId,
                           std::int32_t& deviceParamId);
    // Links the object again to the project's sub groups of its addresses; each address the
    // project lacks is reported and its link dropped. False only without an object.
    bool KonvertEtsGAIds(TObjektBasis* object, bool& missingAddress);
    // Removes the project's links of the object's device object that the object does not hold.
    bool UnlinkUnknownGA(TObjektBasis* object);
    // Drops every link of the object; true.
    bool LinkEtsAssociationToObjekt(TObjektBasis* object);
    // The project's sub group of the address; false, with the reason in message, when there is
    // none or its type does not fit the object type (the host's type plus 1).
    bool KonvertEtsGAId(std::int32_t& subGroupId, std::uint16_t address, std::string& message, int objectType);
    // The number of the device object of a communication object that depends on the parameter
    // and exists for the value.
    bool GetObjectNrFromParameterId(std::int32_t parameterId, std::int32_t value,
                                    const std::list<DAL_DEVICE_OBJECT>& objects, std::int32_t& number);

    // --- Object consistency check (DeviceInstanzCheck.cpp) ---

    // Compares the communication-object records with the project's device objects: reports the
    // numbers the project lacks and sets parameters to 0 that keep objects the records lack.
    // Tells the outcome; always true.
    bool EtsObjektCheck();

    // --- Members, in their order of declaration ---
    // The load-time tables, the registry and the device data object are the product model's
    // to fill; everyone else reaches them through the operations above.

    bool GrpAdrLoaded = false;
    bool BlobFromBackup = false;
    std::string BlobFileName;
    const std::unique_ptr<TEibHandle>& EibHandle = data_.EibHandle();
    // The device's data as it stands, read only (its lines set aside, its held settings).
    const TDeviceData& DeviceData() const { return data_; }

protected:
    // Record lines of the block last read that were no whole record: written back as they stood.
    const std::vector<std::string>& SetAsideLines = data_.SetAsideLines();
    // The settings records of functions whose chain runs into a line set aside: written back as
    // they were read, whatever the function's data object writes.
    const THeldSettings& HeldSettings = data_.HeldSettings();
    const TRecordStore& SystemMaps = data_.Records();
    const THandleMap& HandleMap = data_.HandleMap();
    const TTypMap& TypMap = data_.TypMap();

    // A read snapshot of the project on the main window's link, held by the caller.
    THostReadSnapshot HostReadSnapshot() const;
    // The device's parameters as an import read them before its first write: the model built
    // from the imported data is judged against the project as it stood (see
    // FunctionsWithoutTheirObjects), not as the import's own writes left it.
    std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> ParametersBeforeImport;
    // While set, the claims of the functions that stay when another goes: the objects of a
    // number one of them asks for are handed to it, not removed.
    const TObjectClaims* StayingClaims = nullptr;
    // The record section of BlobStream as the open's whole-file check read it, for the read of
    // the block that follows (CopyDBDatenToStruktur takes it): the block is parsed once. None
    // outside an open.
    std::optional<TRecordSectionRead> CheckedRecords;

public:
    std::unique_ptr<TEtsDeviceParam> EtsDeviceParam;
    std::map<std::int32_t, std::int32_t> SubGroupAddrCache;
    bool NoDeleteQuestion = false;
    bool DeleteQuestion = true;

protected:
    const TDataObjectRegistry& DataPointerMap = data_.Objects();

public:
    const std::int32_t SystemObjektParam = -1;
    const std::string ErrorContext = "0";

    const std::string SectionVersion = DataBlockNames::SectionVersion;
    const std::string SectionDB = DataBlockNames::SectionDB;
    const std::string SectionCompData = DataBlockNames::SectionCompData;
    const std::string SectionCharSet = DataBlockNames::SectionCharSet;
    const std::string SectionExpandedTreeNodes = DataBlockNames::SectionExpandedTreeNodes;
    const std::string SectionDeviceText = DataBlockNames::SectionDeviceText;
    const std::string SectionGlobalParam = DataBlockNames::SectionGlobalParam;

protected:
    TDataBasis* const& Device = data_.Device();
    // The device's data, whose write path the product's model writes through.
    TDeviceData& Data() { return data_; }

public:
    TMainWindowServices* MainForm;
    TConfigWindowServices* ConfigWindow;
    DAL_DEVICE EtsDevice;
    std::unique_ptr<TGrpAdrOrdner> GrpAdrOrdner;
    std::unique_ptr<TEtsGruppenAdressen> EtsGruppenAdressen;
    platform::TMemoryStream BlobStream;
    TGrpAdrNodes MainGroupNodes;
    TGrpAdrNodes GrpAdrNodes;
    std::int32_t EtsDeviceId;
    TCharTable CharTable;
    platform::TMemoryStream CharSetStream;
    platform::TMemoryStream DeviceTextStream;
    platform::TMemoryStream CompDataStream;
    platform::TMemoryStream NewCompDataStream;

    // Opening and closing tags of the sections; those of the expanded tree nodes hold " %d"
    // for the number of the configuration window.
    const std::string TagVersionOpen = DataBlockNames::OpenTag(DataBlockNames::SectionVersion);
    const std::string TagVersionClose = DataBlockNames::CloseTag(DataBlockNames::SectionVersion);
    const std::string TagDBOpen = DataBlockNames::OpenTag(DataBlockNames::SectionDB);
    const std::string TagDBClose = DataBlockNames::CloseTag(DataBlockNames::SectionDB);
    const std::string TagCompDataOpen = DataBlockNames::OpenTag(DataBlockNames::SectionCompData);
    const std::string TagCompDataClose = DataBlockNames::CloseTag(DataBlockNames::SectionCompData);
    const std::string TagCharSetOpen = DataBlockNames::OpenTag(DataBlockNames::SectionCharSet);
    const std::string TagCharSetClose = DataBlockNames::CloseTag(DataBlockNames::SectionCharSet);
    const std::string TagExpandedTreeNodesOpen =
        DataBlockNames::OpenTag(DataBlockNames::ExpandedTreeNodesSection("%d"));
    const std::string TagExpandedTreeNodesClose =
        DataBlockNames::CloseTag(DataBlockNames::ExpandedTreeNodesSection("%d"));
    const std::string TagBlobInfoOpen = DataBlockNames::OpenTag(DataBlockNames::SectionBlobInfo);
    const std::string TagBlobInfoClose = DataBlockNames::CloseTag(DataBlockNames::SectionBlobInfo);
    const std::string TagDeviceTextOpen = DataBlockNames::OpenTag(DataBlockNames::SectionDeviceText);
    const std::string TagDeviceTextClose = DataBlockNames::CloseTag(DataBlockNames::SectionDeviceText);
    const std::string TagGlobalParamOpen = DataBlockNames::OpenTag(DataBlockNames::SectionGlobalParam);
    const std::string TagGlobalParamClose = DataBlockNames::CloseTag(DataBlockNames::SectionGlobalParam);

    std::string AutoSaveFile;
    std::string AutoSaveDir;
    // The names of the device's backups beside AutoSaveFile: the project's folder, the one
    // before identities, the backup of before backups were kept per project.
    const TDeviceBackupNames& BackupNames() const { return backupNames_; }

private:
    // Where second records of a Handle were read in another place or of another Typ than the
    // record in use (System, Parent, Handle, Typ): no data object is made from them; they are
    // written back as they were, behind the records in use.
    const TDeviceData::TSecondRecordPlaces& SecondRecordPlaces = data_.SecondRecordPlaces();
    // Makes the communication-object data objects; none: addrlink's own factory.
    const TAddrlinkFactory* EtsObjektFactory = nullptr;

    // The main window's host link object; none without main window or link.
    TEts2Cdi* GetEts2Cdi() const;
    // A model built beside another to be judged (ModelBeside): what its build finds is its
    // caller's answer, told by that caller; it tells nobody.
    bool tellsNobody_ = false;
    // Product's answer where no product tells the model otherwise.
    TNoProductRules noProduct_{*this};
    // The chains of the records just read, fitted to their objects' layouts (InitData).
    TChainLayoutFitting chainFitting_{*this};
    friend class TChainLayoutFitting;
    // The judge's answers on the copies it judged in this open (JudgedAtOpen).
    TCopyVerdicts copyVerdicts_;
    // The device's own records while GetDataFromServer runs, read once at its start.
    std::unique_ptr<TDeviceHostRecords> OpenRecords;
};
