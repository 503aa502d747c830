/*
 * Stands in for the application's frames around the waveform views. The main frame passes each
 * command message on to the active view unchanged and answers waveform updates by opening
 * documents or bringing a named window to the front. It logs every read-out, status, draw-mode and
 * edit-enable message a view sends up in `told`, and calls `onTold` after each one, and it mirrors
 * the flags into the globals. The child frame reports its waveform's modes to the main frame when
 * activated. On close it asks about saving and removes the waveform from `g_WaveArray`.
 */
#include "ViewFrames.h"

#include "platform/services/Services.h"
#include "platform/window/DataExchange.h"
#include "platform/window/View.h"
#include "platform/window/WinApp.h"
#include "waveform/WaveCollections.h"
#include "waveform/view/PelmoranDoc.h"
#include "waveform/view/PelmoranView.h"

#include <cmath>

// clang-format off
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
ON_MESSAGE(WM_VIEW_OPTION, OnRelay)
ON_MESSAGE(WM_SET_CURSOR_POS, OnRelay)
ON_MESSAGE(WM_ZOOM, OnRelay)
ON_MESSAGE(WM_DRAW_FREEHAND, OnRelay)
ON_MESSAGE(WM_DRAW_LINE, OnRelay)
ON_MESSAGE(WM_DRAW_POINTS, OnRelay)
ON_MESSAGE(WM_EDIT_OP, OnRelay)
ON_MESSAGE(WM_PRINT_PREVIEW, OnRelay)
ON_MESSAGE(WM_PRINT_WAVE, OnRelay)
ON_MESSAGE(WM_APPLY_EQUATION, OnRelay)
ON_MESSAGE(WM_FILE_SAVE, OnRelay)
ON_MESSAGE(WM_SMOOTH, OnRelay)
ON_MESSAGE(WM_UNDO_LAST_DRAW, OnRelay)
ON_MESSAGE(WM_WAVE_REPLOT, OnRelay)
ON_MESSAGE(WM_SET_COLORS, OnRelay)
ON_MESSAGE(WM_FILE_SAVEAS, OnRelay)
ON_MESSAGE(WM_SET_DRAWMODE, OnRelay)
ON_MESSAGE(WM_WAVE_ACTIVATE, OnRelay)
ON_MESSAGE(WM_SHOW_CURSORS, OnRelay)
ON_MESSAGE(WM_WAVE_UPDATE, OnWaveUpdate)
ON_MESSAGE(WM_CURSOR_READOUT, OnCursorReadout)
ON_MESSAGE(WM_TRACK_READOUT, OnTrackReadout)
ON_MESSAGE(WM_STATUS_TEXT, OnStatusText)
ON_MESSAGE(WM_DRAWMODE_STATE, OnDrawModeState)
ON_MESSAGE(WM_EDIT_ENABLE, OnEditEnable)
END_MESSAGE_MAP()
// clang-format on

std::vector<ToldFrame> CTestMainFrame::Told(UINT message) const {
  // Keeps only the records of one message, in the order they arrived.
  std::vector<ToldFrame> out;
  for (const ToldFrame& t : told)
    if (t.message == message) out.push_back(t);
  return out;
}

CPelmoranView* CTestMainFrame::ActiveView() {
  CFrameWnd* frame = GetActiveFrame();
  // With no child window active, `GetActiveFrame` returns the main frame itself, so there is no
  // view; a view of another class also yields null.
  return frame == this ? nullptr : dynamic_cast<CPelmoranView*>(frame->GetActiveView());
}

void CTestMainFrame::Record(UINT message, WPARAM wParam, LPARAM lParam) {
  ToldFrame t;
  t.message = message;
  t.wParam = wParam;
  t.lParam = lParam;
  // The cursor read-out arrives through wParam and the track read-out through lParam; each is
  // copied into the record, so later reads keep the values and not the pointer.
  if (message == WM_CURSOR_READOUT) t.cursor = *reinterpret_cast<const CursorReadout*>(wParam);
  if (message == WM_TRACK_READOUT) t.track = *reinterpret_cast<const TrackReadout*>(lParam);
  told.push_back(t);
  // The hook runs after the record is stored, so a handler that closes a window still leaves the
  // record in place.
  if (onTold) onTold(message);
}

// The relay: the same message, parameters unchanged, to the active view.
LRESULT CTestMainFrame::OnRelay(WPARAM wParam, LPARAM lParam) {
  // With no active waveform window the command is dropped, yet it still reports 1.
  if (CPelmoranView* view = ActiveView())
    view->SendMessage(AfxGetCurrentMessage()->message, wParam, lParam);
  return 1;
}

LRESULT CTestMainFrame::OnWaveUpdate(WPARAM wParam, LPARAM) {
  const int code = static_cast<int>(wParam);
  CDocTemplate* tmpl = nullptr;
  // Only the first document template is used; with none, the open codes open nothing.
  if (POSITION pos = AfxGetApp()->m_pDocManager->GetFirstDocTemplatePosition())
    tmpl = AfxGetApp()->m_pDocManager->GetNextDocTemplate(pos);
  // With the replot code, the newest waveform goes to the view that the new document has just made
  // active.
  if (code == kWaveUpdateOpenWindow || code == kWaveUpdateOpenAndReplot) {
    if (tmpl) tmpl->OpenDocumentFile(nullptr);
    if (code == kWaveUpdateOpenAndReplot)
      if (CPelmoranView* view = ActiveView())
        view->SendMessage(WM_WAVE_UPDATE, kWaveUpdateReplotNewest);
    return 1;
  }
  if (code == kWaveUpdateActiveChanged) {
    if (CPelmoranView* view = ActiveView()) view->SendMessage(WM_WAVE_UPDATE, kWaveUpdateReplotOwn);
    return 1;
  }
  // A waveform index: its window to the front, then the update to the active view.
  if (code >= 0 && code < g_WaveArray.GetSize())
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
      if (auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child));
          frame && frame->GetWindowTextString() == g_WaveArray[code].wavename)
        frame->MDIActivate();
  if (CPelmoranView* view = ActiveView()) view->SendMessage(WM_WAVE_UPDATE, wParam);
  return 1;
}

// The frame keeps the cursor positions, truncated, as the coordinate bar shows them.
LRESULT CTestMainFrame::OnCursorReadout(WPARAM wParam, LPARAM lParam) {
  Record(WM_CURSOR_READOUT, wParam, lParam);
  // The position is truncated, so 500000.6 is stored as 500000; lParam 0 sets cursor 1 and any
  // other value sets cursor 2.
  const double position = std::trunc(reinterpret_cast<const CursorReadout*>(wParam)->position);
  (lParam == 0 ? g_dCursor1X : g_dCursor2X) = position;
  return 1;
}

LRESULT CTestMainFrame::OnTrackReadout(WPARAM wParam, LPARAM lParam) {
  Record(WM_TRACK_READOUT, wParam, lParam);
  return 1;
}

LRESULT CTestMainFrame::OnStatusText(WPARAM wParam, LPARAM lParam) {
  Record(WM_STATUS_TEXT, wParam, lParam);
  return 1;
}

LRESULT CTestMainFrame::OnDrawModeState(WPARAM wParam, LPARAM lParam) {
  Record(WM_DRAWMODE_STATE, wParam, lParam);
  bool* const flags[] = {&g_bDrawFreehand, &g_bDrawHLine, &g_bDrawVLine, &g_bDrawTwoPoint};
  // Kinds 0 to 3 set the four drawing flags. Kind 4, which carries whether the cursors are shown,
  // and any out-of-range kind are only recorded.
  if (lParam >= 0 && lParam <= 3) *flags[lParam] = wParam != 0;
  return 1;
}

LRESULT CTestMainFrame::OnEditEnable(WPARAM wParam, LPARAM lParam) {
  Record(WM_EDIT_ENABLE, wParam, lParam);
  g_bEditEnable = wParam != 0;
  return 1;
}

int CTestChildFrame::live = 0;

IMPLEMENT_DYNCREATE(CTestChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChildFrame, CMDIChildWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

void CTestChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
  CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
  const int index = waveform::FindWaveIndex(GetWindowTextString());
  CWnd* main = AfxGetMainWnd();
  // The base activation runs first; the modes are sent only when the window gains focus and its
  // title names a waveform.
  if (!activate || index < 0 || !main) return;
  const CWaveData& wave = g_WaveArray[index];
  const bool modes[] = {wave.freehand, wave.hline, wave.vline, wave.twopoint, wave.cursorson};
  // Five WM_DRAWMODE_STATE messages, with the flag in wParam and the kind 0 to 4 in lParam,
  // followed by the edit-enable flag taken from whether the cursors are shown.
  for (int kind = 0; kind < 5; ++kind) main->SendMessage(WM_DRAWMODE_STATE, modes[kind], kind);
  main->SendMessage(WM_EDIT_ENABLE, wave.cursorson, 0);
}

void CTestChildFrame::OnClose() {
  // -1 means nothing was asked; 7 and 2 are the Win32 IDNO and IDCANCEL answers.
  g_nSaveAnswer = -1;
  const CString title = GetWindowTextString();
  int index = waveform::FindWaveIndex(title);
  auto remove = [&] {
    if (index < 0) return;
    g_WaveArray.RemoveAt(index);
    if (g_WaveArray.GetSize() == 0) g_bWaveOpen = false;
  };
  // A saved waveform, or a title that names no waveform, closes without asking.
  if (index >= 0 && !g_WaveArray[index].saved) {
    CString prompt(services::Current().Text(313).c_str());
    prompt += " " + title + " ?";
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDNO: g_nSaveAnswer = 7; break;
      case IDYES:
        if (CView* view = GetActiveView()) view->SendMessage(WM_FILE_SAVE, 0, 0);
        // When the save sets the answer to cancel, the window stays open and the waveform stays in
        // the array.
        if (g_nSaveAnswer == 2) return;
        index = waveform::FindWaveIndex(GetWindowTextString());  // a save may rename it
        break;
      default: g_nSaveAnswer = 2; return;
    }
  }
  // The waveform leaves the array before the base close destroys the window; emptying the array
  // clears `g_bWaveOpen`.
  remove();
  CMDIChildWnd::OnClose();
}

CMultiDocTemplate* NewWaveTemplate() {
  // Each new document gets a test child frame around a waveform view; the caller takes the new
  // template.
  return new CMultiDocTemplate(129, RUNTIME_CLASS(CPelmoranDoc), RUNTIME_CLASS(CTestChildFrame),
                               RUNTIME_CLASS(CPelmoranView));
}
