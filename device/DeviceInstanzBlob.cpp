// The device's data block: reading it from the project database (or the backup copy),
// rebuilding the model from it, and writing it back with its information block.
//
// The device model reaches the project database only through the host link object that its
// main window owns (TMainWindowServices::GetEts2Cdi); without main window or link every read
// and write of the block fails as the host's would.

#include "device/DeviceInstanz.h"

#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "device/BlockReadFailure.h"
#include "device/DataBlockCheck.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "platform/IniFile.h"
#include "device/E_InstVerw.h"
#include "device/RecordSectionReader.h"
#include "device/SharedTextConstants.h"
#include "device/WriteStamp.h"
#include "records/TextLines.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/FileIo.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr char DefaultBlobDumpFile[] = "ReadBlob.txt";
// The settings section that notes, by device, the damage of its block the user was told of.
constexpr char SectionDamagedBlocks[] = "DamagedBlocks";
constexpr char BackupInsteadQuestion[] = "Soll stattdessen die Datensicherung geladen werden?";
constexpr char StoredBlockSavedText[] = "Datenblock im Projekt gespeichert: ";
constexpr char OlderCopyText[] = "Die Datensicherung ist \xE4lter als der Datenblock im Projekt: was seitdem "
                                 "gespeichert wurde, geht mit ihr verloren.";
constexpr char NoSoundCopyText[] = "Es gibt keine intakte Datensicherung des Ger\xE4ts.";
constexpr char SettingsLostText[] =
    "Neu angelegt hat das Ger\xE4t nur seine Voreinstellungen: die Einstellungen dieses Datenblocks gehen verloren.";
constexpr char NewDeviceQuestion[] = "Soll das Ger\xE4t mit seinen Voreinstellungen neu angelegt werden?";
constexpr char DamagedBlockKeptText[] = "Der besch\xE4"
                                        "digte Datenblock wird vorher gespeichert unter:";
constexpr char BlockNotWrittenText[] = "Die Daten wurden nicht in die ETS-Datenbank geschrieben.";

// A road begun when it is needed and held to the end of its scope.
struct TRoadHeld {
    explicit TRoadHeld(TEts2Cdi* link) : Road(BeginRoad(link)) {}
    THostRoad Road;
};

constexpr char NotMadeText[] = "Das Ger\xE4t konnte nicht neu angelegt werden. Das Ger\xE4t ist unver\xE4ndert.";
constexpr char LinksKeptText[] = "Die Verkn\xFC"
                                 "pfungen der Objekte, die das neu angelegte Ger\xE4t ebenfalls hat, bleiben erhalten.";

// The settings key under which the damage of the device's block the user was told of is noted.
std::string DamageNoteKey(const std::string& backupFolder, std::int32_t deviceId)
{
    return backupFolder + "_" + std::to_string(deviceId);
}

// Forgets the damage noted under the key: the next open tells of it again.
void ForgetDamageTold(const std::string& key)
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return;
    const TMyRegistry registry = TDataModuleServices::SettingsStore();
    registry.WriteIniString(dataModule->GetIniFileName(), SectionDamagedBlocks, key, "");
    if (platform::TIniFileEdit* open = dataModule->SettingsDocument())
        open->Save();
}

// FNV-1a of the text, as 16 hex digits: the same for the same text in every run.
std::string Fingerprint(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = Digits[hash & 0xF];
    return hex;
}

// " mmmm d, yyyy , hh:mm" of the file's last change, with the month's full name in the
// program's language.
std::string LastChangeText(const std::string& path)
{
    const QDateTime changed = QFileInfo(platform::ToQString(path)).lastModified();
    return platform::FromQString(QLocale().toString(changed, QStringLiteral(" MMMM d, yyyy , hh:mm")));
}

// Runs the action when the scope is left, however.
template <class TAction>
class TAtScopeEnd {
public:
    explicit TAtScopeEnd(TAction action) : action_(std::move(action)) {}
    ~TAtScopeEnd() { action_(); }
    TAtScopeEnd(const TAtScopeEnd&) = delete;
    TAtScopeEnd& operator=(const TAtScopeEnd&) = delete;

private:
    TAction action_;
};

} // namespace

TEts2Cdi* TDeviceInstanz::GetEts2Cdi() const
{
    return MainForm ? MainForm->GetEts2Cdi() : nullptr;
}

THostReadSnapshot TDeviceInstanz::HostReadSnapshot() const
{
    return THostReadSnapshot(GetEts2Cdi());
}

bool TDeviceInstanz::GetDataFromServer(platform::HWND mainWindow, bool reinitWindows)
{
    LOG_FKT_START("TDeviceInstanz::GetDataFromServer");
    // The open judges what it builds; its own roads are not judged by the model it replaces.
    const TDeviceRoadJudge::TPause openJudges(roadJudge_);
    TEts2Cdi* link = GetEts2Cdi();
    const char* data = nullptr;
    std::int32_t size = 0;
    // What the steps of the open ask of the project is read at once, and handed on until the
    // open ends. Main groups read for an open that fails go again when the device had none.
    OpenRecords = std::make_unique<TDeviceHostRecords>();
    const bool hadGroups = EtsGruppenAdressen != nullptr;
    bool opened = false;
    const TAtScopeEnd forget([&] {
        OpenRecords.reset();
        if (!opened && !hadGroups)
            EtsGruppenAdressen.reset();
    });
    copyVerdicts_.Clear();
    const bool blockRead = ReadOpenFromServer(link, data, size);
    if (!blockRead) {
        platform::MessageBox(Spredit::Text9097, Spredit::Text9040, platform::MB_OK | platform::MB_ICONINFORMATION);
        BlobFromBackup = true;
        if (!LoadBackupCopy())
            return false;
    } else {
        // An empty block is a new device only when nothing says the device was edited.
        if (size == 0 && !EditedBefore() && !CreateNewDeviceBlock(ModelWindow(), data, size))
            return false;
        // The link's bytes are copied at once and then given back.
        BlobStream =
            platform::TMemoryStream(size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string());
        link->ReleaseBlob();
    }

    // A backup carries the stamp of the stored block it follows plus one: that block is the one
    // read.
    const std::uint64_t stamp = ReadWriteStamp(BlobStream.Bytes());
    StoredStamp = !blockRead && stamp > 0 ? stamp - 1 : stamp;
    // A newer backup is offered before anything is aligned with the stored block: the project is
    // then aligned once, with the block the user chose.
    // The stored block's lines that do not read are held as read; the session begun from it
    // keeps them in its backup, which is offered all the same.
    const auto sound = [this](const std::string& file) { return SoundCopyIn(file, true).has_value(); };
    if (blockRead && MainForm && MainForm->TakeNewerBackupFirst(EtsDeviceId, AutoSaveFile, StoredStamp, sound))
        BlobFromBackup = LoadBackupInstead();
    DumpBlobStream(KEY_WRITEREADBLOB, KEY_READBLOB);

    BlockSource = BlobFromBackup ? AutoSaveFile : DeviceBlockName;
    BlockReadWhole = true;
    BlockDamage.clear();
    WarnBlockDamage = true;
    // A block whose build leaves no free handle is not opened: no change that needs one could be
    // kept.
    const std::uint64_t handlesRefused = handleRefusals_;
    // A device made anew and the project's alignment with it are one road: both reach the
    // project, or neither (its questions come before its first write).
    std::optional<TRoadHeld> anew;
    try {
        // The read of the record section the check made serves the open's read, and no other.
        const TAtScopeEnd forgetRecords([this] { CheckedRecords.reset(); });
        if (!CheckStoredBlock() || !InitData() || !CheckFunctionObjects()) {
            // No damage locks the device out: the user may have it made anew.
            anew.emplace(link);
            if (!CreateAnewForDamage(ModelWindow()))
                return false;
            if (!CheckStoredBlock() || !InitData() || !CheckFunctionObjects())
                return false;
        }
    } catch (const E_Basis&) {
        if (handleRefusals_ == handlesRefused)
            throw;
        anew.reset();
        return RefuseOpenForHandles();
    }
    if (HandlesRanOut(handlesRefused)) {
        anew.reset();
        return RefuseOpenForHandles();
    }

    mainNodes_.Make();
    opened = true;
    // The alignment may change the device's parameters: from here on the project is asked.
    const std::string physAdr = GetPhysAdr(EtsDeviceId);
    OpenRecords.reset();

    bool aligned = false;
    {
        AligningAnOpen = true;
        const TAtScopeEnd aligning([this] { AligningAnOpen = false; });
        try {
            aligned = DatenAbgleich(true, false);
        } catch (const E_Basis&) {
            if (handleRefusals_ == handlesRefused)
                throw;
        }
    }
    // The alignment's writes are taken back when it found no handle (its road is refused); so
    // is the device made anew with them, before anyone is told.
    if (handleRefusals_ != handlesRefused || !aligned)
        anew.reset();
    if (handleRefusals_ != handlesRefused)
        return RefuseOpenForHandles();
    if (!aligned) {
        platform::MessageBox(Spredit::Text9095, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (anew && !anew->Road.Commit()) {
        platform::MessageBox(WithWriteFailure(NotMadeText, link), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }

    if (reinitWindows && MainForm) {
        for (TConfigWindowServices* window : MainForm->GetListFormVerw()) {
            if (!window)
                continue;
            window->DeleteGrpAdr();
            // The window follows this model from its first build on, never a model that went.
            window->SetDeviceInstanz(this);
            window->InitData(DataPointerMap.Map(), mainWindow);
            window->InitGrpAdr(mainWindow, GrpAdrOrdner.get(), MainGroupNodes, GrpAdrNodes);
        }
    }

    if (Device) {
        auto* etsDevice = dynamic_cast<TSorvEtsDevice*>(Device);
        if (etsDevice)
            etsDevice->SetPhysAdr(physAdr);
        Device->Write(*GetDatenSatz(Device));
        if (etsDevice && MainForm)
            MainForm->UpdateObjektAnzahl(etsDevice->GetObjektAnzahl(), etsDevice->GetMaxObjektAnzahl());
    }
    holdsBlockRead_ = true;
    return true;
}

bool TDeviceInstanz::CopyOfThisDevice(const std::string& file) const
{
    if (AutoSaveFolderName.empty() || AutoSaveFile.empty() || file.empty())
        return false;
    const std::filesystem::path path = std::filesystem::path(file).lexically_normal();
    if (path.parent_path() != std::filesystem::path(AutoSaveFile).lexically_normal().parent_path())
        return false;
    // "<id>.bus" or "<id>.<tag>.bus"
    const std::string name = path.filename().string();
    const std::string id = std::to_string(EtsDeviceId);
    const std::string extension = std::string(".") + EXT_BUS;
    return name.size() > id.size() + extension.size() - 1 && name.compare(0, id.size(), id) == 0
           && name.compare(name.size() - extension.size(), extension.size(), extension) == 0
           && (name.size() == id.size() + extension.size() || name[id.size()] == '.');
}

bool TDeviceInstanz::EditedBefore() const
{
    for (const std::string& file : {AutoSaveFile, EarlierBackupName(AutoSaveFile)}) {
        std::error_code unknown;
        if (CopyOfThisDevice(file) && std::filesystem::exists(file, unknown))
            return true;
    }
    TEts2Cdi* link = GetEts2Cdi();
    if (!link)
        return false;
    DAL_DEVICE_OBJECT object;
    for (int mode = DAL_GET_FIRST; link->DalGetDeviceObjectData(mode, DAL_ANY, EtsDeviceId, &object) == DAL_OK;
         mode = DAL_GET_NEXT)
        if (object.Active > 0)
            return true;
    return false;
}

bool TDeviceInstanz::ReadOpenFromServer(TEts2Cdi* link, const char*& data, std::int32_t& size)
{
    // Nothing here waits for the user: the snapshot ends before the open goes on.
    const THostReadSnapshot snapshot(link);
    const bool blockRead = link && link->BlobRead(data, size, EtsDeviceId);
    hostReader_.ReadHostRecords(*OpenRecords, true);
    mainNodes_.ReadFromServer();
    return blockRead;
}

bool TDeviceInstanz::LoadBackupCopy()
{
    if (AutoSaveFile.empty() || !platform::IsFile(AutoSaveFile)) {
        platform::MessageBox(Spredit::Text9137 + ":\n" + AutoSaveFile, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        if (TDataModuleServices* dataModule = TDataModuleServices::Current())
            dataModule->StartTimerAutoSave(true);
        return false;
    }
    platform::MessageBox(Spredit::Text9172 + ":" + LastChangeText(AutoSaveFile), Spredit::Text9043,
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    BlobStream.Clear();
    try {
        BlobStream.LoadFromFile(AutoSaveFile);
    } catch (const std::system_error&) {
        // There, but unreadable: told as such, and treated as a missing copy.
        BlobStream.Clear();
        platform::MessageBox(Spredit::Text9125 + "\n" + AutoSaveFile, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        if (TDataModuleServices* dataModule = TDataModuleServices::Current())
            dataModule->StartTimerAutoSave(true);
        return false;
    }
    return true;
}

bool TDeviceInstanz::LoadBackupInstead()
{
    platform::TMemoryStream backup;
    try {
        backup.LoadFromFile(AutoSaveFile);
    } catch (const std::system_error&) {
        platform::MessageBox(Spredit::Text9125 + "\n" + AutoSaveFile, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    BlobStream = std::move(backup);
    BlobStream.SetPosition(0);
    return true;
}

bool TDeviceInstanz::CheckStoredBlock()
{
    if (SystemRecordTyp() == 0)
        return true;
    declinedDamage_.clear();
    // One read of the record section: the check's, and the open's after it.
    CheckedRecords = ReadRecordsOf(BlobStream);
    const TRecordSectionRead& read = *CheckedRecords;
    // An empty block here is one of a device that was edited (EditedBefore).
    TDeviceJudgement judgement = Judge(BlobStream.Bytes(), &read, {EtsDeviceId});
    // A chain whose Next names no record and whose records nothing names make up the rest loses
    // nothing: the build joins it and says so. It is no damage of the block.
    if (judgement.LinesOnly && !judgement.Problem.empty())
        if (const std::set<std::int32_t> joined = copyJudge_.ChainsJoinedBeside(BlobStream.Bytes(), read);
            !joined.empty()) {
            TJudgeAsk ask{EtsDeviceId};
            ask.JoinedChains = &joined;
            judgement = Judge(BlobStream.Bytes(), &read, ask);
        }
    const std::string& problem = judgement.Problem;
    const std::string& contradiction = judgement.Contradiction;
    const std::string& otherDevice = judgement.OtherDevice;
    // Another device's block is never this device's copy, nor one no edit of this device wrote
    // (another product type's among them): it is refused like records that contradict each other.
    const std::string& refusal = contradiction.empty() ? otherDevice : contradiction;
    if (problem.empty() && refusal.empty())
        return true;
    BlockReadWhole = false;
    BlockDamage = problem.empty() ? contradiction : problem;
    if (!otherDevice.empty())
        BlockDamage += (BlockDamage.empty() ? "" : "\n") + otherDevice;
    // Whether the device's own record is among what reads (without it the open offers the
    // copy every time), and whether the records can be taken at all.
    const std::int16_t systemTyp = SystemRecordTyp();
    const bool opens = refusal.empty() && DevicePlace(read.Records, systemTyp) == TDevicePlace::Found;
    WarnBlockDamage = !DamageWarnedBefore(BlockDamage, read.SetAside);
    // What the functions of a block that opens lack is named with its lines: the question whether
    // the copy is taken instead says all that is damaged.
    if (opens && WarnBlockDamage && !BlobFromBackup)
        if (const std::string lacking = copyJudge_.JudgeCopy(BlobStream, CheckedRecords, true, 0);
            !lacking.empty() && BlockDamage.find(lacking) == std::string::npos) // each finding once
            BlockDamage += "\n" + lacking;
    // A session begun from this block keeps the backup beside its own copy when the judge calls
    // it sound.
    if (!BlobFromBackup)
        JudgeBackupCopies();
    // A block that opens is told of once; one that is refused offers the copy every time.
    if (!BlobFromBackup && (!opens || WarnBlockDamage) && TakeSoundBackupInstead()) {
        BlockReadWhole = true;
        BlockDamage.clear();
        WarnBlockDamage = true;
        return true;
    }
    if (refusal.empty())
        return true;
    // Where the open asks next whether the device is made anew, that question names it.
    if (!MayCreateAnew())
        platform::MessageBox(ReadFailureHead(BlockSource) + "\n" + refusal, Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

bool TDeviceInstanz::CheckFunctionObjects()
{
    const std::string missing = copyJudge_.BuiltModelDamage();
    if (missing.empty())
        return true;
    BlockReadWhole = false;
    BlockDamage = missing;
    // The offer the person declined named this already: not asked twice.
    const bool declined = declinedDamage_.find(missing) != std::string::npos;
    if (!BlobFromBackup && !declined && TakeSoundBackupInstead()) {
        BlockReadWhole = true;
        BlockDamage.clear();
        WarnBlockDamage = true;
        if (InitData()) {
            const std::string inCopy = copyJudge_.BuiltModelDamage();
            if (inCopy.empty())
                return true;
            BlockDamage = inCopy;
        }
        BlockReadWhole = false;
        platform::MessageBox(ReadFailureHead(BlockSource) + "\n" + BlockDamage, Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (!MayCreateAnew())
        platform::MessageBox(ReadFailureHead(BlockSource) + "\n" + missing, Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

std::optional<TDeviceInstanz::TSoundCopy> TDeviceInstanz::SoundCopyIn(const std::string& file, bool linesMayBeHeld)
{
    std::error_code unknown;
    if (!CopyOfThisDevice(file) || !std::filesystem::is_regular_file(file, unknown))
        return std::nullopt;
    TSoundCopy copy;
    copy.File = file;
    try {
        copy.Block.LoadFromFile(file);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    // The judge's answer on these bytes in this open stands: the model is not built for it again.
    std::optional<bool> sound = linesMayBeHeld ? std::nullopt : copyVerdicts_.Find(copy.Block.Bytes());
    if (!sound) {
        sound = copyJudge_.JudgeCopy(copy.Block, std::nullopt, linesMayBeHeld, EtsDeviceId).empty();
        if (!linesMayBeHeld)
            copyVerdicts_.Note(copy.Block.Bytes(), *sound);
    }
    if (!*sound)
        return std::nullopt;
    copy.Records = ReadRecordsOf(copy.Block);
    return copy;
}

void TDeviceInstanz::JudgeBackupCopies()
{
    for (const std::string& file : {AutoSaveFile, EarlierBackupName(AutoSaveFile)})
        SoundCopyIn(file, false);
}

std::optional<TDeviceInstanz::TSoundCopy> TDeviceInstanz::NewestSoundCopy()
{
    for (const std::string& file : {AutoSaveFile, EarlierBackupName(AutoSaveFile)})
        if (std::optional<TSoundCopy> copy = SoundCopyIn(file, false))
            return copy;
    return std::nullopt;
}

std::optional<std::string> TDeviceInstanz::NewestSoundBackupFile()
{
    std::optional<TSoundCopy> copy = NewestSoundCopy();
    if (!copy)
        return std::nullopt;
    return copy->File;
}

bool TDeviceInstanz::TakeSoundBackupInstead()
{
    std::optional<TSoundCopy> copy = NewestSoundCopy();
    if (!copy)
        return false;
    std::string question = ReadFailureHead(BlockSource);
    question += "\n" + BlockDamage;
    // What the copy brings back and what it drops: its date and the stored block's. The open keeps
    // the project's links: the objects read them from the project.
    question += "\n\n" + Spredit::Text9172 + ":" + LastChangeText(copy->File);
    if (const auto version = TBlobSection::Find(BlobStream.Bytes(), DataBlockNames::SectionVersion)) {
        const std::string saved = KeyValue(BlobStream.Bytes().substr(version->ContentBegin, version->ContentSize()),
                                           DataBlockNames::KeyCreate);
        if (!saved.empty())
            question += "\n" + std::string(StoredBlockSavedText) + saved;
    }
    if (const std::uint64_t stamp = ReadWriteStamp(copy->Block.Bytes()); stamp > 0 && stamp <= StoredStamp)
        question += "\n" + std::string(OlderCopyText);
    question += "\n" + copy->File + "\n" + BackupInsteadQuestion;
    if (platform::MessageBox(question, Spredit::Text9090, platform::MB_YESNO | platform::MB_ICONWARNING)
        != platform::IDYES) {
        declinedDamage_ = BlockDamage;
        return false;
    }
    // The person's choice outlives a kill: until the copy is stored, the next open warns of the
    // damaged block again and offers the copy again.
    ForgetDamageTold(DamageNoteKey(AutoSaveFolderName, EtsDeviceId));
    BlobStream = std::move(copy->Block);
    BlobStream.SetPosition(0);
    CheckedRecords = std::move(copy->Records);
    BlockSource = copy->File;
    return true;
}

bool TDeviceInstanz::MayCreateAnew()
{
    // A model built beside another to be judged: its caller tells of it.
    if (tellsNobody_)
        return true;
    // Only damage of the stored block itself, and only where no sound copy could stand in.
    return OpenRecords && !BlockDamage.empty() && !BlobFromBackup && !AutoSaveFile.empty() && !NewestSoundCopy();
}

bool TDeviceInstanz::CreateAnewForDamage(platform::HWND mainWindow)
{
    if (!MayCreateAnew())
        return false;
    const std::string kept = BesideBackupName(
        AutoSaveFile,
        "beschaedigt-"
            + platform::FromQString(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    std::string question = ReadFailureHead(BlockSource);
    question += "\n" + BlockDamage;
    question += "\n\n" + std::string(NoSoundCopyText) + "\n" + SettingsLostText + "\n" + NewDeviceQuestion;
    question += "\n\n" + std::string(DamagedBlockKeptText) + "\n" + kept;
    question += "\n" + std::string(LinksKeptText);
    if (platform::MessageBox(question, Spredit::Text9090,
                             platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2)
        != platform::IDYES)
        return false;
    try {
        std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
        platform::WriteFileAtomically(kept, BlobStream.Bytes());
    } catch (const std::exception&) {
        platform::MessageBox(Spredit::Text9130 + "\n" + kept + "\n\n" + NotMadeText, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    BlockReadWhole = true;
    BlockDamage.clear();
    WarnBlockDamage = true;
    CheckedRecords.reset();
    const char* data = nullptr;
    std::int32_t size = 0;
    if (!CreateNewDeviceBlock(mainWindow, data, size, true))
        return false;
    BlobStream = platform::TMemoryStream(std::string(data, static_cast<std::size_t>(size)));
    if (TEts2Cdi* link = GetEts2Cdi())
        link->ReleaseBlob();
    BlockSource = DeviceBlockName;
    MadeAnew = true;
    return true;
}

std::string TDeviceInstanz::RecordContradiction(const TRecordLines& /*records*/) const
{
    return {};
}

std::string TDeviceInstanz::WholeBlockProblem(std::string_view block, const TRecordLines& records) const
{
    return copyJudge_.BlockProblem(block, records, EtsDeviceId);
}

std::string TDeviceInstanz::WholeBlockProblem(std::string_view block) const
{
    const auto db = TBlobSection::Find(block, SectionDB);
    const TRecordSectionRead records =
        db ? ReadRecordSection(block.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{};
    return WholeBlockProblem(block, records);
}

TRecordSectionRead TDeviceInstanz::ReadRecordsOf(const platform::TMemoryStream& block) const
{
    const std::string_view bytes = block.Bytes();
    const auto db = TBlobSection::Find(bytes, SectionDB);
    return db ? ReadRecordSection(bytes.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{};
}

bool TDeviceInstanz::DamageWarnedBefore(const std::string& problem, const std::vector<std::string>& damagedLines)
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return false;
    // The damage: what the check names and every line that is no whole record.
    std::string damage = problem;
    for (const std::string& line : damagedLines)
        damage += "\n" + line;
    const std::string key = DamageNoteKey(AutoSaveFolderName, EtsDeviceId);
    const std::string fingerprint = Fingerprint(damage);
    const std::string settingsFile = dataModule->GetIniFileName();
    const TMyRegistry registry = TDataModuleServices::SettingsStore();
    std::string noted;
    registry.ReadIniString(settingsFile, SectionDamagedBlocks, key, "", noted);
    if (noted == fingerprint)
        return true;
    registry.WriteIniString(settingsFile, SectionDamagedBlocks, key, fingerprint);
    // Noted at once, also when the open's document took it.
    if (platform::TIniFileEdit* open = dataModule->SettingsDocument())
        open->Save();
    return false;
}

bool TDeviceInstanz::CreateNewDeviceBlock(platform::HWND mainWindow, const char*& data, std::int32_t& size,
                                          bool markChanged)
{
    TEts2Cdi* link = GetEts2Cdi();
    TStoreAnswer stored;
    {
        THostRoad road = BeginRoad(link);
        // Without a device data object there is nothing that could be written as the new device.
        if (!CreateNewDevice(mainWindow) || !Device) {
            // A write the project refused stopped the making: nothing of it is in the project.
            const bool refused = link && link->ChangesFailed();
            road.Drop();
            platform::MessageBox(refused ? WithWriteFailure(NotMadeText, link) : Spredit::Text9119, Spredit::Text9047,
                                 platform::MB_OK | platform::MB_ICONWARNING);
            return false;
        }
        // The objects of what the device was before go in the same road: never both at once.
        std::vector<std::string> switchedOff;
        SwitchOffUnknownObjects(switchedOff);
        MakeBlob();
        // The host sees the device changed with the new block, never one without the other.
        if (markChanged && EtsDeviceId > 0)
            if (const auto mark = TEtsDeviceParam(link, EtsDeviceId).MarkChanged(); mark.Answer != DEVICE_PARAM_OK)
                LOG_FKT_START_TEXT("TDeviceInstanz::CreateNewDeviceBlock", platform::LOG_LEVEL_NORMAL,
                                   std::string("changed mark not written: ") + mark.Caption);
        stored = StoreBlobEndingRoad(road);
    }
    // Not stored for a cause that refuses every write (another writer's lock, a full disk):
    // nothing of the new device is in the project, and the one box says so, and why.
    if (stored.Result == TStoreResult::Failed && link && link->WritesRefused()) {
        platform::MessageBox(WithWriteFailure(NotMadeText, link), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    TellStored(stored);
    if (stored.Result != TStoreResult::Stored)
        return false;
    if (!link || !link->BlobRead(data, size, EtsDeviceId)) {
        platform::MessageBox("Can't read data (BLOB): 2", "Error: TDeviceInstanz::GetDataFromServer", platform::MB_OK);
        return false;
    }
    return size != 0;
}

bool TDeviceInstanz::InitData()
{
    LOG_FKT_START("TDeviceInstanz::InitData");
    roadJudge_.Forget();
    DamageReport.clear();
    try {
        std::list<int> handles;
        if (!CopyDBDatenToStruktur(handles))
            return false;
        NewHandleTable(handles);
        InitDataMainStruktur();
        // The handle table keeps every number a held record names in use (TDeviceData::Reserved).
        const std::vector<std::string> chainNotes = FitChainsToLayouts();
        // Held records go back as the lines they were read from.
        if (!HeldSettings.Empty())
            if (const auto db = TBlobSection::Find(BlobStream.Bytes(), SectionDB))
                data_.KeepHeldLinesAsRead(
                    std::string_view(BlobStream.Bytes()).substr(db->ContentBegin, db->ContentSize()));
        TellDamage(chainNotes);
    } catch (const std::bad_alloc&) {
        throw E_InstVerw(2, "InitData: ram allocation", ErrorContext, __FILE__, __LINE__);
    }
    return true;
}

void TDeviceInstanz::NewHandleTable(const std::list<int>& handles)
{
    data_.SetHandleTable(nullptr);
    auto table = std::make_unique<TEibHandle>(handles);
    table->OnNoFreeHandle([this] { ++handleRefusals_; });
    table->BuildNewTable();
    data_.SetHandleTable(std::move(table));
}

void TDeviceInstanz::TellDamage(const std::vector<std::string>& chainNotes)
{
    std::string text = std::exchange(DamageReport, std::string());
    if (tellsNobody_)
        return;
    if (!chainNotes.empty() && (WarnBlockDamage || !text.empty())) {
        text += (text.empty() ? ReadFailureHead(BlockSource) : std::string()) + "\n";
        for (const std::string& note : chainNotes)
            text += "\n" + note;
    }
    if (text.empty())
        return;
    LOG_FKT_START_TEXT("TDeviceInstanz::TellDamage", ::platform::LOG_LEVEL_NORMAL, text);
    platform::MessageBox(text, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
}

bool TDeviceInstanz::ClearDatenStream()
{
    LOG_FKT_START("TDeviceInstanz::ClearDatenStream");
    BlobStream.Clear();
    holdsBlockRead_ = false;
    return true;
}

void TDeviceInstanz::ReleaseBlockRead()
{
    if (!holdsBlockRead_)
        return;
    platform::TMemoryStream none;
    std::swap(BlobStream, none);
    holdsBlockRead_ = false;
}

bool TDeviceInstanz::WriteBlob()
{
    LOG_FKT_START("TDeviceInstanz::WriteBlob");
    MakeBlob();
    return StoreBlob().Result == TStoreResult::Stored;
}

void TDeviceInstanz::MakeBlob()
{
    if (!Device)
        return;
    holdsBlockRead_ = false;
    Device->Write(*GetDatenSatz(Device));
    CopyStrukturDatenToDB(nullptr, &BlobStream);
    madeBlobHash_ = std::hash<std::string_view>{}(BlobStream.Bytes());
}

TDeviceInstanz::TStoreAnswer TDeviceInstanz::StoreBlob()
{
    TStoreAnswer answer = StoreBlobQuietly();
    TellStored(answer);
    return answer;
}

TDeviceInstanz::TStoreAnswer TDeviceInstanz::StoreBlobEndingRoad(THostRoad& road, TOwnWriteJudged judged)
{
    const std::uint64_t readStamp = StoredStamp;
    TStoreAnswer answer = StoreBlobQuietly(judged);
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

TDeviceInstanz::TStoreAnswer TDeviceInstanz::StoreBlobQuietly(TOwnWriteJudged judged)
{
    TStoreAnswer answer;
    if (Device && judged == TOwnWriteJudged::No) {
        answer.Refusal = OwnWriteRefusal(BlobStream.Bytes());
        if (!answer.Refusal.empty()) {
            // The road the block would end is refused whole, and free before anyone is told.
            if (TEts2Cdi* link = GetEts2Cdi(); link && link->InChanges())
                link->FailChanges();
            answer.Result = TStoreResult::Refused;
            return answer;
        }
    }
    if (Device) {
        // The host's header and the block go in one after the other, without a copy of the two.
        const std::string header = GetBlobInfoString();
        const std::array<std::string_view, 2> block{header, BlobStream.Bytes()};
        TEts2Cdi* link = GetEts2Cdi();
        const std::uint64_t readStamp = StoredStamp;
        const auto unchanged = [&answer, readStamp](const host::TStoredHead& stored) -> std::optional<bool> {
            const std::optional<std::uint64_t> found =
                stored.Whole ? ReadWriteStamp(stored.Bytes) : ReadWriteStampFromHead(stored.Bytes);
            if (!found)
                return std::nullopt;
            answer.FoundStamp = *found;
            return *found == readStamp;
        };
        if (link
            && header.size() + block[1].size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            switch (link->BlobWriteIf(block, EtsDeviceId, unchanged)) {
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
            StoredStamp = ReadWriteStamp(BlobStream.Bytes());
            // The block stored passed the judge with the model as it stands: the outermost road
            // that stores it is judged by that (the model's last change is the one stored).
            if (link->InOutermostChanges())
                roadJudge_.RoadEndsJudged();
        }
    }
    return answer;
}

void TDeviceInstanz::TellStored(const TStoreAnswer& answer)
{
    if (answer.Result == TStoreResult::ChangedElsewhere)
        platform::MessageBox(TextChangedSinceRead, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    else if (answer.Result == TStoreResult::Refused)
        platform::MessageBox(OwnWriteRefusalText(BlockNotWrittenText, answer.Refusal), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    else if (answer.Result != TStoreResult::Stored)
        platform::MessageBox(WithWriteFailure(Spredit::Text9096, GetEts2Cdi()), Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    if (Device)
        DumpBlobStream(KEY_WRITESAVEBLOB, KEY_SAVEBLOB);
}

bool TDeviceInstanz::ReadStoredStamp()
{
    TEts2Cdi* link = GetEts2Cdi();
    const char* data = nullptr;
    std::int32_t size = 0;
    if (!link || !link->BlobRead(data, size, EtsDeviceId))
        return false;
    StoredStamp = ReadWriteStamp(std::string_view(data, static_cast<std::size_t>(size)));
    link->ReleaseBlob();
    return true;
}

std::string TDeviceInstanz::GetBlobInfoString()
{
    LOG_FKT_START("TDeviceInstanz::GetBlobInfoString");
    return TagBlobInfoOpen + "\r\n" + DataBlockNames::KeyBlobDatenExtern + "=0\r\n" + DataBlockNames::KeyBlobFile + "="
           + GetBlobFileName(true) + "\r\n" + TagBlobInfoClose + "\r\n";
}

bool TDeviceInstanz::WriteAll()
{
    LOG_FKT_START("TDeviceInstanz::WriteAll");
    // Handles first: an object that writes may have others made or removed.
    std::vector<std::int32_t> handles;
    for (const auto& entry : DataPointerMap.Map())
        handles.push_back(entry.first);
    for (const std::int32_t handle : handles) {
        if (TDataBasis* object = FindHandle(handle))
            object->Write(*GetDatenSatz(object));
    }
    return !handles.empty();
}

bool TDeviceInstanz::CleanUpBlob(bool clean)
{
    LOG_FKT_START("TDeviceInstanz::CleanUpBlob");
    if (!clean)
        return false;
    return CleanUpBlobDataDB();
}

bool TDeviceInstanz::CleanUpBlobDataDB()
{
    LOG_FKT_START("TDeviceInstanz::CleanUpBlobDataDB");
    DeleteAll();
    return WriteAll();
}

void TDeviceInstanz::DumpBlobStream(std::string_view switchKey, std::string_view fileKey) const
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
        BlobStream.SaveToFile(dumpFile);
    } catch (const std::system_error&) {
        // A debugging aid: a dump that cannot be written changes nothing else.
    }
}
