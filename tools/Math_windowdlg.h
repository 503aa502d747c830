#pragma once
// CMath_windowdlg: windowing (template 149): the chosen waveform times one of
// ten windows of the analysis library, previewed below the waveform; OK
// commits the windowed samples. The main frame's command ID_MATH_WINDOW runs a local
// one.

#include "shell/base/ResourceIds.h"
#include "tools/MathDialog.h"

class CMath_windowdlg : public CMathWorkDialog, public shell::templates::CMath_windowdlg {
 public:
  CMath_windowdlg();

  // Windows w a copy of waveform s's samples into the work vector and shows
  // it in the lower graph (the live preview).
  void ApplyWindow(int s, int w);

  int m_nWindow = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void Process() override { OnSelchangeWindow(); }
  Inputs CurrentInputs() const override {
    return {static_cast<double>(CurSel(IDC_WAVES)), static_cast<double>(CurSel(IDC_WINDOWS))};
  }
  void OnSelchangeWindow();
  DECLARE_MESSAGE_MAP()
};
