// The main frame at the end of the desktop session: the query asks each
// changed waveform's save prompt, the one Exit asks, without closing
// anything (the logout may still be cancelled, here or by another program);
// the end releases what Exit releases and closes without asking.
#include "shell/frame/MainFrame.h"

#include "platform/window/WinApp.h"
#include "shell/frame/ChildFrame.h"
#include "waveform/WaveCollections.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// The waveform windows as they stand before any is activated: the active
// one first, as Exit asks, then the others.
std::vector<HWND> WaveWindows(const CMDIFrameWnd& frame) {
  std::vector<HWND> windows;
  if (CMDIChildWnd* active = frame.MDIGetActive()) windows.push_back(active->m_hWnd);
  for (HWND w = ::GetWindow(frame.m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
    if (windows.empty() || w != windows.front()) windows.push_back(w);
  return windows;
}

bool AnyUnsaved() {
  for (int i = 0; i < g_WaveArray.GetSize(); ++i)
    if (!g_WaveArray[i].saved) return true;
  return false;
}
}  // namespace

BOOL CMainFrame::OnQueryEndSession() {
  m_givenUp.clear();
  const MSG* query = AfxGetCurrentMessage();
  // No one may be asked: nothing is written, and the answer says whether
  // anything is left unsaved.
  if (query && (query->lParam & ENDSESSION_CRITICAL)) return AnyUnsaved() ? FALSE : TRUE;
  for (HWND window : WaveWindows(*this)) {
    auto* child = dynamic_cast<CChildFrame*>(CWnd::FromHandlePermanent(window));
    if (!child || !::IsWindow(window)) continue;
    CString title = child->GetWindowTextString();
    const int index = waveform::FindWaveIndex(title.Trim(' '));
    if (index < 0 || g_WaveArray[index].saved) continue;
    MDIActivate(child);  // the user sees the waveform asked about
    if (!child->AskToSave()) return FALSE;
    if (g_nSaveAnswer == IDNO) m_givenUp.push_back(g_WaveArray[index].wavename);
  }
  return TRUE;
}

void CMainFrame::OnEndSession(BOOL ending) {
  if (ending) {
    // Changes the user was not asked about go with the program: said where
    // the session keeps its programs' words.
    std::string lost;
    for (int i = 0; i < g_WaveArray.GetSize(); ++i) {
      const CWaveData& wave = g_WaveArray[i];
      if (wave.saved ||
          std::find(m_givenUp.begin(), m_givenUp.end(), wave.wavename) != m_givenUp.end())
        continue;
      lost += (lost.empty() ? "" : ", ") + std::string(wave.wavename.GetString());
    }
    if (!lost.empty())
      std::fprintf(stderr,
                   "pelmoran: the desktop session ended without asking; the changes to %s were "
                   "not saved\n",
                   lost.c_str());
    ReleaseAtEnd();
  }
  CMDIFrameWnd::OnEndSession(ending);
}
