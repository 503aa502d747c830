/*
 * Hands the view and the send dialog their openers; each opener builds its dialog on the stack,
 * runs it modally and ignores the result.
 */
#include "shell/frame/EditorSeams.h"

#include "instrument/dialogs/TableViewSeam.h"
#include "shell/tableview/TableView.h"
#include "tools/XYpoint_Drawdlg.h"
#include "waveform/view/PelmoranView.h"

namespace frame {

void InstallEditorSeams() {
  CPelmoranView::SetPointDialogRunner([](int pointCount) {
    CXYpoint_Drawdlg dialog;
    dialog.m_nPointCount = pointCount;
    dialog.DoModal();
  });
  dialogs::SetTableViewOpener([] {
    CTable_view view(nullptr);
    view.DoModal();
  });
}

}  // namespace frame
