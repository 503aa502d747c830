#pragma once
// CMath_valuedlg: arithmetic of a waveform with a constant (template 145):
// +, -, *, / or abs() over the whole waveform or between the chosen
// waveform's own cursors, clamped to the waveform's span about zero. The main frame's
// command ID_MATH_CONSTANT runs a local one.

#include "containers/CSgScalarVector.h"
#include "shell/base/ResourceIds.h"
#include "tools/MathDialog.h"

#include <optional>

// The operators, in list order: index, list text.
// clang-format off
#define PELMORAN_CONSTANT_OPERATORS(X) \
  X(0, "+")                            \
  X(1, "-")                            \
  X(2, "*")                            \
  X(3, "/")                            \
  X(4, "abs()")
// clang-format on

namespace tools {

// One sample s combined with c by operator op, clamped to -h .. h where the
// operator clamps.
double ApplyConstant(int op, double s, double c, double h);

}  // namespace tools

class CMath_valuedlg : public CMathDialog, public shell::templates::CMath_valuedlg {
 public:
  CMath_valuedlg();

  SG::CSgGraph m_graph{2};
  SG::CSgScalarVector<float> m_result;
  int m_nSource = 0;
  int m_nOperator = 0;
  CString m_strConstant = "0";
  int m_nRange = 0;  // 0 whole waveform, 1 between the cursors

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnCommit() override;
  void ReleaseWork() override { m_result.SetSize(0, FALSE); }
  void OnSelchangeSource();
  void OnWhole() { OnRange(0); }
  void OnBetweenCursors() { OnRange(1); }
  void OnChangeConstant();
  void OnSelchangeOperator();
  DECLARE_MESSAGE_MAP()

 private:
  // What a computation is made of: the waveform, the operator, the range and
  // the constant (0 for abs(), which takes none).
  struct Inputs {
    int source, op, range;
    double constant;
    bool operator==(const Inputs&) const = default;
  };
  void OnRange(int range);
  // The inputs as the controls and members stand; none while the constant
  // text is not a number and the operator takes one.
  std::optional<Inputs> CurrentInputs() const;
  // A result for the inputs, or none: a constant that is not a number
  // ("-" being typed, "", ".") leaves no result and OK off.
  void Compute();
  // True when the inputs gave a result.
  bool ComputeResult(const Inputs& inputs);
  // The result dropped: OK has nothing to commit until the next computation.
  void DropResult();

  // The inputs m_result was computed from; none while there is no result.
  std::optional<Inputs> m_computedFor;
  bool m_bComputed = false;  // a computation was asked for since opening
};
