// The graph operations every part of the view shares: its cursors, plots
// and axes by name, the time labels, and the steps that show or hide the
// selection and the cross-hair. Each call makes the wrappers it needs and
// drops them when it returns.
#include "waveform/view/PelmoranView.h"

#include "waveform/ActiveState.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveGlobals.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

SG::CSgCursor CPelmoranView::GraphCursor(const char* name) const {
  return m_Graph.GetCursors().Item(CString(name));
}

SG::CSgPlot CPelmoranView::GraphPlot(int index) const { return m_Graph.GetPlots().Item(index); }

SG::CSgAxis CPelmoranView::GraphAxis(const char* name) const {
  return m_Graph.GetAxes().Item(CString(name));
}

void CPelmoranView::PlotSamples(int plot, const SG::CSgScalarVector<float>& samples) const {
  m_bInitialPlotShown = false;
  GraphPlot(plot).PlotSamples(samples, 0.0, 1.0);
}

void CPelmoranView::ShowWaveSamples(CWaveData& wave, int placed) {
  ShowOnTimeScale(wave, placed);
  PlotSamples(view::kWavePlot, wave.showdata);
  SetCountLabel(static_cast<int>(wave.thedata.GetSize()));
  // The values beside the cursor times are the samples under the cursors.
  if (wave.cursorson) Tell(WM_DRAWMODE_STATE, 1, 4);
}

namespace {
// A Y range that shows every sample: their extent, or, for samples all
// alike, the waveform's span (1 when it has none) around their value.
std::pair<double, double> SampleExtent(const CWaveData& wave) {
  const float* samples = wave.thedata.GetData();
  const unsigned int n = wave.thedata.GetSize();
  if (n == 0) return {wave.offset - wave.span / 2, wave.offset + wave.span / 2};
  const auto [low, high] = std::minmax_element(samples, samples + n);
  if (*low < *high) return {*low, *high};
  const double half = wave.span > 0 ? wave.span / 2 : 1.0;
  return {*low - half, *high + half};
}
}  // namespace

void CPelmoranView::ShowOnFittedAxes(CWaveData& wave) {
  GraphAxis(view::kXAxis).SetMinMax(0.0, wave.displaylen);
  const auto [low, high] = SampleExtent(wave);
  GraphAxis(view::kYAxis).SetMinMax(low, high);
  SetTimeLabels(wave);
  ShowWaveSamples(wave);
}

void CPelmoranView::ShowOnTimeScale(CWaveData& wave, int placed) {
  const int step = wave.dispstep > 0 ? wave.dispstep : 1;
  if (step == m_nAxisStep) return;
  const double factor = static_cast<double>(m_nAxisStep) / step;
  SG::CSgAxis x = GraphAxis(view::kXAxis);
  const double low = x.GetMinimum() * factor, high = x.GetMaximum() * factor;
  x.SetMinMax(low, high);
  SetTimeLabels(wave, m_dTimeLength * factor);
  for (int cursor : {0, 1}) {
    if (cursor == placed) continue;
    double& position = cursor == 0 ? wave.cursor1 : wave.cursor2;
    position = std::clamp(position * factor, 0.0, static_cast<double>(wave.displaylen));
    GraphCursor(cursor == 0 ? view::kCursor1 : view::kCursor2).SetXPosition(position);
  }
}

void CPelmoranView::SetCountLabel(int samples) {
  CString count;
  switch (samples) {
    case 524288: count = "512K"; break;
    case 16384: count = "16K"; break;
    case 32768: count = "32K"; break;
    default: count.Format("%d", samples);
  }
  m_CountLabel.SetWindowText(count);
}

void CPelmoranView::ShowSelectionCursors(bool show) const {
  GraphCursor(view::kCursor1).SetVisible(show);
  GraphCursor(view::kCursor2).SetVisible(show);
}

void CPelmoranView::SetInteractionMode(LONG mode) const { m_Graph.SetInteractionMode(mode); }

void CPelmoranView::SetYRange(double centre, double span) const {
  SG::CSgAxis axis = GraphAxis(view::kYAxis);
  axis.SetMaximum(centre + span / 2);
  axis.SetMinimum(centre - span / 2);
}

void CPelmoranView::SetUnitLabel(const CWaveData& wave) {
  if (wave.spanunit == 0 || wave.spanunit == 1)
    m_UnitLabel.SetWindowText(wave.spanunit == 0 ? "V" : "mV");
}

void CPelmoranView::HidePanBars() {
  m_HScroll.ShowWindow(SW_HIDE);
  m_VScroll.ShowWindow(SW_HIDE);
}

void CPelmoranView::LeaveTrace(CWaveData& wave) {
  wave.tracking = false;
  m_nTrackMode = -1;
  GraphCursor(view::kCursorXY).SetVisible(false);
}

void CPelmoranView::HideSelection(CWaveData& wave) {
  waveform::HideSelection(wave);
  ShowSelectionCursors(false);
  Tell(WM_DRAWMODE_STATE, 0, 4);  // the coordinate bar lets the hidden cursors go
}

// The selection cursors shown at two display positions, the record and the
// frame told where.
void CPelmoranView::ShowCursorsAt(CWaveData& wave, double first, double second) {
  wave.cursorson = true;
  g_bEditEnable = true;
  waveform::ClearDrawModes(wave);
  ShowSelectionCursors(true);
  GraphCursor(view::kCursor1).SetXPosition(first);
  GraphCursor(view::kCursor2).SetXPosition(second);
  wave.cursor1 = first;
  wave.cursor2 = second;
  g_dCursor1X = first;
  g_dCursor2X = second;
  SendCursorReadout(0, first, wave);
  SendCursorReadout(1, second, wave);
  SendStatus(1);
  SetInteractionMode(view::kCursorMode);
}

// The period in the unit the labels show: one step up or down so that it
// reads between 1 and 1000 where the units allow.
void CPelmoranView::SetTimeLabels(const CWaveData& wave, double timeLength) {
  m_nAxisStep = wave.dispstep > 0 ? wave.dispstep : 1;
  m_dTimeLength = timeLength >= 0 ? timeLength : wave.displaylen;
  g_dTimeLength = m_dTimeLength;  // the coordinate bar's times follow the axis
  const auto length = std::llround(m_dTimeLength);
  double period = wave.period;
  int unit = wave.periodunit;
  if (period >= 1000 && unit > 0) {
    period /= 1000;
    --unit;
  } else if (period < 1 && unit < 4) {
    period *= 1000;
    ++unit;
  }
  const CString& suffix = unit >= 0 && unit < 5 ? g_TimeUnits[unit] : g_TimeUnits[5];
  SG::CSgValuePairs pairs = GraphAxis(view::kXAxis).GetValuePairs();
  pairs.Item(1).SetName("0");
  for (int i = 1; i <= 10; ++i) {
    SG::CSgValuePair pair = pairs.Item(i + 1);
    CString name;
    name.Format("%.3f", i * (period / 10));
    pair.SetName(name + suffix);
    pair.SetValue((i * length) / 10 - 1);
  }
}

bool CPelmoranView::HasSplineCursors() const {
  SG::CSgCursors cursors = m_Graph.GetCursors();
  for (int i = 1, n = cursors.GetCount(); i <= n; ++i)
    if (cursors.Item(i).GetName().Find(view::kSplineCursor) >= 0) return true;
  return false;
}

void CPelmoranView::RemoveSplineCursors() {
  SG::CSgCursors cursors = m_Graph.GetCursors();
  std::vector<CString> names;
  for (int i = 1, n = cursors.GetCount(); i <= n; ++i) {
    CString name = cursors.Item(i).GetName();
    if (name.Find(view::kSplineCursor) >= 0) names.push_back(name);
  }
  for (const CString& name : names) cursors.Remove(name);
}
