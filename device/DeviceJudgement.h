#pragma once

#include <cstdint>
#include <set>
#include <string>

struct TRecordLines;

// Which copy of a device's data the judge (TDeviceDataJudge::Judge) is asked of: the judge derives
// from it which of its parts run.
enum class TCopyKind {
    // The live model about to be written, with the block it made (none: a road that writes the
    // project alone): its objects and functions against the project as the write sees it; lines
    // that do not read pass where the open held them.
    LiveWrite,
    // A block about to be written into a stored block of a device this model does not edit (the
    // global-parameter copy's targets): judged as the next open judges it, a model built from it
    // beside this one; lines that do not read pass; an empty one is refused.
    BlockToWrite,
    // A device's stored block as the open holds it (the global-parameter copy's targets, the
    // open's own block, the backup offered before it): lines that do not read pass, an empty
    // block is a device never edited, a model is built from it beside this one.
    StoredBlock,
    // The block the open just read, before it builds the model from it itself: its text alone.
    OpenedBlock,
    // A file about to be imported (or restored), before anything is asked: its text alone; the
    // import judges the model it builds from it (ModelBuilt).
    FileToImport,
    // A copy of the device judged while the model is edited (the backup kept aside): its text
    // alone, no model is built from a copy then.
    CopyWhileEdited,
    // A copy that may take the model's place (a backup offered or restored, the host's copy of
    // another device), judged before the question: whole, an empty one a device never edited, a
    // model built from it beside this one.
    CopyToTake,
    // The source of the host's import or copy, taken as the model's data when sound: judged as
    // CopyToTake, then this model is built from it (BlobStream holds it then).
    SourceToTake,
    // The model the road that read a copy (the open, the import) just built from it, no block:
    // every function with its objects, against the project as that road read it.
    ModelBuilt,
};

// What the judge of a device's data is asked: of which copy, and what the caller knows of it.
struct TJudgeAsk {
    TCopyKind Kind;
    // The device the copy must name; 0: any (the host's import and copy take another's block
    // on purpose).
    std::int32_t DeviceId = 0;
    // The owners whose chain the model built from the block joined (ChainsJoinedBeside):
    // their Next to no record is no damage. None: every such Next is.
    const std::set<std::int32_t>* JoinedChains = nullptr;
    // The record section of the block as its serializer wrote it (TWrittenRecordLines), for the
    // block just made: its lines are not walked again. None: read or walked here.
    const TRecordLines* Written = nullptr;
};
// What the judge found, each invariant under its name; empty where it found nothing.
struct TDeviceJudgement {
    // The whole-file check (TDataBlockCheck): its sections, its record lines.
    std::string Problem;
    // The problem, if any, is of record lines: the sections are whole.
    bool LinesOnly = true;
    // As asked: lines that do not read pass.
    bool LinesMayBeHeld = false;
    // What no edit can have written: records that contradict each other or the device's
    // objects in the project (RecordContradiction), an empty copy of a device edited before.
    std::string Contradiction;
    // The copy names another device than the one asked for.
    std::string OtherDevice;
    // Communication objects of the live model without their record.
    std::string ObjectsWithoutRecord;
    // The functions without their objects, each object number owned once
    // (FunctionsWithoutTheirObjects), or why no model could be built from the copy.
    std::string Functions;

    // Whether the problem refuses the copy: lines held as read pass.
    bool ProblemRefuses() const { return !Problem.empty() && (!LinesMayBeHeld || !LinesOnly); }
    // The first finding that refuses, as the roads that read a copy name it; empty: sound.
    std::string First() const;
    // Every finding that refuses, one a line, as the door of the program's own writes names
    // them; empty: sound.
    std::string All() const;
    bool Sound() const { return First().empty(); }
    // The first finding of the parts that read the copy's text, as a file imported names it:
    // its sections and lines, then its device, then its records against the project.
    std::string TextFirst() const;
};
