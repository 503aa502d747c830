// The waveform property dialog: paired units, renaming with the name checks,
// the amplitude brought to volts, and the waveform's own quantisation kept.
#include "ToolTestSupport.h"

#include "tools/Change_properity.h"
#include "shell/base/PrivateMessages.h"

#include <cmath>

namespace property_dialog {
namespace {

using enum CChange_properity::Control;

// Two waveforms are added: "other" is there so a rename can clash with it, and "mine" is the one
// edited, its index kept. "mine" pairs frequency 1 with period 1000 in matching units and has a
// span of 4.
class PropertyDialogTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    AddWave(*frame, MakeRecord("other", 64, 0.5f));
    CWaveData wave = MakeRecord("mine", 64, 1.0f);
    wave.freq = 1.0;
    wave.frequnit = 2;  // Hz
    wave.period = 1000.0;
    wave.periodunit = 2;  // mS
    wave.span = 4.0;
    for (unsigned i = 0; i < 64; ++i) wave.thedata[i] = static_cast<float>(1.5 * std::sin(i * 0.2));
    // The display copy is rebuilt after the samples are written, so it matches them.
    waveform::DisplayDecimation(wave);
    index = AddWave(*frame, std::move(wave));
  }
  INT_PTR Run(std::function<void(HWND)> script) {
    CChange_properity dlg;
    dialogs.Expect(std::move(script));
    return dlg.DoModal();
  }
  int index = 0;
};

// A frequency of 2 rewrites the period to 1000/2 = 500, and the unit lists follow each other. A
// name already in use (T308) and a name of 33 characters (T310) are refused; 32 characters are
// accepted.
TEST_F(PropertyDialogTest, PairedUnitsAndARenameWithItsChecks) {
  EXPECT_EQ(Run([&](HWND d) {
              EXPECT_EQ(TextOf(d, IDC_NAME), "mine");
              EXPECT_EQ(TextOf(d, IDC_BITS), "16");
              EXPECT_EQ(TextOf(d, IDC_POINTS), "64");
              SetText(d, IDC_FREQUENCY, "2");
              EXPECT_EQ(TextOf(d, IDC_PERIOD), "500");
              Choose(d, IDC_FREQUENCY_UNIT, 3);
              EXPECT_EQ(Selection(d, IDC_PERIOD_UNIT), 3);
              SetText(d, IDC_NAME, "other");
              boxes.Expect(IDOK, "T308");
              Click(d, IDC_OK);
              SetText(d, IDC_NAME, std::string(33, 'n').c_str());
              boxes.Expect(IDOK, "T310");
              Click(d, IDC_OK);
              SetText(d, IDC_NAME, std::string(32, 'n').c_str());
              Review(d, "property");
              Click(d, IDC_OK);
            }),
            IDOK);
  const CWaveData& r = g_WaveArray[index];
  EXPECT_EQ(r.wavename, CString(std::string(32, 'n').c_str()));
  EXPECT_EQ(ActiveTitle(), std::string(32, 'n'));
  // The name list finds the new name at the same index, and the active title shows it.
  EXPECT_EQ(g_WaveNameList.Find(r.wavename), index);
  EXPECT_EQ(r.bits, 16);  // its own quantisation, not 14
  EXPECT_EQ(r.freq, 2.0);
  EXPECT_EQ(r.frequnit, 3);
  EXPECT_EQ(r.period, 500.0);
  EXPECT_EQ(r.periodunit, 3);
  EXPECT_EQ(frame->received.back(), (FrameMessage{WM_WAVE_UPDATE, static_cast<WPARAM>(index), 0}));
}

// Previewing 5000 in unit 1 gives 5.000000 in unit 0. An amplitude of 2, below the span of 4,
// prompts T315, and answering yes stores it.
TEST_F(PropertyDialogTest, TheOwnNameStaysAndMillivoltsBecomeVolts) {
  EXPECT_EQ(Run([&](HWND d) {
              Choose(d, IDC_AMPLITUDE_UNIT, 1);
              SetText(d, IDC_AMPLITUDE, "5000");
              Click(d, IDC_PREVIEW);
              EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "5.000000");
              EXPECT_EQ(Selection(d, IDC_AMPLITUDE_UNIT), 0);
              SetText(d, IDC_AMPLITUDE, "2");  // below the span of 4: asked
              boxes.Expect(IDYES, "T315");
              Click(d, IDC_OK);
            }),
            IDOK);
  EXPECT_EQ(g_WaveArray[index].wavename, CString("mine"));
  EXPECT_EQ(g_WaveArray[index].span, 2.0);
  EXPECT_EQ(g_WaveArray[index].spanunit, 0);
}

// An amplitude of 25 is refused with T316 and set back to 20. 0.001 is raised to 0.002 with T329
// once the field loses focus. Closing the window cancels, leaving the names and the span as they
// were.
TEST_F(PropertyDialogTest, CancelLeavesTheNamesAndTheRecord) {
  EXPECT_EQ(Run([&](HWND d) {
              SetText(d, IDC_NAME, "renamed");
              boxes.Expect(IDOK, "T316");
              SetText(d, IDC_AMPLITUDE, "25");
              EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "20");
              SetText(d, IDC_AMPLITUDE, "0.001");
              boxes.Expect(IDOK, "T329");
              ui_test::MoveFocus(Item(d, IDC_AMPLITUDE));
              ui_test::MoveFocus(Item(d, IDC_NAME));
              EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "0.002");
              SendMessage(d, WM_CLOSE, 0, 0);
            }),
            IDCANCEL);
  EXPECT_EQ(g_WaveNameList.Find("mine"), index);
  EXPECT_EQ(g_WaveNameList.Find("renamed"), -1);
  EXPECT_EQ(g_WaveArray[index].span, 4.0);
}

// A waveform kept in mV (samples of up to 1500 mV, 4000 mVpp): the first
// apply brings its samples to volts, a second one with nothing changed
// leaves them as they are.
TEST_F(PropertyDialogTest, ApplyingTwiceKeepsTheSamplesOfAMillivoltWaveform) {
  // The samples are scaled to millivolts and the display copy is rebuilt, so the first apply has
  // to convert both.
  CWaveData& wave = g_WaveArray[index];
  wave.vppunit = wave.spanunit = 1;
  wave.vpp = wave.span = 4000.0;
  for (unsigned i = 0; i < 64; ++i) wave.thedata[i] *= 1000.0f;
  waveform::DisplayDecimation(wave);
  const std::vector<float> millivolts = Samples(wave.thedata);
  // The first pass divides the samples by 1000. The second finds volts already and must leave
  // them, with no message box shown in either pass.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(Run([&](HWND d) { Click(d, IDC_OK); }), IDOK);
    const std::vector<float> now = Samples(g_WaveArray[index].thedata);
    for (unsigned i = 0; i < 64; ++i) ASSERT_EQ(now[i], millivolts[i] / 1000) << i;
    EXPECT_EQ(Samples(g_WaveArray[index].showdata), now);
    EXPECT_EQ(g_WaveArray[index].span, 4.0);
    EXPECT_EQ(g_WaveArray[index].vpp, 4.0);  // the amplitude read-out says volts too
    EXPECT_EQ(g_WaveArray[index].vppunit, 0);
  }
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace property_dialog
