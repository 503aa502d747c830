// The main frame's side of the private messages: the active view it relays
// to, the windows it opens for new waveforms, and the read-outs, modes and
// status texts it shows.
#include "shell/frame/MainFrame.h"

#include "instrument/LinkState.h"
#include "platform/services/Texts.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Document.h"
#include "platform/window/View.h"
#include "platform/window/WinApp.h"
#include "shell/base/FileDialogFolder.h"
#include "shell/base/PrivateMessages.h"
#include "shell/base/ResourceIds.h"
#include "waveform/WaveCollections.h"

namespace {
constexpr int kStatusTextFirst = 184;
// The menu items of the drawing modes by their kind (0 free-hand, 1
// horizontal, 2 vertical, 3 two-point line) and the flags they set.
constexpr UINT kModeItems[] = {ID_DRAW_FREEHAND, ID_DRAW_HORIZONTAL_LINE, ID_DRAW_VERTICAL_LINE,
                               ID_DRAW_TWO_POINT_LINE};
bool* const kModeFlags[] = {&g_bDrawFreehand, &g_bDrawHLine, &g_bDrawVLine, &g_bDrawTwoPoint};
}  // namespace

// Takes the active MDI child's title and looks it up in the waveform store; with no active child
// the result is -1, and callers treat any negative result as no waveform.
int CMainFrame::FindActiveWave() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? waveform::FindWaveIndex(child->GetWindowTextString()) : -1;
}

CView* CMainFrame::ActiveWaveView() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveView() : nullptr;
}

// The send is synchronous, so the view has handled the message before this returns; with no active
// child the message is dropped.
void CMainFrame::RelayToActiveView(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CView* view = ActiveWaveView()) view->SendMessage(message, wParam, lParam);
}

// Opens a new untitled document through the first registered template only; the result is nullptr
// when there is no app, document manager or template, or when the template's open fails.
CDocument* CMainFrame::OpenWaveWindow() {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pDocManager) return nullptr;
  POSITION pos = app->m_pDocManager->GetFirstDocTemplatePosition();
  CDocTemplate* tmpl = pos ? app->m_pDocManager->GetNextDocTemplate(pos) : nullptr;
  return tmpl ? tmpl->OpenDocumentFile(nullptr) : nullptr;
}

// wParam holds either one of the kWaveUpdate codes or an index into g_WaveArray; every branch ends
// by refreshing the menus and the frame title.
LRESULT CMainFrame::OnWaveUpdate(WPARAM wParam, LPARAM) {
  const int code = static_cast<int>(wParam);
  if (code == kWaveUpdateOpenWindow) {
    OpenWaveWindow();
  } else if (code == kWaveUpdateOpenAndReplot) {
    // The window opens before the relay so that its view is the active one that replots the newest
    // waveform.
    OpenWaveWindow();
    RelayToActiveView(WM_WAVE_UPDATE, kWaveUpdateReplotNewest);
  } else if (code == kWaveUpdateActiveChanged) {
    RelayToActiveView(WM_WAVE_UPDATE, kWaveUpdateReplotOwn);
  } else {
    // A waveform index: its window comes to the top, then the active view
    // hears of it (also when no window carries the name).
    if (code >= 0 && code < g_WaveArray.GetSize()) {
      const CString& name = g_WaveArray[code].wavename;
      // Walks the MDI client's children in Z order and stops at the first whose title equals the
      // waveform's name, even when that window is not an MDI child frame.
      for (HWND w = ::GetWindow(m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (::GetWindowTextString(w) != name.str()) continue;
        if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(w)))
          MDIActivate(child);
        break;
      }
    }
    // The index goes on unchanged, whether or not it was in range.
    RelayToActiveView(WM_WAVE_UPDATE, wParam);
  }
  TranslateMenus();
  UpdateFrameTitle();
  return 1;
}

// wParam points to the readout and lParam picks the cursor; the position is truncated, so a
// readout at 1000.7 shows as 1000, against the active waveform's period.
LRESULT CMainFrame::OnCursorReadout(WPARAM wParam, LPARAM lParam) {
  const auto* readout = reinterpret_cast<const CursorReadout*>(wParam);
  const int index = FindActiveWave();
  if (readout && index >= 0)
    m_wndCoordinateBar.ShowCursorReadout(static_cast<int>(lParam),
                                         static_cast<int>(readout->position), readout->value,
                                         g_WaveArray[index].period);
  return 1;
}

// The track readout arrives in lParam, not wParam; a null pointer leaves the bar as it was.
LRESULT CMainFrame::OnTrackReadout(WPARAM, LPARAM lParam) {
  if (const auto* track = reinterpret_cast<const TrackReadout*>(lParam))
    m_wndCoordinateBar.ShowTrackReadout(track->position, track->value, track->timeunit,
                                        track->timespan);
  return 1;
}

LRESULT CMainFrame::OnFileOpenMessage(WPARAM, LPARAM) {
  CFileDialog dialog(TRUE, "csv", ".csv", OFN_HIDEREADONLY,
                     "Comma Separated Values files (*.csv)|*.csv|Bin Files (*.bin)|*.bin|"
                     "dat Files (*.dat)|*.DAT||",
                     this);
  dialog.m_ofn.lpstrTitle = "Open File";
  // The dialog starts in the folder kept for the active waveform's file path, or, with no active
  // waveform, for an empty path.
  const int active = FindActiveWave();
  dialog.m_ofn.lpstrInitialDir =
      shell::FileDialogFolder(active >= 0 ? g_WaveArray[active].filepath : CString());
  // A cancelled dialog still reports success, and only a path that was chosen is remembered as the
  // folder for next time.
  if (dialog.DoModal() != IDOK) return 1;
  shell::KeepFileDialogFolder(dialog.GetPathName());
  return OpenWaveFile(dialog.GetPathName()) ? 1 : 0;
}

// lParam selects the case: 0 to 3 match kModeItems and kModeFlags by index, and wParam says
// whether that mode is on.
LRESULT CMainFrame::OnDrawModeState(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(lParam);
  if (kind >= 0 && kind < 4) {
    CheckItem(kModeItems[kind], wParam != 0);
    *kModeFlags[kind] = wParam != 0;
  } else if (kind == 4) {
    // The bar follows the active waveform's own cursors, shown or not; with
    // no waveform left it shows nothing at all.
    if (const int index = FindActiveWave(); index >= 0)
      m_wndCoordinateBar.ShowWaveCursors(g_WaveArray[index]);
    else if (g_WaveArray.GetSize() == 0)
      m_wndCoordinateBar.ClearReadouts();
  }
  return 1;
}

LRESULT CMainFrame::OnCursorLineMessage(WPARAM, LPARAM) {
  OnCursorLine();
  return 1;
}

// wParam is unsigned, so only 0 to 3 pass; they choose the texts from kStatusTextFirst through
// kStatusTextFirst + 3, shown in pane 1.
LRESULT CMainFrame::OnStatusText(WPARAM wParam, LPARAM) {
  if (wParam <= 3)
    m_wndStatusBar.SetPaneText(1, services::TextOf(kStatusTextFirst + static_cast<int>(wParam)));
  return 1;
}

LRESULT CMainFrame::OnEditEnable(WPARAM wParam, LPARAM) {
  g_bEditEnable = wParam != 0;
  // The menu bar is redrawn so the edit commands reflect the new g_bEditEnable at once.
  DrawMenuBar();
  UpdateFrameTitle();
  return 1;
}

LRESULT CMainFrame::OnLinkState(WPARAM, LPARAM) {
  // Sends the bar 1 when the instrument is connected and 0 when it is not.
  m_wndCoordinateBar.ShowLinkState(g_InstrumentConnected ? 1 : 0);
  return 1;
}

LRESULT CMainFrame::OnMenuUpdate(WPARAM, LPARAM) {
  TranslateMenus();
  UpdateFrameTitle();
  return 1;
}
