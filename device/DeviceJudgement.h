#pragma once

#include <cstdint>
#include <set>
#include <string>

struct TRecordLines;

// What the judge of a device's data (TDeviceInstanz::Judge) is asked: of which copy, and which
// of its parts run.
struct TJudgeAsk {
    // The device the copy must name; 0: any (the host's import and copy take another's block
    // on purpose).
    std::int32_t DeviceId = 0;
    // Lines that do not read pass, as the open holds them as read; a cut or broken section
    // never does.
    bool LinesMayBeHeld = false;
    // An empty copy is a device never edited, sound unless EditedBefore; else it is damaged.
    bool EmptyMayBeNew = false;
    // A second model is built beside this one from a copy whose text passes (ModelBeside), and
    // its functions are judged with their objects; with KeepModel this model is then built
    // from a sound copy (BlobStream holds it then), else it stays as it was.
    bool BuildModel = false;
    bool KeepModel = false;
    // The live model is judged as what the program is about to write: every communication
    // object with its record, every function with its objects, against the project as the
    // writing road sees it.
    bool LiveModel = false;
    // The live model was just built from the copy by the road that reads it (the open, the
    // import): every function with its objects, against the project as that road read it.
    bool ModelBuiltByRoad = false;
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
