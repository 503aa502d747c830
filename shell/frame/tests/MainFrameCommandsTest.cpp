// The main frame's commands: every command's state with no waveform window,
// with one whose cursors are hidden and with one that shows them (menus and
// toolbar alike), what each command sends the active view, the drawing-mode
// marks, the relayed messages and what the frame does with the view's
// reports.
#include "instrument/LinkState.h"
#include "platform/services/Texts.h"
#include "shell/base/ResourceIds.h"
#include "shell/frame/tests/FrameFixture.h"

#include "platform/afx/Time.h"
#include "platform/window/Dc.h"
#include "platform/window/Menu.h"
#include "shell/base/PrivateMessages.h"

namespace shell_test {
namespace {

// The three situations in which each command rule is checked: no waveform window open, windows
// whose cursors are hidden, and windows that show them.
enum class State { NoWindow, CursorsHidden, CursorsShown };

// Whether a command should be enabled in each State. kRules holds one entry per command id and
// writes true and false as 1 and 0.
struct CommandRule {
  UINT id;
  bool noWindow, cursorsHidden, cursorsShown;
};

// Every command of the menus and the toolbar.
// clang-format off
const CommandRule kRules[] = {
    // always
    {ID_FILE_NEW_WAVE, 1, 1, 1}, {ID_FILE_NEW, 1, 1, 1}, {ID_FILE_OPEN_WAVE, 1, 1, 1}, {ID_FILE_EXIT, 1, 1, 1}, {ID_COMM_READ_WAVE, 1, 1, 1},
    {ID_COMM_IMPORT_WAVE, 1, 1, 1}, {ID_LANGUAGE_CHINESE, 1, 1, 1}, {ID_LANGUAGE_ENGLISH, 1, 1, 1}, {ID_LANGUAGE_CHINESE_OLD, 1, 1, 1}, {ID_LANGUAGE_ENGLISH_OLD, 1, 1, 1},
    {ID_HELP_CONTENTS, 1, 1, 1}, {ID_HELP_ABOUT, 1, 1, 1}, {ID_VIEW_SHAPE_PANEL, 1, 1, 1},
    // while a waveform window is open
    {ID_FILE_SAVE_WAVE, 0, 1, 1}, {ID_FILE_SAVE_WAVE_AS, 0, 1, 1}, {ID_FILE_PREVIEW_WAVE, 0, 1, 1}, {ID_FILE_PRINT_WAVE, 0, 1, 1}, {ID_VIEW_CURSOR_LINES, 0, 1, 1},
    {ID_VIEW_GRID, 0, 1, 1}, {ID_VIEW_POINTS, 0, 1, 1}, {ID_VIEW_CURSOR_TRACE, 0, 1, 1}, {ID_VIEW_ZOOM_HORIZONTAL, 0, 1, 1}, {ID_VIEW_ZOOM_VERTICAL, 0, 1, 1},
    {ID_VIEW_ZOOM_REGION, 0, 1, 1}, {ID_VIEW_WHOLE_WAVE, 0, 1, 1}, {ID_VIEW_UNDO_ZOOM, 0, 1, 1}, {ID_DRAW_FREEHAND, 0, 1, 1}, {ID_DRAW_HORIZONTAL_LINE, 0, 1, 1},
    {ID_DRAW_VERTICAL_LINE, 0, 1, 1}, {ID_DRAW_TWO_POINT_LINE, 0, 1, 1}, {ID_DRAW_UNDO_LAST, 0, 1, 1}, {ID_MATH_SMOOTH, 0, 1, 1}, {ID_PROPERTIES_VALUES, 0, 1, 1},
    {ID_COMM_SEND_WAVE, 0, 1, 1}, {ID_WINDOW_CASCADE, 0, 1, 1}, {ID_WINDOW_TILE_HORZ, 0, 1, 1}, {ID_DRAW_POINTS, 0, 1, 1}, {ID_DRAW_STANDARD_WAVE, 0, 1, 1},
    {ID_DRAW_EQUATION, 0, 1, 1}, {ID_MATH_CONSTANT, 0, 1, 1}, {ID_MATH_TWO_WAVES, 0, 1, 1}, {ID_MATH_WINDOW, 0, 1, 1}, {ID_MATH_FILTER, 0, 1, 1},
    // while it also shows its cursors
    {ID_EDIT_UNDO, 0, 0, 1}, {ID_EDIT_REDO, 0, 0, 1}, {ID_EDIT_CUT, 0, 0, 1}, {ID_EDIT_COPY, 0, 0, 1}, {ID_EDIT_PASTE, 0, 0, 1},
    {ID_EDIT_DELETE, 0, 0, 1}, {ID_EDIT_SELECT_ALL, 0, 0, 1}, {ID_EDIT_FLIP_HORIZONTAL, 0, 0, 1}, {ID_EDIT_FLIP_VERTICAL, 0, 0, 1}};
// clang-format on

class CommandStates : public FrameTest, public testing::WithParamInterface<State> {
 protected:
  // A waveform window opens without cursors; one that shows them says so
  // when it becomes active again.
  void Enter(State state) {
    // NoWindow leaves the frame exactly as SetUp made it.
    if (state == State::NoWindow) return;
    // Two windows are opened so that activating Wave1 afterwards makes it active again from Wave2.
    // That is the moment a window with shown cursors reports them, as the comment above says.
    OpenWave("Wave1", 100, state == State::CursorsShown);
    OpenWave("Wave2", 100, state == State::CursorsShown);
    WindowOf("Wave1")->MDIActivate();
    ui_test::Pump();
  }
  // Picks the rule's column for the state. For example, ID_EDIT_UNDO in CursorsHidden gives false.
  static bool Expected(const CommandRule& rule, State state) {
    return state == State::NoWindow        ? rule.noWindow
           : state == State::CursorsHidden ? rule.cursorsHidden
                                           : rule.cursorsShown;
  }
};

TEST_P(CommandStates, EveryCommandFollowsItsRuleInMenusAndToolbar) {
  Enter(GetParam());
  // The menus as the user opens them: each drop-down asks its items.
  HMENU bar = GetMenu(frame->m_hWnd);
  // Each popup, with its nested submenus visited recursively, gets WM_INITMENUPOPUP as if the user
  // had opened it, so the frame sets its items' grayed states before GetMenuState reads them.
  std::function<void(HMENU)> open = [&](HMENU menu) {
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      if (HMENU sub = GetSubMenu(menu, i)) open(sub);
  };
  for (int i = 0; i < GetMenuItemCount(bar); ++i) open(GetSubMenu(bar, i));
  for (const CommandRule& rule : kRules) {
    EXPECT_EQ(Enabled(rule.id), Expected(rule, GetParam())) << rule.id;
    // These ids have rules but no menu item, so only their update state is checked.
    if (rule.id == ID_FILE_NEW || rule.id == ID_LANGUAGE_CHINESE_OLD ||
        rule.id == ID_LANGUAGE_ENGLISH_OLD)
      continue;  // no menu item
    const UINT menuState = GetMenuState(bar, rule.id, MF_BYCOMMAND);
    // GetMenuState returns -1 when no item has the id, and the grayed test below would then read
    // meaningless bits.
    ASSERT_NE(menuState, static_cast<UINT>(-1)) << "no menu item " << rule.id;
    EXPECT_EQ((menuState & MF_GRAYED) == 0, Expected(rule, GetParam())) << "menu " << rule.id;
  }
  // The application's idle pass updates the toolbar buttons' states before they are read.
  app.OnIdle(0);
  for (int i = 0; i < frame->m_wndToolBar.GetCount(); ++i) {
    const UINT id = frame->m_wndToolBar.GetItemID(i);
    // An id of 0 marks a separator, which carries no command.
    if (id == 0) continue;
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                   [id](const CommandRule& r) { return r.id == id; });
    // Every toolbar button must have a rule, so a button added without one fails here rather than
    // going unchecked.
    ASSERT_NE(rule, std::end(kRules)) << "toolbar button " << id << " has no rule";
    EXPECT_EQ(frame->m_wndToolBar.IsButtonEnabled(id), Expected(*rule, GetParam()))
        << "button " << id;
  }
}

// Each instance is named after its State, so a failure names the situation it happened in.
INSTANTIATE_TEST_SUITE_P(States, CommandStates,
                         testing::Values(State::NoWindow, State::CursorsHidden,
                                         State::CursorsShown),
                         [](const testing::TestParamInfo<State>& info) {
                           return info.param == State::NoWindow        ? "NoWindow"
                                  : info.param == State::CursorsHidden ? "CursorsHidden"
                                                                       : "CursorsShown";
                         });

// One message the active view is expected to hear, with the wParam it must carry.
struct Sent {
  UINT message;
  WPARAM wParam;
};

TEST_F(FrameTest, EachViewCommandSendsItsMessageToTheActiveView) {
  // Wave1 opens last and is therefore the active window. Every message must reach its view and
  // never Other's.
  OpenWave("Other", 10, true);
  OpenWave("Wave1", 10, true);
  const std::pair<UINT, std::vector<Sent>> kActions[] = {
      {ID_EDIT_UNDO, {{WM_EDIT_OP, 0}}},
      {ID_EDIT_REDO, {{WM_EDIT_OP, 1}}},
      {ID_EDIT_CUT, {{WM_EDIT_OP, 2}}},
      {ID_EDIT_COPY, {{WM_EDIT_OP, 5}}},
      {ID_EDIT_PASTE, {{WM_EDIT_OP, 4}}},
      {ID_EDIT_DELETE, {{WM_EDIT_OP, 3}}},
      {ID_EDIT_SELECT_ALL, {{WM_EDIT_OP, 6}}},
      {ID_EDIT_FLIP_HORIZONTAL, {{WM_EDIT_OP, 7}}},
      {ID_EDIT_FLIP_VERTICAL, {{WM_EDIT_OP, 8}}},
      {ID_VIEW_CURSOR_LINES, {{WM_VIEW_OPTION, 0}}},
      {ID_VIEW_GRID, {{WM_VIEW_OPTION, 1}}},
      {ID_VIEW_POINTS, {{WM_VIEW_OPTION, 2}}},
      {ID_VIEW_CURSOR_TRACE, {{WM_VIEW_OPTION, 3}}},
      {ID_VIEW_ZOOM_HORIZONTAL, {{WM_ZOOM, 0}}},
      {ID_VIEW_ZOOM_VERTICAL, {{WM_ZOOM, 1}}},
      {ID_VIEW_ZOOM_REGION, {{WM_ZOOM, 2}}},
      {ID_VIEW_WHOLE_WAVE, {{WM_ZOOM, 3}}},
      {ID_VIEW_UNDO_ZOOM, {{WM_ZOOM, 5}}},
      {ID_DRAW_FREEHAND, {{WM_DRAW_FREEHAND, 0}}},
      {ID_DRAW_HORIZONTAL_LINE, {{WM_DRAW_FREEHAND, 0}, {WM_DRAW_LINE, 1}}},
      {ID_DRAW_VERTICAL_LINE, {{WM_DRAW_FREEHAND, 0}, {WM_DRAW_LINE, 2}}},
      {ID_DRAW_TWO_POINT_LINE, {{WM_DRAW_FREEHAND, 0}, {WM_DRAW_LINE, 3}}},
      {ID_DRAW_UNDO_LAST, {{WM_UNDO_LAST_DRAW, 0}}},
      {ID_MATH_SMOOTH, {{WM_SMOOTH, 0}}}};
  for (const auto& [id, expected] : kActions) {
    ViewLog().clear();
    // g_nZoomKind is set to 3 before each command, so undoing a zoom shows it put back to 0.
    g_nZoomKind = 3;
    Command(id);
    // The count must match exactly. A line-drawing command sends two messages: WM_DRAW_FREEHAND
    // with 0, then WM_DRAW_LINE with the line kind, for example 2 for a vertical line.
    ASSERT_EQ(ViewLog().size(), expected.size()) << id;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(ViewLog()[i].view, CString("Wave1")) << id;
      EXPECT_EQ(ViewLog()[i].message, expected[i].message) << id;
      EXPECT_EQ(ViewLog()[i].wParam, expected[i].wParam) << id;
    }
    if (id == ID_VIEW_UNDO_ZOOM) {
      EXPECT_EQ(g_nZoomKind, 0);
    }
  }
}

// One mode at a time carries the mark and the flag; the cursor lines take
// the marks away but leave the modes; each window brings back its own.
TEST_F(FrameTest, DrawingModesMarkOneItemAndEachWindowRepublishesItsOwn) {
  const int first = OpenWave("First");
  const int second = OpenWave("Second");
  Command(ID_DRAW_FREEHAND);
  EXPECT_TRUE(Checked(ID_DRAW_FREEHAND));
  EXPECT_TRUE(g_bDrawFreehand);
  // g_bPointsMode is set by hand to show that choosing a line mode clears the points mode too.
  g_bPointsMode = true;
  Command(ID_DRAW_HORIZONTAL_LINE);
  for (UINT id : {ID_DRAW_FREEHAND, ID_DRAW_VERTICAL_LINE, ID_DRAW_TWO_POINT_LINE})
    EXPECT_FALSE(Checked(id)) << id;
  EXPECT_TRUE(Checked(ID_DRAW_HORIZONTAL_LINE));
  EXPECT_TRUE(g_bDrawHLine);
  EXPECT_FALSE(g_bDrawFreehand || g_bDrawVLine || g_bDrawTwoPoint || g_bPointsMode);
  // The cursor lines clear every drawing mark, while g_bDrawHLine stays set.
  Command(ID_VIEW_CURSOR_LINES);
  EXPECT_FALSE(Checked(ID_DRAW_HORIZONTAL_LINE));
  EXPECT_TRUE(g_bDrawHLine);

  // Each waveform's data is changed directly: First gets two-point mode and shown cursors, and
  // Second loses its horizontal line. Activating each window must then publish its own settings to
  // the marks and flags.
  g_WaveArray[first].twopoint = true;
  g_WaveArray[first].cursorson = true;
  g_WaveArray[second].hline = false;
  WindowOf("First")->MDIActivate();
  ui_test::Pump();
  EXPECT_TRUE(Checked(ID_DRAW_TWO_POINT_LINE));
  EXPECT_TRUE(g_bDrawTwoPoint);
  EXPECT_FALSE(g_bDrawHLine);
  // g_bEditEnable follows the activated window. It is set for First, whose cursors were turned on,
  // and cleared for Second.
  EXPECT_TRUE(g_bEditEnable);
  EXPECT_EQ(frame->GetWindowTextString(), CString("Pelmoran - First"));
  WindowOf("Second")->MDIActivate();
  ui_test::Pump();
  EXPECT_FALSE(Checked(ID_DRAW_TWO_POINT_LINE));
  EXPECT_FALSE(g_bDrawTwoPoint);
  EXPECT_FALSE(g_bEditEnable);
  EXPECT_EQ(frame->GetWindowTextString(), CString("Pelmoran - Second"));
}

// Each tool command and each transfer runs its dialog modally; the script
// sees its translated caption and closes it. A transfer records its
// direction before the connection dialog opens.
TEST_F(FrameTest, EachToolAndTransferCommandRunsItsDialog) {
  OpenWave("Wave1", 100, true);
  // dialog is the text id of the expected caption. import is g_ImportFromScope after the command,
  // and -1 skips that check.
  struct Case {
    UINT id;
    int dialog;
    int direction;  // g_LinkDirection afterwards, -1: unchanged
    int import;
  };
  // The three transfer commands share dialog 353 and differ only in direction and import: send is
  // 1 and 0, read is 0 and 0, and import is 0 and 1.
  const Case kCases[] = {{ID_FILE_NEW_WAVE, 138, -1, -1}, {ID_DRAW_STANDARD_WAVE, 143, -1, -1},
                         {ID_DRAW_EQUATION, 142, -1, -1}, {ID_DRAW_POINTS, 150, -1, -1},
                         {ID_MATH_CONSTANT, 145, -1, -1}, {ID_MATH_TWO_WAVES, 147, -1, -1},
                         {ID_MATH_WINDOW, 149, -1, -1},   {ID_MATH_FILTER, 153, -1, -1},
                         {ID_COMM_SEND_WAVE, 353, 1, 0},  {ID_COMM_READ_WAVE, 353, 0, 0},
                         {ID_COMM_IMPORT_WAVE, 353, 0, 1}};
  for (const Case& c : kCases) {
    // The script is queued before the command, so it runs inside the dialog's modal loop, checks
    // the caption and closes the dialog.
    dialogs.Expect([dialog = c.dialog](HWND window) {
      EXPECT_EQ(GetWindowTextString(window), services::TextOf(dialog).str()) << dialog;
      SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    Command(c.id);
    if (c.direction >= 0) {
      EXPECT_EQ(g_LinkDirection, c.direction) << c.id;
    }
    if (c.import >= 0) {
      EXPECT_EQ(g_ImportFromScope, c.import) << c.id;
    }
  }
}

TEST_F(FrameTest, RelayedMessagesReachTheActiveViewWithTheirParameters) {
  // With no waveform window there is no active view to relay to, so the log stays empty.
  frame->SendMessage(WM_FILE_SAVE, 0, 0);  // no window: nothing happens
  EXPECT_TRUE(ViewLog().empty());
  OpenWave("Wave1");
  ViewLog().clear();
  double time = 0.25;
  // w and l are what is sent; heardW and heardL are what the view must log. The table shows which
  // parameters the frame passes on: WM_DRAW_POINTS and WM_SET_COLORS keep wParam but drop lParam,
  // and WM_APPLY_EQUATION passes on neither.
  const struct {
    UINT message;
    WPARAM w;
    LPARAM l;
    WPARAM heardW;
    LPARAM heardL;
  } kRelays[] = {
      {WM_SET_CURSOR_POS, reinterpret_cast<WPARAM>(&time), 1, reinterpret_cast<WPARAM>(&time), 1},
      {WM_DRAW_POINTS, 1, 7, 1, 0},
      {WM_APPLY_EQUATION, 3, 3, 0, 0},
      {WM_FILE_SAVE, 0, 0, 0, 0},
      {WM_FILE_SAVEAS, 0, 0, 0, 0},
      {WM_PRINT_PREVIEW, 0, 0, 0, 0},
      {WM_PRINT_WAVE, 0, 0, 0, 0},
      {WM_SET_COLORS, 4, 9, 4, 0},
      {WM_WAVE_ACTIVATE, 0, 0, 0, 0},
      {WM_SHOW_CURSORS, 0, 0, 0, 0}};
  for (const auto& relay : kRelays) {
    ViewLog().clear();
    // Each relayed message returns 1 to its sender.
    EXPECT_EQ(frame->SendMessage(relay.message, relay.w, relay.l), 1);
    ASSERT_EQ(ViewLog().size(), 1u) << relay.message;
    EXPECT_EQ(ViewLog()[0].wParam, relay.heardW) << relay.message;
    EXPECT_EQ(ViewLog()[0].lParam, relay.heardL) << relay.message;
  }
  // The log holds only the last relay, WM_SHOW_CURSORS, because it is cleared before each send, so
  // no WM_SET_CURSOR_POS may remain.
  EXPECT_EQ(Heard(WM_SET_CURSOR_POS).size(), 0u);
}

TEST_F(FrameTest, WaveUpdatesOpenWindowsOrBringTheirWaveformsWindowToTheTop) {
  const int first = OpenWave("First");
  OpenWave("Second");
  ViewLog().clear();
  // A wParam that is a waveform's index brings that waveform's window to the top, and its view
  // hears the same index.
  frame->SendMessage(WM_WAVE_UPDATE, first, 0);
  ui_test::Pump();
  EXPECT_EQ(frame->MDIGetActive(), WindowOf("First"));
  ASSERT_EQ(Heard(WM_WAVE_UPDATE).size(), 1u);
  EXPECT_EQ(Heard(WM_WAVE_UPDATE)[0].view, CString("First"));
  EXPECT_EQ(Heard(WM_WAVE_UPDATE)[0].wParam, static_cast<WPARAM>(first));
  ViewLog().clear();
  // kWaveUpdateActiveChanged reaches the view as kWaveUpdateReplotOwn.
  frame->SendMessage(WM_WAVE_UPDATE, kWaveUpdateActiveChanged, 0);
  EXPECT_EQ(Heard(WM_WAVE_UPDATE).at(0).wParam, WPARAM{kWaveUpdateReplotOwn});
  // Third is added to the array with no window. kWaveUpdateOpenAndReplot opens one for it, and its
  // view then hears kWaveUpdateReplotNewest.
  CWaveData third;
  third.wavename = "Third";
  g_WaveArray.Add(std::move(third));
  ViewLog().clear();
  frame->SendMessage(WM_WAVE_UPDATE, kWaveUpdateOpenAndReplot, 0);
  ui_test::Pump();
  ASSERT_NE(WindowOf("Third"), nullptr);
  EXPECT_EQ(Heard(WM_WAVE_UPDATE).at(0).view, CString("Third"));
  EXPECT_EQ(Heard(WM_WAVE_UPDATE).at(0).wParam, WPARAM{kWaveUpdateReplotNewest});
  ViewLog().clear();
  frame->SendMessage(WM_WAVE_UPDATE, 77, 0);  // no such waveform: the active view still hears
  EXPECT_EQ(Heard(WM_WAVE_UPDATE).at(0).view, CString("Third"));
}

TEST_F(FrameTest, TheStatusBarShowsTheViewsStatusCodesAndIgnoresOthers) {
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), CString("Ready"));
  const CTime today = CTime::GetCurrentTime();
  CString date;
  // The date pane shows text 183, which begins with "Date:", followed by a four-digit year and a
  // two-digit month and day, joined by backslashes.
  date.Format("%04d\\%02d\\%02d", today.GetYear(), today.GetMonth(), today.GetDay());
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(2), services::TextOf(183) + date);
  EXPECT_EQ(services::TextOf(183).Left(5), CString("Date:"));
  // Status codes 0 to 3 show texts 184 to 187. Code 4 is outside that range and leaves text 187,
  // the one for code 3, in place.
  for (int code = 0; code < 4; ++code) {
    frame->SendMessage(WM_STATUS_TEXT, code, 0);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), services::TextOf(184 + code)) << code;
  }
  frame->SendMessage(WM_STATUS_TEXT, 4, 0);
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), services::TextOf(187));
}

// The first pane shows a prompt whole, the longest English one and the
// longest Chinese one, also on a frame too narrow for every pane.
TEST_F(FrameTest, TheStatusBarsFirstPaneHoldsTheLongestPromptsWhole) {
  const std::pair<UINT, const char*> prompts[] = {
      {ID_DRAW_HORIZONTAL_LINE, "Draw Horizontal Line"},
      {ID_WINDOW_TILE_HORZ, "以互不重叠的平铺方式排列窗口"}};
  // Two frame widths are checked: the full 1100 and a narrower 640, at which not every pane fits.
  for (int width : {1100, 640}) {
    frame->MoveWindow(0, 0, width, 600);
    ui_test::Pump();
    for (const auto& [id, prompt] : prompts) {
      // WM_SETMESSAGESTRING with a command id puts that command's prompt in pane 0.
      frame->SendMessage(WM_SETMESSAGESTRING, id);
      ASSERT_EQ(frame->m_wndStatusBar.GetPaneText(0), CString(prompt));
      CRect pane;
      frame->m_wndStatusBar.GetItemRect(0, &pane);
      CClientDC dc(&frame->m_wndStatusBar);
      // The text starts 3 pixels in and must end 2 before the pane's edge.
      EXPECT_GE(pane.Width() - 5, dc.GetTextExtent(prompt).cx) << prompt << " at " << width;
    }
  }
}

TEST_F(FrameTest, TheWindowTitleNamesTheActiveWaveform) {
  EXPECT_EQ(frame->GetWindowTextString(), CString("Pelmoran"));
  OpenWave("Wave1");
  EXPECT_EQ(frame->GetWindowTextString(), CString("Pelmoran - Wave1"));
  WindowOf("Wave1")->SendMessage(WM_CLOSE);
  ui_test::Pump();
  // The frame's idle update runs before the title is read, after the last waveform window has
  // closed.
  frame->OnIdleUpdateCmdUI();
  EXPECT_EQ(frame->GetWindowTextString(), CString("Pelmoran"));
}

}  // namespace
}  // namespace shell_test
