#pragma once

#include "platform/WindowMessages.h"

#include <functional>
#include <optional>

class TDeviceInstanz;

// The requests a data object sends its device model (records, handle table, data objects, the
// device's own requests), answered from that model; none for any other message. The one switch of
// these requests, whoever receives them.
std::optional<platform::LRESULT> AnswerModelRequest(TDeviceInstanz& model, platform::UINT message,
                                                    platform::WPARAM wParam, platform::LPARAM lParam);

// The window handle a device model's data objects are made with: the model's requests are
// answered by that model, every other message goes on to the window the model stands for (the
// main window of the live model; none for a model built beside it, which tells no window).
class TModelMessageTarget {
public:
    // standsFor is asked at each message: the window may come and go.
    TModelMessageTarget(TDeviceInstanz& model, std::function<platform::HWND()> standsFor);
    TModelMessageTarget(const TModelMessageTarget&) = delete;
    TModelMessageTarget& operator=(const TModelMessageTarget&) = delete;

    platform::HWND Handle() const { return handle_; }
    // From here on the handle reaches nobody (the model is going).
    void Close() { registration_.reset(); }

private:
    platform::LRESULT Receive(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);

    TDeviceInstanz& model_;
    std::function<platform::HWND()> standsFor_;
    std::optional<platform::TWindowRegistration> registration_;
    platform::HWND handle_ = 0;
};
