#include "device/DeviceRoadJudge.h"

#include "device/DeviceInstanz.h"

#include <algorithm>
#include <set>
#include <utility>
#include <string_view>

namespace {

// The lines of the judge's findings.
std::set<std::string_view> LinesOf(std::string_view text)
{
    std::set<std::string_view> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.insert(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

} // namespace

bool JudgeFindsMore(const std::string& now, const std::string& before)
{
    const std::set<std::string_view> named = LinesOf(before);
    for (const std::string_view line : LinesOf(now))
        if (!named.contains(line))
            return true;
    return false;
}

void TDeviceRoadJudge::RoadBegins()
{
    if (!paused_)
        before_ = known_ ? *known_ : device_.DataJudge().OwnWriteRefusal();
    // The road changes the model from here on.
    known_.reset();
    // Nothing is put back for a road this judge did not hear end.
    takeBack_ = nullptr;
    inRoad_ = true;
    if (!paused_)
        held_.emplace(device_);
}

std::string TDeviceRoadJudge::RoadRefusal()
{
    if (!before_)
        return {};
    if (std::string held = device_.HeldFunctions().Guard().Refusal(device_); !held.empty())
        return held;
    after_ = endsJudged_ ? std::string() : device_.DataJudge().OwnWriteRefusal();
    return JudgeFindsMore(*after_, *before_) ? *after_ : std::string();
}

void TDeviceRoadJudge::RoadEnded(bool committed)
{
    // Taken back, the model is rebuilt as the road found it.
    if (before_)
        known_ = committed ? std::exchange(after_, std::nullopt) : std::move(before_);
    before_.reset();
    after_.reset();
    held_.reset();
    inRoad_ = false;
    endsJudged_ = false;
    // A road of the user's failed within this one: the model goes back to where it stood before
    // that road, now that this road's work is done.
    if (const std::function<void()> takeBack = std::exchange(takeBack_, nullptr); takeBack && !committed) {
        takeBack();
        known_.reset();
    }
}

std::string TDeviceRoadJudge::StoreRefusal(std::string_view block)
{
    return device_.DataJudge().OwnWriteRefusal(block);
}

std::string TDeviceRoadJudge::StoreRefusal(std::string_view block, TWrittenRecordLines& written)
{
    return device_.DataJudge().OwnWriteRefusal(block, written);
}

std::string TDeviceRoadJudge::BackupRefusal(std::string_view backup)
{
    return device_.DataJudge().OwnWriteRefusal(backup);
}

std::string TDeviceRoadJudge::BlockRefusal(std::string_view block)
{
    return device_.DataJudge().BlockWriteRefusal(block);
}

void TDeviceRoadJudge::ModelJudged(const std::string& findings, bool withBlock)
{
    if (inRoad_)
        return;
    if (!withBlock || findings.empty())
        known_ = findings;
    else
        known_.reset();
}

bool TDeviceRoadJudge::TakeBackWhenRoadEnds(std::function<void()> takeBack)
{
    if (!inRoad_)
        return false;
    if (!takeBack_)
        takeBack_ = std::move(takeBack);
    return true;
}

void TDeviceRoadJudge::Forget()
{
    known_.reset();
}
