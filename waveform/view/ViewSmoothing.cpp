// Sample changes outside the drawing: the replot of a waveform just opened
// or imported, smoothing, and the equation dialog's result.
#include "waveform/view/PelmoranView.h"

#include "shell/base/PrivateMessages.h"
#include "waveform/SampleReplacement.h"
#include "waveform/Smoothing.h"
#include "waveform/WaveCollections.h"

#include <utility>

LRESULT CPelmoranView::OnWaveReplot(WPARAM, LPARAM) {
  // A replot shows the samples and marks nothing saved: only an open or a
  // save does, so an imported waveform still asks before its window closes.
  if (const CWaveData* wave = FindRecord()) {
    // A window just opened shows them already: a second copy of a long
    // record would cost as much as the first.
    if (!std::exchange(m_bInitialPlotShown, false)) PlotSamples(view::kWavePlot, wave->showdata);
    g_bWaveOpen = true;
  }
  return 1;
}

void CPelmoranView::Smooth() {
  const int index = FindWaveIndex();
  if (index < 0) return;
  WaveEntry& entry = g_WaveStore.GetEntry(index);
  waveform::Smooth(entry);
  ShowWaveSamples(entry.record);
}

LRESULT CPelmoranView::OnSmooth(WPARAM, LPARAM) {
  Smooth();
  return 1;
}

LRESULT CPelmoranView::OnApplyEquation(WPARAM, LPARAM) {
  RemoveSplineCursors();
  const int index = FindWaveIndex();
  if (index < 0) return 1;
  WaveEntry& entry = g_WaveStore.GetEntry(index);
  LeaveTrace(entry.record);
  HideSelection(entry.record);
  SendStatus(0);
  // Keeps the samples before it as the before-draw snapshot, so Undo Last
  // Draw brings them back; leaves the drawing modes and the selection.
  waveform::ApplyEquationResult(entry, g_EquationWave);
  // The result may lie anywhere and have another length: the axes fit it,
  // as they fit a standard shape, or it could sit off the graph.
  ShowOnFittedAxes(entry.record);
  return 1;
}
