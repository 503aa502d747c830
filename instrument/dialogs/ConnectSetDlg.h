#pragma once
// CConnect_setDLG (template 151): loads or unloads a raw-USB device by its
// number and tells the main window the connection state (WM_LINK_STATE). No
// command opens it; its serial and network settings are hidden and unused.

#include "platform/window/WindowSide.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "shell/base/ResourceIds.h"

class CConnect_setDLG : public CDialog, public shell::templates::CConnect_setDLG {
 public:
  explicit CConnect_setDLG(CWnd* parent = nullptr);

  CComboBox numberList;  // IDC_NUMBER: the device number, "0" or "1"
  CString numberText;    // its chosen entry
  CComboBox modelList;   // IDC_MODEL: the one model "KRV1000"
  int connectMode = 0;   // 0 USB
  int portMode = 0;      // 0 USB, 1 serial, 2 TCP (settings only)

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnUsbMode();
  void OnPortUsb() { ChoosePort(0); }
  void OnPortSerial() { ChoosePort(1); }
  void OnPortTcp() { ChoosePort(2); }
  void OnNothing() {}
  void OnConnect();
  void OnDisconnect();
  DECLARE_MESSAGE_MAP()

 private:
  void ChoosePort(int mode);
};
