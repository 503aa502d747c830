// The new-waveform dialog: the record its defaults give, the length and
// unit tables, and every refusal with its message.
#include "ToolTestSupport.h"

#include "tools/New_WAVE_SETING.h"
#include "shell/base/PrivateMessages.h"

namespace new_wave_dialog {
namespace {

using enum CNew_WAVE_SETING::Control;

// Each test drives a real CNew_WAVE_SETING through a script that the dialog harness runs while
// DoModal blocks. Afterwards it checks the globals the dialog wrote: g_WaveArray, g_nPointCount,
// the open and edit flags, and the messages the frame received.
class NewWaveDialogTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // The counter is global, so it is reset here so that every test's first proposed name is
    // "wave1" no matter how many dialogs earlier tests opened.
    g_nNewWaveCounter = 1;
  }
  // Runs the dialog with script, then returns its result.
  INT_PTR Run(std::function<void(HWND)> script) {
    CNew_WAVE_SETING dlg;
    // The script is queued before DoModal because DoModal does not return until the script clicks
    // OK or Cancel.
    dialogs.Expect(std::move(script));
    return dlg.DoModal();
  }
};

TEST_F(NewWaveDialogTest, DefaultsGiveTheRecordAndOpenItsWindow) {
  EXPECT_EQ(Run([&](HWND d) {
              EXPECT_EQ(TextOf(d, IDC_NAME), "wave1");
              EXPECT_EQ(TextOf(d, IDC_FIXED_CAPTION), "(16k)");
              EXPECT_EQ(TextOf(d, IDC_VALUE), "1");
              // Value unit 3 is the one shown as kHz in the period test below, so the default
              // reads 1 kHz, and the record stores it as freq 1.0, frequnit 3, with period 1000.0
              // at periodunit 3.
              EXPECT_EQ(Selection(d, IDC_VALUE_UNIT), 3);
              EXPECT_EQ(TextOf(d, IDC_AMPLITUDE_UNIT), "Vpp");
              Review(d, "new-waveform");
              Click(d, IDC_OK);
            }),
            IDOK);
  ASSERT_EQ(g_WaveArray.GetSize(), 1);
  const CWaveData& r = g_WaveArray[0];
  EXPECT_EQ(r.wavename, CString("wave1"));
  EXPECT_EQ(r.shape, 8);
  // The 16384 points match the "(16k)" caption, and they are all zero, shown at a display step of
  // 1.
  EXPECT_EQ(r.pointcount, 16384);
  EXPECT_EQ(r.samplecount, 16384);
  EXPECT_EQ(Samples(r.thedata), std::vector<float>(16384, 0.0f));
  EXPECT_EQ(r.dispstep, 1);
  EXPECT_EQ(r.displaylen, 16384);
  EXPECT_EQ(r.span, 20.0);
  // The default amplitude is 20 at unit 0, which is Vpp, while vpp itself stays 0.
  EXPECT_EQ(r.spanunit, 0);
  EXPECT_EQ(r.vpp, 0.0);
  EXPECT_EQ(r.bits, 16);
  EXPECT_EQ(r.timemode, 0);
  EXPECT_EQ(r.freq, 1.0);
  EXPECT_EQ(r.frequnit, 3);
  EXPECT_EQ(r.period, 1000.0);
  EXPECT_EQ(r.periodunit, 3);
  EXPECT_EQ(g_nPointCount, 16384);
  EXPECT_TRUE(g_bWaveOpen);
  EXPECT_FALSE(g_bEditEnable);
  // Accepting sends exactly one WM_WAVE_UPDATE to the frame, with kWaveUpdateOpenWindow and 0.
  EXPECT_EQ(frame->received,
            (std::vector<FrameMessage>{{WM_WAVE_UPDATE, kWaveUpdateOpenWindow, 0}}));
  // The next opening proposes the next number.
  Run([&](HWND d) {
    EXPECT_EQ(TextOf(d, IDC_NAME), "wave2");
    Click(d, IDC_CANCEL_BUTTON);
  });
}

TEST_F(NewWaveDialogTest, LengthsOfTheListAndTypedOnes) {
  struct Row {
    int kind;  // 0 fixed, 1 variable
    int entry;
    const char* typed;
    int points, step, shown;  // 0 points: refused with 331
  };
  // Fixed entry 2 gives 524288 points, the "512k" caption. The typed lengths accept 2 through
  // 20971520 and refuse 1, 20971521 and an empty field. The largest length shows 20971520 / 5 =
  // 4194304 points at step 5.
  const Row rows[] = {
      {0, 2, "", 524288, 1, 524288}, {1, 0, "20971520", 20971520, 5, 4194304},
      {1, 0, "2", 2, 1, 2},          {1, 0, "20971521", 0, 0, 0},
      {1, 0, "1", 0, 0, 0},          {1, 0, "", 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    // Each row counts the records it made, so the previous row's record is cleared first.
    g_WaveArray.RemoveAll();
    Run([&](HWND d) {
      Choose(d, IDC_LENGTH_KIND, row.kind);
      // The length kind switches which of the two count controls is visible.
      EXPECT_EQ(IsWindowVisible(Item(d, IDC_VARIABLE_COUNT)), row.kind == 1);
      EXPECT_EQ(IsWindowVisible(Item(d, IDC_FIXED_COUNTS)), row.kind == 0);
      if (row.kind == 0) {
        Choose(d, IDC_FIXED_COUNTS, row.entry);
        EXPECT_EQ(TextOf(d, IDC_FIXED_CAPTION), "512k");
      }
      // The typed count is filled in even for the fixed row, where the hidden, empty field is
      // ignored and the row is still accepted.
      SetText(d, IDC_VARIABLE_COUNT, row.typed);
      // A refused OK leaves the dialog open, so after the box the script must cancel for DoModal
      // to return.
      if (!row.points) boxes.Expect(IDOK, "T331");
      Click(d, IDC_OK);
      if (!row.points) Click(d, IDC_CANCEL_BUTTON);
    });
    if (!row.points) {
      EXPECT_EQ(g_WaveArray.GetSize(), 0);
      continue;
    }
    ASSERT_EQ(g_WaveArray.GetSize(), 1);
    EXPECT_EQ(static_cast<int>(g_WaveArray[0].thedata.GetSize()), row.points);
    EXPECT_EQ(g_WaveArray[0].dispstep, row.step);
    EXPECT_EQ(g_WaveArray[0].displaylen, row.shown);
  }
  // Six rows each clicked OK once, starting from 1, which gives 7. The refused rows advanced the
  // counter as well.
  EXPECT_EQ(g_nNewWaveCounter, 7);  // every OK counts, refused or not
}

TEST(NewWaveUnits, TheValueStepsOneUnitAtATime) {
  struct Row {
    double value;
    int unit;
    bool period;
    bool steps;
    double stepped;
    int newUnit;
  };
  // StepUnit rescales by 1000 into the next unit: up for a frequency of 1500 (unit 2 to 3), down
  // for 0.5. Period moves the other way (1000 at unit 3 becomes 1 at unit 2). It returns nothing
  // at the end units 0 and 4, for 999.9, and for 0.
  const Row rows[] = {
      {1500, 2, false, true, 1.5, 3}, {0.5, 3, false, true, 500, 2}, {1500, 4, false, false, 0, 0},
      {0.5, 0, false, false, 0, 0},   {1000, 3, true, true, 1, 2},   {0.25, 2, true, true, 250, 3},
      {1000, 0, true, false, 0, 0},   {0.5, 4, true, false, 0, 0},   {999.9, 2, false, false, 0, 0},
      {0, 2, false, false, 0, 0},
  };
  for (const Row& row : rows) {
    const auto step = tools::StepUnit(row.value, row.unit, row.period);
    ASSERT_EQ(step.has_value(), row.steps) << row.value << " " << row.unit;
    if (!step) continue;
    EXPECT_DOUBLE_EQ(step->value, row.stepped);
    EXPECT_EQ(step->unit, row.newUnit);
  }
}

TEST_F(NewWaveDialogTest, TypedValuesStepAndSwitchingToPeriodKeepsTheTime) {
  Run([&](HWND d) {
    Choose(d, IDC_VALUE_UNIT, 2);
    SetText(d, IDC_VALUE, "1500");
    // Typing 1500 at unit 2 is redrawn as 1.5 at unit 3, in six-decimal form.
    EXPECT_EQ(TextOf(d, IDC_VALUE), "1.500000");
    EXPECT_EQ(Selection(d, IDC_VALUE_UNIT), 3);
    SetText(d, IDC_VALUE, "1");
    Click(d, IDC_PERIOD_MODE);  // 1 kHz is 1000 uS, which steps to 1 mS
    EXPECT_EQ(TextOf(d, IDC_VALUE), "1.000000");
    EXPECT_EQ(Selection(d, IDC_VALUE_UNIT), 2);
    EXPECT_EQ(GetWindowTextString(Item(d, IDC_VALUE_UNIT)), "mS");
    Click(d, IDC_OK);
  });
  ASSERT_EQ(g_WaveArray.GetSize(), 1);
  // In period mode the record keeps both forms: a period of 1 at mS (unit 2), and the matching
  // frequency of 1000 at unit 2.
  EXPECT_EQ(g_WaveArray[0].timemode, 1);
  EXPECT_EQ(g_WaveArray[0].period, 1.0);
  EXPECT_EQ(g_WaveArray[0].periodunit, 2);
  EXPECT_EQ(g_WaveArray[0].freq, 1000.0);
  EXPECT_EQ(g_WaveArray[0].frequnit, 2);
}

TEST_F(NewWaveDialogTest, RefusalsShowTheirMessagesAndChangeNothing) {
  // A wave named "taken" already exists, which makes the typed name a duplicate.
  AddWave(*frame, MakeRecord("taken", 16));
  Run([&](HWND d) {
    SetText(d, IDC_NAME, "ta ken");
    // The space is dropped as it is typed, so "ta ken" becomes the duplicate "taken" and OK brings
    // box T308.
    EXPECT_EQ(TextOf(d, IDC_NAME), "taken");
    boxes.Expect(IDOK, "T308");
    Click(d, IDC_OK);
    // A 33-character name brings T310, and the 32-character one that follows is accepted.
    SetText(d, IDC_NAME, std::string(33, 'n').c_str());
    boxes.Expect(IDOK, "T310");
    Click(d, IDC_OK);
    SetText(d, IDC_NAME, std::string(32, 'n').c_str());
    // T331 is queued before typing. The "x" brings that box and is removed, leaving "1".
    boxes.Expect(IDOK, "T331");
    SetText(d, IDC_VALUE, "1x");
    EXPECT_EQ(TextOf(d, IDC_VALUE), "1");
    boxes.Expect(IDOK, "T332");
    // A zero value is checked only when focus leaves the field, which is why focus is moved away
    // and back. It brings T332 and restores "1".
    SetText(d, IDC_VALUE, "0");
    ui_test::MoveFocus(Item(d, IDC_VALUE));
    ui_test::MoveFocus(Item(d, IDC_NAME));
    EXPECT_EQ(TextOf(d, IDC_VALUE), "1");
    Choose(d, IDC_VALUE_UNIT, 4);
    // At unit 4 the value 50 brings T333 on leaving the field and is reset to "1".
    SetText(d, IDC_VALUE, "50");  // 50 MHz
    boxes.Expect(IDOK, "T333");
    ui_test::MoveFocus(Item(d, IDC_VALUE));
    ui_test::MoveFocus(Item(d, IDC_NAME));
    EXPECT_EQ(TextOf(d, IDC_VALUE), "1");
    Click(d, IDC_PERIOD_MODE);
    Choose(d, IDC_VALUE_UNIT, 4);
    SetText(d, IDC_VALUE, "20");
    boxes.Expect(IDOK, "T334");
    ui_test::MoveFocus(Item(d, IDC_VALUE));
    ui_test::MoveFocus(Item(d, IDC_NAME));
    // A period of 20 at unit 4 brings T334 and is raised to 25, which the record below keeps as
    // period 25, periodunit 4.
    EXPECT_EQ(TextOf(d, IDC_VALUE), "25");
    boxes.Expect(IDOK, "T331");
    SetText(d, IDC_AMPLITUDE, "2a");
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "6");
    boxes.Expect(IDOK, "T316");
    SetText(d, IDC_AMPLITUDE, "25");
    // The value 25 exceeds 20 Vpp, so it brings T316 and is clamped to 20.
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "20");
    Choose(d, IDC_AMPLITUDE_UNIT, 1);  // 20 mVpp is within 4 .. 20000
    Click(d, IDC_OK);
  });
  // None of the refusals added a record, so only the final accepted one follows "taken".
  ASSERT_EQ(g_WaveArray.GetSize(), 2);
  EXPECT_EQ(g_WaveArray[1].span, 20.0);
  EXPECT_EQ(g_WaveArray[1].spanunit, 1);
  EXPECT_EQ(g_WaveArray[1].period, 25.0);
  EXPECT_EQ(g_WaveArray[1].periodunit, 4);
}

// Another amplitude unit that puts the amplitude outside 4 mVpp .. 20 Vpp
// says so and leaves the lowest amplitude in the new unit.
TEST_F(NewWaveDialogTest, ChangingTheAmplitudeUnitResetsAnAmplitudeOutOfItsRange) {
  Run([&](HWND d) {
    Choose(d, IDC_AMPLITUDE_UNIT, 1);
    SetText(d, IDC_AMPLITUDE, "100");  // 100 mVpp
    // T316 is queued before the unit change because the change itself, which turns 100 into 100
    // Vpp, raises the box. The amplitude is then reset to 0.004 in Vpp.
    boxes.Expect(IDOK, "T316");
    Choose(d, IDC_AMPLITUDE_UNIT, 0);  // 100 Vpp
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "0.004");
    // Going back to mVpp makes 0.004 too small, so T329 appears and the amplitude becomes 4 mVpp.
    boxes.Expect(IDOK, "T329");
    Choose(d, IDC_AMPLITUDE_UNIT, 1);  // 0.004 mVpp
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "4");
    Choose(d, IDC_AMPLITUDE_UNIT, 0);  // 4 Vpp: within the range, kept
    EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), "4");
    Click(d, IDC_CANCEL_BUTTON);  // cancel
  });
  // Only two boxes appear. The final switch to 4 Vpp is in range and stays silent.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"T316", "T329"}));
}

// Enter while the value field has the focus leaves nothing unchecked: a
// value refused on leaving the field is refused the same way, and no
// waveform is made of it.
TEST_F(NewWaveDialogTest, EnterInTheValueFieldChecksItsRangeAsLeavingItDoes) {
  Run([&](HWND d) {
    struct Row {
      int unit;
      const char* typed;
      const char* message;
    };
    // Row 1 types 0 kHz, which brings T332. Row 2 types 5000 at unit 4, which brings T333. Each is
    // typed after focus is already in the field.
    for (const Row& row : {Row{3, "0", "T332"}, Row{4, "5000", "T333"}}) {
      SCOPED_TRACE(row.typed);
      Choose(d, IDC_VALUE_UNIT, row.unit);
      ui_test::MoveFocus(Item(d, IDC_VALUE));
      SetText(d, IDC_VALUE, row.typed);
      boxes.Expect(IDOK, row.message);
      // Enter runs the same check as leaving the field. The dialog stays open, the value returns
      // to "1", and no record is made.
      ui_test::PressKey(Item(d, IDC_VALUE), Qt::Key_Return);
      EXPECT_FALSE(DialogHasEnded(d));
      EXPECT_EQ(TextOf(d, IDC_VALUE), "1");
      EXPECT_EQ(g_WaveArray.GetSize(), 0);
    }
    // The value is now the restored 1 at unit 4, so Enter is accepted and ends the dialog with a
    // record of freq 1.0 at frequnit 4 and period 1000.0.
    ui_test::PressKey(Item(d, IDC_VALUE), Qt::Key_Return);  // 1 MHz now
  });
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"T332", "T333"}));
  ASSERT_EQ(g_WaveArray.GetSize(), 1);
  EXPECT_EQ(g_WaveArray[0].freq, 1.0);
  EXPECT_EQ(g_WaveArray[0].frequnit, 4);
  EXPECT_EQ(g_WaveArray[0].period, 1000.0);
}

// Enter in the amplitude field runs its lower-limit check as leaving it
// does: 0.001 Vpp or 1 mVpp is refused and set to the lowest amplitude.
TEST_F(NewWaveDialogTest, EnterInTheAmplitudeFieldChecksItsLowerLimit) {
  Run([&](HWND d) {
    struct Row {
      int unit;
      const char* typed;
      const char* lowest;
    };
    for (const Row& row : {Row{0, "0.001", "0.002"}, Row{1, "1", "2"}}) {
      SCOPED_TRACE(row.typed);
      // Ten is first set in the old unit so that the unit change itself raises no box before the
      // tested value is typed.
      SetText(d, IDC_AMPLITUDE, "10");  // within the range of either unit
      Choose(d, IDC_AMPLITUDE_UNIT, row.unit);
      ui_test::MoveFocus(Item(d, IDC_AMPLITUDE));
      SetText(d, IDC_AMPLITUDE, row.typed);
      boxes.Expect(IDOK, "T329");
      ui_test::PressKey(Item(d, IDC_AMPLITUDE), Qt::Key_Return);
      EXPECT_FALSE(DialogHasEnded(d));
      // The refused amplitude is replaced by 0.002 in Vpp or 2 in mVpp.
      EXPECT_EQ(TextOf(d, IDC_AMPLITUDE), row.lowest);
      EXPECT_EQ(g_WaveArray.GetSize(), 0);
    }
    // The remaining 2 mVpp passes the check, so Enter accepts it and the record holds span 2 at
    // spanunit 1.
    ui_test::PressKey(Item(d, IDC_AMPLITUDE), Qt::Key_Return);  // 2 mVpp now
  });
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"T329", "T329"}));
  ASSERT_EQ(g_WaveArray.GetSize(), 1);
  EXPECT_EQ(g_WaveArray[0].span, 2.0);
  EXPECT_EQ(g_WaveArray[0].spanunit, 1);
}

}  // namespace
}  // namespace new_wave_dialog
