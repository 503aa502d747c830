// The display the program starts on, chosen from what answers: the choice
// for each mix of displays named and answering, and the Wayland socket
// asked as a compositor's would be.
#include "shell/app/DisplayChoice.h"

#include "platform/afx/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using app::ChooseDisplay;
using app::DisplayEnvironment;

// Probes that answer as told and remember what was asked.
struct Answers {
  bool x = false, wayland = false, plugin = true;
  std::vector<std::string> asked;
  app::DisplayProbes Probes() {
    return {[this](const std::string& display) {
              asked.push_back("x " + display);
              return x;
            },
            [this](const std::string& socket) {
              asked.push_back("wayland " + socket);
              return wayland;
            },
            [this] { return plugin; }};
  }
};

TEST(DisplayChoice, TheDisplayThatAnswersIsTheOneStartedOn) {
  struct Row {
    const char* name;
    DisplayEnvironment environment;
    bool x, wayland, plugin;
    std::string platform;  // "!" : refused
  };
  const Row rows[] = {
      {"X answers", {"", ":0", "", "/run/user/1"}, true, false, true, "xcb"},
      {"a stale Wayland name beside X",
       {"", ":0", "wayland-9", "/run/user/1"},
       true,
       false,
       true,
       "xcb"},
      {"both answer: Qt's own choice",
       {"", ":0", "wayland-0", "/run/user/1"},
       true,
       true,
       true,
       ""},
      {"Wayland alone", {"", "", "wayland-0", "/run/user/1"}, false, true, true, "wayland"},
      {"Wayland beside a dead X",
       {"", ":59", "wayland-0", "/run/user/1"},
       false,
       true,
       true,
       "wayland"},
      {"Wayland without Qt's plugin",
       {"", ":59", "wayland-0", "/run/user/1"},
       false,
       true,
       false,
       "!"},
      {"neither answers", {"", ":59", "wayland-9", "/run/user/1"}, false, false, true, "!"},
      {"Wayland without a runtime folder", {"", "", "wayland-0", ""}, false, true, true, "!"},
      {"nothing named", {"", "", "", "/run/user/1"}, true, true, true, "!"},
  };
  for (const Row& row : rows) {
    Answers answers{row.x, row.wayland, row.plugin, {}};
    const app::DisplayChoice choice = ChooseDisplay(row.environment, answers.Probes());
    EXPECT_EQ(choice.refusal.empty() ? choice.platform : "!", row.platform) << row.name;
  }
}

// QT_QPA_PLATFORM named: Qt's to choose, no display asked. Else each
// display named is asked where it is: the X one by its name, the Wayland
// one at its socket (XDG_RUNTIME_DIR/name, or the name when absolute).
TEST(DisplayChoice, EachDisplayNamedIsAskedWhereItIs) {
  Answers answers;
  EXPECT_EQ(
      ChooseDisplay({"offscreen", ":59", "wayland-9", "/run/user/1"}, answers.Probes()).refusal,
      "");
  EXPECT_TRUE(answers.asked.empty());
  ChooseDisplay({"", ":3", "wayland-9", "/run/user/1"}, answers.Probes());
  ChooseDisplay({"", "", "/tmp/w/socket", "/run/user/1"}, answers.Probes());
  EXPECT_EQ(answers.asked, (std::vector<std::string>{"x :3", "wayland /run/user/1/wayland-9",
                                                     "wayland /tmp/w/socket"}));
}

TEST(DisplayChoice, AWaylandDisplayWithoutQtsPluginIsSaid) {
  Answers answers{false, true, false, {}};
  EXPECT_EQ(ChooseDisplay({"", "", "wayland-0", "/run/user/1"}, answers.Probes()).refusal,
            "Pelmoran reaches the Wayland display \"wayland-0\" named in WAYLAND_DISPLAY, but "
            "Qt's Wayland\nplatform plugin is not installed (package qt6-wayland), and no X "
            "display answers in DISPLAY.\nInstall it, start Pelmoran on an X display, or set "
            "QT_QPA_PLATFORM=offscreen\nto run it without one.\n");
}

// A socket a listener holds answers; one whose listener has gone, or none
// at all, does not.
TEST(DisplayChoice, AWaylandSocketAnswersWhileAListenerHoldsIt) {
  TempFolder folder;
  const std::string path = folder / "wayland-test";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  EXPECT_TRUE(app::WaylandDisplayAnswers(path));
  close(listener);
  EXPECT_FALSE(app::WaylandDisplayAnswers(path));
  EXPECT_FALSE(app::WaylandDisplayAnswers(folder / "none"));
  EXPECT_FALSE(app::WaylandDisplayAnswers("/" + std::string(200, 'x')));
}

}  // namespace
