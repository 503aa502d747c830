/*
 * Helpers shared by the tool dialogs: messages from the text table, leaving drawing modes, the
 * active waveform window's title and record, graph axes, and preview plotting. Long records are
 * plotted thinned: every k-th sample, with k from DisplayStepFor, is gathered and plotted with an
 * X step k times larger, so the X axis still counts samples. PlotPreviewOf runs a computation, and
 * behind it, stretch by stretch, checks that samples are finite and gathers the display; the
 * computation can be fed from a float input widened as it goes. CommitSamples copies a result into
 * a recorded edit and applies it only if every sample is finite.
 */
#include "tools/ToolSupport.h"

#include "analysis/core/LeadingInput.h"
#include "analysis/core/TrailingFinish.h"
#include "platform/services/Texts.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"
#include "shell/base/ActiveChild.h"
#include "tools/PreviewSamples.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/MessageIds.h"
#include "waveform/RecordedEdit.h"
#include "waveform/WaveCollections.h"

#include <atomic>

namespace tools {

int ShowText(int id, UINT type) { return AfxMessageBox(services::TextOf(id), type); }

void LeaveDrawingModes() {
  // All five drawing flags are cleared. The main window is then told, with state 0, for each mode
  // value 0 to 3.
  g_bDrawFreehand = g_bPointsMode = g_bDrawVLine = g_bDrawTwoPoint = g_bDrawHLine = false;
  for (LPARAM mode = 0; mode < 4; ++mode) shell::SendToMainWindow(WM_DRAWMODE_STATE, 0, mode);
}

CString ActiveWaveTitle() {
  CString title = shell::ActiveChildTitle();
  // Blanks at either end are dropped, since FindActiveRecord compares this title with record
  // names.
  title.Trim(' ');
  return title;
}

void SetActiveWaveTitle(const CString& title) {
  if (CMDIChildWnd* child = shell::ActiveChildFrame()) child->SetWindowText(title);
}

int FindActiveRecord() {
  const CString title = ActiveWaveTitle();
  int found = -1;
  // There is no early exit, so with duplicate names the last match wins; the result is -1 when
  // none matches.
  for (int i = 0; i < g_WaveArray.GetSize(); ++i)
    if (g_WaveArray[i].wavename == title) found = i;
  return found;
}

int ActivateAndGetIndex() {
  shell::SendToMainWindow(WM_WAVE_ACTIVATE, 0, 0);
  // The main window is asked to update g_nActiveWave first; if it is still -1, record 0 is used.
  return g_nActiveWave == -1 ? 0 : g_nActiveWave;
}

void SetAxisRange(const SG::CSgGraph& graph, const char* axis, double minimum, double maximum) {
  SG::CSgAxis a = graph.GetAxes().Item(CString(axis));
  a.SetMaximum(maximum);
  a.SetMinimum(minimum);
}

void SetAxisMaximum(const SG::CSgGraph& graph, const char* axis, double maximum) {
  graph.GetAxes().Item(CString(axis)).SetMaximum(maximum);
}

namespace {

// Plot 1 of graph: the samples, `step` apart on the X axis, or every k-th
// of a long record gathered into shown.
template <class T>
void Plot(const SG::CSgGraph& graph, const SG::CSgVectorT<T>& samples,
          SG::CSgScalarVector<T>& shown, double step = 1.0) {
  const unsigned int n = samples.GetSize();
  const unsigned int k = waveform::DisplayStepFor(n);
  SG::CSgPlot plot = graph.GetPlots().Item(1);
  // A short record is plotted directly, without a copy.
  if (k == 1) {
    plot.PlotSamples(samples, 0.0, step);
    return;
  }
  // n / k rounds down, so up to k - 1 trailing samples are not shown; n = 1000 with k = 3 shows
  // 333 points spaced 3 steps apart.
  shown.SetSize(n / k, TRUE);  // every element is written below
  GatherEvery(samples.GetData(), k, shown.GetData(), shown.GetSize());
  plot.PlotSamples(shown, 0.0, step * static_cast<double>(k));
}

}  // namespace

void PlotPreview(const SG::CSgGraph& graph, const SG::CSgVectorT<float>& samples, double step) {
  SG::CSgScalarVector<float> shown;
  Plot(graph, samples, shown, step);
}
void PlotPreview(const SG::CSgGraph& graph, const SG::CSgVectorT<double>& samples) {
  SG::CSgScalarVector<double> shown;
  Plot(graph, samples, shown);
}
bool PlotPreviewOf(const SG::CSgGraph& graph, SG::CSgVectorT<double>& samples,
                   SG::CSgScalarVector<float>& shown, bool checkFinite, const PreviewRun& run,
                   const float* input) {
  // The display vector is sized before the run so the gather can fill it as each stretch finishes.
  const unsigned int n = samples.GetSize();
  const unsigned int k = waveform::DisplayStepFor(n);
  if (k > 1) shown.SetSize(n / k, TRUE);  // every element is written by the gather
  double* s = samples.GetData();
  // The run on samples widened from input as it asks for them.
  auto runOnInput = [&](const SgCore::StretchSink& sink) {
    // Without input, the run reads samples as they already are.
    if (!input) return run(sink);
    SgCore::RunWithLeadingInput(
        n,
        [&](std::size_t begin, std::size_t end) {
          // Each stretch the run asks for is widened from input into samples just before use.
          WidenPastTheCache(input + begin, s + begin, end - begin);
        },
        sink, run);
  };
  float* d = k > 1 ? shown.GetData() : nullptr;
  const size_t count = k > 1 ? shown.GetSize() : 0;
  // This flag is atomic because take may run on a helper thread; it is read only after the run
  // returns.
  std::atomic<bool> finite = true;
  // Taken behind the run, on a helper where the record is long: the check
  // and the gather cost the run's own core nothing.
  auto take = [&](size_t begin, size_t end) {
    if (checkFinite && !FiniteStretch(s + begin, end - begin))
      finite.store(false, std::memory_order_relaxed);
    if (d) GatherStretch(s, begin, end, k, d, count);
  };
  // With nothing to check or gather, the run goes alone with an empty sink.
  if (checkFinite || k > 1)
    SgCore::RunWithTrailingFinish(n, take, runOnInput);
  else
    runOnInput(SgCore::StretchSink{});
  // When a sample is not finite, the plot is left as it was and the caller gets false.
  if (!finite) return false;
  SG::CSgPlot plot = graph.GetPlots().Item(1);
  if (k == 1)
    plot.PlotSamples(samples, 0.0, 1.0);
  else
    plot.PlotSamples(shown, 0.0, static_cast<double>(k));
  return true;
}

bool AllFinite(const SG::CSgVectorT<float>& samples) {
  return AllFiniteSamples(samples.GetData(), samples.GetSize());
}
bool AllFinite(const SG::CSgVectorT<double>& samples) {
  return AllFiniteSamples(samples.GetData(), samples.GetSize());
}

bool RefuseNonFinite(const SG::CSgVectorT<float>& samples) {
  // Returns true when the samples were refused, after showing kMsgNotFinite; false means every
  // sample is finite.
  if (AllFinite(samples)) return false;
  ShowText(kMsgNotFinite);
  return true;
}
bool RefuseNonFinite(const SG::CSgVectorT<double>& samples) {
  if (AllFinite(samples)) return false;
  ShowText(kMsgNotFinite);
  return true;
}

template <class T>
bool CommitSamples(WaveEntry& entry, const SG::CSgVectorT<T>& result) {
  // The result is copied into the edit first, so the check looks at exactly what would be applied.
  // On refusal, ApplyIfChanged is not called.
  waveform::RecordedEdit edit(entry);
  edit.Result().Assign(result.GetData(), result.GetSize());
  if (RefuseNonFinite(edit.Result())) return false;
  edit.ApplyIfChanged();
  return true;
}
// Explicit instantiations for float and double results, the two element types this file provides.
template bool CommitSamples(WaveEntry&, const SG::CSgVectorT<float>&);
template bool CommitSamples(WaveEntry&, const SG::CSgVectorT<double>&);

}  // namespace tools
