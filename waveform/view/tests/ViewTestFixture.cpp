/*
 * Gives the view tests their shared fixture. Each test gets a fresh main frame with the waveform
 * document template. Records are appended to the global wave array and opened by a message to that
 * frame, and commands are sent to the frame too. The model, mouse and mapping helpers forward to
 * graph_mouse. SetUp and TearDown both clear the wave array and wave state, so no test sees an
 * earlier one's records.
 */
#include "ViewTestFixture.h"

#include "GraphMouse.h"

#include "controls/GraphRenderer.h"
#include "controls/HostedControl.h"
#include "platform/window/Resources.h"
#include "platform/window/tests/UiTestKit.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

CWaveData MakeWave(const char* name, const Floats& samples) {
  CWaveData wave;
  wave.wavename = name;
  wave.thedata.Assign(samples.data(), static_cast<unsigned int>(samples.size()));
  wave.samplecount = wave.pointcount = static_cast<int>(samples.size());
  wave.span = 4.0;
  wave.period = 1.0;
  wave.periodunit = 2;  // ms
  wave.freq = 1.0;
  wave.frequnit = 3;  // kHz
  // Runs last, once the samples and both counts are set on the record it is handed.
  waveform::DisplayDecimation(wave);
  return wave;
}

void ViewTest::SetUpTestSuite() {
  std::string error;
  ASSERT_TRUE(resources::Load(PELMORAN_RESOURCES, &error)) << error;
  hosted::RegisterHostedControls();
}

void ViewTest::SetUp() {
  // Cleared before the frame exists, so the new frame starts without records.
  g_WaveArray.RemoveAll();
  waveform::ResetWaveState();
  app_.AddDocTemplate(NewWaveTemplate());
  main_ = new CTestMainFrame;
  ASSERT_TRUE(main_->LoadFrame(129));
  app_.m_pMainWnd = main_;
  main_->MoveWindow(0, 0, 1100, 760);
  ui_test::ShowActive(main_->m_hWnd);
}

void ViewTest::TearDown() {
  // Not as the main window: its end would end the application's loops, and
  // every later modal loop (a popup menu's) would return at once.
  if (app_.m_pMainWnd) {
    app_.m_pMainWnd = nullptr;
    main_->DestroyWindow();
  }
  ui_test::Pump();
  g_WaveArray.RemoveAll();
  waveform::ResetWaveState();
}

CPelmoranView* ViewTest::Open(const CWaveData& record) {
  // Both globals are set to this record's values before the window is asked for.
  g_nPointCount = record.samplecount;
  g_bEditEnable = false;
  g_WaveArray.Add(record);
  main_->SendMessage(WM_WAVE_UPDATE, kWaveUpdateOpenWindow);
  // Lets the window finish opening, so the active view returned is the new one.
  ui_test::Pump();
  return main_->ActiveView();
}

CPelmoranView* ViewTest::OpenEmpty() {
  Fake().SetText(302, "no samples");
  return Open(MakeWave("empty", {}));
}

LRESULT ViewTest::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return main_->SendMessage(message, wParam, lParam);
}

hosted::Graph& ViewTest::Model(CPelmoranView* view) { return graph_mouse::Model(view); }

QPoint ViewTest::At(CPelmoranView* view, double x, double y) { return graph_mouse::At(view, x, y); }

double ViewTest::ValueXAt(CPelmoranView* view, QPoint at) {
  return graph_mouse::Mapping(view).ValueX(at.x());
}
double ViewTest::ValueYAt(CPelmoranView* view, QPoint at) {
  return graph_mouse::Mapping(view).ValueY(at.y());
}

void ViewTest::Press(CPelmoranView* view, QPoint at, Qt::MouseButton button) {
  graph_mouse::Press(view, at, button);
}

void ViewTest::Move(CPelmoranView* view, QPoint at) { graph_mouse::Move(view, at); }

void ViewTest::Release(CPelmoranView* view, QPoint at, Qt::MouseButton button) {
  graph_mouse::Release(view, at, button);
}

void ViewTest::Stroke(CPelmoranView* view, const std::vector<QPoint>& points) {
  graph_mouse::Stroke(view, points);
}

Floats ViewTest::Plotted(CPelmoranView* view, int plot) {
  // Plots are numbered from 1: plot 1 reads plots[0], and a number past the end throws
  // std::out_of_range.
  const auto& p = Model(view).plots.at(static_cast<size_t>(plot - 1));
  Floats values;
  // A plot without data yields an empty list.
  if (p->data)
    for (size_t i = 0; i < p->data->Size(); ++i)
      values.push_back(static_cast<float>(p->data->At(i)));
  return values;
}
