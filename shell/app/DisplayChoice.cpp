/*
 * Picks the Qt platform to start on from the display variables, probing the X display and the
 * Wayland socket they name. DisplayEnvironmentNow takes a snapshot of the environment.
 * ChooseDisplay takes that snapshot and a set of probes, so any probe can be passed in.
 * WaylandSocketPath is used both by the choice and by the refusal wording, so both name the same
 * socket. Every refusal is a finished text ending in a line end.
 */
#include "shell/app/DisplayChoice.h"

#include <QCoreApplication>
#include <QDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace app {
namespace {

constexpr const char* kHowElse =
    "Start it on a desktop, or set QT_QPA_PLATFORM=offscreen to run it without one.\n";

// An unset variable and an empty one both become empty, and every check below treats them alike.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Why a Wayland display named does not answer, for the refusal.
std::string WaylandWhy(const DisplayEnvironment& environment) {
  const std::string socket = WaylandSocketPath(environment);
  return socket.empty() ? "XDG_RUNTIME_DIR, where its socket would be, is not set"
                        : "no compositor answers at " + socket;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Unreachable(const DisplayEnvironment& environment) {
  // Only DISPLAY was given. This wording carries its own closing advice, wrapped differently from
  // kHowElse.
  if (environment.wayland.empty())
    return "Pelmoran cannot reach the display " + Quoted(environment.x) +
           " named in DISPLAY: no X server answers there,\nor it refuses the connection. "
           "Start it on a desktop, or set QT_QPA_PLATFORM=offscreen\nto run it without one.\n";
  if (environment.x.empty())
    return "Pelmoran cannot reach the Wayland display " + Quoted(environment.wayland) +
           " named in WAYLAND_DISPLAY:\n" + WaylandWhy(environment) + ".\n" + kHowElse;
  // Both were named and neither answered. This includes a WAYLAND_DISPLAY with no socket path,
  // which WaylandWhy explains.
  return "Pelmoran cannot reach the display " + Quoted(environment.x) +
         " named in DISPLAY, where no X server answers\nor it refuses the connection, nor the "
         "Wayland display " +
         Quoted(environment.wayland) + " named in WAYLAND_DISPLAY:\n" + WaylandWhy(environment) +
         ".\n" + kHowElse;
}

}  // namespace

DisplayEnvironment DisplayEnvironmentNow() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
          Variable("XDG_RUNTIME_DIR")};
}

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes) {
  // QT_QPA_PLATFORM set: no probe runs, and the empty platform leaves Qt to read the variable
  // itself.
  if (!environment.platform.empty()) return {};
  if (environment.x.empty() && environment.wayland.empty())
    return {{},
            "Pelmoran needs a display: start it on a desktop (an X display in DISPLAY), or set\n"
            "QT_QPA_PLATFORM=offscreen to run it without one.\n"};
  // A probe runs only for a named display with a path. Example: a stale WAYLAND_DISPLAY with a
  // live DISPLAY gives x true, wayland false, and so "xcb".
  const bool x = !environment.x.empty() && probes.xAnswers(environment.x);
  const std::string socket = WaylandSocketPath(environment);
  const bool wayland = !socket.empty() && probes.waylandAnswers(socket);
  if (x && wayland) return {};
  if (x) return {"xcb", {}};
  if (!wayland) return {{}, Unreachable(environment)};
  // Only Wayland answered, and only here is the plugin asked about.
  if (probes.waylandPlugin()) return {"wayland", {}};
  return {{},
          "Pelmoran reaches the Wayland display " + Quoted(environment.wayland) +
              " named in WAYLAND_DISPLAY, but Qt's Wayland\nplatform plugin is not installed "
              "(package qt6-wayland), and no X display answers in DISPLAY.\n"
              "Install it, start Pelmoran on an X display, or set QT_QPA_PLATFORM=offscreen\n"
              "to run it without one.\n"};
}

std::string WaylandSocketPath(const DisplayEnvironment& environment) {
  if (environment.wayland.empty()) return {};
  // Example: runtimeDir "/run/user/1000" and the name "wayland-0" give "/run/user/1000/wayland-0".
  if (environment.wayland.front() == '/') return environment.wayland;
  if (environment.runtimeDir.empty()) return {};
  return environment.runtimeDir + "/" + environment.wayland;
}

bool WaylandDisplayAnswers(const std::string& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, so a path that long is refused, not truncated.
  // The copy includes that NUL.
  if (socket.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A successful connect is the whole test: nothing is sent, and the socket is closed either way.
  const bool answers =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

bool WaylandPluginInstalled() {
  // The first libqwayland file in any library path's platforms folder is enough.
  for (const QString& folder : QCoreApplication::libraryPaths())
    if (!QDir(folder + "/platforms").entryList({"libqwayland*"}, QDir::Files).isEmpty())
      return true;
  return false;
}

}  // namespace app
