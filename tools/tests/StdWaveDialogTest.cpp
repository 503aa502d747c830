// The standard waveform dialog driven by control id: its opening state,
// field checks and their messages, and the commit into the active record,
// checked against samples computed here.
#include "ToolTestSupport.h"

#include "tools/STD_WAVE_DLG.h"
#include "shell/base/PrivateMessages.h"

#include <cmath>
#include <numbers>

namespace std_wave_dialog {
namespace {

using enum CSTD_WAVE_DLG::Control;

// The fixture adds two records. The second, "wave1", has 16384 samples of 0.5. It is added last,
// so its window is the active one. index keeps its place in g_WaveArray, and g_nPointCount is set
// to its count.
class StdWaveDialogTest : public ToolTest {
 protected:
  // "other" is added first, so the active record sits at index 1 and not at index 0.
  void SetUp() override {
    ToolTest::SetUp();
    AddWave(*frame, MakeRecord("other", 100, 1.0f));
    index = AddWave(*frame, MakeRecord("wave1", 16384, 0.5f));
    g_nPointCount = 16384;
  }
  // Returns a reference into g_WaveArray, so reading it after DoModal sees what the commit wrote.
  CWaveData& Record() { return g_WaveArray[index]; }
  int index = 0;
  // Each test has one dialog object and runs DoModal on it; OneDialogObjectRunsAgain runs the same
  // object twice.
  CSTD_WAVE_DLG dlg;
};

// Sine commit trace: the amplitude field holds 6 Vpp, so samples use half of it, 3. Sample 4096 of
// 16384 is 3·sin(π/2) = 3.
TEST_F(StdWaveDialogTest, OpensOnTheActiveWaveAndCommitsASine) {
  // The script runs while the modal dialog is up, so it must be queued before DoModal.
  dialogs.Expect([&](HWND d) {
    EXPECT_EQ(Selection(d, IDC_SHAPE), kShapeSine);
    EXPECT_EQ(TextOf(d, IDC_POINTS), "16384");
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "6.000");
    EXPECT_EQ(TextOf(d, IDC_OFFSET), "0");
    EXPECT_EQ(TextOf(d, IDC_CYCLES), "1");
    EXPECT_EQ(TextOf(d, IDC_PHASE), "0");
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE_LABEL), "Vpp");
    EXPECT_FALSE(IsWindowVisible(Item(d, IDC_PARAM1)));
    EXPECT_EQ(Record().vpp, 6.0);  // set by the opening, kept even on Cancel
    EXPECT_EQ(dlg.m_display.GetSize(), 16384u);
    Review(d, "standard-sine");
    frame->received.clear();
    Click(d, IDC_OK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const CWaveData& r = Record();
  ASSERT_EQ(r.thedata.GetSize(), 16384u);
  for (unsigned i : {0u, 1000u, 4096u, 16383u})
    EXPECT_NEAR(r.thedata[i], 3.0 * std::sin(2 * std::numbers::pi * i / 16384.0), 1e-6);
  EXPECT_EQ(Samples(r.showdata), Samples(r.thedata));
  EXPECT_EQ(r.shape, kShapeSine);
  EXPECT_EQ(r.samplecount, 16384);
  EXPECT_EQ(r.vpp, 6.0);
  EXPECT_EQ(r.cycles, 1);
  EXPECT_EQ(g_LastDrawArray[index][7], 0.5f);  // the samples before
  // Compared as an ordered vector: four WM_DRAWMODE_STATE messages with lParam 0 to 3, then
  // activation, then the active-changed update.
  const std::vector<FrameMessage> expected = {
      {WM_DRAWMODE_STATE, 0, 0}, {WM_DRAWMODE_STATE, 0, 1},
      {WM_DRAWMODE_STATE, 0, 2}, {WM_DRAWMODE_STATE, 0, 3},
      {WM_WAVE_ACTIVATE, 0, 0},  {WM_WAVE_UPDATE, kWaveUpdateActiveChanged, 0}};
  EXPECT_EQ(frame->received, expected);
  // The run is over: nothing of 16384 samples is kept.
  EXPECT_EQ(dlg.m_samples.GetSize(), 0u);
  EXPECT_EQ(dlg.m_display.GetSize(), 0u);
}

TEST_F(StdWaveDialogTest, ShapesSetTheirFieldsAndDcCommitsItsLevel) {
  dlg.m_nShape = kShapeSquare;
  dialogs.Expect([&](HWND d) {
    EXPECT_EQ(TextOf(d, IDC_PARAM1), "50");
    EXPECT_EQ(TextOf(d, IDC_PARAM1_MARK), "%");
    // The fake text source turns string id N into "TN", so these labels show which resource string
    // the dialog loaded.
    EXPECT_EQ(TextOf(d, IDC_PARAM1_LABEL), "T188");
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "10.000");  // half the span of 20
    Choose(d, IDC_SHAPE, kShapePulse);
    EXPECT_EQ(TextOf(d, IDC_PARAM2_LABEL), "T191");
    EXPECT_TRUE(IsWindowVisible(Item(d, IDC_PARAM2)));
    Choose(d, IDC_SHAPE, kShapeDC);
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_AMPLITUDE)));
    EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_PHASE)));
    EXPECT_TRUE(IsWindowEnabled(Item(d, IDC_OFFSET)));
    SetText(d, IDC_OFFSET, "1.5");
    ui_test::PressKey(Item(d, IDC_OFFSET), Qt::Key_Return);  // Enter commits
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Record().shape, kShapeDC);
  // DC greys out amplitude and phase, and every sample becomes the offset, 1.5.
  EXPECT_EQ(Record().vpp, 0.004);
  EXPECT_EQ(Record().offset, 1.5);
  EXPECT_EQ(Samples(Record().thedata), std::vector<float>(16384, 1.5f));
}

// A trace with offset unit 1 (mV): 500 mV is added as 0.5 V, while the record keeps 500 and unit
// 1. At i = 0 the sample is 2·e⁰ + 0.5 = 2.5.
TEST_F(StdWaveDialogTest, AMillivoltOffsetIsAppliedInVoltsAndStoredAsTyped) {
  dlg.m_nShape = kShapeExpFall;
  dialogs.Expect([&](HWND d) {
    EXPECT_EQ(TextOf(d, IDC_PARAM1), "5");
    SetText(d, IDC_AMPLITUDE, "4");
    Choose(d, IDC_OFFSET_UNIT, 1);  // mV with Vpp
    SetText(d, IDC_OFFSET, "500");
    Click(d, IDC_OK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const CWaveData& r = Record();
  EXPECT_EQ(r.shape, kShapeExpFall);
  EXPECT_EQ(r.expfactor, 5.0);
  EXPECT_EQ(r.offset, 500.0);
  EXPECT_EQ(r.offsetunit, 1);
  const double A = 2.0;  // half of 4 Vpp
  for (unsigned i : {0u, 100u, 16383u})
    EXPECT_FLOAT_EQ(r.thedata[i], static_cast<float>(A * std::exp(-5.0 * i / 16384) + 0.5));
}

TEST_F(StdWaveDialogTest, FieldChecksShowTheirMessagesOnce) {
  dialogs.Expect([&](HWND d) {
    SetText(d, IDC_OFFSET, "1");
    boxes.Expect(IDOK, "T316");
    SetText(d, IDC_AMPLITUDE, "20");  // 10 + 1 > 10
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "0.002");
    SetText(d, IDC_AMPLITUDE, "18");  // 9 + 1 passes the amplitude check
    boxes.Expect(IDOK, "T317");
    SetText(d, IDC_OFFSET, "1.5");  // 18 + 1.5 > 10 fails the offset check
    EXPECT_EQ(TextOf(d, IDC_OFFSET), "0");
    boxes.Expect(IDOK, "T331");
    SetText(d, IDC_AMPLITUDE, "2a");
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "0.000");
    SetText(d, IDC_AMPLITUDE, "0.0005");
    boxes.Expect(IDOK, "T329");
    ui_test::MoveFocus(Item(d, IDC_AMPLITUDE));
    ui_test::MoveFocus(Item(d, IDC_OFFSET));
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "0.001");
    SetText(d, IDC_PHASE, "400");
    EXPECT_EQ(TextOf(d, IDC_PHASE), "360");
    Choose(d, IDC_SHAPE, kShapeRamp);
    SetText(d, IDC_PARAM1, "150");
    EXPECT_EQ(TextOf(d, IDC_PARAM1), "100");
    Click(d, IDC_CANCEL_BUTTON);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(Record().thedata[0], 0.5f);  // Cancel changes no sample
}

// Choosing sinc previews without error. A param1 of 0 fails the preview, and OK shows the same box
// again and keeps the dialog open. Neither OK nor Escape ends it; only WM_CLOSE does, with
// IDCANCEL. The record keeps MakeRecord's shape 8, and no WM_WAVE_UPDATE is sent.
TEST_F(StdWaveDialogTest, ACommitAfterAFailedPreviewIsRefusedWithTheErrorAgain) {
  dialogs.Expect([&](HWND d) {
    Choose(d, IDC_SHAPE, kShapeSinc);
    boxes.Expect(IDOK, "Math Exception");
    SetText(d, IDC_PARAM1, "0");  // dt 0: the analysis library refuses
    boxes.Expect(IDOK, "Math Exception");
    Click(d, IDC_OK);
    EXPECT_FALSE(DialogHasEnded(d));
    ui_test::PressKey(Item(d, IDC_AMPLITUDE), Qt::Key_Escape);  // Esc does nothing
    EXPECT_FALSE(DialogHasEnded(d));
    SendMessage(d, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Record().thedata[0], 0.5f);
  EXPECT_EQ(Record().shape, 8);
  EXPECT_EQ(frame->Count(WM_WAVE_UPDATE), 0);
}

// The panel runs one dialog object again and again.
TEST_F(StdWaveDialogTest, OneDialogObjectRunsAgain) {
  // Each opening refills m_display with 16384 samples, although the run before emptied it on
  // closing.
  for (int run = 0; run < 2; ++run) {
    dialogs.Expect([&](HWND d) {
      EXPECT_EQ(dlg.m_display.GetSize(), 16384u);
      Click(d, IDC_CANCEL_BUTTON);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

// Only "long" is left, at index 0. With 6000000 samples the display keeps every second one:
// 3000000 entries, with display[5] taken from sample 10. The commit records dispstep 2, so
// showdata[1234] is thedata[2468].
TEST_F(StdWaveDialogTest, LongWaveformsPreviewAndCommitThroughTheDisplayStep) {
  g_WaveArray.RemoveAll();
  index = AddWave(*frame, MakeRecord("long", 6000000, 0.0f));
  g_nPointCount = 6000000;
  dialogs.Expect([&](HWND d) {
    EXPECT_EQ(dlg.m_display.GetSize(), 3000000u);
    EXPECT_EQ(dlg.m_display[5], static_cast<float>(dlg.m_samples[10]));
    Click(d, IDC_OK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const CWaveData& r = Record();
  EXPECT_EQ(r.thedata.GetSize(), 6000000u);
  EXPECT_EQ(r.dispstep, 2);
  EXPECT_EQ(r.displaylen, 3000000);
  EXPECT_EQ(r.showdata[1234], r.thedata[2468]);
}

}  // namespace
}  // namespace std_wave_dialog
