/*
 * Sends each way a device copy is judged to the model's data judge (DataJudge().Judge), tagged
 * with a copy kind and the device the copy must name, and supplies the judge's parts. Text checks
 * run TDataBlockCheck with demands taken from the model's product. Function checks build a second,
 * silent model beside this one from the copy and read what its build reports. TakeCopy instead
 * rebuilds this model itself from the copy, keeping its block-read Warn and Damage as they were.
 * CheckedRecords is set only for the length of each InitData and reset right after it.
 */
#include "device/DeviceCopyJudge.h"

#include "device/DataBlockCheck.h"
#include "device/DeviceInstanz.h"
#include "device/LinkOnlyWindow.h"
#include "texts/Spredit.h"

#include <utility>

// Device id 0 lets the copy name any device.
std::string TDeviceCopyJudge::CopyDamage(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records)
{
    // The host's import and copy take another device's block on purpose.
    return JudgeCopy(copy, std::move(records), TCopyKind::CopyToTake, 0);
}

std::string TDeviceCopyJudge::StoredBlockDamage(const platform::TMemoryStream& block)
{
    // Judged against this model's own EtsDeviceId, so a block naming another device is none of its
    // copies.
    return JudgeCopy(block, std::nullopt, TCopyKind::StoredBlock, model_.EtsDeviceId);
}

std::optional<bool> TDeviceCopyJudge::JudgedAtOpen(std::string_view copy) const
{
    // The verdict recorded at open, looked up by the copy's bytes; none when the open never judged
    // these bytes.
    return model_.copyVerdicts_.Find(copy);
}

bool TDeviceCopyJudge::CopySound(std::string_view copy)
{
    // A verdict from the open wins, so the same bytes are not judged twice; only bytes the open
    // never judged go through the text-only kind CopyWhileEdited.
    if (const std::optional<bool> judged = JudgedAtOpen(copy))
        return *judged;
    return model_.DataJudge().Judge(copy, nullptr, {TCopyKind::CopyWhileEdited, model_.EtsDeviceId}).Sound();
}

std::unique_ptr<TDeviceInstanz> TDeviceCopyJudge::ModelBeside(TMainWindowServices& window,
                                                              const DAL_DEVICE& device) const
{
    std::unique_ptr<TDeviceInstanz> beside = model_.Product().MakeModelBeside(window, device);
    // The product makes no model beside for some kinds; the caller then gets null and must treat
    // it as "no model".
    if (!beside)
        return nullptr;
    // The model beside reports nothing and warns of nothing its block read finds, and it shares
    // this model's object factory.
    beside->tellsNobody_ = true;
    beside->BlockRead().Warn = false;
    beside->EtsObjektFactory = model_.EtsObjektFactory;
    return beside;
}

std::string TDeviceCopyJudge::BuiltModelDamage()
{
    // No bytes and no records: the model already built is what is judged. First() gives the first
    // problem's text, empty when there is none.
    return model_.DataJudge().Judge(std::nullopt, nullptr, {TCopyKind::ModelBuilt}).First();
}

std::string TDeviceCopyJudge::JudgeCopy(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records,
                                        TCopyKind kind, std::int32_t deviceId)
{
    // The optional records become a pointer into the by-value parameter, which lives until Judge
    // returns.
    return model_.DataJudge().Judge(copy.Bytes(), records ? &*records : nullptr, {kind, deviceId}).First();
}

void TDeviceCopyJudge::JudgeText(std::string_view block, const TRecordLines& records, std::int32_t deviceId,
                                 TDeviceJudgement& judgement, const std::set<std::int32_t>* joinedChains) const
{
    // A product with no system record type skips the text checks, leaving the judgement as the
    // caller passed it.
    if (model_.Product().SystemRecordTyp() == 0)
        return;
    TBlockFindings found = BlockFindings(block, records, deviceId, joinedChains);
    // When no section finding exists, the record findings become the problem; otherwise the
    // section findings do and the record findings are dropped.
    judgement.LinesOnly = found.Sections.empty();
    judgement.Problem = std::move(judgement.LinesOnly ? found.Records : found.Sections);
    judgement.OtherDevice = std::move(found.OtherDevice);
    // Another product type's block is no edit's of this device: refused like records no edit wrote.
    judgement.Contradiction =
        found.OtherProduct.empty() ? model_.Product().RecordContradiction(records) : std::move(found.OtherProduct);
}

std::set<std::int32_t> TDeviceCopyJudge::ChainsJoinedBeside(std::string_view block, const TRecordSectionRead& records)
{
    // The link-only window uses the main form's host link when there is a main form, otherwise
    // none.
    TLinkOnlyWindow window(model_.MainForm ? model_.MainForm->GetEts2Cdi() : nullptr);
    const std::unique_ptr<TDeviceInstanz> beside = CopysModelBeside(window);
    // No model beside can be made: no chain is reported as joined.
    if (!beside)
        return {};
    beside->copyJudge_.BuildAndJudge(block, &records);
    return beside->chainFitting_.JoinedChains();
}

void TDeviceCopyJudge::JudgeBuiltModel(std::string_view block, const TRecordSectionRead* records, bool keep,
                                       TDeviceJudgement& judgement)
{
    // The model built from the copy answers for its functions: a second model beside this one,
    // on the same host link, which tells nobody; what its build finds is the judge's answer.
    TLinkOnlyWindow window(model_.MainForm ? model_.MainForm->GetEts2Cdi() : nullptr);
    // When no model beside can be made, Functions keeps whatever it held before.
    if (const std::unique_ptr<TDeviceInstanz> beside = CopysModelBeside(window))
        judgement.Functions = beside->copyJudge_.BuildAndJudge(block, records);
    // With keep, the copy is taken into this model only while Functions is still empty; a failure
    // to take it becomes the functions finding.
    if (keep && judgement.Functions.empty())
        if (std::string damage = TakeCopy(block, records); !damage.empty())
            judgement.Functions = std::move(damage);
}

void TDeviceCopyJudge::JudgeFunctions(TDeviceJudgement& judgement)
{
    judgement.Functions = model_.Product().FunctionsWithoutTheirObjects();
}

std::string TDeviceCopyJudge::BlockProblem(std::string_view block, const TRecordLines& records,
                                           std::int32_t deviceId) const
{
    TDeviceJudgement judgement;
    // Text checks only, with no joined chains, so no model is built.
    JudgeText(block, records, deviceId, judgement);
    return judgement.TextFirst();
}

std::unique_ptr<TDeviceInstanz> TDeviceCopyJudge::CopysModelBeside(TMainWindowServices& window) const
{
    // Built for the device this model edits (EtsDevice).
    std::unique_ptr<TDeviceInstanz> beside = ModelBeside(window, model_.EtsDevice);
    // Judged against the project as this model's road read it.
    if (beside)
        beside->ParametersBeforeImport =
            model_.OpenRecords ? model_.OpenRecords->Parameters : model_.ParametersBeforeImport;
    return beside;
}

std::string TDeviceCopyJudge::BuildAndJudge(std::string_view block, const TRecordSectionRead* records)
{
    // Here model_ is the model whose judge this is; as CopysModelBeside's callers use it, that is
    // the model beside, not the edited one.
    model_.BlobStream = platform::TMemoryStream(std::string(block));
    if (records)
        model_.CheckedRecords = *records;
    // InitData builds from BlobStream; the records are reset right after, so a later build does
    // not check against them.
    const bool built = model_.InitData();
    model_.CheckedRecords.reset();
    if (!built)
        return model_.BlockRead().Damage.empty() ? Spredit::Text9102 : model_.BlockRead().Damage;
    return model_.Product().FunctionsWithoutTheirObjects();
}

std::string TDeviceCopyJudge::TakeCopy(std::string_view block, const TRecordSectionRead* records)
{
    // The copy, judged sound, is this model's data from here on; its build tells nothing the
    // judge did not.
    const bool warn = std::exchange(model_.BlockRead().Warn, false);
    const std::string damage = std::exchange(model_.BlockRead().Damage, std::string());
    platform::TMemoryStream copy{std::string(block)}; // the block may be BlobStream's own
    model_.BlobStream = std::move(copy);
    if (records)
        model_.CheckedRecords = *records;
    const bool built = model_.InitData();
    model_.CheckedRecords.reset();
    // Computed before Warn and Damage are restored, because the restore would overwrite the damage
    // this build found.
    std::string failure = built                               ? std::string()
                          : model_.BlockRead().Damage.empty() ? Spredit::Text9102
                                                              : model_.BlockRead().Damage;
    model_.BlockRead().Warn = warn;
    model_.BlockRead().Damage = damage;
    // The expanded-tree state is loaded from the new BlobStream only after a successful build.
    if (built)
        model_.LoadExpandedTreeNodeData(&model_.BlobStream);
    return failure;
}

TBlockFindings TDeviceCopyJudge::BlockFindings(std::string_view block, const TRecordLines& records,
                                               std::int32_t deviceId, const std::set<std::int32_t>* joinedChains) const
{
    // ChainJoins is set only when a set is given: with joinedChains holding {7}, owner 7 joins and
    // owner 8 does not.
    TBlockDemands demands{model_.Product().SystemRecordTyp(), deviceId, {}, {}, {}};
    if (joinedChains)
        demands.ChainJoins = [joinedChains](std::int32_t owner) { return joinedChains->contains(owner); };
    // The lambdas hold this and the joinedChains pointer; they are used only inside the Findings
    // call below.
    demands.WritesEverySection = [this](const std::string& storedVersion) {
        return model_.Product().WritesEverySection(storedVersion);
    };
    demands.OtherProduct = [this](const std::string& storedVersion) {
        return model_.Product().OtherProductVersion(storedVersion);
    };
    return TDataBlockCheck(std::move(demands)).Findings(block, records);
}
