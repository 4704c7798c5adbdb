#pragma once

#include "outside/datacore/DataBasis.h"

#include <cstdint>
#include <string>

// A record line whose place in the device cannot be read (its type, handle, parent or system):
// what it was cannot be made, so it stands in the tree as what it is, a line kept as read. It is
// held: nothing changes it, and its line is written back as it stood, never this object's record.
class TKeptLine final : public TDataBasis {
public:
    // A kept line makes no objects and stands on its own record alone.
    TOwnFacts GetOwnFacts() const override { return OwnRecordAlone(); }
    TKeptLine(platform::HWND window, std::int32_t system, std::int32_t parent, const std::string& name,
              std::int32_t handle);

    int GetQuickHelpIndexOffset() const override { return 0; }
    std::string GetName(bool qualified) const override;
    int GetTyp() const override;
    int ListStyle() const override { return 0; }
    int GetIcon() const override;
    bool AllowChild(int /*typ*/) const override { return false; }
    bool AllowDrop(TDataBasis* /*source*/) const override { return false; }
    void Drop(TDataBasis* /*source*/) override {}
    void BuildInfoWindow(TDrawGridSE* /*grid*/, TListView* /*list*/, bool /*flag*/, int /*column*/,
                         int /*row*/) override
    {
    }
};
