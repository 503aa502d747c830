#include "shell/frame/AboutDlg.h"

#include "shell/base/ResourceIds.h"

namespace {
constexpr int kOkButton = 1163;
constexpr int kProductText = 1296;
constexpr int kVersionText = 1305;
constexpr int kProductTexts[] = {kProductText, kVersionText};
}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_CLOSE()
ON_BN_CLICKED(kOkButton, OnOK)
ON_COMMAND(ID_LANGUAGE_CHINESE_OLD, OnNothing)
ON_BN_CLICKED(kVersionText, OnNothing)
END_MESSAGE_MAP()

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText("About Pelmoran");
  for (int id : kProductTexts) {
    CWnd* control = GetDlgItem(id);
    if (!control) continue;
    CString text = control->GetWindowTextString();
    text.Replace("Dunmorra", "Pelmoran");
    control->SetWindowText(text);
  }
  return TRUE;
}
