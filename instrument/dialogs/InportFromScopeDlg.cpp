/*
 * Runs the oscilloscope import dialog. On opening it searches for oscilloscopes at
 * g_ScopeIpAddress; if none is found it ends at once. Otherwise it lists the found resources of
 * g_ScopeTable, checks channel 1 and offers two lengths. Choosing an oscilloscope enables or
 * disables channels 3 and 4 from its row, and the four boxes act as one choice. Import finds the
 * row by the listed text, captures over raw USB or VISA by the row's link type, and always ends
 * with IDOK. OnDestroy releases a raw-USB device the import loaded, tracked in g_UsbDeviceHandle.
 */
#include "instrument/dialogs/InportFromScopeDlg.h"

#include "instrument/LinkServices.h"
#include "instrument/dialogs/DialogMessages.h"
#include "platform/afx/Exception.h"
#include "platform/window/DataExchange.h"
#include "shell/base/Translator.h"
#include "waveform/MessageIds.h"
#include "waveform/NumberHelpers.h"
#include "platform/window/Cursors.h"

namespace {

// Indexed by channel 0 to 3, in step with kChannelNames, so the checked box gives the name sent to
// the oscilloscope.
constexpr int kChannelBoxes[] = {CInportFromSCOPE::IDC_CH1, CInportFromSCOPE::IDC_CH2,
                                 CInportFromSCOPE::IDC_CH3, CInportFromSCOPE::IDC_CH4};
constexpr const char* kChannelNames[] = {"C1", "C2", "C3", "C4"};

}  // namespace

BEGIN_MESSAGE_MAP(CInportFromSCOPE, CDialog)
ON_BN_CLICKED(IDC_IMPORT, OnImport)
ON_BN_CLICKED(IDC_UNLOAD, OnUnload)
ON_CBN_SELCHANGE(IDC_SCOPES, OnScopeChange)
ON_BN_CLICKED(IDC_CH1, OnCheck1)
ON_BN_CLICKED(IDC_CH2, OnCheck2)
ON_BN_CLICKED(IDC_CH3, OnCheck3)
ON_BN_CLICKED(IDC_CH4, OnCheck4)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CInportFromSCOPE::CInportFromSCOPE(CWnd* parent) : CDialog(IDD, parent) {}

void CInportFromSCOPE::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_SCOPES, scopeList); }

BOOL CInportFromSCOPE::OnInitDialog() {
  CDialog::OnInitDialog();
  g_Translator.TranslateDialog(m_hWnd, IDD);
  bool found = false;
  {
    // The wait cursor lives only for the search, so it is gone before any message box.
    CWaitCursor wait;
    found = link.SearchScopes(g_ScopeIpAddress);
  }
  // Only a negative unidentified code gets a box here, with its cause text; ending in OnInitDialog
  // closes the dialog without showing the list.
  if (!found) {  // it said what it did not find; a scope that failed on the link is named here
    if (link.unidentified < 0)
      linkio::ShowMessageById(kMsgNotIdentified, linkio::CauseText(link.unidentified, VI_NULL));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  FillScopeList();
  // Channel 1 starts checked, so CheckedChannel finds a channel even when no box is clicked.
  CheckDlgButton(IDC_CH1, BST_CHECKED);
  SendDlgItemMessage(IDC_LENGTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("16K"));
  SendDlgItemMessage(IDC_LENGTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("512K"));
  // Index 0 is "16K", first both as added and in sort order; CreateImportedWave maps that text to
  // kImportShort.
  SendDlgItemMessage(IDC_LENGTH, CB_SETCURSEL, 0);
  return TRUE;
}

// However the dialog goes (import, cancel, close box, Enter, Esc), a raw-USB
// device an import loaded is released.
void CInportFromSCOPE::OnDestroy() {
  // A value of -1 means no device is loaded; resetting it keeps a later destroy from unloading
  // again.
  if (g_UsbDeviceHandle != -1) {
    link.UnloadScopeDevice();
    g_UsbDeviceHandle = -1;
  }
  CDialog::OnDestroy();
}

void CInportFromSCOPE::OnUnload() { EndDialog(IDCANCEL); }

void CInportFromSCOPE::FillScopeList() {
  // The list may sort its entries, so an index is not a table row; FindScopeRow matches the text
  // instead.
  scopeList.ResetContent();
  for (const ScopeEntry& row : g_ScopeTable)
    if (!row.resource.IsEmpty()) scopeList.AddString(row.resource);
  scopeList.SetCurSel(0);
  // Called directly because setting the selection in code sends no selection-change notification.
  OnScopeChange();
}

int CInportFromSCOPE::FindScopeRow(const CString& resource) const {
  for (int i = 0; i < kDeviceTableRows; ++i)
    if (g_ScopeTable[static_cast<std::size_t>(i)].resource == resource) return i;
  return -1;
}

int CInportFromSCOPE::ScopeUsbIndex(const CString& resource) const {
  const int row = FindScopeRow(resource);
  // The USB index is kept as text in the row; -1 when the resource is in no row.
  return row < 0 ? -1 : waveform::StrToInt(g_ScopeTable[static_cast<std::size_t>(row)].usbIndex);
}

// "1" or "2" disables channels 3 and 4, "4" enables them, and any other value leaves them as they
// are.
void CInportFromSCOPE::EnableChannels(const CString& channels) {
  BOOL enable;
  if (channels == "1" || channels == "2")
    enable = FALSE;
  else if (channels == "4")
    enable = TRUE;
  else
    return;
  GetDlgItem(IDC_CH3)->EnableWindow(enable);
  GetDlgItem(IDC_CH4)->EnableWindow(enable);
}

void CInportFromSCOPE::OnScopeChange() {
  CString text;
  if (const int at = scopeList.GetCurSel(); at >= 0) scopeList.GetLBText(at, text);
  if (const int row = FindScopeRow(text); row >= 0)
    EnableChannels(g_ScopeTable[static_cast<std::size_t>(row)].channels);
}

// Checks only the clicked box and clears the rest, so after any click exactly that box is checked.
void CInportFromSCOPE::OnChannelCheck(int channel) {
  for (int i = 0; i < 4; ++i)
    CheckDlgButton(kChannelBoxes[i], i == channel ? BST_CHECKED : BST_UNCHECKED);
}

// The first checked box in order, or -1 when none is checked.
int CInportFromSCOPE::CheckedChannel() const {
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(kChannelBoxes[i]) == BST_CHECKED) return i;
  return -1;
}

void CInportFromSCOPE::OnImport() {
  const int channel = CheckedChannel();
  // A box the chosen oscilloscope does not have stays checked while disabled.
  if (channel >= 0 && !GetDlgItem(kChannelBoxes[channel])->IsWindowEnabled()) {
    linkio::ShowMessageById(kMsgChannelNotAvailable);
    return;
  }
  CString text;
  if (const int at = scopeList.GetCurSel(); at >= 0) scopeList.GetLBText(at, text);
  const int row = FindScopeRow(text);
  SetDlgItemText(IDC_IMPORT, "in progress ...");
  CWaitCursor wait;
  // With no row or no channel, nothing is captured, but the dialog still ends with IDOK.
  if (row >= 0 && channel >= 0) {
    const ScopeEntry& scope = g_ScopeTable[static_cast<std::size_t>(row)];
    if (scope.linkType == "USBRAW") {
      g_UsbDeviceHandle = ScopeUsbIndex(scope.resource);
      link.SelectUsbDevice(g_UsbDeviceHandle);
      link.SendUsbCommand("DBST");
      linkio::Pause(500);
      // A row whose index text gives -1 skips the capture.
      if (g_UsbDeviceHandle != -1) ImportChannelUsb(kChannelNames[channel]);
    } else if (scope.linkType == "USBTMC") {
      bool opened = false;  // a failed open leaves an older session in g_VisaInstrument
      try {
        // A failed call ends the capture at once, in one box naming its cause.
        const AbortOnVisaFailure strict(link);
        opened = link.VisaOpen(scope.resource);
        if (!opened) linkio::ThrowAbort();
        ImportChannelVisa(kChannelNames[channel]);
      } catch (CException* e) {
        e->Delete();
        // A negative g_VisaStatus names the failed VISA call; any other abort gets the general
        // import message.
        if (g_VisaStatus < 0)
          linkio::ShowMessageById(kMsgScopeReadFailed,
                                  linkio::CauseText(g_VisaStatus, g_VisaInstrument));
        else
          linkio::ShowMessageById(kMsgImportFailed);
      }
      // Closed only when this open succeeded, so an older session in g_VisaInstrument is left
      // alone.
      if (opened) link.VisaClose();
    }
  }
  // Failures have already shown their message and created no waveform.
  EndDialog(IDOK);
}
