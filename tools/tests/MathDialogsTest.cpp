// The four math dialogs driven by control id: arithmetic with a constant and
// with a second waveform, windows and filters, each checked against samples
// computed here or by the analysis call alone, and the commit into the
// waveform chosen in the dialog's own list.
#include "ToolTestSupport.h"

#include "analysis/facade/SgAnalysis.h"
#include "controls/GraphControl.h"
#include "platform/window/WindowApi.h"
#include "tools/Math_lvbo.h"
#include "tools/Math_valuedlg.h"
#include "tools/Math_wavedlg.h"
#include "tools/Math_windowdlg.h"
#include "shell/base/PrivateMessages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

class MathDialogsTest : public ToolTest {
 public:
  // The user's steps, for the rows of a table.
  using ToolTest::Choose;
  using ToolTest::Click;
  using ToolTest::SetText;
  template <class Dialog>
  INT_PTR Run(Dialog& dlg, std::function<void(HWND)> script) {
    dialogs.Expect(std::move(script));
    return dlg.DoModal();
  }

 protected:
  void SetUp() override {
    ToolTest::SetUp();
    AddWave(*frame, SineRecord("first", 1000));
    AddWave(*frame, SineRecord("second", 1000));  // active, but the lists start at the first
  }
  std::vector<float> Before(int index) { return Samples(g_WaveArray[index].thedata); }
};

TEST(ConstantArithmetic, OperatorsAndTheirClamp) {
  struct Row {
    int op;
    double s, c, expected;
  };
  const Row rows[] = {
      {0, 1.0, 1.0, 2.0},  {0, 1.5, 1.0, 2.0},  {0, -1.0, -1.5, -2.0}, {1, 1.0, 0.5, 0.5},
      {2, 1.5, 2.0, 2.0},  {3, 1.5, 0.0, 1.5},  {3, 9.0, 5e-9, 9.0},   {3, 1.0, 1e-8, 2.0},
      {3, 1.0, 4.0, 0.25}, {4, -3.0, 0.0, 3.0}, {0, 2.5, 0.0, 2.0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(tools::ApplyConstant(row.op, row.s, row.c, 2.0), row.expected)
        << row.op << " " << row.s << " " << row.c;
}

TEST_F(MathDialogsTest, ConstantOverTheWholeWaveformOrBetweenTheCursors) {
  const std::vector<float> first = Before(0);
  CMath_valuedlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](HWND d) {
                  // the first waveform, not the active one
                  EXPECT_EQ(Selection(d, CMath_valuedlg::IDC_WAVES), 0);
                  EXPECT_EQ(TextOf(d, CMath_valuedlg::IDC_CONSTANT), "0.0");
                  Choose(d, CMath_valuedlg::IDC_OPERATORS, 2);  // "*"
                  EXPECT_EQ(TextOf(d, CMath_valuedlg::IDC_CONSTANT), "1.0");
                  SetText(d, CMath_valuedlg::IDC_CONSTANT, "0.5");
                  EXPECT_EQ(dlg.m_result.GetSize(), 1000u);
                  Choose(d, CMath_valuedlg::IDC_OPERATORS, 4);
                  EXPECT_FALSE(IsWindowVisible(Item(d, CMath_valuedlg::IDC_CONSTANT)));
                  Choose(d, CMath_valuedlg::IDC_OPERATORS, 0);
                  EXPECT_EQ(TextOf(d, CMath_valuedlg::IDC_CONSTANT), "0.0");
                  SetText(d, CMath_valuedlg::IDC_CONSTANT, "1");
                  boxes.Expect(IDOK, "T306");
                  Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);  // no cursors shown
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK)));
                  // OK is off: nothing
                  ui_test::PressKey(Item(d, CMath_valuedlg::IDC_CONSTANT), Qt::Key_Return);
                  EXPECT_FALSE(DialogHasEnded(d));
                  g_WaveArray[0].cursorson = true;
                  g_WaveArray[0].cursor1 = 120.5;
                  g_WaveArray[0].cursor2 = 80.5;
                  Click(d, CMath_valuedlg::IDC_WHOLE);
                  Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);
                  Review(d, "constant-arithmetic");
                  Click(d, CMath_valuedlg::IDC_OK);
                }),
            IDOK);
  const std::vector<float> after = Before(0);
  for (int k = 0; k < 1000; ++k) {
    const float expected = k >= 80 && k <= 120
                               ? static_cast<float>(tools::ApplyConstant(0, first[k], 1.0, 2.0))
                               : first[k];
    ASSERT_EQ(after[k], expected) << k;
  }
  EXPECT_EQ(Samples(g_WaveArray[0].showdata), after);
  EXPECT_EQ(frame->received, (std::vector<FrameMessage>{{WM_WAVE_UPDATE, 0, 0}}));
}

TEST_F(MathDialogsTest, CursorsInEitherOrderAndOkRightAwayLeaveTheRest) {
  const std::vector<float> first = Before(0);
  g_WaveArray[0].cursorson = true;
  for (auto [c1, c2, from, to] : {std::tuple{80.0, 120.0, 80, 119},
                                  std::tuple{120.0, 80.0, 80, 119}, std::tuple{50.0, 50.0, 1, 0}}) {
    g_WaveArray[0].cursor1 = c1;
    g_WaveArray[0].cursor2 = c2;
    CMath_valuedlg dlg;
    Run(dlg, [&, from = from, to = to](HWND d) {
      Choose(d, CMath_valuedlg::IDC_OPERATORS, 4);  // abs()
      Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);
      ASSERT_EQ(dlg.m_result.GetSize(), 1000u);
      for (int k = 0; k < 1000; ++k)
        ASSERT_EQ(dlg.m_result[k], k >= from && k <= to ? std::fabs(first[k]) : first[k]) << k;
      Click(d, CMath_valuedlg::IDC_CANCEL_BUTTON);
    });
    EXPECT_EQ(dlg.m_result.GetSize(), 0u);  // released with the run
  }
  // A sample beyond the half span would be clamped by any computation.
  g_WaveArray[0].thedata[7] = 3.0f;
  const std::vector<float> beyond = Before(0);
  CMath_valuedlg right;
  EXPECT_EQ(Run(right, [&](HWND d) { Click(d, CMath_valuedlg::IDC_OK); }), IDOK);
  EXPECT_EQ(Before(0), beyond);
  EXPECT_EQ(frame->Count(WM_WAVE_UPDATE), 1);
}

// The active window (the second waveform) shows its cursors at 60 and 90;
// the first waveform, chosen in the dialog, has its own at 10 and 20.
TEST_F(MathDialogsTest, BetweenTheCursorsIsBetweenTheChosenWaveformsOwnCursors) {
  const std::vector<float> first = Before(0), second = Before(1);
  for (int i : {0, 1}) g_WaveArray[i].cursorson = true;
  g_WaveArray[0].cursor1 = 20;
  g_WaveArray[0].cursor2 = 10;
  g_WaveArray[1].cursor1 = 60;
  g_WaveArray[1].cursor2 = 90;
  g_dCursor1X = 60;
  g_dCursor2X = 90;
  CMath_valuedlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](HWND d) {
                  SetText(d, CMath_valuedlg::IDC_CONSTANT, "1");
                  Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);
                  Click(d, CMath_valuedlg::IDC_OK);
                }),
            IDOK);
  const std::vector<float> after = Before(0);
  for (int k = 0; k < 1000; ++k) {
    const float expected = k >= 10 && k < 20
                               ? static_cast<float>(tools::ApplyConstant(0, first[k], 1.0, 2.0))
                               : first[k];
    ASSERT_EQ(after[k], expected) << k;
  }
  EXPECT_EQ(Before(1), second);

  // The chosen waveform shows no cursors, though the active window does.
  g_WaveArray[0].cursorson = false;
  CMath_valuedlg none;
  Run(none, [&](HWND d) {
    SetText(d, CMath_valuedlg::IDC_CONSTANT, "1");
    boxes.Expect(IDOK, "T306");
    Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);
    EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK)));
    Click(d, CMath_valuedlg::IDC_CANCEL_BUTTON);
  });
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"T306"}));
  EXPECT_EQ(Before(0), after);
}

// On a waveform of 5,000,001 samples (display step 2) the cursors stand at
// display positions: 50.25 and 100.5 select samples 100 to 200.
TEST_F(MathDialogsTest, CursorsOfALongWaveformCountInSamples) {
  g_WaveArray.RemoveAll();
  CWaveData wave = MakeRecord("long", 5000001, 0.5f);
  ASSERT_EQ(wave.dispstep, 2);
  wave.cursorson = true;
  wave.cursor1 = 100.5;
  wave.cursor2 = 50.25;
  AddWave(*frame, std::move(wave));
  CMath_valuedlg dlg;
  Run(dlg, [&](HWND d) {
    SetText(d, CMath_valuedlg::IDC_CONSTANT, "1");
    Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);
    Click(d, CMath_valuedlg::IDC_OK);
  });
  const CWaveData& r = g_WaveArray[0];
  EXPECT_EQ(r.thedata[99], 0.5f);
  EXPECT_EQ(r.thedata[100], 1.5f);
  EXPECT_EQ(r.thedata[200], 1.5f);
  EXPECT_EQ(r.thedata[201], 0.5f);
  EXPECT_EQ(r.showdata[50], 1.5f);   // sample 100
  EXPECT_EQ(r.showdata[100], 1.5f);  // sample 200
  EXPECT_EQ(r.showdata[101], 0.5f);  // sample 202
}

// A computation that fails part way (a cursor beyond the waveform's end)
// leaves nothing for OK: not the result of the computation before it.
TEST_F(MathDialogsTest, OkAfterAFailedComputationChangesNothing) {
  const std::vector<float> first = Before(0);
  g_WaveArray[0].cursorson = true;
  g_WaveArray[0].cursor1 = g_dCursor1X = 900;  // the frame heard them last too
  g_WaveArray[0].cursor2 = g_dCursor2X = 1500;
  CMath_valuedlg dlg;
  Run(dlg, [&](HWND d) {
    SetText(d, CMath_valuedlg::IDC_CONSTANT, "1");  // the whole waveform + 1
    ASSERT_EQ(dlg.m_result.GetSize(), 1000u);
    boxes.Expect(IDOK, "Invalid vector access");
    Click(d, CMath_valuedlg::IDC_BETWEEN_CURSORS);
    Click(d, CMath_valuedlg::IDC_OK);
    ui_test::PressKey(Item(d, CMath_valuedlg::IDC_CONSTANT), Qt::Key_Return);
    EXPECT_EQ(Before(0), first);
    if (!DialogHasEnded(d)) Click(d, CMath_valuedlg::IDC_CANCEL_BUTTON);
  });
  EXPECT_EQ(Before(0), first);
  EXPECT_EQ(frame->Count(WM_WAVE_UPDATE), 0);
}

// A constant still being typed is no number: OK is off until it is one,
// and a result never crosses to another waveform. The first waveform is
// flat, so its result (0.5 everywhere) would be plain to see in the second.
TEST_F(MathDialogsTest, AConstantThatIsNoNumberLeavesNothingToCommit) {
  g_WaveArray[0].thedata.Fill(0.0f);
  const std::vector<float> first = Before(0), second = Before(1);
  CMath_valuedlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](HWND d) {
                  Choose(d, CMath_valuedlg::IDC_WAVES, 0);
                  SetText(d, CMath_valuedlg::IDC_CONSTANT, "0.5");
                  EXPECT_TRUE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK)));
                  SetText(d, CMath_valuedlg::IDC_CONSTANT, "-");
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK)));
                  Choose(d, CMath_valuedlg::IDC_WAVES, 1);
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK)));
                  Click(d, CMath_valuedlg::IDC_OK);
                  ui_test::PressKey(Item(d, CMath_valuedlg::IDC_CONSTANT), Qt::Key_Return);
                  EXPECT_FALSE(DialogHasEnded(d));
                  EXPECT_EQ(Before(1), second);
                  for (const char* text : {"", ".", "1e", "0.5-", "2x", "1e999"}) {
                    SetText(d, CMath_valuedlg::IDC_CONSTANT, "1");
                    SetText(d, CMath_valuedlg::IDC_CONSTANT, text);
                    EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK))) << text;
                  }
                  Click(d, CMath_valuedlg::IDC_WHOLE);  // another range computes nothing either
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_valuedlg::IDC_OK)));
                  // blanks are no part of a number
                  SetText(d, CMath_valuedlg::IDC_CONSTANT, " -0.25 ");
                  Click(d, CMath_valuedlg::IDC_OK);
                }),
            IDOK);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Before(0), first);
  const std::vector<float> after = Before(1);
  for (int k = 0; k < 1000; ++k)
    ASSERT_EQ(after[k], static_cast<float>(tools::ApplyConstant(0, second[k], -0.25, 2.0))) << k;
  EXPECT_EQ(frame->received, (std::vector<FrameMessage>{{WM_WAVE_UPDATE, 1, 0}}));
}

// Each math dialog previews on the first waveform, then the second is
// chosen and OK pressed: the second gets its own result, computed here
// from its samples alone, and the first keeps its samples.
struct CarriedRow {
  const char* name;
  std::function<INT_PTR(MathDialogsTest&)> run;
  std::function<double(double)> expected;  // a sample of the second waveform
};

TEST_F(MathDialogsTest, AnotherWaveformChosenAfterAPreviewGetsItsOwnResult) {
  for (unsigned i = 0; i < 1000; ++i) g_WaveArray[0].thedata[i] = static_cast<float>(i % 7) * 0.1f;
  const std::vector<float> first = Before(0), second = Before(1);
  SG::CSgScalarVector<double> hamming(SG::CSgScalarVector<float>(g_WaveArray[1].thedata));
  SG::HammingWindow(hamming);
  SG::CSgScalarVector<double> low(SG::CSgScalarVector<float>(g_WaveArray[1].thedata));
  SG::ButterworthLowPass(low, 10, 0.1, 5);
  int k = 0;  // the sample expected() is asked for
  const CarriedRow rows[] = {
      {"with a constant",
       [](MathDialogsTest& t) {
         CMath_valuedlg dlg;
         return t.Run(dlg, [&t](HWND d) {
           t.SetText(d, CMath_valuedlg::IDC_CONSTANT, "0.5");
           t.Choose(d, CMath_valuedlg::IDC_WAVES, 1);
           t.Click(d, CMath_valuedlg::IDC_OK);
         });
       },
       [](double s) { return tools::ApplyConstant(0, s, 0.5, 2.0); }},
      {"two waveforms",
       [](MathDialogsTest& t) {
         CMath_wavedlg dlg;
         return t.Run(dlg, [&t](HWND d) {
           t.Choose(d, CMath_wavedlg::IDC_SECOND_WAVES, 1);
           t.Choose(d, CMath_wavedlg::IDC_OPERATORS, 1);  // the first plus the second
           t.Choose(d, CMath_wavedlg::IDC_WAVES, 1);      // now the second plus itself
           t.Click(d, CMath_wavedlg::IDC_OK);
         });
       },
       [](double s) { return std::clamp(s + s, -2.0, 2.0); }},
      {"window",
       [](MathDialogsTest& t) {
         CMath_windowdlg dlg;
         return t.Run(dlg, [&t](HWND d) {
           t.Choose(d, CMath_windowdlg::IDC_WINDOWS, 3);
           t.Choose(d, CMath_windowdlg::IDC_WAVES, 1);
           t.Click(d, CMath_windowdlg::IDC_OK);
         });
       },
       [&](double) { return hamming[k]; }},
      {"filter",
       [](MathDialogsTest& t) {
         CMath_lvbo dlg;
         return t.Run(dlg, [&t](HWND d) {
           t.Choose(d, CMath_lvbo::IDC_WAVES, 1);
           t.Click(d, CMath_lvbo::IDC_OK);
         });
       },
       [&](double) { return low[k]; }},
  };
  for (const CarriedRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.run(*this), IDOK);
    EXPECT_EQ(Before(0), first);
    const std::vector<float> after = Before(1);
    for (k = 0; k < 1000; ++k)
      ASSERT_EQ(after[k], static_cast<float>(row.expected(second[k]))) << k;
    g_WaveStore.GetEntry(1).record.thedata.Assign(second.data(), 1000);
  }
}

// The window and filter dialogs recompute from the source every time, so a
// refused window or design leaves the plain copy: OK keeps the samples. The
// two-waveform dialog disables OK when it refuses.
TEST_F(MathDialogsTest, TheOtherMathDialogsCommitNothingAfterAFailure) {
  g_WaveArray.RemoveAll();
  AddWave(*frame, MakeRecord("one", 1, 0.75f));
  CMath_windowdlg window;
  Run(window, [&](HWND d) {
    Choose(d, CMath_windowdlg::IDC_WINDOWS, 2);  // Hanning of one sample
    ASSERT_NE(window.m_work[0], 0.75);
    boxes.Expect(IDOK, "Math Exception");
    Choose(d, CMath_windowdlg::IDC_WINDOWS, 8);  // Fall Exp needs two samples
    Click(d, CMath_windowdlg::IDC_OK);
  });
  EXPECT_EQ(Before(0), std::vector<float>{0.75f});

  g_WaveArray.RemoveAll();
  AddWave(*frame, SineRecord("sine", 1000));
  const std::vector<float> first = Before(0);
  CMath_lvbo filter;
  Run(filter, [&](HWND d) {
    SetText(d, CMath_lvbo::IDC_LOW, "6");  // above fs / 2
    boxes.Expect(IDOK, "Math Exception");
    Click(d, CMath_lvbo::IDC_FILTER);
    Click(d, CMath_lvbo::IDC_OK);
  });
  EXPECT_EQ(Before(0), first);

  AddWave(*frame, SineRecord("slower", 1000));
  g_WaveArray[1].freq = 2.0;
  CMath_wavedlg two;
  Run(two, [&](HWND d) {
    Choose(d, CMath_wavedlg::IDC_OPERATORS, 1);  // "+" with itself
    ASSERT_TRUE(IsWindowEnabled(Item(d, CMath_wavedlg::IDC_OK)));
    boxes.Expect(IDOK, "T328");
    Choose(d, CMath_wavedlg::IDC_SECOND_WAVES, 1);  // another frequency
    ui_test::PressKey(Item(d, CMath_wavedlg::IDC_SECOND_WAVES), Qt::Key_Return);
    Click(d, CMath_wavedlg::IDC_OK);
    EXPECT_FALSE(DialogHasEnded(d));
    Click(d, CMath_wavedlg::IDC_CANCEL_BUTTON);
  });
  EXPECT_EQ(Before(0), first);
}

TEST_F(MathDialogsTest, TwoWaveformsCombineOnlyWhenFrequencyAndCountAgree) {
  g_WaveArray[0].offset = 1.0;
  g_WaveArray[1].offset = 2.0;
  g_WaveArray[1].freq = 1000.0;
  g_WaveArray[1].frequnit = 2;  // 1000 Hz is 1 kHz
  const std::vector<float> a = Before(0), b = Before(1);
  CMath_wavedlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](HWND d) {
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_wavedlg::IDC_OK)));
                  Choose(d, CMath_wavedlg::IDC_SECOND_WAVES, 1);
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_wavedlg::IDC_OK)));  // still "NO"
                  Choose(d, CMath_wavedlg::IDC_OPERATORS, 1);
                  EXPECT_TRUE(IsWindowEnabled(Item(d, CMath_wavedlg::IDC_OK)));
                  Review(d, "two-waveforms");
                  Click(d, CMath_wavedlg::IDC_OK);
                }),
            IDOK);
  const CWaveData& r = g_WaveArray[0];
  double peak = 0;
  for (int k = 0; k < 1000; ++k) {
    const double sum = a[k] + static_cast<double>(b[k]);
    const float expected = static_cast<float>(sum > 5.0 ? 5.0 : (sum < 1.0 ? 1.0 : sum));
    ASSERT_EQ(r.thedata[k], expected) << k;
    peak = std::max(peak, std::fabs(static_cast<double>(expected)));
  }
  EXPECT_EQ(r.offset, 3.0);
  EXPECT_EQ(r.vpp, 2 * peak);
  EXPECT_EQ(Before(1), b);
  EXPECT_EQ(frame->received, (std::vector<FrameMessage>{{WM_WAVE_UPDATE, 0, 0}}));

  g_WaveArray[1].freq = 1.001;
  g_WaveArray[1].frequnit = 3;
  CMath_wavedlg refused;
  Run(refused, [&](HWND d) {
    Choose(d, CMath_wavedlg::IDC_SECOND_WAVES, 1);
    boxes.Expect(IDOK, "T328");
    Choose(d, CMath_wavedlg::IDC_OPERATORS, 3);
    EXPECT_EQ(Selection(d, CMath_wavedlg::IDC_OPERATORS), 0);
    EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_wavedlg::IDC_OK)));
    Click(d, CMath_wavedlg::IDC_CANCEL_BUTTON);
  });
}

TEST_F(MathDialogsTest, WindowsStartFromTheSourceEveryTime) {
  const std::vector<float> first = Before(0);
  CMath_windowdlg dlg;
  Run(dlg, [&](HWND d) {
    EXPECT_EQ(dlg.m_work.GetSize(), 1000u);  // the plain copy at once
    Choose(d, CMath_windowdlg::IDC_WINDOWS, 2);
    Choose(d, CMath_windowdlg::IDC_WINDOWS, 3);  // Hamming of the source, not of the Hanning result
    SG::CSgScalarVector<double> expected(SG::CSgScalarVector<float>(g_WaveArray[0].thedata));
    SG::HammingWindow(expected);
    for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(dlg.m_work[i], expected[i]) << i;
    Choose(d, CMath_windowdlg::IDC_WINDOWS, 10);  // Force keeps the first half
    for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(dlg.m_work[i], i < 500 ? first[i] : 0.0) << i;
    Review(d, "window");
    Click(d, CMath_windowdlg::IDC_OK);
  });
  const std::vector<float> after = Before(0);
  for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(after[i], i < 500 ? first[i] : 0.0f);

  CMath_windowdlg unchanged;
  Run(unchanged,
      [&](HWND d) { ui_test::PressKey(Item(d, CMath_windowdlg::IDC_WINDOWS), Qt::Key_Return); });
  EXPECT_EQ(Before(0), after);
}

TEST_F(MathDialogsTest, AnEmptyWaveformShowsItsMessageAndWindowsRefuseIt) {
  g_WaveArray.RemoveAll();
  AddWave(*frame, MakeRecord("empty", 0));
  CMath_windowdlg dlg;
  boxes.Expect(IDOK, "T302");
  Run(dlg, [&](HWND d) {
    boxes.Expect(IDOK, "Math Exception");
    Choose(d, CMath_windowdlg::IDC_WINDOWS, 2);
    Click(d, CMath_windowdlg::IDC_CANCEL_BUTTON);
  });
}

// A step at the top of the float range overshoots it when filtered: the
// doubles are finite, their float samples would not be, so OK refuses.
TEST_F(MathDialogsTest, ResultsBeyondTheFloatRangeAreNotCommitted) {
  g_WaveArray[0].thedata.Fill(3.4e38f);
  CMath_lvbo dlg;
  Run(dlg, [&](HWND d) {
    boxes.Expect(IDOK, "T680");
    Click(d, CMath_lvbo::IDC_OK);
    EXPECT_FALSE(DialogHasEnded(d));
    Click(d, CMath_lvbo::IDC_CANCEL_BUTTON);
  });
  EXPECT_EQ(g_WaveArray[0].thedata[500], 3.4e38f);
  EXPECT_EQ(frame->Count(WM_WAVE_UPDATE), 0);
}

// A result that is not a finite number (a NaN in the last sample) is
// refused by the preview, short or long (checked behind the pass by a
// helper): message 680, and the work vector keeps the plain copy.
TEST_F(MathDialogsTest, AFilterPreviewWithANonFiniteResultIsRefused) {
  for (const unsigned n : {1000u, 3000001u}) {
    SCOPED_TRACE(n);
    CWaveData record = SineRecord("nan", n);
    record.thedata[n - 1] = std::nanf("");
    AddWave(*frame, std::move(record));
    const int index = g_WaveArray.GetSize() - 1;
    CMath_lvbo dlg;
    Run(dlg, [&](HWND d) {
      boxes.Expect(IDOK, "T680");
      Choose(d, CMath_lvbo::IDC_WAVES, index);
      ASSERT_EQ(dlg.m_work.GetSize(), n);
      for (unsigned i = 0; i + 1 < n; ++i)
        ASSERT_EQ(dlg.m_work[i], static_cast<double>(g_WaveArray[index].thedata[i])) << i;
      EXPECT_TRUE(std::isnan(dlg.m_work[n - 1]));
      Click(d, CMath_lvbo::IDC_CANCEL_BUTTON);
    });
  }
}

TEST(FilterUnits, FieldValuesInHertz) {
  EXPECT_EQ(tools::ToHertz(10, 3), 10000.0);
  EXPECT_EQ(tools::ToHertz(100, 2), 100.0);
  EXPECT_EQ(tools::ToHertz(5, 0), 5e-6);
  EXPECT_EQ(tools::ToHertz(5, 1), 5e-3);
  EXPECT_EQ(tools::ToHertz(5, 4), 5e6);
  EXPECT_EQ(tools::ToHertz(5, 5), 0.0);
}

TEST_F(MathDialogsTest, FiltersRunWithTheirFieldsAndRefusedDesignsKeepTheCopy) {
  const std::vector<float> first = Before(0);
  auto expected = [&](auto call) {
    SG::CSgScalarVector<double> w(SG::CSgScalarVector<float>(g_WaveArray[0].thedata));
    call(w);
    return w;
  };
  CMath_lvbo dlg;
  EXPECT_EQ(Run(dlg,
                [&](HWND d) {
                  const auto low = expected([](auto& w) { SG::ButterworthLowPass(w, 10, 0.1, 5); });
                  for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(dlg.m_work[i], low[i]);
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_HIGH)));
                  Choose(d, CMath_lvbo::IDC_TYPES, 1);  // a high-pass takes the high cut-off
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_LOW)));
                  EXPECT_FALSE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_LOW_UNIT)));
                  EXPECT_TRUE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_HIGH)));
                  EXPECT_TRUE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_HIGH_UNIT)));
                  Choose(d, CMath_lvbo::IDC_TYPES, 6);  // a band takes both
                  EXPECT_TRUE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_LOW)));
                  EXPECT_TRUE(IsWindowEnabled(Item(d, CMath_lvbo::IDC_HIGH)));
                  SetText(d, CMath_lvbo::IDC_LOW, "2");
                  boxes.Expect(IDOK, "Math Exception");  // fl 2 above fh 1
                  Click(d, CMath_lvbo::IDC_FILTER);
                  for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(dlg.m_work[i], first[i]);
                  Choose(d, CMath_lvbo::IDC_TYPES, 0);
                  SetText(d, CMath_lvbo::IDC_LOW, "6");  // above fs / 2
                  boxes.Expect(IDOK, "Math Exception");
                  Click(d, CMath_lvbo::IDC_FILTER);
                  SetText(d, CMath_lvbo::IDC_SAMPLING, "10");
                  Choose(d, CMath_lvbo::IDC_SAMPLING_UNIT, 3);  // 10 kHz
                  SetText(d, CMath_lvbo::IDC_LOW, "100");
                  Click(d, CMath_lvbo::IDC_FILTER);
                  const auto hz = expected([](auto& w) { SG::ButterworthLowPass(w, 1e4, 100, 5); });
                  for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(dlg.m_work[i], hz[i]);
                  SetText(d, CMath_lvbo::IDC_ORDER, "2");  // no filtering without the button
                  for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(dlg.m_work[i], hz[i]);
                  Review(d, "filter");
                  // OK filters again with the order on show: a field that is
                  // no number is refused first, and the dialog stays open.
                  SetText(d, CMath_lvbo::IDC_ORDER, "2x");
                  boxes.Expect(IDOK, "Please enter an integer.");
                  Click(d, CMath_lvbo::IDC_OK);
                  EXPECT_FALSE(DialogHasEnded(d));
                  EXPECT_EQ(Before(0), first);
                  SetText(d, CMath_lvbo::IDC_ORDER, "2");
                  Click(d, CMath_lvbo::IDC_OK);
                }),
            IDOK);
  const auto hz = [&] {
    SG::CSgScalarVector<double> w(SG::CSgScalarVector<float>(SineRecord("x", 1000).thedata));
    SG::ButterworthLowPass(w, 1e4, 100, 2);
    return w;
  }();
  for (unsigned i = 0; i < 1000; ++i)
    ASSERT_EQ(g_WaveArray[0].thedata[i], static_cast<float>(hz[i]));
}

// A record longer than the display limit: the lower graph shows every k-th
// sample of the preview, gathered behind the window's or the filter's pass
// by a helper thread, the same as a gather of the plain call's result; the
// copy the pass works on is made by another helper just ahead of it, and
// OK commits exactly the plain call's result.
TEST_F(MathDialogsTest, TheLongPreviewShowsEveryKthSampleOfTheResult) {
  static constexpr unsigned kLong = 10000003;  // three samples for each shown
  AddWave(*frame, SineRecord("long", kLong));
  auto shown = [this](HWND d, int graphId) {
    auto* graph = dynamic_cast<hosted::GraphWidget*>(WidgetOf(Item(d, graphId)));
    EXPECT_NE(graph, nullptr);
    std::vector<float> values;
    if (!graph || !graph->Model().plots[0]->data) return values;
    const auto& data = *graph->Model().plots[0]->data;
    for (size_t j = 0; j < data.Size(); ++j) values.push_back(static_cast<float>(data.At(j)));
    return values;
  };
  auto plain = [](auto call) {
    SG::CSgScalarVector<double> w(SG::CSgScalarVector<float>(g_WaveArray[2].thedata));
    call(w);
    return w;
  };
  auto everyThird = [](const SG::CSgScalarVector<double>& w) {
    std::vector<float> every;
    for (unsigned j = 0; j < kLong / 3; ++j) every.push_back(static_cast<float>(w[3 * j]));
    return every;
  };
  auto expectCommitted = [](const SG::CSgScalarVector<double>& w) {
    const SG::CSgScalarVector<float>& committed = g_WaveArray[2].thedata;
    ASSERT_EQ(committed.GetSize(), kLong);
    for (unsigned i = 0; i < kLong; ++i)
      ASSERT_EQ(committed[i], static_cast<float>(w[i])) << "sample " << i;
  };
  const auto copy = plain([](auto&) {});
  const auto hann = plain([](auto& w) { SG::HanningWindow(w); });
  CMath_windowdlg window;
  EXPECT_EQ(Run(window,
                [&](HWND d) {
                  Choose(d, CMath_windowdlg::IDC_WAVES, 2);  // "NO" window: the copy as it is
                  EXPECT_EQ(shown(d, CMath_windowdlg::IDC_LOWER_GRAPH), everyThird(copy));
                  Choose(d, CMath_windowdlg::IDC_WINDOWS, 2);
                  EXPECT_EQ(shown(d, CMath_windowdlg::IDC_LOWER_GRAPH), everyThird(hann));
                  Review(d, "window-long");
                  Click(d, CMath_windowdlg::IDC_OK);
                }),
            IDOK);
  expectCommitted(hann);
  const auto low = plain([](auto& w) { SG::ButterworthLowPass(w, 10, 0.1, 5); });
  CMath_lvbo filter;
  EXPECT_EQ(Run(filter,
                [&](HWND d) {
                  Choose(d, CMath_lvbo::IDC_WAVES, 2);
                  Click(d, CMath_lvbo::IDC_FILTER);
                  EXPECT_EQ(shown(d, CMath_lvbo::IDC_LOWER_GRAPH), everyThird(low));
                  // Both graphs count samples: their X axes end at the last
                  // sample, and so do their plots, the upper one of the
                  // display samples (one for every three) as well.
                  for (int id : {CMath_lvbo::IDC_UPPER_GRAPH, CMath_lvbo::IDC_LOWER_GRAPH}) {
                    auto* graph = dynamic_cast<hosted::GraphWidget*>(WidgetOf(Item(d, id)));
                    ASSERT_NE(graph, nullptr);
                    const hosted::Graph& model = graph->Model();
                    EXPECT_EQ(model.axes[0]->maximum, kLong - 1.0) << id;
                    const hosted::Plot& plot = *model.plots[0];
                    ASSERT_TRUE(plot.data) << id;
                    const double last = plot.first + plot.step * (plot.data->Size() - 1.0);
                    EXPECT_NEAR(last, kLong - 1.0, 3.0) << id;
                  }
                  Click(d, CMath_lvbo::IDC_OK);
                }),
            IDOK);
  expectCommitted(low);
}

}  // namespace
