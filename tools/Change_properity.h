#pragma once
// CChange_properity: the waveform property dialog (template 159): the name,
// amplitude and unit, frequency or period of the waveform in the active
// window, with a preview. No command opens it; a caller constructs it and
// runs it modally like the other tools.

#include "containers/CSgScalarVector.h"
#include "shell/base/ResourceIds.h"
#include "tools/MathDialog.h"

class CChange_properity : public CMathDialog, public shell::templates::CChange_properity {
 public:
  CChange_properity();

  SG::CSgGraph m_graph{2};
  SG::CSgScalarVector<float> m_work;
  int m_nIndex = 0;
  int m_nMode = 0;  // 0 frequency given, 1 period given
  CString m_strOriginalName;
  int m_nPointCount = 0;
  double m_dAmplitude = 0.0;
  int m_nQuantisation = 0;
  double m_dFrequency = 0.0;
  double m_dPeriod = 0.0;
  CString m_strName;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnCommit() override { ApplyProperties(); }
  void ReleaseWork() override { m_work.SetSize(0, FALSE); }
  void OnSelchangeWave();
  void OnFrequencyMode() { m_nMode = 0; }
  void OnPeriodMode() { m_nMode = 1; }
  void OnChangeFrequency() { OnChangePaired(IDC_FREQUENCY, m_dFrequency, m_dPeriod); }
  void OnChangePeriod() { OnChangePaired(IDC_PERIOD, m_dPeriod, m_dFrequency); }
  void OnKillfocusFrequency() { ResetIfNotPositive(IDC_FREQUENCY); }
  void OnKillfocusPeriod() { ResetIfNotPositive(IDC_PERIOD); }
  void OnSelchangeFrequencyUnit() { PairUnits(IDC_FREQUENCY_UNIT, IDC_PERIOD_UNIT); }
  void OnSelchangePeriodUnit() { PairUnits(IDC_PERIOD_UNIT, IDC_FREQUENCY_UNIT); }
  void OnChangeAmplitude();
  void OnKillfocusAmplitude();
  void OnChangeName() { RemoveTypedBlanks(IDC_NAME); }
  void OnPreview() { UpdatePreview(); }
  DECLARE_MESSAGE_MAP()

 private:
  void LoadWave(int index);
  // False when the preview stopped early (a frequency or period not above
  // zero, or an amplitude above the limit).
  bool UpdatePreview();
  void ApplyProperties();
  void OnChangePaired(int id, double& given, double& other);
  void ResetIfNotPositive(int id);
  void PairUnits(int fromId, int toId);
  void WriteFieldsQuietly();
  bool VppSelected() const { return CurSel(IDC_AMPLITUDE_UNIT) != 1; }
};
