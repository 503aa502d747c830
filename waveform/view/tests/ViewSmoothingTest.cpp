// Smoothing, the replot after a waveform was opened or imported, and the
// equation dialog's result.
#include "ViewTestFixture.h"

#include <algorithm>
#include <cmath>

namespace {

TEST_F(ViewTest, SmoothingAveragesAroundEachSampleAndCanBeUndone) {
  Floats step(1000, 0.0f);
  for (int i = 500; i < 1000; ++i) step[i] = 1.0f;
  CPelmoranView* view = Open(MakeWave("w", step));
  Wave().saved = true;
  Send(WM_SMOOTH);
  const Floats smoothed = Items(Wave().thedata);
  EXPECT_EQ(Plotted(view, 1), smoothed);
  EXPECT_FALSE(Wave().saved);
  EXPECT_EQ(smoothed[0], 0.0f);  // the ends keep their values
  EXPECT_EQ(smoothed[999], 1.0f);
  EXPECT_FLOAT_EQ(smoothed[500], 129.0f / 257.0f);  // the mean of 257 samples, 129 of them 1
  EXPECT_GT(smoothed[372], 0.0f);
  EXPECT_EQ(smoothed[371], 0.0f);  // 128 samples away from the step and no further
  Send(WM_EDIT_OP, 0);             // Undo
  EXPECT_EQ(Items(Wave().thedata), step);
}

TEST_F(ViewTest, SmoothingKeepsAConstantWaveformAndARamp) {
  Open(MakeWave("ones", Floats(1000, 1.0f)));
  Send(WM_SMOOTH);
  EXPECT_EQ(Items(Wave(0).thedata), Floats(1000, 1.0f));
  Open(MakeWave("ramp", Ramp(300)));
  Wave(1).saved = true;
  Send(WM_SMOOTH);
  const Floats r = Items(Wave(1).thedata);
  for (int i = 0; i < 300; ++i) EXPECT_NEAR(r[i], i, 1e-3) << i;
  EXPECT_FALSE(Wave(1).saved);
}

TEST_F(ViewTest, AReplotShowsTheWaveformAndLeavesItsSavedStateAlone) {
  for (bool saved : {true, false}) {  // opened from a file; imported from a scope
    CWaveData wave = MakeWave(saved ? "opened" : "imported", Ramp(20));
    wave.saved = saved;
    CPelmoranView* view = Open(wave);
    view->SendMessage(
        WM_COMMAND, MAKEWPARAM(CPelmoranView::IDC_MOVE_BUTTON, BN_CLICKED),
        reinterpret_cast<LPARAM>(::GetDlgItem(view->m_hWnd, CPelmoranView::IDC_MOVE_BUTTON)));
    ASSERT_TRUE(Plotted(view, 1).empty());
    g_bWaveOpen = false;
    EXPECT_EQ(Send(WM_WAVE_REPLOT), 1);
    EXPECT_EQ(Plotted(view, 1), Ramp(20));
    EXPECT_TRUE(g_bWaveOpen);
    EXPECT_EQ(Wave(view->FindWaveIndex()).saved, saved);
  }
}

// The replot that follows a new window finds the samples its initial update
// plotted and copies nothing again; a replot after anything else plots.
TEST_F(ViewTest, TheReplotOfANewWindowKeepsItsPlotAndALaterOnePlotsTheRecordAnew) {
  CPelmoranView* view = Open(MakeWave("w", Ramp(20)));
  const hosted::SampleData* shown = Model(view).plots[0]->data.get();
  ASSERT_NE(shown, nullptr);
  const auto version = shown->version;
  g_bWaveOpen = false;
  EXPECT_EQ(Send(WM_WAVE_REPLOT), 1);
  EXPECT_TRUE(g_bWaveOpen);
  EXPECT_EQ(Model(view).plots[0]->data.get(), shown);
  EXPECT_EQ(Model(view).plots[0]->data->version, version);
  EXPECT_EQ(Plotted(view, 1), Ramp(20));

  Wave().showdata.GetData()[3] = -7.0f;  // changed since: the next replot shows it
  EXPECT_EQ(Send(WM_WAVE_REPLOT), 1);
  Floats changed = Ramp(20);
  changed[3] = -7.0f;
  EXPECT_EQ(Plotted(view, 1), changed);
}

TEST_F(ViewTest, AnEquationResultReplacesTheSamplesAndUndoLastDrawBringsThemBack) {
  CPelmoranView* view = Open(MakeWave("w", Ramp(8)));
  Send(WM_VIEW_OPTION, 0);  // cursors on
  Send(WM_VIEW_OPTION, 3);  // ... and the trace
  g_bDrawHLine = true;
  view->Graph().GetCursors().Add().SetName("SplineCursor1");
  g_EquationWave.Assign(Floats{5, 4, 3}.data(), 3);
  ForgetTold();
  Send(WM_APPLY_EQUATION);
  EXPECT_EQ(Items(Wave().thedata), (Floats{5, 4, 3}));
  EXPECT_EQ(Plotted(view, 1), (Floats{5, 4, 3}));
  EXPECT_EQ(Wave().shape, -1);
  EXPECT_FALSE(Wave().saved);
  EXPECT_FALSE(Wave().tracking);
  EXPECT_FALSE(Wave().cursorson);
  EXPECT_FALSE(g_bDrawHLine);
  EXPECT_FALSE(Model(view).cursors[1]->visible);
  EXPECT_EQ(Model(view).cursors.size(), 3u);  // the point cursor is gone
  EXPECT_EQ(Told(WM_STATUS_TEXT).back().wParam, 0u);
  Send(WM_UNDO_LAST_DRAW);
  EXPECT_EQ(Items(Wave().thedata), Ramp(8));
  EXPECT_EQ(Plotted(view, 1), Ramp(8));
}

// Undo Last Draw brings back samples that may lie far outside what the
// graph shows now: 400 sin(x), replaced by a small ramp, comes back on
// axes fitted to it, not as a line across an axis of 0 to 0.06.
TEST_F(ViewTest, UndoLastDrawShowsTheSamplesBackOnAxesFittedToThem) {
  CPelmoranView* view = Open(MakeWave("w", Ramp(1000)));
  Floats sine(2000), small(1000);
  for (unsigned i = 0; i < sine.size(); ++i) sine[i] = static_cast<float>(400 * std::sin(i * 0.01));
  for (unsigned i = 0; i < small.size(); ++i) small[i] = 0.06f * i / 999;
  g_EquationWave.Assign(sine.data(), static_cast<unsigned>(sine.size()));
  Send(WM_APPLY_EQUATION);
  g_EquationWave.Assign(small.data(), static_cast<unsigned>(small.size()));
  Send(WM_APPLY_EQUATION);
  const hosted::Axis& x = *Model(view).axes[0];
  const hosted::Axis& y = *Model(view).axes[1];
  ASSERT_LT(y.maximum, 1.0);
  Send(WM_UNDO_LAST_DRAW);
  ASSERT_EQ(Items(Wave().thedata), sine);
  EXPECT_EQ(x.maximum, 2000.0);
  EXPECT_LE(y.minimum, -399.0);
  EXPECT_GE(y.maximum, 399.0);
  EXPECT_LT(y.maximum, 401.0);
}

// An equation whose values lie far outside the waveform's span (-2 .. 2),
// with another length: the graph shows every new sample at once.
TEST_F(ViewTest, AnEquationResultIsShownOnAxesFittedToIt) {
  CPelmoranView* view = Open(MakeWave("w", Ramp(1000)));
  Floats result(3000);
  for (unsigned i = 0; i < result.size(); ++i)
    result[i] = static_cast<float>(200 + 100 * std::sin(i * 0.01));
  g_EquationWave.Assign(result.data(), static_cast<unsigned>(result.size()));
  Send(WM_APPLY_EQUATION);
  ASSERT_EQ(Items(Wave().thedata), result);
  const hosted::Axis& x = *Model(view).axes[0];
  const hosted::Axis& y = *Model(view).axes[1];
  EXPECT_EQ(x.minimum, 0.0);
  EXPECT_EQ(x.maximum, 3000.0);
  const auto [low, high] = std::minmax_element(result.begin(), result.end());
  EXPECT_LE(y.minimum, *low);
  EXPECT_GE(y.maximum, *high);
  EXPECT_GT(y.minimum, 0.0);  // fitted to the samples, not merely widened
  EXPECT_LT(y.maximum, 400.0);

  // A constant result still has a Y axis of some height around it.
  g_EquationWave.Assign(Floats(3000, 50.0f).data(), 3000);
  Send(WM_APPLY_EQUATION);
  EXPECT_LT(y.minimum, 50.0);
  EXPECT_GT(y.maximum, 50.0);
}

}  // namespace
