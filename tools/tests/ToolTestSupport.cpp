/*
 * Support for the tool dialog tests. It provides a main frame that records the private wave
 * messages and acts on some of them, builders for waveform records, and the fixture's setup and UI
 * helpers. SetUpTestSuite loads resources and registers controls once. SetUp resets the wave
 * globals, installs a text source that returns "T" plus the string id, and makes a new frame the
 * application's main window. AddWave appends a record and opens a child window named after it,
 * which becomes active. TearDown destroys the frame and resets the same state.
 */
#include "ToolTestSupport.h"

#include "controls/HostedControl.h"
#include "platform/services/tests/FakeServices.h"
#include "platform/window/RenderPng.h"
#include "platform/window/Resources.h"
#include "platform/window/StandardControls.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/SampleReplacement.h"

#include <cmath>
#include <filesystem>

// Messages from WM_WAVE_UPDATE to WM_MENU_UPDATE are recorded and answered with 1, with no default
// handling. The active wave is found from the active child's title, or is -1 with no child.
// WM_APPLY_EQUATION writes into that wave. An open-window update opens the last record in
// g_WaveArray.
LRESULT TestMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_WAVE_UPDATE && message <= WM_MENU_UPDATE) {
    received.push_back({message, wParam, lParam});
    CMDIChildWnd* child = MDIGetActive();
    const int active = child ? waveform::FindWaveIndex(child->GetWindowTextString()) : -1;
    if (message == WM_WAVE_ACTIVATE) g_nActiveWave = active;
    if (message == WM_APPLY_EQUATION && active >= 0)
      waveform::ApplyEquationResult(g_WaveStore.GetEntry(active), g_EquationWave);
    if (message == WM_WAVE_UPDATE && wParam == kWaveUpdateOpenWindow)
      OpenWindow(g_WaveArray[g_WaveArray.GetSize() - 1].wavename);
    return 1;
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void TestMainFrame::OpenWindow(const CString& name) {
  auto* child = new CMDIChildWnd;  // the frame owns its children
  ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW, this, nullptr));
  child->SetWindowText(name);
  child->ShowWindow(SW_SHOW);
  // The newest child becomes active; Pump lets the activation finish before returning.
  child->MDIActivate();
  ui_test::Pump();
}

int TestMainFrame::Count(UINT message) const {
  int n = 0;
  for (const FrameMessage& m : received) n += m.message == message;
  return n;
}

// pointcount and samplecount are both n. DisplayDecimation runs last, so showdata is built from
// these samples.
CWaveData MakeRecord(const char* name, unsigned int n, float value, double span) {
  CWaveData wave;
  wave.wavename = name;
  wave.pointcount = wave.samplecount = static_cast<int>(n);
  wave.span = span;
  wave.bits = 16;
  wave.freq = 1.0;
  wave.frequnit = 3;
  wave.period = 1000.0;
  wave.periodunit = 3;
  wave.shape = 8;
  wave.thedata = SG::CSgScalarVector<float>(n, value);
  waveform::DisplayDecimation(wave);
  return wave;
}

// The samples become 1.5·sin(0.05·i). Decimation runs again because MakeRecord built the display
// from zeros.
CWaveData SineRecord(const char* name, unsigned n, double span) {
  CWaveData r = MakeRecord(name, n, 0.0f, span);
  for (unsigned i = 0; i < n; ++i) r.thedata[i] = static_cast<float>(1.5 * std::sin(i * 0.05));
  waveform::DisplayDecimation(r);
  return r;
}

// The name is copied before the record is moved into the array, and that name becomes the new
// window's title.
int AddWave(TestMainFrame& frame, CWaveData record) {
  const CString name = record.wavename;
  const int index = g_WaveArray.Add(std::move(record));
  g_bWaveOpen = true;
  frame.OpenWindow(name);
  return index;
}

// Copied into a std::vector so gtest can compare the contents and print them.
std::vector<float> Samples(const SG::CSgVectorT<float>& v) {
  return std::vector<float>(v.GetData(), v.GetData() + v.GetSize());
}

void ToolTest::SetUpTestSuite() {
  std::string error;
  ASSERT_TRUE(resources::Load(PELMORAN_RESOURCES, &error)) << error;
  RegisterStandardControls();
  hosted::RegisterHostedControls();
}

void ToolTest::SetUp() {
  waveform::ResetWaveState();
  services::FakeServices::Active()->SetTextSource([](int id) { return "T" + std::to_string(id); });
  frame = new TestMainFrame;
  ASSERT_TRUE(frame->LoadFrame(0));
  app.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 800, 600);
  ui_test::ShowActive(frame->m_hWnd);
}

// The frame is destroyed only if its window still exists. Pump handles the destruction messages
// before the globals are reset.
void ToolTest::TearDown() {
  if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
  app.m_pMainWnd = nullptr;
  ui_test::Pump();
  waveform::ResetWaveState();
  services::FakeServices::Active()->SetTextSource(nullptr);
}

std::string ToolTest::TextOf(HWND dialog, int id) const {
  return GetWindowTextString(Item(dialog, id));
}

// CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the dialog by hand as
// WM_COMMAND.
void ToolTest::Choose(HWND dialog, int id, int index) {
  HWND combo = Item(dialog, id);
  SendMessage(combo, CB_SETCURSEL, index, 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Clicks 6 pixels from the left edge, halfway down the control's client area.
void ToolTest::Click(HWND dialog, int id) {
  RECT r{};
  GetClientRect(Item(dialog, id), &r);
  ui_test::Click(Item(dialog, id), POINT{6, (r.bottom - r.top) / 2});
}

int ToolTest::Selection(HWND dialog, int id) const {
  return static_cast<int>(SendMessage(Item(dialog, id), CB_GETCURSEL, 0, 0));
}

std::vector<std::string> ToolTest::Boxes() const {
  std::vector<std::string> texts;
  for (const MessageBoxCall& call : boxes.Shown()) texts.push_back(call.text);
  return texts;
}

// The picture is written to the review folder as tools/name.png, creating the folders if needed.
void ToolTest::Review(HWND window, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(PELMORAN_REVIEW_DIR) / "tools";
  std::filesystem::create_directories(folder);
  RenderWindowToPng(window, (folder / (name + ".png")).string());
}

// Returns an empty string when no child is active.
std::string ToolTest::ActiveTitle() const {
  CMDIChildWnd* child = frame->MDIGetActive();
  return child ? std::string(child->GetWindowTextString().GetString()) : std::string();
}
