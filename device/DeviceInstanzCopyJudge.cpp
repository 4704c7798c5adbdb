// The one judge of a device's data: every road that reads a copy (the open, the choice of the
// copy offered in place of a damaged block, the restore, the imports, the host's copy) asks it
// before it changes anything, and every road that writes asks it of what it is about to write.

#include "device/DeviceInstanz.h"

#include "device/BlobSection.h"
#include "device/DataBlockCheck.h"
#include "device/LinkOnlyWindow.h"
#include "texts/Spredit.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr char EmptyEditedBlockText[] = "Der Datenblock ist leer, obwohl das Ger\xE4t bearbeitet wurde.";

void Add(std::string& findings, const std::string& finding)
{
    if (!finding.empty())
        findings += (findings.empty() ? "" : "\n") + finding;
}

} // namespace

std::string TDeviceInstanz::TDeviceJudgement::First() const
{
    if (ProblemRefuses())
        return Problem;
    for (const std::string* finding : {&Contradiction, &OtherDevice, &ObjectsWithoutRecord, &Functions})
        if (!finding->empty())
            return *finding;
    return {};
}

std::string TDeviceInstanz::TDeviceJudgement::All() const
{
    std::string findings;
    if (ProblemRefuses())
        Add(findings, Problem);
    for (const std::string* finding : {&Contradiction, &OtherDevice, &ObjectsWithoutRecord, &Functions})
        Add(findings, *finding);
    return findings;
}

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
        JudgeText(*block, *written, ask.DeviceId, judgement, ask.JoinedChains);
        if (ask.BuildModel && judgement.Sound())
            JudgeBuiltModel(*block, records, ask.KeepModel, judgement);
    }
    if (ask.LiveModel)
        JudgeLiveModel(judgement);
    else if (ask.ModelBuiltByRoad)
        JudgeFunctions(judgement);
    return judgement;
}

void TDeviceInstanz::JudgeFunctions(TDeviceJudgement& judgement)
{
    judgement.Functions = FunctionsWithoutTheirObjects();
}

std::string TDeviceInstanz::BuiltModelDamage()
{
    TJudgeAsk ask;
    ask.ModelBuiltByRoad = true;
    return Judge(std::nullopt, nullptr, ask).First();
}

void TDeviceInstanz::JudgeText(std::string_view block, const TRecordLines& records, std::int32_t deviceId,
                               TDeviceJudgement& judgement, const std::set<std::int32_t>* joinedChains) const
{
    if (SystemRecordTyp() == 0)
        return;
    TBlockFindings found = BlockFindings(block, records, deviceId, joinedChains);
    judgement.LinesOnly = found.Sections.empty();
    judgement.Problem = std::move(judgement.LinesOnly ? found.Records : found.Sections);
    judgement.OtherDevice = std::move(found.OtherDevice);
    // Another product type's block is no edit's of this device: refused like records no edit wrote.
    judgement.Contradiction = found.OtherProduct.empty() ? RecordContradiction(records) : std::move(found.OtherProduct);
}

void TDeviceInstanz::JudgeBuiltModel(std::string_view block, const TRecordSectionRead* records, bool keep,
                                     TDeviceJudgement& judgement)
{
    // The model built from the copy answers for its functions: a second model beside this one,
    // on the same host link, which tells nobody; what its build finds is the judge's answer.
    TLinkOnlyWindow window(MainForm ? MainForm->GetEts2Cdi() : nullptr);
    if (const std::unique_ptr<TDeviceInstanz> beside = CopysModelBeside(window))
        judgement.Functions = beside->BuildAndJudge(block, records);
    if (keep && judgement.Functions.empty())
        if (std::string damage = TakeCopy(block, records); !damage.empty())
            judgement.Functions = std::move(damage);
}

std::set<std::int32_t> TDeviceInstanz::ChainsJoinedBeside(std::string_view block, const TRecordSectionRead& records)
{
    TLinkOnlyWindow window(MainForm ? MainForm->GetEts2Cdi() : nullptr);
    const std::unique_ptr<TDeviceInstanz> beside = CopysModelBeside(window);
    if (!beside)
        return {};
    beside->BuildAndJudge(block, &records);
    return beside->joinedChains_;
}

std::unique_ptr<TDeviceInstanz> TDeviceInstanz::CopysModelBeside(TMainWindowServices& window) const
{
    std::unique_ptr<TDeviceInstanz> beside = ModelBeside(window, EtsDevice);
    // Judged against the project as this model's road read it.
    if (beside)
        beside->ParametersBeforeImport = OpenRecords ? OpenRecords->Parameters : ParametersBeforeImport;
    return beside;
}

std::unique_ptr<TDeviceInstanz> TDeviceInstanz::ModelBeside(TMainWindowServices& window, const DAL_DEVICE& device) const
{
    std::unique_ptr<TDeviceInstanz> beside = MakeModelBeside(window, device);
    if (!beside)
        return nullptr;
    beside->tellsNobody_ = true;
    beside->WarnBlockDamage = false;
    beside->EtsObjektFactory = EtsObjektFactory;
    return beside;
}

std::string TDeviceInstanz::BuildAndJudge(std::string_view block, const TRecordSectionRead* records)
{
    BlobStream = platform::TMemoryStream(std::string(block));
    if (records)
        CheckedRecords = *records;
    const bool built = InitData();
    CheckedRecords.reset();
    if (!built)
        return BlockDamage.empty() ? Spredit::Text9102 : BlockDamage;
    return FunctionsWithoutTheirObjects();
}

std::string TDeviceInstanz::TakeCopy(std::string_view block, const TRecordSectionRead* records)
{
    // The copy, judged sound, is this model's data from here on; its build tells nothing the
    // judge did not.
    const bool warn = std::exchange(WarnBlockDamage, false);
    const std::string damage = std::exchange(BlockDamage, std::string());
    platform::TMemoryStream copy{std::string(block)}; // the block may be BlobStream's own
    BlobStream = std::move(copy);
    if (records)
        CheckedRecords = *records;
    const bool built = InitData();
    CheckedRecords.reset();
    std::string failure = built ? std::string() : BlockDamage.empty() ? Spredit::Text9102 : BlockDamage;
    WarnBlockDamage = warn;
    BlockDamage = damage;
    if (built)
        LoadExpandedTreeNodeData(&BlobStream);
    return failure;
}

TBlockFindings TDeviceInstanz::BlockFindings(std::string_view block, const TRecordLines& records, std::int32_t deviceId,
                                             const std::set<std::int32_t>* joinedChains) const
{
    TBlockDemands demands{SystemRecordTyp(), deviceId, {}, {}, {}};
    if (joinedChains)
        demands.ChainJoins = [joinedChains](std::int32_t owner) { return joinedChains->contains(owner); };
    demands.WritesEverySection = [this](const std::string& storedVersion) { return WritesEverySection(storedVersion); };
    demands.OtherProduct = [this](const std::string& storedVersion) { return OtherProductVersion(storedVersion); };
    return TDataBlockCheck(std::move(demands)).Findings(block, records);
}

std::string TDeviceInstanz::BlockProblem(std::string_view block, const TRecordLines& records,
                                         std::int32_t deviceId) const
{
    TDeviceJudgement judgement;
    JudgeText(block, records, deviceId, judgement);
    return judgement.TextFirst();
}

std::string TDeviceInstanz::TDeviceJudgement::TextFirst() const
{
    return !Problem.empty() ? Problem : !OtherDevice.empty() ? OtherDevice : Contradiction;
}

bool TDeviceInstanz::CopySound(std::string_view copy)
{
    if (const std::optional<bool> judged = JudgedAtOpen(copy))
        return *judged;
    return Judge(copy, nullptr, {EtsDeviceId}).Sound();
}

std::string TDeviceInstanz::CopyDamage(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records)
{
    // The host's import and copy take another device's block on purpose.
    return JudgeCopy(copy, std::move(records), false, 0);
}

std::string TDeviceInstanz::StoredBlockDamage(const platform::TMemoryStream& block)
{
    return JudgeCopy(block, std::nullopt, true, EtsDeviceId);
}

std::string TDeviceInstanz::JudgeCopy(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records,
                                      bool linesMayBeHeld, std::int32_t deviceId)
{
    TJudgeAsk ask{deviceId, linesMayBeHeld};
    ask.EmptyMayBeNew = true;
    ask.BuildModel = true;
    return Judge(copy.Bytes(), records ? &*records : nullptr, ask).First();
}
