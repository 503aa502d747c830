#include "shell/frame/AboutDlg.h"

#include "shell/base/ResourceIds.h"

namespace {
// The texts that name the product; template 100 has no control 1296, whose
// text reads as empty and is written back to nothing.
constexpr int kProductText = 1296;
constexpr int kProductTexts[] = {kProductText, CAboutDlg::IDC_VERSION};
}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_CLOSE()
ON_BN_CLICKED(IDC_OK, OnOK)
ON_COMMAND(ID_LANGUAGE_CHINESE_OLD, OnNothing)
ON_BN_CLICKED(IDC_VERSION, OnNothing)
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
