#pragma once
// Which of the desktop's displays the program opens, chosen before Qt opens
// one: Qt's own attempt at a display that does not answer ends the process
// with an abort and words of its own, and with WAYLAND_DISPLAY set it tries
// Wayland first even where only the X display answers (a stale name, as
// after a change of session). So each display named is asked whether it
// answers, and Qt is given the platform of the one that does, or the
// program says what it was given and ends with status 2.

#include <functional>
#include <string>

namespace app {

// The variables that name the displays, as the environment gives them.
struct DisplayEnvironment {
  std::string platform;    // QT_QPA_PLATFORM
  std::string x;           // DISPLAY
  std::string wayland;     // WAYLAND_DISPLAY
  std::string runtimeDir;  // XDG_RUNTIME_DIR, where a Wayland name's socket lies
};
DisplayEnvironment DisplayEnvironmentNow();

// How a display is asked; the program's are XDisplayAnswers (main),
// WaylandDisplayAnswers and WaylandPluginInstalled.
struct DisplayProbes {
  std::function<bool(const std::string& display)> xAnswers;
  std::function<bool(const std::string& socket)> waylandAnswers;
  std::function<bool()> waylandPlugin;  // Qt can speak Wayland here
};

struct DisplayChoice {
  std::string platform;  // the Qt platform to start on; empty: Qt's own choice
  std::string refusal;   // why there is no display to start on; empty when there is
};

// QT_QPA_PLATFORM set: Qt's choice, unasked. Both displays answering: Qt's
// choice. Only X answering: xcb. Only Wayland: wayland, where Qt has its
// plugin. Otherwise a refusal naming each display given.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes);

// The socket WAYLAND_DISPLAY names: itself when absolute, else in
// XDG_RUNTIME_DIR; empty without either.
std::string WaylandSocketPath(const DisplayEnvironment& environment);
// Whether a compositor accepts a connection on the socket.
bool WaylandDisplayAnswers(const std::string& socket);
// Whether one of Qt's plugin folders holds its Wayland platform.
bool WaylandPluginInstalled();

}  // namespace app
