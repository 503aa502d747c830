#include "tools/MathDialog.h"

#include "tools/ToolSupport.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/WaveCollections.h"
#include "waveform/MessageIds.h"

void CMathDialog::FillWaveNames(int listId) {
  SendDlgItemMessage(listId, CB_RESETCONTENT);
  for (int i = 0; i < g_WaveArray.GetSize(); ++i)
    SendDlgItemMessage(listId, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(g_WaveArray[i].wavename.GetString()));
}

void CMathDialog::PreviewWave(const SG::CSgGraph& graph, int index, bool displaySamples,
                              const SG::CSgGraph* second) {
  const CWaveData& record = g_WaveArray[index];
  const double top = record.offset + record.span / 2.0;
  const double bottom = record.offset - record.span / 2.0;
  // Both graphs count samples, also where the upper one shows the display
  // samples of a long record.
  tools::SetAxisMaximum(graph, "XAxis", record.pointcount - 1);
  tools::SetAxisRange(graph, "YAxis", bottom, top);
  if (second) {
    tools::SetAxisMaximum(*second, "XAxis", record.pointcount - 1);
    tools::SetAxisRange(*second, "YAxis", bottom, top);
  }
  if (record.thedata.GetSize() == 0) {
    tools::ShowText(kMsgNoSamples);
    return;
  }
  if (displaySamples)
    tools::PlotPreview(graph, record.showdata, record.dispstep > 0 ? record.dispstep : 1);
  else
    tools::PlotPreview(graph, record.thedata);
}

template <class T>
bool CMathDialog::StoreResult(int index, const SG::CSgVectorT<T>& result) {
  return tools::CommitSamples(g_WaveStore.GetEntry(index), result);
}
template bool CMathDialog::StoreResult(int, const SG::CSgVectorT<float>&);
template bool CMathDialog::StoreResult(int, const SG::CSgVectorT<double>&);

void CMathDialog::FinishCommit(int index) {
  shell::SendToMainWindow(WM_WAVE_UPDATE, static_cast<WPARAM>(index), 0);
  EndDialog(IDOK);
}

void CMathWorkDialog::InitSource() {
  FillWaveNames(m_sourceList);
  if (g_WaveArray.GetSize() == 0) return;
  SelectIndex(m_sourceList, 0);
  PreviewWave(m_upper, m_nSource, m_displaySamples, &m_lower);
}

void CMathWorkDialog::OnSelchangeSource() {
  UpdateData(TRUE);
  m_nSource = CurSel(m_sourceList);
  PreviewWave(m_upper, m_nSource, m_displaySamples, &m_lower);
  Process();
}

const SG::CSgScalarVector<float>& CMathWorkDialog::CopySource(int index) {
  const SG::CSgScalarVector<float>& samples = g_WaveArray[index].thedata;
  m_workFor.reset();  // until the caller says what the copy is processed with
  m_work.Assign(samples.GetData(), samples.GetSize());
  return samples;
}

bool CMathWorkDialog::ProcessSourceAndPlot(Inputs inputs, bool checkFinite,
                                           const tools::PreviewRun& run) {
  const SG::CSgScalarVector<float>& samples = g_WaveArray[static_cast<int>(inputs[0])].thedata;
  m_workFor.reset();  // until the work vector is sized for the copy
  m_work.SetSize(samples.GetSize(), TRUE);  // every element is written from the samples
  WorkFor(std::move(inputs));
  return tools::PlotPreviewOf(m_lower, m_work, m_shown, checkFinite, run, samples.GetData());
}

void CMathWorkDialog::OnCommit() {
  if (!UpdateData(TRUE)) return;  // a field that is not a number: the framework's prompt
  const int target = CurSel(m_sourceList);
  if (target < 0) return;
  if (m_workFor != CurrentInputs()) {
    Process();  // a refusal is reported by the framework; the dialog stays open
    if (m_workFor != CurrentInputs()) return;
  }
  CommitResult(target, m_work);
}
