// Replot cost of the hosted graph against the cheapest thing that could
// show a long record: one vectorised pass finding its minimum and maximum,
// the two run in turn.
#include "bench/BenchCommon.h"
#include "bench/MinMaxPass.h"
#include "containers/CSgScalarVector.h"
#include "controls/CSgGraph.h"
#include "controls/GraphControl.h"
#include "controls/GraphRenderer.h"
#include "controls/HostedControl.h"
#include "platform/window/StandardControls.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Five million samples against an 1800-pixel width put about 2778 samples on each column, so both
// the pass and the replot read far more samples than there are columns.
constexpr unsigned kSamples = 5'000'000;
constexpr int kWidth = 1800, kHeight = 600, kRuns = 100;
constexpr double kGoal = 3.0;

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller chose a platform, so the benchmark needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterStandardControls();
  hosted::RegisterHostedControls();
  HWND host = CreateWindowEx(0, "#32770", "bench", WS_POPUP, 0, 0, kWidth + 20, kHeight + 20,
                             nullptr, nullptr, nullptr, nullptr);
  HWND control =
      CreateWindowEx(0, "{B309AEAA-EF99-49FC-9F80-CDD52F1D5AE7}",
                     "plots=3;cursors=Cursor1,CursorXY,Cursor2;xpairs=11", WS_CHILD | WS_VISIBLE, 0,
                     0, kWidth, kHeight, host, reinterpret_cast<HMENU>(1023), nullptr, nullptr);
  SG::CSgGraph graph(2);
  graph.SubclassWindow(control);

  SG::CSgScalarVector<float> samples(kSamples);
  // (i * 2654435761u) >> 28 keeps the top four bits of the wrapped 32-bit unsigned product, adding
  // 0 to 0.15 in steps of 0.01 to the sine.
  for (unsigned i = 0; i < kSamples; ++i)
    samples[i] = static_cast<float>(std::sin(i * 0.001) + ((i * 2654435761u) >> 28) * 0.01);
  // The X range spans every sample; the Y range of ±1.5 holds the sine's ±1 plus at most 0.15 of
  // the added steps.
  graph.GetAxes().Item("XAxis").SetMinMax(0.0, kSamples - 1.0);
  graph.GetAxes().Item("YAxis").SetMinMax(-1.5, 1.5);

  // The widget's model is painted into an offscreen image directly, so each run times the drawing
  // itself and not a wait for a paint event.
  auto* widget = static_cast<hosted::GraphWidget*>(WidgetOf(control));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  // What a mouse move while drawing costs: hand the samples to plot 1, then
  // draw the graph as the repaint does.
  auto replotOnce = [&] {
    graph.GetPlots().Item(1).PlotSamples(samples, 0.0, 1.0);
    QPainter painter(&image);
    hosted::RenderGraph(widget->Model(), painter, QRectF(image.rect()), 1.0);
  };
  volatile float sink = 0;
  auto passOnce = [&] {
    float lo, hi;
    bench::MinMax(samples.GetData(), kSamples, lo, hi);
    sink = lo + hi;
  };
  // t[0] is the whole replot and t[1] the min/max pass; t[2] and t[3] time the replot's hand-over
  // and its drawing apart, for the detail line only.
  const auto t = bench::BestInTurn(
      kRuns, bench::NoSetup, replotOnce, passOnce,
      [&] { graph.GetPlots().Item(1).PlotSamples(samples, 0.0, 1.0); },
      [&] {
        QPainter painter(&image);
        hosted::RenderGraph(widget->Model(), painter, QRectF(image.rect()), 1.0);
      });
  bench::Detail(
      "replot of %u float samples into a %d-pixel-wide graph: %.3f ms; one min/max pass "
      "%.3f ms; of the replot: hand-over to the plot %.3f ms, draw alone %.3f ms",
      kSamples, kWidth, t[0] * 1e3, t[1] * 1e3, t[2] * 1e3, t[3] * 1e3);
  bench::Report("replot/" + std::to_string(kSamples), t[0] / t[1], kGoal);
  DestroyWindow(host);
  return 0;
}
