// The coordinate bar as the user works it: read-outs of the active
// waveform, the clamps of the two time edits, Enter moving the cursor last
// pressed, the buttons' keys and states, and the link-state picture.
#include "shell/frame/tests/FrameFixture.h"

#include "controls/HostedControl.h"
#include "instrument/LinkState.h"
#include "platform/window/Gdi.h"
#include "platform/window/Resources.h"
#include "waveform/DisplayMath.h"
#include "shell/base/PrivateMessages.h"

#include <cmath>

namespace shell_test {
namespace {

class CoordinateBar : public FrameTest {
 protected:
  CBaseDLG& Bar() { return frame->m_wndCoordinateBar; }
  HWND Item(int id) { return ::GetDlgItem(Bar().m_hWnd, id); }
  // Types a time over an edit's text and moves on, as the user does.
  void Type(int id, const char* text) {
    ui_test::MoveFocus(Item(id));
    TypeOver(id, text);
    ui_test::MoveFocus(Item(CBaseDLG::IDC_CURSOR_X));
    ui_test::Pump();
  }
  // Opens a waveform whose period (ms) and display length are given.
  void TypeOver(int id, const char* text) {
    ui_test::PressKey(Item(id), Qt::Key_A, Qt::ControlModifier);
    ui_test::TypeText(Item(id), text);
  }
  int OpenTimed(const char* name, int samples, double period) {
    const int index = OpenWave(name, samples);
    g_WaveArray[index].period = period;
    return index;
  }
};

// The read-outs divide by the active waveform's display length, and a
// period of 1000 or more is shown in the next unit.
TEST_F(CoordinateBar, ReadOutsUseTheActiveWaveformAndTheShownUnit) {
  OpenTimed("Active", 2001, 2000.0);
  OpenTimed("Newest", 101, 5.0);
  WindowOf("Active")->MDIActivate();
  ui_test::Pump();
  CursorReadout readout{1000.7, 2000.0, 0.25};
  frame->SendMessage(WM_CURSOR_READOUT, reinterpret_cast<WPARAM>(&readout), 1);
  EXPECT_DOUBLE_EQ(Bar().m_RightTime.GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(Bar().m_RightValue.GetValue(), 0.25);
  EXPECT_EQ(g_dCursor2X, 1000.0);
  readout.position = 500;
  frame->SendMessage(WM_CURSOR_READOUT, reinterpret_cast<WPARAM>(&readout), 0);
  EXPECT_DOUBLE_EQ(Bar().m_LeftTime.GetValue(), 0.5);
  EXPECT_EQ(g_dCursor1X, 500.0);
  TrackReadout track{2000.0, -1.5, 1, 2000.0};
  frame->SendMessage(WM_TRACK_READOUT, 0, reinterpret_cast<LPARAM>(&track));
  EXPECT_DOUBLE_EQ(Bar().m_CursorX.GetValue(), 2.0);
  EXPECT_DOUBLE_EQ(Bar().m_CursorY.GetValue(), -1.5);
  // The waveform's own cursors, when its window reports them shown: their
  // times and the samples under them.
  CWaveData& active = g_WaveArray[0];
  active.cursorson = true;
  active.cursor1 = 400;
  active.cursor2 = 1600;
  active.showdata[400] = 4.75f;
  active.showdata[1600] = -3.0f;
  frame->SendMessage(WM_DRAWMODE_STATE, 1, 4);
  EXPECT_DOUBLE_EQ(Bar().m_LeftTime.GetValue(), 0.4);
  EXPECT_DOUBLE_EQ(Bar().m_RightTime.GetValue(), 1.6);
  EXPECT_DOUBLE_EQ(Bar().m_LeftValue.GetValue(), 4.75);
  EXPECT_DOUBLE_EQ(Bar().m_RightValue.GetValue(), -3.0);
}

// A window that becomes active puts its own cursors into the bar: their
// times and the values under them, or, with its cursors hidden, nothing
// of the window that was active before.
TEST_F(CoordinateBar, AWindowBecomingActiveShowsItsOwnCursorsOrNone) {
  auto sine = [](CWaveData& wave, double amplitude) {
    for (unsigned i = 0; i < wave.thedata.GetSize(); ++i)
      wave.thedata[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * i / 1000.0));
    waveform::DisplayDecimation(wave);
  };
  const int shown = OpenTimed("Shown", 1001, 1.0);
  const int hidden = OpenTimed("Hidden", 1001, 1.0);
  sine(g_WaveArray[shown], 5.0);
  sine(g_WaveArray[hidden], 2.0);
  CWaveData& wave = g_WaveArray[shown];
  wave.cursorson = true;
  wave.cursor1 = 250;  // the crest, +5 V
  wave.cursor2 = 900;  // about -2.94 V
  WindowOf("Shown")->MDIActivate();
  ui_test::Pump();
  EXPECT_DOUBLE_EQ(Bar().m_LeftTime.GetValue(), 0.25);
  EXPECT_DOUBLE_EQ(Bar().m_RightTime.GetValue(), 0.9);
  EXPECT_FLOAT_EQ(static_cast<float>(Bar().m_LeftValue.GetValue()), wave.thedata[250]);
  EXPECT_NEAR(Bar().m_LeftValue.GetValue(), 5.0, 1e-6);
  EXPECT_FLOAT_EQ(static_cast<float>(Bar().m_RightValue.GetValue()), wave.thedata[900]);
  EXPECT_NEAR(Bar().m_RightValue.GetValue(), -2.94, 0.01);

  WindowOf("Hidden")->MDIActivate();
  ui_test::Pump();
  for (const SG::CSgNumEdit* field :
       {&Bar().m_LeftTime, &Bar().m_RightTime, &Bar().m_LeftValue, &Bar().m_RightValue})
    EXPECT_EQ(field->GetValue(), 0.0);
}

// The cross-hair's time stays on the axis, whatever position reaches the
// bar: a view that reports beyond the display shows the end of the span.
TEST_F(CoordinateBar, TheCrossHairTimeStaysWithinTheSpan) {
  OpenTimed("Wave1", 1001, 1.0);
  const std::pair<double, double> rows[] = {{500, 0.5}, {1000, 1.0}, {4956, 1.0}, {-3, 0.0}};
  for (const auto& [position, time] : rows) {
    TrackReadout track{position, 0.5, 2, 1.0};
    frame->SendMessage(WM_TRACK_READOUT, 0, reinterpret_cast<LPARAM>(&track));
    EXPECT_DOUBLE_EQ(Bar().m_CursorX.GetValue(), time) << position;
  }
}

TEST_F(CoordinateBar, TheTimeEditsStayWithinEachOtherAndTheWaveform) {
  OpenTimed("Wave1", 1001, 10.0);
  struct Row {
    int edit;
    const char* typed;
    double left, right;  // what the two edits show afterwards
  };
  const Row rows[] = {
      {CBaseDLG::IDC_LEFT_TIME, "7", 7, 0},   // the right edit holds 0: no upper limit
      {CBaseDLG::IDC_LEFT_TIME, "-1", 0, 0},  // below 0
      {CBaseDLG::IDC_RIGHT_TIME, "4", 0, 4},
      {CBaseDLG::IDC_LEFT_TIME, "6", 4, 4},  // above the right edit
      {CBaseDLG::IDC_LEFT_TIME, "1.5", 1.5, 4},
      {CBaseDLG::IDC_RIGHT_TIME, "1", 1.5, 1.5},  // below the left edit
      {CBaseDLG::IDC_RIGHT_TIME, "25", 1.5, 10},  // beyond the waveform
  };
  for (const Row& row : rows) {
    Type(row.edit, row.typed);
    EXPECT_DOUBLE_EQ(Bar().m_LeftTime.GetValue(), row.left) << row.typed;
    EXPECT_DOUBLE_EQ(Bar().m_RightTime.GetValue(), row.right) << row.typed;
  }
}

// A handler of a time edit's event that ends the main window the bar is
// in leaves the frame, and the bar it holds, until the handler returns: the
// bar's sinks are made for the bar. The value is set from outside any
// message of the bar's, as another window sets it, so nothing else holds the
// bar; the left edit's handler clamps it to the right time, and a listener
// on that second change closes the frame from inside the handler.
TEST_F(CoordinateBar, AFrameClosedFromTheBarsEventStaysUntilItsHandlerReturns) {
  OpenTimed("Wave1", 1001, 10.0);
  Bar().m_RightTime.SetValue(3.0);
  bool closed = false, frameKept = false;
  IDispatch* listener = hosted::NewEventSink(nullptr, [&](DISPID event, DISPPARAMS& p) {
    if (event != hosted::kValueChanged || closed) return;
    if (hosted::EventArgument(p, 0).pvarVal->dblVal != 3.0) return;
    closed = true;
    frame->DestroyWindow();
    frameKept = app.m_pMainWnd == frame;
  });
  hosted::AdviseControlEvents(Bar().m_LeftTime.m_hWnd, listener);
  listener->Release();
  Bar().m_LeftTime.SetValue(5.0);
  ASSERT_TRUE(closed) << "the left time was not clamped";
  EXPECT_TRUE(frameKept) << "the frame went inside the bar's handler";
  EXPECT_EQ(app.m_pMainWnd, nullptr) << "the frame outlived the bar's handler";
}

// A left time then a right time typed into empty fields, each beyond the
// other's limit or within it: the fields settle at once (each at most
// clamped once) with no waveform open and with one of 10 ms.
TEST_F(CoordinateBar, TypedPairsSettleWithinTheirLimits) {
  struct Row {
    bool wave;
    const char* left;
    const char* right;
    double shownLeft, shownRight;
  };
  const Row rows[] = {
      {false, "5", "3", 5, 0},   // no waveform: a span of 0 holds the right time
      {false, "0", "3", 0, 0},
      {true, "15", "3", 15, 10},  // the left time beyond the span: the right one ends at it
      {true, "15", "12", 15, 10},
      {true, "5", "3", 5, 5},     // below the left time
      {true, "5", "7", 5, 7},
      {true, "-2", "40", 0, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.left << " then " << row.right
                                    << (row.wave ? " on 10 ms" : " with no waveform"));
    if (row.wave && g_WaveArray.GetSize() == 0) OpenTimed("Wave1", 1001, 10.0);
    Bar().ClearReadouts();
    Type(CBaseDLG::IDC_LEFT_TIME, row.left);
    Type(CBaseDLG::IDC_RIGHT_TIME, row.right);
    EXPECT_DOUBLE_EQ(Bar().m_LeftTime.GetValue(), row.shownLeft);
    EXPECT_DOUBLE_EQ(Bar().m_RightTime.GetValue(), row.shownRight);
  }
}

// Enter moves the cursor of the edit pressed last, once a key press, with
// its display position stored; before either was pressed it moves none.
TEST_F(CoordinateBar, EnterMovesTheCursorOfTheEditPressedLastOnce) {
  OpenTimed("Wave1", 1001, 10.0);
  Type(CBaseDLG::IDC_RIGHT_TIME, "8");
  ViewLog().clear();
  ui_test::PressKey(Item(CBaseDLG::IDC_LEFT_TIME), Qt::Key_Return);
  EXPECT_TRUE(Heard(WM_SET_CURSOR_POS).empty());

  ui_test::ClickCenter(Item(CBaseDLG::IDC_LEFT_TIME));
  EXPECT_TRUE(Bar().LeftEditActive());
  TypeOver(CBaseDLG::IDC_LEFT_TIME, "2.5");
  ui_test::PressKey(Item(CBaseDLG::IDC_LEFT_TIME), Qt::Key_Return);
  ui_test::Pump();
  ASSERT_EQ(Heard(WM_SET_CURSOR_POS).size(), 1u);
  EXPECT_EQ(Heard(WM_SET_CURSOR_POS)[0].time, 2.5);
  EXPECT_EQ(Heard(WM_SET_CURSOR_POS)[0].lParam, 0);
  // Display units, where the view places the cursor: 2.5 of 10 ms over 1001.
  EXPECT_DOUBLE_EQ(g_dCursor1X, 250.25);

  ViewLog().clear();
  ui_test::ClickCenter(Item(CBaseDLG::IDC_RIGHT_TIME));
  TypeOver(CBaseDLG::IDC_RIGHT_TIME, "30");
  ui_test::PressKey(Item(CBaseDLG::IDC_RIGHT_TIME), Qt::Key_Return);
  ui_test::Pump();
  ASSERT_EQ(Heard(WM_SET_CURSOR_POS).size(), 1u);
  EXPECT_EQ(Heard(WM_SET_CURSOR_POS)[0].time, 10.0);  // within the waveform
  EXPECT_EQ(Heard(WM_SET_CURSOR_POS)[0].lParam, 1);
  EXPECT_DOUBLE_EQ(g_dCursor2X, 1000.0);  // the last display position
}

TEST_F(CoordinateBar, TheButtonsTakeTheirKeysAndFollowTheirStates) {
  HWND read = Item(CBaseDLG::IDC_READ);
  g_LinkDirection = 1;
  ui_test::MoveFocus(read);
  // Space presses Read: the connection dialog opens for a read.
  std::string opened;
  dialogs.Expect([&](HWND window) {
    opened = GetWindowTextString(window);
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ui_test::PressKey(read, Qt::Key_Space);
  ui_test::Pump();
  EXPECT_EQ(g_LinkDirection, 0);
  EXPECT_EQ(opened, "Connection");
  ui_test::PressKey(read, Qt::Key_Tab);
  ui_test::Pump();
  EXPECT_NE(GetFocus(), read);  // and Tab leaves it

  HWND step = Item(CBaseDLG::IDC_STEP_TEST);
  CRect rect;
  ::GetWindowRect(step, &rect);
  EXPECT_TRUE(rect.IsRectEmpty());
  EXPECT_EQ(GetWindowLongPtr(step, GWL_STYLE) & WS_TABSTOP, 0);

  app.OnIdle(0);
  EXPECT_FALSE(IsWindowEnabled(Item(CBaseDLG::IDC_SEND)));
  EXPECT_TRUE(IsWindowEnabled(read));
  EXPECT_TRUE(IsWindowEnabled(step));
  OpenWave("Wave1");
  app.OnIdle(0);
  EXPECT_TRUE(IsWindowEnabled(Item(CBaseDLG::IDC_SEND)));
}

// Send opens the connection dialog for a send; the hidden step-test button
// (reached by its command) opens the step-by-step test.
TEST_F(CoordinateBar, SendAndTheStepTestOpenTheirDialogs) {
  OpenWave("Wave1");
  const std::pair<int, const char*> kButtons[] = {{CBaseDLG::IDC_SEND, "Connection"},
                                                  {CBaseDLG::IDC_STEP_TEST, nullptr}};
  for (const auto& [id, caption] : kButtons) {
    std::string opened;
    dialogs.Expect([&opened](HWND window) {
      opened = GetWindowTextString(window);
      SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    g_LinkDirection = 0;
    Bar().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    ui_test::Pump();
    if (caption) {
      EXPECT_EQ(opened, caption);
      EXPECT_EQ(g_LinkDirection, 1);
    } else {
      EXPECT_FALSE(opened.empty());
    }
  }
}

TEST_F(CoordinateBar, TheLinkPictureFollowsTheConnectedFlag) {
  auto shown = [&] {
    auto* bitmap = reinterpret_cast<HBITMAP>(
        SendMessage(Item(CBaseDLG::IDC_LINK), STM_GETIMAGE, IMAGE_BITMAP, 0));
    return bitmap ? bitmap->image : QImage();
  };
  const QImage off = resources::Bitmap(201).convertToFormat(QImage::Format_RGB32);
  const QImage on = resources::Bitmap(202).convertToFormat(QImage::Format_RGB32);
  ASSERT_NE(off, on);
  EXPECT_EQ(shown(), off);
  g_InstrumentConnected = true;
  frame->SendMessage(WM_LINK_STATE);
  EXPECT_EQ(shown(), on);
  EXPECT_NE(GetWindowLongPtr(Item(CBaseDLG::IDC_LINK), GWL_STYLE) & SS_CENTERIMAGE, 0);
}

}  // namespace
}  // namespace shell_test
