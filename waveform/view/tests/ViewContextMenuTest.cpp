// The graph's right-click menu, opened by a real right press on the graph:
// its items, which of them are off, and what choosing some of them does;
// and the parameter read-outs.
#include "ViewTestFixture.h"

#include "platform/window/tests/UiTestKit.h"
#include "shell/base/ResourceIds.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <string>

namespace {

// One entry of the shown menu as read back: its text, or "|" for a separator, and whether it is
// enabled. The defaulted == lets a whole menu be compared against an expected list in one check.
struct Item {
  std::string text;  // "|" for a separator
  bool enabled;
  bool operator==(const Item&) const = default;
};

// The menu's items in the order the menu is expected to list them. The first test walks this order
// to build the whole expected menu.
const int kItemIds[] = {ID_CONTEXT_CURSOR_LINES,   ID_CONTEXT_UNDO,
                        ID_CONTEXT_REDO,           ID_CONTEXT_CUT,
                        ID_CONTEXT_COPY,           ID_CONTEXT_PASTE,
                        ID_CONTEXT_DELETE,         ID_CONTEXT_SELECT_ALL,
                        ID_CONTEXT_FREEHAND,       ID_CONTEXT_HORIZONTAL_LINE,
                        ID_CONTEXT_VERTICAL_LINE,  ID_CONTEXT_TWO_POINT_LINE,
                        ID_CONTEXT_UNDO_LAST_DRAW, ID_CONTEXT_POINTS,
                        ID_CONTEXT_CURSOR_TRACE,   ID_CONTEXT_SMOOTH};

class ContextMenuTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Each item is given the text "item <id>", so an entry is found by its text in RightClick and
    // EnabledIn.
    for (int id : kItemIds) Fake().SetText(id, "item " + std::to_string(id));
    view = Open(MakeWave("w", Ramp(10000)));
    // OnWaveReplot sets g_bWaveOpen, which the menu reads to enable the drawing and view items.
    Send(WM_WAVE_REPLOT);  // a waveform window is open
  }
  // Right-clicks the graph, reads the menu it shows and chooses the item of
  // that id (none: closes it). The menu is answered once it shows, from the
  // loop that runs it.
  std::vector<Item> RightClick(int choose = 0) {
    std::vector<Item> items;
    // Every action is recorded before any is triggered, so the list holds the whole menu even when
    // an item is chosen.
    ui_test::MenuWatcher watcher([&](QMenu* menu) {
      QAction* chosen = nullptr;
      for (QAction* a : menu->actions()) {
        items.push_back({a->isSeparator() ? "|" : a->text().toStdString(), a->isEnabled()});
        if (a->text().toStdString() == "item " + std::to_string(choose)) chosen = a;
      }
      if (chosen) chosen->trigger();
      menu->close();
    });
    // Sample 5000 lies in the middle of the 10000-sample ramp, so the press lands on the waveform.
    const QPoint at = At(view, 5000, 0);
    Press(view, at, Qt::RightButton);
    Release(view, at, Qt::RightButton);
    ui_test::Pump();
    EXPECT_FALSE(items.empty()) << "no menu opened";
    return items;
  }
  // A missing item is reported as a test failure and counted as off, so a renamed item cannot pass
  // quietly.
  bool EnabledIn(const std::vector<Item>& items, int id) {
    for (const Item& i : items)
      if (i.text == "item " + std::to_string(id)) return i.enabled;
    ADD_FAILURE() << "no item " << id;
    return false;
  }
  CPelmoranView* view = nullptr;
};

TEST_F(ContextMenuTest, WithTheCursorsHiddenTheEditItemsAreOff) {
  const std::vector<Item> items = RightClick();
  std::vector<Item> expected;
  // The ids after which the menu is expected to show a separator.
  const int separatorsAfter[] = {ID_CONTEXT_CURSOR_LINES, ID_CONTEXT_DELETE, ID_CONTEXT_SELECT_ALL,
                                 ID_CONTEXT_UNDO_LAST_DRAW, ID_CONTEXT_CURSOR_TRACE};
  for (int id : kItemIds) {
    const bool edit = id == ID_CONTEXT_UNDO || id == ID_CONTEXT_REDO || id == ID_CONTEXT_CUT ||
                      id == ID_CONTEXT_COPY || id == ID_CONTEXT_PASTE || id == ID_CONTEXT_DELETE;
    expected.push_back({"item " + std::to_string(id), !edit});
    for (int s : separatorsAfter)
      if (s == id) expected.push_back({"|", true});
  }
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(view->Graph().IsWindowEnabled());
  // Select All is drawn as usual but does nothing while the cursors are hidden.
  ForgetTold();
  RightClick(ID_CONTEXT_SELECT_ALL);
  EXPECT_TRUE(Told(WM_CURSOR_READOUT).empty());
}

TEST_F(ContextMenuTest, WhileNoWindowIsOpenTheDrawingAndViewItemsAreGreyed) {
  // Clearing the flag that OnWaveReplot set makes the menu behave as if no waveform window were
  // open.
  g_bWaveOpen = false;
  const std::vector<Item> items = RightClick();
  for (int id : {ID_CONTEXT_HORIZONTAL_LINE, ID_CONTEXT_VERTICAL_LINE, ID_CONTEXT_TWO_POINT_LINE,
                 ID_CONTEXT_POINTS, ID_CONTEXT_CURSOR_TRACE, ID_CONTEXT_SMOOTH})
    EXPECT_FALSE(EnabledIn(items, id)) << id;
  for (int id : {ID_CONTEXT_CURSOR_LINES, ID_CONTEXT_FREEHAND, ID_CONTEXT_UNDO_LAST_DRAW})
    EXPECT_TRUE(EnabledIn(items, id)) << id;
}

TEST_F(ContextMenuTest, TheCursorLinePutsTheCursorsWhereTheViewOptionDoes) {
  ForgetTold();
  RightClick(ID_CONTEXT_CURSOR_LINES);
  EXPECT_TRUE(Wave().cursorson);
  // ToggleCursorLine places the cursors at 0.2 and 0.8 of displaylen: 10000 × 0.2 = 2000 and 10000
  // × 0.8 = 8000.
  EXPECT_DOUBLE_EQ(Model(view).cursors[0]->x, 2000.0);
  EXPECT_DOUBLE_EQ(Model(view).cursors[2]->x, 8000.0);  // on the waveform, not at 14000
  EXPECT_EQ(Wave().cursor2, 8000);
  const auto modes = Told(WM_DRAWMODE_STATE);
  // Five drawing-mode messages are expected, one for each kind 0 to 4, and each must carry 0.
  ASSERT_EQ(modes.size(), 5u);
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(modes[kind].wParam, 0u);
    EXPECT_EQ(modes[kind].lParam, kind);
  }
  // Now the edit items are on, and Cut cuts between them.
  const std::vector<Item> items = RightClick(ID_CONTEXT_CUT);
  for (int id : {ID_CONTEXT_UNDO, ID_CONTEXT_REDO, ID_CONTEXT_CUT, ID_CONTEXT_COPY,
                 ID_CONTEXT_PASTE, ID_CONTEXT_DELETE, ID_CONTEXT_SELECT_ALL})
    EXPECT_TRUE(EnabledIn(items, id));
  // Cut removes positions 2000 to 7999, which is 6000 samples, leaving 10000 − 6000 = 4000. The
  // clipboard then holds ramp values 2000 up to 7999.
  EXPECT_EQ(Wave().thedata.GetSize(), 4000u);
  const Floats ramp = Ramp(8000);
  EXPECT_EQ(Items(g_EditListArray[0].clipdata), Floats(ramp.begin() + 2000, ramp.end()));
}

TEST_F(ContextMenuTest, FreehandFromTheMenuEndsTheTraceAndTheSelection) {
  // ToggleTrace sets tracking and shows the crosshair cursor, which is the one checked below.
  RightClick(ID_CONTEXT_CURSOR_TRACE);  // the trace on
  ASSERT_TRUE(Wave().tracking);
  EXPECT_TRUE(Model(view).cursors[1]->visible);
  RightClick(ID_CONTEXT_FREEHAND);
  EXPECT_FALSE(Wave().tracking);
  EXPECT_FALSE(Model(view).cursors[1]->visible);
  EXPECT_TRUE(g_bDrawFreehand);
  EXPECT_TRUE(Wave().freehand);
  EXPECT_FALSE(Wave().cursorson);
  EXPECT_EQ(Model(view).interactionMode, view::kDrawingMode);
  EXPECT_EQ(Told(WM_STATUS_TEXT).back().wParam, 2u);
  EXPECT_FALSE(EnabledIn(RightClick(), ID_CONTEXT_CUT));
}

TEST_F(ContextMenuTest, LineModesAndPointViewRefuseAWaveformWithoutSamples) {
  CPelmoranView* full = view;
  // A second, empty window becomes the current view; its record is Wave(1).
  view = OpenEmpty();
  ScriptedBoxes boxes;
  // One message box is expected for each refusal, the vertical line and the point view, and each
  // is answered with OK.
  boxes.Expect(IDOK, "no samples");
  boxes.Expect(IDOK, "no samples");
  RightClick(ID_CONTEXT_VERTICAL_LINE);
  RightClick(ID_CONTEXT_POINTS);
  EXPECT_FALSE(g_bDrawVLine);
  EXPECT_FALSE(Wave(1).pointview);
  EXPECT_EQ(Told(WM_STATUS_TEXT).back().wParam, 0u);
  RightClick(ID_CONTEXT_HORIZONTAL_LINE);  // the horizontal line is taken even so
  EXPECT_TRUE(g_bDrawHLine);
  view = full;
  RightClick(ID_CONTEXT_POINTS);
  EXPECT_TRUE(Wave(0).pointview);
  EXPECT_EQ(Model(view).plots[0]->style, view::kPointStyle);
}

TEST_F(ContextMenuTest, UndoSmoothAndUndoLastDrawRunFromTheMenu) {
  // Option 0 shows the cursors at 2000 and 8000, so Delete has a selection to act on.
  Send(WM_VIEW_OPTION, 0);
  RightClick(ID_CONTEXT_DELETE);  // Delete 2000..7999
  ASSERT_EQ(Wave().thedata.GetSize(), 4000u);
  RightClick(ID_CONTEXT_UNDO);
  EXPECT_EQ(Items(Wave().thedata), Ramp(10000));
  // Setting saved first shows that Smooth clears it.
  Wave().saved = true;
  RightClick(ID_CONTEXT_SMOOTH);
  EXPECT_FALSE(Wave().saved);
  // A 3-sample equation result replaces the samples. ApplyEquationResult keeps the 10000 samples
  // before it as the before-draw snapshot, which Undo Last Draw restores.
  g_EquationWave = SG::CSgScalarVector<float>(3, 1.0f);
  Send(WM_APPLY_EQUATION);
  RightClick(ID_CONTEXT_UNDO_LAST_DRAW);
  EXPECT_EQ(Wave().thedata.GetSize(), 10000u);
}

struct ReadoutRow {
  const char* name;
  double vpp;
  int vppunit;
  int shape;
  const char* amplitude;
};

TEST_F(ContextMenuTest, ParameterReadoutsFollowTheRecord) {
  const ReadoutRow rows[] = {{"span when vpp is 0", 0.0, 0, 0, "2.000 Vpp"},
                             {"millivolts", 500.0, 1, 0, "500.000 mVpp"},
                             {"a DC waveform", 1.0, 0, 5, " --"}};
  for (const ReadoutRow& r : rows) {
    SCOPED_TRACE(r.name);
    Wave().span = 2.0;
    Wave().vpp = r.vpp;
    Wave().vppunit = r.vppunit;
    Wave().shape = r.shape;
    // OnWaveUpdate refreshes the parameter read-outs whatever its code is, so each row is shown
    // after this message.
    Send(WM_WAVE_UPDATE, kWaveUpdateActiveChanged);
    CString text;
    view->GetDlgItemText(CPelmoranView::IDC_AMPLITUDE_READOUT, text);
    EXPECT_EQ(text, CString(r.amplitude));
  }
}

}  // namespace
