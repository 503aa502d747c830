// The coordinate bar: its controls, the read-outs the main frame feeds it,
// the link-state picture and its buttons.
#include "shell/frame/CoordinateBar.h"

#include "controls/HostedControl.h"
#include "platform/window/CmdUI.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Gdi.h"
#include "shell/base/ActiveChild.h"
#include "shell/base/Translator.h"
#include "shell/frame/InstrumentCommands.h"
#include "waveform/DisplayMath.h"
#include "waveform/WaveCollections.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBaseDLG, CDialogBar)

BEGIN_MESSAGE_MAP(CBaseDLG, CDialogBar)
ON_MESSAGE(WM_INITDIALOG, OnInitBar)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_READ, OnReadButton)
ON_BN_CLICKED(IDC_SEND, OnSendButton)
ON_BN_CLICKED(IDC_STEP_TEST, OnStepTestButton)
ON_BN_CLICKED(IDC_BUTTON2, OnNothing)
ON_BN_CLICKED(IDC_LEFT_LABEL, OnNothing)
ON_UPDATE_COMMAND_UI(IDC_READ, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(IDC_STEP_TEST, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(IDC_SEND, OnUpdateSendButton)
END_MESSAGE_MAP()

namespace {
constexpr UINT kLinkOnBitmap = 202;
constexpr UINT kLinkOffBitmap = 201;

// A display position as a time: position / (d - 1) x the span as shown,
// d the display positions the period covers.
double TimeAt(double position, double timeLength, double timeSpan) {
  if (!(timeLength > 1)) return 0.0;
  return position / (timeLength - 1) * waveform::DisplayTimeSpan(timeSpan);
}
}  // namespace

CBaseDLG::CBaseDLG() = default;

CBaseDLG::~CBaseDLG() {
  // Frees the last bitmap that ShowLinkState loaded.
  if (m_linkBitmap) DeleteObject(m_linkBitmap);
}

void CBaseDLG::DoDataExchange(CDataExchange* dx) {
  CDialogBar::DoDataExchange(dx);
  DDX_Control(dx, IDC_LEFT_TIME, m_LeftTime);
  DDX_Control(dx, IDC_RIGHT_TIME, m_RightTime);
  DDX_Control(dx, IDC_CURSOR_X, m_CursorX);
  DDX_Control(dx, IDC_CURSOR_Y, m_CursorY);
  DDX_Control(dx, IDC_LEFT_VALUE, m_LeftValue);
  DDX_Control(dx, IDC_RIGHT_VALUE, m_RightValue);
  DDX_Control(dx, IDC_LINK, m_LinkPicture);
}

// The bar's initialisation: its texts, its controls bound, and the step
// test's button made zero-sized (and out of the tab order), so only its
// command reaches it.
LRESULT CBaseDLG::OnInitBar(WPARAM, LPARAM) {
  // The base class's own initialisation runs first, and only then are the controls translated and
  // bound.
  Default();
  TranslateControls();
  UpdateData(FALSE);
  if (CWnd* step = GetDlgItem(IDC_STEP_TEST)) {
    step->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    step->ModifyStyle(WS_TABSTOP, 0);
  }
  ConnectEditEvents();
  return TRUE;
}

void CBaseDLG::ConnectEditEvents() {
  auto advise = [this](CWnd& edit, auto mouseDown, auto valueChanged) -> DWORD {
    // An edit without a window is not advised and gets cookie 0, which OnDestroy then skips.
    if (!edit.m_hWnd) return 0;
    IDispatch* sink = hosted::NewEventSink(this, [=](DISPID event, DISPPARAMS&) {
      // Only mouse-down and value-changed events are passed on; every other event is ignored.
      if (event == hosted::kStockMouseDown) mouseDown();
      if (event == hosted::kValueChanged) valueChanged();
    });
    const DWORD cookie = hosted::AdviseControlEvents(edit.m_hWnd, sink);
    // This function drops its own reference to the sink once it is advised; the cookie is all that
    // is kept.
    sink->Release();
    return cookie;
  };
  m_leftCookie = advise(
      m_LeftTime, [this] { OnLeftEditMouseDown(); }, [this] { OnLeftEditValueChanged(); });
  m_rightCookie = advise(
      m_RightTime, [this] { OnRightEditMouseDown(); }, [this] { OnRightEditValueChanged(); });
}

void CBaseDLG::OnDestroy() {
  if (m_leftCookie && m_LeftTime.m_hWnd)
    hosted::UnadviseControlEvents(m_LeftTime.m_hWnd, m_leftCookie);
  if (m_rightCookie && m_RightTime.m_hWnd)
    hosted::UnadviseControlEvents(m_RightTime.m_hWnd, m_rightCookie);
  // The cookies are zeroed so that a second destroy unadvises nothing.
  m_leftCookie = m_rightCookie = 0;
  CWnd::OnDestroy();
}

void CBaseDLG::TranslateControls() { g_Translator.TranslateControls(m_hWnd); }

void CBaseDLG::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  UpdateDialogControls(target, disableIfNoHandler);
}

double CBaseDLG::ActiveTimeLength() const {
  // The active view's time axis, once it has said how long it is: after an
  // edit it may cover more or fewer display positions than there are.
  if (g_dTimeLength > 0) return g_dTimeLength;
  const int index = waveform::FindWaveIndex(shell::ActiveChildTitle());
  return index >= 0 ? g_WaveArray[index].displaylen : g_nPointCount;
}

double CBaseDLG::ActiveTimeSpan() const {
  const int index = waveform::FindWaveIndex(shell::ActiveChildTitle());
  if (index < 0) return 0.0;
  const CWaveData& wave = g_WaveArray[index];
  // The span is recomputed at each call from the period, the current time length and the display
  // length, so it follows edits that change the length.
  return waveform::WaveTimeSpan(wave.period, ActiveTimeLength(), wave.displaylen);
}

template <class Show>
void CBaseDLG::ShowUnclamped(Show show) {
  // The outer flag is saved and restored, so a nested call does not turn the clamps back on before
  // the outer call finishes.
  const bool outer = m_bShowingReadouts;
  m_bShowingReadouts = true;
  show();
  m_bShowingReadouts = outer;
}

void CBaseDLG::ShowCursorReadout(int cursor, int sampleIndex, double value, double timeSpan) {
  const double time = TimeAt(sampleIndex, ActiveTimeLength(), timeSpan);
  ShowUnclamped([&] {
    if (cursor == 0) {
      m_LeftTime.SetValue(time);
      m_LeftValue.SetValue(value);
      // The global cursor positions follow the read-outs; a cursor number other than 0 or 1
      // changes nothing.
      g_dCursor1X = sampleIndex;
    } else if (cursor == 1) {
      m_RightTime.SetValue(time);
      g_dCursor2X = sampleIndex;
      m_RightValue.SetValue(value);
    }
  });
}

void CBaseDLG::ShowZeros(std::initializer_list<SG::CSgNumEdit*> fields) {
  ShowUnclamped([fields] {
    for (SG::CSgNumEdit* field : fields) field->SetValue(0.0);
  });
}

void CBaseDLG::ShowWaveCursors(const CWaveData& wave) {
  if (!wave.cursorson) {
    ShowZeros({&m_LeftTime, &m_LeftValue, &m_RightTime, &m_RightValue});
    return;
  }
  // The index passed is the cursor position truncated, while the value is read at the exact cursor
  // position.
  ShowCursorReadout(0, static_cast<int>(wave.cursor1), waveform::DisplayValueAt(wave, wave.cursor1),
                    wave.period);
  ShowCursorReadout(1, static_cast<int>(wave.cursor2), waveform::DisplayValueAt(wave, wave.cursor2),
                    wave.period);
}

void CBaseDLG::ClearReadouts() {
  ShowZeros({&m_LeftTime, &m_LeftValue, &m_RightTime, &m_RightValue, &m_CursorX, &m_CursorY});
}

void CBaseDLG::ShowTrackReadout(double position, double value, int, double timeSpan) {
  const double time = TimeAt(position, ActiveTimeLength(), timeSpan);
  // The upper bound is at least 0, so std::clamp never gets an upper bound below its lower one; a
  // time of 12.5 on a span of 10 shows 10.
  m_CursorX.SetValue(std::clamp(time, 0.0, std::max(0.0, waveform::DisplayTimeSpan(timeSpan))));
  m_CursorY.SetValue(value);
}

void CBaseDLG::ShowLinkState(int connected) {
  // connected is compared with 1 exactly, so a value of 2 shows the unconnected picture.
  HBITMAP bitmap = LoadBitmap(nullptr, connected == 1 ? kLinkOnBitmap : kLinkOffBitmap);
  m_LinkPicture.ModifyStyle(0, SS_BITMAP | SS_CENTERIMAGE);
  m_LinkPicture.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  // The old bitmap is freed only after the control holds the new one.
  if (m_linkBitmap) DeleteObject(m_linkBitmap);
  m_linkBitmap = bitmap;
}

void CBaseDLG::OnReadButton() { frame::StartReadFromGenerator(); }
void CBaseDLG::OnSendButton() { frame::StartSendToGenerator(); }
void CBaseDLG::OnStepTestButton() { frame::RunStepTest(); }
void CBaseDLG::OnUpdateAlwaysEnabled(CCmdUI* ui) { ui->Enable(TRUE); }
// Send needs an open waveform, while read and the step test are always enabled.
void CBaseDLG::OnUpdateSendButton(CCmdUI* ui) { ui->Enable(g_bWaveOpen); }
