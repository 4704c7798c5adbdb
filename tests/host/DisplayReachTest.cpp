/*
 * Checks host::DisplayReachable against real local sockets. Each case sets DISPLAY,
 * WAYLAND_DISPLAY, XDG_RUNTIME_DIR and QT_QPA_PLATFORM for its run and expects a fixed answer. The
 * test binds an abstract X socket for a display number of its own and checks that the next number
 * is free, so 'LIVE' and 'DEAD' name a display with and without a listener. A Wayland socket is
 * bound in a temporary folder and named either by its full path or relative to the runtime folder.
 */
#include "host/DisplayReach.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

namespace {

// A server listening on a local socket for the life of the object; abstract names start with a NUL.
class TListening {
public:
    // The address length counts exactly the name's bytes and no terminating NUL, so an abstract
    // name with its leading NUL is bound as given.
    explicit TListening(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
        // True only when socket, bind and listen all succeed; a name someone already holds makes
        // bind fail.
        listening_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), length) == 0
                     && ::listen(socket_, 1) == 0;
    }
    ~TListening()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    // Copying is deleted because the destructor closes the descriptor, and two copies would close
    // it twice.
    TListening(const TListening&) = delete;
    TListening& operator=(const TListening&) = delete;
    bool Listening() const { return listening_; }

private:
    int socket_ = -1;
    bool listening_ = false;
};

// The abstract socket of an X display number no server has here.
std::string XSocket(int number)
{
    return std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(number);
}

struct TDisplayCase {
    const char* Name;
    const char* Display; // "LIVE" names the listening display, "DEAD" one without a server
    const char* Wayland; // "ABSOLUTE" and "RELATIVE" name the listening Wayland socket
    const char* Platform;
    bool Reachable;
};

class DisplayReach : public ::testing::TestWithParam<TDisplayCase> {};

TEST_P(DisplayReach, OnlyADisplayThatAnswersIsOne)
{
    const TDisplayCase& c = GetParam();
    // Starts between 7300 and 7799 by process id, so test processes running at once tend to try
    // different numbers; pid 12345 starts at 7645.
    int number = 7300 + static_cast<int>(::getpid() % 500);
    std::optional<TListening> x;
    // Ours, and the next number free as well (a bind takes only a name nobody listens on).
    const auto ours = [&] {
        // emplace replaces any earlier attempt, and the temporary for number + 1 closes at once,
        // which proves only that nobody holds that name so it can serve as the dead display.
        return x.emplace(XSocket(number)).Listening() && TListening(XSocket(number + 1)).Listening();
    };
    while (number < 9000 && !ours())
        ++number;
    ASSERT_LT(number, 9000) << "no free X display number for the test's server";
    const testsupport::TempDir dir;
    const std::string waylandPath = dir.file("wayland-0");
    const TListening wayland(waylandPath);
    ASSERT_TRUE(wayland.Listening()) << waylandPath;

    const auto display = [&]() -> std::optional<std::string> {
        if (c.Display == nullptr)
            return std::nullopt;
        const std::string text = c.Display;
        if (text.starts_with("LIVE"))
            return ":" + std::to_string(number) + text.substr(4);
        if (text == "DEAD")
            return ":" + std::to_string(number + 1);
        return text;
    }();
    const auto waylandName = [&]() -> std::optional<std::string> {
        if (c.Wayland == nullptr)
            return std::nullopt;
        // A bare name is looked up under XDG_RUNTIME_DIR, which is set to the same folder below.
        return std::string(c.Wayland) == "ABSOLUTE" ? waylandPath : std::string("wayland-0");
    }();
    const testsupport::ScopedVariable xVariable("DISPLAY", display);
    const testsupport::ScopedVariable waylandVariable("WAYLAND_DISPLAY", waylandName);
    const testsupport::ScopedVariable runtime("XDG_RUNTIME_DIR", dir.path().string());
    const testsupport::ScopedVariable platform("QT_QPA_PLATFORM",
                                               c.Platform ? std::optional<std::string>(c.Platform) : std::nullopt);
    EXPECT_EQ(host::DisplayReachable(), c.Reachable);
}

// OtherMachineNotProbed expects a display that names another host to count as reachable without a
// probe; WaylandInRuntimeFolder expects a live Wayland socket to answer even when X does not;
// OffScreenPlatform expects false even with a live X server.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayReach,
                         ::testing::Values(TDisplayCase{"None", nullptr, nullptr, nullptr, false},
                                           TDisplayCase{"XServerListening", "LIVE", nullptr, nullptr, true},
                                           TDisplayCase{"XServerListeningWithScreen", "LIVE.0", nullptr, nullptr, true},
                                           TDisplayCase{"XServerGone", "DEAD", nullptr, nullptr, false},
                                           TDisplayCase{"NoNumber", ":x", nullptr, nullptr, false},
                                           TDisplayCase{"OffScreenPlatform", "LIVE", nullptr, "offscreen", false},
                                           TDisplayCase{"OtherMachineNotProbed", "otherhost:0", nullptr, nullptr, true},
                                           TDisplayCase{"WaylandByPath", nullptr, "ABSOLUTE", nullptr, true},
                                           TDisplayCase{"WaylandInRuntimeFolder", "DEAD", "RELATIVE", nullptr, true}),
                         [](const ::testing::TestParamInfo<TDisplayCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
