#pragma once

// A configured device of the product on the demo project (switching times, a key's own function,
// a rocker, scenes, the controller with its pages, two objects linked), and every road of
// DamageCases.h taken with a damaged block of it, judged by invariants, not by expected outputs:
// - no lock-out: the open opens, or asks whether a sound copy is taken or the device made anew;
// - no object number twice, in the model and in the project;
// - no held line changed: what the open set aside or holds is written back byte for byte;
// - no reserved number taken: no new record takes a handle or an object number a held line names;
// - no sound copy replaced by a damaged one: the backup stays, and a copy the end writes is sound;
// - damage that one function can hold opens the device with that function held (the damage the
//   case knows its function must hold, and no other function held beside it) and every other
//   function editable: not held, its settings shown, as many of them open to a change as not none;
// - the switch of a key pair with a held key or rocker is read-only;
// - no box that contradicts the data: a part named lost is missing from the block read, an object
//   named removed is not in the block written;
// - a road refused leaves the project, the stored block and the model as they were.

#include "tests/support/DamageCases.h"
#include "tests/support/DeviceProject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TDrawGridSE;

namespace testsupport {

// Every box shown, each answered: a question with Ja or Nein as set, any other box with OK.
// Installed by whoever uses it (TScopedUiService), for as long as that needs it.
class AnsweringUi final : public platform::TUiService {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    int ShowDetailMessageBox(const std::string& text, const std::string& caption, const std::string& detail,
                             const std::string& file, std::int32_t line, const std::string& function,
                             unsigned style) override;
    platform::TCursor ScreenCursor() const override { return cursor_; }
    void SetScreenCursor(platform::TCursor cursor) override { cursor_ = cursor; }
    void StartProgress(const platform::TProgressInfo&, std::function<void()>) override {}
    void SetProgress(std::int32_t, const platform::TProgressInfo&) override {}
    void StopProgress() override {}

    bool Yes = true;
    std::vector<std::string> Boxes;
    std::size_t Questions = 0;

private:
    platform::TCursor cursor_ = platform::crDefault;
};

// What a case's damage touches: the function its record belongs to (0: none one function holds),
// and whether that function must hold the damage.
struct TDamageTouch {
    std::int32_t Function = 0;
    bool Held = false;
};

class TDamageBench {
public:
    static constexpr std::int32_t Device = 3;
    // The device the host's copy copies into.
    static constexpr std::int32_t CopyTarget = 2;

    TDamageBench();
    TDamageBench(const TDamageBench&) = delete;
    TDamageBench& operator=(const TDamageBench&) = delete;

    // The configured device's block as stored.
    const std::string& SoundBlock() const { return sound_; }
    // Whether the bench was made: the device configured and its block stored sound.
    const std::string& MadeFailure() const { return madeFailure_; }

    // The case's road with its damaged block: the invariants that fail, one a line; empty when
    // all hold.
    std::string Run(const TDamageCase& c);
    // The road with that block (any bytes), the damage near the record of that handle (0: none)
    // and touching that function: the invariants that fail.
    std::string RunRoad(TRoad road, int pair, std::int32_t handle, const std::string& block,
                        const TDamageTouch& touch = {});

private:
    class TRoadRun;

    // The roads of RunRoad. The open, a sound backup beside.
    void OpenRoad(TRoadRun& run, const std::string& block, const TDamageTouch& touch);
    // The restore or the import of the block into the sound device.
    void ReadIntoRoad(TRoadRun& run, TRoad road, const std::string& block);
    // The host's import and copy of the block.
    void HostsImportRoad(TRoadRun& run, const std::string& block);
    void HostsCopyRoad(TRoadRun& run, const std::string& block);
    // The damaged block opened and written by the person's road.
    void WritingRoad(TRoadRun& run, TRoad road, int pair, std::int32_t handle, const std::string& block,
                     const TDamageTouch& touch);
    // A record of the sound block as the check of the functions sees it, and what its grid shows.
    struct TSoundRecord {
        int Typ = 0;
        std::int32_t Parent = 0;
        std::string Name;
        int Rows = 0;     // rows of its grid
        int Editable = 0; // of them, the rows whose value can be changed
        int Pair = 0;     // the key pair of a key or rocker
    };

    void Configure();
    void NoteSoundFunctions();
    // The project's tables as made, the block given stored for the device, no backup.
    void ResetProject(const std::string& block);
    std::string ProjectState(std::int32_t device) const;
    std::string Stored(std::int32_t device) const;

    DeviceProject project_;
    AnsweringUi ui_;
    std::string sound_;
    std::string madeFailure_;
    std::map<std::int32_t, TSoundRecord> soundRecords_;
};

// The choice of that index in the grid's row taken as the configuration window takes a person's
// choice: one road of the person's, rebuilt as it was when it is refused.
void ChooseInGrid(TDeviceInstanz& device, TDrawGridSE& grid, int row, int index);

} // namespace testsupport
