/*
 * A document and view that stand in for the real ones in shell tests. The view titles its frame
 * after the last waveform added. It logs each private message from WM_WAVE_UPDATE to
 * WM_MENU_UPDATE into a shared list and sets the shared flags some of these messages touch. Save
 * answers queued by a test are used up one per WM_FILE_SAVE.
 */
#include "shell/tests/StandInView.h"

#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"

namespace shell_test {

IMPLEMENT_DYNCREATE(CStandInDoc, CDocument)
IMPLEMENT_DYNCREATE(CStandInView, CView)

std::vector<ViewHeard>& ViewLog() {
  // These are function-local statics shared by every view, so entries last until a test clears
  // them.
  static std::vector<ViewHeard> log;
  return log;
}

std::deque<int>& SaveAnswers() {
  static std::deque<int> answers;
  return answers;
}

void CStandInView::OnInitialUpdate() {
  if (g_WaveArray.GetSize() > 0)
    GetParentFrame()->SetWindowText(g_WaveArray[g_WaveArray.GetSize() - 1].wavename);
}

int CStandInView::OwnWave() {
  return waveform::FindWaveIndex(GetParentFrame()->GetWindowTextString());
}

BOOL CStandInView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Messages outside this range go to CView unrecorded.
  if (message < WM_WAVE_UPDATE || message > WM_MENU_UPDATE)
    return CView::OnWndMsg(message, wParam, lParam, result);
  ViewHeard heard{GetParentFrame()->GetWindowTextString(), message, wParam, lParam};
  // For this message, wParam points to a double, and it is read only when non-null.
  if (message == WM_SET_CURSOR_POS && wParam) heard.time = *reinterpret_cast<double*>(wParam);
  // Colour indices 1 to 5 map to g_ColorsB[0] to [4]; other values leave the colour unset.
  if (message == WM_SET_COLORS && wParam >= 1 && wParam <= 5)
    heard.color = g_ColorsB[static_cast<int>(wParam) - 1];
  ViewLog().push_back(heard);
  const int own = OwnWave();
  if (message == WM_WAVE_ACTIVATE && own >= 0) g_nActiveWave = own;
  if (message == WM_WAVE_REPLOT) g_bWaveOpen = true;
  if (message == WM_FILE_SAVE) {
    // With an empty queue the answer is 1. Answer 1 marks the view's own waveform saved, if its
    // title names one.
    g_nSaveAnswer = SaveAnswers().empty() ? 1 : SaveAnswers().front();
    if (!SaveAnswers().empty()) SaveAnswers().pop_front();
    if (g_nSaveAnswer == 1 && own >= 0) g_WaveArray[own].saved = true;
  }
  *result = 1;
  return TRUE;
}

}  // namespace shell_test
