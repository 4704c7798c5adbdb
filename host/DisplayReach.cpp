/*
 * Tells whether a local display server accepts connections. It reads the display environment
 * variables and tries to connect to the Unix socket each one names, closing the socket at once. An
 * offscreen platform setting answers no before anything is probed, and Wayland is tried before X.
 */
#include "host/DisplayReach.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace host {

namespace {

std::optional<std::string_view> Variable(const char* name)
{
    // Unset and empty variables both answer none, which WaylandAnswers relies on when it reads the
    // first character.
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string_view(value);
}

// Whether a server listens on the local socket; abstract names start with a NUL.
bool Answers(std::string_view path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must leave at least one byte of sun_path unused. The length handed to connect
    // covers only the name, so the leading NUL of an abstract name counts as part of it.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(socket);
    return connected;
}

bool XDisplayAnswers(std::string_view display)
{
    // [host]:number[.screen]; "unix" or no host is this machine's server.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view hostName = display.substr(0, colon);
    if (!hostName.empty() && hostName != "unix")
        return true;
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const std::string path = "/tmp/.X11-unix/X" + std::string(number);
    return Answers(path) || Answers(std::string(1, '\0') + path);
}

bool WaylandAnswers(std::string_view name)
{
    if (name.front() == '/')
        return Answers(name);
    // A relative name lies in XDG_RUNTIME_DIR; without that variable it cannot be found and
    // answers no.
    const std::optional<std::string_view> runtime = Variable("XDG_RUNTIME_DIR");
    return runtime && Answers(std::string(*runtime) + "/" + std::string(name));
}

} // namespace

bool DisplayReachable()
{
    if (const auto platform = Variable("QT_QPA_PLATFORM"); platform && platform->starts_with("offscreen"))
        return false;
    // A Wayland name whose socket does not answer falls through to the X check.
    if (const auto wayland = Variable("WAYLAND_DISPLAY"); wayland && WaylandAnswers(*wayland))
        return true;
    const auto display = Variable("DISPLAY");
    return display && XDisplayAnswers(*display);
}

} // namespace host
