#include "shell/frame/ChildFrame.h"

#include "platform/services/Texts.h"
#include "platform/window/MessageBox.h"
#include "platform/window/View.h"
#include "platform/window/WinApp.h"
#include "shell/base/ActiveChild.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveCollections.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style = (cs.style & ~FWS_ADDTOTITLE) | WS_THICKFRAME;
  return CMDIChildWnd::PreCreateWindow(cs);
}

// Publishes the active waveform's own modes (kinds 0 to 3), its cursors
// (kind 4) and whether the edit commands apply, for whichever window is
// active now. A window losing the activation to another leaves that to the
// other: its view has not yet published the waveform's span and length, and
// its cursors' times would be read on this window's axis.
void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
  CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
  if (!activate && activated) return;
  const int index = waveform::FindWaveIndex(shell::ActiveChildTitle());
  if (index < 0) return;
  const CWaveData& wave = g_WaveArray[index];
  const bool states[] = {wave.freehand, wave.hline, wave.vline, wave.twopoint, wave.cursorson};
  for (int kind = 0; kind < 5; ++kind)
    shell::SendToMainWindow(WM_DRAWMODE_STATE, states[kind], kind);
  shell::SendToMainWindow(WM_EDIT_ENABLE, wave.cursorson);
}

CString CChildFrame::Caption() const {
  CString title = GetWindowTextString();
  title.Trim(' ');
  return title;
}

bool CChildFrame::AskToSave() {
  g_nSaveAnswer = -1;
  const CString title = Caption();
  shell::SendToMainWindow(WM_WAVE_ACTIVATE);
  const int index = waveform::FindWaveIndex(title);
  if (index < 0 || g_WaveArray[index].saved) return true;
  const CString prompt = services::TextOf(kMsgSavePrompt) + " " + title + " ?";
  switch (::MessageBox(m_hWnd, prompt, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO: g_nSaveAnswer = 7; return true;
    case IDYES:
      if (CView* view = GetActiveView()) view->SendMessage(WM_FILE_SAVE);
      // A save nobody answered counts as not done: the waveform stays.
      if (g_nSaveAnswer == 2 || g_nSaveAnswer == -1) {
        g_nSaveAnswer = 2;
        return false;
      }
      return true;
    default: g_nSaveAnswer = 2; return false;
  }
}

void CChildFrame::OnClose() {
  if (!AskToSave()) return;
  // The first save of a waveform renames it after its file, and the
  // caption with it: the record goes by the caption's name now.
  RemoveWave(Caption());
  if (g_nSaveAnswer == 7) shell::SendToMainWindow(WM_MENU_UPDATE);
  CMDIChildWnd::OnClose();
}

void CChildFrame::RemoveWave(const CString& title) {
  const int index = waveform::FindWaveIndex(title);
  if (index >= 0) g_WaveArray.RemoveAt(index);
  if (g_WaveArray.GetSize() == 0) {
    g_bWaveOpen = false;
    shell::SendToMainWindow(WM_DRAWMODE_STATE, 0, 4);  // no cursor of a closed window stays shown
  }
}
