/*
 * Builds an in-memory dialog template listing window titles and runs it modally. SelectWindow
 * passes a Choice on its stack through the creation LPARAM. WM_INITDIALOG stores that pointer in
 * the dialog's user data, fills the list and selects the active title. OK copies the selected row
 * into the Choice before the dialog ends.
 */
#include "platform/window/SelectWindowDialog.h"

#include "platform/window/Dialogs.h"
#include "platform/window/ListView.h"
#include "platform/window/PlatformTexts.h"
#include "platform/window/TitleBar.h"

namespace window_detail {
namespace {
struct Choice {
  const std::vector<std::string>* titles;
  int active;
  int chosen = -1;
};

INT_PTR SelectWindowProc(HWND dialog, UINT msg, WPARAM w, LPARAM l) {
  // Read anew for each message; the user data is set only in WM_INITDIALOG, which therefore takes
  // the pointer from `l`.
  auto* choice = reinterpret_cast<Choice*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  HWND list = GetDlgItem(dialog, kSelectWindowList);
  switch (msg) {
    case WM_INITDIALOG: {
      choice = reinterpret_cast<Choice*>(l);
      SetWindowLongPtr(dialog, GWLP_USERDATA, l);
      RECT rc;
      GetClientRect(list, &rc);
      // One column as wide as the list beside its vertical scroll bar.
      listview::InsertColumn(list, 0, "", LVCFMT_LEFT, rc.right - GetSystemMetrics(SM_CXVSCROLL));
      for (int i = 0; i < static_cast<int>(choice->titles->size()); ++i)
        listview::InsertItem(list, i, QString::fromStdString((*choice->titles)[i]));
      if (choice->active >= 0)
        listview::SetItemState(list, choice->active, LVIS_SELECTED | LVIS_FOCUSED,
                               LVIS_SELECTED | LVIS_FOCUSED);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) {
        // NextItem from -1 gives the first selected row, or -1 when nothing is selected, which the
        // caller gets back as if cancelled.
        choice->chosen = listview::NextItem(list, -1, LVNI_SELECTED);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

DialogTemplate SelectWindowTemplate() {
  DialogTemplate tmpl;
  tmpl.caption = PlatformTextOf(PlatformText::SelectWindow);
  tmpl.cx = 186;
  tmpl.cy = 112;
  tmpl.style = kDialogFrameStyle;
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  tmpl.controls = {
      {kSelectWindowList, "SysListView32", "", 7, 7, 172, 78,
       child | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER},
      {IDOK, "Button", PlatformTextOf(PlatformText::Ok), 72, 91, 50, 14, child | BS_DEFPUSHBUTTON},
      {IDCANCEL, "Button", PlatformTextOf(PlatformText::Cancel), 129, 91, 50, 14,
       child | BS_PUSHBUTTON},
  };
  return tmpl;
}
}  // namespace

int SelectWindow(HWND owner, const std::vector<std::string>& titles, int active) {
  // `choice` lives in this frame for the whole modal run, and the dialog procedure writes into it.
  Choice choice{&titles, active};
  HWND dialog = CreateDialogFromTemplate(SelectWindowTemplate(), owner, SelectWindowProc,
                                         reinterpret_cast<LPARAM>(&choice));
  if (!dialog) return -1;
  // Cancel, closing or a failed run all give -1.
  return RunModalDialog(dialog, owner) == IDOK ? choice.chosen : -1;
}
}  // namespace window_detail
