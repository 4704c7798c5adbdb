#pragma once

#include "device/MainWindowServices.h"

class TEts2Cdi_Extended1;

// The main window as a model built beside the live one sees it: the live window's host link, and
// no window, handle or question of the person's.
class TLinkOnlyWindow final : public TMainWindowServices {
public:
    explicit TLinkOnlyWindow(TEts2Cdi_Extended1* link) : link_(link) {}

    TEts2Cdi_Extended1* GetEts2Cdi() const override { return link_; }

private:
    TEts2Cdi_Extended1* link_;
};
