/*
 * A dialog that connects or disconnects a raw-USB device by the number picked in a combo box.
 * OnConnect reads the choice through data exchange, loads the device through a CInstrumentLink,
 * sets g_InstrumentConnected and tells the main window. The port radios only check themselves and
 * enable their own settings through the kPorts table. Both buttons end the dialog whatever the
 * outcome.
 */
#include "instrument/dialogs/ConnectSetDlg.h"

#include "instrument/InstrumentLink.h"
#include "shell/base/MainWindow.h"
#include "platform/window/DataExchange.h"
#include "shell/base/Translator.h"
#include "waveform/NumberHelpers.h"
#include "shell/base/PrivateMessages.h"

namespace {

// Each port choice with the settings it enables.
struct PortChoice {
  // Up to two control IDs; 0 marks an unused slot, as for USB.
  int radio;
  int settings[2];
};
using Set = CConnect_setDLG;
// The order is the portMode index ChoosePort uses: 0 USB, 1 serial, 2 TCP.
constexpr PortChoice kPorts[] = {
    {Set::IDC_PORT_USB, {Set::IDC_PORT_USB_LIST, 0}},
    {Set::IDC_PORT_SERIAL, {Set::IDC_SERIAL_LIST, Set::IDC_SERIAL_RATE}},
    {Set::IDC_PORT_TCP, {Set::IDC_TCP_ADDRESS, Set::IDC_TCP_PORT}}};

}  // namespace

BEGIN_MESSAGE_MAP(CConnect_setDLG, CDialog)
ON_BN_CLICKED(IDC_USB, OnUsbMode)
ON_BN_CLICKED(IDC_PORT_USB, OnPortUsb)
ON_BN_CLICKED(IDC_PORT_SERIAL, OnPortSerial)
ON_BN_CLICKED(IDC_PORT_TCP, OnPortTcp)
ON_BN_CLICKED(IDC_BUTTON1, OnNothing)
ON_BN_CLICKED(IDC_BUTTON3, OnNothing)
ON_BN_CLICKED(IDC_CONNECT, OnConnect)
ON_BN_CLICKED(IDC_DISCONNECT, OnDisconnect)
END_MESSAGE_MAP()

CConnect_setDLG::CConnect_setDLG(CWnd* parent) : CDialog(IDD, parent) {}

void CConnect_setDLG::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_NUMBER, numberList);
  // On UpdateData(TRUE), numberText receives the chosen entry's text.
  DDX_CBString(dx, IDC_NUMBER, numberText);
  DDX_Control(dx, IDC_MODEL, modelList);
}

BOOL CConnect_setDLG::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_USB, BST_CHECKED);
  connectMode = 0;
  numberList.AddString("0");
  numberList.AddString("1");
  numberList.SetCurSel(0);
  CheckDlgButton(IDC_PORT_USB, BST_CHECKED);
  portMode = 0;
  // Only the USB port's list stays enabled, matching portMode 0.
  for (int id : {IDC_SERIAL_LIST, IDC_SERIAL_RATE, IDC_TCP_ADDRESS, IDC_TCP_PORT})
    GetDlgItem(id)->EnableWindow(FALSE);
  g_Translator.TranslateDialog(m_hWnd, IDD);
  modelList.AddString("KRV1000");
  modelList.SetCurSel(0);
  return TRUE;
}

void CConnect_setDLG::OnUsbMode() {
  GetDlgItem(IDC_NUMBER)->EnableWindow(TRUE);
  connectMode = 0;
}

void CConnect_setDLG::ChoosePort(int mode) {
  portMode = mode;
  // Exactly one radio ends up checked; the chosen port's settings are enabled and all others
  // disabled.
  for (int i = 0; i < 3; ++i) {
    const PortChoice& port = kPorts[i];
    CheckDlgButton(port.radio, i == mode ? BST_CHECKED : BST_UNCHECKED);
    for (int id : port.settings)
      if (id) GetDlgItem(id)->EnableWindow(i == mode);
  }
}

void CConnect_setDLG::OnConnect() {
  UpdateData(TRUE);
  CInstrumentLink link;
  if (connectMode == 0) {
    // "0" or "1" from the list becomes the device number.
    int number = waveform::StrToInt(numberText);
    if (link.LoadUsbDevice(number)) {  // a refusal is reported by the link (text 300)
      g_InstrumentConnected = true;
      shell::SendToMainWindow(WM_LINK_STATE);
    }
  }
  // The dialog closes with IDOK even when the load failed.
  EndDialog(IDOK);
}

void CConnect_setDLG::OnDisconnect() {
  UpdateData(TRUE);
  CInstrumentLink link;
  if (connectMode == 0 && g_InstrumentConnected) {
    link.UnloadUsbDevice(waveform::StrToInt(numberText));
    g_InstrumentConnected = false;
  }
  // The main window is told the state even when nothing was unloaded.
  shell::SendToMainWindow(WM_LINK_STATE);
  EndDialog(IDCANCEL);
}
