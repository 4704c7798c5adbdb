// The damage of the block an open reads: its check, the sound copy offered in its place, the
// device made anew, and the box that tells of it.

#include "device/OpenDamage.h"

#include "settings/MyRegistry.h"
#include "texts/Spredit.h"
#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "device/BlockOpen.h"
#include "device/BlockReadFailure.h"
#include "device/DataBlockCheck.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "device/DeviceInstanz.h"
#include "device/RecordSectionReader.h"
#include "device/WriteStamp.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QDateTime>

#include <exception>
#include <filesystem>
#include <utility>

namespace {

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

} // namespace

bool TOpenDamage::CheckStoredBlock()
{
    if (model_.Product().SystemRecordTyp() == 0)
        return true;
    declinedDamage_.clear();
    // One read of the record section: the check's, and the open's after it.
    model_.CheckedRecords = ReadBlockRecordSection(model_.BlobStream.Bytes());
    const TRecordSectionRead& read = *model_.CheckedRecords;
    // An empty block here is one of a device that was edited (EditedBefore).
    TDeviceJudgement judgement =
        model_.DataJudge().Judge(model_.BlobStream.Bytes(), &read, {TCopyKind::OpenedBlock, model_.EtsDeviceId});
    // A chain whose Next names no record and whose records nothing names make up the rest loses
    // nothing: the build joins it and says so. It is no damage of the block.
    if (judgement.LinesOnly && !judgement.Problem.empty())
        if (const std::set<std::int32_t> joined = model_.copyJudge_.ChainsJoinedBeside(model_.BlobStream.Bytes(), read);
            !joined.empty()) {
            TJudgeAsk ask{TCopyKind::OpenedBlock, model_.EtsDeviceId};
            ask.JoinedChains = &joined;
            judgement = model_.DataJudge().Judge(model_.BlobStream.Bytes(), &read, ask);
        }
    const std::string& problem = judgement.Problem;
    const std::string& contradiction = judgement.Contradiction;
    const std::string& otherDevice = judgement.OtherDevice;
    // Another device's block is never this device's copy, nor one no edit of this device wrote
    // (another product type's among them): it is refused like records that contradict each other.
    const std::string& refusal = contradiction.empty() ? otherDevice : contradiction;
    if (problem.empty() && refusal.empty())
        return true;
    model_.BlockRead().Whole = false;
    model_.BlockRead().Damage = problem.empty() ? contradiction : problem;
    if (!otherDevice.empty())
        model_.BlockRead().Damage += (model_.BlockRead().Damage.empty() ? "" : "\n") + otherDevice;
    // Whether the device's own record is among what reads (without it the open offers the
    // copy every time), and whether the records can be taken at all.
    const std::int16_t systemTyp = model_.Product().SystemRecordTyp();
    const bool opens = refusal.empty() && DevicePlace(read.Records, systemTyp) == TDevicePlace::Found;
    model_.BlockRead().Warn = !DamageWarnedBefore(model_.BlockRead().Damage, read.SetAside);
    // What the functions of a block that opens lack is named with its lines: the question whether
    // the copy is taken instead says all that is damaged.
    if (opens && model_.BlockRead().Warn && !model_.BlobFromBackup)
        if (const std::string lacking =
                model_.copyJudge_.JudgeCopy(model_.BlobStream, model_.CheckedRecords, TCopyKind::StoredBlock, 0);
            !lacking.empty() && model_.BlockRead().Damage.find(lacking) == std::string::npos) // each finding once
            model_.BlockRead().Damage += "\n" + lacking;
    // A session begun from this block keeps the backup beside its own copy when the judge calls
    // it sound.
    if (!model_.BlobFromBackup)
        model_.copyJudge_.SoundCopies().JudgeBackupCopies();
    // A block that opens is told of once; one that is refused offers the copy every time.
    if (!model_.BlobFromBackup && (!opens || model_.BlockRead().Warn) && TakeSoundBackupInstead()) {
        model_.BlockRead().SetWhole();
        return true;
    }
    return refusal.empty() || Refused(refusal);
}

bool TOpenDamage::CheckFunctionObjects()
{
    const std::string missing = model_.copyJudge_.BuiltModelDamage();
    if (missing.empty())
        return true;
    model_.BlockRead().Whole = false;
    model_.BlockRead().Damage = missing;
    // The offer the person declined named this already: not asked twice.
    const bool declined = declinedDamage_.find(missing) != std::string::npos;
    if (!model_.BlobFromBackup && !declined && TakeSoundBackupInstead()) {
        model_.BlockRead().SetWhole();
        if (model_.InitData()) {
            const std::string inCopy = model_.copyJudge_.BuiltModelDamage();
            if (inCopy.empty())
                return true;
            model_.BlockRead().Damage = inCopy;
        }
        model_.BlockRead().Whole = false;
        platform::MessageBox(ReadFailureHead(model_.BlockRead().Source) + "\n" + model_.BlockRead().Damage,
                             Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    return Refused(missing);
}

bool TOpenDamage::Refused(const std::string& what)
{
    // Where the open asks next whether the device is made anew, that question names it.
    if (!MayCreateAnew())
        platform::MessageBox(ReadFailureHead(model_.BlockRead().Source) + "\n" + what, Spredit::Text9048,
                             platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

bool TOpenDamage::TakeSoundBackupInstead()
{
    std::optional<TSoundCopies::TSoundCopy> copy = model_.copyJudge_.SoundCopies().NewestSoundCopy();
    if (!copy)
        return false;
    std::string question = ReadFailureHead(model_.BlockRead().Source);
    question += "\n" + model_.BlockRead().Damage;
    // What the copy brings back and what it drops: its date and the stored block's. The open keeps
    // the project's links: the objects read them from the project.
    question += "\n\n" + Spredit::Text9172 + ":" + LastChangeText(copy->File);
    if (const auto version = TBlobSection::Find(model_.BlobStream.Bytes(), DataBlockNames::SectionVersion)) {
        const std::string saved = KeyValue(
            model_.BlobStream.Bytes().substr(version->ContentBegin, version->ContentSize()), DataBlockNames::KeyCreate);
        if (!saved.empty())
            question += "\n" + std::string(StoredBlockSavedText) + saved;
    }
    if (const std::uint64_t stamp = ReadWriteStamp(copy->Block.Bytes());
        stamp > 0 && stamp <= model_.BlockStore().StoredStamp)
        question += "\n" + std::string(OlderCopyText);
    question += "\n" + copy->File + "\n" + BackupInsteadQuestion;
    if (platform::MessageBox(question, Spredit::Text9090, platform::MB_YESNO | platform::MB_ICONWARNING)
        != platform::IDYES) {
        declinedDamage_ = model_.BlockRead().Damage;
        return false;
    }
    // The person's choice outlives a kill: until the copy is stored, the next open warns of the
    // damaged block again and offers the copy again.
    ForgetDamageTold(DamageNoteKey(model_.BackupNames().Folder.Name, model_.EtsDeviceId));
    model_.BlobStream = std::move(copy->Block);
    model_.BlobStream.SetPosition(0);
    model_.CheckedRecords = std::move(copy->Records);
    model_.BlockRead().Source = copy->File;
    return true;
}

bool TOpenDamage::MayCreateAnew()
{
    // A model built beside another to be judged: its caller tells of it.
    if (model_.tellsNobody_)
        return true;
    // Only damage of the stored block itself, and only where no sound copy could stand in.
    return model_.OpenRecords && !model_.BlockRead().Damage.empty() && !model_.BlobFromBackup
           && !model_.AutoSaveFile.empty() && !model_.copyJudge_.SoundCopies().NewestSoundCopy();
}

bool TOpenDamage::CreateAnewForDamage(platform::HWND mainWindow)
{
    if (!MayCreateAnew())
        return false;
    const std::string kept = BesideBackupName(
        model_.AutoSaveFile,
        "beschaedigt-"
            + platform::FromQString(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    std::string question = ReadFailureHead(model_.BlockRead().Source);
    question += "\n" + model_.BlockRead().Damage;
    question += "\n\n" + std::string(NoSoundCopyText) + "\n" + SettingsLostText + "\n" + NewDeviceQuestion;
    question += "\n\n" + std::string(DamagedBlockKeptText) + "\n" + kept;
    question += "\n" + std::string(LinksKeptText);
    if (platform::MessageBox(question, Spredit::Text9090,
                             platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2)
        != platform::IDYES)
        return false;
    try {
        std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
        platform::WriteFileAtomically(kept, model_.BlobStream.Bytes());
    } catch (const std::exception&) {
        platform::MessageBox(Spredit::Text9130 + "\n" + kept + "\n\n" + TBlockOpen::NotMadeText, Spredit::Text9090,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    model_.BlockRead().SetWhole();
    model_.CheckedRecords.reset();
    const char* data = nullptr;
    std::int32_t size = 0;
    if (!model_.blockOpen_.CreateNewDeviceBlock(mainWindow, data, size, true))
        return false;
    model_.BlobStream = platform::TMemoryStream(std::string(data, static_cast<std::size_t>(size)));
    if (TEts2Cdi* link = model_.GetEts2Cdi())
        link->ReleaseBlob();
    model_.BlockRead().Source = TBlockReadState::DeviceBlockName;
    model_.BlockRead().MadeAnew = true;
    return true;
}

bool TOpenDamage::DamageWarnedBefore(const std::string& problem, const std::vector<std::string>& damagedLines)
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    if (!dataModule)
        return false;
    // The damage: what the check names and every line that is no whole record.
    std::string damage = problem;
    for (const std::string& line : damagedLines)
        damage += "\n" + line;
    const std::string key = DamageNoteKey(model_.BackupNames().Folder.Name, model_.EtsDeviceId);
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

void TOpenDamage::TellDamage(const std::vector<std::string>& chainNotes)
{
    std::string text = std::exchange(model_.BlockRead().Report, std::string());
    if (model_.tellsNobody_)
        return;
    if (!chainNotes.empty() && (model_.BlockRead().Warn || !text.empty())) {
        text += (text.empty() ? ReadFailureHead(model_.BlockRead().Source) : std::string()) + "\n";
        for (const std::string& note : chainNotes)
            text += "\n" + note;
    }
    if (text.empty())
        return;
    LOG_FKT_START_TEXT("TDeviceInstanz::TellDamage", ::platform::LOG_LEVEL_NORMAL, text);
    platform::MessageBox(text, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
}

bool TOpenDamage::RefuseDamagedBlock(const platform::TMemoryStream& data, const std::string& caption)
{
    // A model without a system record of its own knows no block format to check.
    if (model_.Product().SystemRecordTyp() == 0)
        return false;
    // A copy of this device (its backup restored or imported) must be this device's; any other
    // file may be another device's on purpose (a template, the host's export).
    const std::int32_t device =
        model_.copyJudge_.SoundCopies().CopyOfThisDevice(model_.BlockRead().ImportFile) ? model_.EtsDeviceId : 0;
    const TRecordSectionRead records = ReadBlockRecordSection(data.Bytes());
    // An empty file is named as a file without a block, not as the empty copy of a device.
    const std::string problem =
        data.Size() == 0
            ? model_.copyJudge_.BlockProblem(data.Bytes(), records, device)
            : model_.DataJudge().Judge(data.Bytes(), &records, {TCopyKind::FileToImport, device}).TextFirst();
    if (problem.empty())
        return false;
    platform::MessageBox(Spredit::Text9125 + model_.BlockRead().ImportFile + "\n" + problem, caption,
                         platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}
