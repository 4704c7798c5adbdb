// The one judge of a copy of the device's data: every road that reads a copy (the open, the
// choice of the copy offered in place of a damaged block, the restore, the imports, the host's
// copy) asks it before it changes anything.

#include "device/DeviceInstanz.h"

#include "device/BlobSection.h"
#include "device/DataBlockCheck.h"
#include "platform/FlagScope.h"
#include "texts/Spredit.h"

#include <utility>

namespace {

constexpr char EmptyEditedBlockText[] = "Der Datenblock ist leer, obwohl das Ger\xE4t bearbeitet wurde.";

} // namespace

TBlockFindings TDeviceInstanz::BlockFindings(std::string_view block, const TRecordSectionRead& records,
                                             std::int32_t deviceId) const
{
    TBlockDemands demands{SystemRecordTyp(), deviceId, {}};
    demands.WritesEverySection = [this](const std::string& storedVersion) { return WritesEverySection(storedVersion); };
    return TDataBlockCheck(std::move(demands)).Findings(block, records);
}

TDeviceInstanz::TCopyRecordsJudgement
TDeviceInstanz::JudgeCopyRecords(std::string_view block, const TRecordSectionRead& records, std::int32_t deviceId) const
{
    // An empty copy here is one of a device that was edited: no edit leaves it.
    if (block.empty())
        return {{}, EmptyEditedBlockText, {}, true};
    TCopyRecordsJudgement judgement;
    if (SystemRecordTyp() == 0)
        return judgement;
    TBlockFindings found = BlockFindings(block, records, deviceId);
    judgement.LinesOnly = found.Sections.empty();
    judgement.Problem = std::move(judgement.LinesOnly ? found.Records : found.Sections);
    judgement.OtherDevice = std::move(found.OtherDevice);
    judgement.Contradiction = RecordContradiction(records);
    return judgement;
}

bool TDeviceInstanz::CopySound(std::string_view copy) const
{
    if (const std::optional<bool> judged = JudgedAtOpen(copy))
        return *judged;
    if (copy.empty())
        return false;
    const auto db = TBlobSection::Find(copy, SectionDB);
    const TRecordSectionRead records =
        db ? ReadRecordSection(copy.substr(db->ContentBegin, db->ContentSize())) : TRecordSectionRead{};
    const TCopyRecordsJudgement judgement = JudgeCopyRecords(copy, records, EtsDeviceId);
    return judgement.Problem.empty() && judgement.Contradiction.empty() && judgement.OtherDevice.empty();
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
    // An empty copy is a device never edited, or damaged.
    if (copy.Size() == 0)
        return EditedBefore() ? JudgeCopyRecords({}, {}, deviceId).Contradiction : std::string();
    if (!records)
        records = ReadRecordsOf(copy);
    const TCopyRecordsJudgement judgement = JudgeCopyRecords(copy.Bytes(), *records, deviceId);
    // Only lines that do not read may be held; a cut or broken section never is.
    if (!judgement.Problem.empty() && (!linesMayBeHeld || !judgement.LinesOnly))
        return judgement.Problem;
    if (!judgement.Contradiction.empty())
        return judgement.Contradiction;
    if (!judgement.OtherDevice.empty())
        return judgement.OtherDevice;
    // The model built from the copy answers for its functions; what its build finds is the
    // judge's answer, told by its caller.
    const platform::TFlagScope judging(judgingCopy_);
    const bool warn = std::exchange(WarnBlockDamage, false);
    const std::string damage = std::exchange(BlockDamage, std::string());
    BlobStream = copy;
    BlobStream.SetPosition(0);
    CheckedRecords = std::move(records);
    const bool built = InitData();
    CheckedRecords.reset();
    std::string answer = built ? FunctionsWithoutTheirObjects() : BlockDamage.empty() ? Spredit::Text9102 : BlockDamage;
    WarnBlockDamage = warn;
    BlockDamage = damage;
    return answer;
}
