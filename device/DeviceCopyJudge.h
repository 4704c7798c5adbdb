#pragma once

#include "device/DeviceJudgement.h"
#include "device/RecordSectionReader.h"
#include "device/SoundCopies.h"
#include "platform/MemoryStream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class TDeviceInstanz;
class TMainWindowServices;
struct TBlockFindings;
struct DAL_DEVICE;

// The roads that read a copy of a device, as thin callers of its model's judge
// (TDeviceDataJudge::Judge), and the judge's parts that read a copy's text or build a model from it
// beside the one edited. Owned by the model it judges for.
class TDeviceCopyJudge {
public:
    explicit TDeviceCopyJudge(TDeviceInstanz& model) : model_(model), soundCopies_(model) {}

    // The device's backup and the copy kept beside it, as the judge calls them.
    TSoundCopies& SoundCopies() { return soundCopies_; }

    // The judge of a copy read before anything changes, the model built from it beside the live
    // one: the host's copy asks it of an empty source (an empty copy is sound only for a device
    // never edited, EditedBefore). Empty when the copy is sound; else why not, as the message
    // names it.
    std::string CopyDamage(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records = {});
    // The same judge as the open asks it of a device's stored block: lines that do not read
    // are held as read (the open holds them), not refused. Asked by the global-parameter copy
    // of every block it would write into, and of what it would write.
    std::string StoredBlockDamage(const platform::TMemoryStream& block);
    // What the judge said, when the device was last opened, of the copy with these bytes (the
    // backup or the copy kept beside it): true sound, false damaged; none when it did not judge
    // them. The open judges both copies when its block is damaged.
    std::optional<bool> JudgedAtOpen(std::string_view copy) const;
    // Whether a copy of the device is sound while it is edited: what the open judged of these
    // bytes, else the judge's parts that read the copy alone (no model is built from a copy while
    // the model is edited): its sections, records, device and records against the project.
    bool CopySound(std::string_view copy);
    // A second model of that device beside this one, of the same kind, on the window's host link
    // (TLinkOnlyWindow), which tells nobody: its caller tells what its build finds. None where the
    // kind makes none.
    std::unique_ptr<TDeviceInstanz> ModelBeside(TMainWindowServices& window, const DAL_DEVICE& device) const;
    // The judge of the model the road reading a copy just built from it (Judge, ModelBuilt):
    // empty when its functions have their objects; else why not.
    std::string BuiltModelDamage();

    // --- The parts the model's judge and its open ask ---

    // The judge of a copy of that kind with the model built from it beside this one
    // (CopyDamage); a stored block's lines that do not read pass, as the open holds them (a
    // session begun from such a block keeps them in its backup). A copy that names another
    // device than deviceId (0: any) is none of its copies.
    std::string JudgeCopy(const platform::TMemoryStream& copy, std::optional<TRecordSectionRead> records,
                          TCopyKind kind, std::int32_t deviceId);
    // The judge's parts that read the block's text alone (Judge).
    void JudgeText(std::string_view block, const TRecordLines& records, std::int32_t deviceId,
                   TDeviceJudgement& judgement, const std::set<std::int32_t>* joinedChains = nullptr) const;
    // The owners whose chain a model built beside this one from the block joins (FitChainsToLayouts).
    std::set<std::int32_t> ChainsJoinedBeside(std::string_view block, const TRecordSectionRead& records);
    // The judge's part that builds a second model from the copy beside this one (Judge).
    void JudgeBuiltModel(std::string_view block, const TRecordSectionRead* records, bool keep,
                         TDeviceJudgement& judgement);
    // The judge's part that the model built from a copy answers: every function with the objects
    // it states, each object number owned once (FunctionsWithoutTheirObjects).
    void JudgeFunctions(TDeviceJudgement& judgement);

    // WholeBlockProblem of the block as a copy of deviceId (0: of any device).
    std::string BlockProblem(std::string_view block, const TRecordLines& records, std::int32_t deviceId) const;

private:
    // A model of this device beside this one, to be built from one of its copies (ModelBeside),
    // judged against the project as this model's road read it.
    std::unique_ptr<TDeviceInstanz> CopysModelBeside(TMainWindowServices& window) const;
    // The model (a model beside) built from the copy: empty when every function has its objects;
    // else why not, or why no model could be built.
    std::string BuildAndJudge(std::string_view block, const TRecordSectionRead* records);
    // The model built from the copy the judge called sound (KeepModel): empty when built; else why not.
    std::string TakeCopy(std::string_view block, const TRecordSectionRead* records);
    // What the checks of the block find (TDataBlockCheck, with what this device asks of its
    // blocks) when it is to be a copy of deviceId (0: of any device).
    TBlockFindings BlockFindings(std::string_view block, const TRecordLines& records, std::int32_t deviceId,
                                 const std::set<std::int32_t>* joinedChains = nullptr) const;

    TDeviceInstanz& model_;
    TSoundCopies soundCopies_;
};
