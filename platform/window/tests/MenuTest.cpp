// Menu handles: items found by command through nested drop-downs, by
// position, their enable and check states, renaming, deleting, and what
// choosing an item sends its owner.
#include "UiTestKit.h"

#include "platform/window/Menu.h"
#include "platform/window/WindowApi.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::vector<WPARAM> g_menuCommands;

LRESULT MenuOwnerProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND) g_menuCommands.push_back(w);
  return DefWindowProc(h, msg, w, l);
}

constexpr UINT kOpen = 101, kDeep = 201, kRenamed = 202;

class MenuHandles : public testing::Test {
 protected:
  static void SetUpTestSuite() { ui_test::RegisterTestClass("MenuOwnerWindow", MenuOwnerProc); }
  // Bar > File (Open, separator, More > Deep).
  void SetUp() override {
    g_menuCommands.clear();
    owner = CreateWindowEx(0, "MenuOwnerWindow", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    bar = CreateMenu();
    file = CreatePopupMenu();
    more = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(more, MF_STRING, kDeep, "Deep"));
    ASSERT_TRUE(AppendMenu(file, MF_STRING, kOpen, "Open"));
    ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "More"));
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File"));
    ASSERT_TRUE(SetMenu(owner, bar));
  }
  void TearDown() override {
    SetMenu(owner, nullptr);
    DestroyWindow(owner);
    DestroyMenu(bar);
  }
  static std::string Text(HMENU menu, UINT item, UINT flags = MF_BYCOMMAND) {
    char text[64] = {};
    return GetMenuString(menu, item, text, sizeof text, flags) > 0 ? text : "";
  }
  // The item's action as Qt shows it: its place in File's popup.
  QAction* FileAction(int position) {
    return MenuBarOf(bar)->actions().at(0)->menu()->actions().at(position);
  }
  HWND owner = nullptr;
  HMENU bar = nullptr, file = nullptr, more = nullptr;
};

TEST_F(MenuHandles, ItemsAreFoundByPositionAndByCommandThroughNestedDropDowns) {
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), kOpen);
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);                     // a separator
  EXPECT_EQ(GetMenuItemID(file, 2), static_cast<UINT>(-1));  // a drop-down
  EXPECT_EQ(GetSubMenu(file, 2), more);
  EXPECT_EQ(GetSubMenu(file, 0), nullptr);
  EXPECT_EQ(Text(bar, kDeep), "Deep");
  EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), "File");
  EXPECT_EQ(Text(bar, 999), "");

  // Renamed with a new id, the item answers to that id alone.
  EXPECT_TRUE(ModifyMenu(bar, kDeep, MF_BYCOMMAND | MF_STRING, kRenamed, "Deeper"));
  EXPECT_EQ(Text(bar, kRenamed), "Deeper");
  EXPECT_EQ(Text(bar, kDeep), "");
  EXPECT_EQ(GetMenuItemID(more, 0), kRenamed);
  // A drop-down renamed keeps its menu.
  EXPECT_TRUE(
      ModifyMenu(file, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(more), "Further"));
  EXPECT_EQ(GetSubMenu(file, 2), more);
  EXPECT_EQ(Text(file, 2, MF_BYPOSITION), "Further");

  EXPECT_TRUE(DeleteMenu(bar, kOpen, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(file), 2);
  EXPECT_EQ(GetMenuItemID(file, 0), 0u);
  EXPECT_TRUE(DeleteMenu(file, 1, MF_BYPOSITION));  // the drop-down, its menu with it
  EXPECT_EQ(GetMenuItemCount(file), 1);
  EXPECT_EQ(Text(bar, kRenamed), "");
  EXPECT_FALSE(DeleteMenu(bar, kOpen, MF_BYCOMMAND));
}

// Each change answers with the state before it, as the platform's menus do.
TEST_F(MenuHandles, EnableAndCheckAnswerWithThePreviousState) {
  struct Step {
    UINT flags, previous, state;
  };
  const Step steps[] = {
      {MF_DISABLED, MF_ENABLED, MF_DISABLED},
      {MF_GRAYED, MF_DISABLED, MF_GRAYED},
      {MF_GRAYED | MF_DISABLED, MF_GRAYED, MF_GRAYED},
      {MF_ENABLED, MF_GRAYED, MF_ENABLED},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(EnableMenuItem(bar, kDeep, MF_BYCOMMAND | step.flags), step.previous) << step.flags;
    EXPECT_EQ(GetMenuState(bar, kDeep, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), step.state)
        << step.flags;
  }
  EXPECT_EQ(CheckMenuItem(bar, kOpen, MF_BYCOMMAND | MF_CHECKED), DWORD{MF_UNCHECKED});
  EXPECT_EQ(CheckMenuItem(bar, kOpen, MF_BYCOMMAND | MF_UNCHECKED), DWORD{MF_CHECKED});
  EXPECT_EQ(EnableMenuItem(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// MF_DISABLED alone leaves the item drawn as it was; choosing it sends
// nothing. Greyed, Qt itself refuses it, and shows it greyed; a drop-down
// greys the same way.
TEST_F(MenuHandles, ChoosingAnItemSendsItsCommandUnlessItIsDisabled) {
  FileAction(0)->trigger();
  EXPECT_EQ(g_menuCommands, std::vector<WPARAM>{kOpen});
  EnableMenuItem(bar, kOpen, MF_BYCOMMAND | MF_DISABLED);
  EXPECT_TRUE(FileAction(0)->isEnabled());
  FileAction(0)->trigger();
  EXPECT_EQ(g_menuCommands.size(), 1u);
  EnableMenuItem(bar, kOpen, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_FALSE(FileAction(0)->isEnabled());
  FileAction(0)->trigger();
  EXPECT_EQ(g_menuCommands.size(), 1u);
  EnableMenuItem(bar, kOpen, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_TRUE(FileAction(0)->isEnabled());
  FileAction(0)->trigger();
  EXPECT_EQ(g_menuCommands, (std::vector<WPARAM>{kOpen, kOpen}));

  QAction* dropDown = FileAction(2);  // More
  EXPECT_EQ(EnableMenuItem(file, 2, MF_BYPOSITION | MF_GRAYED), UINT{MF_ENABLED});
  EXPECT_FALSE(dropDown->isEnabled());
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_GRAYED, UINT{MF_GRAYED});
  EXPECT_EQ(EnableMenuItem(file, 2, MF_BYPOSITION | MF_ENABLED), UINT{MF_GRAYED});
  EXPECT_TRUE(dropDown->isEnabled());
}

// A popup built, edited and coloured before it first shows shows all of it
// then, and what is added after shows the next time; choosing an item sends
// its command to the owner.
TEST_F(MenuHandles, APopupShowsWhatItWasGivenBeforeItsFirstShowing) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 301, "First");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_STRING | MF_GRAYED, 302, "Greyed");
  AppendMenu(popup, MF_STRING | MF_CHECKED, 303, "Checked");
  AppendMenu(popup, MF_STRING, 304, "Gone");
  EXPECT_TRUE(DeleteMenu(popup, 304, MF_BYCOMMAND));
  EXPECT_TRUE(ModifyMenu(popup, 301, MF_BYCOMMAND | MF_STRING, 301, "Renamed"));
  SetMenuBackgroundColor(popup, RGB(212, 223, 243), true);

  std::vector<std::string> shown;
  QColor background;
  auto read = [&](QMenu* menu, const char* choose) {
    shown.clear();
    background = menu->palette().color(QPalette::Window);
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      const std::string text = a->isSeparator() ? "-" : a->text().toStdString();
      shown.push_back((a->isChecked() ? "* " : "") + text + (a->isEnabled() ? "" : " (grey)"));
      if (text == choose) chosen = a;
    }
    if (chosen) chosen->trigger();
    menu->close();
  };
  {
    ui_test::MenuWatcher watcher([&](QMenu* menu) { read(menu, "Renamed"); });
    TrackPopupMenu(popup, 0, 0, 0, 0, owner, nullptr);
  }
  EXPECT_EQ(g_menuCommands, std::vector<WPARAM>{301});
  EXPECT_EQ(shown, (std::vector<std::string>{"Renamed", "-", "Greyed (grey)", "* Checked"}));
  EXPECT_EQ(background, QColor(212, 223, 243));

  AppendMenu(popup, MF_STRING, 305, "Later");
  {
    ui_test::MenuWatcher watcher([&](QMenu* menu) { read(menu, ""); });
    TrackPopupMenu(popup, 0, 0, 0, 0, owner, nullptr);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Renamed", "-", "Greyed (grey)", "* Checked", "Later"}));
  EXPECT_EQ(g_menuCommands.size(), 1u);  // closed without a choice
  EXPECT_TRUE(DestroyMenu(popup));
}

}  // namespace
