// The one judge of a device's data: every road that reads a copy (the open, the choice of the
// copy offered in place of a damaged block, the restore, the imports, the host's copy) asks it
// before it changes anything, and every road that writes asks it of what it is about to write.

#include "device/DeviceDataJudge.h"

#include "device/BackupFolderName.h"
#include "device/BlobSection.h"
#include "device/DeviceInstanz.h"
#include "outside/hostlink/Ets2Cdi.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char EmptyEditedBlockText[] = "Der Datenblock ist leer, obwohl das Ger\xE4t bearbeitet wurde.";

// The judge's parts that run for a kind of copy.
struct TJudgeParts {
    // Lines that do not read pass, as the open holds them; a cut or broken section never does.
    bool LinesMayBeHeld = false;
    // An empty copy is a device never edited, sound unless EditedBefore; else it is damaged.
    bool EmptyMayBeNew = false;
    // A second model is built beside this one from a copy whose text passes, and its functions
    // are judged with their objects; with KeepModel this model is then built from a sound copy.
    bool BuildModel = false;
    bool KeepModel = false;
    // The live model is judged as what the program is about to write.
    bool LiveModel = false;
    // The live model was just built from the copy by the road that reads it.
    bool ModelBuilt = false;
};

// What the judge asks of a copy of that kind; a session begun from a block whose lines did not
// all read (blockReadWhole false) writes them as the open held them.
TJudgeParts PartsOf(TCopyKind kind, bool blockReadWhole)
{
    TJudgeParts parts;
    switch (kind) {
    case TCopyKind::LiveWrite:
        parts.LinesMayBeHeld = !blockReadWhole;
        parts.LiveModel = true;
        break;
    case TCopyKind::BlockToWrite:
        parts.LinesMayBeHeld = true;
        parts.BuildModel = true;
        break;
    case TCopyKind::StoredBlock:
        parts.LinesMayBeHeld = true;
        parts.EmptyMayBeNew = true;
        parts.BuildModel = true;
        break;
    case TCopyKind::OpenedBlock:
    case TCopyKind::FileToImport:
    case TCopyKind::CopyWhileEdited:
        break;
    case TCopyKind::SourceToTake:
        parts.KeepModel = true;
        [[fallthrough]];
    case TCopyKind::CopyToTake:
        parts.EmptyMayBeNew = true;
        parts.BuildModel = true;
        break;
    case TCopyKind::ModelBuilt:
        parts.ModelBuilt = true;
        break;
    }
    return parts;
}

} // namespace

TDeviceJudgement TDeviceDataJudge::Judge(std::optional<std::string_view> block, const TRecordSectionRead* records,
                                         const TJudgeAsk& ask)
{
    const TJudgeParts parts = PartsOf(ask.Kind, model_.BlockRead().Whole);
    TDeviceJudgement judgement;
    judgement.LinesMayBeHeld = parts.LinesMayBeHeld;
    // A model without a system record of its own knows no block format: it writes what it likes.
    if (parts.LiveModel && model_.Product().SystemRecordTyp() == 0)
        return judgement;
    if (block && block->empty()) {
        // An empty copy is a device never edited, or one that lost its data: no edit leaves it.
        if (!parts.EmptyMayBeNew || EditedBefore())
            judgement.Contradiction = EmptyEditedBlockText;
    } else if (block) {
        // The block's record section is read once: here, or by the caller; the one the model
        // just wrote is its records themselves.
        std::optional<TRecordSectionRead> read;
        std::optional<TRecordLines> written;
        const TRecordLines* lines = ask.Written;
        if (!lines) {
            if (!records) {
                read.emplace();
                if (parts.LiveModel && !parts.BuildModel && model_.blockStore_.IsMadeBlob(*block)) {
                    written = model_.blockStore_.RecordsAsWritten(*read);
                } else if (const auto db = TBlobSection::Find(*block, model_.SectionDB)) {
                    read = ReadRecordSection(block->substr(db->ContentBegin, db->ContentSize()));
                }
                records = &*read;
            }
            if (!written)
                written.emplace(*records);
            lines = &*written;
        }
        model_.copyJudge_.JudgeText(*block, *lines, ask.DeviceId, judgement, ask.JoinedChains);
        if (parts.BuildModel && judgement.Sound())
            model_.copyJudge_.JudgeBuiltModel(*block, records, parts.KeepModel, judgement);
    }
    if (parts.LiveModel)
        JudgeLiveModel(judgement);
    else if (parts.ModelBuilt)
        model_.copyJudge_.JudgeFunctions(judgement);
    return judgement;
}

bool TDeviceDataJudge::EditedBefore() const
{
    for (const std::string& file : {model_.AutoSaveFile, EarlierBackupName(model_.AutoSaveFile)}) {
        std::error_code unknown;
        if (model_.copyJudge_.SoundCopies().CopyOfThisDevice(file) && std::filesystem::exists(file, unknown))
            return true;
    }
    TEts2Cdi* link = model_.GetEts2Cdi();
    if (!link)
        return false;
    DAL_DEVICE_OBJECT object;
    for (int mode = DAL_GET_FIRST; link->DalGetDeviceObjectData(mode, DAL_ANY, model_.EtsDeviceId, &object) == DAL_OK;
         mode = DAL_GET_NEXT)
        if (object.Active > 0)
            return true;
    return false;
}

std::string TDeviceDataJudge::WholeBlockProblem(std::string_view block) const
{
    return model_.copyJudge_.BlockProblem(block, ReadBlockRecordSection(block), model_.EtsDeviceId);
}
