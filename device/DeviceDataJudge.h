#pragma once

#include "device/DeviceJudgement.h"
#include "device/RecordSectionReader.h"

#include <optional>
#include <string>
#include <string_view>

class TDeviceInstanz;
class TWrittenRecordLines;

// The one judge of a device's data against the project, and the doors of the program's own writes
// that ask it (DeviceDataJudge.cpp, DeviceOwnWrites.cpp). Owned by the model it judges.
class TDeviceDataJudge {
public:
    explicit TDeviceDataJudge(TDeviceInstanz& model) : model_(model) {}

    // The one judge of a device's data against the project: the block (none: the live model
    // alone) with its record section when it was read already (none: read here, once; of the
    // block MakeBlob made last, taken from the model that wrote it), and which copy it is: the
    // judge derives from the copy's kind which of its parts run. Every invariant a copy or a
    // write of the device must keep is stated here. Nothing the person sees changes (the source
    // taken aside, SourceToTake): no box, no window is told.
    TDeviceJudgement Judge(std::optional<std::string_view> block, const TRecordSectionRead* records,
                           const TJudgeAsk& ask);
    // The judge of what the program itself is about to write: the sections MakeBlob wrote (for
    // the project or the backup) and the live model they were written from, against the project
    // as the writing road sees it (Judge, LiveWrite). Lines that do not read pass where the open
    // held them (a session begun from a damaged block). Without a block (a road that writes the
    // project alone) the model alone. Empty when the write is sound; else the findings, one a
    // line, as the tree names the functions.
    std::string OwnWriteRefusal(std::optional<std::string_view> block = std::nullopt);
    // The same of the block MakeBlob(&written) has just made, nothing changed since: its records
    // as the serializer wrote them (no second walk of them); as above when it wrote none.
    std::string OwnWriteRefusal(std::string_view block, TWrittenRecordLines& written);
    // The box of a write refused by OwnWriteRefusal: why, then what was not written (what, when
    // given).
    static std::string OwnWriteRefusalText(const std::string& what, const std::string& refusal);
    // The door of a write into a stored block of this device that this model does not edit (the
    // global-parameter copy's targets): the block about to be written as the next open judges it,
    // a model built from it beside this one; lines that do not read pass, as that open holds
    // them. Empty when the write is sound; else the findings, one a line.
    std::string BlockWriteRefusal(std::string_view block);
    // The whole-file check of a block as a copy of this device (TDataBlockCheck: a block that
    // names another device is none) and then RecordContradiction: empty when the block is
    // sound; else what is wrong, as the message names it.
    std::string WholeBlockProblem(std::string_view block) const;
    // Whether anything says the device was edited before: its backup or the copy kept beside
    // it, or objects of the device in the project.
    bool EditedBefore() const;

private:
    // The judge's parts that read the live model as what the program is about to write (Judge).
    void JudgeLiveModel(TDeviceJudgement& judgement);
    // The judge of the program's own writes reads the project as it stands meanwhile.
    class TProjectAsItStands;

    TDeviceInstanz& model_;
};
