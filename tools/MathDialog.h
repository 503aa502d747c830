#pragma once
// What the math dialogs (constant and two-waveform arithmetic, windows,
// filters) share: the waveform lists, whose index is the waveform's index
// in the array; the waveform preview; and the commit of the result into the
// chosen waveform, which notifies the main frame with that index.

#include "containers/CSgScalarVector.h"
#include "controls/CSgGraph.h"
#include "tools/ToolDialog.h"
#include "tools/ToolSupport.h"
#include "waveform/WaveData.h"

#include <optional>
#include <vector>

class CMathDialog : public CToolDialog {
 public:
  using CToolDialog::CToolDialog;

 protected:
  // Every record's name, in array order.
  void FillWaveNames(int listId);
  // The preview of waveform index in graph: X axis up to its point count - 1
  // (its display samples, if shown, stand each for a display step), Y axis its
  // offset -/+ half its span, plot 1 its samples; an empty waveform shows
  // message 302 and no plot. A second graph gets the axes alone (its X
  // maximum: the point count - 1).
  void PreviewWave(const SG::CSgGraph& graph, int index, bool displaySamples = false,
                   const SG::CSgGraph* second = nullptr);
  // result into waveform index (samples and display, by its own display
  // step); false, and nothing changed, when a sample is not a finite number
  // (message 680).
  template <class T>
  bool StoreResult(int index, const SG::CSgVectorT<T>& result);
  // The frame told that waveform index changed; the dialog ends with OK.
  void FinishCommit(int index);
  // Both: the commit of the OK button.
  template <class T>
  void CommitResult(int index, const SG::CSgVectorT<T>& result) {
    if (StoreResult(index, result)) FinishCommit(index);
  }
};

// The window and filter dialogs: the chosen waveform in the upper graph, a
// double copy of its samples processed into the lower one; OK commits the
// copy, processed again first when the waveform or a parameter on show is
// not the one it was processed with.
class CMathWorkDialog : public CMathDialog {
 public:
  CMathWorkDialog(UINT templateId, int commitId, int cancelId, int sourceListId,
                  bool displaySamples)
      : CMathDialog(templateId, commitId, cancelId),
        m_sourceList(sourceListId),
        m_displaySamples(displaySamples) {}

  SG::CSgGraph m_upper{2};
  SG::CSgGraph m_lower{2};
  SG::CSgScalarVector<double> m_work;
  int m_nSource = 0;

 protected:
  void OnCommit() override;
  void ReleaseWork() override {
    m_work.SetSize(0, FALSE);
    m_shown.SetSize(0, FALSE);
  }
  // The waveform list filled, the first waveform chosen and previewed.
  void InitSource();
  // A waveform chosen: its preview, then a new computation (Process).
  void OnSelchangeSource();
  virtual void Process() = 0;
  // Everything a processing takes, the waveform's index first.
  using Inputs = std::vector<double>;
  // The inputs as the lists and the members (read by the exchange) stand.
  virtual Inputs CurrentInputs() const = 0;
  // The work vector now holds what inputs give: a copy of their waveform,
  // processed unless the processing refused.
  void WorkFor(Inputs inputs) { m_workFor = std::move(inputs); }
  // The work vector becomes a double copy of waveform index's samples.
  const SG::CSgScalarVector<float>& CopySource(int index);
  // The work vector becomes the double copy of the waveform inputs name
  // (inputs[0]), run(sink) processes it in place, and the lower graph shows
  // it, its display taken as the run finishes each stretch. The copy is
  // made as the run asks for its input, not in a pass before it. With
  // checkFinite: false, and nothing plotted, when a sample is not a finite
  // number.
  bool ProcessSourceAndPlot(Inputs inputs, bool checkFinite, const tools::PreviewRun& run);

 private:
  int m_sourceList;
  bool m_displaySamples;
  // The lower graph's decimated samples, kept from one preview to the next.
  SG::CSgScalarVector<float> m_shown;
  // What the work vector holds the processing of; none before the first.
  std::optional<Inputs> m_workFor;
};
