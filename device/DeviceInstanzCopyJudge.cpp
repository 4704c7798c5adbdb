// The one judge of a device's data: every road that reads a copy (the open, the choice of the
// copy offered in place of a damaged block, the restore, the imports, the host's copy) asks it
// before it changes anything, and every road that writes asks it of what it is about to write.

#include "device/DeviceInstanz.h"

#include "device/BlobSection.h"

namespace {

constexpr char EmptyEditedBlockText[] = "Der Datenblock ist leer, obwohl das Ger\xE4t bearbeitet wurde.";

} // namespace

TDeviceInstanz::TDeviceJudgement TDeviceInstanz::Judge(std::optional<std::string_view> block,
                                                       const TRecordSectionRead* records, const TJudgeAsk& ask)
{
    TDeviceJudgement judgement;
    judgement.LinesMayBeHeld = ask.LinesMayBeHeld;
    // A model without a system record of its own knows no block format: it writes what it likes.
    if (ask.LiveModel && SystemRecordTyp() == 0)
        return judgement;
    if (block && block->empty()) {
        // An empty copy is a device never edited, or one that lost its data: no edit leaves it.
        if (!ask.EmptyMayBeNew || EditedBefore())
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
                if (ask.LiveModel && !ask.BuildModel && IsMadeBlob(*block)) {
                    written = RecordsAsWritten(*read);
                } else if (const auto db = TBlobSection::Find(*block, SectionDB)) {
                    read = ReadRecordSection(block->substr(db->ContentBegin, db->ContentSize()));
                }
                records = &*read;
            }
            if (!written)
                written.emplace(*records);
            lines = &*written;
        }
        copyJudge_.JudgeText(*block, *lines, ask.DeviceId, judgement, ask.JoinedChains);
        if (ask.BuildModel && judgement.Sound())
            copyJudge_.JudgeBuiltModel(*block, records, ask.KeepModel, judgement);
    }
    if (ask.LiveModel)
        JudgeLiveModel(judgement);
    else if (ask.ModelBuiltByRoad)
        copyJudge_.JudgeFunctions(judgement);
    return judgement;
}
