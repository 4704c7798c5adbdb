// The one judge of a copy of the device's data: every road that reads a copy (the open, the
// choice of the copy offered in place of a damaged block, the restore, the imports, the host's
// copy) asks it before it changes anything.

#include "device/DeviceInstanz.h"

#include "device/DataBlockCheck.h"
#include "platform/FlagScope.h"
#include "texts/Spredit.h"

#include <utility>

namespace {

constexpr char EmptyEditedBlockText[] = "Der Datenblock ist leer, obwohl das Ger\xE4t bearbeitet wurde.";

} // namespace

TDeviceInstanz::TCopyRecordsJudgement TDeviceInstanz::JudgeCopyRecords(std::string_view block,
                                                                       const TRecordSectionRead& records) const
{
    // An empty copy here is one of a device that was edited: no edit leaves it.
    if (block.empty())
        return {{}, EmptyEditedBlockText};
    TCopyRecordsJudgement judgement;
    if (SystemRecordTyp() == 0)
        return judgement;
    judgement.Problem = TDataBlockCheck(SystemRecordTyp()).Problem(block, records);
    judgement.Contradiction = RecordContradiction(records);
    return judgement;
}

std::string TDeviceInstanz::CopyDamage(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records)
{
    return JudgeCopy(copy, std::move(records), false);
}

std::string TDeviceInstanz::StoredBlockDamage(const platform::TMemoryStream& block)
{
    return JudgeCopy(block, std::nullopt, true);
}

std::string TDeviceInstanz::JudgeCopy(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records,
                                      bool linesMayBeHeld)
{
    // An empty copy is a device never edited, or damaged.
    if (copy.Size() == 0)
        return EditedBefore() ? JudgeCopyRecords({}, {}).Contradiction : std::string();
    if (!records)
        records = ReadRecordsOf(copy);
    const TCopyRecordsJudgement judgement = JudgeCopyRecords(copy.Bytes(), *records);
    if (!judgement.Problem.empty() && !linesMayBeHeld)
        return judgement.Problem;
    if (!judgement.Contradiction.empty())
        return judgement.Contradiction;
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
