/*
 * Implements the behaviour shared by tool dialogs. OnCommand sends Enter and the commit button to
 * OnCommit, but only while that button is enabled. It swallows Esc, and the cancel button or
 * closing the window ends the dialog with IDCANCEL. OnDestroy calls ReleaseWork before the base
 * cleanup. The rest are small control helpers for derived dialogs: enabling, showing, combo-box
 * selection and filling, reading texts, and amplitude limit checks that reset the field and show a
 * message.
 */
#include "tools/ToolDialog.h"

#include "platform/window/Controls.h"
#include "tools/ToolSupport.h"
#include "shell/base/Translator.h"
#include "waveform/MessageIds.h"

#include <string>

BEGIN_MESSAGE_MAP(CToolDialog, CDialog)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CToolDialog::OnInitDialog() {
  // The base initialisation runs first so the controls exist before their texts are translated.
  CDialog::OnInitDialog();
  TranslateControls();
  return TRUE;
}

void CToolDialog::TranslateControls() { g_Translator.TranslateDialog(m_hWnd, m_nIDTemplate); }

BOOL CToolDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDCANCEL) return TRUE;  // Esc does nothing
  // IDOK arrives for Enter as well. While the commit button is disabled, the command is consumed
  // and nothing happens.
  if (id == IDOK || (id == m_commitId && code == BN_CLICKED)) {
    if (IsEnabled(m_commitId)) OnCommit();
    return TRUE;
  }
  if (id == m_cancelId && code == BN_CLICKED) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CToolDialog::OnClose() { EndDialog(IDCANCEL); }

void CToolDialog::OnDestroy() {
  // ReleaseWork runs on every way out, before the base destroys the window.
  ReleaseWork();
  CDialog::OnDestroy();
}

void CToolDialog::Enable(int id, bool enable) {
  // An id with no control is ignored.
  if (HWND h = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(h, enable);
}

void CToolDialog::Show(int id, bool show) {
  if (HWND h = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(h, show ? SW_SHOW : SW_HIDE);
}

bool CToolDialog::IsEnabled(int id) const {
  HWND h = ::GetDlgItem(m_hWnd, id);
  return h && ::IsWindowEnabled(h);
}

int CToolDialog::CurSel(int id) const {
  // Returns CB_ERR (-1) when nothing is selected.
  return static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL));
}

void CToolDialog::SelectIndex(int id, int index) { SendDlgItemMessage(id, CB_SETCURSEL, index); }

void CToolDialog::FillList(int id, const char* const* texts, int count) {
  SendDlgItemMessage(id, CB_RESETCONTENT);
  for (int i = 0; i < count; ++i)
    SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
}

CString CToolDialog::ItemText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

CString CToolDialog::ListText(int id, int index) const {
  const auto length = SendDlgItemMessage(id, CB_GETLBTEXTLEN, index);
  // CB_ERR or an empty entry yields an empty string.
  if (length <= 0) return CString();
  std::string text(static_cast<size_t>(length), '\0');
  SendDlgItemMessage(id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}

void CToolDialog::RemoveTypedBlanks(int id) {
  CString text = ItemText(id);
  // The text is rewritten only when a blank is present, so ordinary typing keeps its caret.
  if (text.Find(' ') < 0) return;
  CEdit* edit = static_cast<CEdit*>(GetDlgItem(id));
  int start = 0, end = 0;
  edit->GetSel(start, end);
  text.Remove(' ');
  SetDlgItemText(id, text);
  // Stepping back one place matches a single blank typed just before the caret.
  edit->SetSel(start - 1, end - 1);
}

bool CToolDialog::LimitAmplitudeAbove(int id, bool vpp, double amplitude) {
  // Equal to the limit (20 or 20000) still passes.
  if (amplitude <= (vpp ? 20.0 : 20000.0)) return true;
  tools::ShowText(kMsgAmplitudeOutOfRange);
  SetDlgItemText(id, vpp ? "20" : "20000");
  return false;
}

bool CToolDialog::LimitAmplitudeBelow(int id, bool vpp, double amplitude) {
  // Equal to the floor (0.002 or 2) still passes.
  if (amplitude >= (vpp ? 0.002 : 2.0)) return true;
  tools::ShowText(kMsgAmplitudeTooSmall);
  SetDlgItemText(id, vpp ? "0.002" : "2");
  return false;
}
