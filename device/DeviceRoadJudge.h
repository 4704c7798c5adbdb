#pragma once

#include "device/HeldGuard.h"
#include "outside/hostlink/RoadJudge.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TDeviceInstanz;
class TWrittenRecordLines;

// Whether the findings of the judge of the program's own writes name a line now that they did not
// name before: a road is refused for what it adds to them.
bool JudgeFindsMore(const std::string& now, const std::string& before);

// The device model as the judge of every road on its link (TEts2Cdi::SetRoadJudge): an outermost
// road is refused when what it leaves, judged as the program's own write (OwnWriteRefusal), has a
// finding it did not have when it began. What the judge said of the model between roads, or as a
// road left it, serves as the next road's start; a road ended by the store of the block, which
// judged the block with the model, is judged by that store, and every backup of the model the
// program writes is judged here as well. The held functions' guard is armed for every outermost
// road, and a road it refuses is refused.
class TDeviceRoadJudge final : public TRoadJudge {
public:
    explicit TDeviceRoadJudge(TDeviceInstanz& device) : device_(device) {}

    void RoadBegins() override;
    std::string RoadRefusal() override;
    void RoadEnded(bool committed) override;

    // The judge of the program's own writes spoke of the model as it stands now, with a block
    // (withBlock) or alone: its findings, of which only an empty one also tells of the model alone
    // when a block was judged. Heard between roads only: within one the model may change after.
    void ModelJudged(const std::string& findings, bool withBlock);
    // The judge of a road's store of the device's block (the store that ends the road, or one of
    // its steps): the block and the model it was written from, as the road is about to commit
    // them (OwnWriteRefusal with the block). Empty when sound; else the findings, one a line.
    std::string StoreRefusal(std::string_view block);
    // The same, of the block just made, with its records as its serializer wrote them.
    std::string StoreRefusal(std::string_view block, TWrittenRecordLines& written);
    // The judge of a backup of the model the program writes (the auto-save, a backup written
    // alone): the backup and the model it was written from, as a store's block is judged. Empty
    // when sound; else the findings, one a line.
    std::string BackupRefusal(std::string_view backup);
    // The judge of a road's write into this device's stored block, which this model does not
    // edit (the global-parameter copy's road into the device): the block as the device's next
    // open judges it (BlockWriteRefusal). Empty when sound; else the findings, one a line.
    std::string BlockRefusal(std::string_view block);
    // The open road stored the block, which the judge let pass with the model as it stands:
    // the road is judged by that, its last change of the model being the one stored.
    void RoadEndsJudged() { endsJudged_ = inRoad_; }
    // The model was built anew: what was said of it no longer holds.
    void Forget();
    // A road of the user's failed within the open outermost road, which is none of the user's
    // (a host event's, one begun with BeginRoad): its writes go with that road's. takeBack puts
    // the model back as the failed road found it; it runs when the outermost road ends taken
    // back, after that road's work (the first handed over, the earliest, alone). False, and
    // nothing kept, when no outermost road is open here.
    bool TakeBackWhenRoadEnds(std::function<void()> takeBack);

    // Roads are not judged while the scope lives (the open judges what it builds itself).
    class TPause {
    public:
        explicit TPause(TDeviceRoadJudge& judge) : judge_(judge), was_(judge.paused_) { judge.paused_ = true; }
        ~TPause() { judge_.paused_ = was_; }
        TPause(const TPause&) = delete;
        TPause& operator=(const TPause&) = delete;

    private:
        TDeviceRoadJudge& judge_;
        bool was_;
    };

private:
    TDeviceInstanz& device_;
    // What the judge says of the model as it stands, when that is known.
    std::optional<std::string> known_;
    // What it said when the open road began; none outside a road, or for a road begun paused.
    std::optional<std::string> before_;
    // What it said as the open road left the model; none before that.
    std::optional<std::string> after_;
    // The held functions' guard, armed for every outermost road.
    std::optional<THeldGuard::TArmed> held_;
    // What puts the model back when the open road ends taken back (TakeBackWhenRoadEnds).
    std::function<void()> takeBack_;
    bool inRoad_ = false;
    bool endsJudged_ = false;
    bool paused_ = false;
};
