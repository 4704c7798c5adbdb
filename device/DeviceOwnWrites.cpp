// The door of the program's own writes: what the program is about to write (a block, a backup,
// a road's project writes) is judged as the next open would judge it, and refused whole when the
// judge refuses it.

#include "device/DeviceDataJudge.h"

#include "device/DeviceInstanz.h"
#include "device/WrittenRecordLines.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/DataBasis.h"

#include <unordered_set>
#include <utility>

namespace {

constexpr char RefusedHead[] = "Das Programm schreibt keine Ger\xE4tedaten, die es beim n\xE4"
                               "chsten \xD6"
                               "ffnen ablehnen w\xFCrde:";

} // namespace

// While it lives, the parameters read at the start of an open or an import are put aside, so
// that FunctionsWithoutTheirObjects reads the project as it stands; then put back.
class TDeviceDataJudge::TProjectAsItStands {
public:
    explicit TProjectAsItStands(TDeviceInstanz& device)
        : device_(device),
          beforeImport_(std::exchange(device.ParametersBeforeImport, std::nullopt)),
          open_(device.OpenRecords ? std::exchange(device.OpenRecords->Parameters, std::nullopt) : std::nullopt)
    {
    }
    ~TProjectAsItStands()
    {
        device_.ParametersBeforeImport = std::move(beforeImport_);
        if (device_.OpenRecords)
            device_.OpenRecords->Parameters = std::move(open_);
    }
    TProjectAsItStands(const TProjectAsItStands&) = delete;
    TProjectAsItStands& operator=(const TProjectAsItStands&) = delete;

private:
    TDeviceInstanz& device_;
    std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> beforeImport_;
    std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>> open_;
};

std::string TDeviceDataJudge::OwnWriteRefusal(std::optional<std::string_view> block)
{
    // A session begun from a damaged block writes the lines the open held as read: what the
    // records read then passes, as the open's judge lets it pass in the session's backup. The
    // sections stand or fall all the same.
    std::string findings = Judge(block, nullptr, {TCopyKind::LiveWrite, model_.EtsDeviceId}).All();
    model_.roadJudge_.ModelJudged(findings, block.has_value());
    return findings;
}

std::string TDeviceDataJudge::OwnWriteRefusal(std::string_view block, TWrittenRecordLines& written)
{
    if (!written.Whole())
        return OwnWriteRefusal(block);
    TRecordSectionRead kept;
    const TRecordLines lines = written.Finish(model_.SetAsideLines, kept);
    TJudgeAsk ask{TCopyKind::LiveWrite, model_.EtsDeviceId};
    ask.Written = &lines;
    std::string findings = Judge(block, nullptr, ask).All();
    model_.roadJudge_.ModelJudged(findings, true);
    return findings;
}

std::string TDeviceDataJudge::BlockWriteRefusal(std::string_view block)
{
    return Judge(block, nullptr, {TCopyKind::BlockToWrite, model_.EtsDeviceId}).All();
}

void TDeviceDataJudge::JudgeLiveModel(TDeviceJudgement& judgement)
{
    // Every communication object writes its record: one without it is gone at the next open,
    // while the project keeps it with its links. (A function left without its record by a
    // creation that failed is not made at the next open, and takes nothing of the project.)
    std::unordered_set<std::int32_t> asideHandles;
    for (const std::string& line : model_.SetAsideLines)
        asideHandles.insert(SetAsideLineHandle(line));
    std::string withoutRecord;
    for (const auto& [handle, object] : model_.DataPointerMap.Map()) {
        if (!dynamic_cast<const TEtsObjekt*>(object) || asideHandles.contains(handle)
            || model_.HeldSettings.HoldsOwner(handle) || model_.FindDatenSatz(object->GetSystem(), handle))
            continue;
        withoutRecord += "\n\x84" + object->GetName(true) + "\x93 (Handle " + std::to_string(handle) + ")";
    }
    if (!withoutRecord.empty())
        judgement.ObjectsWithoutRecord = "Diesen Kommunikationsobjekten fehlt ihr Datensatz:" + withoutRecord;
    // The project as the write sees it, not as an open or an import found it at its start:
    // those parameters stay theirs.
    const TProjectAsItStands now(model_);
    model_.copyJudge_.JudgeFunctions(judgement);
}

std::string TDeviceDataJudge::OwnWriteRefusalText(const std::string& what, const std::string& refusal)
{
    return std::string(RefusedHead) + "\n" + refusal + (what.empty() ? std::string() : "\n\n" + what);
}
